// Editing a bounding-volume tree in place (a leaf taken out, a leaf's box
// carried by a turn, the boxes above refitted) and every crossing of a ray
// with a surface.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeomHardUtil.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomProject.h"

namespace {

using namespace hardtest;

// A tree of n unit cubes along x (cube k from x = 3k).
JsHierBndVol* Row(int n) {
  JsHierBndVol* vol = nullptr;
  EXPECT_EQ(JkHierBndVolMk(0, 0, &vol), 0);
  for (int k = 0; k < n; ++k) {
    JsHierBndItem it{3, {3.0 * k, 3.0 * k + 1, 0, 1, 0, 1}, nullptr, {k, 0}};
    EXPECT_EQ(JkHierBndVolAdd(&it, vol), 0);
  }
  return vol;
}
std::vector<JsHierBndVol*> Leaves(JsHierBndVol* vol) {
  std::vector<JsHierBndVol*> out;
  for (JsHierBndVol* n = vol->child; n;) {
    if (n->nchild > 0) {
      n = n->child;
      continue;
    }
    out.push_back(n);
    n = JkHierBndVolNxt(n);
  }
  return out;
}
// Every interior box holds exactly its children's.
bool Tight(const JsHierBndVol* n) {
  for (const JsHierBndVol* c = n->child; c; c = c->next)
    if (c->nchild > 0 && !Tight(c)) return false;
  if (!n->child) return true;
  double b[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  for (const JsHierBndVol* c = n->child; c; c = c->next)
    for (int k = 0; k < 3; ++k) {
      b[2 * k] = std::min(b[2 * k], c->box[2 * k]);
      b[2 * k + 1] = std::max(b[2 * k + 1], c->box[2 * k + 1]);
    }
  for (int k = 0; k < 6; ++k)
    if (b[k] != n->box[k]) return false;
  return true;
}

TEST(GeomHierEdit, ALeafTakenOutLeavesTheOthersAndRefitsOnUpdate) {
  JsHierBndVol* vol = Row(20);
  std::vector<JsHierBndVol*> leaves = Leaves(vol);
  ASSERT_EQ(leaves.size(), 20u);
  // Take out every leaf but cube 3; the root's box then shrinks to it.
  for (JsHierBndVol* l : leaves)
    if (l->user[0] != 3) {
      ASSERT_EQ(JkHierBndVolDelNode(vol, l), 0);
    }
  leaves = Leaves(vol);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0]->user[0], 3);
  ASSERT_EQ(JkHierBndVolUpd(vol), 0);
  EXPECT_EQ(std::vector<double>(vol->box, vol->box + 6), (std::vector<double>{9, 10, 0, 1, 0, 1}));
  EXPECT_TRUE(Tight(vol));
  // Refused: the root, a node of another tree, null arguments.
  JsHierBndVol* other = Row(2);
  EXPECT_EQ(JkHierBndVolDelNode(vol, vol), 1);
  EXPECT_EQ(JkHierBndVolDelNode(vol, Leaves(other)[0]), 1);
  EXPECT_EQ(JkHierBndVolDelNode(vol, nullptr), 1);
  EXPECT_EQ(JkHierBndVolUpd(nullptr), 1);
  EXPECT_EQ(Leaves(vol).size(), 1u);
  JkHierBndVolDel(&other);
  JkHierBndVolDel(&vol);
}

TEST(GeomHierEdit, ATurnedBoxIsBoxedFromItsEightCorners) {
  JsHierBndVol* vol = Row(12);
  JsHierBndVol* leaf = Leaves(vol)[0];
  ASSERT_EQ(leaf->user[0], 0);
  // A quarter turn about z and a shift of 10 in x: the unit cube goes to
  // x 9..10, y 0..1.
  const double quarter[16] = {0, -1, 0, 10, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  ASSERT_EQ(JkHierBndVolMv(leaf, quarter), 0);
  EXPECT_EQ(std::vector<double>(leaf->box, leaf->box + 6), (std::vector<double>{9, 10, 0, 1, 0, 1}));
  // An eighth turn of cube 1 (x 3..4): its corners span 2 sqrt(1/2) in x
  // (from 2c to 4c) and in y (from 3c to 5c).
  const double c = std::sqrt(0.5);
  const double eighth[16] = {c, -c, 0, 0, c, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  JsHierBndVol* second = Leaves(vol)[1];
  ASSERT_EQ(JkHierBndVolMv(second, eighth), 0);
  EXPECT_NEAR(second->box[0], 2 * c, 1e-12);
  EXPECT_NEAR(second->box[1], 4 * c, 1e-12);
  EXPECT_NEAR(second->box[2], 3 * c, 1e-12);
  EXPECT_NEAR(second->box[3], 5 * c, 1e-12);
  ASSERT_EQ(JkHierBndVolUpd(vol), 0);
  EXPECT_TRUE(Tight(vol));
  // Refused: an interior node, a transform that overflows.
  EXPECT_EQ(JkHierBndVolMv(vol, quarter), 1);
  const double huge[16] = {1e308, 0, 0, 0, 0, 1e308, 0, 0, 0, 0, 1e308, 0, 0, 0, 0, 1};
  JsHierBndVol* third = Leaves(vol)[2];
  const std::vector<double> before(third->box, third->box + 6);
  EXPECT_EQ(JkHierBndVolMv(third, huge), 1);
  EXPECT_EQ(std::vector<double>(third->box, third->box + 6), before);
  JkHierBndVolDel(&vol);
}

TEST(GeomHierEdit, EveryCrossingOfARayNearestFirst) {
  JsNurbSurf* sph = Sphere(P(0, 0, 0), 2.0);
  ASSERT_NE(sph, nullptr);
  const JsPoint from{0, 0, 10}, down{0, 0, -1}, up{0, 0, 1};
  int n = -1;
  JsPoint2* uv = nullptr;
  JsPoint* hits = nullptr;
  ASSERT_EQ(JkPntOnSrfAll(sph, &from, &down, 1e-9, &n, &uv, &hits), 0);
  ASSERT_EQ(n, 2);
  EXPECT_LT(Dist(hits[0], P(0, 0, 2)), 1e-7);
  EXPECT_LT(Dist(hits[1], P(0, 0, -2)), 1e-7);
  JkMemFree(&uv);
  JkMemFree(&hits);
  // Off the axis: the two crossings at z = +-sqrt(4 - 0.34).
  const JsPoint off{0.5, 0.3, 10};
  ASSERT_EQ(JkPntOnSrfAll(sph, &off, &down, 1e-9, &n, &uv, &hits), 0);
  ASSERT_EQ(n, 2);
  const double z = std::sqrt(4 - 0.34);
  EXPECT_LT(Dist(hits[0], P(0.5, 0.3, z)), 1e-7);
  EXPECT_LT(Dist(hits[1], P(0.5, 0.3, -z)), 1e-7);
  JkMemFree(&uv);
  JkMemFree(&hits);
  // Pointing away: none, nothing allocated.
  ASSERT_EQ(JkPntOnSrfAll(sph, &from, &up, 1e-9, &n, &uv, &hits), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(uv, nullptr);
  EXPECT_EQ(hits, nullptr);
  // From the centre: only the crossing ahead.
  const JsPoint centre{0, 0, 0};
  ASSERT_EQ(JkPntOnSrfAll(sph, &centre, &up, 1e-9, &n, &uv, &hits), 0);
  ASSERT_EQ(n, 1);
  EXPECT_LT(Dist(hits[0], P(0, 0, 2)), 1e-7);
  JkMemFree(&uv);
  JkMemFree(&hits);
  EXPECT_EQ(JkPntOnSrfAll(sph, &from, &down, 1e-9, nullptr, &uv, &hits), 1);
  const JsPoint zero{0, 0, 0};
  EXPECT_EQ(JkPntOnSrfAll(sph, &from, &zero, 1e-9, &n, &uv, &hits), 1);
  EXPECT_EQ(n, 0);
  JkSrfFree(sph);
}

}  // namespace
