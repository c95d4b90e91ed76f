// The clip object of a drawing view: boundary curves, the point test with
// its carry over breaks, the curve clip and the release.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "drawview/CdViewClip.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"

namespace {

// The block comes from JkMemAlloc, the same memory layer the drawing code uses, and the caller
// takes the pointer over.
double* Pts(std::vector<double> v) {
  double* p = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(double) * v.size(), &p), 0);
  std::copy(v.begin(), v.end(), p);
  return p;
}

// Points are given as x, y pairs, so npts is half the number of values: {0, 0, 0, 10, 5, 0} makes
// 3 points. Without points, npts stays 0 and pts null from the value initialisation. Rectangles
// and circles need their shape values filled in afterwards.
JsClipBnd Bnd(int kind, std::vector<double> pts = {}, double size = 0.0) {
  JsClipBnd b{};
  b.kind = kind;
  b.size = size;
  if (!pts.empty()) {
    b.npts = static_cast<int>(pts.size() / 2);
    b.pts = Pts(pts);
  }
  return b;
}

// The two ends are packed as x, y, z triples with z = 0. The caller owns the curve and releases it
// with JkCrvFree.
JsNurbCurv* Line(double x0, double y0, double x1, double y1) {
  const double e[6] = {x0, y0, 0, x1, y1, 0};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 2, e, 0.0, &c), 0);
  return c;
}

// The x range of each piece.
std::vector<std::pair<double, double>> Xs(int n, JsNurbCurv** cs) {
  // The ends are read at the first and last parameter, not sorted by size, so a piece that runs
  // towards smaller x gives first > second.
  std::vector<std::pair<double, double>> v;
  for (int i = 0; i < n; ++i) {
    JsPoint a{}, b{};
    JkCrvEvalPnt(cs[i], cs[i]->kv.t0, &a);
    JkCrvEvalPnt(cs[i], cs[i]->kv.t1, &b);
    v.push_back({a.x, b.x});
  }
  return v;
}
// The curves go before the array, because the array holds the only pointers to them here. A null
// array skips the loop, so the result of a failed clip can be passed too.
void Free(int n, JsNurbCurv*** cs) {
  for (int i = 0; *cs && i < n; ++i) JkCrvFree(&(*cs)[i]);
  JkMemFree(cs);
}

// The boundary is a by-value parameter, so its address is good only during the call. Tests that
// need the stored record afterwards fetch it from the list of the context.
int Add(JsClipCtx* c, JsClipBnd b) { return CdClipBndAdd(c, kCdClipFirst, &b); }

// The break of the cases: the line x = 0 from (0, 0) to (0, 10), offset
// point (5, 0), gap 1.
JsClipBnd Break() { return Bnd(kCdClipBrkStrip, {0, 0, 0, 10, 5, 0}, 1.0); }

// A polygon gives one curve per side including the closing one, so 5 points make 5 curves. In a
// strip the last point is the offset point: 4 points leave 3 on the break line, hence 2 segments,
// and each is made for both sides of the strip. A break curve gives 2 however many points it runs
// through.
TEST(CdClipBndMk, MakesTheCurvesOfEachKind) {
  // Ten values are five points. In the polygon case the two pointers select the range constructor
  // of the vector, since pointers do not convert to double.
  const double tri[] = {0, 0, 4, 0, 4, 3, 0, 3, 1, 1};
  struct Case {
    JsClipBnd b;
    int want;
  } cases[] = {
      {Bnd(kCdClipRect), 4},
      {Bnd(kCdClipCircle), 1},
      {Bnd(kCdClipPolygon, {tri, tri + 10}), 5},
      {Bnd(kCdClipBrkStrip, {0, 0, 1, 5, 0, 10, 3, 0}), 4},  // 2 (4 - 2)
      {Bnd(kCdClipBrkCurve, {0, 0, 2, 5, 0, 10, 3, 0}), 2},
  };
  // A rectangle's shape is low x, low y, high x, high y, so this one spans 0..5 both ways. Element
  // 2 of a circle is its radius.
  cases[0].b.shape[2] = cases[0].b.shape[3] = 5;
  cases[1].b.shape[2] = 2;
  for (Case& c : cases) {
    ASSERT_EQ(CdClipBndMk(&c.b), 0) << c.b.kind;
    EXPECT_EQ(c.b.ncrv, c.want) << c.b.kind;
    CdClipBndPurge(&c.b);
  }
  EXPECT_EQ(cases[1].b.kind, 0);  // cleared by the purge
}

// A boundary that cannot be made reports 1 and keeps no partial curves. The strip case shows the
// count rule at its limit: two points, one of them the offset point, give 2 (2 - 2) = 0 curves.
TEST(CdClipBndMk, DegenerateBoundariesFail) {
  JsClipBnd cases[] = {
      Bnd(kCdClipCircle),                       // no radius
      Bnd(kCdClipPolygon, {0, 0, 1, 1}),        // two points
      Bnd(kCdClipPolygon, {0, 0, 0, 0, 1, 1}),  // a side without length
      Bnd(kCdClipBrkStrip, {0, 0, 5, 0}),       // no segment
      Bnd(kCdClipOutline),                      // no curves
      Bnd(7),
  };
  for (JsClipBnd& b : cases) {
    EXPECT_EQ(CdClipBndMk(&b), 1) << b.kind;
    EXPECT_EQ(b.ncrv, 0) << b.kind;
    EXPECT_EQ(b.crvs, nullptr) << b.kind;
    // The purge also accepts a record whose curves could not be made.
    CdClipBndPurge(&b);
  }
}

// The break removes the strip x = 0..5 and leaves a gap of 1, so points beyond it move by -5 + 1 =
// -4: x = 8 ends at 4. x = 2 lies in the strip, gives -1 and is not moved; x = -1 lies before the
// break and stays.
TEST(CdClipPntTest, CarriesAPointOverTheBreakItLiesBeyond) {
  JsClipCtx c{};
  // The own boundary is all zero here, so it is switched off and the lists alone decide.
  c.noOwn = 1;
  ASSERT_EQ(Add(&c, Break()), 0);
  ASSERT_EQ(CdClipBndsGet(&c), 0);
  struct Case {
    double x, y;
    int res;
    double wx, wy;  // where the point ends
  } cases[] = {{8, 3, 1, 4, 3}, {2, 3, -1, 2, 3}, {-1, 3, 1, -1, 3}};
  for (const Case& k : cases) {
    // The test writes the carried position back into the point, so each case starts from a fresh
    // copy.
    double p[2] = {k.x, k.y};
    int r = 0;
    ASSERT_EQ(CdClipPntTest(p, &c, &r), 0);
    EXPECT_EQ(r, k.res) << k.x;
    EXPECT_DOUBLE_EQ(p[0], k.wx) << k.x;
    EXPECT_DOUBLE_EQ(p[1], k.wy) << k.x;
  }
  // A boundary of the second list cuts away what lies inside it.
  JsClipBnd hole = Bnd(kCdClipRect);
  const double sh[4] = {-3, 2, -2, 4};
  std::copy(sh, sh + 4, hole.shape);
  ASSERT_EQ(CdClipBndAdd(&c, kCdClipSecond, &hole), 0);
  // The curves are made again because the list has changed since the first call.
  ASSERT_EQ(CdClipBndsGet(&c), 0);
  // Both points lie left of the break, so no carry is mixed in: x = -2.5 is inside the hole
  // -3..-2, x = -1 is outside it.
  double in[2] = {-2.5, 3}, out[2] = {-1, 3};
  int r = 0;
  ASSERT_EQ(CdClipPntTest(in, &c, &r), 0);
  EXPECT_EQ(r, -1);
  ASSERT_EQ(CdClipPntTest(out, &c, &r), 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(CdClipPurge(&c), 0);
  EXPECT_EQ(c.first, nullptr);
}

// The offset point (0, 0) lies on the break line itself, so the strip has no width and no side to
// carry from. The point stays at x = 8 although the gap is 1. The point test runs here without
// CdClipBndMk before it.
TEST(CdClipPntTest, AStripWithoutOffsetKeepsThePoint) {
  JsClipBnd b = Bnd(kCdClipBrkStrip, {0, 0, 0, 10, 0, 0}, 1.0);
  double p[2] = {8, 3};
  int r = 0;
  ASSERT_EQ(CdClipBndPntTest(p, &b, &r), 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(p[0], 8.0);
  CdClipBndPurge(&b);
}

TEST(CdClipCrv, WithoutBoundariesTheOnePieceIsACopy) {
  JsClipCtx c{};
  c.noOwn = 1;
  JsNurbCurv* crv = Line(0, 0, 3, 0);
  int n = 0;
  JsNurbCurv** ps = nullptr;
  ASSERT_EQ(CdClipCrv(crv, &c, &n, &ps), 0);
  ASSERT_EQ(n, 1);
  // The piece must be a curve of its own, since the caller frees the pieces and the source curve
  // separately.
  EXPECT_NE(ps[0], crv);
  EXPECT_EQ(Xs(n, ps), (std::vector<std::pair<double, double>>{{0, 3}}));
  Free(n, &ps);
  // Null and kind-3 curves give nothing.
  ASSERT_EQ(CdClipCrv(nullptr, &c, &n, &ps), 0);
  EXPECT_EQ(n, 0);
  crv->kind = 3;
  ASSERT_EQ(CdClipCrv(crv, &c, &n, &ps), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ps, nullptr);
  JkCrvFree(&crv);
}

// The line from -5 to 15 is cut to 0..10 by the own rectangle and then loses 4..6 to the hole,
// leaving 0..4 and 6..10. Run backwards, it gives 10..6 first and 4..0 second: the order follows
// the parameter of the curve, not x.
TEST(CdClipCrv, ARectangleGivesItsPiecesInParameterOrder) {
  // The own rectangle 0..10 x 0..10 less a hole 4..6 across it.
  JsClipCtx c{};
  c.own = Bnd(kCdClipRect);
  const double own[4] = {0, 0, 10, 10}, hole[4] = {4, -1, 6, 11};
  std::copy(own, own + 4, c.own.shape);
  JsClipBnd h = Bnd(kCdClipRect);
  std::copy(hole, hole + 4, h.shape);
  ASSERT_EQ(CdClipBndAdd(&c, kCdClipSecond, &h), 0);
  ASSERT_EQ(CdClipBndsGet(&c), 0);
  for (bool reversed : {false, true}) {
    JsNurbCurv* crv = reversed ? Line(15, 5, -5, 5) : Line(-5, 5, 15, 5);
    int n = 0;
    JsNurbCurv** ps = nullptr;
    ASSERT_EQ(CdClipCrv(crv, &c, &n, &ps), 0);
    ASSERT_EQ(n, 2);
    // The start parameters can be compared because the pieces keep their place in the parameter
    // range of the source curve.
    EXPECT_LT(ps[0]->kv.t0, ps[1]->kv.t0);
    const auto xs = Xs(n, ps);
    EXPECT_NEAR(xs[0].first, reversed ? 10 : 0, 1e-9);
    EXPECT_NEAR(xs[0].second, reversed ? 6 : 4, 1e-9);
    EXPECT_NEAR(xs[1].first, reversed ? 4 : 6, 1e-9);
    Free(n, &ps);
    JkCrvFree(&crv);
  }
  CdClipPurge(&c);
}

// The part from -2 to 0 stays, 0..5 is cut out, and 5..8 moves by -4 to 1..4. The space between 0
// and 1 is the gap.
TEST(CdClipCrv, ABreakCutsItsStripAndMovesWhatLiesBeyond) {
  JsClipCtx c{};
  c.noOwn = 1;
  ASSERT_EQ(Add(&c, Break()), 0);
  ASSERT_EQ(CdClipBndsGet(&c), 0);
  JsNurbCurv* crv = Line(-2, 3, 8, 3);
  int n = 0;
  JsNurbCurv** ps = nullptr;
  ASSERT_EQ(CdClipCrv(crv, &c, &n, &ps), 0);
  ASSERT_EQ(n, 2);
  const auto xs = Xs(n, ps);
  EXPECT_NEAR(xs[0].first, -2, 1e-9);
  EXPECT_NEAR(xs[0].second, 0, 1e-9);
  EXPECT_NEAR(xs[1].first, 1, 1e-9);
  EXPECT_NEAR(xs[1].second, 4, 1e-9);
  Free(n, &ps);
  JkCrvFree(&crv);
  CdClipPurge(&c);
}

// Kind 9 makes the call return 1, yet the break after it in the list still gets its 2 (3 - 2) = 2
// curves. A caller therefore cannot read status 1 as "nothing was made".
TEST(CdClipBndsGet, GoesOnAfterABadBoundary) {
  JsClipCtx c{};
  c.noOwn = 1;
  ASSERT_EQ(Add(&c, Bnd(9)), 0);
  ASSERT_EQ(Add(&c, Break()), 0);
  EXPECT_EQ(CdClipBndsGet(&c), 1);
  JsClipBnd* second = nullptr;
  ASSERT_EQ(JkListGetPtr(c.first, 1, reinterpret_cast<void**>(&second)), 0);
  EXPECT_EQ(second->ncrv, 2);  // made all the same
  // A failed curve clip hands out nothing.
  JsNurbCurv* crv = Line(-2, 3, 8, 3);
  // A count other than 0 shows that the failing call resets it.
  int n = 7;
  JsNurbCurv** ps = nullptr;
  EXPECT_EQ(CdClipCrv(crv, &c, &n, &ps), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ps, nullptr);
  JkCrvFree(&crv);
  EXPECT_EQ(CdClipPurge(&c), 0);
  EXPECT_EQ(CdClipPurge(nullptr), 0);
  EXPECT_EQ(CdClipBndPurge(nullptr), 0);
}

// Each round lets the k-th allocation of the clip fail, until k is past the last one and the call
// succeeds. A failure halfway must leave a count of 0 and a null array, whatever had been made by
// then.
TEST(CdClipCrv, AllocationFailuresLeaveNothing) {
  JsClipCtx c{};
  c.noOwn = 1;
  ASSERT_EQ(Add(&c, Break()), 0);
  ASSERT_EQ(CdClipBndsGet(&c), 0);
  JsNurbCurv* crv = Line(-2, 3, 8, 3);
  for (long k = 1; k < 2000; ++k) {
    int n = 0;
    JsNurbCurv** ps = nullptr;
    JkMemTestFailAt(k);
    const int st = CdClipCrv(crv, &c, &n, &ps);
    // Failing is switched off before the checks, so the release and the next round run with normal
    // allocation.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(n, 2);
      Free(n, &ps);
      break;
    }
    EXPECT_EQ(n, 0) << k;
    EXPECT_EQ(ps, nullptr) << k;
  }
  JkCrvFree(&crv);
  CdClipPurge(&c);
}

}  // namespace
