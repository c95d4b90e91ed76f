// Edge healing of an edge of two or more pre-edges (JkEdgHeal) through the
// shell operations' rebuild: the average of the pre-edges between tangent
// faces, the faces' meeting curve between faces at an angle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HealFix.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "edit/EntMk.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomHealPts.h"
#include "query/PEdgCrv.h"
#include "repair/EdgAvgPEs.h"
#include "repair/EdgHeal.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/FailWalk.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

class EdgHealMany : public TableTest {
 protected:
  void SetUp() override {
    // The unit square's side lines a pre-edge curve may be stored as.
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    sq = MakeTwoSquares(t.get());
    edge = CommonEdge(t.get(), sq.shell, sq.face[0], sq.face[1]);
  }
  JsEdge* E() { return At<JsEdge>(t->tbl_edge, edge); }
  JsNurbCurv* Curve() { return At<JsLocGeomDat>(t->list_geom, E()->geom_idx)->geom_ent.crv; }
  void Lift(double dz) {
    JsNurbCurv* c = Curve();
    for (int i = 0; i < c->ncp; ++i) c->cps[i * c->stride + 2] += dz;
  }
  JsPoint EdgeAt(double share) {
    JsNurbCurv* c = Curve();
    JsEvalCurv ev{};
    EXPECT_EQ(JkCrvEvalGeom(c, c->kv.t0 + share * (c->kv.t1 - c->kv.t0), 0, 0, &ev), 0);
    return ev.pnt;
  }
  // The pre-image of the common edge in loop k's pre-edges.
  JsXRef2 Img(int k) {
    for (int i = 0; i < JkTtCount(E()->list_img); ++i)
      if (At<JsXRef2>(E()->list_img, i)->a == sq.loop[k]) return *At<JsXRef2>(E()->list_img, i);
    ADD_FAILURE() << "no pre-image in loop " << k;
    return {-1, -1};
  }
  // Gives loop k's pre-edge of the common edge the polyline (u, v) through
  // uv, taken the way the pre-edge runs now.
  void SetUv(int k, std::vector<double> uv) {
    const JsXRef2 r = Img(k);
    JsNurbCurv* was = nullptr;
    ASSERT_EQ(JkPEdgGetCrv2d(t.get(), r.b, r.a, &was), 0);
    JsPoint2 a{};
    ASSERT_EQ(JkCrvEvalEndPnt(was, 0, &a), 0);
    if (std::abs(a.v - uv[1]) > 0.5) {
      std::vector<double> back;
      for (size_t i = uv.size(); i >= 2; i -= 2) back.insert(back.end(), {uv[i - 2], uv[i - 1]});
      uv = back;
    }
    JsNurbCurv* now = healfix::MakeSpline(1, 2, false, uv, was->kind);
    ASSERT_EQ(JkPEdgSetCrv2d(t.get(), r.b, r.a, now), 0);
    JkCrvFree(&now);
    JkCrvFree(&was);
  }
  int Heal(int* healed, std::vector<JsXRef2>* refs, int nSamples = 30) {
    int n = -1;
    JsXRef2* out = nullptr;
    const int st = JkEdgHeal(tol, t.get(), edge, nSamples, healed, &n, &out);
    refs->assign(out, out + (out ? n : 0));
    JkMemFree(&out);
    return st;
  }
  const double tol = 1e-3;
  TwoSquares sq;
  int edge = -1;
};

// The edge's curve running from (1, 0, 0) to (1, 1, 0), the square
// corner's meeting line.
void ExpectOnMeetingLine(JsApplTopTable* tt, int e) {
  JsNurbCurv* now = nullptr;
  ASSERT_EQ(JkEdgGetCrv(tt, e, &now), 0);
  for (int end = 0; end < 2; ++end) {
    JsPoint p{};
    ASSERT_EQ(JkCrvEvalEndPnt(now, end, &p), 0);
    EXPECT_NEAR(p.x, 1.0, 1e-6);
    EXPECT_NEAR(p.y, end, 1e-6);
    EXPECT_NEAR(p.z, 0.0, 1e-6);
  }
  JkCrvFree(&now);
}

}  // namespace

TEST_F(EdgHealMany, AnAveragedRebuildIsWrittenWithItsBoxes) {
  Lift(1.5 * tol);
  JsLoop* l0 = At<JsLoop>(t->tbl_loop, sq.loop[0]);
  for (double& b : l0->box) b = 0.0;
  JsShell* shl = At<JsShell>(t->tbl_shell, sq.shell);
  for (double& b : shl->box) b = 5.0;
  int healed = -1;
  std::vector<JsXRef2> refs;
  ASSERT_EQ(Heal(&healed, &refs), 0);
  EXPECT_EQ(healed, 1);
  std::vector<JsXRef2> want;
  for (int k = 0; k < JkTtCount(E()->list_img); ++k) want.push_back(*At<JsXRef2>(E()->list_img, k));
  EXPECT_EQ(refs, want);
  for (double s : {0.0, 0.5, 1.0}) EXPECT_NEAR(EdgeAt(s).z, 0.0, 1e-9) << s;
  const double box0[4] = {0, 1, 0, 1};
  // Both boxes made again (with their small margin).
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(l0->box[k], box0[k], 2e-5) << k;
  const double shellBox[6] = {0, 2, 0, 1, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(shl->box[k], shellBox[k], 2e-5) << k;
  // Each pre-edge's new uv curve runs its own way along x = 1.
  for (const JsXRef2& r : refs) {
    JsNurbCurv* uv = nullptr;
    ASSERT_EQ(JkPEdgGetCrv2d(t.get(), r.b, r.a, &uv), 0);
    JsPoint2 a{}, b{};
    ASSERT_EQ(JkCrvEvalEndPnt(uv, 0, &a), 0);
    ASSERT_EQ(JkCrvEvalEndPnt(uv, 1, &b), 0);
    const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b);
    EXPECT_NEAR(a.u, 1.0, tol);
    EXPECT_NEAR(a.v, pe->edge_dir > 0 ? 0.0 : 1.0, tol);
    EXPECT_NEAR(b.v, pe->edge_dir > 0 ? 1.0 : 0.0, tol);
    JkCrvFree(&uv);
  }
}

TEST_F(EdgHealMany, AnEdgeUsedTwiceByOneLoopIsLeft) {
  Table tab;
  const Cylinder c = MakeCylinder(tab.get(), 1.0, 2.0, true);
  JsNurbCurv* crv = At<JsLocGeomDat>(tab->list_geom, At<JsEdge>(tab->tbl_edge, c.seam)->geom_idx)->geom_ent.crv;
  for (int i = 0; i < crv->ncp; ++i) crv->cps[i * crv->stride + 1] += 0.01;
  int healed = -1, n = -1;
  JsXRef2* refs = nullptr;
  ASSERT_EQ(JkEdgHeal(tol, tab.get(), c.seam, 30, &healed, &n, &refs), 0);
  EXPECT_EQ(healed, 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(refs, nullptr);
  EXPECT_EQ(At<JsEdge>(tab->tbl_edge, c.seam)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(EdgHealMany, AnEdgeBetweenFacesAtAnAngleGetsTheirMeetingLine) {
  Table tab;
  const TwoSquares c = MakeSquareCorner(tab.get());
  const int e = CommonEdge(tab.get(), c.shell, c.face[0], c.face[1]);
  JsEdge* rec = At<JsEdge>(tab->tbl_edge, e);
  JsNurbCurv* crv = At<JsLocGeomDat>(tab->list_geom, rec->geom_idx)->geom_ent.crv;
  for (int i = 0; i < crv->ncp; ++i) crv->cps[i * crv->stride + 2] += 1.5 * tol;
  int healed = -1, n = -1;
  JsXRef2* out = nullptr;
  ASSERT_EQ(JkEdgHeal(tol, tab.get(), e, 30, &healed, &n, &out), 0);
  EXPECT_EQ(healed, 1);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(out[0], *At<JsXRef2>(rec->list_img, 0));
  EXPECT_EQ(out[1], *At<JsXRef2>(rec->list_img, 1));
  JkMemFree(&out);
  // The new curve on the line x = 1, z = 0; the floor's uv curve at u = 1,
  // the wall's at u = 0.
  ExpectOnMeetingLine(tab.get(), e);
  const double u[2] = {1.0, 0.0};
  for (int k = 0; k < 2; ++k) {
    const JsXRef2 r = *At<JsXRef2>(rec->list_img, k);
    JsNurbCurv* uv = nullptr;
    ASSERT_EQ(JkPEdgGetCrv2d(tab.get(), r.b, r.a, &uv), 0);
    for (int end = 0; end < 2; ++end) {
      JsPoint2 p{};
      ASSERT_EQ(JkCrvEvalEndPnt(uv, end, &p), 0);
      EXPECT_NEAR(p.u, u[k], 1e-6) << k;
    }
    JkCrvFree(&uv);
  }
}

TEST_F(EdgHealMany, ARebuildBetterByLessThanAQuarterOfTolSquaredIsRejected) {
  // The edge at x = 1 + h with a spike 3 tol high at y = 0.25 that its
  // three samples (y = 0, 0.5, 1) miss: within tol there, but its fresh gap
  // is not, so from 1910 it is rebuilt as the average x = 1, z = 0. The
  // samples' fit 2 h^2 is what the rebuild gains: 0.18 tol^2 at h = 0.3 tol,
  // 0.32 tol^2 at 0.4 tol; before 1910 the edge is left as within tol.
  struct Case {
    double h;
    int version, healed;
  };
  for (const Case& c : {Case{0.3, 1910, 0}, Case{0.4, 1910, 1}, Case{0.4, 1909, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.h << " at " << c.version);
    FtrVersion v(c.version);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    sq = MakeTwoSquares(t.get());
    edge = CommonEdge(t.get(), sq.shell, sq.face[0], sq.face[1]);
    const double x = 1.0 + c.h * tol;
    JsNurbCurv* spike = healfix::MakeSpline(1, 3, false, {x, 0, 0, x, 0.25, 3 * tol, x, 0.5, 0, x, 0.75, 0, x, 1, 0});
    ASSERT_EQ(JkOrientCvsSame(Curve(), spike), 0);
    ASSERT_EQ(JkEdgSetCrv(t.get(), edge, spike), 0);
    JkCrvFree(&spike);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    const int geom = E()->geom_idx;
    int healed = -1;
    std::vector<JsXRef2> refs;
    ASSERT_EQ(Heal(&healed, &refs, 3), 0);
    EXPECT_EQ(healed, c.healed);
    if (c.healed) {
      EXPECT_EQ(refs, (std::vector<JsXRef2>{*At<JsXRef2>(E()->list_img, 0), *At<JsXRef2>(E()->list_img, 1)}));
      EXPECT_EQ(E()->mod, JK_TT_MODIFIED);
      for (double share : {0.0, 0.25, 0.5, 1.0}) {
        EXPECT_NEAR(EdgeAt(share).x, 1.0, 1e-9) << share;
        EXPECT_NEAR(EdgeAt(share).z, 0.0, 1e-9) << share;
      }
    } else {
      EXPECT_EQ(refs, std::vector<JsXRef2>{});
      EXPECT_EQ(E()->geom_idx, geom);
      EXPECT_EQ(E()->mod, JK_TT_UN_MODIFIED);
      EXPECT_NEAR(EdgeAt(0.25).z, 3 * tol, 1e-12);
    }
  }
}

TEST_F(EdgHealMany, ARebuildThatCrossesItselfIsRejectedFrom1900) {
  // The edge 1.5 tol above x = 1 running up to 0.7, back to 0.3 and on to 1:
  // its average on the squares' pre-edges runs back over itself too.
  const double z = 1.5 * tol;
  JsNurbCurv* back = healfix::MakeSpline(1, 3, false, {1, 0, z, 1, 0.7, z, 1, 0.3, z, 1, 1, z});
  ASSERT_EQ(JkOrientCvsSame(Curve(), back), 0);
  ASSERT_EQ(JkEdgSetCrv(t.get(), edge, back), 0);
  JkCrvFree(&back);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const int geom = E()->geom_idx;
  struct Case {
    int version, healed;
  };
  for (const Case& c : {Case{1900, 0}, Case{1899, 1}}) {
    SCOPED_TRACE(c.version);
    FtrVersion v(c.version);
    int healed = -1;
    std::vector<JsXRef2> refs;
    ASSERT_EQ(Heal(&healed, &refs), 0);
    EXPECT_EQ(healed, c.healed);
    EXPECT_NEAR(EdgeAt(0.5).z, c.healed ? 0.0 : z, 1e-9);
    if (c.healed) {
      EXPECT_EQ(refs, (std::vector<JsXRef2>{*At<JsXRef2>(E()->list_img, 0), *At<JsXRef2>(E()->list_img, 1)}));
      EXPECT_EQ(E()->mod, JK_TT_MODIFIED);
    } else {
      EXPECT_EQ(refs, std::vector<JsXRef2>{});
      EXPECT_EQ(E()->geom_idx, geom);
      EXPECT_EQ(E()->mod, JK_TT_UN_MODIFIED);
    }
  }
}

TEST_F(EdgHealMany, ARebuiltPreEdgeThatIsNotGatheredIsMarkedAndNotWritten) {
  // The floor and wall at a right angle, the edge 1.5 tol above their
  // meeting line; ahead of its two pre-images a DELETED pre-edge of the
  // wall's loop with the wall's curve. The gathering passes it over, the
  // recomputation of the faces' meeting takes it with the floor's: it comes
  // back marked, the floor's pre-edge gets its new curve, the wall's keeps
  // its own.
  Table tab;
  const TwoSquares c = MakeSquareCorner(tab.get());
  const int e = CommonEdge(tab.get(), c.shell, c.face[0], c.face[1]);
  JsEdge* rec = At<JsEdge>(tab->tbl_edge, e);
  const JsXRef2 floor = *At<JsXRef2>(rec->list_img, 0), wall = *At<JsXRef2>(rec->list_img, 1);
  ASSERT_EQ(floor.a, c.loop[0]);
  const int other = wall.b == 0 ? 1 : 0;
  JsNurbCurv* wallUv = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(tab.get(), wall.b, wall.a, &wallUv), 0);
  ASSERT_EQ(JkPEdgSetCrv2d(tab.get(), other, wall.a, wallUv), 0);
  JkCrvFree(&wallUv);
  JsPreEdge* gone = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, wall.a)->list_uvcv, other);
  const JsXRef2 stale{wall.a, other};
  ASSERT_EQ(JkListIns(rec->list_img, 0, &stale), 0);
  JsNurbCurv* crv = At<JsLocGeomDat>(tab->list_geom, rec->geom_idx)->geom_ent.crv;
  for (int i = 0; i < crv->ncp; ++i) crv->cps[i * crv->stride + 2] += 1.5 * tol;
  SetAllMod(tab.get(), JK_TT_UN_MODIFIED);
  gone->mod = JK_TT_DELETED;
  const int uvStale = gone->uvcv;
  const JsPreEdge* wp = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, wall.a)->list_uvcv, wall.b);
  const int uvWall = wp->uvcv;
  const JsPreEdge* fp = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, floor.a)->list_uvcv, floor.b);
  const int uvFloor = fp->uvcv;
  int healed = -1, n = -1;
  JsXRef2* out = nullptr;
  ASSERT_EQ(JkEdgHeal(tol, tab.get(), e, 30, &healed, &n, &out), 0);
  std::vector<JsXRef2> refs(out, out + (out ? n : 0));
  JkMemFree(&out);
  EXPECT_EQ(healed, 1);
  EXPECT_EQ(refs, (std::vector<JsXRef2>{{-1, -1}, floor}));
  EXPECT_EQ(gone->uvcv, uvStale);
  EXPECT_EQ(gone->mod, JK_TT_DELETED);
  EXPECT_EQ(wp->uvcv, uvWall);
  EXPECT_EQ(wp->mod, JK_TT_UN_MODIFIED);
  EXPECT_NE(fp->uvcv, uvFloor);
  EXPECT_EQ(fp->mod, JK_TT_MODIFIED);
  ExpectOnMeetingLine(tab.get(), e);
}

TEST_F(EdgHealMany, AFailingAllocationLeavesTheEdgeAsItWasOrWrittenWhole) {
  // The edge 1.5 tol above its pre-edges between tangent squares (the
  // average) and between the floor and the wall (their meeting line; a
  // failure inside its recomputation falls back to the average). A failing
  // run answers 1 with the flag clear and the edge's curve as it was, or,
  // failing past the curve's write, the flag set and the new curve kept;
  // the list handed out is freed either way. The core's allocations are
  // walked; the runs through operator new are too long for a test.
  struct Ctx {
    int edge = -1, geom = -1, rc = -1, healed = -1;
  };
  const double h = 1.5 * tol, t0 = tol;
  for (const bool corner : {false, true}) {
    SCOPED_TRACE(corner ? "corner" : "tangent");
    FailWalkOk(
        "JkEdgHeal",
        [&](JsApplTopTable* tt) {
          const TwoSquares s = corner ? MakeSquareCorner(tt) : MakeTwoSquares(tt);
          Ctx c;
          c.edge = CommonEdge(tt, s.shell, s.face[0], s.face[1]);
          const JsEdge* rec = At<JsEdge>(tt->tbl_edge, c.edge);
          c.geom = rec->geom_idx;
          JsNurbCurv* crv = At<JsLocGeomDat>(tt->list_geom, c.geom)->geom_ent.crv;
          for (int i = 0; i < crv->ncp; ++i) crv->cps[i * crv->stride + 2] += h;
          return c;
        },
        [&](JsApplTopTable* tt, Ctx& c) {
          int n = -1;
          JsXRef2* out = nullptr;
          c.rc = JkEdgHeal(t0, tt, c.edge, 30, &c.healed, &n, &out);
          JkMemFree(&out);
          return c.rc;
        },
        [&](JsApplTopTable* tt, Ctx& c) {
          EXPECT_EQ(c.rc, 1);
          const JsEdge* rec = At<JsEdge>(tt->tbl_edge, c.edge);
          const bool written = rec->geom_idx != c.geom;
          EXPECT_EQ(c.healed, written ? 1 : 0);
          const JsNurbCurv* crv = At<JsLocGeomDat>(tt->list_geom, rec->geom_idx)->geom_ent.crv;
          JsPoint p{};
          ASSERT_EQ(JkCrvEvalEndPnt(crv, 0, &p), 0);
          EXPECT_NEAR(p.z, written ? 0.0 : h, 1e-9);
        },
        [&](JsApplTopTable* tt, Ctx& c) {
          EXPECT_EQ(c.healed, 1);
          const JsEdge* rec = At<JsEdge>(tt->tbl_edge, c.edge);
          const JsNurbCurv* crv = At<JsLocGeomDat>(tt->list_geom, rec->geom_idx)->geom_ent.crv;
          JsPoint p{};
          ASSERT_EQ(JkCrvEvalEndPnt(crv, 0, &p), 0);
          EXPECT_NEAR(p.z, 0.0, 1e-6);
        },
        1, false);
  }
}
