#pragma once
// Free-form surfaces of revolution that are exactly a sphere, a cone or a
// torus, for the tests of the face primitive fix.
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"

namespace primshapes {

// The profile turned about the z axis through the origin over [0, a1].
inline JsNurbSurf* Revolve(JsNurbCurv* profile, double a1) {
  JsRevDef def{};
  def.origin = {0, 0, 0};
  def.axis = {0, 0, 1};
  def.profile = profile;
  def.a0 = 0.0;
  def.a1 = a1;
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
  JkCrvFree(&profile);
  return srf;
}

// The arc of radius r about c in the xz plane from angle a0 to a1, angle 0
// along x0 and a quarter turn along y0 (both in the xz plane).
inline JsNurbCurv* XzArc(JsPoint c, double r, JsPoint x0, JsPoint y0, double a0, double a1) {
  const JsPoint n{x0.y * y0.z - x0.z * y0.y, x0.z * y0.x - x0.x * y0.z, x0.x * y0.y - x0.y * y0.x};
  JsArc3Form f{{{x0.x, y0.x, n.x, c.x}, {x0.y, y0.y, n.y, c.y}, {x0.z, y0.z, n.z, c.z}, {0, 0, 0, 1}}, r, a0, a1};
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &crv), 0);
  return crv;
}

// A sphere of radius r about the origin: meridian from the south pole over
// [0, m] turned over [0, a1].
inline JsNurbSurf* Sphere(double r, double m, double a1) {
  return Revolve(XzArc({0, 0, 0}, r, {0, 0, -1}, {1, 0, 0}, 0.0, m), a1);
}

// A torus about z, tube centre radius R, tube radius r.
inline JsNurbSurf* Torus(double R, double r) {
  JsCircle3Form f{{{1, 0, 0, R}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}, r};
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkNrbMkCrv(20, 3, &f, 0.0, &crv), 0);
  return Revolve(crv, 2.0 * M_PI);
}

}  // namespace primshapes
