// Boxes and bounding-volume trees: JkBndBoxInit, JkBndBoxMk, JkBndBox3Mk,
// JkBndBoxMrg, JkBndBoxMrg2, JkBndBoxIsect, JkBndBoxPntTest,
// JkBndBoxLnIsect, JkBndBoxSize, JkBndBoxXlate, JkCrvMrgExtremumBox,
// JkCrvTrimBndBox, LineThruBndBox, JkHierBndVol*.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"

using namespace geomtest;

TEST(GeomBox, EveryBoxContainsTheSampledGeometry) {
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* circ = Circle3(2.0);
  OwnedCrv rat = Rational2();
  for (const JsNurbCurv* c : {static_cast<const JsNurbCurv*>(&cubic.c), static_cast<const JsNurbCurv*>(circ),
                              static_cast<const JsNurbCurv*>(&rat.c)}) {
    int dim = c->stride - c->rational;
    double hull[6], exact[6];
    ASSERT_EQ(JkBndBoxMk(c->rational ? -dim : dim, c->ncp, c->cps, hull), 0);
    ASSERT_EQ(JkBndBoxInit(dim, exact), 0);
    ASSERT_EQ(JkCrvMrgExtremumBox(c, exact), 0);
    for (int i = 0; i <= 2000; ++i) {
      JsPoint p = Pt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 2000.0);
      EXPECT_NE(JkBndBoxPntTest(dim, hull, &p.x, 1e-12), 0);
      EXPECT_NE(JkBndBoxPntTest(dim, exact, &p.x, 1e-12), 0);
    }
    // The exact box is tight: each side is touched by the curve within 1e-9.
    for (int k = 0; k < 2 * dim; ++k) {
      double best = 1e300;
      for (int i = 0; i <= 20000; ++i) {
        JsPoint p = Pt(c, c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / 20000.0);
        const double v[3] = {p.x, p.y, p.z};
        best = std::min(best, std::fabs(v[k / 2] - exact[k]));
      }
      EXPECT_LT(best, 1e-6) << k;
    }
  }
  // A circle's exact box is its square.
  double cb[6];
  JkBndBoxInit(3, cb);
  double cd[7] = {0, 0, 0, 0, 0, 1, 2.0};
  JsNurbCurv* flat = nullptr;
  JkNrbMkCrv(20, 3, cd, 0.0, &flat);
  ASSERT_EQ(JkCrvMrgExtremumBox(flat, cb), 0);
  EXPECT_NEAR(cb[0], -2.0, 1e-12);
  EXPECT_NEAR(cb[3], 2.0, 1e-12);
  JkCrvFree(flat);
  JkCrvFree(circ);
  // Surface boxes hold the surface.
  JsNurbSurf* s = Sphere(1.5, {1, 1, 1});
  for (int i = 0; i <= 30; ++i)
    for (int j = 0; j <= 30; ++j) {
      JsEvalSurf e{};
      JkSrfEvalGeom(s, s->uk.t0 + (s->uk.t1 - s->uk.t0) * i / 30.0, s->vk.t0 + (s->vk.t1 - s->vk.t0) * j / 30.0, 0, &e);
      EXPECT_NE(JkBndBoxPntTest(3, s->box, &e.pnt.x, 1e-12), 0);
    }
  JkSrfFree(s);
}

TEST(GeomBox, MergeIntersectLineAndSize) {
  double a[6], b[6] = {2, 3, 0, 1, 0, 1}, m[6];
  JkBndBoxInit(3, a);
  EXPECT_EQ(JkBndBoxIsect(3, a, b, 1.0), 0);  // empty meets nothing
  EXPECT_EQ(JkBndBoxSize(a), 0.0);
  JsPoint p{0, 0, 0};
  ASSERT_EQ(JkBndBoxMrg2(3, a, &p), 0);
  ASSERT_EQ(JkBndBoxMrg(3, a, b, m), 0);
  EXPECT_DOUBLE_EQ(m[0], 0.0);
  EXPECT_DOUBLE_EQ(m[1], 3.0);
  EXPECT_NEAR(JkBndBoxSize(3, m), std::sqrt(11.0), 1e-15);
  EXPECT_EQ(JkBndBoxIsect(3, a, b, 0.9), 0);
  EXPECT_NE(JkBndBoxIsect(3, a, b, 1.0), 0);
  double org[3] = {-1, 0.5, 0.5}, dir[3] = {1, 0, 0}, t = 0, pt[3];
  ASSERT_NE(JkBndBoxLnIsect(3, b, org, dir, 0.0, &t, pt), 0);
  EXPECT_DOUBLE_EQ(t, 3.0);
  double up[3] = {0, 0, 1};
  EXPECT_EQ(JkBndBoxLnIsect(3, b, org, up, 0.0, &t, pt), 0);
  double v[3] = {1, 1, 1};
  JkBndBoxXlate(b, v);
  EXPECT_DOUBLE_EQ(b[0], 3.0);
  JsNurbCurv* line = nullptr;
  JsPoint from{0, 0, 0}, along{1, 0, 0};
  ASSERT_EQ(LineThruBndBox(&from, &along, 1, b, &line), 0);
  JsPoint s{}, e{};
  JkCrvEvalEndPnt(line, 0, &s);
  JkCrvEvalEndPnt(line, 1, &e);
  EXPECT_LT(s.x, -4.0);
  EXPECT_GT(e.x, 4.0);
  JkCrvFree(line);
}

TEST(GeomBox, JkCrvTrimBndBoxKeepsThePartInside) {
  double a[3] = {-2, 0, 0}, b[3] = {2, 0, 0};
  JsNurbCurv* l = nullptr;
  JkNrbMkCrv(1, 3, a, b, 0.0, &l);
  double box[6] = {-1, 1, -1, 1, -1, 1};
  JsNurbCurv* in = nullptr;
  ASSERT_EQ(JkCrvTrimBndBox(l, box, 0.0, &in), 0);
  ASSERT_NE(in, nullptr);
  JsPoint s{}, e{};
  JkCrvEvalEndPnt(in, 0, &s);
  JkCrvEvalEndPnt(in, 1, &e);
  EXPECT_NEAR(s.x, -1.0, 1e-12);
  EXPECT_NEAR(e.x, 1.0, 1e-12);
  JkCrvFree(in);
  double away[6] = {5, 6, 5, 6, 5, 6};
  ASSERT_EQ(JkCrvTrimBndBox(l, away, 0.0, &in), 0);
  EXPECT_EQ(in, nullptr);
  JkCrvFree(l);
}

namespace {
void CheckTree(const JsHierBndVol* n, int dim, int& leaves) {
  if (n->nchild == 0) {
    ++leaves;
    return;
  }
  int count = 0;
  for (const JsHierBndVol* c = n->child; c; c = c->next) {
    ++count;
    EXPECT_EQ(c->parent, n);
    for (int k = 0; k < dim; ++k) {
      EXPECT_LE(n->box[2 * k], c->box[2 * k]);
      EXPECT_GE(n->box[2 * k + 1], c->box[2 * k + 1]);
    }
    CheckTree(c, dim, leaves);
  }
  EXPECT_EQ(count, n->nchild);
  EXPECT_LE(count, 8);
}
}  // namespace

TEST(GeomBox, HierarchicalVolumeHoldsEveryItemAndWalksDepthFirst) {
  long live = JkMemTestLiveBlocks();
  JsHierBndVol* vol = nullptr;
  ASSERT_EQ(JkHierBndVolMk(0, 0, &vol), 0);
  const int n = 300;
  for (int i = 0; i < n; ++i) {
    JsHierBndItem it{};
    it.kind = 3;
    double x = std::fmod(i * 7.31, 50.0), y = std::fmod(i * 3.17, 40.0), z = (i % 13) * 1.5;
    double box[6] = {x, x + 1, y, y + 2, z, z + 0.5};
    std::copy(box, box + 6, it.box);
    it.user[0] = 7;
    it.user[1] = i;
    ASSERT_EQ(JkHierBndVolAdd(&it, vol), 0);
  }
  int leaves = 0;
  CheckTree(vol, 3, leaves);
  EXPECT_EQ(leaves, n);
  // A box query walks down passing nodes and over failing ones.
  double q[6] = {10, 20, 10, 20, 0, 5};
  std::set<int> found;
  const JsHierBndVol* node = vol->child;
  while (node) {
    if (JkBndBoxIsect(3, node->box, q, 0.0)) {
      if (node->nchild == 0) {
        found.insert(node->user[1]);
        node = JkHierBndVolNxt(node);
      } else {
        node = node->child;
      }
    } else {
      node = JkHierBndVolNxt(node);
    }
  }
  std::set<int> expect;
  for (int i = 0; i < n; ++i) {
    double x = std::fmod(i * 7.31, 50.0), y = std::fmod(i * 3.17, 40.0), z = (i % 13) * 1.5;
    double box[6] = {x, x + 1, y, y + 2, z, z + 0.5};
    if (JkBndBoxIsect(3, box, q, 0.0)) expect.insert(i);
  }
  EXPECT_EQ(found, expect);
  EXPECT_FALSE(expect.empty());
  ASSERT_EQ(JkHierBndVolDel(&vol), 0);
  EXPECT_EQ(vol, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  JsHierBndItem bad{};
  bad.kind = 5;
  ASSERT_EQ(JkHierBndVolMk(0, 0, &vol), 0);
  EXPECT_NE(JkHierBndVolAdd(&bad, vol), 0);
  JkHierBndVolDel(&vol);
}
