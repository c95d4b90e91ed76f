// Edge healing of an edge of two or more pre-edges (JkEdgHeal) through the
// shell operations' rebuild: the average of the pre-edges between tangent
// faces, the faces' meeting curve between faces at an angle.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HealFix.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "repair/EdgAvgPEs.h"
#include "repair/EdgHeal.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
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
  int Heal(int* healed, std::vector<JsXRef2>* refs) {
    int n = -1;
    JsXRef2* out = nullptr;
    const int st = JkEdgHeal(tol, t.get(), edge, 30, healed, &n, &out);
    refs->assign(out, out + (out ? n : 0));
    JkMemFree(&out);
    return st;
  }
  const double tol = 1e-3;
  TwoSquares sq;
  int edge = -1;
};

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
  JsNurbCurv* now = nullptr;
  ASSERT_EQ(JkEdgGetCrv(tab.get(), e, &now), 0);
  for (int end = 0; end < 2; ++end) {
    JsPoint p{};
    ASSERT_EQ(JkCrvEvalEndPnt(now, end, &p), 0);
    EXPECT_NEAR(p.x, 1.0, 1e-6);
    EXPECT_NEAR(p.y, end, 1e-6);
    EXPECT_NEAR(p.z, 0.0, 1e-6);
  }
  JkCrvFree(&now);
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
