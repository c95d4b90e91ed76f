// The base surface enlarged by measured amounts: the percentages of the
// middle lengths, the cap of method 1, closed directions left, a refused
// request leaving the surface whole.
#include <gtest/gtest.h>

#include <vector>

#include "geom/GeomCopy.h"
#include "repair/XsfExtndBaseSrf.h"
#include "split/SrfCenUVLen.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

std::vector<double> Range(const JsNurbSurf* s) {
  return {s->uk.knots[s->uk.degree], s->uk.knots[s->uk.nknots - s->uk.degree - 1], s->vk.knots[s->vk.degree],
          s->vk.knots[s->vk.nknots - s->vk.degree - 1]};
}

void ExpectRange(const JsNurbSurf* s, const std::vector<double>& want) {
  const std::vector<double> got = Range(s);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
}

}  // namespace

TEST(XsfExtndBaseSrf, AmountsBecomePercentagesOfTheMiddleLengths) {
  struct Case {
    int method, extU, sideU;
    double du0, du1;
    int extV, sideV;
    double dv0, dv1;
    std::vector<double> range;
  };
  // The plane is 2 long in u and 4 in v: 150 % of an amount over the length.
  const Case cases[] = {
      {0, 1, 1, 0.0, 0.2, 0, 0, 0, 0, {0, 2.3, 0, 4}},
      {2, 1, 0, 0.2, 0.0, 0, 0, 0, 0, {-0.3, 2, 0, 4}},
      {3, 1, 2, 0.2, 0.4, 1, 2, 0.4, 0.8, {-0.3, 2.6, -0.6, 5.2}},
      {1, 1, 1, 0.0, 2.0, 0, 0, 0, 0, {0, 4, 0, 4}},  // 150 % capped at 100 %
      {4, 1, 1, 0.0, 2.0, 0, 0, 0, 0, {0, 5, 0, 4}},  // no cap for the others
      {0, 0, 1, 0.0, 2.0, 1, 1, 0, 0, {0, 2, 0, 4}},  // nothing asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method * 10 + c.sideU);
    JsNurbSurf* s = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 4);
    ASSERT_EQ(XsfExtndBaseSrf(s, c.method, c.extU, c.sideU, c.du0, c.du1, c.extV, c.sideV, c.dv0, c.dv1), 0);
    ExpectRange(s, c.range);
    JkSrfFree(&s);
  }
}

TEST(XsfExtndBaseSrf, ClosedDirectionIsNotGrown) {
  JsNurbSurf* s = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 4);
  s->uk.closed = 1;
  ASSERT_EQ(XsfExtndBaseSrf(s, 0, 1, 2, 1.0, 1.0, 1, 1, 0.0, 0.4), 0);
  ExpectRange(s, {0, 2, 0, 4.6});
  JkSrfFree(&s);
}

TEST(XsfExtndBaseSrf, RefusedRequestLeavesTheSurface) {
  JsNurbSurf* s = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 4);
  // u would grow, but v's side word is refused: u is not kept grown either.
  EXPECT_EQ(XsfExtndBaseSrf(s, 0, 1, 1, 0.0, 0.2, 1, 3, 0.1, 0.1), 1);
  ExpectRange(s, {0, 2, 0, 4});
  EXPECT_EQ(XsfExtndBaseSrf(s, 0, 1, 1, 0.0, -0.2, 0, 0, 0, 0), 1);
  ExpectRange(s, {0, 2, 0, 4});
  EXPECT_EQ(XsfExtndBaseSrf(nullptr, 0, 1, 1, 0.0, 0.2, 0, 0, 0, 0), 1);
  JkSrfFree(&s);
}

TEST(SrfGetCenUVLen, IsoCurveLengthsAndTheControlPolygonBefore1001) {
  JsNurbSurf* s = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 4);
  JsNurbSurf* cyl = MakeCylSrf(1.0, 2.0);  // u once round, v along the axis
  struct Case {
    int version;
    const JsNurbSurf* srf;
    double u, v;
  };
  const double pi = 3.14159265358979323846;
  const Case cases[] = {
      {2300, s, 2.0, 4.0},
      {1000, s, 2.0, 4.0},
      {2300, cyl, 2 * pi, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    FtrVersion fv(c.version);
    double u = -1, v = -1;
    SrfGetCenUVLen(c.srf, &u, &v);
    EXPECT_NEAR(u, c.u, 1e-9);
    EXPECT_NEAR(v, c.v, 1e-9);
  }
  double u = -1, v = -1;
  SrfGetCenUVLen(nullptr, &u, &v);
  EXPECT_EQ(u, 0.0);
  EXPECT_EQ(v, 0.0);
  JkSrfFree(&cyl);
  JkSrfFree(&s);
}
