// The taper-cylinder check: analytic cones and cylinders by their own
// geometry, any other surface by its curvature at four sample points.
#include "edit/TaperCylCk.h"

#include <cmath>
#include <initializer_list>

#include "geom/GeomApi.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomRecog.h"
#include "table/TopoErr.h"

namespace {

constexpr double kSampleLo = 0.25;  // the first sample along each parameter, as a share of its range
constexpr double kSampleHi = 0.75;  // the second
constexpr double kStep = 0.01;      // the step towards which a curvature is taken, as a share of the range
constexpr double kNumTolFac = 4.0;  // the numeric test compares within this many tolerances

// One circular section of the surface: its radius and centre.
struct Section {
  double r = 0.0;
  JsPoint c{0.0, 0.0, 0.0};
};

// What the check found, before it is written out.
struct Found {
  int kind = kJkTaperCylNone;
  int curvedDir = 0;
  double r1 = 0.0;
  double r2 = 0.0;
  JsPoint a0{0.0, 0.0, 0.0};
  JsPoint a1{0.0, 0.0, 0.0};
};

bool Finite(double v) { return std::isfinite(v); }

// The section through (u, v) from the curvature towards (u + du, v + dv):
// false when the curvature fails, is not a number or is zero (a straight
// line has no radius).
bool SectionAt(const JsNurbSurf* srf, double u, double v, double du, double dv, Section* s) {
  const JsPoint2 at{u, v}, to{u + du, v + dv};
  double k = 0.0;
  JsPoint c{};
  if (JkSrfKrvAtUv(srf, &at, &to, &k, &c) != 0) return false;
  if (!Finite(k) || k == 0.0) return false;
  s->r = 1.0 / std::fabs(k);
  s->c = c;
  return Finite(s->r) && Finite(c.x) && Finite(c.y) && Finite(c.z);
}

// A section confirmed at a second point of the same section: radius and
// centre there within tol of the first, then both become the means.
bool Confirm(const JsNurbSurf* srf, double u, double v, double du, double dv, double tol, Section* s) {
  Section o;
  if (!SectionAt(srf, u, v, du, dv, &o)) return false;
  if (!(std::fabs(o.r - s->r) <= tol)) return false;
  if (!(JkPt3Dist2Pnt(&o.c, &s->c) <= tol)) return false;
  s->r = 0.5 * (s->r + o.r);
  s->c = JsPoint{0.5 * (s->c.x + o.c.x), 0.5 * (s->c.y + o.c.y), 0.5 * (s->c.z + o.c.z)};
  return true;
}

// The numeric test; false when the surface is not recognised.
bool Numeric(const JsNurbSurf* srf, double tol, Found* f) {
  const double us = srf->uk.t0, vs = srf->vk.t0;
  const double Du = srf->uk.t1 - us, Dv = srf->vk.t1 - vs;
  if (!Finite(Du) || !Finite(Dv) || !(Du > 0.0) || !(Dv > 0.0)) return false;
  const double ua = us + kSampleLo * Du, ub = us + kSampleHi * Du;
  const double va = vs + kSampleLo * Dv, vb = vs + kSampleHi * Dv;
  const double su = kStep * Du, sv = kStep * Dv;
  double ku = 0.0, kv = 0.0;
  {
    const JsPoint2 at{ua, va}, tu{ua + su, va}, tv{ua, va + sv};
    JsPoint cu{}, cv{};
    if (JkSrfKrvAtUv(srf, &at, &tu, &ku, &cu) != 0 || JkSrfKrvAtUv(srf, &at, &tv, &kv, &cv) != 0) return false;
    if (!Finite(ku) || !Finite(kv)) return false;
  }
  const bool alongU = std::fabs(kv) <= std::fabs(ku);
  if (alongU ? std::fabs(kv) > tol : std::fabs(ku) > tol) return false;
  // The step of the curvature, the position of the second section and of
  // each section's confirming point, by the curved direction.
  const double du = alongU ? su : 0.0, dv = alongU ? 0.0 : sv;
  Section first, second;
  if (!SectionAt(srf, ua, va, du, dv, &first)) return false;
  const double u2 = alongU ? ua : ub, v2 = alongU ? vb : va;
  if (!SectionAt(srf, u2, v2, du, dv, &second)) return false;
  const double uc1 = alongU ? ub : ua, vc1 = alongU ? va : vb;
  if (!Confirm(srf, uc1, vc1, du, dv, tol, &first)) return false;
  if (!Confirm(srf, ub, vb, du, dv, tol, &second)) return false;
  f->curvedDir = alongU ? 2 : 1;
  f->r1 = first.r;
  f->r2 = second.r;
  f->a0 = first.c;
  f->a1 = second.c;
  return true;
}

}  // namespace

int JkTaperCylCk(double tol, const JsNurbSurf* srf, int* kind, int* curvedDir, double axisPnt[3], double axisVec[3],
                 double* radius, double* angle, double* radius1) {
  if (kind) *kind = kJkTaperCylNone;
  if (curvedDir) *curvedDir = 0;
  for (double* v : {axisPnt, axisVec})
    if (v) v[0] = v[1] = v[2] = 0.0;
  for (double* v : {radius, angle, radius1})
    if (v) *v = 0.0;
  if (!srf || !kind) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTaperCylCk: no surface or kind");
  if (!Finite(tol) || tol < 0.0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTaperCylCk: tolerance");
  try {
    Found f;
    double cmpTol = tol;
    switch (srf->kind) {
      case 0:
      case 1:
      case 12:
      case 17:
      case 18:
      case 22:
      case 25: return 0;
      case JK_SRF_CONE:
      case JK_SRF_CONE_31:
        if (int st = ConeGeom(srf, 0, &f.r1, &f.r2, &f.a0, &f.a1, &f.curvedDir)) return st;
        break;
      case JK_SRF_CYLINDER:
      case JK_SRF_CYLINDER_29:
      case JK_SRF_CYLINDER_30:
        if (int st = CylinderGeom(srf, 0, &f.r1, &f.a0, &f.a1, &f.curvedDir)) return st;
        f.r2 = f.r1;
        break;
      default:
        cmpTol = kNumTolFac * tol;
        if (!Numeric(srf, cmpTol, &f)) return 0;
        break;
    }
    const double dr = std::fabs(f.r2 - f.r1);
    *kind = dr > cmpTol ? kJkTaperCylTapered : kJkTaperCylPlain;
    if (curvedDir) *curvedDir = f.curvedDir;
    if (axisPnt) {
      axisPnt[0] = f.a0.x;
      axisPnt[1] = f.a0.y;
      axisPnt[2] = f.a0.z;
    }
    if (axisVec) {
      axisVec[0] = f.a1.x - f.a0.x;
      axisVec[1] = f.a1.y - f.a0.y;
      axisVec[2] = f.a1.z - f.a0.z;
    }
    if (radius) *radius = 0.5 * (f.r1 + f.r2);
    if (radius1) *radius1 = f.r1;
    if (angle && *kind == kJkTaperCylTapered) *angle = std::atan2(dr, JkPt3Dist2Pnt(&f.a0, &f.a1));
    return 0;
  } catch (...) {
    if (kind) *kind = kJkTaperCylNone;
    return TopoErrCaught("JkTaperCylCk");
  }
}
