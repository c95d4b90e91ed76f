#pragma once
// Recognition of analytic forms from samples (internal).
#include "geom/GeomKern.h"

namespace geomrec {

enum FormKind { kNone = 0, kPlane, kCylinder, kCone, kSphere, kTorus };

// A recognised surface: origin (plane point, a point of the axis, the apex of
// a cone, the centre of a sphere or torus), axis (plane normal, or the axis
// direction), r1 (radius; torus: major), r2 (torus: minor; cone: sine of the
// half angle), and the parameter along which the surface curves (1 u, 2 v).
struct SrfForm {
  FormKind kind = kNone;
  geomk::V3 origin, axis;
  double r1 = 0, r2 = 0;
  int curvedDir = 0;
};
// The first form that every sample of the surface matches within tol
// (plane, sphere, cylinder, cone, torus). false: none.
bool recogSrf(const geomk::Srf& s, double tol, SrfForm& f);
// Only the named form.
bool isForm(const geomk::Srf& s, double tol, FormKind k, SrfForm& f);

}  // namespace geomrec
