// The gap closing of two open edges: one edge along a gap curve that lies
// on both faces, a planar face between the edges otherwise, its orientation
// and label, the second edge in another shell, and the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableImage.h"
#include "TtBuild.h"
#include "TtGap.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "query/QueryHooks.h"
#include "repair/EdgGapClose.h"
#include "repair/PassFacDirOvrEdg.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

class EdgGapClose : public LblHookTest {
 protected:
  void TearDown() override {
    JkCrvFree(&gap);
    LblHookTest::TearDown();
  }
  // The gap curve from (0, y, z) to (1, y, z).
  JsNurbCurv* GapCrv(double y, double z) {
    JkCrvFree(&gap);
    gap = MakeLine3({0, y, z}, {1, y, z});
    return gap;
  }
  JsNurbCurv* gap = nullptr;
};

TEST_F(EdgGapClose, GapCurveOnBothSurfacesReplacesTheEdges) {
  const Gap g = MakeGap(t.get(), 1.5, false);
  const int edges = JkTtCount(t->tbl_edge);
  int result = -1, out[2] = {7, 7};
  ASSERT_EQ(YeEdgGapClose(JgTolPoint, t.get(), g.edge1, g.edge2, GapCrv(1.25, 0), &result, out), 0);
  EXPECT_EQ(result, kYeGapReplaced);
  EXPECT_EQ(out[0], -1);
  ASSERT_EQ(out[1], edges);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, g.edge1)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, g.edge2)->mod, JK_TT_DELETED);
  const JsEdge* ne = At<JsEdge>(t->tbl_edge, out[1]);
  EXPECT_EQ(JkTtCount(ne->list_img), 2);
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(At<JsVertex>(t->tbl_vrtx, ne->vertices[k])->pnt.y, 1.25, 1e-9);
  EXPECT_TRUE(Lbl::calls.empty());
}

TEST_F(EdgGapClose, ParallelEdgesGetAPlanarFaceOrientedWithTheFirst) {
  const Gap g = MakeGap(t.get(), 1.5, false);
  const int edges = JkTtCount(t->tbl_edge);
  const int faces = JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face);
  const int pos = JgApplPosCode;
  int result = -1, out[2] = {7, 7};
  // The gap curve lies above the plane: no single edge can take both sides.
  ASSERT_EQ(YeEdgGapClose(JgTolPoint, t.get(), g.edge1, g.edge2, GapCrv(1.25, 0.5), &result, out), 0);
  EXPECT_EQ(result, kYeGapFace);
  EXPECT_EQ(out[0], g.shells[0]);
  EXPECT_EQ(out[1], faces);
  // Its first and third boundary edges went into the open edges.
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edges)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edges + 2)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 2);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge2)->list_img), 2);
  // Oriented alike across both edges.
  for (int e : {g.edge1, g.edge2}) {
    int flip = 9;
    ASSERT_EQ(PassFacDirOvrEdg(t.get(), e, &flip), 0);
    EXPECT_EQ(flip, 0) << e;
  }
  // No database index on edge1: labelled by a position code, used up.
  EXPECT_EQ(Lbl::calls, (std::vector<std::vector<int>>{{g.shells[0], faces, -100, pos}}));
  EXPECT_EQ(JgApplPosCode, pos + 1);
  JgApplPosCode = pos;
}

TEST_F(EdgGapClose, SecondEdgeInAnotherShellIsNotMerged) {
  const Gap g = MakeGap(t.get(), 1.5, true);
  const int edges = JkTtCount(t->tbl_edge);
  const int pos = JgApplPosCode;
  int result = -1, out[2] = {7, 7};
  ASSERT_EQ(YeEdgGapClose(JgTolPoint, t.get(), g.edge1, g.edge2, GapCrv(1.25, 0.5), &result, out), 0);
  JgApplPosCode = pos;
  EXPECT_EQ(result, kYeGapFace);
  EXPECT_EQ(out[0], g.shells[0]);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 2);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge2)->list_img), 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edges)->mod, JK_TT_DELETED);
  EXPECT_NE(At<JsEdge>(t->tbl_edge, edges + 2)->mod, JK_TT_DELETED);
}

TEST_F(EdgGapClose, RefusalsChangeNothing) {
  int shape = -1;
  MakeBox(t.get(), 0, 1, &shape);  // edges 0 and 1 have two faces each
  const Gap g = MakeGap(t.get(), 1.5, false);
  const std::string before = TableImage(t.get());
  int result = -1, out[2] = {7, 7};
  EXPECT_EQ(YeEdgGapClose(JgTolPoint, t.get(), 0, g.edge2, GapCrv(1.25, 0.5), &result, out), 1);
  EXPECT_EQ(result, kYeGapNothing);
  EXPECT_EQ(out[0], -1);
  EXPECT_EQ(out[1], -1);
  EXPECT_EQ(YeEdgGapClose(JgTolPoint, t.get(), g.edge1, 1, GapCrv(1.25, 0.5), &result, out), 1);
  EXPECT_EQ(YeEdgGapClose(JgTolPoint, t.get(), g.edge1, 999, GapCrv(1.25, 0.5), &result, out), 1);
  EXPECT_EQ(YeEdgGapClose(JgTolPoint, t.get(), g.edge1, g.edge2, nullptr, &result, out), 1);
  EXPECT_EQ(YeEdgGapClose(JgTolPoint, t.get(), g.edge1, g.edge2, GapCrv(1.25, 0.5), nullptr, out), 1);
  // Without the label hook no face is made.
  JkDbLblFaceNew = nullptr;
  EXPECT_EQ(YeEdgGapClose(JgTolPoint, t.get(), g.edge1, g.edge2, GapCrv(1.25, 0.5), &result, out), 1);
  EXPECT_EQ(TableImage(t.get()), before);
}

TEST(GapPntLocate, OnOverOrBeside) {
  JsNurbSurf* pl = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  struct Case {
    JsPoint p;
    int where;
  };
  const Case cases[] = {
      {{0.5, 0.5, 1e-9}, kGapPntOn},
      {{0.5, 0.5, 0.3}, kGapPntOver},
      {{0.5, 0.5, -0.3}, kGapPntOver},
      {{3.0, 0.5, 0.0}, kGapPntOff},  // beside the plane's edge
  };
  for (const Case& c : cases) EXPECT_EQ(GapPntLocate(1e-6, &c.p, pl), c.where) << c.p.x << " " << c.p.z;
  EXPECT_EQ(GapPntLocate(1e-6, nullptr, pl), kGapPntOff);
  JkSrfFree(&pl);
}

}  // namespace
