// The cylinder face merge and the cylinder face replacement: half-cylinder
// faces put on one new cylinder, seams marked and internal edges deleted,
// faces that never group, the seam split and mark steps, and the new
// parameter curves of a replaced face.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TtShapes.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCylSeg.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "query/GeomSlot.h"
#include "query/LoopArea.h"
#include "sew/FaceRepCyl.h"
#include "sew/FcMrgCylSf.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

constexpr double kTol = 1e-6;

class FcMrgCylSfTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JkErrTestClear();
  }
  void TearDown() override {
    JkMemFree(&out);
    TableTest::TearDown();
  }
  JsFace* Face(int shell, int face) { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face); }
  const JsNurbSurf* Srf(int gi) {
    return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, gi)->geom_ent.blk);
  }
  const JsNurbCurv* Crv(int gi) {
    return static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, gi)->geom_ent.blk);
  }
  // The pre-edge of loop that uses edge.
  const JsPreEdge* PEdgeOf(int loop, int edge) {
    JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
      if (pe->edg_indx == edge && pe->mod != JK_TT_DELETED) return pe;
    }
    return nullptr;
  }
  // A new list of the two halves' faces.
  void ListHalves(const SplitCylinder& c, JsListObj** faces) {
    ASSERT_EQ(JkListMk(0, sizeof(JsXRef2), 5, 5, 0, faces), 0);
    const JsXRef2 f0{c.shell, c.face[0]}, f1{c.shell, c.face[1]};
    ASSERT_EQ(JkListSet(*faces, 0, &f0), 0);
    ASSERT_EQ(JkListSet(*faces, 1, &f1), 0);
  }
  // The edge's curve raised to a free spline of degree 2.
  void RaiseToSpline(int edge) {
    JsNurbCurv* e = const_cast<JsNurbCurv*>(Crv(At<JsEdge>(t->tbl_edge, edge)->geom_idx));
    const double rec[3] = {1, 0, 0};
    ASSERT_EQ(JkNrbModGeom(e, 2, rec), 0);
    e->kind = JK_CRV_FREE;
    ASSERT_EQ(e->kv.degree, 2);
  }
  double Area(int loop) {
    double a = 0.0;
    EXPECT_EQ(JkLoopUvArea(t.get(), loop, &a), 0);
    return a;
  }
  int Run(std::vector<JsXRef2>& faces, int option) {
    return FcMrgCylSf(kTol, t.get(), static_cast<int>(faces.size()), faces.data(), option, &merged, &count, &out);
  }
  std::vector<JsXRef2> Out() const { return out ? std::vector<JsXRef2>(out, out + count) : std::vector<JsXRef2>{}; }

  int merged = -1;
  int count = -1;
  JsXRef2* out = nullptr;
};

bool Same(const std::vector<JsXRef2>& a, const std::vector<JsXRef2>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    if (a[k].a != b[k].a || a[k].b != b[k].b) return false;
  }
  return true;
}

TEST_F(FcMrgCylSfTest, NonCylinderFacesComeBackUnchanged) {
  const TwoSquares s = MakeTwoSquares(t.get());
  std::vector<JsXRef2> faces = {{s.shell, s.face[0]}, {s.shell, s.face[1]}};
  const std::vector<JsXRef2> given = faces;
  const int geoms = JkTtCount(t->list_geom);

  ASSERT_EQ(Run(faces, 1), 0);

  EXPECT_EQ(merged, 0);
  EXPECT_TRUE(Same(Out(), given));
  EXPECT_TRUE(Same(faces, given));
  EXPECT_EQ(JkTtCount(t->list_geom), geoms);
}

TEST_F(FcMrgCylSfTest, TwoConvexHalvesShareOneNewCylinder) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  std::vector<JsXRef2> faces = {{c.shell, c.face[0]}, {c.shell, c.face[1]}};
  const int geoms = JkTtCount(t->list_geom);

  ASSERT_EQ(Run(faces, 0), 0);

  EXPECT_EQ(merged, 1);
  EXPECT_TRUE(Same(Out(), {{c.shell, c.face[0]}, {c.shell, c.face[1]}}));
  EXPECT_EQ(faces[0].b, -1);
  EXPECT_EQ(faces[1].b, -1);
  const int gi = Face(c.shell, c.face[0])->surf;
  EXPECT_EQ(gi, geoms);
  EXPECT_EQ(Face(c.shell, c.face[1])->surf, gi);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, gi)->cnt, 2);
  EXPECT_EQ(Srf(gi)->kind, JK_SRF_CYLINDER);
  EXPECT_EQ(Srf(gi)->vk.closed, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, c.surf[0])->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, c.surf[1])->mod, JK_TT_DELETED);
  // The edge at angle 0 lies at both ends of the new period: a seam; the one
  // at pi inside it.
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.seam0)->type, JK_EDG_SEAM);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.seam0)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.seamPi)->type, JK_EDG_STD);
  const double v0 = Srf(gi)->vk.t0, v1 = Srf(gi)->vk.t1;
  EXPECT_NEAR(Crv(PEdgeOf(c.loop[0], c.seam0)->uvcv)->box[2], v0, 1e-9);
  EXPECT_NEAR(Crv(PEdgeOf(c.loop[1], c.seam0)->uvcv)->box[2], v1, 1e-9);
  EXPECT_NEAR(Crv(PEdgeOf(c.loop[0], c.seamPi)->uvcv)->box[2], v0 + M_PI, 1e-9);
  EXPECT_NEAR(Area(c.loop[0]), M_PI, 1e-9);
  EXPECT_NEAR(Area(c.loop[1]), M_PI, 1e-9);
}

TEST_F(FcMrgCylSfTest, OptionDeletesTheInternalEdges) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  std::vector<JsXRef2> faces = {{c.shell, c.face[0]}, {c.shell, c.face[1]}};

  ASSERT_EQ(Run(faces, 1), 0);

  EXPECT_EQ(merged, 1);
  EXPECT_TRUE(Same(Out(), {{c.shell, c.face[0]}}));
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.seamPi)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.seam0)->type, JK_EDG_SEAM);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.seam0)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Face(c.shell, c.face[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(LiveFaces(t.get(), c.shell), 1);
}

// Faces that never group: each comes back as it was, nothing new is made.
TEST_F(FcMrgCylSfTest, FacesThatNeverGroup) {
  struct Case {
    const char* name;
    bool concave, oneSurface, otherShell, deleted;
  } cases[] = {{"convex and concave", true, false, false, false},
               {"one surface already", false, true, false, false},
               {"other shells", false, false, true, false},
               {"deleted second face", false, false, false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const SplitCylinder c = MakeSplitCylinder(t.get(), k.concave, k.oneSurface);
    std::vector<JsXRef2> faces = {{c.shell, c.face[0]}, {c.shell, c.face[1]}};
    if (k.otherShell) {
      const SplitCylinder d = MakeSplitCylinder(t.get());
      faces[1] = {d.shell, d.face[1]};
    }
    if (k.deleted) Face(c.shell, c.face[1])->mod = JK_TT_DELETED;
    const std::vector<JsXRef2> given = faces;
    const int geoms = JkTtCount(t->list_geom);
    JkMemFree(&out);
    count = -1;

    ASSERT_EQ(Run(faces, 1), 0);

    EXPECT_EQ(merged, 0);
    EXPECT_TRUE(Same(faces, given));
    EXPECT_TRUE(Same(Out(), k.deleted ? std::vector<JsXRef2>{given[0]} : given));
    EXPECT_EQ(JkTtCount(t->list_geom), geoms);
    EXPECT_EQ(Face(c.shell, c.face[0])->surf, c.surf[0]);
  }
}

TEST_F(FcMrgCylSfTest, FailureHandsBackWhatWasGathered) {
  const TwoSquares s = MakeTwoSquares(t.get());
  std::vector<JsXRef2> faces = {{s.shell, s.face[0]}, {s.shell, 9}};

  EXPECT_EQ(Run(faces, 0), 1);

  EXPECT_EQ(merged, 0);
  EXPECT_TRUE(Same(Out(), {{s.shell, s.face[0]}}));
  JkMemFree(&out);
  EXPECT_EQ(FcMrgCylSf(kTol, nullptr, 0, nullptr, 0, &merged, &count, &out), 1);
  EXPECT_EQ(out, nullptr);
}

TEST_F(FcMrgCylSfTest, SeamStepsThrowWithTheirFile) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  JsListObj* edges = nullptr;
  ASSERT_EQ(JkListMk(0, sizeof(int), 5, 5, 0, &edges), 0);
  const int bad = 99;
  ASSERT_EQ(JkListSet(edges, 0, &bad), 0);
  EXPECT_EQ(Thrown([&] { FcMrgCylMarkSeam(t.get(), kTol, edges); }).first, "src/face/FcMrgCylSf");
  JkListDel(&edges);
  JsNurbSurf* srf = HalfCylSrf(1.0, 2.0, 0, 2 * M_PI, 1);
  srf->vk.closed = 1;
  EXPECT_EQ(Thrown([&] { FcMrgCylSfSplitAtSeam(t.get(), kTol, srf, nullptr); }).first, "src/face/FcMrgCylSf");
  JkSrfFree(&srf);
  EXPECT_EQ(Face(c.shell, c.face[0])->mod, JK_TT_UN_MODIFIED);
}

TEST_F(FcMrgCylSfTest, SplitAtSeamLeavesFacesThatDoNotCrossIt) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  JsListObj* faces = nullptr;
  ASSERT_NO_FATAL_FAILURE(ListHalves(c, &faces));
  // Open in both directions: nothing looked at; closed with its seam on the
  // faces' common edge: no face crosses it.
  for (bool closed : {false, true}) {
    JsNurbSurf* srf = HalfCylSrf(1.0, 2.0, 0, 2 * M_PI, 1);
    srf->vk.closed = closed ? 1 : 0;
    FcMrgCylSfSplitAtSeam(t.get(), kTol, srf, faces);
    JkSrfFree(&srf);
    EXPECT_EQ(JkTtCount(faces), 2);
    EXPECT_EQ(LiveFaces(t.get(), c.shell), 2);
  }
  JkListDel(&faces);
}

// A new surface turning from pi / 2: its seam runs through the middle of the
// first half, which is split there into two faces; the second half is left.
TEST_F(FcMrgCylSfTest, SplitAtSeamSplitsTheFaceThatCrossesIt) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  JsListObj* faces = nullptr;
  ASSERT_NO_FATAL_FAILURE(ListHalves(c, &faces));
  JsNurbSurf* srf = HalfCylSrf(1.0, 2.0, 0.5 * M_PI, 2.5 * M_PI, 1);
  srf->vk.closed = 1;
  const auto thrown = Thrown([&] { FcMrgCylSfSplitAtSeam(t.get(), kTol, srf, faces); });
  JkSrfFree(&srf);
  EXPECT_EQ(thrown.first, "");
  EXPECT_EQ(JkTtCount(faces), 3);
  EXPECT_EQ(LiveFaces(t.get(), c.shell), 3);
  JkListDel(&faces);
}

// Every allocation of the merge failing in turn: 1, whatever was handed back
// a live face of the shell, nothing left allocated.
TEST_F(FcMrgCylSfTest, AllocationFailureWalk) {
  const long failures = AllocFailureWalk([&](long n) {
    Table t2;
    const SplitCylinder c = MakeSplitCylinder(t2.get());
    std::vector<JsXRef2> faces = {{c.shell, c.face[0]}, {c.shell, c.face[1]}};
    int m = -1, cnt = 0;
    JsXRef2* arr = nullptr;
    JkMemTestFailAt(n);
    const int st = FcMrgCylSf(kTol, t2.get(), 2, faces.data(), 1, &m, &cnt, &arr);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(st, 1) << "allocation " << n;
      for (int k = 0; arr && k < cnt; ++k) {
        EXPECT_EQ(arr[k].a, c.shell) << "allocation " << n;
        EXPECT_NE(At<JsFace>(At<JsShell>(t2->tbl_shell, c.shell)->list_face, arr[k].b)->mod, JK_TT_DELETED);
      }
    } else {
      EXPECT_EQ(cnt, 1);
      EXPECT_EQ(m, 1);
    }
    JkMemFree(&arr);
    return st;
  });
  EXPECT_GT(failures, 2);
}

// ---- the face replacement -------------------------------------------------

struct NewCyl {
  JsCylSeg seg{};
  int gi = -1;
};

NewCyl EnterFullCyl(JsApplTopTable* tt) {
  NewCyl n;
  JsNurbSurf* s = HalfCylSrf(1.0, 2.0, 0, 2 * M_PI, 1);
  s->vk.closed = 1;
  EXPECT_EQ(JkNrb2CylSeg(s, &n.seg), 0);
  EXPECT_EQ(JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, s, -1, nullptr, &n.gi), 0);
  JkSrfFree(&s);
  return n;
}

TEST_F(FcMrgCylSfTest, ReplacedFaceTakesRulingAndCircleImages) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  const NewCyl n = EnterFullCyl(t.get());
  const JsXRef2 f1{c.shell, c.face[1]};

  ASSERT_EQ(JkFaceRepCyl(kTol, t.get(), &f1, &n.seg, Srf(n.gi), n.gi), 0);

  JsFace* fc = Face(c.shell, c.face[1]);
  EXPECT_EQ(fc->surf, n.gi);
  EXPECT_EQ(fc->ft_indx, 0);
  EXPECT_EQ(fc->geom_mod, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, c.surf[1])->mod, JK_TT_DELETED);
  EXPECT_NEAR(Area(c.loop[1]), M_PI, 1e-9);
  struct Want {
    int edge;
    double vlo, vhi;
  } wants[] = {
      {c.seam0, 2 * M_PI, 2 * M_PI}, {c.seamPi, M_PI, M_PI}, {c.top[1], M_PI, 2 * M_PI}, {c.bottom[1], M_PI, 2 * M_PI}};
  for (const Want& w : wants) {
    const JsPreEdge* pe = PEdgeOf(c.loop[1], w.edge);
    ASSERT_NE(pe, nullptr);
    EXPECT_EQ(pe->edge_dir, 1) << w.edge;
    EXPECT_EQ(pe->mod, JK_TT_MODIFIED) << w.edge;
    EXPECT_NEAR(Crv(pe->uvcv)->box[2], w.vlo, 1e-9) << w.edge;
    EXPECT_NEAR(Crv(pe->uvcv)->box[3], w.vhi, 1e-9) << w.edge;
    EXPECT_NEAR(pe->interval[0], Crv(pe->uvcv)->kv.t0, 0.0) << w.edge;
  }
  // The pre-edges that ran against their edges now run with them and the
  // loop takes them backwards.
  EXPECT_EQ(PEdgeOf(c.loop[1], c.seam0)->loop_dir, -1);
  EXPECT_EQ(PEdgeOf(c.loop[1], c.seamPi)->loop_dir, 1);
}

// The old surface turns about -z: its seam line's image lay at its low end,
// which on the new surface is the high one.
TEST_F(FcMrgCylSfTest, ReversedSurfaceMirrorsTheSeamImage) {
  const SplitCylinder c = MakeSplitCylinder(t.get(), true);
  const NewCyl n = EnterFullCyl(t.get());
  const JsXRef2 f1{c.shell, c.face[1]};

  ASSERT_EQ(JkFaceRepCyl(kTol, t.get(), &f1, &n.seg, Srf(n.gi), n.gi), 0);

  EXPECT_NEAR(Crv(PEdgeOf(c.loop[1], c.seam0)->uvcv)->box[2], 2 * M_PI, 1e-9);
  EXPECT_NEAR(Crv(PEdgeOf(c.loop[1], c.seamPi)->uvcv)->box[2], M_PI, 1e-9);
  EXPECT_NEAR(Area(c.loop[1]), M_PI, 1e-9);
}

// A straight spline along the axis (the line at pi raised to degree 2) takes
// the ruling image as the line through its ends.
TEST_F(FcMrgCylSfTest, StraightSplineTakesTheRulingImage) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  ASSERT_NO_FATAL_FAILURE(RaiseToSpline(c.seamPi));
  const NewCyl n = EnterFullCyl(t.get());
  const JsXRef2 f0{c.shell, c.face[0]};
  FtrVersion v(kFaceRepCylStraightVer);

  ASSERT_EQ(JkFaceRepCyl(kTol, t.get(), &f0, &n.seg, Srf(n.gi), n.gi), 0);

  const JsNurbCurv* uv = Crv(PEdgeOf(c.loop[0], c.seamPi)->uvcv);
  EXPECT_EQ(uv->kv.degree, 1);
  EXPECT_EQ(uv->ncp, 2);
  EXPECT_NEAR(uv->box[2], M_PI, 1e-9);
  EXPECT_NEAR(uv->box[3], M_PI, 1e-9);
  EXPECT_NEAR(Area(c.loop[0]), M_PI, 1e-9);
}

// The edge's curve given up for crv, the edge's range crv's.
void SetEdgeCurve(JsApplTopTable* tt, int edge, JsNurbCurv* crv) {
  JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  JsLocGeomDat* g = At<JsLocGeomDat>(tt->list_geom, e->geom_idx);
  JkCrvFree(&g->geom_ent.crv);
  g->geom_ent.crv = crv;
  e->interval[0] = crv->kv.t0;
  e->interval[1] = crv->kv.t1;
}

// The line at pi leans forward by 0.002 to its top end: a chord of the
// circle, projected generally. At height share u its point's angle past pi
// is phi(u) = da / 2 + atan((2u - 1) tan(da / 2)); the new surface's first
// quarter arc takes angle phi to v = pi + pi / 4 (1 + tan((phi - pi / 4) / 2)
// / tan(pi / 8)); the face beyond the line to 2 pi has the area
// integral over u of (2 pi - v), 3.140482239292071 (Simpson's rule on 20000
// pieces), and the top end's image lies at v - pi = 0.0022205224387437106.
TEST_F(FcMrgCylSfTest, SlantedLineIsProjectedAndItsAreaSettles) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  const double da = 0.002;
  SetEdgeCurve(t.get(), c.seamPi, MakeLine3({-1, 0, 0}, {std::cos(M_PI + da), std::sin(M_PI + da), 2}));
  SetEdgeCurve(t.get(), c.top[1], ZArc(2, 1, M_PI + da, 2 * M_PI));
  const NewCyl n = EnterFullCyl(t.get());
  const JsXRef2 f1{c.shell, c.face[1]};
  FtrVersion v(kFaceRepCylRulingVer);

  ASSERT_EQ(JkFaceRepCyl(kTol, t.get(), &f1, &n.seg, Srf(n.gi), n.gi), 0);

  const JsPreEdge* pe = PEdgeOf(c.loop[1], c.seamPi);
  const JsNurbCurv* uv = Crv(pe->uvcv);
  EXPECT_EQ(uv->kv.degree, 3);
  JsPoint lo{}, hi{};
  ASSERT_EQ(JkCrvEvalPnt(uv, pe->interval[0], &lo), 0);
  ASSERT_EQ(JkCrvEvalPnt(uv, pe->interval[1], &hi), 0);
  EXPECT_NEAR(lo.x, 0.0, 1e-9);
  EXPECT_NEAR(lo.y, M_PI, 1e-9);
  EXPECT_NEAR(hi.x, 1.0, 1e-9);
  EXPECT_NEAR(hi.y - M_PI, 0.0022205224387437106, 1e-6);
  EXPECT_NEAR(Area(c.loop[1]), 3.140482239292071, 1e-6);
}

// Below the straight-spline version the line at pi raised to degree 2 is
// projected generally, and its image's area still settles.
TEST_F(FcMrgCylSfTest, StraightSplineBeforeItsVersionIsProjected) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  ASSERT_NO_FATAL_FAILURE(RaiseToSpline(c.seamPi));
  const NewCyl n = EnterFullCyl(t.get());
  const JsXRef2 f0{c.shell, c.face[0]};
  FtrVersion v(kFaceRepCylStraightVer - 1);

  ASSERT_EQ(JkFaceRepCyl(kTol, t.get(), &f0, &n.seg, Srf(n.gi), n.gi), 0);

  const JsNurbCurv* uv = Crv(PEdgeOf(c.loop[0], c.seamPi)->uvcv);
  EXPECT_NEAR(uv->box[2], M_PI, 1e-6);
  EXPECT_NEAR(uv->box[3], M_PI, 1e-6);
  EXPECT_NEAR(Area(c.loop[0]), M_PI, 1e-6);
}

// A surface of degrees (1, 2) is only set as the face's surface.
TEST_F(FcMrgCylSfTest, GeomEntrySetsALowDegreeCylinder) {
  const SplitCylinder c = MakeSplitCylinder(t.get());
  JsNurbSurf* s = HalfCylSrf(1.0, 2.0, M_PI, 2 * M_PI, 1);
  ASSERT_EQ(s->uk.degree, 1);
  ASSERT_EQ(s->vk.degree, 2);
  const JsXRef2 f1{c.shell, c.face[1]};
  const int uv = PEdgeOf(c.loop[1], c.seam0)->uvcv;

  EXPECT_EQ(JkFaceRepCylGeom(kTol, t.get(), &f1, s), 0);

  JkSrfFree(&s);
  EXPECT_EQ(Face(c.shell, c.face[1])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(PEdgeOf(c.loop[1], c.seam0)->uvcv, uv);
  EXPECT_EQ(JkFaceRepCylGeom(kTol, t.get(), &f1, nullptr), 1);
}

TEST_F(FcMrgCylSfTest, FaceOffACylinderFails) {
  const TwoSquares s = MakeTwoSquares(t.get());
  const NewCyl n = EnterFullCyl(t.get());
  const JsXRef2 f{s.shell, s.face[0]};
  const int surf = Face(s.shell, s.face[0])->surf;

  EXPECT_EQ(JkFaceRepCyl(kTol, t.get(), &f, &n.seg, Srf(n.gi), n.gi), 1);

  EXPECT_EQ(Face(s.shell, s.face[0])->surf, surf);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, surf)->mod, JK_TT_UN_MODIFIED);
  // A new surface that is not a cylinder: nothing to do.
  JsNurbSurf plane = *Srf(surf);
  EXPECT_EQ(JkFaceRepCyl(kTol, t.get(), &f, &n.seg, &plane, surf), 0);
  EXPECT_EQ(JkFaceRepCyl(kTol, nullptr, &f, &n.seg, Srf(n.gi), n.gi), 1);
}

TEST(FaceRepCylAxis, TangentAlongTheAxis) {
  double frame[16] = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};  // axis -y
  struct Case {
    JsPoint p, q;
    const double* frame;
    int parallel;
  } cases[] = {{{0, 0, 0}, {0, 0, 3}, nullptr, 1},
               {{0, 0, 3}, {0, 0, 0}, nullptr, 1},
               {{0, 0, 0}, {1, 0, 3}, nullptr, 0},
               {{0, 0, 0}, {0, 2, 0}, frame, 1},
               {{0, 0, 0}, {0, 0, 2}, frame, 0}};
  for (const Case& c : cases) {
    JsNurbCurv* line = MakeLine3(c.p, c.q);
    EXPECT_EQ(CrvParallelCylAxis(line, c.frame), c.parallel);
    JkCrvFree(&line);
  }
  EXPECT_EQ(CrvParallelCylAxis(nullptr, frame), 0);
}

}  // namespace
