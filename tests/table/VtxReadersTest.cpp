// The shape of a vertex and the end vertices of a list of edges.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "query/EdgesGetVrtxs.h"
#include "query/VtxGtShape.h"

using namespace tttest;

TEST_F(TableTest, VtxGtShapeReadsTheRecordsShape) {
  int shape = -1;
  MakeBox(t.get(), 0, 1, &shape);
  int shape2 = -1;
  MakeBox(t.get(), 3, 4, &shape2);
  ASSERT_EQ(shape2, 1);
  struct Case {
    int vtx;
    int status;
    int shape;
  };
  const int lastVtx = JkTtCount(t->tbl_vrtx) - 1;
  for (const Case& c :
       {Case{0, 0, 0}, Case{7, 0, 0}, Case{8, 0, 1}, Case{lastVtx, 0, 1}, Case{lastVtx + 1, 1, -5}, Case{-1, 1, -5}}) {
    int out = -5;
    EXPECT_EQ(JkVtxGtShape(t.get(), c.vtx, &out), c.status) << c.vtx;
    EXPECT_EQ(out, c.shape) << c.vtx;
  }
  int out = -5;
  EXPECT_EQ(JkVtxGtShape(nullptr, 0, &out), 1);
  EXPECT_EQ(JkVtxGtShape(t.get(), 0, nullptr), 1);
  EXPECT_EQ(out, -5);
}

TEST_F(TableTest, EdgesGetVrtxsAppendsEachEndOnce) {
  int shape = -1;
  MakeBox(t.get(), 0, 1, &shape);
  // Edges 0 (v0-v1) and 1 (v1-v2) share v1; a list already holding v2 keeps it
  // once; edge 4's ends follow in order.
  std::vector<int> ends;
  for (int e : {0, 1, 4})
    for (int k = 0; k < 2; ++k) ends.push_back(At<JsEdge>(t->tbl_edge, e)->vertices[k]);
  JsListObj* edges = nullptr;
  for (int e : {0, 1, 4}) AppendInt(edges, e);
  JsListObj* list = nullptr;
  AppendInt(list, ends[3]);
  ASSERT_EQ(EdgesGetVrtxs(t.get(), edges, &list), 0);
  std::vector<int> want = {ends[3]};
  for (int v : ends)
    if (std::find(want.begin(), want.end(), v) == want.end()) want.push_back(v);
  EXPECT_EQ(Ints(list), want);
  EXPECT_EQ(want.size(), 5u);  // v0, v1, v2 and edge 4's two ends, none twice
  JkListDel(&list);
  // A null out list is made.
  ASSERT_EQ(EdgesGetVrtxs(t.get(), edges, &list), 0);
  EXPECT_EQ(Ints(list).size(), 5u);
  EXPECT_EQ(list->elemSize, 4);
  JkListDel(&list);
  // An edge that cannot be read fails with what came before it kept.
  JsListObj* badEdges = nullptr;
  AppendInt(badEdges, 0);
  AppendInt(badEdges, 999);
  EXPECT_EQ(EdgesGetVrtxs(t.get(), badEdges, &list), 1);
  EXPECT_EQ(Ints(list), (std::vector<int>{ends[0], ends[1]}));
  JkListDel(&list);
  JkListDel(&badEdges);
  EXPECT_EQ(EdgesGetVrtxs(nullptr, edges, &list), 1);
  EXPECT_EQ(EdgesGetVrtxs(t.get(), nullptr, &list), 1);
  EXPECT_EQ(EdgesGetVrtxs(t.get(), edges, nullptr), 1);
  JkListDel(&edges);
}
