// The corner a split-edge end enters at a bow-tie vertex (two loops of the
// face touching there), chosen by direction on the surface and in the
// parameter plane, and the exclusion of corners whose loop walk leads back
// to the split edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "split/CornerChoose.h"
#include "split/FaceAddEmptyLoop.h"
#include "split/FaceConGraphInsert.h"
#include "SplitPlane.h"
#include "table/TtBuild.h"

using namespace splittest;
using namespace tttest;

namespace {

// The plane [0, 10]^2 with two triangular loops touching at V = (5, 5):
// the lower one (0, 0) (10, 0) V and the upper one V (10, 10) (0, 10), both
// counter-clockwise. The corners at V: the lower loop's pre-edge 1 (arriving
// from (10, 0), followed by V -> (0, 0)), the wedge from 225 to 315 degrees,
// and the upper loop's pre-edge 2 (arriving from (0, 10), followed by V ->
// (10, 10)), the wedge from 45 to 135 degrees.
class CornerChooseTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    shape = b.shape;
    const BowTie bt = MakeBowTie(b);
    shell = bt.shell;
    face = bt.face;
    low = bt.low;
    up = bt.up;
    v = bt.v;
    cands = {{{low, 1}, {5, 5}}, {{up, 2}, {5, 5}}};
  }
  // A split edge from V to (x, y) with its slit in a loop of the face: the
  // end item of its end at V.
  JkNoTolEndItem SplitTo(double x, double y) {
    const int w = AppendVertex(t.get(), {x, y, 0});
    const int e = AppendEdge(t.get(), v, w, MakeLine3({5, 5, 0}, {x, y, 0}), true);
    Crv uv(MakeLine2({5, 5}, {x, y}));
    const int l = FaceAddEmptyLoop(t.get(), {shell, face});
    EXPECT_EQ(SplitEdgMkPEdgs(t.get(), l, e, 1, 0, uv.c, nullptr), 0);
    return {e, 0, 0};
  }

  int shape = -1, shell = -1, face = -1, low = -1, up = -1, v = -1;
  JkNoTolCorners cands;
};

// On the surface: inside one corner that corner wins at once (45 degrees
// from both of its sides: score 1); between the two the nearer wins by the
// nearest scoring; on the bisector of the gap the tie goes to the first with
// confidence 0. In the plane the circles cross every curve along its
// straight lines, so each trial sees the same directions: inside one corner
// it wins all three votes with confidence 1, on the bisector nothing scores.
TEST_F(CornerChooseTest, ByDirectionOnTheSurfaceAndInThePlane) {
  using Choose = JsXRef2 (*)(JsApplTopTable*, const JkNoTolEndItem&, const JkNoTolCorners&, double*);
  struct Case {
    const char* what;
    Choose choose;
    double x, y;
    int upper;  // 1: the upper corner, 0: the lower
    double conf;
  } cases[] = {
      {"surface: down into the lower corner", NoTolChooseOnSurface, 5, 1, 0, 1.0},
      {"surface: up into the upper corner", NoTolChooseOnSurface, 5, 9, 1, 1.0},
      {"surface: right, on the gap's bisector", NoTolChooseOnSurface, 9, 5, 0, 0.0},
      // 14.04 degrees below the bisector: 30.96 from the lower corner,
      // 59.04 from the upper, a gap of 28.07 (0.2).
      {"surface: right, a little down", NoTolChooseOnSurface, 9, 4, 0, 0.2},
      {"surface: right, a little up", NoTolChooseOnSurface, 9, 6, 1, 0.2},
      {"plane: down into the lower corner", NoTolChooseInPlane, 5, 1, 0, 1.0},
      {"plane: up into the upper corner", NoTolChooseInPlane, 5, 9, 1, 1.0},
      {"plane: right, on the gap's bisector", NoTolChooseInPlane, 9, 5, 0, 0.0},
  };
  for (const Case& c : cases) {
    const JkNoTolEndItem item = SplitTo(c.x, c.y);
    double conf = -1.0;
    JsXRef2 got{-9, -9};
    ASSERT_EQ(Thrown([&] { got = c.choose(t.get(), item, cands, &conf); }).second, 0) << c.what;
    EXPECT_EQ(got, c.upper ? (JsXRef2{up, 2}) : (JsXRef2{low, 1})) << c.what;
    EXPECT_NEAR(conf, c.conf, 1e-9) << c.what;
  }
}

TEST_F(CornerChooseTest, NoCandidateNoCorner) {
  const JkNoTolEndItem item = SplitTo(5, 1);
  double conf = -1.0;
  EXPECT_EQ(NoTolChooseInPlane(t.get(), item, {}, &conf), (JsXRef2{-1, -1}));
  EXPECT_EQ(conf, 0.0);
  conf = -1.0;
  EXPECT_EQ(NoTolChooseOnSurface(t.get(), item, {}, &conf), (JsXRef2{-1, -1}));
  EXPECT_EQ(conf, 0.0);
}

// The slit alone: the split edge's walk from its arriving pre-edge comes
// straight back at it, nothing is excluded.
TEST_F(CornerChooseTest, SlitAloneExcludesNothing) {
  const JkNoTolEndItem item = SplitTo(5, 1);
  std::vector<int> sides = {JK_CORNER_INSIDE, JK_CORNER_OUTSIDE};
  std::vector<double> angles = {45.0, 135.0};
  NoTolExcludeSameWalk(t.get(), item, cands, &sides, &angles);
  EXPECT_EQ(sides, (std::vector<int>{JK_CORNER_INSIDE, JK_CORNER_OUTSIDE}));
  EXPECT_EQ(angles, (std::vector<double>{45.0, 135.0}));
}

// One walk through V once per lobe (triangles about V in one cycle of one
// loop), the split edge's slit a spike after the last lobe's arriving
// pre-edge. With one lobe the split edge's second walk comes back at it:
// nothing is excluded. With two or three its two walks end at other lobes,
// and the candidate whose walk runs into the spike (the last lobe's) is
// excluded.
TEST(CornerChooseWalk, ExcludesTheCornerLeadingIntoTheSplitEdge) {
  struct Case {
    int lobes;
    std::vector<int> sides;
    std::vector<double> angles;
  } cases[] = {
      {1, {JK_CORNER_INSIDE}, {10.0}},
      {2, {JK_CORNER_INSIDE, JK_CORNER_OUTSIDE}, {10.0, 180.0}},
      {3, {JK_CORNER_INSIDE, JK_CORNER_INSIDE, JK_CORNER_OUTSIDE}, {10.0, 20.0, 180.0}},
  };
  const JsPoint2 lobe[3][2] = {{{2, 0}, {8, 0}}, {{10, 2}, {10, 8}}, {{8, 10}, {2, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lobes);
    const long live = JkMemTestLiveBlocks();
    {
      Table t;
      Builder b(t.get());
      int shell = -1;
      const int face = PlaneFace10(b, &shell);
      std::vector<JsPoint2> pts;
      for (int k = 0; k < c.lobes; ++k) pts.insert(pts.end(), {{5, 5}, lobe[k][0], lobe[k][1]});
      const int l = b.Loop(shell, face, pts.data(), static_cast<int>(pts.size()));
      const int v = b.Vertex({5, 5, 0});
      const int w = AppendVertex(t.get(), {5, 4, 0});
      const int e = AppendEdge(t.get(), v, w, MakeLine3({5, 5, 0}, {5, 4, 0}), true);
      Crv uv(MakeLine2({5, 5}, {5, 4}));
      ASSERT_EQ(SplitEdgMkPEdgs(t.get(), l, e, 1, 0, uv.c, nullptr), 0);
      const int n = 3 * c.lobes;  // the slit is n (V -> w) and n + 1 (w -> V)
      At<JsPreEdge>(At<JsLoop>(t->tbl_loop, l)->list_uvcv, n - 1)->next = n;
      At<JsPreEdge>(At<JsLoop>(t->tbl_loop, l)->list_uvcv, n + 1)->next = 0;
      JkNoTolCorners cs;
      std::vector<int> sides;
      std::vector<double> angles;
      for (int k = 0; k < c.lobes; ++k) {
        cs.push_back({{l, 3 * k + 2}, {5, 5}});
        sides.push_back(JK_CORNER_INSIDE);
        angles.push_back(10.0 * (k + 1));
      }
      NoTolExcludeSameWalk(t.get(), {e, 0, 0}, cs, &sides, &angles);
      EXPECT_EQ(sides, c.sides);
      EXPECT_EQ(angles, c.angles);
    }
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
}

// A loop that never comes back to the vertex within its length: the walk
// raises the graph's line 445.
TEST_F(CornerChooseTest, RunawayWalkRaises) {
  const JkNoTolEndItem item = SplitTo(5, 1);
  // The slit's pre-edges both leave V: the walk from the arriving one never
  // arrives at V again.
  JsLoop* slit = At<JsLoop>(t->tbl_loop, JkTtCount(t->tbl_loop) - 1);
  At<JsPreEdge>(slit->list_uvcv, 1)->loop_dir = 1;
  std::vector<int> sides = {JK_CORNER_INSIDE, JK_CORNER_OUTSIDE};
  std::vector<double> angles = {45.0, 135.0};
  EXPECT_EQ(Thrown([&] { NoTolExcludeSameWalk(t.get(), item, cands, &sides, &angles); }),
            (std::pair<std::string, int>{JK_FCGNT_FILE, JK_FCGNT_LINE_WALK}));
}

}  // namespace
