// A curve lying on another curve: on, off, reversed and bad input.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCrvOnCrv.h"

using namespace hardtest;

// Every curve here is straight and 4 or 2 long, so the expected parameters can be worked out by
// hand from the x coordinates.
TEST(GeomCrvOnCrv, SegmentOnALineReportsItsParametersAndSense) {
  JsNurbCurv* edge = Line(P(0, 0, 0), P(4, 0, 0));
  JsNurbCurv* part = Line(P(1, 0, 0), P(3, 0, 0));
  JsNurbCurv* back = Line(P(3, 0, 0), P(1, 0, 0));
  JsNurbCurv* off = Line(P(1, 0.01, 0), P(3, 0.01, 0));
  int how = 7;
  double t0 = -1, t1 = -1;
  ASSERT_EQ(CrvIsOnCrv3d(1e-6, part, edge, 20, &how, &t0, &t1), 1);
  EXPECT_EQ(how, 1);
  const double a = edge->kv.t0, len = edge->kv.t1 - edge->kv.t0;
  // The part runs from x = 1 to x = 3 on an edge of length 4, hence 0.25 and 0.75 of the edge's
  // own range.
  EXPECT_NEAR(t0, a + 0.25 * len, 1e-9);
  EXPECT_NEAR(t1, a + 0.75 * len, 1e-9);
  ASSERT_EQ(CrvIsOnCrv3d(1e-6, back, edge, 0, &how, &t0, &t1), 1);
  EXPECT_EQ(how, -1);
  // t0 belongs to the start of the first curve, here x = 3, so a reversed curve gives the larger
  // parameter first.
  EXPECT_NEAR(t0, a + 0.75 * len, 1e-9);
  EXPECT_EQ(CrvIsOnCrv3d(1e-6, off, edge, 20, &how, &t0, &t1), 0);
  EXPECT_EQ(how, 0);
  // The gap of 0.01 lies between the two tolerances, so only this call accepts it.
  EXPECT_EQ(CrvIsOnCrv3d(0.1, off, edge, 20, &how, &t0, &t1), 1);
  // The longer curve does not lie on the shorter one.
  EXPECT_EQ(CrvIsOnCrv3d(1e-6, edge, part, 20, &how, &t0, &t1), 0);
  for (auto* c : {edge, part, back, off}) JkCrvFree(c);
}

TEST(GeomCrvOnCrv, BadInputAnswersNo) {
  JsNurbCurv* edge = Line(P(0, 0, 0), P(4, 0, 0));
  int how = 7;
  double t0 = 0, t1 = 0;
  EXPECT_EQ(CrvIsOnCrv3d(1e-6, nullptr, edge, 20, &how, &t0, &t1), 0);
  // how held 7 before the call, so 0 shows that a refusal also writes it.
  EXPECT_EQ(how, 0);
  EXPECT_EQ(CrvIsOnCrv3d(-1.0, edge, edge, 20, &how, &t0, &t1), 0);
  EXPECT_EQ(CrvIsOnCrv3d(1e-6, edge, edge, 20, nullptr, &t0, &t1), 0);
  JkCrvFree(edge);
}
