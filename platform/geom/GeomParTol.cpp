// Parametric tolerances of surfaces and curves: the parameter steps that match
// a model-space tolerance, and the tolerance records.
#include "geom/GeomParTol.h"
#include "geom/GeomProfile.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {
// Steps at one point; the partial speeds are floored by a nearby sample so
// a pole does not give an infinite step.
void Steps(const JsNurbSurf* s, double u, double v, double tol, double& du, double& dv) {
  // The first index is the order in u and the second the order in v, so S[1][0] and S[0][1] are
  // the two partial derivatives.
  JsPoint S[3][3];
  nrb::SrfDerivs(s, u, v, 1, nrb::kSideAbove, nrb::kSideAbove, S);
  double su = norm(S[1][0]), sv = norm(S[0][1]);
  double ur = s->uk.t1 - s->uk.t0, vr = s->vk.t1 - s->vk.t0;
  // One vanishing speed is enough to sample again, with both parameters moved a thousandth of
  // their range towards the middle. On a u range of 0 to 2, u = 0 moves to 0.002 and u = 2 to
  // 1.998. Written as a negated comparison, the test also catches NaN.
  if (!(su > 1e-12) || !(sv > 1e-12)) {
    double u2 = std::clamp(u + (u < 0.5 * (s->uk.t0 + s->uk.t1) ? 1e-3 : -1e-3) * ur, s->uk.t0, s->uk.t1);
    double v2 = std::clamp(v + (v < 0.5 * (s->vk.t0 + s->vk.t1) ? 1e-3 : -1e-3) * vr, s->vk.t0, s->vk.t1);
    JsPoint T[3][3];
    nrb::SrfDerivs(s, u2, v2, 1, nrb::kSideAbove, nrb::kSideAbove, T);
    su = std::max(su, norm(T[1][0]));
    sv = std::max(sv, norm(T[0][1]));
  }
  // Step is tolerance over speed, capped at the parameter range: tol 0.01 at speed 5 gives 0.002.
  // A speed that is still zero gives the whole range instead of a division by zero.
  du = su > 1e-300 ? std::min(tol / su, ur) : ur;
  dv = sv > 1e-300 ? std::min(tol / sv, vr) : vr;
}

// Takes the smallest step in each direction over a 9 by 9 grid that includes the range's edges.
// The two minima are independent and may come from different points.
void GridMin(const JsNurbSurf* s, const double* ur, const double* vr, double tol, double& du, double& dv) {
  du = 1e300;
  dv = 1e300;
  for (int i = 0; i <= 8; ++i)
    for (int j = 0; j <= 8; ++j) {
      double a, b;
      Steps(s, ur[0] + (ur[1] - ur[0]) * i / 8.0, vr[0] + (vr[1] - vr[0]) * j / 8.0, tol, a, b);
      du = std::min(du, a);
      dv = std::min(dv, b);
    }
}
}  // namespace

int JkSrfGetUVTol(const JsNurbSurf* srf, const double* uv, double tol, double* du, double* dv) {
  return Op("JkSrfGetUVTol", Out(du), Out(dv)).run([&](const Op& op) -> int {
    if (!op.given(uv, du, dv)) return 1;
    if (int f = GeomCheckSrf(srf, op)) return f;
    // Works on copies because the parameter check takes their addresses; the caller's uv is only
    // read.
    double u = uv[0], v = uv[1];
    if (int f = GeomCheckSrfParam(srf, &u, &v, op)) return f;
    if (!op.tol(tol)) return 1;
    Steps(srf, u, v, tol, *du, *dv);
    return 0;
  });
}

int JkSrfGetUVTol(const JsNurbSurf* srf, const JsPoint2* uv, double tol, double* du, double* dv) {
  // The v value is read as the double right after u, which needs JsPoint2 to be two adjacent
  // doubles. A null uv stays null, so the other overload refuses it.
  return JkSrfGetUVTol(srf, uv ? &uv->u : nullptr, tol, du, dv);
}

double SfParamTol(const JsNurbSurf* srf, double tol) {
  return Op("SfParamTol", kNoResults).run(0.0, [&](const Op& op) -> double {
    // 0 is the failure value; the bad record is logged.
    if (GeomCheckSrf(srf, op) != kGeomOk) return 0.0;
    if (!op.tol(tol)) return 0.0;
    double du, dv;
    double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
    GridMin(srf, ur, vr, tol, du, dv);
    // One number has to serve both directions, so the tighter one wins: steps of 0.002 in u and
    // 0.0005 in v give 0.0005.
    return std::min(du, dv);
  });
}

int JkTol2Mk(double tol, const JsNurbSurf* srf, const double* urange, const double* vrange, int mode, JsTol2* rec) {
  return Op("JkTol2Mk", Out(rec)).run([&](const Op& op) -> int {
    if (!op.given(rec)) return 1;
    // Clearing first means a refused call leaves an empty record. It also drops any table pointers
    // already there, so a record in use must go through JkTol2Del before it is made again.
    std::memset(static_cast<void*>(rec), 0, sizeof(*rec));
    if (int f = GeomCheckSrf(srf, op)) return f;
    if (!op.tol(tol)) return 1;
    if (mode < 1 || mode > 3) return fail(kGeomBadKind, op, mode);
    double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
    // A requested range is cut to the surface's domain. On a domain of 0 to 1, asking for 0.5 to 3
    // keeps 0.5 to 1, while 2 to 3 becomes 2 to 1 and is refused below.
    if (urange) {
      ur[0] = std::max(ur[0], urange[0]);
      ur[1] = std::min(ur[1], urange[1]);
    }
    if (vrange) {
      vr[0] = std::max(vr[0], vrange[0]);
      vr[1] = std::min(vr[1], vrange[1]);
    }
    if (!(ur[1] >= ur[0]) || !(vr[1] >= vr[0])) return fail(kGeomInterval, op, ur[0], ur[1]);
    // The surface is borrowed: JkTol2Del does not free it, and modes 0 and 3 of JkTol2Get evaluate
    // it again, so it must outlive the record.
    rec->srf = const_cast<JsNurbSurf*>(srf);
    rec->tol = tol;
    rec->mode = mode;
    std::copy(ur, ur + 2, rec->urange);
    std::copy(vr, vr + 2, rec->vrange);
    GridMin(srf, ur, vr, tol, rec->du0, rec->dv0);
    if (mode == 2) {
      rec->nu = rec->nv = 8;
      // If the first allocation fails the second is not tried and dvs is still null from the
      // clearing, so JkTol2Del can clean up either way.
      if (JkMemAlloc(sizeof(double) * 64, &rec->dus) != 0 || JkMemAlloc(sizeof(double) * 64, &rec->dvs) != 0) {
        JkTol2Del(rec);
        return fail(kGeomNoMem, op);
      }
      for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
          double a = 1e300, b = 1e300;
          // Each cell keeps the smallest steps found at its four corners. The index j * 8 + i
          // below has to match the j * nu + i lookup in JkTol2Get.
          for (int ci = 0; ci <= 1; ++ci)
            for (int cj = 0; cj <= 1; ++cj) {
              double x, y;
              Steps(srf, ur[0] + (ur[1] - ur[0]) * (i + ci) / 8.0, vr[0] + (vr[1] - vr[0]) * (j + cj) / 8.0, tol, x, y);
              a = std::min(a, x);
              b = std::min(b, y);
            }
          rec->dus[j * 8 + i] = a;
          rec->dvs[j * 8 + i] = b;
        }
    }
    return 0;
  });
}

int JkTol2Get(const JsTol2* rec, const double* uv, double* du, double* dv) {
  return Op("JkTol2Get", Out(du), Out(dv)).run([&](const Op& op) -> int {
    if (!op.given(rec, uv, du, dv)) return 1;
    switch (rec->mode) {
      case 0: return JkSrfGetUVTol(rec->srf, uv, rec->tol, du, dv);
      case 1:
        *du = rec->du0;
        *dv = rec->dv0;
        return 0;
      case 2: {
        if (!rec->dus || !rec->dvs || rec->nu < 1 || rec->nv < 1) return fail(kGeomNull, op);
        // Finds the cell from the fraction of the range, with a zero-width range going to cell 0.
        // On 0 to 2 with 8 cells, 1.5 gives 0.75 and cell 6; 2 gives 8, which is clamped to 7.
        double fu = rec->urange[1] > rec->urange[0] ? (uv[0] - rec->urange[0]) / (rec->urange[1] - rec->urange[0]) : 0;
        double fv = rec->vrange[1] > rec->vrange[0] ? (uv[1] - rec->vrange[0]) / (rec->vrange[1] - rec->vrange[0]) : 0;
        int i = std::clamp(static_cast<int>(fu * rec->nu), 0, rec->nu - 1);
        int j = std::clamp(static_cast<int>(fv * rec->nv), 0, rec->nv - 1);
        *du = rec->dus[j * rec->nu + i];
        *dv = rec->dvs[j * rec->nu + i];
        return 0;
      }
      case 3: {
        // Uses the step at the point itself, but does not go below the smallest step found over
        // the record's range.
        if (int f = JkSrfGetUVTol(rec->srf, uv, rec->tol, du, dv)) return f;
        *du = std::max(*du, rec->du0);
        *dv = std::max(*dv, rec->dv0);
        return 0;
      }
      default: return fail(kGeomBadKind, op, rec->mode);
    }
  });
}

int JkTol2Get(const JsTol2* rec, const JsPoint2* uv, double* du, double* dv) {
  return JkTol2Get(rec, uv ? &uv->u : nullptr, du, dv);
}

int JkTol2Del(JsTol2* rec) {
  if (!rec) return 0;
  if (rec->dus) JkMemFree(&rec->dus);
  if (rec->dvs) JkMemFree(&rec->dvs);
  // Clearing the record makes a second call find null tables and do nothing more.
  std::memset(static_cast<void*>(rec), 0, sizeof(*rec));
  return 0;
}

double JkCrvParmTol(const JsNurbCurv* crv, double t, double tol) {
  return Op("JkCrvParmTol", kNoResults).run(0.0, [&](const Op& op) -> double {
    // 0 is the failure value; the bad record or parameter is logged.
    if (GeomCheckCrv(crv, op) != kGeomOk) return 0.0;
    // Tested before the clamp, which would let a NaN through and turn an infinity into an ordinary
    // end parameter.
    if (!std::isfinite(t)) {
      fail(kGeomNonFinite, op);
      return 0.0;
    }
    t = std::clamp(t, crv->kv.t0, crv->kv.t1);
    JsPoint d[2];
    nrb::CrvDerivs(crv, t, 1, nrb::kSideAbove, d);
    double s = norm(d[1]);
    double span = crv->kv.t1 - crv->kv.t0;
    // A speed of 4 with tol 0.01 gives 0.0025, capped at the curve's interval. Where the speed
    // vanishes, the curve's general parameter tolerance stands in.
    return s > 1e-300 ? std::min(tol / s, span) : GeomCrvParTol(crv);
  });
}

int JkAugSrfInit(JsAugSrf* aug, JsNurbSurf* srf, double tol) {
  return Op("JkAugSrfInit", Out(aug)).run([&](const Op& op) -> int {
    if (!op.given(aug)) return 1;
    std::memset(static_cast<void*>(aug), 0, sizeof(*aug));
    // Mode 1 with null ranges stores one pair of steps for the whole domain and allocates no
    // tables.
    if (int f = JkTol2Mk(tol, srf, nullptr, nullptr, 1, &aug->tol2)) return f;
    aug->srf = srf;
    aug->tol = tol;
    return 0;
  });
}

int JkAugSrfFree(JsAugSrf* aug) {
  if (!aug) return 0;
  // Frees the tolerance tables and the profile; the surface was only borrowed in JkAugSrfInit and
  // stays with its owner.
  JkTol2Del(&aug->tol2);
  if (aug->prf) YeLoopGenFreeLoopAndCurves(&aug->prf);
  std::memset(static_cast<void*>(aug), 0, sizeof(*aug));
  return 0;
}

int JkPntSameTol2(const JsTol2* rec, const double* a, const double* b, int* same) {
  // Set before any check, so a failed call reads as not the same.
  if (same) *same = 0;
  return Op("JkPntSameTol2", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(rec, a, b, same)) return 1;
    double du = 0, dv = 0;
    // The steps are taken at a alone, so where they vary over the surface, swapping a and b can
    // change the answer.
    if (int f = JkTol2Get(rec, a, &du, &dv)) return f;
    *same = JkPt2Same(du, dv, a, b);
    return 0;
  });
}
