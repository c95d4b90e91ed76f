// The projections and placements of drafting dimensions: ProjPntOnPlane,
// JkXformPntTo2D, JkMat3Crv, JkCSEto3DArc.
#include <gtest/gtest.h>

#include <cmath>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPoint.h"
#include "geom/GeomXform.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

TEST(GeomDraftProj, ProjPntOnPlaneMeetsThePlaneAlongTheDirection) {
  const JsPoint p{1.0, 2.0, 0.0}, d{0.0, 1.0, 1.0}, o{0.0, 0.0, 5.0}, n{0.0, 0.0, 2.0};
  JsPoint q{};
  ASSERT_EQ(ProjPntOnPlane(&p, &d, &o, &n, &q), 0);
  EXPECT_DOUBLE_EQ(q.x, 1.0);
  EXPECT_DOUBLE_EQ(q.y, 7.0);
  EXPECT_DOUBLE_EQ(q.z, 5.0);
  // Along the plane or with a zero direction there is no meeting point.
  const JsPoint along{1.0, 0.0, 0.0}, zero{};
  JsPoint kept{9.0, 9.0, 9.0};
  EXPECT_EQ(ProjPntOnPlane(&p, &along, &o, &n, &kept), 1);
  EXPECT_EQ(ProjPntOnPlane(&p, &zero, &o, &n, &kept), 1);
  EXPECT_EQ(ProjPntOnPlane(&p, &d, &o, &zero, &kept), 1);
  EXPECT_EQ(ProjPntOnPlane(nullptr, &d, &o, &n, &kept), 1);
  EXPECT_DOUBLE_EQ(kept.x, 9.0);
}

TEST(GeomDraftProj, XformPntTo2DKeepsXAndY) {
  double m4[16] = {0, -1, 0, 3, 1, 0, 0, 4, 0, 0, 1, 5, 0, 0, 0, 1};
  const JsPoint p{1.0, 2.0, 7.0};
  JsPoint2 q{};
  ASSERT_EQ(JkXformPntTo2D(m4, &p, &q), 0);
  EXPECT_DOUBLE_EQ(q.u, 1.0);
  EXPECT_DOUBLE_EQ(q.v, 5.0);
  EXPECT_EQ(JkXformPntTo2D(nullptr, &p, &q), 1);
}

TEST(GeomDraftProj, Mat3CrvMovesACurveUnlessTheFlagSaysIdentity) {
  const double a[3] = {0.0, 0.0, 0.0}, b[3] = {1.0, 0.0, 0.0};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(MakeLine(a, b, 3, &c), 0);
  JsMat3 m{};
  m.m[0][1] = -1.0;  // x goes to y
  m.m[1][0] = 1.0;
  m.m[2][2] = 1.0;
  m.m[0][3] = 10.0;
  ASSERT_EQ(JkMat3Crv(&m, c), 0);
  JsPoint e{};
  ASSERT_EQ(JkCrvEvalEndPnt(c, 1, &e), 0);
  EXPECT_NEAR(e.x, 10.0, 1e-12);
  EXPECT_NEAR(e.y, 1.0, 1e-12);
  m.ident = 1;  // the entries are not read
  ASSERT_EQ(JkMat3Crv(&m, c), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(c, 1, &e), 0);
  EXPECT_NEAR(e.x, 10.0, 1e-12);
  EXPECT_EQ(JkMat3Crv(&m, nullptr), 1);
  JkCrvFree(&c);
}

TEST(GeomDraftProj, CSEto3DArcFramesTheArcAtItsStart) {
  const JsPoint ctr{1.0, 1.0, 0.0}, s{3.0, 1.0, 0.0}, n{0.0, 0.0, 1.0};
  struct Case {
    JsPoint end;
    double a1;
  } cases[] = {
      {{1.0, 3.0, 0.0}, M_PI / 2},     // a quarter
      {{1.0, -1.0, 0.0}, 1.5 * M_PI},  // three quarters
      {{3.0, 1.0, 0.0}, kTwoPi},       // on the start: a whole turn
  };
  for (const Case& k : cases) {
    JsArc3Form arc{};
    ASSERT_EQ(JkCSEto3DArc(2, &ctr, &s, &k.end, &n, &arc), 0);
    EXPECT_DOUBLE_EQ(arc.radius, 2.0);
    EXPECT_DOUBLE_EQ(arc.a0, 0.0);
    EXPECT_NEAR(arc.a1, k.a1, 1e-12);
    EXPECT_DOUBLE_EQ(arc.place[0][0], 1.0);  // x axis towards the start
    EXPECT_DOUBLE_EQ(arc.place[1][1], 1.0);  // y = z x x
    EXPECT_DOUBLE_EQ(arc.place[2][2], 1.0);
    EXPECT_DOUBLE_EQ(arc.place[0][3], 1.0);
    EXPECT_DOUBLE_EQ(arc.place[1][3], 1.0);
  }
  // The other sense of the normal runs the other way round.
  const JsPoint down{0.0, 0.0, -1.0}, q{1.0, 3.0, 0.0};
  JsArc3Form arc{};
  ASSERT_EQ(JkCSEto3DArc(2, &ctr, &s, &q, &down, &arc), 0);
  EXPECT_NEAR(arc.a1, 1.5 * M_PI, 1e-12);
  // Refused: another mode, a start on the centre, a normal along the start.
  const JsPoint along{1.0, 0.0, 0.0};
  arc.radius = 7.0;
  EXPECT_EQ(JkCSEto3DArc(1, &ctr, &s, &q, &n, &arc), 1);
  EXPECT_EQ(JkCSEto3DArc(2, &ctr, &ctr, &q, &n, &arc), 1);
  EXPECT_EQ(JkCSEto3DArc(2, &ctr, &s, &q, &along, &arc), 1);
  EXPECT_DOUBLE_EQ(arc.radius, 7.0);
}
}  // namespace
