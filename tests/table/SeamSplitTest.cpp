// The seam edge split: a seam from pole to pole is duplicated and no vertex
// changes; a cylinder's seam gets a new vertex at each end carrying one side.
#include <gtest/gtest.h>

#include <string>

#include "split/EdgeSplitSeam.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

class SeamSplitTest : public TableTest {};

TEST_F(SeamSplitTest, PoleToPoleSeamIsDuplicatedAndNoVertexChanges) {
  const PoleSeam p = MakePoleSeam(t.get());
  const int edges = JkTtCount(t->tbl_edge), vertices = JkTtCount(t->tbl_vrtx);
  JkEdgeSplitSeam(t.get(), JcTtEdgHndl(t.get(), JsXRef2{-1, p.seam}));
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, p.seam);
  const JsEdge* e2 = At<JsEdge>(t->tbl_edge, edges);
  EXPECT_EQ(e->vertices[0], p.vb);
  EXPECT_EQ(e->vertices[1], p.vt);
  EXPECT_EQ(e2->vertices[0], p.vb);
  EXPECT_EQ(e2->vertices[1], p.vt);
  EXPECT_EQ(JkTtCount(e->list_img), 1);
  EXPECT_EQ(JkTtCount(e2->list_img), 1);
}

TEST_F(SeamSplitTest, CylinderSeamGetsANewVertexAtEachEnd) {
  const Cylinder c = MakeCylinder(t.get());
  const int edges = JkTtCount(t->tbl_edge), vertices = JkTtCount(t->tbl_vrtx);
  JkEdgeSplitSeam(t.get(), JcTtEdgHndl(t.get(), JsXRef2{-1, c.seam}));
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), vertices + 2);
  const int w0 = vertices, w1 = vertices + 1;
  const JsEdge* e = At<JsEdge>(t->tbl_edge, c.seam);
  const JsEdge* e2 = At<JsEdge>(t->tbl_edge, edges);
  EXPECT_EQ(e->vertices[0], c.vb);
  EXPECT_EQ(e->vertices[1], c.vt);
  EXPECT_EQ(e2->vertices[0], w0);
  EXPECT_EQ(e2->vertices[1], w1);
  // The closed circles now run from the new vertex to the old one, both at
  // the seam's end point, and stay registered at both.
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.bottomCircle)->vertices[0], w0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.bottomCircle)->vertices[1], c.vb);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.topCircle)->vertices[0], w1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, c.topCircle)->vertices[1], c.vt);
  EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, w0)->edges), (std::vector<int>{edges, c.bottomCircle}));
  EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, c.vb)->edges), (std::vector<int>{c.seam, c.bottomCircle}));
  const JsPoint p = At<JsVertex>(t->tbl_vrtx, w1)->pnt;
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.z, 2.0);
}

TEST_F(SeamSplitTest, AnEdgeWithoutUsesThrowsLine69) {
  const Cylinder c = MakeCylinder(t.get());
  const int bare = AppendEdge(t.get(), c.vb, c.vt, nullptr, true);
  const auto where = Thrown([&] { JkEdgeSplitSeam(t.get(), JcTtEdgHndl(t.get(), JsXRef2{-1, bare})); });
  EXPECT_EQ(where.first, std::string("src\\edge\\JkEdgeSplitSeam"));
  EXPECT_EQ(where.second, 69);
}

TEST_F(SeamSplitTest, AFailingShellSplitThrowsLine40) {
  const Cylinder c = MakeCylinder(t.get());
  At<JsLoop>(t->tbl_loop, c.sideLoop)->face_indx = {40, c.side};  // a shell the table lacks
  const int edges = JkTtCount(t->tbl_edge);
  const auto where = Thrown([&] { JkEdgeSplitSeam(t.get(), JcTtEdgHndl(t.get(), JsXRef2{-1, c.seam})); });
  EXPECT_EQ(where.first, std::string("src\\edge\\JkEdgeSplitSeam"));
  EXPECT_EQ(where.second, 40);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
}

TEST_F(SeamSplitTest, SideWalkCollectsOneSideOfTheSeamEnd) {
  const Cylinder c = MakeCylinder(t.get());
  std::vector<int> edges, ends;
  SeamSideEdgesAtVtx(t.get(), JcTtEdgHndl(t.get(), JsXRef2{-1, c.seam}), -1, &edges, &ends);
  // Before a split the seam's two uses reach the circle from both sides.
  EXPECT_EQ(edges, (std::vector<int>{c.seam, c.bottomCircle}));
  EXPECT_EQ(ends[0], -1);
}

}  // namespace
