#pragma once
// Recognition of analytic forms from samples (internal).
#include <cmath>
#include <vector>

#include "geom/GeomKern.h"

namespace geomrec {

enum FormKind { kNone = 0, kPlane, kCylinder, kCone, kSphere, kTorus };

// A recognised surface: origin (plane point, a point of the axis, the apex of
// a cone, the centre of a sphere or torus), axis (plane normal, or the axis
// direction), r1 (radius; torus: major), r2 (torus: minor; cone: sine of the
// half angle), and the parameter along which the surface curves (1 u, 2 v).
struct SrfForm {
  FormKind kind = kNone;
  JsPoint origin{}, axis{};
  double r1 = 0, r2 = 0;
  int curvedDir = 0;
};
// The first form that every sample of the surface matches within tol
// (plane, sphere, cylinder, cone, torus). false: none.
bool recogSrf(const geomk::Srf& s, double tol, SrfForm& f);
// Only the named form.
bool isForm(const geomk::Srf& s, double tol, FormKind k, SrfForm& f);

// ---- point fits shared by the surface and curve recognition ----
JsPoint meanOf(const std::vector<JsPoint>& P);
// Principal directions of the points about m (not unit-checked): ax[0] the
// one they spread least along (a plane's normal), ax[2] the one they spread
// most along (a line's direction).
void principal(const std::vector<JsPoint>& P, JsPoint m, JsPoint ax[3]);
// Least-squares circle of the points as seen in the plane through m spanned
// by the unit vectors e1, e2. false when the solution is not finite.
bool circleFit(const std::vector<JsPoint>& P, JsPoint m, JsPoint e1, JsPoint e2, JsPoint& c, double& R2);
// The parameter along which the normal turns more (1 u, 2 v).
int curvedDir(const geomk::Srf& s);

// ---- curve forms ----
struct CrvForm {
  int kind = 0;  // 1 line, 3 arc, 5 circle
  JsPoint p0{}, p1{}, centre{}, normal{}, xdir{};
  double r = 0, a0 = 0, a1 = 0;
};
// Points of the curve, per + 1 in every knot span (slightly off the uniform
// spacing, as for surfaces).
std::vector<JsPoint> crvSamples(const geomk::Crv& c, int per);
// A straight line within tol (not running back on itself).
bool crvLine(const geomk::Crv& c, double tol, CrvForm& f);
// A circular arc or full circle within tol, turning one way.
bool crvCircle(const geomk::Crv& c, double tol, CrvForm& f);

// A tolerance given, or def when it is not a positive finite number.
inline double tolOr(double tol, double def) { return (tol > 0 && std::isfinite(tol)) ? tol : def; }

}  // namespace geomrec
