// The iso-line test of parameter-space curves: lines of constant v and u,
// curves that stay at a point or run across, and bad input.
#include <gtest/gtest.h>

#include "GeomTestUtil.h"
#include "geom/GeomIsoLine.h"

using namespace geomtest;

namespace {

// Checks how CrvIsUvIsoLine classifies a line in the parameter space of a plane, together with the
// constant value and the parameter step it reports. Plane owns the surface for the length of a
// test, while curves from Line2 belong to the caller, who frees them.
struct Plane {
  JsNurbSurf* s = nullptr;
  Plane() {
    JsPlaneDef pd{2.0, 1.0, JgIdentMat3};
    EXPECT_EQ(JkNrbMkSrf(0, &pd, &s), 0);
  }
  ~Plane() { JkSrfFree(s); }
};

JsNurbCurv* Line2(double u0, double v0, double u1, double v1) {
  const double p[2] = {u0, v0}, q[2] = {u1, v1};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(MakeLine(p, q, 2, &c), 0);
  return c;
}

TEST(GeomIsoLine, TellsWhichParameterStaysConstant) {
  struct Case {
    const char* name;
    double u0, v0, u1, v1;
    int iso;
    double val;
  };
  // A drift of 1e-7 is a tenth of the tolerance, so the line still counts as constant v, and the
  // value is the middle of its range. For a curve staying at a point the value is its v.
  const Case cases[] = {
      {"constant v", 0.0, 0.5, 2.0, 0.5, JK_ISO_V, 0.5},
      {"constant u", 1.5, 0.0, 1.5, 1.0, JK_ISO_U, 1.5},
      {"within the step in v", 0.0, 0.25, 2.0, 0.25 + 1e-7, JK_ISO_V, 0.25 + 0.5e-7},
      {"across", 0.0, 0.0, 2.0, 1.0, JK_ISO_NONE, 0.0},
      {"at a point", 1.0, 0.5, 1.0 + 1e-7, 0.5, JK_ISO_POINT, 0.5},
  };
  Plane pl;
  for (const Case& c : cases) {
    JsNurbCurv* crv = Line2(c.u0, c.v0, c.u1, c.v1);
    int iso = -1;
    double val = -1, valTol = -1;
    ASSERT_EQ(CrvIsUvIsoLine(1e-6, crv, pl.s, &iso, &val, &valTol), 0) << c.name;
    EXPECT_EQ(iso, c.iso) << c.name;
    EXPECT_NEAR(val, c.val, 1e-15) << c.name;
    // Parameters are arc length on this plane: the step is the tolerance.
    EXPECT_NEAR(valTol, c.iso == JK_ISO_NONE ? 0.0 : 1e-6, 1e-15) << c.name;
    JkCrvFree(crv);
  }
}

TEST(GeomIsoLine, BadInputFails) {
  Plane pl;
  JsNurbCurv* crv = Line2(0.0, 0.5, 2.0, 0.5);
  const JsPoint a{0, 0, 0}, b{1, 0, 0};
  // A curve with 3D points is not a parameter-space curve and is refused.
  JsNurbCurv* c3 = nullptr;
  ASSERT_EQ(MakeLine(&a, &b, 3, &c3), 0);
  int iso = -1;
  double val = 0, valTol = 0;
  EXPECT_EQ(CrvIsUvIsoLine(1e-6, c3, pl.s, &iso, &val, &valTol), 1);
  // The refusal also resets the kind, so the starting -1 does not survive.
  EXPECT_EQ(iso, JK_ISO_NONE);
  EXPECT_EQ(CrvIsUvIsoLine(0.0, crv, pl.s, &iso, &val, &valTol), 1);
  EXPECT_EQ(CrvIsUvIsoLine(1e-6, crv, nullptr, &iso, &val, &valTol), 1);
  EXPECT_EQ(CrvIsUvIsoLine(1e-6, nullptr, pl.s, &iso, &val, &valTol), 1);
  EXPECT_EQ(CrvIsUvIsoLine(1e-6, crv, pl.s, nullptr, &val, &valTol), 1);
  JkCrvFree(crv);
  JkCrvFree(c3);
}

}  // namespace
