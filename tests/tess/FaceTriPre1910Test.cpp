// The older face triangulator end to end and its trimmed surface: faces of
// documents below feature version 1910 (a plane with a hole, the square
// with a hole, the cube, a cylinder side), the trimming loops made from the
// loops' pre-edges, deleted loops, and what every path leaves on the face.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "table/EdgRep.h"
#include "table/TtShapes.h"
#include "tess/FaceTri.h"
#include "tess/FaceTriPre1910.h"
#include "tess/TessFaces.h"

using namespace tttest;
using namespace tesstest;

namespace {

class OlderTri : public HungRepTest {
 protected:
  void SetUp() override {
    HungRepTest::SetUp();
    JgFtrVersion = 1909;
  }
  void TearDown() override {
    JkMemFree(&tris);
    FaceRepFree(&rep);
    HungRepTest::TearDown();
  }

  // Every application word of the face, its loops and their pre-edges clear.
  void ExpectWordsCleared(int shell, int face) {
    const JsFace* fc = FaceRec(t.get(), shell, face);
    EXPECT_EQ(fc->app.data, nullptr);
    EXPECT_EQ(fc->app.kind, 0);
    for (int l = 0; l < JkTtCount(t->tbl_loop); ++l) {
      const JsLoop* lp = At<JsLoop>(t->tbl_loop, l);
      EXPECT_EQ(lp->app.kind, 0) << l;
      for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
        EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, k)->app.kind, 0) << l << " " << k;
        EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, k)->app.data, nullptr) << l << " " << k;
      }
    }
  }
  int Run(int shell, int face, double tol = 0.01) {
    JkMemFree(&tris);
    FaceRepFree(&rep);
    const JsXRef2 f{shell, face};
    return JkTriFace(tol, &f, t.get(), &count, &tris, &rep);
  }
  double UvArea() const { return TriUvArea(rep, tris, count); }
  double SpaceArea() const { return TriSpaceArea(rep, tris, count); }
  int count = -1;
  JsTriIdx* tris = nullptr;
  FaceRep* rep = nullptr;
};

TEST_F(OlderTri, PlaneFacesWithHolesAreCoveredOnce) {
  const struct {
    const char* name;
    int form;  // 0 the plane face with a hole, 1 and 2 the square with a hole (4 and 5 points a loop)
    double area;
  } cases[] = {{"holed", 0, 1.5}, {"square4", 1, 96.0}, {"square5", 2, 96.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    int shell = 0, face = 0;
    if (c.form == 0) {
      const HoledFace h = MakeHoledFace(t.get());
      shell = h.shell;
      face = h.face;
    } else {
      const SquareHole s = MakeSquareHole(t.get(), c.form == 2);
      shell = s.shell;
      face = s.face;
    }
    ASSERT_EQ(Run(shell, face), 0);
    ASSERT_NE(rep, nullptr);
    EXPECT_GT(count, 0);
    EXPECT_NEAR(UvArea(), c.area, 1e-9);
    EXPECT_NEAR(SpaceArea(), c.area, 1e-9);
    ExpectWordsCleared(shell, face);
  }
}

TEST_F(OlderTri, CubeFacesAreCoveredOnce) {
  Cube c = MakeCube(t.get());
  for (int k = 0; k < 6; ++k) {
    ASSERT_EQ(Run(c.shell, c.face[k]), 0) << k;
    EXPECT_NEAR(SpaceArea(), 1.0, 1e-9) << k;
    EXPECT_NEAR(std::fabs(UvArea()), 1.0, 1e-9) << k;
  }
}

// The side of a cylinder of radius 1 and height 2: the whole side less the
// chords' shortfall, which the tolerance bounds.
TEST_F(OlderTri, CylinderSideIsCoveredOnce) {
  const double tol = 0.001;
  Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  ASSERT_EQ(Run(c.shell, c.side, tol), 0);
  EXPECT_NEAR(SpaceArea(), 4 * M_PI, 4 * M_PI * 4.0 / 3.0 * tol);
  EXPECT_LE(SpaceArea(), 4 * M_PI + 1e-9);
  EXPECT_NEAR(std::fabs(UvArea()), 2 * M_PI, 1e-9);
  ExpectWordsCleared(c.shell, c.side);
}

// A loop marked DELETED but still linked in the face's loop tree ends the
// run with 3 from the boundary stage: nothing thrown, the FaceRep handed
// out, every application word cleared.
TEST_F(OlderTri, DeletedLoopInTheChainEndsWithThree) {
  const HoledFace h = MakeHoledFace(t.get());
  At<JsLoop>(t->tbl_loop, h.hole)->mod = JK_TT_DELETED;
  EXPECT_EQ(Run(h.shell, h.face), 3);
  EXPECT_NE(rep, nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(tris, nullptr);
  ExpectWordsCleared(h.shell, h.face);
}

// The statuses of the stages: a trimmed surface that cannot be made (a
// pre-edge naming no uv curve) gives 108, an isoline stage that fails (a
// tolerance the sampler refuses) 101; the outputs stay cleared.
TEST_F(OlderTri, StageFailuresGiveTheirStatuses) {
  const struct {
    const char* name;
    bool badCurve;
    double tol;
    int want;
  } cases[] = {{"no uv curve", true, 0.01, kTriOldTrimSrf}, {"sampler", false, 0.0, kTriOldDivision}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const HoledFace h = MakeHoledFace(t.get());
    if (c.badCurve) At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.hole)->list_uvcv, 1)->uvcv = 999;
    EXPECT_EQ(Run(h.shell, h.face, c.tol), c.want);
    EXPECT_EQ(rep, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tris, nullptr);
    ExpectWordsCleared(h.shell, h.face);
  }
}

// Every allocation of a run failing in turn: a status, never a throw; the
// face, loops and pre-edges without application words; every edge with a
// whole representation or none; nothing leaked once the FaceRep and
// triangles handed out are freed.
TEST_F(OlderTri, EveryAllocationFailingLeavesNoWordsAndNoLeak) {
  long total = 0;  // the allocations of a whole run (n = 0: none fails)
  long failures = 0;
  auto run = [&](long n) {
    const long live = JkMemTestLiveBlocks();
    int st = 0;
    {
      Table tab;
      const HoledFace h = MakeHoledFace(tab.get());
      const JsXRef2 f{h.shell, h.face};
      int cnt = -1;
      JsTriIdx* tr = nullptr;
      FaceRep* rp = nullptr;
      const long before = JkMemTestAllocCount();
      JkMemTestFailAt(n);
      st = JkTriFacePre1910(0.01, &f, tab.get(), &cnt, &tr, &rp);
      JkMemTestFailAt(0);
      if (n == 0) total = JkMemTestAllocCount() - before;
      const JsFace* fc = FaceRec(tab.get(), h.shell, h.face);
      EXPECT_EQ(fc->app.data, nullptr) << n;
      for (int l = 0; l < JkTtCount(tab->tbl_loop); ++l) {
        const JsLoop* lp = At<JsLoop>(tab->tbl_loop, l);
        EXPECT_EQ(lp->app.kind, 0) << n;
        for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k)
          EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, k)->app.data, nullptr) << n;
      }
      for (int e = 0; e < JkTtCount(tab->tbl_edge); ++e) {
        // A representation left on an edge is a whole one.
        const EdgRep* r = At<JsEdge>(tab->tbl_edge, e)->edge_rep;
        if (r) {
          EXPECT_GE(r->npnt, 2) << n;
        }
      }
      if (st == 0) {
        EXPECT_GT(cnt, 0);
        EXPECT_NEAR(TriSpaceArea(rp, tr, cnt), 1.5, 1e-9);
      }
      JkMemFree(&tr);
      FaceRepFree(&rp);
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << n;
    return st;
  };
  ASSERT_EQ(run(0), 0);
  for (long n = 1; n <= total; ++n) failures += run(n) != 0;
  EXPECT_GT(failures, 10);
}

class TrimSrf : public HungRepTest {
 protected:
  void TearDown() override {
    if (srf) JkSrfFree(&srf);
    HungRepTest::TearDown();
  }
  int Get(int shell, int face) {
    if (srf) JkSrfFree(&srf);
    return EntGeomGet(t.get(), kEntGeomFaceTrm, FaceRec(t.get(), shell, face), reinterpret_cast<void**>(&srf), &loops,
                      box);
  }
  JsNurbSurf* srf = nullptr;
  TrimLoopList loops;
  double box[4] = {0, 0, 0, 0};
};

// The plane face with a hole: two entries (the outer loop, its inner one),
// a curve per pre-edge in loop order, the stored range narrowed to the
// loops' box, the direction word from face_dir, and the application words
// naming entries and curve positions with their signs.
TEST_F(TrimSrf, LoopsBecomeEntriesInTreeOrder) {
  const HoledFace h = MakeHoledFace(t.get());
  FaceRec(t.get(), h.shell, h.face)->face_dir = -1;
  ASSERT_EQ(Get(h.shell, h.face), 0);
  ASSERT_EQ(srf->ntrim, 2);
  EXPECT_EQ(srf->trim[0].inner, 1);
  EXPECT_EQ(srf->trim[0].next, -1);
  EXPECT_EQ(srf->trim[1].inner, -1);
  EXPECT_EQ(srf->trim[1].next, -1);
  EXPECT_EQ(srf->trim[0].ncrv, 4);
  EXPECT_EQ(srf->trim[1].ncrv, 4);
  EXPECT_EQ(loops, (TrimLoopList{h.outer, h.hole}));
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.outer)->app.kind, 0);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.hole)->app.kind, 1);
  for (int k = 0; k < 4; ++k) {
    const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.hole)->list_uvcv, k);
    EXPECT_EQ(std::abs(pe->app.kind), k + 1) << k;
    EXPECT_EQ(pe->app.kind < 0, pe->edge_dir * pe->loop_dir < 0) << k;
  }
  EXPECT_EQ(srf->uk.t0, 0.0);
  EXPECT_EQ(srf->uk.t1, 2.0);
  EXPECT_EQ(srf->vk.t0, 0.0);
  EXPECT_EQ(srf->vk.t1, 1.0);
  EXPECT_EQ(srf->dir, 0);
  // The hole's second curve starts where its second pre-edge starts.
  JsPoint2 p{};
  ASSERT_EQ(JkCrvEvalEndPnt(&srf->trim[1].crvs[1], 0, &p), 0);
  EXPECT_NEAR(p.u, 0.5, 1e-12);
  EXPECT_NEAR(p.v, 0.75, 1e-12);
}

// A pre-edge whose interval is shorter than 1e-12 contributes the straight
// curve between its uv curve's points at the interval's two ends.
TEST_F(TrimSrf, ShortIntervalGivesAStraightCurve) {
  const HoledFace h = MakeHoledFace(t.get());
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.hole)->list_uvcv, 0);
  pe->interval[0] = 0.5;
  pe->interval[1] = 0.5 + 1e-13;
  ASSERT_EQ(Get(h.shell, h.face), 0);
  // The hole's first pre-edge runs from (0.5, 0.25) to (0.5, 0.75): both
  // ends of the line lie at its middle.
  const JsNurbCurv& c = srf->trim[1].crvs[0];
  ASSERT_EQ(c.ncp, 2);
  ASSERT_EQ(c.stride, 2);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(c.cps[2 * k], 0.5, 1e-12) << k;
    EXPECT_NEAR(c.cps[2 * k + 1], 0.5, 1e-12) << k;
  }
  JsPoint2 p{};
  ASSERT_EQ(TrimCrvPnt(&c, c.kv.t1, &p), 0);
  EXPECT_NEAR(p.v, 0.5, 1e-12);
  // The other curves are left as they come.
  EXPECT_EQ(srf->trim[1].ncrv, 4);
  // The face is still facetted: the point adds nothing to the cover.
  JsNurbSurf* keep = srf;
  srf = nullptr;
  JkSrfFree(&keep);
  for (int l = 0; l < JkTtCount(t->tbl_loop); ++l) At<JsLoop>(t->tbl_loop, l)->app.kind = 0;
  int count = 0;
  JsTriIdx* tris = nullptr;
  FaceRep* rep = nullptr;
  const JsXRef2 f{h.shell, h.face};
  JgFtrVersion = 1909;
  EXPECT_EQ(JkTriFace(0.01, &f, t.get(), &count, &tris, &rep), 0);
  EXPECT_GT(count, 0);
  JkMemFree(&tris);
  FaceRepFree(&rep);
}

// A DELETED inner loop gives no entry, and the outer entry names no inner
// one; a face whose only loop is DELETED keeps the knot range.
TEST_F(TrimSrf, DeletedLoopsGiveNoEntries) {
  const HoledFace h = MakeHoledFace(t.get());
  At<JsLoop>(t->tbl_loop, h.hole)->mod = JK_TT_DELETED;
  ASSERT_EQ(Get(h.shell, h.face), 0);
  ASSERT_EQ(srf->ntrim, 1);
  EXPECT_EQ(srf->trim[0].inner, -1);
  EXPECT_EQ(loops, (TrimLoopList{h.outer}));
  At<JsLoop>(t->tbl_loop, h.outer)->mod = JK_TT_DELETED;
  ASSERT_EQ(Get(h.shell, h.face), 0);
  EXPECT_EQ(srf->ntrim, 0);
  EXPECT_EQ(srf->uk.t0, srf->uk.knots[srf->uk.degree]);
  EXPECT_EQ(srf->uk.t1, srf->uk.knots[srf->uk.nknots - srf->uk.degree - 1]);
  EXPECT_LE(srf->vk.t0, srf->vk.t1);
}

// A loop tree that leads back to a loop already met is refused (1) and no
// trimming loop is kept; other kinds answer their geometry or 1.
TEST_F(TrimSrf, CyclingTreeAndOtherKinds) {
  const HoledFace h = MakeHoledFace(t.get());
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = h.outer;
  EXPECT_EQ(Get(h.shell, h.face), 1);
  EXPECT_EQ(srf, nullptr);
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = -1;
  void* g = nullptr;
  EXPECT_EQ(EntGeomGet(t.get(), 7, FaceRec(t.get(), h.shell, h.face), &g, nullptr, box), 1);
  EXPECT_EQ(g, nullptr);
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.hole)->list_uvcv, 0);
  ASSERT_EQ(EntGeomGet(t.get(), kEntGeomPEdgeCrv, pe, &g, nullptr, nullptr), 0);
  ASSERT_NE(g, nullptr);
  JkCrvFree(reinterpret_cast<JsNurbCurv**>(&g));
}

}  // namespace
