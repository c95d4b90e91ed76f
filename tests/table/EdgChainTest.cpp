// The edge chain through a picked edge: a closed open edge, a ring of open
// edges, straight runs, a T-junction, a kink, a reversed edge, a smooth
// picked edge and bad arguments.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "TtShapes.h"
#include "sew/EdgChain.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

class EdgChainTest : public TableTest {
 protected:
  void TearDown() override {
    JkListDel(&edges);
    JkListDel(&flags);
    TableTest::TearDown();
  }
  // A line edge from vertex a to vertex b with n pre-images (stand-ins).
  int Line(int a, int b, int n) {
    const JsPoint pa = At<JsVertex>(t->tbl_vrtx, a)->pnt, pb = At<JsVertex>(t->tbl_vrtx, b)->pnt;
    const int e = AppendEdge(t.get(), a, b, MakeLine3(pa, pb), true);
    for (int k = 0; k < n; ++k) AppendRef(At<JsEdge>(t->tbl_edge, e)->list_img, {-1, k});
    return e;
  }
  int Run(int edge, int mode, int smooth = 1) {
    JkListDel(&edges);
    JkListDel(&flags);
    return JkEdgChain(t.get(), edge, 0.01, mode, smooth, 0, 0.01, nullptr, &edges, &flags, &closed);
  }
  JsListObj* edges = nullptr;
  JsListObj* flags = nullptr;
  int closed = -1;
};

}  // namespace

TEST_F(EdgChainTest, AClosedOpenEdgeIsItsOwnClosedChain) {
  const int v = AppendVertex(t.get(), {1, 0, 0});
  const int e = AppendEdge(t.get(), v, v, BareCircle(0, 1), true);
  AppendRef(At<JsEdge>(t->tbl_edge, e)->list_img, {-1, 0});
  ASSERT_EQ(Run(e, 1), 0);
  EXPECT_EQ(Ints(edges), (std::vector<int>{e}));
  EXPECT_EQ(Ints(flags), (std::vector<int>{0}));
  EXPECT_EQ(closed, 1);
}

TEST_F(EdgChainTest, ARingOfOpenEdgesIsFollowedRoundItsKinks) {
  // The square's four sides, picked at the third: the forward walk comes
  // back to the start.
  int v[4];
  const JsPoint p[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int k = 0; k < 4; ++k) v[k] = AppendVertex(t.get(), p[k]);
  int e[4];
  for (int k = 0; k < 4; ++k) e[k] = Line(v[k], v[(k + 1) % 4], 1);
  ASSERT_EQ(Run(e[2], 1), 0);
  EXPECT_EQ(Ints(edges), (std::vector<int>{e[2], e[3], e[0], e[1]}));
  EXPECT_EQ(Ints(flags), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(closed, 1);
}

TEST_F(EdgChainTest, StraightRunsStopAtKinksAndBranches) {
  // Vertices along x: 0 - 1 - 2 - 3, and 4 above vertex 2.
  int v[5];
  const JsPoint p[5] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {2, 1, 0}};
  for (int k = 0; k < 5; ++k) v[k] = AppendVertex(t.get(), p[k]);
  const int a = Line(v[0], v[1], 0), b = Line(v[1], v[2], 0);
  // C runs against the chain, from vertex 3 to vertex 2.
  const int c = Line(v[3], v[2], 0);
  ASSERT_EQ(Run(b, 0), 0);
  EXPECT_EQ(Ints(edges), (std::vector<int>{a, b, c}));
  EXPECT_EQ(Ints(flags), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(closed, 0);
  // Picked at C the chain runs the other way: A and B against it.
  ASSERT_EQ(Run(c, 0), 0);
  EXPECT_EQ(Ints(edges), (std::vector<int>{c, b, a}));
  EXPECT_EQ(Ints(flags), (std::vector<int>{0, 1, 1}));
  // A kink at vertex 2 (the edge up to 4) is no continuation.
  const int up = Line(v[2], v[4], 0);
  ASSERT_EQ(Run(up, 0), 0);
  EXPECT_EQ(Ints(edges), (std::vector<int>{up}));
  // A second straight edge on from vertex 2: no unique continuation there.
  const int v5 = AppendVertex(t.get(), {3, 0, 0});
  Line(v[2], v5, 0);
  ASSERT_EQ(Run(b, 0), 0);
  EXPECT_EQ(Ints(edges), (std::vector<int>{a, b}));
  EXPECT_EQ(closed, 0);
}

TEST_F(EdgChainTest, EdgesNotOfTheModesKindAndSmoothPicksMakeNoChain) {
  // The edge shared by two coplanar squares: two pre-images, smooth.
  const TwoSquares two = MakeTwoSquares(t.get());
  const int shared = CommonEdge(t.get(), two.shell, two.face[0], two.face[1]);
  ASSERT_EQ(Run(shared, 2, 0), 0);
  EXPECT_EQ(edges, nullptr);
  EXPECT_EQ(flags, nullptr);
  EXPECT_EQ(closed, 0);
  ASSERT_EQ(Run(shared, 2, 1), 0);
  EXPECT_EQ(Ints(edges), (std::vector<int>{shared}));
  // An open edge in mode 2, a manifold edge in mode 1.
  const int open = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, two.loop[0])->list_uvcv, 0)->edg_indx;
  ASSERT_EQ(Run(open, 2), 0);
  EXPECT_EQ(edges, nullptr);
  ASSERT_EQ(Run(shared, 1), 0);
  EXPECT_EQ(edges, nullptr);
}

TEST_F(EdgChainTest, BadArgumentsFail) {
  JkErrTestClear();
  EXPECT_EQ(Run(99, 1), 1);
  EXPECT_EQ(edges, nullptr);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(JkEdgChain(nullptr, 0, 0.01, 1, 1, 0, 0.01, nullptr, &edges, &flags, &closed), 1);
  EXPECT_EQ(JkEdgChain(t.get(), 0, 0.01, 1, 1, 0, 0.01, nullptr, nullptr, &flags, &closed), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 3);
}
