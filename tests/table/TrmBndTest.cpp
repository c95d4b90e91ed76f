// The trimming boundary of a face: node order over a loop tree with several
// holes and nested loops, and a loop tree that leads back to itself.
#include <gtest/gtest.h>

#include "TtShapes.h"
#include "query/GeomLoad.h"

using namespace tttest;

namespace {

TEST(TrmBnd, SiblingsBeforeInnerLoopsDepthFirst) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  Builder b(t.get());
  // Two more holes after [4, 6]^2, and an island inside the first hole.
  const JsPoint2 h2[4] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
  const JsPoint2 h3[4] = {{7, 7}, {7, 8}, {8, 8}, {8, 7}};
  const JsPoint2 island[4] = {{4.5, 4.5}, {5.5, 4.5}, {5.5, 5.5}, {4.5, 5.5}};
  const int l2 = b.Loop(s.shell, s.face, h2, 4);
  const int l3 = b.Loop(s.shell, s.face, h3, 4);
  ASSERT_EQ(At<JsLoop>(t->tbl_loop, s.hole)->lp_nxt, l2);
  ASSERT_EQ(At<JsLoop>(t->tbl_loop, l2)->lp_nxt, l3);
  const int isl = b.Loop(s.shell, s.face, island, 4);
  // Builder hangs every later loop on the outer loop's holes: move the island
  // into the first hole.
  At<JsLoop>(t->tbl_loop, l3)->lp_nxt = -1;
  At<JsLoop>(t->tbl_loop, s.hole)->lp_in = isl;
  int n = 0;
  JsTrmBndNode* nodes = nullptr;
  double box[4];
  ASSERT_EQ(TopTabGetTrmBnd(t.get(), s.outer, &n, &nodes, box), 0);
  ASSERT_EQ(n, 5);
  // outer(0) -> inner hole(1) -> next h2(2) -> next h3(3); hole(1) -> inner island(4).
  const int next[5] = {-1, 2, 3, -1, -1};
  const int inner[5] = {1, 4, -1, -1, -1};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(nodes[i].next, next[i]) << i;
    EXPECT_EQ(nodes[i].inner, inner[i]) << i;
    EXPECT_EQ(nodes[i].ncrv, 4) << i;
  }
  EXPECT_EQ(box[0], 0.0);
  EXPECT_EQ(box[1], 10.0);
  TopTabTrmBndFree(n, &nodes);
  EXPECT_EQ(nodes, nullptr);
}

TEST(TrmBnd, LoopTreeLeadingBackToALoopIsRefused) {
  Table t;
  SquareHole s = MakeSquareHole(t.get(), false);
  At<JsLoop>(t->tbl_loop, s.hole)->lp_nxt = s.outer;
  int n = 7;
  JsTrmBndNode* nodes = nullptr;
  double box[4];
  EXPECT_EQ(TopTabGetTrmBnd(t.get(), s.outer, &n, &nodes, box), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(nodes, nullptr);
}

}  // namespace
