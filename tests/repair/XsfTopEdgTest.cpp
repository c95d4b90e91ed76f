// The corner extension along the intersection of two surfaces, and the
// later phases of the extension topology fix on two squares sharing an
// edge: vertices at moved ends, shared edges split, cut or rebuilt.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "repair/XsfModEdg.h"
#include "repair/XsfSSiXtnd.h"
#include "repair/XsfTopEdg.h"
#include "repair/XsfTopVtx.h"
#include "XsfCurveEnds.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

void ExpectPoint(JsPoint2 p, double u, double v, double tol = 1e-7) {
  EXPECT_NEAR(p.u, u, tol);
  EXPECT_NEAR(p.v, v, tol);
}

// Four records at corner vertex 5: offsets 0 and 2, neighbours 1 and 3,
// each with a uv line; record k's vertices and direction are given.
struct Corner {
  std::vector<JsXsfEdgRec> recs = std::vector<JsXsfEdgRec>(4);
  JsNurbSurf* srf[2] = {nullptr, nullptr};
  ~Corner() {
    for (JsXsfEdgRec& r : recs) JkCrvFree(&r.UvCv);
    JkSrfFree(&srf[0]);
    JkSrfFree(&srf[1]);
  }
  void Set(int k, JsPoint2 a, JsPoint2 b, int v0, int v1) {
    recs[k].vtxIds[0] = v0;
    recs[k].vtxIds[1] = v1;
    recs[k].edgDir = 1;
    JkCrvFree(&recs[k].UvCv);
    recs[k].UvCv = MakeLine2(a, b);
  }
  int Run(JsApplTopTable* tt, int mode = 0) {
    const int off[2] = {0, 2}, nbr[2] = {1, 3};
    return XsfSSiXtndPE(tt, srf, off, nbr, 5, 4, recs.data(), mode);
  }
};

}  // namespace

TEST_F(TableTest, CornerOffsetCurvesAlreadyCrossingAreCutWithoutTheIntersection) {
  // Two parallel planes: the surfaces never meet, so only the direct
  // crossings can answer.
  Corner c;
  c.srf[0] = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2);
  c.srf[1] = MakePlane({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2);
  c.Set(0, {0, 0.5}, {1.5, 0.5}, 4, 5);
  c.Set(1, {1, 2}, {1, 0}, 6, 5);
  c.Set(2, {0.5, 0}, {0.5, 1.5}, 7, 5);
  c.Set(3, {2, 1}, {0, 1}, 5, 8);  // starts at the corner: turned for the work, turned back
  ASSERT_EQ(c.Run(t.get()), 0);
  ExpectPoint(Start(c.recs[0].UvCv), 0, 0.5);
  ExpectPoint(End(c.recs[0].UvCv), 1, 0.5);
  ExpectPoint(Start(c.recs[1].UvCv), 1, 2);
  ExpectPoint(End(c.recs[1].UvCv), 1, 0.5);
  ExpectPoint(Start(c.recs[2].UvCv), 0.5, 0);
  ExpectPoint(End(c.recs[2].UvCv), 0.5, 1);
  ExpectPoint(Start(c.recs[3].UvCv), 0.5, 1);
  ExpectPoint(End(c.recs[3].UvCv), 0, 1);
}

TEST_F(TableTest, CornerMeetsAlongTheSurfaceIntersectionContinued) {
  // The floor z = 0 and the wall x = 1 ((u, v) -> (1, u, v)) meet along the
  // neighbour edge (1, y, 0), which stops at y = 1; the offset curves meet
  // it only where it is continued towards y = 0.
  Corner c;
  c.srf[0] = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2);
  c.srf[1] = MakePlane({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, 2, 0, 2);
  c.Set(0, {0, 0.5}, {0.9, 0.5}, 4, 5);
  c.Set(1, {1, 2}, {1, 1}, 6, 5);
  c.Set(2, {0.5, 1.5}, {0.5, 0.2}, 7, 5);
  c.Set(3, {2, 0}, {1, 0}, 6, 5);
  ASSERT_EQ(c.Run(t.get()), 0);
  ExpectPoint(End(c.recs[0].UvCv), 1, 0.5);
  ExpectPoint(Start(c.recs[1].UvCv), 1, 2);
  ExpectPoint(End(c.recs[1].UvCv), 1, 0.5);
  ExpectPoint(End(c.recs[2].UvCv), 0.5, 0);
  ExpectPoint(End(c.recs[3].UvCv), 0.5, 0);
}

TEST_F(TableTest, AFailedCornerLeavesTheCurvesAsTheyWere) {
  Corner c;
  c.srf[0] = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2);
  c.srf[1] = MakePlane({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2);
  c.Set(0, {0, 0.5}, {0.9, 0.5}, 4, 5);
  c.Set(1, {1, 2}, {1, 1}, 6, 5);
  c.Set(2, {0.5, 1.5}, {0.5, 1.2}, 7, 5);
  c.Set(3, {1, 1}, {2, 1}, 5, 8);
  std::vector<const JsNurbCurv*> before;
  for (const JsXsfEdgRec& r : c.recs) before.push_back(r.UvCv);
  EXPECT_EQ(c.Run(t.get()), 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c.recs[k].UvCv, before[k]) << k;
  ExpectPoint(Start(c.recs[3].UvCv), 1, 1, 0.0);  // turned back
  ExpectPoint(End(c.recs[0].UvCv), 0.9, 0.5, 0.0);
  // One record named twice, or a surface missing, is refused.
  const int off[2] = {0, 0}, nbr[2] = {1, 3};
  EXPECT_EQ(XsfSSiXtndPE(t.get(), c.srf, off, nbr, 5, 4, c.recs.data(), 0), 1);
  JsNurbSurf* none[2] = {c.srf[0], nullptr};
  EXPECT_EQ(XsfSSiXtndPE(t.get(), none, off, nbr, 5, 4, c.recs.data(), 0), 1);
}

namespace {

// Two unit squares sharing the edge x = 1 (face 0 left, face 1 right), with
// a record of the shared edge on face 0 (and one on face 1).
class SharedEdgeTest : public TableTest {
 protected:
  void SetUp() override {
    sq = MakeTwoSquares(t.get());
    edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 1)->edg_indx;
    for (int k = 0; k < 2; ++k) {
      const JsXRef2 fc{sq.shell, sq.face[k]};
      ASSERT_EQ(XsfModEdgMk(t.get(), &fc, edge, 0.0, &rec[k]), 0);
      rec[k].vtxNew[0] = rec[k].vtxIds[0];
      rec[k].vtxNew[1] = rec[k].vtxIds[1];
      rec[k].fMod = 1;
    }
    rec[0].UvCv = MakeLine2({1, 0}, {1, 1});
    rec[1].UvCv = MakeLine2({1, 1}, {1, 0});
    JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    old[0] = e->vertices[0];
    old[1] = e->vertices[1];
  }
  void TearDown() override {
    for (JsXsfEdgRec& r : rec) {
      JkCrvFree(&r.UvCv);
      JkCrvFree(&r.Cv3D);
    }
    TableTest::TearDown();
  }
  int NewVertex(JsPoint p) {
    int v = -1;
    EXPECT_EQ(JkVtxMkUnique(t.get(), &p, At<JsVertex>(t->tbl_vrtx, old[0])->shape_indx, &v), 0);
    return v;
  }
  void Curve(int k, JsPoint2 a, JsPoint2 b) {
    JkCrvFree(&rec[k].UvCv);
    rec[k].UvCv = MakeLine2(a, b);
  }
  TwoSquares sq;
  int edge = -1, old[2] = {-1, -1};
  JsXsfEdgRec rec[2]{};
};

}  // namespace

TEST_F(SharedEdgeTest, AnUnmovedSharedEdgeOnlyLosesItsMark) {
  const int edges = JkTtCount(t->tbl_edge);
  ASSERT_EQ(XsfProc1AtEdg(t.get(), sq.shell, &rec[0]), 0);
  EXPECT_EQ(rec[0].fMod, 0);
  EXPECT_EQ(rec[0].id, edge);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->vertices[0], old[0]);
}

TEST_F(SharedEdgeTest, ANewVertexOnTheEdgeSplitsItAndTheFaceLetsThePieceGo) {
  // Face 0 was trimmed back: its end 0 now at (1, 0.25).
  rec[0].vtxNew[0] = NewVertex({1, 0.25, 0});
  Curve(0, {1, 0.25}, {1, 1});
  const int edges = JkTtCount(t->tbl_edge);
  ASSERT_EQ(XsfProc1AtEdg(t.get(), sq.shell, &rec[0]), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, rec[0].id);
  EXPECT_EQ(e->vertices[0], rec[0].vtxNew[0]);
  EXPECT_EQ(e->vertices[1], old[1]);
  const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, rec[0].pe);
  EXPECT_EQ(pe->edg_indx, rec[0].id);
  // The piece below keeps only face 1's pre-edge.
  const int piece = rec[0].id == edge ? JkTtCount(t->tbl_edge) - 1 : edge;
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, piece)->list_img), 1);
  EXPECT_EQ(rec[0].fMod, 0);
}

TEST_F(SharedEdgeTest, ANewVertexPastTheEdgeGetsANewEdgeBeforeTheOldOne) {
  // Face 0 grew down to (1, -0.5).
  rec[0].vtxNew[0] = NewVertex({1, -0.5, 0});
  Curve(0, {1, -0.5}, {1, 1});
  const int edges = JkTtCount(t->tbl_edge);
  ASSERT_EQ(XsfProc1AtEdg(t.get(), sq.shell, &rec[0]), 0);
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  const JsEdge* added = At<JsEdge>(t->tbl_edge, edges);
  EXPECT_EQ(added->vertices[0], rec[0].vtxNew[0]);
  EXPECT_EQ(added->vertices[1], old[0]);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->vertices[0], old[0]);  // the shared edge keeps its curve
  ExpectPoint(Start(rec[0].UvCv), 1, 0);
  // The new pre-edge runs in the loop just before the record's.
  JsLoop* lp = At<JsLoop>(t->tbl_loop, sq.loop[0]);
  const int added_pe = JkTtCount(lp->list_uvcv) - 1;
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, added_pe)->next, rec[0].pe);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 0)->next, added_pe);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, added_pe)->edg_indx, edges);
}

TEST_F(SharedEdgeTest, TheOnEdgeToleranceFollowsTheVersion) {
  struct Case {
    int version;
    double below;  // how far the new vertex lies below the edge's start, in point tolerances
    int added;     // new edges
  };
  const Case cases[] = {{1100, 3.0, 0}, {2000, 3.0, 1}, {2000, 1.5, 0}, {2300, 1.5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version * 10 + c.below);
    FtrVersion fv(c.version);
    Table tab;
    TwoSquares s = MakeTwoSquares(tab.get());
    const int e = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, s.loop[0])->list_uvcv, 1)->edg_indx;
    const JsXRef2 fc{s.shell, s.face[0]};
    JsXsfEdgRec r{};
    ASSERT_EQ(XsfModEdgMk(tab.get(), &fc, e, 0.0, &r), 0);
    const double y = -c.below * JgTolPoint;
    const JsPoint p{1, y, 0};
    int v = -1;
    ASSERT_EQ(JkVtxMkUnique(tab.get(), &p, 0, &v), 0);
    r.vtxNew[0] = v;
    r.vtxNew[1] = r.vtxIds[1];
    r.UvCv = MakeLine2({1, y}, {1, 1});
    const int edges = JkTtCount(tab->tbl_edge);
    EXPECT_EQ(XsfProc1AtEdg(tab.get(), s.shell, &r), 0);
    EXPECT_EQ(JkTtCount(tab->tbl_edge), edges + c.added);
    JkCrvFree(&r.UvCv);
  }
}

TEST_F(SharedEdgeTest, APieceOfNoLengthMakesNoEdgeAndABadPairIsRefused) {
  const int edges = JkTtCount(t->tbl_edge);
  const int atStart[2] = {rec[0].vtxNew[0], old[0]};  // cut at the curve's own start
  EXPECT_EQ(XsfSplitPEAtVtx(t.get(), atStart, sq.shell, &rec[0]), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  const int neither[2] = {98, 99};
  EXPECT_EQ(XsfSplitPEAtVtx(t.get(), neither, sq.shell, &rec[0]), 1);
  int out = -7;
  EXPECT_EQ(XsfEdgSplitAtVtx(t.get(), edge, neither, -1, &out), 1);
  EXPECT_EQ(out, edge);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
}

TEST_F(SharedEdgeTest, BothFacesGrownAgreeOnOneVertexAndOneCurve) {
  const int n = NewVertex({1, -0.5, 0});
  rec[0].vtxNew[0] = rec[1].vtxNew[0] = n;
  Curve(0, {1, -0.5}, {1, 1});
  Curve(1, {1, 1}, {1, -0.5});
  const int edges = JkTtCount(t->tbl_edge);
  JsXsfEdgRec both[2] = {rec[0], rec[1]};
  ASSERT_EQ(XsfTopEdgFix(t.get(), sq.shell, 2, both), 0);
  rec[0].UvCv = both[0].UvCv;
  rec[1].UvCv = both[1].UvCv;
  rec[0].Cv3D = both[0].Cv3D;
  rec[1].Cv3D = both[1].Cv3D;
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);  // fixed once, no pieces
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  EXPECT_EQ(e->vertices[0], n);
  EXPECT_EQ(e->vertices[1], old[1]);
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkEdgGetCrv(t.get(), edge, &c), 0);
  JsPoint a{};
  ASSERT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  EXPECT_NEAR(a.y, -0.5, 1e-6);
  JkCrvFree(&c);
  EXPECT_EQ(both[0].fMod, 0);
  EXPECT_EQ(both[1].fMod, 0);
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(t.get(), both[1].pe, both[1].lp, &uv), 0);
  ExpectPoint(End(uv), 1, -0.5);
  JkCrvFree(&uv);
}

TEST_F(SharedEdgeTest, VerticesAtTheMovedEndsOfAnOpenRecord) {
  // The bottom edge of face 0 is open; moved up to v = 0.25 at both ends.
  const int bottom = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 0)->edg_indx;
  const JsXRef2 fc{sq.shell, sq.face[0]};
  JsXsfEdgRec r[1]{};
  ASSERT_EQ(XsfModEdgMk(t.get(), &fc, bottom, 0.25, &r[0]), 0);
  ASSERT_EQ(r[0].fOpen, 1);
  r[0].UvCv = MakeLine2({0, 0.25}, {1, 0.25});
  r[0].adjEdg[0] = 100;  // both ends worked
  r[0].adjEdg[1] = 101;
  const int vertices = JkTtCount(t->tbl_vrtx);
  ASSERT_EQ(XsfTopVtxMk(t.get(), 1, r), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices + 2);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, bottom);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(e->vertices[k], r[0].vtxNew[k]) << k;
    EXPECT_NEAR(At<JsVertex>(t->tbl_vrtx, r[0].vtxNew[k])->pnt.y, 0.25, 1e-12) << k;
  }
  // Unworked ends keep their vertices.
  r[0].adjEdg[0] = r[0].adjEdg[1] = -1;
  ASSERT_EQ(XsfTopVtxMk(t.get(), 1, r), 0);
  EXPECT_EQ(r[0].vtxNew[0], r[0].vtxIds[0]);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices + 2);
  JkCrvFree(&r[0].UvCv);
  EXPECT_EQ(XsfTopVtxMk(nullptr, 1, r), 1);
}

TEST_F(TableTest, CornerAllocationFailuresLeaveTheCurvesAsTheyWere) {
  bool through = false;
  for (long k = 1; k < 5000 && !through; ++k) {
    SCOPED_TRACE(k);
    const long live = JkMemTestLiveBlocks();
    {
      Corner c;
      c.srf[0] = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2);
      c.srf[1] = MakePlane({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, 2, 0, 2);
      c.Set(0, {0, 0.5}, {0.9, 0.5}, 4, 5);
      c.Set(1, {1, 2}, {1, 1}, 6, 5);
      c.Set(2, {0.5, 1.5}, {0.5, 0.2}, 7, 5);
      c.Set(3, {1, 0}, {2, 0}, 5, 6);  // turned for the work
      std::vector<const JsNurbCurv*> before;
      for (const JsXsfEdgRec& r : c.recs) before.push_back(r.UvCv);
      const long calls = JkMemTestAllocCount();
      JkErrDisable();
      JkMemTestFailAt(k);
      const int rc = c.Run(t.get());
      through = JkMemTestAllocCount() - calls < k;
      JkMemTestFailAt(0);
      JkErrEnable();
      if (through) {
        EXPECT_EQ(rc, 0);
        ExpectPoint(Start(c.recs[3].UvCv), 0.5, 0);
      } else if (rc != 0) {
        for (int i = 0; i < 4; ++i) EXPECT_EQ(c.recs[i].UvCv, before[i]) << i;
        ExpectPoint(Start(c.recs[3].UvCv), 1, 0, 0.0);
        ExpectPoint(End(c.recs[0].UvCv), 0.9, 0.5, 0.0);
      }
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    if (HasFailure()) return;
  }
  EXPECT_TRUE(through);
}
