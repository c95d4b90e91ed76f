// The seam pair and the disc in a hole hold the topology the face-merge
// tests rely on.
#include <gtest/gtest.h>

#include "TtSeamShapes.h"
#include "query/LoopInner.h"

using namespace tttest;

namespace {

// Copies an edge's list of uses, each a loop and the index of the pre-edge in it. The list order
// is kept, and the tests compare by position.
std::vector<JsXRef2> Refs(JsApplTopTable* tt, int edge) {
  std::vector<JsXRef2> out;
  JsListObj* img = At<JsEdge>(tt->tbl_edge, edge)->list_img;
  for (int i = 0; i < JkTtCount(img); ++i) out.push_back(*At<JsXRef2>(img, i));
  return out;
}

class SeamShapesTest : public TableTest {};

TEST_F(SeamShapesTest, HalfCylindersShareTheSeamAndTheEdgeAtPi) {
  const SeamPair s = MakeSeamPair(t.get());
  EXPECT_NE(s.surf[0], s.surf[1]);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, s.seam)->type, JK_EDG_SEAM);
  const std::vector<JsXRef2> seam = Refs(t.get(), s.seam);
  ASSERT_EQ(seam.size(), 2u);
  // The halves use their two common edges in opposite places: the seam is pre-edge 2 of the first
  // loop and 0 of the second, the other edge is 0 and then 2.
  EXPECT_EQ(seam[0], (JsXRef2{s.loop[0], 2}));
  EXPECT_EQ(seam[1], (JsXRef2{s.loop[1], 0}));
  ASSERT_GE(s.other, 0);
  const std::vector<JsXRef2> other = Refs(t.get(), s.other);
  ASSERT_EQ(other.size(), 2u);
  EXPECT_EQ(other[0], (JsXRef2{s.loop[0], 0}));
  EXPECT_EQ(other[1], (JsXRef2{s.loop[1], 2}));
  const JsNurbSurf* srf = static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, s.surf[0])->geom_ent.blk);
  // Each face covers only half, but its surface is closed and runs up to 2 * M_PI.
  EXPECT_EQ(srf->vk.closed, 1);
  EXPECT_EQ(srf->vk.t1, 2.0 * M_PI);
}

TEST_F(SeamShapesTest, NarrowFacesShareOnlyTheSeamAndCanShareOneSurface) {
  const SeamPair s = MakeSeamPair(t.get(), 1.0, 0.5, false);
  EXPECT_EQ(s.surf[0], s.surf[1]);
  // Both faces refer to one geometry record, so its use count is 2.
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, s.surf[0])->cnt, 2);
  // The narrow faces do not meet on the far side, and -1 stands for no such edge.
  EXPECT_EQ(s.other, -1);
  EXPECT_EQ(Refs(t.get(), s.seam).size(), 2u);
}

TEST_F(SeamShapesTest, DiscFillsTheHoleOnOneSurface) {
  const DiscInHole d = MakeDiscInHole(t.get());
  EXPECT_EQ(d.discSurf, d.surf);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, d.surf)->cnt, 2);
  const std::vector<JsXRef2> refs = Refs(t.get(), d.circle);
  ASSERT_EQ(refs.size(), 2u);
  // One circle bounds both loops. JkLoopIsHole must still tell them apart, with 1 for the hole and
  // 0 for the disc.
  EXPECT_EQ(refs[0], (JsXRef2{d.hole, 0}));
  EXPECT_EQ(refs[1], (JsXRef2{d.discLoop, 0}));
  int hole = -1;
  ASSERT_EQ(JkLoopIsHole(t.get(), d.hole, &hole), 0);
  EXPECT_EQ(hole, 1);
  ASSERT_EQ(JkLoopIsHole(t.get(), d.discLoop, &hole), 0);
  EXPECT_EQ(hole, 0);
  // The vertex lists the circle once, although two loops use it.
  EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, d.vtx)->edges), std::vector<int>{d.circle});
}

}  // namespace
