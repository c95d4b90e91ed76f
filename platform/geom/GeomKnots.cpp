// Knot checks and repair, validity checks, reparametrisation, reversal and the
// in-place edits of curves.
#include "geom/GeomKnots.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKern.h"
#include "geom/GeomSrfExtend.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

// Tests NURBS records and edits them through their knot and control point arrays. KnotsOk holds
// the knot rules that the validity checks and the repair share. Edits that write straight into a
// curve's arrays check the record first and then call Own; the larger edits work on an nrb::Bs
// copy that AssignCrv stores back at the end, so a failed step before that leaves the curve's
// shape as it was. Extension by length treats the last span as a Bezier piece and handles the
// start of the curve by reversing it.
constexpr double kMinKnotSpan = 1e-10;

// Walks the knots one run of equal values at a time. A run touching either end may hold degree + 1
// knots and an inner run at most degree, so a cubic allows 4 at the ends and 3 inside. Different
// neighbouring values must rise by at least kMinKnotSpan.
bool KnotsOk(const JsKnotVec* kv, int ncp) {
  if (!kv || !kv->knots || kv->degree < 1 || ncp < kv->degree + 1) return false;
  // The count must match exactly, since the loops below index by nknots and the last line by ncp:
  // 7 control points of degree 3 need 11 knots.
  if (kv->nknots != ncp + kv->degree + 1) return false;
  const double* U = kv->knots;
  int p = kv->degree, nk = kv->nknots;
  int i = 0;
  while (i < nk) {
    if (!std::isfinite(U[i])) return false;
    int j = i;
    while (j + 1 < nk && U[j + 1] == U[i]) ++j;
    int m = j - i + 1;
    bool end = i == 0 || j == nk - 1;
    if (m > (end ? p + 1 : p)) return false;
    if (j + 1 < nk) {
      if (!std::isfinite(U[j + 1]) || U[j + 1] < U[i]) return false;
      if (U[j + 1] - U[i] < kMinKnotSpan) return false;
    }
    i = j + 1;
  }
  // The ends of the domain must differ as well; a vector can pass the run tests and still have no
  // usable interval.
  return U[ncp] > U[p];
}

// Make the arrays the record's own before it is edited in place.
int Own(JsNurbCurv* c) {
  // Other records return 0 untouched. Callers pass a nonzero result straight on before they write
  // anything.
  if (c->flags & (JK_NRB_BORROWED | JK_NRB_SPLIT)) return JkUnlckNrbKntCP(1, c);
  return 0;
}

// Planarity of a control net within tol: 1 planar, 0 not.
int NetPlanar(const JsNurbSurf* s, double tol) {
  int rat = s->rational ? 1 : 0;
  std::vector<JsPoint> p(s->ncp);
  for (int i = 0; i < s->ncp; ++i) {
    const double* q = s->cps + static_cast<size_t>(i) * s->stride;
    // Rational points are stored multiplied by their weight, so distances in space need the
    // division first.
    double w = rat ? q[s->stride - 1] : 1.0;
    p[i] = JsPoint{q[0] / w, q[1] / w, q[2] / w};
  }
  // Normal from the widest triangle on the first point and the farthest one.
  size_t far = 0;
  // Measuring from the farthest point gives a long base edge, which keeps the normal from being
  // decided by two nearly coincident points.
  for (size_t i = 1; i < p.size(); ++i)
    if (dist(p[i], p[0]) > dist(p[far], p[0])) far = i;
  JsPoint a = p[far] - p[0];
  JsPoint n{0, 0, 0};
  double best = 0.0;
  for (size_t i = 1; i < p.size(); ++i) {
    JsPoint c = cross(a, p[i] - p[0]);
    if (norm(c) > best) {
      best = norm(c);
      n = c;
    }
  }
  // With no triangle of nonzero area there is no normal to test against, so collinear or
  // coincident points count as planar.
  if (!unit(n)) return 1;  // all on a line
  for (const JsPoint& q : p)
    if (std::fabs(dot(q - p[0], n)) > tol) return 0;
  return 1;
}

// Knot-record codes shared by the curve and the surface check.
int KnotCode(const JsKnotVec* kv, int ncp, const double* behind, const double* expected, bool split) {
  // The order decides which code is reported when several faults are present: missing knots, then
  // layout, then count, then values. The count test comes before KnotsOk, which would otherwise
  // report a wrong count as 11.
  if (kv->nknots > 0 && !kv->knots) return 10;
  // In a record that is not split, the next array starts right behind the knots. A curve with 11
  // knots must have its control points at knots + 11.
  if (!split && behind != expected) return 13;
  if (kv->nknots != ncp + kv->degree + 1) return 12;
  if (!KnotsOk(kv, ncp)) return 11;
  return 0;
}

}  // namespace

int JkKnotValid(const JsKnotVec* kv, int ncp) { return KnotsOk(kv, ncp) ? 1 : 0; }

int JkKnotValid(const JsNurbCurv* crv) { return crv && KnotsOk(&crv->kv, crv->ncp) ? 1 : 0; }

int JkKntRepair(JsNurbCurv* crv) {
  // Works on a copy in four steps: merge close knots, trim surplus end knots, reduce inner runs,
  // then fit the interval. The merge has to come first because the later steps find runs by exact
  // equality.
  return Op("JkKntRepair", Out(crv)).run([&](const Op& op) -> int {
    // Close or repeated knots are what this repairs: of the faults the check
    // logs, only an interval beyond the knots goes on to be mended.
    if (GeomCheckCrv(crv, op, false) && GeomCrvFault(crv, false) != kGeomInterval) return 1;
    if (int f = Own(crv)) return f;
    nrb::Bs b = nrb::FromCrv(crv);
    // Merge knots closer than the smallest span onto the first of the run.
    for (size_t i = 1; i < b.U.size(); ++i)
      if (b.U[i] - b.U[i - 1] < kMinKnotSpan) b.U[i] = b.U[i - 1];
    // Drop control points that the ends no longer reach.
    while (b.U.size() > static_cast<size_t>(2 * b.p + 2) && b.U[b.p + 1] == b.U[0] && b.n() > b.p + 1) {
      // One knot and one control point go together, which keeps the knot count at control points +
      // degree + 1. For a cubic, U[4] == U[0] means five equal knots at the start, one more than
      // the end may hold.
      b.U.erase(b.U.begin());
      b.P.erase(b.P.begin(), b.P.begin() + b.stride);
    }
    // The same trim at the other end, dropping the last knot and the last control point.
    while (b.U.size() > static_cast<size_t>(2 * b.p + 2) && b.U[b.U.size() - b.p - 2] == b.U.back() &&
           b.n() > b.p + 1) {
      b.U.pop_back();
      b.P.resize(b.P.size() - b.stride);
    }
    // Interior multiplicities above the degree.
    for (size_t i = b.p + 1; i + b.p + 1 < b.U.size();) {
      size_t j = i;
      while (j + 1 < b.U.size() && b.U[j + 1] == b.U[i]) ++j;
      int m = static_cast<int>(j - i + 1);
      // The second condition leaves out a run that belongs to the end. With degree 3 and 12 knots
      // the closing run starts at index 8, so only runs ending at index 7 or before are reduced.
      if (m > b.p && j + 1 < b.U.size() - b.p) {
        if (!nrb::RemoveOnce(b, b.U[i], JgTolPoint)) return fail(kGeomNoRemove, op);
        // A removal shortens the arrays, so the same run is counted again from i until it is down
        // to the degree.
        continue;
      }
      i = j + 1;
    }
    // The stored interval is cut to the repaired domain; if nothing is left of it, the whole
    // domain is taken.
    double t0 = std::max(crv->kv.t0, b.U[b.p]), t1 = std::min(crv->kv.t1, b.U[b.n()]);
    if (!(t1 > t0)) {
      t0 = b.U[b.p];
      t1 = b.U[b.n()];
    }
    if (nrb::AssignCrv(crv, b, t0, t1)) return fail(kGeomNoMem, op);
    // Merging and removal can still leave a vector that breaks the rules, so the stored result is
    // tested once more before success is reported.
    if (!KnotsOk(&crv->kv, crv->ncp)) return fail(kGeomKnotDecr, op);
    return 0;
  });
}

// Maps the knots linearly so that the interval, not the full knot range, lands on [lo, hi]. From
// [2, 6] to [0, 1] the scale is 0.25 and knot 4 becomes 0.5; knots outside the interval land
// outside [lo, hi]. Control points stay as they are.
int ReparmCurve01(JsNurbCurv* crv, double lo, double hi) {
  return Op("ReparmCurve01", Out(crv)).run([&](const Op& op) -> int {
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return fail(kGeomNonFinite, op);
    if (!(hi > lo)) return fail(kGeomInterval, op, lo, hi);
    if (int f = Own(crv)) return f;
    double a = crv->kv.t0, e = crv->kv.t1, s = (hi - lo) / (e - a);
    for (int i = 0; i < crv->kv.nknots; ++i) crv->kv.knots[i] = lo + (crv->kv.knots[i] - a) * s;
    // The ends are set directly instead of through the formula, so they equal lo and hi without
    // rounding.
    crv->kv.t0 = lo;
    crv->kv.t1 = hi;
    return 0;
  });
}

int JkCrvValid(const JsNurbCurv* crv) {
  return crv && GeomCrvFault(crv, false) == kGeomOk && KnotsOk(&crv->kv, crv->ncp) ? 1 : 0;
}

int JkSrfValid(const JsNurbSurf* srf) {
  if (!srf || GeomSrfFault(srf, false) != kGeomOk) return 0;
  return KnotsOk(&srf->uk, GeomSrfNu(srf)) && KnotsOk(&srf->vk, GeomSrfNv(srf)) ? 1 : 0;
}

// The return value tells only whether the check could run: 1 for a missing curve or code pointer,
// otherwise 0. What was found goes to code, with 0 for no finding, so callers must look at both.
int CrvChkValid(const JsNurbCurv* crv, const double* tol, const double* uvTol, int* code, int* storedClosure) {
  if (!crv || !code) return 1;
  *code = 0;
  bool split = (crv->flags & JK_NRB_SPLIT) != 0;
  const double* behind = crv->kv.knots ? crv->kv.knots + crv->kv.nknots : nullptr;
  if (int c = KnotCode(&crv->kv, crv->ncp, crv->cps, behind, split)) {
    *code = c;
    return 0;
  }
  if (!crv->cps || GeomCrvFault(crv, false) != kGeomOk) {
    *code = 17;
    return 0;
  }
  // Curves with fewer than four control points skip the closure comparison and keep code 0.
  if (crv->ncp >= 4) {
    int rat = crv->rational ? 1 : 0, dim = crv->stride - rat;
    const double* a = crv->cps;
    const double* b = crv->cps + static_cast<size_t>(crv->ncp - 1) * crv->stride;
    double wa = rat ? a[crv->stride - 1] : 1.0, wb = rat ? b[crv->stride - 1] : 1.0;
    int closed;
    // With uvTol the ends are compared separately in u and v, as the two directions may have
    // different tolerances; otherwise the distance over all dimensions counts. Either way a gap
    // equal to the tolerance is open.
    if (uvTol) {
      closed = std::fabs(a[0] / wa - b[0] / wb) < uvTol[0] && std::fabs(a[1] / wa - b[1] / wb) < uvTol[1];
    } else {
      double t = tol ? *tol : GeomTolForDim(dim);
      double d2 = 0.0;
      for (int k = 0; k < dim; ++k) d2 += (a[k] / wa - b[k] / wb) * (a[k] / wa - b[k] / wb);
      // Squares are compared, which saves the root: a gap of 0.003 against 0.005 compares 0.000009
      // with 0.000025.
      closed = d2 < t * t;
    }
    if ((closed ? 1 : 0) != (crv->kv.closed ? 1 : 0)) {
      *code = 16;
      if (storedClosure) *storedClosure = crv->kv.closed;
    }
  }
  return 0;
}

// Unlike the curve check, this one writes to its record: a planar flag that disagrees with the
// control net is corrected and reported as code 14, with the old and new values in stored and
// expected when those are given.
int SrfChkValid(JsNurbSurf* srf, double tol, int* code, int* stored, int* expected) {
  if (!srf || !code) return 1;
  *code = 0;
  bool split = (srf->flags & JK_NRB_SPLIT) != 0;
  int nu = GeomSrfNu(srf), nv = GeomSrfNv(srf);
  const double* behindU = srf->uk.knots ? srf->uk.knots + srf->uk.nknots : nullptr;
  const double* behindV = srf->vk.knots ? srf->vk.knots + srf->vk.nknots : nullptr;
  // The expected layout is u knots, then v knots, then control points, so each array is tested
  // against the end of the one before it.
  if (int c = KnotCode(&srf->uk, nu, srf->vk.knots, behindU, split)) {
    *code = c;
    return 0;
  }
  if (int c = KnotCode(&srf->vk, nv, srf->cps, behindV, split)) {
    *code = c;
    return 0;
  }
  if (!srf->cps || GeomSrfFault(srf, false) != kGeomOk) {
    *code = 17;
    return 0;
  }
  int now = NetPlanar(srf, tol > 0.0 ? tol : JgTolPoint);
  if (now != srf->planar) {
    if (stored) *stored = srf->planar;
    if (expected) *expected = now;
    srf->planar = now;
    *code = 14;
  }
  return 0;
}

// Returns -1 for a curve that cannot be judged, 1 when its control points spread no more than tol,
// else 0. A caller that tests for nonzero would take -1 for degenerate.
int ChkDegenCv(const JsNurbCurv* crv, double tol) {
  if (!crv || !crv->cps || crv->ncp < 1 || crv->stride < 2) return -1;
  int f = GeomCrvFault(crv, false);
  if (f != kGeomOk) return -1;
  return GeomCpsSpread(crv->cps, crv->ncp, crv->stride, crv->rational) <= tol ? 1 : 0;
}

int FindKnotSpan(const JsNurbCurv* crv, double t, int dir) {
  return Op("FindKnotSpan", kNoResults).run(-1, [&](const Op& op) -> int {
    if (GeomCheckCrv(crv, op, false) != kGeomOk) return -1;
    if (!std::isfinite(t)) {
      fail(kGeomNonFinite, op);
      return -1;
    }
    const double* U = crv->kv.knots;
    // The allowed range is the knot domain, which can be wider than the curve's interval t0 to t1.
    if (t < U[crv->kv.degree] || t > U[crv->ncp]) {
      fail(kGeomParam, op, t, U[crv->kv.degree], U[crv->ncp]);
      return -1;
    }
    return geomk::span(crv->kv.degree, crv->ncp, U, t, dir);
  });
}

// The interval ends are handed over with the arrays because the reversal is made with respect to
// them. Own comes first, since both arrays are rewritten in place.
int JkCrvRvrsDir(JsNurbCurv* crv) {
  return Op("JkCrvRvrsDir", Out(crv)).run([&](const Op& op) -> int {
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    if (int f = Own(crv)) return f;
    nrb::ReverseArrays(crv->kv.knots, crv->kv.nknots, crv->cps, crv->ncp, crv->stride, crv->kv.t0, crv->kv.t1);
    return 0;
  });
}

int JkCmpCrvRvrsDir(JsCompoundCrv* cc) {
  return Op("JkCmpCrvRvrsDir", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(cc)) return 1;
    // Without an entity list n stays 0, and the 3D curve alone is turned.
    int n = 0;
    if (cc->ents)
      while (cc->ents[n].kind != JK_ENT_END) ++n;
    // Every curve is checked before any is turned, so a bad segment leaves the
    // whole compound as it was.
    for (int i = 0; i < n; ++i)
      if (geomk::isOwnedCurveKind(cc->ents[i].kind))
        if (int f = GeomCheckCrv(cc->ents[i].crv, op, false)) return f;
    if (cc->crv3d)
      if (int f = GeomCheckCrv(cc->crv3d, op, false)) return f;
    for (int i = 0; i < n; ++i)
      if (geomk::isOwnedCurveKind(cc->ents[i].kind))
        if (int f = JkCrvRvrsDir(cc->ents[i].crv)) return f;
    if (cc->crv3d)
      if (int f = JkCrvRvrsDir(cc->crv3d)) return f;
    // Turning each curve is not enough; their order must turn too. The end marker at index n stays
    // in place, so A, B, C, END becomes C, B, A, END.
    if (n > 1) std::reverse(cc->ents, cc->ents + n);
    if (cc->idx && cc->nseg > 1) std::reverse(cc->idx, cc->idx + cc->nseg);
    return 0;
  });
}

int SetCvClosureFlg(JsNurbCurv* crv, const JsNurbSurf* srf) {
  return Op("SetCvClosureFlg", kNoResults).run([&](const Op& op) -> int {
    if (int f = GeomCheckCrv(crv, op)) return f;
    JsEvalCurv a, b;
    // The start is evaluated from above and the end from below, so both use spans inside the
    // interval even when a knot lies exactly on its end.
    nrb::CrvDerivs(crv, crv->kv.t0, 0, nrb::kSideAbove, &a.pnt);
    nrb::CrvDerivs(crv, crv->kv.t1, 0, nrb::kSideBelow, &b.pnt);
    double tu = JgTolPoint2, tv = JgTolPoint2;
    if (srf) {
      if (int f = GeomCheckSrf(srf, op)) return f;
      // Given a surface, the curve's x and y are u and v on it, so each is measured with the
      // surface's own parameter tolerance.
      tu = GeomSrfParTolU(srf);
      tv = GeomSrfParTolV(srf);
    }
    crv->kv.closed = std::fabs(a.pnt.x - b.pnt.x) <= tu && std::fabs(a.pnt.y - b.pnt.y) <= tv &&
                     (GeomCrvDim(crv) == 2 || std::fabs(a.pnt.z - b.pnt.z) <= JgTolPoint);
    return 0;
  });
}

// Measures the straight distance between the curve's ends and also stores the answer in the closed
// flag. Returns 1 or 0, or -1 on failure, in which case the flag is left alone.
int BaseCrvIsClosed(JsNurbCurv* crv, double tol) {
  return Op("BaseCrvIsClosed", kNoResults).run(-1, [&](const Op& op) -> int {
    if (GeomCheckCrv(crv, op) != kGeomOk) return -1;
    // Written as a negated comparison so that NaN is refused along with negative values.
    if (!(tol >= 0.0) || !std::isfinite(tol)) {
      fail(kGeomNonFinite, op);
      return -1;
    }
    JsEvalCurv a, b;
    nrb::CrvDerivs(crv, crv->kv.t0, 0, nrb::kSideAbove, &a.pnt);
    nrb::CrvDerivs(crv, crv->kv.t1, 0, nrb::kSideBelow, &b.pnt);
    const double dx = a.pnt.x - b.pnt.x, dy = a.pnt.y - b.pnt.y;
    const double dz = GeomCrvDim(crv) == 2 ? 0.0 : a.pnt.z - b.pnt.z;
    crv->kv.closed = std::sqrt(dx * dx + dy * dy + dz * dz) <= tol ? 1 : 0;
    return crv->kv.closed;
  });
}

namespace {
int PutCtrlPt(JsNurbCurv* crv, int index, const JsPoint* pnt, const Op& op) {
  if (!op.given(pnt)) return 1;
  if (int f = GeomCheckCrv(crv, op, false)) return f;
  if (int f = GeomCheckFinite(&pnt->x, 3, op)) return f;
  if (index < 0 || index >= crv->ncp) return fail(kGeomBadKind, op, index);
  if (int f = Own(crv)) return f;
  int rat = crv->rational ? 1 : 0, dim = crv->stride - rat;
  double* q = crv->cps + static_cast<size_t>(index) * crv->stride;
  double w = rat ? q[crv->stride - 1] : 1.0;
  const double v[3] = {pnt->x, pnt->y, pnt->z};
  // The point is given in plain coordinates but stored times its weight, and the weight itself is
  // kept. With weight 2, the point (1, 3, 0) is stored as 2, 6, 0, 2. A 2D curve ignores z.
  for (int k = 0; k < dim && k < 3; ++k) q[k] = v[k] * w;
  nrb::CrvBox(crv);
  return 0;
}
}  // namespace

int JkCrvOwriteCpt(JsNurbCurv* crv, int end, const JsPoint* pnt) {
  return Op("JkCrvOwriteCpt", Out(crv)).run([&](const Op& op) -> int {
    if (end != 0 && end != 1) return fail(kGeomBadKind, op, end);
    // With no curve there is no ncp to read, so index 0 goes along and the check in PutCtrlPt
    // reports the missing curve.
    if (!crv) return PutCtrlPt(crv, 0, pnt, op);
    return PutCtrlPt(crv, end ? crv->ncp - 1 : 0, pnt, op);
  });
}

int JkCrvRplcIthCp(JsNurbCurv* crv, int index, const JsPoint* pnt) {
  return Op("JkCrvRplcIthCp", Out(crv)).run([&](const Op& op) -> int { return PutCtrlPt(crv, index, pnt, op); });
}

namespace {
int ChangeDim(const JsNurbCurv* in, JsNurbCurv* out, int dim, const Op& op) {
  if (!op.given(out)) return 1;
  if (int f = GeomCheckCrv(in, op, false)) return f;
  nrb::Bs b = nrb::FromCrv(in);
  int rat = in->rational ? 1 : 0, st = dim + rat, from = in->stride - rat;
  // Starting from zeros gives a curve raised from 2D to 3D a z of 0. Coordinates are copied
  // without dividing because the weight moves along: x, y, z, w becomes x, y, w.
  std::vector<double> P(static_cast<size_t>(in->ncp) * st, 0.0);
  for (int i = 0; i < in->ncp; ++i) {
    const double* q = &b.P[static_cast<size_t>(i) * in->stride];
    double* o = &P[static_cast<size_t>(i) * st];
    for (int k = 0; k < std::min(dim, from); ++k) o[k] = q[k];
    if (rat) o[st - 1] = q[in->stride - 1];
  }
  b.P.swap(P);
  b.stride = st;
  JsNurbCurv* c = nrb::ToCrv(b, in, in->kv.t0, in->kv.t1);
  if (!c) return fail(kGeomNoMem, op);
  c->app = in->app;
  *out = *c;
  // The struct copy has handed the arrays to out, so just the record that carried them is freed.
  JsNurbCurv* blk = c;
  JkMemFree(&blk);
  return 0;
}
}  // namespace

int Convert3Dto2D(const JsNurbCurv* in, JsNurbCurv* out) {
  return Op("Convert3Dto2D", Out(out)).run([&](const Op& op) { return ChangeDim(in, out, 2, op); });
}

int Convert2Dto3D(const JsNurbCurv* in, JsNurbCurv* out) {
  return Op("Convert2Dto3D", Out(out)).run([&](const Op& op) { return ChangeDim(in, out, 3, op); });
}

int Cnvrt3dTo2d_IP(JsNurbCurv* crv) {
  return Op("Cnvrt3dTo2d_IP", Out(crv)).run([&](const Op& op) -> int {
    if (int f = GeomCheckCrv(crv, op, false)) return f;
    if (GeomCrvDim(crv) == 2) return 0;
    // The result is built in a separate record and the old curve is purged only after that
    // succeeded, so a failure leaves crv intact.
    JsNurbCurv n;
    if (int f = ChangeDim(crv, &n, 2, op)) return f;
    JkCrvPurge(crv);
    *crv = n;
    return 0;
  });
}

// Curve extension (JkNrbModGeom mode 6): the polynomial of an end span
// continued past the end until the added stretch has the asked length.
namespace {

constexpr double kExtendMethod = 4.0;  // the end span's own polynomial continued
constexpr int kExtendSteps = 60;       // Newton steps on the span parameter

// Point and first derivative of the Bezier Q (p + 1 points of stride st,
// the stored form) at s, dehomogenised when rational; dim coordinates.
void BezAt(const std::vector<double>& Q, int p, int st, bool rat, double s, double* c, double* d) {
  std::vector<double> w(Q);
  // Stops one level early, with two points left: their blend is the point and their difference
  // times p the derivative. The formula also holds for s above 1, which the extension relies on.
  for (int k = p; k > 1; --k)
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < st; ++j) w[i * st + j] = (1 - s) * w[i * st + j] + s * w[(i + 1) * st + j];
  const int dim = rat ? st - 1 : st;
  double P[4] = {0, 0, 0, 1}, D[4] = {0, 0, 0, 0};
  for (int j = 0; j < st; ++j) {
    const double a = w[j], b = p >= 1 ? w[st + j] : w[j];
    P[j] = p >= 1 ? (1 - s) * a + s * b : a;
    D[j] = p * (b - a);
  }
  const double pw = rat ? P[st - 1] : 1.0, dw = rat ? D[st - 1] : 0.0;
  for (int j = 0; j < dim; ++j) {
    c[j] = P[j] / pw;
    // Quotient rule: the derivative of the stored form is not the derivative in space when the
    // weight varies.
    d[j] = (D[j] * pw - P[j] * dw) / (pw * pw);
  }
}

double Norm(const double* v, int n) {
  double q = 0;
  for (int j = 0; j < n; ++j) q += v[j] * v[j];
  return std::sqrt(q);
}

// Length of the Bezier over s in [1, lam] (Gauss-Legendre, 8 pieces of 5
// points).
double BezLen(const std::vector<double>& Q, int p, int st, bool rat, double lam) {
  static const double x[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
  static const double g[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                              0.2369268850561891};
  const int dim = rat ? st - 1 : st;
  const int pieces = 8;
  // For lam = 3 each piece is 0.25 wide and the first is centred at 1.125. The factor 0.5 * h
  // scales the rule from its standard interval of length 2 to the piece.
  const double h = (lam - 1.0) / pieces;
  double len = 0;
  for (int k = 0; k < pieces; ++k) {
    const double m = 1.0 + (k + 0.5) * h;
    for (int i = 0; i < 5; ++i) {
      double c[3], d[3];
      BezAt(Q, p, st, rat, m + 0.5 * h * x[i], c, d);
      len += 0.5 * h * g[i] * Norm(d, dim);
    }
  }
  return len;
}

// Extends b (clamped) past its end by the length L within tol: the last
// span becomes one Bezier piece, which is continued (de Casteljau at the
// span parameter lam > 1). false when the end has no speed, the length does
// not settle, or a weight would not stay positive.
bool ExtendEnd(nrb::Bs& b, bool rat, double L, double tol) {
  const double e = b.U.back();
  const int p = b.p, st = b.stride;
  // Finds the first of the equal end knots; the knot before it starts the last span that has any
  // width.
  const auto first = std::lower_bound(b.U.begin(), b.U.end(), e);
  if (first == b.U.begin()) return false;
  const double a = *(first - 1);
  // The old multiplicity is noted so that just the knots added here are taken out again. With a
  // repeated p times, the last p + 1 control points are the Bezier form of the span.
  const int had = nrb::Mult(b, a);
  nrb::InsertTo(b, a, p);
  const int n = b.n();
  std::vector<double> Q(b.P.end() - (p + 1) * st, b.P.end());
  const int dim = rat ? st - 1 : st;
  double c[3], d[3];
  BezAt(Q, p, st, rat, 1.0, c, d);
  const double v0 = Norm(d, dim);
  if (!(v0 > 0.0)) return false;
  // First guess as if the end speed stayed constant: length 5 at speed 10 gives lam = 1.5.
  double lam = 1.0 + L / v0;
  bool settled = false;
  for (int k = 0; k < kExtendSteps && !settled; ++k) {
    const double f = BezLen(Q, p, st, rat, lam) - L;
    if (std::fabs(f) <= tol) {
      settled = true;
      break;
    }
    BezAt(Q, p, st, rat, lam, c, d);
    const double v = Norm(d, dim);
    if (!(v > 0.0)) return false;
    // Newton step, since the length grows with lam at the rate of the speed v. The lower bound
    // lets the step go at most halfway back to 1, so lam stays above 1.
    lam = std::max(1.0 + 0.5 * (lam - 1.0), lam - f / v);
  }
  if (!settled) return false;
  // de Casteljau at lam: the first point of every level spans [0, lam].
  std::vector<double> w(Q), R(Q.size());
  // The first point stays as it was, which keeps the piece joined to the span before it. For a
  // line from 0 to 10 and lam = 1.5 the new points are 0 and 15.
  for (int j = 0; j < st; ++j) R[j] = w[j];
  for (int k = p; k >= 1; --k) {
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < st; ++j) w[i * st + j] = (1 - lam) * w[i * st + j] + lam * w[(i + 1) * st + j];
    for (int j = 0; j < st; ++j) R[(p - k + 1) * st + j] = w[j];
  }
  if (rat)
    for (int i = 0; i <= p; ++i)
      if (!(R[i * st + st - 1] > 0.0)) return false;
  std::copy(R.begin(), R.end(), b.P.begin() + (n - p - 1) * st);
  // The parameter range grows by the same factor, so the old part keeps its parameters: a span
  // from 2 to 4 with lam = 1.5 now ends at 5.
  const double e2 = a + lam * (e - a);
  for (double& u : b.U)
    if (u == e) u = e2;
  // The continued polynomial needs none of the knots put in at a.
  double scale = 1.0;
  for (double q : b.P) scale = std::max(scale, std::fabs(q));
  // A removal that is refused ends the loop; the remaining extra knot does not alter the shape.
  for (int k = had; k < p; ++k)
    if (!nrb::RemoveOnce(b, a, 1e-12 * scale)) break;
  return true;
}

// Mode 6 on a checked curve.
int CrvExtendLen(JsNurbCurv* crv, const double rec[5], const Op& op) {
  for (int k = 0; k < 5; ++k)
    if (!std::isfinite(rec[k])) return fail(kGeomNonFinite, op);
  // rec holds the length at the start, the length at the end, the method, the end selector and the
  // tolerance. Selector 0 is the start, 1 the end and 2 both. Comparing the cast value with rec[3]
  // refuses fractions such as 1.5.
  const int end = static_cast<int>(rec[3]);
  if (rec[2] != kExtendMethod || rec[3] != end || end < 0 || end > 2) return fail(kGeomBadKind, op, end);
  const double L0 = rec[0], L1 = rec[1];
  if (L0 < 0.0 || L1 < 0.0 || (end == 1 && L0 != 0.0) || (end == 0 && L1 != 0.0)) return fail(kGeomParam, op);
  const double tol = rec[4] > 0.0 ? rec[4] : 1e-9 * std::max(1.0, L0 + L1);
  nrb::Bs b = nrb::FromCrv(crv);
  const bool rat = crv->rational != 0;
  double t0 = crv->kv.t0, t1 = crv->kv.t1;
  // Cuts the curve to its interval first, so that the extension begins at the visible end and not
  // at a knot beyond it.
  if (t0 > b.U.front() || t1 < b.U.back()) b = nrb::Sub(b, t0, t1);
  if (L1 > 0.0) {
    if (!ExtendEnd(b, rat, L1, tol)) return fail(kGeomLenUnsettled, op);
    t1 = b.U.back();
  }
  if (L0 > 0.0) {
    // ExtendEnd works at the end alone, so the curve is turned, extended and turned back.
    nrb::Reverse(b, b.U.front(), b.U.back());
    if (!ExtendEnd(b, rat, L0, tol)) return fail(kGeomLenUnsettled, op);
    nrb::Reverse(b, b.U.front(), b.U.back());
    // The growth is shifted to below the start. With t1 = 10 and a last knot of 12, grown is 2; a
    // curve that began at 0 now runs from -2 to 10.
    const double grown = b.U.back() - t1;
    nrb::Reparam(b, t0 - grown, t1);
    t0 -= grown;
  }
  if (nrb::AssignCrv(crv, b, t0, t1)) return fail(kGeomNoMem, op);
  if (L0 > 0.0 || L1 > 0.0) crv->kv.closed = 0;
  return 0;
}

}  // namespace

// Mode 0 reverses, 1 inserts the knot rec[0] rec[1] times, 2 raises the degree by rec[0], 3
// removes the knot rec[0] up to rec[1] times within rec[2], and 6 extends by length. Modes 1 to 3
// share the working copy and the store at the end.
int JkNrbModGeom(JsNurbCurv* crv, int mode, const double* rec) {
  return Op("JkNrbModGeom", Out(crv)).run([&](const Op& op) -> int {
    // Handled before rec is tested because reversing needs no values.
    if (mode == 0) return JkCrvRvrsDir(crv);
    if (!op.given(rec)) return 1;
    if (int f = GeomCheckCrv(crv, op)) return f;
    if (mode == 6) return CrvExtendLen(crv, rec, op);
    nrb::Bs b = nrb::FromCrv(crv);
    switch (mode) {
      case 1: {
        double t = rec[0];
        if (int f = GeomCheckCrvParam(crv, &t, op)) return f;
        // The range is tested on the double before the cast, so NaN and huge values become 0 and
        // are refused below.
        const int times = rec[1] >= 1.0 && rec[1] <= b.p + 1 ? static_cast<int>(rec[1]) : 0;
        if (times < 1) return fail(kGeomCount, op, times);
        // A knot closer to an existing one than the parametric tolerance (or
        // the least knot spacing the check accepts) is that knot again.
        const double snap = std::max(GeomCrvParTol(crv), kMinKnotSpan);
        const auto near = std::min_element(b.U.begin(), b.U.end(),
                                           [t](double x, double y) { return std::fabs(x - t) < std::fabs(y - t); });
        // Takes over the exact stored value, because the count that follows compares for equality.
        if (std::fabs(*near - t) < snap) t = *near;
        // Up to the degree inside: the curve stays continuous there, as the
        // knot check requires; the end knots go to degree + 1.
        const int have = static_cast<int>(std::count(b.U.begin(), b.U.end(), t));
        const bool end = t == b.U.front() || t == b.U.back();
        // In a cubic, an inner knot already present twice accepts one more; a request for two is
        // refused as a whole.
        if (have + times > (end ? b.p + 1 : b.p)) return fail(kGeomCount, op, times);
        for (int k = 0; k < times; ++k) nrb::InsertOnce(b, t);
        break;
      }
      case 2: {
        int r = static_cast<int>(rec[0]);
        if (r < 0 || b.p + r > nrb::kMaxDeg) return fail(kGeomCount, op, r);
        nrb::Elevate(b, r);
        break;
      }
      case 3: {
        int times = static_cast<int>(rec[1]);
        int done = 0;
        // Stops at the first refusal, and a partial result counts as success: with three asked and
        // two removed the curve is stored and 0 returned.
        for (; done < times; ++done)
          if (!nrb::RemoveOnce(b, rec[0], rec[2])) break;
        if (done == 0) return fail(kGeomNoRemove, op);
        break;
      }
      default: return fail(kGeomBadKind, op, mode);
    }
    double t0 = crv->kv.t0, t1 = crv->kv.t1;
    // After raising the degree the interval is held within the domain read from the new knots, so
    // rounding there cannot leave it slightly outside.
    if (mode == 2) {
      t0 = std::max(t0, b.U[b.p]);
      t1 = std::min(t1, b.U[b.n()]);
    }
    if (nrb::AssignCrv(crv, b, t0, t1)) return fail(kGeomNoMem, op);
    return 0;
  });
}

// Passes the call to the overload for the entity's geometry, so the meaning of mode and rec is
// decided there; kinds that are neither a surface nor an owned curve are refused.
int JkNrbModGeom(JsGeomEnt* ent, int mode, const double* rec) {
  return Op("JkNrbModGeom", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(ent)) return 1;
    if (ent->kind == JK_ENT_SURF) return JkNrbModGeom(ent->srf, mode, rec);
    if (!geomk::isOwnedCurveKind(ent->kind)) return fail(kGeomBadKind, op, ent->kind);
    return JkNrbModGeom(ent->crv, mode, rec);
  });
}
