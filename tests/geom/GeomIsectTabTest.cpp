// The geometry calls of the intersection tables: self-crossings as general
// records, the curve identity test, the straight continuation of a curve and
// the nearest point of a segment.
#include <gtest/gtest.h>

#include <cmath>

#include "GeomHardUtil.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsectTab.h"

using namespace hardtest;

namespace {

// The symmetric cubic loop: it crosses itself on x = 1 at t and 1 - t.
JsNurbCurv* Loop() {
  // Mirroring x about 1 swaps the control points end for end, so C(t) and C(1 - t) share y. Their
  // x agree where t(1 - t) = 1/7, at about 0.173 and 0.827.
  const double d[8] = {0, 0, 3, 2, -1, 2, 2, 0};
  return Cubic2(d);
}

TEST(GeomIsectTab, ACurveCrossingItselfGivesOnePointRecord) {
  JsNurbCurv* c = Loop();
  JsNurbSurf* plane = Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 4, 4);
  ASSERT_NE(c, nullptr);
  // The same curve is tried alone and as a curve on a surface; one crossing at x = 1 is expected
  // both times.
  for (JsNurbSurf* srf : {static_cast<JsNurbSurf*>(nullptr), plane}) {
    SCOPED_TRACE(srf ? "on the plane" : "in its own space");
    const JsRefineCtx ctx{srf, 1e-7};
    int n = -1;
    JsGenIsect* recs = nullptr;
    ASSERT_EQ(CrvSelfGenIsect(c, &ctx, 1, 0, &n, &recs), 0);
    ASSERT_EQ(n, 1);
    const JsGenIsect& r = recs[0];
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.side[0].type, 0);
    EXPECT_EQ(r.side[1].type, 0);
    // The smaller parameter comes first, so the crossing is reported once and not again with its
    // sides swapped.
    EXPECT_LT(r.side[0].par[0], r.side[1].par[0]);
    EXPECT_NEAR(r.side[0].par[0] + r.side[1].par[0], 1.0, 1e-6);
    EXPECT_NEAR(r.res.pnt.x, 1.0, 1e-6);
    for (int s = 0; s < 2; ++s) {
      // The record refers to the caller's own curve and surface, not to copies, so both are freed
      // only after the table.
      EXPECT_EQ(r.ent[s].crv, c);
      EXPECT_EQ(r.ent[s].srf, srf);
      EXPECT_EQ(r.ent[s].id, -1);
    }
    FreeGenIsecTbl(n, recs);
  }
  JkSrfFree(plane);
  JkCrvFree(c);
}

TEST(GeomIsectTab, AStraightCurveAndBadArgumentsGiveNoRecords) {
  JsNurbCurv* line = Line(P(0, 0), P(2, 1), 2);
  const JsRefineCtx ctx{nullptr, 1e-7};
  int n = -1;
  // A non-null start value that is never followed; it proves that the call clears the pointer when
  // it finds nothing.
  JsGenIsect* recs = reinterpret_cast<JsGenIsect*>(&n);
  ASSERT_EQ(CrvSelfGenIsect(line, &ctx, 1, 0, &n, &recs), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(recs, nullptr);
  EXPECT_EQ(CrvSelfGenIsect(nullptr, &ctx, 1, 0, &n, &recs), 1);
  EXPECT_EQ(CrvSelfGenIsect(line, nullptr, 1, 0, &n, &recs), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(CrvSelfGenIsect(line, &ctx, 1, 0, nullptr, &recs), 1);
  JkCrvFree(line);
}

TEST(GeomIsectTab, CurvesAreOneWithinTheToleranceInEitherSense) {
  JsNurbCurv* a = Line(P(0, 0, 0), P(4, 0, 0));
  struct Case {
    JsPoint p, q;
    int same;
  } cases[] = {
      {P(0, 0, 0), P(4, 0, 0), 1},        // the same line
      {P(4, 0, 0), P(0, 0, 0), 1},        // run the other way
      {P(0, 5e-7, 0), P(4, 5e-7, 0), 1},  // half the tolerance apart
      {P(0, 2e-6, 0), P(4, 2e-6, 0), 0},  // twice the tolerance apart
      {P(0, 0, 0), P(3, 0, 0), 0},        // a part of it only
  };
  for (const Case& k : cases) {
    JsNurbCurv* b = Line(k.p, k.q);
    // Starts at neither answer, so a call that fails to write it cannot pass.
    int same = -1;
    EXPECT_EQ(JkCrvSame3(a, b, 3, 1e-6, &same), 0);
    EXPECT_EQ(same, k.same) << k.p.y << " " << k.q.x;
    JkCrvFree(b);
  }
  int same = -1;
  EXPECT_EQ(JkCrvSame3(a, nullptr, 3, 1e-6, &same), 1);
  // A refused call answers 0 rather than leaving the old value.
  EXPECT_EQ(same, 0);
  EXPECT_EQ(JkCrvSame3(a, a, 3, 1e-6, nullptr), 1);
  JkCrvFree(a);
}

TEST(GeomIsectTab, ACurveContinuesStraightAndKeepsItsParameters) {
  JsNurbCurv* c = Loop();
  // Sampled first because the extension changes the curve in place.
  JsPoint before[5];
  for (int i = 0; i < 5; ++i) before[i] = CrvPt(c, 0.25 * i);
  JsEvalCurv s{}, e{};
  ASSERT_EQ(JkCrvEvalGeom(c, 0.0, 1, 0, &s), 0);
  ASSERT_EQ(JkCrvEvalGeom(c, 1.0, 1, 0, &e), 0);
  // The two lengths are in parameter units, not distance: the domain 0..1 becomes -0.1..1.2.
  ASSERT_EQ(CrvExtndLinear(c, 0.1, 0.2, 4, 2, 1e-12), 0);
  EXPECT_DOUBLE_EQ(c->kv.t0, -0.1);
  EXPECT_DOUBLE_EQ(c->kv.t1, 1.2);
  for (int i = 0; i < 5; ++i) EXPECT_LT(Dist(CrvPt(c, 0.25 * i), before[i]), 1e-9) << i;
  // The start is (0, 0) with derivative (9, 6), so the new start is (-0.9, -0.6). The end (2, 0)
  // with derivative (9, -6) moves to (3.8, -1.2).
  const JsPoint wantStart = P(s.pnt.x - 0.1 * s.deriv[0].x, s.pnt.y - 0.1 * s.deriv[0].y);
  const JsPoint wantEnd = P(e.pnt.x + 0.2 * e.deriv[0].x, e.pnt.y + 0.2 * e.deriv[0].y);
  EXPECT_LT(Dist(CrvPt(c, -0.1), wantStart), 1e-9);
  EXPECT_LT(Dist(CrvPt(c, 1.2), wantEnd), 1e-9);
  // Halfway along the new start piece: on the tangent line.
  const JsPoint mid = P(s.pnt.x - 0.05 * s.deriv[0].x, s.pnt.y - 0.05 * s.deriv[0].y);
  // Half the parameter step must give half the distance, so the piece keeps the end's speed as
  // well as its direction.
  EXPECT_LT(Dist(CrvPt(c, -0.05), mid), 1e-9);
  JkCrvFree(c);
}

TEST(GeomIsectTab, OneEndOnlyOrNothingAndBadLengths) {
  JsNurbCurv* line = Line(P(0, 0), P(1, 0), 2);
  ASSERT_EQ(CrvExtndLinear(line, 0.0, 0.5, 4, 2, 1e-12), 0);
  EXPECT_DOUBLE_EQ(line->kv.t0, 0.0);
  EXPECT_DOUBLE_EQ(line->kv.t1, 1.5);
  EXPECT_LT(Dist(CrvPt(line, 1.5), P(1.5, 0)), 1e-12);
  // Two zero lengths succeed and change nothing; the domain still ends at 1.5.
  ASSERT_EQ(CrvExtndLinear(line, 0.0, 0.0, 4, 2, 1e-12), 0);
  EXPECT_DOUBLE_EQ(line->kv.t1, 1.5);
  EXPECT_EQ(CrvExtndLinear(line, -0.1, 0.0, 4, 2, 1e-12), 1);
  // One bad length refuses the whole call: the valid 0.1 at the start is not applied either.
  EXPECT_EQ(CrvExtndLinear(line, 0.1, NAN, 4, 2, 1e-12), 1);
  EXPECT_DOUBLE_EQ(line->kv.t0, 0.0);
  EXPECT_DOUBLE_EQ(line->kv.t1, 1.5);
  EXPECT_EQ(CrvExtndLinear(nullptr, 0.1, 0.1, 4, 2, 1e-12), 1);
  JkCrvFree(line);
}

// The two-curve form answers as the three-curve one, in either sense.
TEST(GeomIsectTab, TheTwoCurveFormAnswersAsTheThreeCurveOne) {
  JsNurbCurv* a = Line(P(0, 0, 0), P(4, 0, 0));
  // The first line run backwards, which must still count as the same curve.
  JsNurbCurv* b = Line(P(4, 0, 0), P(0, 0, 0));
  JsNurbCurv* c = Line(P(0, 1, 0), P(4, 1, 0));
  int same = -1;
  EXPECT_EQ(JkCrvSame2(a, b, 4, 1e-6, &same), 0);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(JkCrvSame2(a, c, 4, 1e-6, &same), 0);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(JkCrvSame2(a, nullptr, 4, 1e-6, &same), 1);
  EXPECT_EQ(same, 0);
  JkCrvFree(a);
  JkCrvFree(b);
  JkCrvFree(c);
}

}  // namespace
