/*
 * Checks how loops and vertices are made in an empty table: a new loop gets its own pre-edge list,
 * and a vertex is either found within a tolerance or appended. Indices follow the order of
 * creation, so the later expectations depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"

using tttest::At;
using tttest::Table;

TEST(EntMk, LoopMkAppendsAFreeLoopWithItsPreEdgeList) {
  Table t;
  int lp = -5;
  ASSERT_EQ(JkLoopMk(t.get(), &lp), 0);
  EXPECT_EQ(lp, 0);
  JsLoop* rec = At<JsLoop>(t->tbl_loop, lp);
  EXPECT_EQ(rec->mod, JK_TT_ADDED);
  EXPECT_EQ(rec->face_indx, (JsXRef2{-1, -1}));
  ASSERT_NE(rec->list_uvcv, nullptr);
  EXPECT_EQ(rec->list_uvcv->elemSize, static_cast<int>(sizeof(JsPreEdge)));
  // A failure also overwrites the index from the successful call with -1.
  EXPECT_EQ(JkLoopMk(nullptr, &lp), 1);
  EXPECT_EQ(lp, -1);
}

TEST(EntMk, VtxMkFindsTheFirstStrictlyCloserVertexOfTheShape) {
  Table t;
  const JsPoint p0{0, 0, 0}, p1{0.5, 0, 0}, far{2, 0, 0};
  int a = -1, b = -1, c = -1;
  ASSERT_EQ(JkVtxMkUnique(t.get(), &p0, 0, &a), 0);
  ASSERT_EQ(JkVtxMkUnique(t.get(), &p1, 0, &b), 0);
  // Just inside the tolerance of both: the lower index wins, not the nearer.
  const JsPoint q{0.4, 0, 0};
  // q is 0.4 from the first vertex and 0.1 from the second, both under 0.45.
  ASSERT_EQ(JkVtxMk(t.get(), &q, 0.45, 0, &c), 0);
  EXPECT_EQ(c, a);
  // Exactly at tol from the nearest vertex makes a new one.
  ASSERT_EQ(JkVtxMk(t.get(), &far, 1.5, 0, &c), 0);
  EXPECT_EQ(c, 2);
  EXPECT_NE(c, b);
  ASSERT_EQ(JkVtxMk(t.get(), &far, 0.5, 1, &c), 0);  // other shape: new vertex
  EXPECT_EQ(c, 3);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, c)->shape_indx, 1);
}

TEST(EntMk, VtxAddEdgOnceAndRemovingTheLastDeletesTheVertex) {
  Table t;
  const JsPoint p{1, 2, 3};
  int v = -1;
  ASSERT_EQ(JkVtxMkUnique(t.get(), &p, 0, &v), 0);
  ASSERT_EQ(JkVtxAddEdg(t.get(), v, 4), 0);
  // Adding the same edge again succeeds but leaves one entry.
  ASSERT_EQ(JkVtxAddEdg(t.get(), v, 4), 0);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->edges->count, 1);
  EXPECT_EQ(JkVtxAddEdg(t.get(), v, -1), 1);
  EXPECT_NE(JkVtxAddEdg(t.get(), 7, 1), 0);
  ASSERT_EQ(JkVtxDel(t.get(), v), 0);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->edges, nullptr);
}
