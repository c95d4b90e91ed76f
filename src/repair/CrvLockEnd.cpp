// Curve end locking: the point-on-curve test and the end move, with the
// smooth reshaping of the control points near an end whose target lies
// behind its neighbour.
#include "repair/CrvLockEnd.h"

#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"

namespace {

// Slack within which the knot domain and the curve's interval count as equal, so that no trim is
// made.
constexpr double kKnotEps = 1e-9;

int Dim(const JsNurbCurv* c) { return c->rational ? c->stride - 1 : c->stride; }

// Control point i in real coordinates (weight divided out), dim values.
void RealCp(const JsNurbCurv* c, int i, double* out) {
  const double* q = c->cps + static_cast<long>(i) * c->stride;
  const double w = c->rational ? q[c->stride - 1] : 1.0;
  for (int k = 0; k < Dim(c); ++k) out[k] = q[k] / w;
}

double Dot(const double* a, const double* b, int dim) {
  double s = 0.0;
  for (int k = 0; k < dim; ++k) s += a[k] * b[k];
  return s;
}

// The copy to work on: the curve over its interval.
int WorkCopy(const JsNurbCurv* crv, int end, JsNurbCurv** out) {
  const JsKnotVec& kv = crv->kv;
  // k0 and k1 bound the knot domain, while t0 and t1 bound the interval in use, which may be
  // shorter.
  const double k0 = kv.knots[kv.degree], k1 = kv.knots[kv.nknots - kv.degree - 1];
  double lo = k0, hi = k1;
  bool extract = false;
  // With domain [0, 10], interval [2, 8] and end 1, version 1810 and later extract [2, 8]. Earlier
  // versions trim just the end being locked, which gives [0, 8].
  if (JgFtrVersion >= 1810) {
    extract = std::fabs(k0 - kv.t0) > kKnotEps || std::fabs(k1 - kv.t1) > kKnotEps;
    lo = kv.t0;
    hi = kv.t1;
  } else if (end == 0 && std::fabs(k0 - kv.t0) > kKnotEps) {
    extract = true;
    lo = kv.t0;
  } else if (end == 1 && std::fabs(k1 - kv.t1) > kKnotEps) {
    extract = true;
    hi = kv.t1;
  }
  if (!extract) {
    *out = JkCrvCpy(crv);
    return *out ? 0 : 1;
  }
  const int st = ExtractSubCurve(crv, lo, hi, out);
  if (st != 0) {
    JkCrvFree(out);
    return st;
  }
  if (!*out) return 1;
  // A piece of an open curve must not come out flagged closed. The flag is cleared here but not
  // set, so for a closed source it stays as the extraction left it.
  if (!crv->kv.closed) (*out)->kv.closed = 0;
  return 0;
}

// How many control points from the locked end the move must take along so
// that the curve does not fold back (1: the end alone).
int FoldCount(const JsNurbCurv* c, int end, const double* target) {
  // The result is the number of points SmoothMove has to move, counted from the locked end. 1
  // means that LockEnd may simply set the end point.
  const int n = c->ncp, dim = Dim(c);
  if (JgFtrVersion < 1810 || n <= 2) return 1;
  auto idx = [&](int k) { return end == 1 ? n - 1 - k : k; };
  double p0[4], pk[4], a[4], b[4];
  RealCp(c, idx(0), p0);
  // Seen from control point k, the old end and the target lie on opposite sides when the cosine
  // between the two directions is below -JgTolAngCos. With the end at x = 0, point 1 at x = 1 and
  // the target at x = 1.5 the directions are -1 and 0.5, cosine -1. A point that coincides with
  // the end or the target has no direction and does not count as a fold.
  auto folds = [&](int k) {
    RealCp(c, idx(k), pk);
    for (int d = 0; d < dim; ++d) {
      a[d] = p0[d] - pk[d];
      b[d] = target[d] - pk[d];
    }
    const double len = std::sqrt(Dot(a, a, dim) * Dot(b, b, dim));
    return len > 0.0 && Dot(a, b, dim) / len < -JgTolAngCos;
  };
  if (!folds(1)) return 1;
  // Stops at the first point that no longer folds, and at n - 1 at the latest. The far end is
  // therefore never among the points moved, and SmoothMove relies on that for its index j - 1.
  int k = 2;
  while (k < n - 1 && folds(k)) ++k;
  return k;
}

// Moves the m control points nearest the locked end by s x D, s the share
// of the control polygon's length from the far end (1 at the locked end).
int SmoothMove(JsNurbCurv* c, int end, const double* target, int m) {
  // Needs 1 <= m <= n - 1. For x = 0, 1, 2, 3 with end 0 and target 1.5, FoldCount gives 2. The
  // shares are then 2/3 for point 1 and 1 for point 0, and the displacement of 1.5 turns the row
  // into 1.5, 2, 2, 3.
  const int n = c->ncp, dim = Dim(c);
  double* cum = nullptr;
  const int st = JkMemAlloc(sizeof(double) * static_cast<size_t>(n - 1), &cum);
  if (st != 0) return st;
  auto idx = [&](int j) { return end == 1 ? j : n - 1 - j; };  // j from the far end
  double prev[4], cur[4], d[4], p0[4];
  RealCp(c, idx(0), prev);
  double total = 0.0;
  for (int j = 1; j < n; ++j) {
    RealCp(c, idx(j), cur);
    double l = 0.0;
    for (int k = 0; k < dim; ++k) l += (cur[k] - prev[k]) * (cur[k] - prev[k]);
    total += std::sqrt(l);
    // cum[j - 1] is the polygon length from the far end up to point j. It is measured completely
    // before the first point moves, so the shares depend on the old shape alone.
    cum[j - 1] = total;
    for (int k = 0; k < dim; ++k) prev[k] = cur[k];
  }
  RealCp(c, idx(n - 1), p0);
  for (int k = 0; k < dim; ++k) d[k] = target[k] - p0[k];
  for (int j = n - m; j < n; ++j) {
    // A polygon of zero length has no shares, so its m points take the full displacement.
    const double s = total > 0.0 ? cum[j - 1] / total : 1.0;
    double* q = c->cps + static_cast<long>(idx(j)) * c->stride;
    const double w = c->rational ? q[c->stride - 1] : 1.0;
    // Stored coordinates are already multiplied by the weight, so the shift is too; the weight
    // itself stays unchanged.
    for (int k = 0; k < dim; ++k) q[k] += s * d[k] * w;
  }
  JkMemFree(&cum);
  return 0;
}

// Works on a private copy throughout: crv is only read, and the copy is freed on each failure
// after it is made, or handed to the caller through newCrv.
int LockEnd(const JsNurbCurv* crv, int end, const double* target, int nearerEndCheck, JsNurbCurv** newCrv) {
  JsNurbCurv* c = nullptr;
  int st = WorkCopy(crv, end, &c);
  if (st != 0) return st;
  const int n = c->ncp, dim = Dim(c);
  const int e = end == 1 ? n - 1 : 0, o = end == 1 ? 0 : n - 1;
  double pe[4], po[4], de[4], dd[4];
  RealCp(c, e, pe);
  RealCp(c, o, po);
  for (int k = 0; k < dim; ++k) {
    de[k] = pe[k] - target[k];
    dd[k] = po[k] - target[k];
  }
  // Squared distances are compared, and the 1e-18 margin lets a tie still lock the requested end.
  // The copy returned here may already be trimmed, but its points are not moved.
  if (nearerEndCheck && Dot(de, de, dim) - 1e-18 > Dot(dd, dd, dim)) {
    *newCrv = c;
    return 0;
  }
  const int m = FoldCount(c, end, target);
  if (m >= 2) {
    if ((st = SmoothMove(c, end, target, m)) != 0) {
      JkCrvFree(&c);
      return st;
    }
  } else {
    // Without a fold the end point alone is replaced, which lands on the target without the
    // rounding of an added displacement.
    double* q = c->cps + static_cast<long>(e) * c->stride;
    const double w = c->rational ? q[c->stride - 1] : 1.0;
    for (int k = 0; k < dim; ++k) q[k] = target[k] * w;
  }
  if (JgFtrVersion >= 1900 && n > 2) c->kind = JK_CRV_FREE;
  // The copied box still describes the points before the move, so it is reset and built again from
  // the new ones.
  JkBndBoxInit(dim, c->box);
  if ((st = JkBndBoxMk(c->rational ? -c->stride : c->stride, n, c->cps, c->box)) != 0) {
    JkCrvFree(&c);
    return st;
  }
  *newCrv = c;
  return 0;
}

}  // namespace

int CkVtxPtOnCv(const double* pt, double tol, const JsGeomEnt* crvEnt, double t, int* onCurve) {
  if (onCurve) *onCurve = 0;
  if (!pt || !crvEnt || !crvEnt->crv || !onCurve) return TopoErrLog(TOPO_ERR_BAD_ARG, "CkVtxPtOnCv");
  JsEvalCurv ev{};
  const int st = JkNrbEvalGeom(crvEnt, &t, 0, &ev);
  if (st != 0) return st;
  const double at[3] = {ev.pnt.x, ev.pnt.y, ev.pnt.z};
  // A uv curve entity is evaluated with its surface and compared as a 3D point, although the curve
  // itself stores two coordinates.
  const int dim = crvEnt->kind == JK_ENT_UVCURVE ? 3 : Dim(crvEnt->crv);
  if (tol >= JkPntDist2Pnt(dim, pt, at)) *onCurve = 1;
  return 0;
}

int HealCvLockEnd(const JsNurbCurv* crv, int end, const double* target, int nearerEndCheck, JsNurbCurv** newCrv) {
  if (newCrv) *newCrv = nullptr;
  // The limit of four coordinates matches the fixed arrays of four doubles in FoldCount,
  // SmoothMove and LockEnd.
  if (!crv || !target || !newCrv || (end != 0 && end != 1) || crv->ncp < 1 || Dim(crv) < 1 || Dim(crv) > 4 ||
      !crv->cps || !crv->kv.knots)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "HealCvLockEnd");
  try {
    return LockEnd(crv, end, target, nearerEndCheck, newCrv);
  } catch (...) {
    JkCrvFree(newCrv);
    return TopoErrCaught("HealCvLockEnd");
  }
}
