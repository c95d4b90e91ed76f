// The same-geometry test: two records of one surface, a surface moved or
// reparametrised, curves in either sense, mixed kinds and bad input.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "GeomTestUtil.h"
#include "geom/GeomRecog.h"
#include "geom/GeomXform.h"

using namespace geomtest;
using hardtest::CurveEnt;
using hardtest::SurfEnt;

namespace {

// Each record is compared with the cylinder in both orders, and only positions at equal (u, v)
// count. The copies are made before any edit, so moving or shifting one leaves a as the fixed
// reference.
TEST(GeomSameTest, SurfacesAreTheSameOnlyPointForPointAtEqualParameters) {
  JsNurbSurf* a = Cylinder(1.0, 2.0);
  JsNurbSurf* copy = JkSrfCpy(a);
  JsNurbSurf* moved = JkSrfCpy(a);
  // A row-major matrix with the translation in its last column: z rises by 1e-3. The case
  // tolerances lie on either side of that, 1e-6 below it and 1e-2 above, so the same moved surface
  // gives 0 and then 1.
  const double lift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1e-3, 0, 0, 0, 1};
  ASSERT_EQ(JkSrfXform(moved, lift), 0);
  JsNurbSurf* shifted = JkSrfCpy(a);
  // The same points, reached at other v parameters.
  for (int i = 0; i < shifted->vk.nknots; ++i) shifted->vk.knots[i] += 1.0;
  // The domain ends must move with the knots, or the record would claim a domain its knot vector
  // no longer matches.
  shifted->vk.t0 += 1.0;
  shifted->vk.t1 += 1.0;
  struct Case {
    const char* name;
    JsNurbSurf* b;
    double tol;
    int same;
  };
  const Case cases[] = {
      {"a copy", copy, 1e-6, 1},
      {"moved by more than the tolerance", moved, 1e-6, 0},
      {"moved by less than the tolerance", moved, 1e-2, 1},
      {"other parameters", shifted, 1e-6, 0},
  };
  for (const Case& c : cases) {
    const JsGeomEnt ea = SurfEnt(a), eb = SurfEnt(c.b);
    EXPECT_EQ(JkGeomSame(&ea, &eb, c.tol), c.same) << c.name;
    EXPECT_EQ(JkGeomSame(&eb, &ea, c.tol), c.same) << c.name;
  }
  JkSrfFree(a);
  JkSrfFree(copy);
  JkSrfFree(moved);
  JkSrfFree(shifted);
}

TEST(GeomSameTest, CurvesAreTheSameInEitherSenseAsTheGapTestFinds) {
  // ar ends 1e-3 away from the end of ab, a thousand times the 1e-6 it is compared with.
  const double p[3] = {0, 0, 0}, q[3] = {1, 0, 0}, r[3] = {1, 1e-3, 0};
  JsNurbCurv *ab = nullptr, *ba = nullptr, *ar = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, p, q, 0.0, &ab), 0);
  ASSERT_EQ(JkNrbMkCrv(1, 3, q, p, 0.0, &ba), 0);
  ASSERT_EQ(JkNrbMkCrv(1, 3, p, r, 0.0, &ar), 0);
  const JsGeomEnt e1 = CurveEnt(ab), e2 = CurveEnt(ba), e3 = CurveEnt(ar);
  EXPECT_EQ(JkGeomSame(&e1, &e2, 1e-9), 1);
  EXPECT_EQ(JkGeomSame(&e1, &e3, 1e-6), 0);
  int sense = 0;
  double gap = 0;
  ASSERT_EQ(JkGeomSameGap(&e1, &e2, 1e-9, &sense, &gap), 0);
  // The yes or no of JkGeomSame hides the direction; the gap test reports it, with -1 for curves
  // that run opposite ways.
  EXPECT_EQ(sense, -1);
  JkCrvFree(ab);
  JkCrvFree(ba);
  JkCrvFree(ar);
}

TEST(GeomSameTest, MixedKindsAndBadInputAreNotTheSame) {
  JsNurbSurf* s = Cylinder(1.0, 2.0);
  const double p[3] = {0, 0, 0}, q[3] = {1, 0, 0};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, p, q, 0.0, &c), 0);
  const JsGeomEnt es = SurfEnt(s), ec = CurveEnt(c);
  // The count starts from zero, so the check below shows that comparing a surface with a curve is
  // an ordinary "no" and raises no alert.
  JkErrTestClear();
  EXPECT_EQ(JkGeomSame(&es, &ec, 1e-6), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  JkErrDisable();
  // A missing entity and a negative tolerance also give 0, so a caller cannot tell bad input from
  // different geometry by the result alone.
  EXPECT_EQ(JkGeomSame(&es, nullptr, 1e-6), 0);
  EXPECT_EQ(JkGeomSame(&es, &es, -1.0), 0);
  JkErrEnable();
  JkSrfFree(s);
  JkCrvFree(c);
}

}  // namespace
