// Curvature analysis: comb sampling and outline, the comb as drawing and as
// stream items, inflection points, curvature peaks and the minimum radius,
// the control polygon and the stream helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "curve/CdCvKrv.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispState.h"
#include "geom/GeomEval.h"
#include "query/CopData.h"
#include "pick/CdPickState.h"

namespace {

// A non-rational 3D curve over storage the test owns.
struct Curve {
  // The two vectors own the storage that c points into. A moved Curve stays usable because a moved
  // vector keeps its buffer, but a copy would still point into the source's vectors, and so would
  // a vector that reallocates leave c dangling.
  std::vector<double> knots, cps;
  JsNurbCurv c{};
  Curve(int degree, std::vector<double> k, std::vector<double> p, int closed = 0)
      : knots(std::move(k)), cps(std::move(p)) {
    c.kind = JK_CRV_FREE;
    c.kv.closed = closed;
    c.kv.degree = degree;
    c.kv.nknots = static_cast<int>(knots.size());
    // The parameter interval leaves out the outermost degree knots at both ends. For a cubic with
    // 8 knots it runs from knots[3] to knots[4].
    c.kv.t0 = knots[degree];
    c.kv.t1 = knots[knots.size() - 1 - degree];
    c.kv.knots = knots.data();
    c.stride = 3;
    c.ncp = static_cast<int>(cps.size() / 3);
    c.cps = cps.data();
    c.app.kind = -1;
  }
};

// y = x^3 for x in [a, a + h] as a cubic Bezier over [0, 1].
Curve Cubic(double a, double h) {
  // The x values are evenly spaced, so x = a + h * t, and a place on y = x^3 turns directly into a
  // parameter: with a = -0.5 and h = 1, x = 0 lies at t = 0.5.
  const double b = a + h;
  return Curve(3, {0, 0, 0, 0, 1, 1, 1, 1},
               {a, a * a * a, 0, a + h / 3, a * a * b, 0, a + 2 * h / 3, a * b * b, 0, b, b * b * b, 0});
}

// Returns the raw samples as a vector, so the tests have no list to free. The checks are EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value. The teeth point
// back at the curve passed in, which must outlive that use.
std::vector<JsCdKrvTooth> Teeth(const JsNurbCurv* c, int teeth, int mode = kCdKrvCurvature) {
  JsListObj* list = nullptr;
  EXPECT_EQ(JkListMk(2, sizeof(JsCdKrvTooth), 16, 16, 0, &list), 0);
  EXPECT_EQ(CdCvCombSample(c, mode, teeth, list), 0);
  std::vector<JsCdKrvTooth> out(static_cast<const JsCdKrvTooth*>(list->data),
                                static_cast<const JsCdKrvTooth*>(list->data) + list->count);
  JkListDel(&list);
  return out;
}

// The kinds of the items of a stream, in order (line items are 7 values,
// pens 6, markers 7; the walk knows only the kinds these tests make).
std::vector<int> Kinds(int n, const float* v) {
  // v[0] holds the number of items and the first one starts at v[1]. A kind 16 item is 5 values
  // plus the count stored at its offset 4. An unknown kind is recorded and ends the walk, because
  // its length is not known here.
  std::vector<int> kinds;
  int at = 1;
  for (int i = 0; i < static_cast<int>(v[0]) && at < n; ++i) {
    const int k = static_cast<int>(v[at]);
    kinds.push_back(k);
    switch (k) {
      case 2: at += 7; break;
      case 26: at += 6; break;
      case 13: at += 7; break;
      case 12: at += 4; break;
      case 15: at += 8; break;
      case 16: at += 5 + static_cast<int>(v[at + 4]); break;
      default: return kinds;
    }
  }
  return kinds;
}

class CdCvKrv : public ::testing::Test {
 protected:
  // The view's world height is the comb's scale factor: 1 unless a test
  // says otherwise.
  void SetUp() override {
    DiTestReset();
    View(1.0);
  }
  // Writes to the shared current view. A failed ASSERT returns from View alone, not from the test
  // that called it.
  static void View(double size) {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    ASSERT_NE(pv, nullptr);
    ASSERT_NE(pv->curView, nullptr);
    pv->curView->size = size;
  }
  void TearDown() override { DiTestReset(); }
};

TEST_F(CdCvKrv, SettingsAtLoad) {
  EXPECT_EQ(CdCvKrvTeeth(), 150);
  EXPECT_EQ(CdCvKrvTeethScale(), 1.0);
}

TEST_F(CdCvKrv, OneSpanCubicGivesEveryToothLastFromTheLeft) {
  Curve c = Cubic(0.1, 0.3);
  const std::vector<JsCdKrvTooth> t = Teeth(&c.c, 150);
  // On a single span the parameters are i / 149, so both ends are sampled. The last tooth has side
  // -1 because no curve lies to the right of t = 1.
  ASSERT_EQ(t.size(), 150u);
  EXPECT_EQ(t.front().t, 0.0);
  EXPECT_EQ(t.front().side, 1);
  EXPECT_EQ(t.back().t, 1.0);
  EXPECT_EQ(t.back().side, -1);
  EXPECT_EQ(t[1].side, 1);
  EXPECT_NEAR(t[1].t, 1.0 / 149, 1e-15);
  // The value is the curvature of y = x^3 at the sample.
  const double x = 0.4, k = 6 * x / std::pow(1 + 9 * x * x * x * x, 1.5);
  EXPECT_NEAR(t.back().value, k, 1e-9);
  EXPECT_NEAR(t.back().pnt[0], 0.4, 1e-12);
  EXPECT_EQ(t.back().crv, &c.c);
}

TEST_F(CdCvKrv, AnEmptyIntervalSamplesNothing) {
  Curve c = Cubic(0.1, 0.3);
  // First an interval of zero length, then a reversed one. Both are a success with an empty list,
  // since Teeth expects status 0.
  c.c.kv.t1 = c.c.kv.t0;
  EXPECT_TRUE(Teeth(&c.c, 150).empty());
  c.c.kv.t1 = -1.0;
  EXPECT_TRUE(Teeth(&c.c, 150).empty());
}

TEST_F(CdCvKrv, HiliteStateOfACurve) {
  struct Case {
    const char* what;
    int cls, head, eref, hilite, want;
  };
  // The rows also show which rule wins: the class 119 row has head -5 but answers 2, so
  // highlighting goes before the head word. Without it, -5 gives 5 and a positive head gives 1.
  const Case cases[] = {
      {"not a curve", 56, 0, 0, 0, 0},
      {"a negative head word: its size", 54, -5, 0, 0, 5},
      {"the head word -99999", 54, -99999, 0, 0, 0},
      {"external references shown", 54, 0, 1, 0, 2},
      {"an interpolated curve while highlighting", 119, -5, 0, 1, 2},
      {"a curve while not highlighting", 54, 3, 0, 0, 1},
  };
  for (const Case& c : cases) {
    JsOmObj o{};
    o.classId = static_cast<uint16_t>(c.cls);
    o.tabEntry = c.head;
    JsObjHandle h{1, &o, 0};
    JgCdErefDisp = c.eref;
    JgCdActHighLightFlag = c.hilite ? -1 : 0;  // a kind that always highlights
    EXPECT_EQ(CdCvHiliteState(&h), c.want) << c.what;
  }
  // These globals outlive the test, so they go back to 0. The loop uses EXPECT, which does not
  // return early, so this point is reached even after a failed row.
  JgCdErefDisp = 0;
  JgCdActHighLightFlag = 0;
  EXPECT_EQ(CdCvHiliteState(nullptr), 0);
}

TEST_F(CdCvKrv, SpansShareTheTeethByLengthWithAtLeastTheOrder) {
  // Two spans of a cubic: [0, 0.9] and [0.9, 1]; 20 teeth give 18 on the
  // first span (17 without its end) and max(4, 2) = 4 on the last.
  Curve c(3, {0, 0, 0, 0, 0.9, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 0, 2, -1, 0, 3, 0, 0, 4, 1, 0});
  // The total of 21 is above the 20 asked for, because the short last span gets the 4 samples of
  // its order instead of the 2 its length would give.
  const std::vector<JsCdKrvTooth> t = Teeth(&c.c, 20);
  ASSERT_EQ(t.size(), 17u + 4u);
  EXPECT_NEAR(t[17].t, 0.9, 1e-15);
  EXPECT_EQ(t[17].side, 1);
  EXPECT_EQ(t.back().t, 1.0);
  // A closed curve never repeats its start: the last span also keeps m - 1.
  c.c.kv.closed = 1;
  // The end points (0, 0, 0) and (4, 1, 0) differ, so it is the closed flag that drops the last
  // tooth, not the geometry.
  EXPECT_EQ(Teeth(&c.c, 20).size(), 17u + 3u);
}

TEST_F(CdCvKrv, DerivativeModesMeasureTheDerivative) {
  Curve c = Cubic(0.1, 0.3);
  JsEvalCurv e{};
  // At t = 0, where x = 0.1, the first derivative is (0.3, 0.009) and the second (0, 0.054), so d1
  // is about 0.3001 and d2 is 0.054. Two components are enough because z is 0.
  ASSERT_EQ(JkCrvEvalGeom(&c.c, 0.0, 2, 1, &e), 0);
  const double d1 = std::hypot(e.deriv[0].x, e.deriv[0].y), d2 = std::hypot(e.deriv[1].x, e.deriv[1].y);
  struct Case {
    int mode;
    double value;
    double dir[2];
  };
  const Case cases[] = {{kCdKrvSpeed, d1, {}},
                        {kCdKrvDeriv1, d1, {e.deriv[0].x / d1, e.deriv[0].y / d1}},
                        {kCdKrvDeriv2, d2, {e.deriv[1].x / d2, e.deriv[1].y / d2}}};
  for (const Case& cs : cases) {
    const std::vector<JsCdKrvTooth> t = Teeth(&c.c, 4, cs.mode);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NEAR(t[0].value, cs.value, 1e-12) << cs.mode;
    if (cs.mode != kCdKrvSpeed) {
      EXPECT_NEAR(t[0].dir[0], cs.dir[0], 1e-12) << cs.mode;
      EXPECT_NEAR(t[0].dir[1], cs.dir[1], 1e-12) << cs.mode;
    }
  }
}

TEST_F(CdCvKrv, TeethAreScaledByValueAndFlipped) {
  Curve c = Cubic(0.1, 0.3);
  const JsNurbCurv* curves[1] = {&c.c};
  View(10.0);
  JsListObj* plain = nullptr;
  JsListObj* flipped = nullptr;
  ASSERT_EQ(CdCvCombTeethGet(1, curves, 2.0, 4, 0, kCdKrvCurvature, &plain), 0);
  ASSERT_EQ(CdCvCombTeethGet(1, curves, 2.0, 4, 1, kCdKrvCurvature, &flipped), 0);
  // CdCvCombSample is given no scale and returns the direction and the value apart, so its teeth
  // serve as the reference for both scaled lists.
  const std::vector<JsCdKrvTooth> unit = Teeth(&c.c, 4);
  const auto* p = static_cast<const JsCdKrvTooth*>(plain->data);
  const auto* f = static_cast<const JsCdKrvTooth*>(flipped->data);
  ASSERT_EQ(plain->count, 4);
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) {
      // The view's size 10 times the scale 2 times the curvature.
      EXPECT_NEAR(p[i].dir[k], unit[i].dir[k] * unit[i].value * 20.0, 1e-9);
      EXPECT_NEAR(f[i].dir[k], -p[i].dir[k], 1e-12);
    }
  JkListDel(&plain);
  JkListDel(&flipped);
}

TEST_F(CdCvKrv, OutlineClosesOnlyClosedCurves) {
  Curve open = Cubic(0.1, 0.3);
  Curve closed = Cubic(0.1, 0.3);
  closed.c.kv.closed = 1;
  struct Case {
    const JsNurbCurv* crv;
    int teeth, segs;
  };
  // Both rows ask for 4 teeth. The open curve joins its 4 tips with 3 segments; the closed one
  // drops the tooth at its end, and its 3 tips need a third segment to get back to the first.
  const Case cases[] = {{&open.c, 4, 3}, {&closed.c, 3, 3}};
  for (const Case& cs : cases) {
    const JsNurbCurv* curves[1] = {cs.crv};
    JsListObj* teeth = nullptr;
    JsListObj* segs = nullptr;
    ASSERT_EQ(CdCvCombTeethGet(1, curves, 1.0, 4, 0, kCdKrvCurvature, &teeth), 0);
    ASSERT_EQ(teeth->count, cs.teeth);
    ASSERT_EQ(CdCvCombOutline(teeth, &segs), 0);
    ASSERT_EQ(segs->count, cs.segs);
    const auto* t = static_cast<const JsCdKrvTooth*>(teeth->data);
    const auto* s = static_cast<const JsCdKrvSeg*>(segs->data);
    const int last = cs.teeth - 1;
    const JsCdKrvSeg& end = s[cs.segs - 1];
    // Open: the last segment runs into the last tip; closed: back to the first.
    const JsCdKrvTooth& to = cs.crv->kv.closed ? t[0] : t[last];
    // The directions from CdCvCombTeethGet are already scaled, so a tip is the foot plus dir with
    // no further factor.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(end.p1[k], to.pnt[k] + to.dir[k], 1e-12);
    JkListDel(&teeth);
    JkListDel(&segs);
  }
}

TEST_F(CdCvKrv, StreamOfAnOpenCombHasCrossesAtBothEnds) {
  Curve c = Cubic(0.1, 0.3);
  const JsNurbCurv* curves[1] = {&c.c};
  int n = 0;
  float* v = nullptr;
  ASSERT_EQ(CdCvKrvGetDispData(1, curves, 1.0, 4, 0, kCdKrvCurvature, &n, &v), 0);
  // Pen, 4 teeth, 2 crosses of 2 lines, the outline's pen and 3 segments.
  const std::vector<int> want = {26, 2, 2, 2, 2, 2, 2, 2, 2, 26, 2, 2, 2};
  EXPECT_EQ(Kinds(n, v), want);
  EXPECT_EQ(v[0], 13.0f);
  EXPECT_EQ(n, 1 + 6 + 11 * 7 + 6);
  // The first pen is colour kind 0, the outline's kind 1 (against the
  // default light background they are kept).
  EXPECT_EQ(v[2], 64.0f);
  EXPECT_EQ(v[3], 180.0f);
  EXPECT_EQ(v[4], 204.0f);
  // The second pen follows the count, the first pen and 8 lines of 7 values, so it starts at
  // v[63].
  const int pen2 = 1 + 6 + 8 * 7;
  EXPECT_EQ(v[pen2 + 1], 205.0f);
  EXPECT_EQ(v[pen2 + 2], 48.0f);
  EXPECT_EQ(v[pen2 + 3], 164.0f);
  JkMemFree(&v);

  // Another mode draws no outline; a closed curve has a start cross only.
  c.c.kv.closed = 1;
  n = 0;
  ASSERT_EQ(CdCvKrvGetCop(1, curves, 1.0, 4, 0, kCdKrvDeriv1, &n, &v), 0);
  // Three teeth and the two lines of the start cross. CdCvKrvGetCop makes no pen item here, unlike
  // CdCvKrvGetDispData above.
  const std::vector<int> want2 = {2, 2, 2, 2, 2};
  EXPECT_EQ(Kinds(n, v), want2);
  JkMemFree(&v);
}

TEST_F(CdCvKrv, DrawnTeethAndOutlineThroughTheDisplay) {
  Curve c = Cubic(0.1, 0.3);
  const JsNurbCurv* curves[1] = {&c.c};
  GlRecClear();
  // The mode is the fifth argument here but the sixth in CdCvCombTeethGet and the stream
  // functions. The drawing also has no end crosses, so 4 teeth and 3 outline segments are all its
  // lines.
  ASSERT_EQ(CdCvDrawCombTeeth(1, curves, 1.0, 4, kCdKrvCurvature, 0, 1), 0);
  EXPECT_EQ(GlRecCountOf("entry.line"), 4 + 3);
  EXPECT_EQ(GlRecCountOf("entry.wireAt"), 2);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.wireAt", 0), &e), 0);
  EXPECT_EQ(e.ints[1], 64);
  GlRecClear();
  ASSERT_EQ(CdCvDrawCombTeeth(1, curves, 1.0, 4, kCdKrvDeriv2, 0, 0), 0);
  EXPECT_EQ(GlRecCountOf("entry.line"), 4);
  ASSERT_EQ(GlRecGet(GlRecFind("entry.wireAt", 0), &e), 0);
  EXPECT_EQ(e.ints[1], 128);
  EXPECT_EQ(e.ints[2], 204);
  EXPECT_EQ(e.ints[3], 221);
}

TEST_F(CdCvKrv, InflectionOfTheCubicParabola) {
  // y = x^3 on [-0.5, 0.5] turns at x = 0 (t = 0.5); 4 control points and a
  // length below 4 search by sampling.
  Curve c = Cubic(-0.5, 1.0);
  JsListObj* list = nullptr;
  ASSERT_EQ(CdCvInflectionPntGet(&c.c, &list), 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 1);
  const auto* p = static_cast<const JsCdCrvPnt*>(list->data);
  EXPECT_NEAR(p[0].t, 0.5, 1e-8);
  EXPECT_NEAR(p[0].pnt[0], 0.0, 1e-8);
  EXPECT_NEAR(p[0].pnt[1], 0.0, 1e-8);
  JkListDel(&list);

  // Scaled up by 10 the curve is longer than its control point count: the
  // control polygon search finds the same place.
  Curve big = Cubic(-0.5, 1.0);
  // Scaling in place works because c.cps points at this vector's buffer. The length grows from
  // about 1.05 to about 10.5, past the 4 control points, while the inflection keeps its parameter.
  for (double& v : big.cps) v *= 10.0;
  ASSERT_EQ(CdCvInflectionPntGet(&big.c, &list), 0);
  ASSERT_EQ(list->count, 1);
  p = static_cast<const JsCdCrvPnt*>(list->data);
  EXPECT_NEAR(p[0].t, 0.5, 1e-8);
  JkListDel(&list);
}

TEST_F(CdCvKrv, CurvesThatAreNotSearched) {
  // Three control points, a straight shape mark and a line kind each stop the search. The last two
  // cases use the cubic that does have an inflection, so the empty answer comes from the mark.
  Curve three(2, {0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 1, 0, 2, 0, 0});
  Curve straight = Cubic(-0.5, 1.0);
  straight.c.shape = JK_SHAPE_STRAIGHT;
  Curve line = Cubic(-0.5, 1.0);
  line.c.kind = JK_CRV_LINE;
  for (const JsNurbCurv* c : {&three.c, &straight.c, &line.c}) {
    // The value 1 must not be dereferenced. It shows that the function writes null itself and does
    // not leave the caller's pointer as it was.
    JsListObj* list = reinterpret_cast<JsListObj*>(1);
    EXPECT_EQ(CdCvInflectionPntGet(c, &list), 0);
    EXPECT_EQ(list, nullptr);
    int n = 0;
    float* v = nullptr;
    // Status 1 with nothing written marks a curve that was not searched; a searched curve without
    // inflections gives status 0 and a stream holding the count 0.
    EXPECT_EQ(CdCvInflectionPntGenDisp(c, &n, &v), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(v, nullptr);
  }
  // The outputs start at 5 so that the zeros below prove they were written. A null last argument
  // is accepted when no list of peaks is wanted.
  double t = 5, r = 5, p[3] = {5, 5, 5}, vec[3] = {5, 5, 5};
  EXPECT_EQ(CdCvMinRadGet(&straight.c, &t, &r, p, vec, nullptr), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(t, 0.0);
  EXPECT_EQ(p[0], 0.0);
}

TEST_F(CdCvKrv, InflectionMarkers) {
  // None on an empty stream: the stream {0}.
  Curve convex = Cubic(0.1, 0.3);
  int n = 0;
  float* v = nullptr;
  ASSERT_EQ(CdCvInflectionPntGenDisp(&convex.c, &n, &v), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(v[0], 0.0f);
  JkMemFree(&v);
  // One inflection: one marker {13, 8, 4, 3, point}.
  Curve s = Cubic(-0.5, 1.0);
  n = 0;
  ASSERT_EQ(CdCvInflectionPntGenDisp(&s.c, &n, &v), 0);
  ASSERT_EQ(n, 8);
  const float want[5] = {1, 13, 8, 4, 3};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(v[k], want[k]) << k;
  EXPECT_NEAR(v[5], 0.0f, 1e-6);
  JkMemFree(&v);
}

TEST_F(CdCvKrv, MinimumRadiusAtTheCurvaturePeak) {
  // y = x^3 has its greatest curvature at x = 45^(-1/4).
  Curve c = Cubic(0.0, 1.0);
  double t = 0, r = 0, p[3], vec[3];
  JsListObj* peaks = nullptr;
  ASSERT_EQ(CdCvMinRadGet(&c.c, &t, &r, p, vec, &peaks), 0);
  // Here x is about 0.386 and the curvature about 1.762, so the radius is about 0.567.
  const double x = std::pow(45.0, -0.25), k = 6 * x / std::pow(1 + 9 * x * x * x * x, 1.5);
  EXPECT_NEAR(r, 1.0 / k, 1e-3);
  // The position gets a wider tolerance than the radius because curvature is flat around its peak,
  // so a small shift in x hardly changes it. The next check is tight: whatever parameter was
  // found, the point must lie on the curve.
  EXPECT_NEAR(p[0], x, 0.05);
  EXPECT_NEAR(p[1], p[0] * p[0] * p[0], 1e-9);
  ASSERT_NE(peaks, nullptr);
  ASSERT_EQ(peaks->count, 1);
  EXPECT_EQ(static_cast<const JsCdCrvPnt*>(peaks->data)[0].t, t);
  JkListDel(&peaks);

  // Rising all the way to the end: no peak, no label.
  Curve rise = Cubic(0.05, 0.25);
  ASSERT_EQ(CdCvMinRadGet(&rise.c, &t, &r, p, vec, &peaks), 0);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(peaks, nullptr);
  int n = 0;
  float* v = nullptr;
  ASSERT_EQ(CdCvPeakPntGenDisp(&rise.c, 0, &n, &v), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(v, nullptr);
}

TEST_F(CdCvKrv, PeakMarkersAndTheRadiusLabel) {
  Curve c = Cubic(0.0, 1.0);
  double t = 0, r = 0, p[3], vec[3];
  ASSERT_EQ(CdCvMinRadGet(&c.c, &t, &r, p, vec, nullptr), 0);
  char text[40];
  std::snprintf(text, sizeof text, "R%g", r);
  const int chars = static_cast<int>(std::strlen(text));
  struct Case {
    int mode;
    std::vector<int> kinds;
  };
  const Case cases[] = {{0, {12, 15, 2, 16}}, {1, {13}}, {2, {13, 12, 15, 2, 16}}};
  for (const Case& cs : cases) {
    int n = 0;
    float* v = nullptr;
    ASSERT_EQ(CdCvPeakPntGenDisp(&c.c, cs.mode, &n, &v), 0) << cs.mode;
    EXPECT_EQ(Kinds(n, v), cs.kinds) << cs.mode;
    if (cs.mode == 1) {
      const float want[4] = {13, 6, 6, 2};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(v[1 + k], want[k]);
    } else {
      // In mode 2 the marker's 7 values come first, so the label's pen starts at 1 + 7 = 8.
      const int label = cs.mode == 0 ? 1 : 8;
      const float pen[4] = {12, 7, 0, 1};
      for (int k = 0; k < 4; ++k) EXPECT_EQ(v[label + k], pen[k]);
      // The arrow from q = point + vector x 0.06 to the point, size -0.8.
      const float* a = v + label + 4;
      EXPECT_NEAR(a[1], p[0] + vec[0] * 0.06, 1e-6);
      EXPECT_NEAR(a[4], p[0], 1e-6);
      EXPECT_EQ(a[7], -0.8f);
      // The arrow's 8 values and the line's 7 come before the text item. Its character count is at
      // s[4] and the characters follow as one float apiece; the ASSERT keeps the loop within the
      // text.
      const float* s = a + 8 + 7;
      EXPECT_EQ(s[0], 16.0f);
      ASSERT_EQ(s[4], static_cast<float>(chars));
      for (int k = 0; k < chars; ++k) EXPECT_EQ(s[5 + k], static_cast<float>(text[k]));
    }
    JkMemFree(&v);
  }
}

TEST_F(CdCvKrv, ControlPolygon) {
  Curve c = Cubic(0.1, 0.3);
  GlRecClear();
  ASSERT_EQ(CdCvDrawNetNoUse(&c.c, -1, 4, -1, 2, kCdNetPoints | kCdNetLines), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 4);
  EXPECT_EQ(GlRecCountOf("entry.line"), 3);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.wireAt", 0), &e), 0);
  EXPECT_EQ(e.ints[1], 64);
  EXPECT_EQ(e.ints[2], 180);
  EXPECT_EQ(e.ints[3], 210);
  EXPECT_EQ(e.ints[4], 2);
  GlRecClear();
  ASSERT_EQ(CdCvDrawNetNoUse(&c.c, -1, 4, -1, 2, kCdNetLines), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
  EXPECT_EQ(CdCvDrawNetNoUse(nullptr, 0, 0, 0, 0, 3), 1);
}

TEST(CdCopStreamGrow, NewAndGrownStreams) {
  int n = 0, at = -1;
  float* v = nullptr;
  // A new stream needs one value for the count plus 3 for the item, so the item starts at 1. The
  // second call appends at the old length 4 and raises the count in v[0] to 2.
  ASSERT_EQ(CdCopStreamGrow(3, &n, &v, &at), 0);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(at, 1);
  EXPECT_EQ(v[0], 1.0f);
  ASSERT_EQ(CdCopStreamGrow(2, &n, &v, &at), 0);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(at, 4);
  EXPECT_EQ(v[0], 2.0f);
  EXPECT_EQ(CdCopStreamGrow(2, nullptr, &v, &at), 1);
  EXPECT_EQ(CdCopStreamGrow(-1, &n, &v, &at), 1);
  JkMemFree(&v);
}

TEST(CdCvKrvHelpers, NodesAndSortedParameters) {
  Curve c(3, {0, 0, 0, 0, 0.5, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 0, 2, -1, 0, 3, 0, 0, 4, 1, 0});
  // A node is the mean of the degree knots that follow knot i. For point 2 these are 0, 0.5 and 1,
  // which gives 1.5 / 3.
  const double want[5] = {0, 0.5 / 3, 1.5 / 3, 2.5 / 3, 1};
  for (int i = 0; i < 5; ++i) {
    double node = -1;
    ASSERT_EQ(GetCtrlPtNode(&c.c, i, &node), 0);
    EXPECT_NEAR(node, want[i], 1e-15) << i;
  }
  double node = 0;
  EXPECT_EQ(GetCtrlPtNode(&c.c, 5, &node), 1);
  EXPECT_EQ(GetCtrlPtNode(&c.c, -1, &node), 1);
  // Nearly equal values count as duplicates: 3 + 1e-13 merges into 3 and the exact 3 stays. The
  // array is sorted in place and n drops from 6 to 4.
  double v[6] = {3, 1, 2, 1, 3 + 1e-13, 0.5};
  int n = 6;
  ASSERT_EQ(SortRemoveDuplicate(&n, v), 0);
  ASSERT_EQ(n, 4);
  const double sorted[4] = {0.5, 1, 2, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], sorted[i]);
}

}  // namespace
