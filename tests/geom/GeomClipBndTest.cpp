// The in/out tests of clip boundaries, the point tests against curved
// breaks and the clip of a curve by one boundary.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "geom/GeomBrkStrip.h"
#include "geom/GeomClipBnd.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"

namespace {

// Checks the codes that the clip functions give for single points, then the pieces JkClipCrvByBnd
// cuts from a curve. Line makes degree 1 test curves, and a boundary record points at some of
// them. The clip fills one array with kept pieces and a second with dropped ones; EndsOf turns an
// array into end coordinates to compare, and Free releases its pieces and the array itself. The
// boundary curves and the clipped curve stay with the test, which frees them after the results.
JsNurbCurv* Line(double x0, double y0, double x1, double y1) {
  const double e[6] = {x0, y0, 0, x1, y1, 0};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 2, e, 0.0, &c), 0);
  return c;
}

struct Ends {
  double x0, y0, x1, y1;
};
// Evaluates a curve at both ends of its knot range, so the ends come in the curve's own direction:
// a piece running from x = -5 to 0 gives x0 = -5 and x1 = 0. z is dropped.
std::vector<Ends> EndsOf(int n, JsNurbCurv** cs) {
  std::vector<Ends> v;
  for (int i = 0; i < n; ++i) {
    JsPoint a{}, b{};
    EXPECT_EQ(JkCrvEvalPnt(cs[i], cs[i]->kv.t0, &a), 0);
    EXPECT_EQ(JkCrvEvalPnt(cs[i], cs[i]->kv.t1, &b), 0);
    v.push_back({a.x, a.y, b.x, b.y});
  }
  return v;
}
// The pieces go first because they are reached through the array. The test of *cs lets a null
// array pass the loop.
void Free(int n, JsNurbCurv*** cs) {
  for (int i = 0; *cs && i < n; ++i) JkCrvFree(&(*cs)[i]);
  JkMemFree(cs);
}

TEST(ClipInOut, RectangleCirclePolygonAndOutline) {
  // The rectangle is given by two opposite corners, the larger first, so the answer must not hang
  // on their order. The circle is a centre and a point on it: (3, 4) makes the radius 5, so (5, 0)
  // is on it and (4, 4), at about 5.66, is out.
  const double rect[4] = {10, 10, 0, 0}, circ[4] = {0, 0, 3, 4};
  struct Case {
    int mode;
    double x, y;
    int want;
  } cases[] = {{0, 5, 5, kJkClipIn}, {0, 10, 5, kJkClipOn}, {0, 11, 5, kJkClipOut},
               {1, 1, 1, kJkClipIn}, {1, 5, 0, kJkClipOn},  {1, 4, 4, kJkClipOut}};
  for (const Case& c : cases) {
    const double p[2] = {c.x, c.y};
    EXPECT_EQ(StcChkInOutClip(c.mode, c.mode ? circ : rect, p), c.want) << c.mode << " " << c.x << " " << c.y;
  }
  const double p[2] = {1, 1};
  EXPECT_EQ(StcChkInOutClip(2, rect, p), kJkClipBad);
  // An L-shaped polygon: its notch is outside.
  const double poly[] = {0, 0, 4, 0, 4, 2, 2, 2, 2, 4, 0, 4};
  // The notch point lies within the polygon's bounding box 0..4, so a box test alone would call it
  // inside.
  const double inL[2] = {1, 3}, notch[2] = {3, 3}, edge[2] = {4, 1};
  EXPECT_EQ(JkPolyInPtChk(2, 6, poly, inL), kJkClipIn);
  EXPECT_EQ(JkPolyInPtChk(2, 6, poly, notch), kJkClipOut);
  EXPECT_EQ(JkPolyInPtChk(2, 6, poly, edge), kJkClipOn);
  // The count decides, not the array: two vertices enclose nothing and are refused.
  EXPECT_EQ(JkPolyInPtChk(2, 2, poly, inL), kJkClipBad);
  // The same square as four curves, one of them reversed.
  JsNurbCurv* sq[4] = {Line(0, 0, 4, 0), Line(4, 4, 4, 0), Line(4, 4, 0, 4), Line(0, 4, 0, 0)};
  const double mid[2] = {2, 2}, out[2] = {5, 2};
  // The first two sides both end at (4, 0), so the sides do not form a head-to-tail chain and the
  // answer must come from their shapes.
  EXPECT_EQ(JkCrvsInPtCk(4, sq, mid, 0.0), kJkClipIn);
  EXPECT_EQ(JkCrvsInPtCk(4, sq, out, 0.0), kJkClipOut);
  EXPECT_EQ(JkCrvsInPtCk(0, sq, out, 0.0), kJkClipBad);
  for (JsNurbCurv*& c : sq) JkCrvFree(&c);
}

TEST(JkBrkInPtCk, ACurvedBreakClassifiesByItsCurve) {
  // The break line bulges to x = 1 at y = 5 (control point at x = 2); offset (5, 0).
  const double pts[] = {0, 0, 2, 5, 0, 10, 5, 0};
  // At the middle of the quadratic x is 0.5 * 2 = 1, so at y = 5 the strip spans x 1 to 6. That
  // puts 1.5 and 3 in it and 7 beyond it.
  const double before[2] = {-1, 5}, bulge[2] = {1.5, 5}, strip[2] = {3, 5}, beyond[2] = {7, 5};
  EXPECT_EQ(JkBrkInPtCk(1, 4, pts, before), kJkBrkBefore);
  EXPECT_EQ(JkBrkInPtCk(1, 4, pts, bulge), kJkBrkInStrip);  // the curve passes x = 1 at y = 5
  EXPECT_EQ(JkBrkInPtCk(0, 4, pts, bulge), kJkBrkBefore);   // the polyline passes x = 2
  EXPECT_EQ(JkBrkInPtCk(1, 4, pts, strip), kJkBrkInStrip);
  EXPECT_EQ(JkBrkInPtCk(1, 4, pts, beyond), kJkBrkBeyond);
  // The last pair is the offset, so a count of 2 leaves a single point for the break line.
  EXPECT_EQ(JkBrkInPtCk(1, 2, pts, beyond), kJkBrkBad);
}

TEST(JkBrkShiftVec, ClosesTheStripToItsSize) {
  const double pts[] = {0, 0, 0, 10, 5, 0};
  double s[2] = {9, 9};
  // The strip is 5 wide and shall close to 1, so the shift is 1 - 5 = -4 along the offset
  // direction.
  ASSERT_EQ(JkBrkShiftVec(3, pts, 1.0, s), 0);
  EXPECT_DOUBLE_EQ(s[0], -4.0);
  EXPECT_EQ(s[1], 0.0);
  const double flat[] = {0, 0, 0, 10, 0, 0};  // no offset: no shift
  // A zero offset has no direction to shift along, yet the call succeeds. s[0] still holds -4 from
  // the call above, so the 0 must be written.
  ASSERT_EQ(JkBrkShiftVec(3, flat, 1.0, s), 0);
  EXPECT_EQ(s[0], 0.0);
}

TEST(JkClipCrvByBnd, ARectangleKeepsTheInsideInOrder) {
  JsNurbCurv* sides[4] = {Line(0, 0, 10, 0), Line(10, 0, 10, 10), Line(10, 10, 0, 10), Line(0, 10, 0, 0)};
  const double shape[4] = {0, 0, 10, 10};
  JsClipBndGeom b{1, 0.0, shape, 0, nullptr, 4, sides};
  JsNurbCurv* crv = Line(-5, 5, 15, 5);
  int n1 = 0, n2 = 0;
  JsNurbCurv **in = nullptr, **out = nullptr;
  ASSERT_EQ(JkClipCrvByBnd(crv, 0.0, &b, &n1, &in, &n2, &out), 0);
  // The curve crosses the sides at x = 0 and x = 10, which gives -5..0, 0..10 and 10..15; the
  // middle piece is kept.
  ASSERT_EQ(n1, 1);
  ASSERT_EQ(n2, 2);
  const std::vector<Ends> e = EndsOf(n1, in), o = EndsOf(n2, out);
  EXPECT_NEAR(e[0].x0, 0.0, 1e-9);
  EXPECT_NEAR(e[0].x1, 10.0, 1e-9);
  EXPECT_NEAR(o[0].x0, -5.0, 1e-9);
  EXPECT_NEAR(o[0].x1, 0.0, 1e-9);
  EXPECT_NEAR(o[1].x0, 10.0, 1e-9);
  // Dropped pieces follow the parameter order of the clipped curve.
  EXPECT_LT(out[0]->kv.t0, out[1]->kv.t0);
  Free(n1, &in);
  Free(n2, &out);
  // Wholly inside: one copy, the second output empty.
  JsNurbCurv* inner = Line(1, 1, 2, 2);
  ASSERT_EQ(JkClipCrvByBnd(inner, 0.0, &b, &n1, &in, &n2, &out), 0);
  EXPECT_EQ(n1, 1);
  EXPECT_EQ(n2, 0);
  EXPECT_EQ(out, nullptr);
  // Even an uncut curve comes back as a new record, so the result and the input are freed
  // separately.
  EXPECT_NE(in[0], inner);
  Free(n1, &in);
  b.kind = 7;
  // n1 is still 1 from the call before, so a refused kind must reset the outputs itself.
  EXPECT_EQ(JkClipCrvByBnd(inner, 0.0, &b, &n1, &in, &n2, &out), 1);
  EXPECT_EQ(n1, 0);
  EXPECT_EQ(in, nullptr);
  JkCrvFree(&inner);
  JkCrvFree(&crv);
  for (JsNurbCurv*& c : sides) JkCrvFree(&c);
}

TEST(JkClipCrvByBnd, ABreakStripDropsItsInsideAndMovesWhatLiesBeyond) {
  // Break line x = 0 from y = -20 to 20, offset (5, 0), gap 1: beyond moves by (-4, 0).
  const double pts[] = {0, -20, 0, 20, 5, -20};
  JsNurbCurv* lines[2] = {Line(0, -20, 0, 20), Line(5, -20, 5, 20)};
  JsClipBndGeom b{4, 1.0, nullptr, 3, pts, 2, lines};
  JsNurbCurv* crv = Line(-2, 3, 8, 3);
  int n1 = 0, n2 = 0;
  JsNurbCurv **in = nullptr, **out = nullptr;
  ASSERT_EQ(JkClipCrvByBnd(crv, 0.0, &b, &n1, &in, &n2, &out), 0);
  // The curve is split at x = 0 and x = 5. The piece before the strip stays in place, and 5..8
  // moves by -4 to 1..4, which leaves the gap of 1.
  ASSERT_EQ(n1, 2);
  ASSERT_EQ(n2, 1);
  const std::vector<Ends> e = EndsOf(n1, in), o = EndsOf(n2, out);
  EXPECT_NEAR(e[0].x0, -2.0, 1e-9);
  EXPECT_NEAR(e[0].x1, 0.0, 1e-9);
  EXPECT_NEAR(e[1].x0, 1.0, 1e-9);  // 5 moved to 1
  EXPECT_NEAR(e[1].x1, 4.0, 1e-9);  // 8 moved to 4
  // The dropped piece keeps its place; the shift applies to what lies beyond the strip.
  EXPECT_NEAR(o[0].x0, 0.0, 1e-9);
  EXPECT_NEAR(o[0].x1, 5.0, 1e-9);
  Free(n1, &in);
  Free(n2, &out);
  JkCrvFree(&crv);
  for (JsNurbCurv*& c : lines) JkCrvFree(&c);
}

TEST(JkClipCrvByBnd, TheBreakLineRunsOnPastItsEnds) {
  // The break x = 0 from y = 0 to 10 only; the curve crosses at y = 20.
  const double pts[] = {0, 0, 0, 10, 5, 0};
  JsNurbCurv* lines[2] = {Line(0, 0, 0, 10), Line(5, 0, 5, 10)};
  JsClipBndGeom b{4, 1.0, nullptr, 3, pts, 2, lines};
  JsNurbCurv* crv = Line(-2, 20, 8, 20);
  int n1 = 0, n2 = 0;
  JsNurbCurv **in = nullptr, **out = nullptr;
  ASSERT_EQ(JkClipCrvByBnd(crv, 0.0, &b, &n1, &in, &n2, &out), 0);
  // The curve at y = 20 meets neither line within y 0 to 10, so three pieces come out only if the
  // lines are extended.
  ASSERT_EQ(n1, 2);
  ASSERT_EQ(n2, 1);
  const std::vector<Ends> e = EndsOf(n1, in);
  EXPECT_NEAR(e[0].x1, 0.0, 1e-9);
  EXPECT_NEAR(e[1].x0, 1.0, 1e-9);
  Free(n1, &in);
  Free(n2, &out);
  JkCrvFree(&crv);
  for (JsNurbCurv*& c : lines) JkCrvFree(&c);
}

TEST(JkClipCrvByBnd, ABreakWithoutOffsetKeepsTheWholeCurve) {
  const double pts[] = {0, 0, 0, 10, 0, 0};
  JsNurbCurv* line = Line(0, 0, 0, 10);
  JsClipBndGeom b{4, 1.0, nullptr, 3, pts, 1, &line};
  JsNurbCurv* crv = Line(-2, 3, 8, 3);
  int n1 = 0, n2 = 0;
  JsNurbCurv **in = nullptr, **out = nullptr;
  ASSERT_EQ(JkClipCrvByBnd(crv, 0.0, &b, &n1, &in, &n2, &out), 0);
  // The curve does cross the line at (0, 3), but a strip of no width drops nothing, so there is no
  // cut there either.
  EXPECT_EQ(n1, 1);
  EXPECT_EQ(n2, 0);
  EXPECT_EQ(EndsOf(n1, in)[0].x1, 8.0);
  Free(n1, &in);
  JkCrvFree(&crv);
  JkCrvFree(&line);
}

}  // namespace
