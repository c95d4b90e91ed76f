// Parameter-space steps: JkCrvParalVec, JkSrfApproxParm.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomParamStep.h"

using namespace geomtest;

// The arch's tangent is proportional to (1, 1 - t), which gives the expected parameters: (1,0) at
// t = 1, (1,1) at t = 0 and (1,-1) at t = 2. Its first component is never zero, so (0,1) has no
// match.
TEST(GeomParamStep, ParallelTangentsOfAPlaneCurve) {
  // A quadratic arch (0,0) (1,1) (2,0) over [0, 2]: level at t = 1, steepest
  // (along (1,1) and (1,-1)) at its ends.
  OwnedCrv arch(2, {0, 0, 0, 2, 2, 2}, {0, 0, 1, 1, 2, 0}, 2);
  struct Case {
    JsPoint2 dir;
    std::vector<double> at;
  };
  const Case cases[] = {
      {{1, 0}, {1.0}}, {{-3, 0}, {1.0}},                // opposite and not of unit length: the same
      {{1, 1}, {0.0}}, {{1, -1}, {2.0}}, {{0, 1}, {}},  // never vertical
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir.u * 10 + c.dir.v);
    int n = -1;
    double* ts = nullptr;
    // Finding no parallel tangent is still a success: the status is 0, the count 0 and the array
    // null. Otherwise the array belongs to the caller, who releases it with JkMemFree.
    ASSERT_EQ(JkCrvParalVec(&arch.c, &c.dir, 1e-10, 1e-9, &n, &ts), 0);
    ASSERT_EQ(n, static_cast<int>(c.at.size()));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(ts[i], c.at[static_cast<size_t>(i)], 1e-8);
    if (n == 0) {
      EXPECT_EQ(ts, nullptr);
    }
    JkMemFree(&ts);
  }
  // A zero vector has no direction to be parallel to, so it is refused with status 1 and not
  // answered with an empty result.
  const JsPoint2 zero{0, 0};
  int n = 0;
  double* ts = nullptr;
  EXPECT_EQ(JkCrvParalVec(&arch.c, &zero, 1e-10, 1e-9, &n, &ts), 1);
  EXPECT_EQ(JkCrvParalVec(nullptr, &cases[0].dir, 1e-10, 1e-9, &n, &ts), 1);
}

// The step is checked through its image su * step[0] + sv * step[1] and not by its own numbers, so
// the test holds whatever speed the plane's parameters have. The 0.7 along z must vanish from that
// image.
TEST(GeomParamStep, DisplacementAsAParameterStep) {
  JsPlaneDef pd{4.0, 2.0, JgIdentMat3};
  JsNurbSurf* pl = nullptr;
  ASSERT_EQ(JkNrbMkSrf(0, &pd, &pl), 0);
  const double uv[2] = {1.0, 0.5};
  const JsPoint disp{0.3, -0.4, 0.7};  // the normal part is left out
  double step[2] = {0, 0};
  ASSERT_EQ(JkSrfApproxParm(pl, uv, &disp, step), 0);
  JsEvalSurf ev{};
  ASSERT_EQ(JkSrfEvalGeom(pl, uv[0], uv[1], 1, &ev), 0);
  // The step's image is the in-plane part of the displacement.
  const double img[3] = {ev.su.x * step[0] + ev.sv.x * step[1], ev.su.y * step[0] + ev.sv.y * step[1],
                         ev.su.z * step[0] + ev.sv.z * step[1]};
  EXPECT_NEAR(img[0], 0.3, 1e-12);
  EXPECT_NEAR(img[1], -0.4, 1e-12);
  EXPECT_NEAR(img[2], 0.0, 1e-12);
  EXPECT_EQ(JkSrfApproxParm(pl, nullptr, &disp, step), 1);
  JkSrfFree(&pl);
}

// Equal values are kept, so both -1.0 entries survive. A null array is accepted only with a count
// of 0.
TEST(GeomParamStep, SortDoubleSortsInPlace) {
  std::vector<double> v = {3.0, -1.0, 2.5, -1.0, 0.0};
  EXPECT_EQ(SortDouble(static_cast<int>(v.size()), v.data()), 0);
  EXPECT_EQ(v, (std::vector<double>{-1.0, -1.0, 0.0, 2.5, 3.0}));
  EXPECT_EQ(SortDouble(0, nullptr), 0);
  EXPECT_EQ(SortDouble(2, nullptr), 1);
}
