// Regions and clip boundaries: a boundary as a closed region (the strip of
// a break included) and the clip of a region by a clip object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomPrfClip.h"
#include "drawview/CdViewClip.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPrfMk.h"
#include "geom/GeomRecords.h"

namespace {

// Takes the points as flat x, y pairs, so 8 numbers give npts 4. They are copied into memory from
// JkMemAlloc, as the boundary keeps them after the vector is gone. The shape stays zero for the
// caller to fill, and there are no curves until CdClipBndMk has run.
JsClipBnd Bnd(int kind, std::vector<double> pts, double size = 0.0) {
  JsClipBnd b{};
  b.kind = kind;
  b.size = size;
  b.npts = static_cast<int>(pts.size() / 2);
  if (!pts.empty()) {
    EXPECT_EQ(JkMemAlloc(sizeof(double) * pts.size(), &b.pts), 0);
    std::copy(pts.begin(), pts.end(), b.pts);
  }
  return b;
}

// Counts the first loop only, and gives 0 for a region without loops.
int Elems(const JsGeomPrf& p) { return p.loops ? p.loops->bnd.count : 0; }

TEST(CdClipBndPrf, EachKindClosesOneLoop) {
  struct Case {
    int kind;
    std::vector<double> pts;
    double shape[4];
    int elems;
  };
  // A rectangle's shape is two opposite corners. In a break the last point is not on the line: it
  // gives the offset from the first. The strip's three line points make 2 segments, these are
  // repeated at offset (5, 0), and 2 sides join them, which gives 6 elements.
  const Case cases[] = {
      {kCdClipRect, {}, {0, 0, 4, 3}, 4},
      {kCdClipCircle, {}, {0, 0, 2, 0}, 1},
      {kCdClipPolygon, {0, 0, 4, 0, 0, 3}, {}, 3},
      {kCdClipBrkStrip, {0, 0, 0, 5, 0, 10, 5, 0}, {}, 6},  // 2 sides, 2 segments, 2 moved
      {kCdClipBrkCurve, {0, 0, 1, 5, 0, 10, 5, 0}, {}, 4},
  };
  for (const Case& c : cases) {
    JsClipBnd b = Bnd(c.kind, c.pts, 1.0);
    std::copy(c.shape, c.shape + 4, b.shape);
    // The curves have to be made first, since CdClipBndPrf builds the loop from them and fails
    // without them.
    ASSERT_EQ(CdClipBndMk(&b), 0) << c.kind;
    JsGeomPrf prf{};
    EXPECT_EQ(CdClipBndPrf(&b, 0, nullptr, &prf), 0) << c.kind;
    EXPECT_EQ(prf.nLoops, 1) << c.kind;
    EXPECT_EQ(Elems(prf), c.elems) << c.kind;
    EXPECT_EQ(prf.nOpen, 0) << c.kind;
    JkPrfFree(&prf);
    EXPECT_EQ(CdClipBndPurge(&b), 0);
  }
}

TEST(CdClipBndPrf, ToleranceComputedWhenAsked) {
  JsClipBnd b = Bnd(kCdClipRect, {});
  const double shape[4] = {0, 0, 4, 3};
  std::copy(shape, shape + 4, b.shape);
  ASSERT_EQ(CdClipBndMk(&b), 0);
  JsTol2 tol{};
  JsGeomPrf prf{};
  // A flag of 1 has the tolerance computed into the caller's record, which the caller then
  // deletes. With 0, as in the other tests, a null pointer will do.
  ASSERT_EQ(CdClipBndPrf(&b, 1, &tol, &prf), 0);
  EXPECT_EQ(tol.mode, 1);
  EXPECT_GT(tol.tol, 0.0);
  EXPECT_EQ(prf.nLoops, 1);
  JkPrfFree(&prf);
  JkTol2Del(&tol);
  CdClipBndPurge(&b);
}

TEST(CdClipBndPrf, FailuresLeaveNoProfile) {
  JsGeomPrf prf{};
  JsClipBnd bad{};
  // No boundary kind has this number, so the failure comes from the kind. The next case has a
  // valid kind and fails for want of curves.
  bad.kind = 7;
  EXPECT_EQ(CdClipBndPrf(&bad, 0, nullptr, &prf), 1);
  bad.kind = kCdClipRect;  // no curves made
  EXPECT_EQ(CdClipBndPrf(&bad, 0, nullptr, &prf), 1);
  EXPECT_EQ(CdClipBndPrf(nullptr, 0, nullptr, &prf), 1);
  EXPECT_EQ(prf.loops, nullptr);
  // A strip whose offset point is its first point removes nothing.
  JsClipBnd flat = Bnd(kCdClipBrkStrip, {0, 0, 0, 10, 0, 0}, 1.0);
  // Making the curves succeeds even with a zero offset; only building the strip's region reports
  // the failure.
  ASSERT_EQ(CdClipBndMk(&flat), 0);
  EXPECT_EQ(CdClipStripPrf(&flat, 0, nullptr, &prf), 1);
  EXPECT_EQ(prf.loops, nullptr);
  CdClipBndPurge(&flat);
}

// A closed rectangle region.
JsGeomPrf Rect(double x0, double y0, double x1, double y1) {
  JsClipBnd b = Bnd(kCdClipRect, {});
  const double s[4] = {x0, y0, x1, y1};
  std::copy(s, s + 4, b.shape);
  EXPECT_EQ(CdClipBndMk(&b), 0);
  JsGeomPrf p{};
  EXPECT_EQ(CdClipBndPrf(&b, 0, nullptr, &p), 0);
  // The region doesn't depend on the boundary it was built from, so the boundary can go before the
  // region is returned. The caller frees the region with JkPrfFree.
  CdClipBndPurge(&b);
  return p;
}

// The x and y range of each loop's elements' end points, loop by loop.
std::vector<std::vector<double>> Boxes(const JsGeomPrf& p) {
  std::vector<std::vector<double>> v;
  for (const JsPrfLoop* lp = p.loops; lp; lp = lp->next) {
    // The range starts inside out, so the first point replaces all four values.
    std::vector<double> b{1e9, 1e9, -1e9, -1e9};
    for (int i = 0; i < lp->bnd.count; ++i) {
      const JsNurbCurv* c = lp->bnd.elems[i].crv;
      for (double t : {c->kv.t0, c->kv.t1}) {
        JsPoint q{};
        EXPECT_EQ(JkCrvEvalPnt(c, t, &q), 0);
        b = {std::min(b[0], q.x), std::min(b[1], q.y), std::max(b[2], q.x), std::max(b[3], q.y)};
      }
    }
    // Rounding to six decimals and sorting the loops lets the result be compared with literal
    // numbers, whatever order the clip leaves its loops in.
    for (double& x : b) x = std::round(x * 1e6) / 1e6;
    v.push_back(b);
  }
  std::sort(v.begin(), v.end());
  return v;
}

// Purges its clip object when it goes out of scope, also when a failed ASSERT leaves the test
// early. Boundaries handed to Add are not purged by the tests themselves.
struct Clip {
  JsClipCtx c{};
  Clip() { c.noOwn = 1; }
  ~Clip() { CdClipPurge(&c); }
  // Makes the curves before adding, because the clip needs them. An ASSERT in here leaves only
  // this function, and the calling test runs on.
  void Add(int which, JsClipBnd b) {
    ASSERT_EQ(CdClipBndMk(&b), 0);
    ASSERT_EQ(CdClipBndAdd(&c, which, &b), 0);
  }
};

TEST(CdClipPrf, ByRectangleAndPolygon) {
  JsGeomPrf in = Rect(0, 0, 10, 4);
  struct Case {
    int which;
    int kind;
    std::vector<double> pts;
    double shape[4];
    std::vector<std::vector<double>> boxes;
  };
  // The list a boundary is added to decides which side stays. In the first, x from 5 to 12 keeps 5
  // to 10 of the region; in the second, x from 3 to 6 is removed and leaves 0 to 3 and 6 to 10 as
  // separate loops.
  const Case cases[] = {
      // keep the inside of a rectangle over the right half
      {kCdClipFirst, kCdClipRect, {}, {5, -1, 12, 5}, {{5, 0, 10, 4}}},
      // cut away the inside of a rectangle across the middle: two regions
      {kCdClipSecond, kCdClipRect, {}, {3, -1, 6, 5}, {{0, 0, 3, 4}, {6, 0, 10, 4}}},
      // a triangle holding the whole region keeps all of it
      {kCdClipFirst, kCdClipPolygon, {-1, -1, 30, -1, -1, 30}, {}, {{0, 0, 10, 4}}},
  };
  for (const Case& k : cases) {
    // A new clip object for each case, or the boundaries of earlier cases would cut as well.
    Clip clip;
    JsClipBnd b = Bnd(k.kind, k.pts);
    std::copy(k.shape, k.shape + 4, b.shape);
    clip.Add(k.which, b);
    JsGeomPrf out{};
    ASSERT_EQ(CdClipPrf(&in, &clip.c, 0.0, &out), 0) << k.kind;
    EXPECT_EQ(Boxes(out), k.boxes) << k.kind;
    JkPrfFree(&out);
  }
  JkPrfFree(&in);
}

TEST(CdClipPrf, BreakStripMovesWhatLiesBeyond) {
  // break line x = 4, offset (3, 0), gap 1: the strip 4..7 goes and the
  // part beyond moves back by 2.
  JsGeomPrf in = Rect(0, 0, 10, 4);
  Clip clip;
  // The line runs from y = -1 to 5, past both edges of the region, so it parts it completely. What
  // lay at 7 to 10 ends at 5 to 8, since 3 - 1 = 2, and the space from 4 to 5 is the gap.
  clip.Add(kCdClipFirst, Bnd(kCdClipBrkStrip, {4, -1, 4, 5, 7, -1}, 1.0));
  JsGeomPrf out{};
  ASSERT_EQ(CdClipPrf(&in, &clip.c, 0.0, &out), 0);
  EXPECT_EQ(Boxes(out), (std::vector<std::vector<double>>{{0, 0, 4, 4}, {5, 0, 8, 4}}));
  JkPrfFree(&out);
  JkPrfFree(&in);
}

TEST(CdClipPrf, NothingCutCopiesEmptyGivesNone) {
  JsGeomPrf in = Rect(0, 0, 10, 4);
  {
    Clip none;
    JsGeomPrf out{};
    ASSERT_EQ(CdClipPrf(&in, &none.c, 0.0, &out), 0);
    ASSERT_NE(out.loops, nullptr);
    // Even with nothing to cut, the result has loops and curves of its own. Sharing them would
    // free them twice, as both regions are freed.
    EXPECT_NE(out.loops, in.loops);
    EXPECT_NE(out.loops->bnd.elems[0].crv, in.loops->bnd.elems[0].crv);
    EXPECT_EQ(Boxes(out), Boxes(in));
    JkPrfFree(&out);
  }
  {
    Clip away;  // a rectangle apart from the region: nothing stays
    JsClipBnd b = Bnd(kCdClipRect, {});
    const double s[4] = {20, 20, 30, 30};
    std::copy(s, s + 4, b.shape);
    away.Add(kCdClipFirst, b);
    JsGeomPrf out{};
    // A region clipped away entirely is a success with no loops, so callers have to look at loops
    // and not only at the status.
    EXPECT_EQ(CdClipPrf(&in, &away.c, 0.0, &out), 0);
    EXPECT_EQ(out.loops, nullptr);
  }
  {
    JsGeomPrf out{}, empty{};
    Clip c;
    // A null region is treated like an empty one: status 0 and no loops.
    EXPECT_EQ(CdClipPrf(nullptr, &c.c, 0.0, &out), 0);
    EXPECT_EQ(CdClipPrf(&empty, &c.c, 0.0, &out), 0);
    EXPECT_EQ(out.loops, nullptr);
  }
  JkPrfFree(&in);
}

TEST(CdClipPrf, AFailedBoundaryLeavesNoRegion) {
  JsGeomPrf in = Rect(0, 0, 10, 4);
  Clip clip;
  JsClipBnd keep = Bnd(kCdClipRect, {});
  const double s[4] = {5, -1, 12, 5};
  std::copy(s, s + 4, keep.shape);
  clip.Add(kCdClipFirst, keep);
  JsClipBnd bad{};  // no curves made: fails after the first cut
  bad.kind = kCdClipRect;
  // Added directly, because Clip::Add would make the missing curves. The rectangle before it cuts
  // without error, so a partial result exists when this one fails; it must be dropped, and the
  // input must keep its full 0 to 10 range.
  ASSERT_EQ(CdClipBndAdd(&clip.c, kCdClipSecond, &bad), 0);
  JsGeomPrf out{};
  EXPECT_EQ(CdClipPrf(&in, &clip.c, 0.0, &out), 1);
  EXPECT_EQ(out.loops, nullptr);
  EXPECT_EQ(Boxes(in), (std::vector<std::vector<double>>{{0, 0, 10, 4}}));
  JkPrfFree(&in);
}

}  // namespace
