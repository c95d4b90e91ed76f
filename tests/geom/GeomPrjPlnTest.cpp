// A curve projected onto the plane of a placement.
#include <gtest/gtest.h>

#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomProject.h"

namespace {

std::vector<double> Ends(const JsNurbCurv* c) {
  const double* a = c->cps;
  const double* b = c->cps + (c->ncp - 1) * c->stride;
  return {a[0], a[1], a[2], b[0], b[1], b[2]};
}

TEST(PrjCvToPlnMat, TheCurveInThePlanesCoordinates) {
  const double p[3] = {1, 2, 3}, q[3] = {4, 6, 8};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, p, q, 1e-9, &line), 0);
  struct Case {
    double m4[16];
    std::vector<double> want;
  } cases[] = {
      // The xy plane raised to z = 5: z dropped.
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 5, 0, 0, 0, 1}, {1, 2, 0, 4, 6, 0}},
      // The plane x = 10 with axes y and z: (y, z) of each point.
      {{0, 0, 1, 10, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}, {2, 3, 0, 6, 8, 0}},
  };
  for (const Case& c : cases) {
    JsNurbCurv* out = nullptr;
    ASSERT_EQ(PrjCvToPlnMat(line, c.m4, 1e-9, &out), 0);
    const std::vector<double> got = Ends(out);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.want[k], 1e-12) << k;
    JkCrvFree(&out);
  }
  // A placement without a normal, or none at all, gives no curve.
  const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  JsNurbCurv* out = line;
  EXPECT_EQ(PrjCvToPlnMat(line, flat, 1e-9, &out), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(PrjCvToPlnMat(nullptr, cases[0].m4, 1e-9, &out), 1);
  JkCrvFree(&line);
}

}  // namespace
