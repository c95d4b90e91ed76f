// The surfaces through boundary curves (loft, blend surface of three or four
// sides), curve concatenation, planes sized to a box, curves projected into a
// plane as a trim loop, and the volume query.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "geom/GeomBlendSrf.h"
#include "geom/GeomBox.h"
#include "geom/GeomHierItr.h"
#include "geom/GeomPlnPrj.h"
#include "GeomTestUtil.h"

using namespace geomtest;

namespace {

JsNurbCurv* Line(JsPoint a, JsPoint b) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(MakeLine(&a, &b, 3, &c), 0);
  return c;
}

JsPoint SrfPt(const JsNurbSurf* s, double fu, double fv) {
  JsEvalSurf ev{};
  EXPECT_EQ(JkSrfEvalGeom(s, s->uk.t0 + fu * (s->uk.t1 - s->uk.t0), s->vk.t0 + fv * (s->vk.t1 - s->vk.t0), 0, &ev), 0);
  return ev.pnt;
}

struct Sides {
  std::vector<JsNurbCurv*> c;
  ~Sides() {
    for (JsNurbCurv*& x : c) JkCrvFree(&x);
  }
};

TEST(JkCrvsBlendSrf, FourSidesGiveTheCoonsPatch) {
  // A saddle's boundary: the corners of the unit square lifted 0, 1, 0, 1.
  Sides s{
      {Line({0, 0, 0}, {1, 0, 1}), Line({1, 0, 1}, {1, 1, 0}), Line({1, 1, 0}, {0, 1, 1}), Line({0, 1, 1}, {0, 0, 0})}};
  int n = 0;
  JsNurbSurf** srfs = nullptr;
  ASSERT_EQ(JkCrvsBlendSrf(4, s.c.data(), 0, 0.0, 1e-9, &n, &srfs), 0);
  ASSERT_EQ(n, 1);
  // The bilinear surface through the corners: z = u + v - 2uv.
  struct Probe {
    double u, v;
  };
  const Probe probes[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}, {0.25, 0.75}};
  for (const Probe& p : probes) {
    const JsPoint q = SrfPt(srfs[0], p.u, p.v);
    EXPECT_NEAR(q.x, p.u, 1e-12);
    EXPECT_NEAR(q.y, p.v, 1e-12);
    EXPECT_NEAR(q.z, p.u + p.v - 2 * p.u * p.v, 1e-12);
  }
  JkSrfFree(&srfs[0]);
  JkMemFree(&srfs);
}

TEST(JkCrvsBlendSrf, ThreeSidesCollapseTheFourth) {
  Sides s{{Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {0, 1, 0}), Line({0, 1, 0}, {0, 0, 0})}};
  int n = 0;
  JsNurbSurf** srfs = nullptr;
  ASSERT_EQ(JkCrvsBlendSrf(3, s.c.data(), 0, 0.0, 1e-9, &n, &srfs), 0);
  ASSERT_EQ(n, 1);
  const JsPoint a = SrfPt(srfs[0], 0.0, 0.5), b = SrfPt(srfs[0], 1.0, 0.5), m = SrfPt(srfs[0], 0.5, 0.5);
  EXPECT_NEAR(a.x, 0.0, 1e-12);  // the collapsed side: the point (0, 0, 0)
  EXPECT_NEAR(a.y, 0.0, 1e-12);
  EXPECT_NEAR(b.x, 0.5, 1e-12);  // the middle of the slanted side
  EXPECT_NEAR(b.y, 0.5, 1e-12);
  EXPECT_NEAR(m.z, 0.0, 1e-12);
  JkSrfFree(&srfs[0]);
  JkMemFree(&srfs);
}

TEST(JkCrvsBlendSrf, RefusedLoops) {
  Sides open{{Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {1, 1, 0}), Line({1, 1, 0}, {0, 2, 0})}};
  int n = 5;
  JsNurbSurf** srfs = nullptr;
  EXPECT_EQ(JkCrvsBlendSrf(3, open.c.data(), 0, 0.0, 1e-9, &n, &srfs), 1);  // does not close
  EXPECT_EQ(n, 0);
  EXPECT_EQ(srfs, nullptr);
  EXPECT_EQ(JkCrvsBlendSrf(2, open.c.data(), 0, 0.0, 1e-9, &n, &srfs), 1);  // too few sides
  Sides arc{{Circle3(1.0), Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {0, 0, 0})}};
  EXPECT_EQ(JkCrvsBlendSrf(3, arc.c.data(), 0, 0.0, 1e-9, &n, &srfs), 1);  // a rational side
}

TEST(JkCrvsBlendSrf, FiveSidesGiveOnePatchPerCorner) {
  const JsPoint p[5] = {{0, 0, 0}, {2, 0, 0}, {3, 2, 0}, {1, 3, 0}, {-1, 2, 0}};
  Sides s;
  for (int k = 0; k < 5; ++k) s.c.push_back(Line(p[k], p[(k + 1) % 5]));
  int n = 0;
  JsNurbSurf** srfs = nullptr;
  ASSERT_EQ(JkCrvsBlendSrf(5, s.c.data(), 0, 0.0, 1e-9, &n, &srfs), 0);
  ASSERT_EQ(n, 5);
  // Patch k starts at the middle of side k - 1, turns at corner k and ends at
  // the middle of side k; its far corner is the centre of the middles.
  JsPoint c{0, 0, 0};
  for (int k = 0; k < 5; ++k) {
    const JsPoint m{(p[k].x + p[(k + 1) % 5].x) / 2, (p[k].y + p[(k + 1) % 5].y) / 2, 0};
    c = {c.x + m.x / 5, c.y + m.y / 5, 0};
  }
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const JsPoint& prev = p[(k + 4) % 5];
    const JsPoint corner = SrfPt(srfs[k], 1.0, 0.0), start = SrfPt(srfs[k], 0.0, 0.0), far = SrfPt(srfs[k], 0.0, 1.0);
    EXPECT_NEAR(corner.x, p[k].x, 1e-12);
    EXPECT_NEAR(corner.y, p[k].y, 1e-12);
    EXPECT_NEAR(start.x, (prev.x + p[k].x) / 2, 1e-12);
    EXPECT_NEAR(start.y, (prev.y + p[k].y) / 2, 1e-12);
    EXPECT_NEAR(far.x, c.x, 1e-12);
    EXPECT_NEAR(far.y, c.y, 1e-12);
  }
  for (int k = 0; k < n; ++k) JkSrfFree(&srfs[k]);
  JkMemFree(&srfs);
}

TEST(JkLoft, TwoSectionsGiveTheRuledSurface) {
  Sides s{{Line({0, 0, 0}, {2, 0, 0}), Line({0, 1, 1}, {2, 1, 1})}};
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(JkLoft(2, s.c.data(), 0.3, &srf), 0);
  const JsPoint m = SrfPt(srf, 0.5, 0.5);
  EXPECT_NEAR(m.x, 1.0, 1e-12);
  EXPECT_NEAR(m.y, 0.5, 1e-12);
  EXPECT_NEAR(m.z, 0.5, 1e-12);
  JkSrfFree(&srf);
  EXPECT_EQ(JkLoft(1, s.c.data(), 0.0, &srf), 1);
  EXPECT_EQ(srf, nullptr);
}

TEST(JkCrvConcat, JoinsEndToStart) {
  JsNurbCurv* a = Line({0, 0, 0}, {1, 0, 0});
  JsNurbCurv* b = Line({1, 0, 0}, {1, 2, 0});
  JsNurbCurv* j = nullptr;
  ASSERT_EQ(JkCrvConcat(a, b, 1e-9, &j), 0);
  JsPoint p0{}, p1{};
  ASSERT_EQ(JkCrvEvalEndPnt(j, 0, &p0), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(j, 1, &p1), 0);
  EXPECT_NEAR(p0.x, 0.0, 1e-12);
  EXPECT_NEAR(p1.x, 1.0, 1e-12);
  EXPECT_NEAR(p1.y, 2.0, 1e-12);
  JkCrvFree(&j);
  EXPECT_EQ(JkCrvConcat(b, b, 1e-9, &j), 1);  // b's end is not b's start
  EXPECT_EQ(j, nullptr);
  JkCrvFree(&a);
  JkCrvFree(&b);
}

TEST(JkPrjBoxInfPln, ThePlaneCoversTheBox) {
  const double box[6] = {0, 2, 0, 1, 0, 3};
  const JsPoint o{0, 0, 0}, n{0, 0, 1}, x{1, 0, 0};
  JsNurbSurf* pl = nullptr;
  ASSERT_EQ(JkPrjBoxInfPln(box, &o, &n, &x, &pl), 0);
  // Grown by a tenth of the diagonal sqrt(14) on every side, in z = 0.
  const double g = 0.1 * std::sqrt(14.0);
  EXPECT_NEAR(pl->box[0], -g, 1e-12);
  EXPECT_NEAR(pl->box[1], 2 + g, 1e-12);
  EXPECT_NEAR(pl->box[3], 1 + g, 1e-12);
  EXPECT_NEAR(pl->box[4], 0.0, 1e-12);
  EXPECT_NEAR(pl->box[5], 0.0, 1e-12);
  JkSrfFree(&pl);
  const JsPoint along{0, 0, 2};
  EXPECT_EQ(JkPrjBoxInfPln(box, &o, &n, &along, &pl), 1);  // x along the normal
  const double empty[6] = {1, 0, 1, 0, 1, 0};
  EXPECT_EQ(JkPrjBoxInfPln(empty, &o, &n, &x, &pl), 1);
}

TEST(JkCvsPrjPlnPrf, ASquareBecomesOneCounterClockwiseLoop) {
  const double box[6] = {0, 1, 0, 1, 0, 0};
  const JsPoint o{0, 0, 0}, n{0, 0, 1}, x{1, 0, 0};
  JsNurbSurf* pl = nullptr;
  ASSERT_EQ(JkPrjBoxInfPln(box, &o, &n, &x, &pl), 0);
  // Clockwise in the plane: turned round.
  Sides s{
      {Line({0, 0, 0}, {0, 1, 0}), Line({0, 1, 0}, {1, 1, 0}), Line({1, 1, 0}, {1, 0, 0}), Line({1, 0, 0}, {0, 0, 0})}};
  int count = 0;
  JsTrmBndNode* loops = nullptr;
  ASSERT_EQ(JkCvsPrjPlnPrf(4, s.c.data(), pl, 1e-9, &count, &loops), 0);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(loops[0].ncrv, 4);
  double area = 0.0;
  for (int i = 0; i < 4; ++i) {
    JsPoint a{}, b{};
    ASSERT_EQ(JkCrvEvalEndPnt(&loops[0].crvs[i], 0, &a), 0);
    ASSERT_EQ(JkCrvEvalEndPnt(&loops[0].crvs[i], 1, &b), 0);
    area += a.x * b.y - b.x * a.y;
  }
  EXPECT_NEAR(area, 2.0, 1e-9);  // twice the square's area, counter-clockwise
  ASSERT_EQ(JkCvsPrjPlnPrfFree(count, &loops), 0);
  Sides open{{Line({0, 0, 0}, {0, 1, 0}), Line({0, 1, 0}, {1, 1, 0})}};
  EXPECT_EQ(JkCvsPrjPlnPrf(2, open.c.data(), pl, 1e-9, &count, &loops), 1);
  EXPECT_EQ(loops, nullptr);
  JkSrfFree(&pl);
}

TEST(JkHierBndVolItr, VisitsTheLeavesTheItemMeets) {
  JsHierBndVol* vol = nullptr;
  ASSERT_EQ(JkHierBndVolMk(0, 0, &vol), 0);
  for (int k = 0; k < 20; ++k) {
    const JsHierBndItem it{3, {double(k), k + 0.5, 0, 1, 0, 1}, nullptr, {k, 0}};
    ASSERT_EQ(JkHierBndVolAdd(&it, vol), 0);
  }
  const JsHierBndItem probe{3, {4.2, 6.1, 0.5, 0.6, 0.5, 0.6}, nullptr, {0, 0}};
  static std::vector<int> seen;
  seen.clear();
  int hits = -1;
  ASSERT_EQ(JkHierBndVolItr(
                vol, &probe, 1e-9,
                [](const JsHierBndVol* leaf, void*) {
                  seen.push_back(leaf->user[0]);
                  return 0;
                },
                nullptr, &hits),
            0);
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 6}));
  EXPECT_EQ(hits, 3);
  // A visitor's non-zero answer ends the walk with it.
  EXPECT_EQ(JkHierBndVolItr(
                vol, &probe, 1e-9, [](const JsHierBndVol*, void*) { return 7; }, nullptr, &hits),
            7);
  EXPECT_EQ(hits, 1);
  const JsHierBndItem flat{2, {0, 1, 0, 1, 0, 0}, nullptr, {0, 0}};
  EXPECT_EQ(JkHierBndVolItr(vol, &flat, 1e-9, nullptr, nullptr, &hits), 1);
  EXPECT_EQ(JkHierBndVolItr(nullptr, &probe, 1e-9, nullptr, nullptr, &hits), 1);
  JkHierBndVolDel(&vol);
}

}  // namespace
