// The directions of an edge's pre-edges, the mapping of pre-edge parameters
// onto edge curves, and the evaluation of pre-edges on their faces.
#include <gtest/gtest.h>

#include <cmath>

#include "FailWalk.h"
#include "TtBuild.h"
#include "TtShapes.h"
#include "split/EdgSetPEdgDir.h"
#include "split/PEdgEvalSrf.h"
#include "split/PEdgInVec.h"
#include "query/PEdgTToEdgT.h"

using namespace tttest;

namespace {

class PEdgDirTest : public TableTest {
 protected:
  JsPreEdge* Pe(int loop, int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  JsEdge* Edge(int e) { return At<JsEdge>(t->tbl_edge, e); }
  // The cylinder's side alone: its top and bottom loops are DELETED (they
  // have no surface to be read).
  Cylinder Side() {
    Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
    At<JsLoop>(t->tbl_loop, c.topLoop)->mod = JK_TT_DELETED;
    At<JsLoop>(t->tbl_loop, c.bottomLoop)->mod = JK_TT_DELETED;
    return c;
  }
  // The shared edge of the two squares (x = 1): face 0's pre-edge 1 runs
  // with it, face 1's pre-edge 3 against it.
  int Shared(const TwoSquares& s) { return Pe(s.loop[0], 1)->edg_indx; }
};

TEST_F(PEdgDirTest, OpenEdgeTakesTheSideOfTheNearerVertex) {
  const TwoSquares s = MakeTwoSquares(t.get());
  const int e = Shared(s);
  Pe(s.loop[0], 1)->edge_dir = 0;
  Pe(s.loop[1], 3)->edge_dir = 0;
  ASSERT_EQ(JkEdgSetPEdgDir(e, t.get()), 0);
  EXPECT_EQ(Pe(s.loop[0], 1)->edge_dir, 1);
  EXPECT_EQ(Pe(s.loop[1], 3)->edge_dir, -1);
  EXPECT_EQ(Pe(s.loop[0], 1)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Pe(s.loop[1], 3)->mod, JK_TT_MODIFIED);
}

TEST_F(PEdgDirTest, StartHalfwayBetweenTheVerticesGivesMinusOne) {
  const TwoSquares s = MakeTwoSquares(t.get());
  const int e = Shared(s);
  // Face 0's pre-edge now starts at (1, 0.5), as far from (1, 0) as from (1, 1).
  JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, Pe(s.loop[0], 1)->uvcv);
  JkCrvFree(&g->geom_ent.crv);
  g->geom_ent.crv = MakeLine2({1, 0.5}, {1, 1});
  ASSERT_EQ(JkEdgSetPEdgDir(e, t.get()), 0);
  EXPECT_EQ(Pe(s.loop[0], 1)->edge_dir, -1);
}

TEST_F(PEdgDirTest, ClosedEdgesFollowTheirCircleInEveryVersion) {
  // The side's first pre-edge runs with the bottom circle, its third against
  // the top circle; the seam is open: its second pre-edge runs with it.
  struct Case {
    int version;
  };
  for (const Case c : {Case{1700}, Case{1800}, Case{2100}}) {
    SCOPED_TRACE(c.version);
    Table tab;
    std::swap(tab.tt, t.tt);
    const Cylinder cyl = Side();
    FtrVersion v(c.version);
    for (int i = 0; i < 4; ++i) Pe(cyl.sideLoop, i)->edge_dir = 0;
    ASSERT_EQ(JkEdgSetPEdgDir(cyl.bottomCircle, t.get()), 0);
    ASSERT_EQ(JkEdgSetPEdgDir(cyl.topCircle, t.get()), 0);
    ASSERT_EQ(JkEdgSetPEdgDir(cyl.seam, t.get()), 0);
    EXPECT_EQ(Pe(cyl.sideLoop, 0)->edge_dir, 1);
    EXPECT_EQ(Pe(cyl.sideLoop, 1)->edge_dir, 1);
    EXPECT_EQ(Pe(cyl.sideLoop, 2)->edge_dir, -1);
    EXPECT_EQ(Pe(cyl.sideLoop, 3)->edge_dir, -1);
    std::swap(tab.tt, t.tt);
  }
}

TEST_F(PEdgDirTest, DegenerateEdgeIsLeftBefore2100AndAllPlusOneFrom2100) {
  struct Case {
    int version;
    int dir0, dir1;
  };
  for (const Case c : {Case{2000, -1, -1}, Case{2100, 1, 1}}) {
    SCOPED_TRACE(c.version);
    Table tab;
    std::swap(tab.tt, t.tt);
    const TwoSquares s = MakeTwoSquares(t.get());
    const int e = Shared(s);
    Edge(e)->type = JK_EDG_DEGEN;
    Pe(s.loop[0], 1)->edge_dir = -1;
    Pe(s.loop[1], 3)->edge_dir = -1;
    FtrVersion v(c.version);
    EXPECT_EQ(JkEdgSetPEdgDir(e, t.get()), 0);
    EXPECT_EQ(Pe(s.loop[0], 1)->edge_dir, c.dir0);
    EXPECT_EQ(Pe(s.loop[1], 3)->edge_dir, c.dir1);
    std::swap(tab.tt, t.tt);
  }
}

TEST_F(PEdgDirTest, AFailingPreEdgeAndThoseAfterItKeepTheirDirections) {
  const TwoSquares s = MakeTwoSquares(t.get());
  const int e = Shared(s);
  Pe(s.loop[0], 1)->edge_dir = 0;
  Pe(s.loop[1], 3)->edge_dir = 0;
  Pe(s.loop[1], 3)->uvcv = -1;
  JkErrDisable();
  EXPECT_EQ(JkEdgSetPEdgDir(e, t.get()), 1);
  JkErrEnable();
  EXPECT_EQ(Pe(s.loop[0], 1)->edge_dir, 1);
  EXPECT_EQ(Pe(s.loop[1], 3)->edge_dir, 0);
  EXPECT_EQ(Pe(s.loop[1], 3)->mod, JK_TT_UN_MODIFIED);
  JkErrDisable();
  EXPECT_EQ(JkEdgSetPEdgDir(e, nullptr), 1);
  EXPECT_EQ(JkEdgSetPEdgDir(99, t.get()), 1);
  JkErrEnable();
}

TEST(PEdgDirWalk, AllocationFailuresLeaveTheDirectionUnset) {
  FailWalk(
      "JkEdgSetPEdgDir",
      [](JsApplTopTable* tt) {
        Cylinder c = MakeCylinder(tt, 1.0, 2.0, true);
        At<JsLoop>(tt->tbl_loop, c.topLoop)->mod = JK_TT_DELETED;
        At<JsLoop>(tt->tbl_loop, c.bottomLoop)->mod = JK_TT_DELETED;
        At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, c.sideLoop)->list_uvcv, 0)->edge_dir = 0;
        return c;
      },
      [](JsApplTopTable* tt, const Cylinder& c) { return JkEdgSetPEdgDir(c.bottomCircle, tt); },
      [](JsApplTopTable* tt, const Cylinder& c) {
        const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, c.sideLoop)->list_uvcv, 0);
        EXPECT_EQ(pe->edge_dir, 0);
        EXPECT_EQ(pe->mod, JK_TT_UN_MODIFIED);
      });
}

TEST_F(PEdgDirTest, ParametersMapLinearlyOnAPlaneLine) {
  const TwoSquares s = MakeTwoSquares(t.get());
  struct Case {
    int loop, pe;
    double t, want;
  };
  const Case cases[] = {
      {s.loop[0], 1, 0.25, 0.25},
      {s.loop[1], 3, 0.25, 0.75},
      {s.loop[1], 3, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    double g = -5;
    EXPECT_EQ(JkPEdgTToEdgT(t.get(), c.pe, c.loop, c.t, &g), 0);
    EXPECT_NEAR(g, c.want, 1e-12) << c.t;
  }
}

TEST_F(PEdgDirTest, ParametersOnACurvedSurfaceAreProjectedAndClamped) {
  const Cylinder cyl = Side();
  // The seam now covers z in [0.4, 1.6] of its line (0, 0.2)..(0, 0.8) of
  // its interval; the side's second pre-edge still runs over the whole line.
  JsEdge* seam = Edge(cyl.seam);
  seam->interval[0] = 0.2;
  seam->interval[1] = 0.8;
  struct Case {
    double t, want;  // the linear estimate would be 0.2 + 0.6 t
  };
  for (const Case c : {Case{0.1, 0.2}, Case{0.3, 0.3}, Case{0.5, 0.5}, Case{0.95, 0.8}}) {
    double g = -5;
    EXPECT_EQ(JkPEdgTToEdgT(t.get(), 1, cyl.sideLoop, c.t, &g), 0);
    EXPECT_NEAR(g, c.want, 1e-7) << c.t;
  }
}

TEST_F(PEdgDirTest, DegenerateEdgeAnswersTheParameterFrom2000) {
  const TwoSquares s = MakeTwoSquares(t.get());
  Edge(Shared(s))->type = JK_EDG_DEGEN;
  struct Case {
    int version;
    double want;
  };
  for (const Case c : {Case{1999, 0.7}, Case{2000, 0.3}}) {
    FtrVersion v(c.version);
    double g = -5;
    EXPECT_EQ(JkPEdgTToEdgT(t.get(), 3, s.loop[1], 0.3, &g), 0);
    EXPECT_NEAR(g, c.want, 1e-12) << c.version;
  }
}

TEST_F(PEdgDirTest, MappingFailuresAnswerTheirStatusAndLeaveTheParameter) {
  const TwoSquares s = MakeTwoSquares(t.get());
  Pe(s.loop[1], 3)->uvcv = -1;
  double g = -5;
  JkErrDisable();
  EXPECT_EQ(JkPEdgTToEdgT(t.get(), 3, s.loop[1], 0.3, &g), 1);
  EXPECT_EQ(g, 0.3);
  EXPECT_EQ(JkPEdgTToEdgT(t.get(), 3, s.loop[1], 0.3, nullptr), 1);
  EXPECT_EQ(JkPEdgTToEdgT(nullptr, 3, s.loop[1], 0.3, &g), 1);
  JkErrEnable();
}

TEST_F(PEdgDirTest, PreEdgesEvaluateOnTheirSurfaces) {
  const Cylinder cyl = Side();
  struct Case {
    int loop, pe;
    double t;
    JsPoint pnt, su;
  };
  // The side: u runs up the axis (z = 2 u), v round it.
  const Case cases[] = {
      {cyl.sideLoop, 1, 0.5, {1, 0, 1}, {0, 0, 2}},
      {cyl.sideLoop, 3, 0.25, {1, 0, 1.5}, {0, 0, 2}},
  };
  for (const Case& c : cases) {
    double p[3] = {9, 9, 9}, v[3] = {9, 9, 9};
    ASSERT_EQ(JkPEdgEvalSrf(t.get(), c.pe, c.loop, c.t, p, v), 0);
    EXPECT_NEAR(p[0], c.pnt.x, 1e-9);
    EXPECT_NEAR(p[1], c.pnt.y, 1e-9);
    EXPECT_NEAR(p[2], c.pnt.z, 1e-9);
    EXPECT_NEAR(v[0], c.su.x, 1e-9);
    EXPECT_NEAR(v[1], c.su.y, 1e-9);
    EXPECT_NEAR(v[2], c.su.z, 1e-9);
  }
  // A pre-edge whose curve cannot be read: 1, outputs untouched.
  Pe(cyl.sideLoop, 1)->uvcv = -1;
  double p[3] = {9, 9, 9}, v[3] = {9, 9, 9};
  const long live = JkMemTestLiveBlocks();
  JkErrDisable();
  EXPECT_EQ(JkPEdgEvalSrf(t.get(), 1, cyl.sideLoop, 0.5, p, v), 1);
  EXPECT_EQ(JkPEdgEvalSrf(t.get(), 1, cyl.sideLoop, 0.5, nullptr, v), 1);
  JkErrEnable();
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(p[0], 9);
  EXPECT_EQ(v[2], 9);
}

TEST_F(PEdgDirTest, InwardVectorPointsIntoTheFace) {
  const TwoSquares s = MakeTwoSquares(t.get());
  struct Case {
    int loop, pe, loopDir;
    JsPoint want;
  };
  // Face 0's bottom side runs +x at unit speed, its right side +y; a
  // reversed loop direction turns the vector round.
  const Case cases[] = {
      {s.loop[0], 0, 1, {0, 1, 0}},
      {s.loop[0], 1, 1, {-1, 0, 0}},
      {s.loop[0], 0, -1, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    Pe(c.loop, c.pe)->loop_dir = c.loopDir;
    double v[3] = {9, 9, 9};
    ASSERT_EQ(JkPEdgGetInVec(t.get(), c.pe, c.loop, 0.5, v), 0);
    EXPECT_NEAR(v[0], c.want.x, 1e-12);
    EXPECT_NEAR(v[1], c.want.y, 1e-12);
    EXPECT_NEAR(v[2], c.want.z, 1e-12);
  }
  EXPECT_EQ(JkPEdgGetInVec(t.get(), 0, s.loop[0], 0.5, nullptr), JK_PEDG_INVEC_NULL_OUT);
  Pe(s.loop[0], 2)->uvcv = -1;
  double v[3] = {9, 9, 9};
  JkErrDisable();
  EXPECT_EQ(JkPEdgGetInVec(t.get(), 2, s.loop[0], 0.5, v), 1);
  JkErrEnable();
  EXPECT_EQ(v[0], 9);
}

}  // namespace
