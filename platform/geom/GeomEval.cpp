// Exported evaluation of curves, surfaces and entities: a lean path for the
// records this thread has checked, the full path that names a fault, and
// refined curve-on-surface points.
#include "geom/GeomEval.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geom/GeomEvalOp.h"
#include "geom/GeomKern.h"
#include "geom/GeomKernBasis.h"
#include "geom/GeomMemo.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

int EvalCrvFull(const JsNurbCurv* crv, double t, int nder, int side, JsEvalCurv* out, const Op& op) {
  if (!op.given(out)) return 1;
  if (int f = GeomCheckCrv(crv, op)) return f;
  if (nder < 0 || nder > nrb::kMaxDer) return fail(kGeomCount, op, nder);
  if (int f = GeomCheckCrvParam(crv, &t, op)) return f;
  // The ends of the interval are evaluated from inside it.
  if (t <= crv->kv.t0) side = nrb::kSideAbove;
  if (t >= crv->kv.t1) side = nrb::kSideBelow;
  JsPoint d[nrb::kMaxDer + 1];
  nrb::CrvDerivs(crv, t, nder, side, d);
  std::memset(static_cast<void*>(out), 0, sizeof(*out));
  out->pnt = d[0];
  for (int k = 1; k <= nder; ++k) out->deriv[k - 1] = d[k];
  out->nder = nder;
  return 0;
}

// The unit normal along su x sv; false where a partial has (almost) vanished,
// as at a pole, and leaves the cross product to rounding noise.
inline bool NormalAt(const JsPoint& su, const JsPoint& sv, JsPoint& n) {
  // The partials scaled together to about 1 first where their size (1e300
  // or 1e-300) would make the squares below overflow or vanish; between
  // 1e-60 and 1e60 they serve as they are.
  const double scale = maxAbs(su, sv);
  const bool asIs = scale > 1e-60 && scale < 1e60;
  const JsPoint a = asIs ? su : scaledBy(su, scale), b = asIs ? sv : scaledBy(sv, scale);
  n = cross(a, b);
  // |n| > 1e-10 max(|a|, |b|)^2, compared on the squares (one root, for the
  // unit vector; a NaN or an infinity fails the comparison).
  const double big2 = std::max(dot(a, a), dot(b, b)), n2 = dot(n, n);
  if (!(n2 > 1e-20 * big2 * big2) || !(n2 < INFINITY)) return false;
  n = (1.0 / std::sqrt(n2)) * n;
  return true;
}

// The part of a surface evaluation after the partials: the record fields
// and the normal.
int SrfFinish(const JsNurbSurf* srf, double u, double v, int nder, int sideU, int sideV, int wantNormal,
              const JsPoint S[3][3], JsEvalSurf* out, const Op& op) {
  // Every field written once (no memset: this runs on every evaluation).
  const JsPoint zero{0, 0, 0};
  out->pnt = S[0][0];
  out->su = nder >= 1 ? S[1][0] : zero;
  out->sv = nder >= 1 ? S[0][1] : zero;
  out->suu = nder >= 2 ? S[2][0] : zero;
  out->suv = nder >= 2 ? S[1][1] : zero;
  out->svv = nder >= 2 ? S[0][2] : zero;
  out->norm = zero;
  out->hasNorm = 0;
  out->nder = nder;
  if (wantNormal) {
    JsPoint n;
    if (!NormalAt(S[1][0], S[0][1], n)) {
      // At a pole the normal is the limit along the collapsed direction:
      // step a little into the surface and take the normal there.
      double du = (srf->uk.t1 - srf->uk.t0) * 1e-7, dv = (srf->vk.t1 - srf->vk.t0) * 1e-7;
      double u2 = std::clamp(u + (u < 0.5 * (srf->uk.t0 + srf->uk.t1) ? du : -du), srf->uk.t0, srf->uk.t1);
      double v2 = std::clamp(v + (v < 0.5 * (srf->vk.t0 + srf->vk.t1) ? dv : -dv), srf->vk.t0, srf->vk.t1);
      JsPoint S2[3][3];
      nrb::SrfDerivs(srf, u2, v2, 1, sideU, sideV, S2);
      if (!unitCross(S2[1][0], S2[0][1], n)) return fail(kGeomZeroVec, op);
    }
    out->norm = n;
    out->hasNorm = 1;
  }
  return 0;
}

int EvalSrfFull(const JsNurbSurf* srf, double u, double v, int nder, int sideU, int sideV, int wantNormal,
                JsEvalSurf* out, const Op& op) {
  if (!op.given(out)) return 1;
  if (int f = GeomCheckSrf(srf, op)) return f;
  if (nder < 0 || nder > 2) return fail(kGeomCount, op, nder);
  if (int f = GeomCheckSrfParam(srf, &u, &v, op)) return f;
  if (u <= srf->uk.t0) sideU = nrb::kSideAbove;
  if (u >= srf->uk.t1) sideU = nrb::kSideBelow;
  if (v <= srf->vk.t0) sideV = nrb::kSideAbove;
  if (v >= srf->vk.t1) sideV = nrb::kSideBelow;
  int nd = std::max(nder, wantNormal ? 1 : 0);
  JsPoint S[3][3];
  nrb::SrfDerivs(srf, u, v, nd, sideU, sideV, S);
  return SrfFinish(srf, u, v, nder, sideU, sideV, wantNormal, S, out, op);
}

// ---- the lean path ----------------------------------------------------------------
// Evaluation of a record this thread has already checked in full (GeomMemo.h
// says why that stays sound): per call only the header, the parameter, the
// knot window and weights of the span used and the finiteness of the result.
// Anything those checks do not accept, and every case the fixed-degree
// evaluators do not take (degree above kFixedDeg), goes through the full path
// above, which checks the whole record and names the fault. A surface call the
// lean path answers in full does not go through Op at all: it has checked its
// own answer.

// Parameter within the interval grown by the memoized parametric tolerance:
// clamped into it; beyond: 1 (the full path logs it).
inline bool ParamLean(double& t, double t0, double t1, double tol) {
  if (!std::isfinite(t)) return false;
  if (t < t0) {
    if (t < t0 - tol) return false;
    t = t0;
  } else if (t > t1) {
    if (t > t1 + tol) return false;
    t = t1;
  }
  return true;
}

}  // namespace

// A record found in the memo has the header it was checked with (the memo
// compares every field the check reads), so its view and tolerances serve as
// they are.
int geomk::GeomEvalCrv(const JsNurbCurv* crv, double t, int nder, int side, JsEvalCurv* out, const Op& op) {
  if (!out || !crv || nder < 0 || nder > nrb::kMaxDer) return EvalCrvFull(crv, t, nder, side, out, op);
  GeomCrvMemo* m = GeomMemoCrv(crv, op);
  if (!m) return 1;
  const geomk::Crv& c = m->view;
  double tt = t;
  if (!ParamLean(tt, c.t0, c.t1, m->parTol)) return EvalCrvFull(crv, t, nder, side, out, op);
  if (tt <= c.t0) side = nrb::kSideAbove;
  if (tt >= c.t1) side = nrb::kSideBelow;
  JsPoint o[nrb::kMaxDer + 1];
  // (What is not finite in the answer, Op's check of the outputs refuses.)
  const bool ok = nder <= 2 ? m->kern[nder](c, tt, side, m->span, m->spanScale, m->tab.get(), &o[0], &o[1])
                            : geomk::evalCrvChecked(c, tt, nder, o, side, m->span, m->spanScale);
  if (!ok) {
    GeomMemoForget(crv);
    return EvalCrvFull(crv, t, nder, side, out, op);
  }
  out->pnt = o[0];
  for (int k = 1; k <= nrb::kMaxDer; ++k) out->deriv[k - 1] = k <= nder ? o[k] : JsPoint{0, 0, 0};
  out->nder = nder;
  return 0;
}

namespace {

// The curve evaluation of the exported calls before any Op is set up: a
// record this thread has checked (found in the memo, not checked on a miss),
// a parameter inside its interval (or within the parametric tolerance of
// it), nd 0 to 2, the span sound and the answer finite: *pnt and der[0 ..
// nd - 1] written and true. Anything else is false (nothing written), and
// the caller runs its full operation, which finds and logs the fault.
// Nothing here throws or logs.
inline bool LeanCrv(const JsNurbCurv* crv, double t, int nd, int side, JsPoint* pnt, JsPoint* der) {
  if (static_cast<unsigned>(nd) > 2) return false;
  GeomCrvMemo* m = GeomMemoCrvFound(crv);
  if (!m) return false;
  const geomk::Crv& c = m->view;
  if (!(t > c.t0 && t < c.t1)) {
    if (!ParamLean(t, c.t0, c.t1, m->parTol)) return false;
    if (t <= c.t0) side = nrb::kSideAbove;
    if (t >= c.t1) side = nrb::kSideBelow;
  }
  return m->kern[nd](c, t, side, m->span, m->spanScale, m->tab.get(), pnt, der);
}

// Every one of n points finite: each value tested on its own and the answers
// combined as bits, so that no test waits for another and no branch is taken
// per value (a NaN fails the comparison).
inline bool FiniteAll(const JsPoint* p, int n) {
  bool ok = true;
  for (int k = 0; k < n; ++k) ok = ok && finiteBit(p[k].x) && finiteBit(p[k].y) && finiteBit(p[k].z);
  return ok;
}

// The record of a lean evaluation from the partials o (as far as nder, or 1
// for the normal): false (out untouched) when one is not finite or the normal
// is not defined there.
inline bool LeanFinish(const JsPoint* o, int nder, int wantNormal, JsEvalSurf* out) {
  const int nd = std::max(nder, wantNormal ? 1 : 0);
  if (!FiniteAll(o, nd == 0 ? 1 : nd == 1 ? 3 : 6)) return false;
  const JsPoint zero{0, 0, 0};
  JsPoint n = zero;
  if (wantNormal && !NormalAt(o[1], o[2], n)) return false;
  out->pnt = o[0];
  out->su = nder >= 1 ? o[1] : zero;
  out->sv = nder >= 1 ? o[2] : zero;
  out->suu = nder >= 2 ? o[3] : zero;
  out->suv = nder >= 2 ? o[4] : zero;
  out->svv = nder >= 2 ? o[5] : zero;
  out->norm = n;
  out->hasNorm = wantNormal ? 1 : 0;
  out->nder = nder;
  return true;
}

// What the lean path made of a surface call.
enum class Lean {
  kDone,     // out written, every number of it finite
  kDecline,  // not for the lean path (parameter beyond the interval, a degree above the fixed ones,
             // an answer not finite, no normal there): the full path decides and logs
  kUnsound,  // the knot windows or weights of the cell are not sound: the record is checked again
};

// A surface call on a record of the memo, nder 0..2. Writes out only when it
// answers kDone.
inline Lean SrfLean(GeomSrfMemo& m, const JsNurbSurf* srf, double u, double v, int nder, int sideU, int sideV,
                    int wantNormal, JsEvalSurf* out) {
  const geomk::Srf& s = m.view;
  if (s.u.deg > kFixedDeg || s.v.deg > kFixedDeg) return Lean::kDecline;
  double uu = GeomPeriodic(u, srf->uk.closed != 0, s.u.t0, s.u.t1);
  double vv = GeomPeriodic(v, srf->vk.closed != 0, s.v.t0, s.v.t1);
  if (!ParamLean(uu, s.u.t0, s.u.t1, m.parTolU) || !ParamLean(vv, s.v.t0, s.v.t1, m.parTolV)) return Lean::kDecline;
  if (uu <= s.u.t0) sideU = nrb::kSideAbove;
  if (uu >= s.u.t1) sideU = nrb::kSideBelow;
  if (vv <= s.v.t0) sideV = nrb::kSideAbove;
  if (vv >= s.v.t1) sideV = nrb::kSideBelow;
  const int nd = std::max(nder, wantNormal ? 1 : 0);
  const int iu = m.spanU = geomk::spanGuess(s.u, uu, sideU, m.spanU, m.scaleU);
  const int iv = m.spanV = geomk::spanGuess(s.v, vv, sideV, m.spanV, m.scaleV);
  JsPoint o[6];  // the kernel writes what LeanFinish reads (as far as nd)
  if (!geomk::evalSrfChecked(s, iu, iv, uu, vv, nd, o, m.tabU.get(), m.tabV.get())) return Lean::kUnsound;
  return LeanFinish(o, nder, wantNormal, out) ? Lean::kDone : Lean::kDecline;
}

}  // namespace

// The lean path when it answers, else the full path (a record the lean path
// found unsound is forgotten first, so that it is checked in full again).
int geomk::GeomEvalSrf(const JsNurbSurf* srf, double u, double v, int nder, int sideU, int sideV, int wantNormal,
                       JsEvalSurf* out, const Op& op) {
  if (!out || !srf || nder < 0 || nder > 2) return EvalSrfFull(srf, u, v, nder, sideU, sideV, wantNormal, out, op);
  GeomSrfMemo* m = GeomMemoSrf(srf, op);
  if (!m) return 1;
  const Lean r = SrfLean(*m, srf, u, v, nder, sideU, sideV, wantNormal, out);
  if (r == Lean::kDone) return 0;
  if (r == Lean::kUnsound) GeomMemoForget(srf);
  return EvalSrfFull(srf, u, v, nder, sideU, sideV, wantNormal, out, op);
}

namespace {

// 3D evaluation of a uv curve on a surface, up to 2 derivatives.
int EvalUvOnSrf(const JsNurbCurv* crv, const JsNurbSurf* srf, double t, int nder, JsEvalCurv* out, const Op& op) {
  if (nder > 2) return fail(kGeomCount, op, nder);
  JsEvalCurv c{};
  if (int f = GeomEvalCrv(crv, t, nder, 1, &c, op)) return f;
  JsEvalSurf s{};
  if (int f = GeomEvalSrf(srf, c.pnt.x, c.pnt.y, nder, 1, 1, 0, &s, op)) return f;
  std::memset(static_cast<void*>(out), 0, sizeof(*out));
  out->pnt = s.pnt;
  if (nder >= 1) {
    double u1 = c.deriv[0].x, v1 = c.deriv[0].y;
    out->deriv[0] = u1 * s.su + v1 * s.sv;
    if (nder >= 2) {
      double u2 = c.deriv[1].x, v2 = c.deriv[1].y;
      JsPoint a = (u1 * u1) * s.suu + ((2 * u1 * v1) * s.suv + (v1 * v1) * s.svv);
      out->deriv[1] = a + (u2 * s.su + v2 * s.sv);
    }
  }
  out->nder = nder;
  return 0;
}

}  // namespace

namespace {
// LeanCrv answering into an evaluation record (every field written).
inline bool LeanCrvEval(const JsNurbCurv* crv, double t, int nder, int side, JsEvalCurv* out) {
  if (!out || !LeanCrv(crv, t, nder, side, &out->pnt, out->deriv)) return false;
  for (int k = nder; k < 3; ++k) out->deriv[k] = JsPoint{0, 0, 0};
  out->nder = nder;
  return true;
}

// The full operations behind the lean paths, out of line and taking their
// arguments by value, so that a lean path keeps a small frame (an Op and its
// outputs take a few hundred bytes of stack) and builds no closure.
[[gnu::noinline]] int CrvEvalGeomFull(const JsNurbCurv* crv, double t, int nder, int side, JsEvalCurv* out) {
  return Op("JkCrvEvalGeom", Out(out)).run([&](const Op& op) { return GeomEvalCrv(crv, t, nder, side, out, op); });
}

[[gnu::noinline]] int CrvEvalPntFull(const JsNurbCurv* crv, double t, JsPoint* pnt) {
  return Op("JkCrvEvalPnt", Out(pnt)).run([&](const Op& op) -> int {
    if (!op.given(pnt)) return 1;
    JsEvalCurv e{};
    if (int f = GeomEvalCrv(crv, t, 0, 1, &e, op)) return f;
    *pnt = e.pnt;
    return 0;
  });
}

[[gnu::noinline]] int CrvEvalDerivFull(const JsNurbCurv* crv, double t, int order, JsPoint* out) {
  return Op("JkCrvEvalDeriv", Out(out, order + 1)).run([&](const Op& op) -> int {
    if (!op.given(out)) return 1;
    JsEvalCurv e{};
    if (int f = GeomEvalCrv(crv, t, order, 1, &e, op)) return f;
    out[0] = e.pnt;
    for (int k = 1; k <= order; ++k) out[k] = e.deriv[k - 1];
    return 0;
  });
}

[[gnu::noinline]] int SrfEvalGeomFull(const JsNurbSurf* srf, double u, double v, int nder, int sideU, int sideV,
                                      int wantNormal, JsEvalSurf* out) {
  return Op("JkSrfEvalGeom", Out(out)).run([&](const Op& op) {
    return GeomEvalSrf(srf, u, v, nder, sideU, sideV, wantNormal, out, op);
  });
}
}  // namespace

int JkCrvEvalGeom(const JsNurbCurv* crv, double t, int nder, int side, JsEvalCurv* out) {
  if (LeanCrvEval(crv, t, nder, side, out)) return 0;
  return CrvEvalGeomFull(crv, t, nder, side, out);
}

int CrvEvalGeomNon0(const JsNurbCurv* crv, double t, JsEvalCurv* out) {
  if (const int st = JkCrvEvalGeom(crv, t, 3, 0, out); st != 0) return st;
  for (int k = 0; k < 3; ++k) {
    const JsPoint& d = out->deriv[k];
    if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) >= 1e-12) {
      out->deriv[0] = d;
      return 0;
    }
  }
  return 1;
}

int JkSrfEvalGeom(const JsNurbSurf* srf, double u, double v, int nder, int sideU, int sideV, int wantNormal,
                  JsEvalSurf* out) {
  // A record this thread has checked, on the lean path: it answers only what
  // it checked itself (windows, weights, a finite answer), and throws nothing.
  if (out && srf && nder >= 0 && nder <= 2)
    if (GeomSrfMemo* m = GeomMemoSrfFound(srf))
      if (SrfLean(*m, srf, u, v, nder, sideU, sideV, wantNormal, out) == Lean::kDone) return 0;
  return SrfEvalGeomFull(srf, u, v, nder, sideU, sideV, wantNormal, out);
}

int JkSrfEvalGeom(const JsNurbSurf* srf, double u, double v, int nder, JsEvalSurf* out) {
  return JkSrfEvalGeom(srf, u, v, nder, 1, 1, nder >= 1 ? 1 : 0, out);
}

namespace {
// The points k < n of a bulk evaluation, at(k) their parameters: the record
// checked once, each point on the lean path or, where it declines, the full
// path with its answer checked here (the Op of a bulk call checks no outputs
// itself: the lean path has checked what it wrote). On a failure out[0..n-1]
// is zeroed.
template <class At>
int EvalSrfMany(const JsNurbSurf* srf, size_t n, At&& at, int nder, int wantNormal, JsEvalSurf* out, const Op& op) {
  int st = 0;
  if (nder < 0 || nder > 2) st = fail(kGeomCount, op, nder);
  GeomSrfMemo* m = st ? nullptr : GeomMemoSrf(srf, op);
  if (!m) st = 1;
  for (size_t k = 0; k < n && !st; ++k) {
    const JsPoint2 p = at(k);
    const Lean r = SrfLean(*m, srf, p.u, p.v, nder, 1, 1, wantNormal, &out[k]);
    if (r == Lean::kDone) continue;
    if (r == Lean::kUnsound) GeomMemoForget(srf);
    st = EvalSrfFull(srf, p.u, p.v, nder, 1, 1, wantNormal, &out[k], op);
    if (!st && !Out(&out[k]).finite()) st = fail(kGeomNonFinite, op, "result not finite");
    // (A record forgotten above is checked and kept again.)
    if (!st && !(m = GeomMemoSrf(srf, op))) st = 1;
  }
  if (st) std::memset(static_cast<void*>(out), 0, n * sizeof(JsEvalSurf));
  return st;
}
}  // namespace

namespace {
// One column or row of a grid: its parameter as the lean path takes it (sides
// 1: from above, the end of the interval from below), its span and basis.
template <int P, int ND>
struct GridDir {
  int span;
  double N[ND + 1][P + 1];
  // false when the lean path does not take the parameter or the knot window
  // (through the span table tab when there is one, as SrfLean takes it)
  bool take(const geomk::Crv& d, bool closed, double tol, double x, int& hint, double scale, double* tab) {
    double t = GeomPeriodic(x, closed, d.t0, d.t1);
    if (!ParamLean(t, d.t0, d.t1, tol)) return false;
    const int side = t >= d.t1 ? nrb::kSideBelow : nrb::kSideAbove;
    span = hint = geomk::spanGuess(d, t, side, hint, scale);
    const double* recips;
    if (!geomk::spanTake<P>(tab, d.U, span, t, recips)) return false;
    geomk::basisDers<P, ND>(span, t, d.U, N, recips);
    return true;
  }
};

// A grid on the lean path with the bases of each column and row found once:
// each point is what SrfLean answers (the same bases and sums). false as soon
// as a column, row or cell is not for the lean path: the caller evaluates the
// grid point by point instead.
template <int P, int Q, int ND>
bool GridLean(GeomSrfMemo& m, const JsNurbSurf* srf, const double* us, int nu, const double* vs, int nv, int nder,
              int wantNormal, JsEvalSurf* out) {
  const geomk::Srf& s = m.view;
  const int st = s.stride;
  const size_t row = (size_t)s.u.ncp * st;
  constexpr int kChunk = 16;
  GridDir<P, ND> cu[kChunk];
  for (int i0 = 0; i0 < nu; i0 += kChunk) {
    const int n = std::min(kChunk, nu - i0);
    for (int i = 0; i < n; ++i)
      if (!cu[i].take(s.u, srf->uk.closed != 0, m.parTolU, us[i0 + i], m.spanU, m.scaleU, m.tabU.get())) return false;
    for (int j = 0; j < nv; ++j) {
      GridDir<Q, ND> cv;
      if (!cv.take(s.v, srf->vk.closed != 0, m.parTolV, vs[j], m.spanV, m.scaleV, m.tabV.get())) return false;
      const double* rowBase = s.P + (size_t)(cv.span - Q) * row;
      for (int i = 0; i < n; ++i) {
        const double* base = rowBase + (size_t)(cu[i].span - P) * st;
        if (s.rat && !geomk::cellWeightsSound<P, Q>(base, row, st)) return false;
        JsPoint o[6] = {};
        if (s.rat)
          geomk::srfTensor<P, Q, true, ND>(base, row, st, cu[i].N, cv.N, o);
        else
          geomk::srfTensor<P, Q, false, ND>(base, row, st, cu[i].N, cv.N, o);
        if (!LeanFinish(o, nder, wantNormal, &out[(size_t)j * nu + i0 + i])) return false;
      }
    }
  }
  return true;
}

// GridLean for the degrees 1 to 5 both ways; false for the others.
bool GridLeanAny(GeomSrfMemo& m, const JsNurbSurf* srf, const double* us, int nu, const double* vs, int nv, int nder,
                 int wantNormal, JsEvalSurf* out) {
  constexpr int kGridDeg = 5;
  const int p = m.view.u.deg, q = m.view.v.deg, nd = std::max(nder, wantNormal ? 1 : 0);
  if (p < 1 || p > kGridDeg || q < 1 || q > kGridDeg) return false;
  return geomk::byDegree(p, false, [&](auto P) {
    if constexpr (P() > kGridDeg)
      return false;
    else
      return geomk::byDegree(q, false, [&](auto Q) {
        if constexpr (Q() > kGridDeg)
          return false;
        else if (nd == 0)
          return GridLean<P(), Q(), 0>(m, srf, us, nu, vs, nv, nder, wantNormal, out);
        else if (nd == 1)
          return GridLean<P(), Q(), 1>(m, srf, us, nu, vs, nv, nder, wantNormal, out);
        else
          return GridLean<P(), Q(), 2>(m, srf, us, nu, vs, nv, nder, wantNormal, out);
      });
  });
}
}  // namespace

int JkSrfEvalGrid(const JsNurbSurf* srf, const double* us, int nu, const double* vs, int nv, int nder, int wantNormal,
                  JsEvalSurf* out) {
  return Op("JkSrfEvalGrid", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    if (nu < 1 || nv < 1) return fail(kGeomCount, op, nu < 1 ? nu : nv);
    const size_t n = (size_t)nu * (size_t)nv;
    if (!op.given(srf, us, vs)) return std::memset(static_cast<void*>(out), 0, n * sizeof(JsEvalSurf)), 1;
    if (nder >= 0 && nder <= 2) {
      GeomSrfMemo* m = GeomMemoSrf(srf, op);
      if (!m) return std::memset(static_cast<void*>(out), 0, n * sizeof(JsEvalSurf)), 1;
      if (GridLeanAny(*m, srf, us, nu, vs, nv, nder, wantNormal, out)) return 0;
    }
    return EvalSrfMany(
        srf, n,
        [&](size_t k) {
          return JsPoint2{us[k % (size_t)nu], vs[k / (size_t)nu]};
        },
        nder, wantNormal, out, op);
  });
}

int JkSrfEvalList(const JsNurbSurf* srf, const JsPoint2* uv, int n, int nder, int wantNormal, JsEvalSurf* out) {
  return Op("JkSrfEvalList", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    if (n < 1) return fail(kGeomCount, op, n);
    if (!op.given(srf, uv)) return std::memset(static_cast<void*>(out), 0, (size_t)n * sizeof(JsEvalSurf)), 1;
    return EvalSrfMany(
        srf, (size_t)n, [&](size_t k) { return uv[k]; }, nder, wantNormal, out, op);
  });
}

int JkNrbEvalGeom(const JsGeomEnt* ent, const double* t, int nder, JsEvalCurv* out) {
  if (ent && t && (ent->kind == JK_ENT_CURVE || ent->kind == JK_ENT_CURVE10) &&
      LeanCrvEval(ent->crv, t[0], nder, 1, out))
    return 0;
  return Op("JkNrbEvalGeom", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(ent, t, out)) return 1;
    switch (ent->kind) {
      case JK_ENT_POINT:
        if (!op.given(ent->pnt)) return 1;
        if (!finite(*ent->pnt)) return fail(kGeomNonFinite, op);
        std::memset(static_cast<void*>(out), 0, sizeof(*out));
        out->pnt = *ent->pnt;
        out->nder = std::clamp(nder, 0, 3);
        return 0;
      case JK_ENT_CURVE:
      case JK_ENT_CURVE10: return GeomEvalCrv(ent->crv, t[0], nder, 1, out, op);
      case JK_ENT_UVCURVE:
        if (!op.given(ent->srf)) return 1;
        return EvalUvOnSrf(ent->crv, ent->srf, t[0], nder, out, op);
      case JK_ENT_SURF: {
        JsEvalSurf s{};
        if (int f = GeomEvalSrf(ent->srf, t[0], t[1], std::min(nder, 1), 1, 1, 0, &s, op)) return f;
        std::memset(static_cast<void*>(out), 0, sizeof(*out));
        out->pnt = s.pnt;
        if (nder >= 1) {
          out->deriv[0] = s.su;
          out->deriv[1] = s.sv;
        }
        out->nder = std::min(nder, 1);
        return 0;
      }
      default: return fail(kGeomBadKind, op, ent->kind);
    }
  });
}

int JkNrbEvalGeom(const JsGeomEnt* ent, const double* uv, int nder, JsEvalSurf* out) {
  return Op("JkNrbEvalGeom", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(ent, uv, out)) return 1;
    if (ent->kind != JK_ENT_SURF) return fail(kGeomBadKind, op, ent->kind);
    return GeomEvalSrf(ent->srf, uv[0], uv[1], nder, 1, 1, nder >= 1 ? 1 : 0, out, op);
  });
}

namespace {
// The reference point of a refinement at the curve's parameter t.
int RefPoint(const JsRefineGeom* r, double t, JsPoint* q, const Op& op) {
  double s0 = r->range[0], s1 = r->range[1];
  double f = s1 > s0 ? (t - s0) / (s1 - s0) : 0.0;
  if (r->dir < 0) f = 1.0 - f;
  double a = r->refRange[0] + f * (r->refRange[1] - r->refRange[0]);
  JsEvalCurv e{};
  if (r->kind == 1 || r->kind == 2) {
    const JsNurbCurv* c = static_cast<const JsNurbCurv*>(r->geom);
    if (int st = GeomEvalCrv(c, std::clamp(a, c ? c->kv.t0 : a, c ? c->kv.t1 : a), 0, 1, &e, op)) return st;
    *q = e.pnt;
    return 0;
  }
  if (r->kind == 0) {
    const JsNurbSurf* s = static_cast<const JsNurbSurf*>(r->geom);
    if (!op.given(s, r->crv2)) return 1;
    if (int st = EvalUvOnSrf(r->crv2, s, std::clamp(a, r->crv2->kv.t0, r->crv2->kv.t1), 0, &e, op)) return st;
    *q = e.pnt;
    return 0;
  }
  return fail(kGeomBadKind, op, r->kind);
}

// The foot of q on the surface by Newton steps on (S - q).Su = 0,
// (S - q).Sv = 0 with the Gauss-Newton matrix, from (u, v), the iterates kept
// in the surface's ranges; the best (u, v) found and its distance. count
// (when given) is raised by the steps taken.
double SrfFoot(const JsNurbSurf* srf, const JsPoint& q, double tol, double* u, double* v, int* count) {
  JsPoint S[3][3];
  nrb::SrfDerivs(srf, *u, *v, 0, nrb::kSideAbove, nrb::kSideAbove, S);
  double cu = *u, cv = *v, bd = dist(S[0][0], q);
  for (int it = 0; it < 20 && bd > 1e-3 * tol; ++it) {
    nrb::SrfDerivs(srf, cu, cv, 1, nrb::kSideAbove, nrb::kSideAbove, S);
    JsPoint r = S[0][0] - q;
    double a11 = dot(S[1][0], S[1][0]), a12 = dot(S[1][0], S[0][1]), a22 = dot(S[0][1], S[0][1]);
    double b1 = -dot(r, S[1][0]), b2 = -dot(r, S[0][1]);
    double det = a11 * a22 - a12 * a12;
    if (!(std::fabs(det) > 1e-300)) break;
    cu = std::clamp(cu + (b1 * a22 - b2 * a12) / det, srf->uk.t0, srf->uk.t1);
    cv = std::clamp(cv + (a11 * b2 - a12 * b1) / det, srf->vk.t0, srf->vk.t1);
    nrb::SrfDerivs(srf, cu, cv, 0, nrb::kSideAbove, nrb::kSideAbove, S);
    double d = dist(S[0][0], q);
    if (count) ++*count;
    if (!(d < bd)) break;
    bd = d;
    *u = cu;
    *v = cv;
  }
  return bd;
}

// The point of a surface at (u, v).
JsPoint SrfPoint(const JsNurbSurf* srf, double u, double v) {
  JsPoint S[3][3];
  nrb::SrfDerivs(srf, u, v, 0, nrb::kSideAbove, nrb::kSideAbove, S);
  return S[0][0];
}

// A two-sided refinement: the curve's point p pulled onto both surfaces of
// the edge, by projecting in turn onto each from the uv point of its side at
// t; p stays when it lies farther than factor * tol from either surface.
int RefineTwoSided(const JsRefineGeom* r, double t, double tol, double factor, JsPoint* p, int* count, const Op& op) {
  if (r->nsides != 2) return fail(kGeomCount, op, r->nsides);
  double uv[2][2];
  for (int i = 0; i < 2; ++i) {
    const JsRefineSide& s = r->side[i];
    if (!op.given(s.uvcv, s.srf)) return 1;
    if (int f = GeomCheckSrf(s.srf, op)) return f;
    double f0 = r->range[1] > r->range[0] ? (t - r->range[0]) / (r->range[1] - r->range[0]) : 0.0;
    if (s.edgeDir < 0) f0 = 1.0 - f0;
    const double a = s.interval[0] + f0 * (s.interval[1] - s.interval[0]);
    JsEvalCurv e{};
    if (int st = GeomEvalCrv(s.uvcv, std::clamp(a, s.uvcv->kv.t0, s.uvcv->kv.t1), 0, 1, &e, op)) return st;
    uv[i][0] = e.pnt.x;
    uv[i][1] = e.pnt.y;
  }
  JsPoint x = *p;
  for (int i = 0; i < 2; ++i) {
    const double d = SrfFoot(r->side[i].srf, *p, tol, &uv[i][0], &uv[i][1], count);
    if (factor > 0.0 && d > factor * tol) return 0;  // too far to be the same place: keep the curve's point
  }
  // Alternate projections converge to the surfaces' common curve where they
  // cross; 50 rounds bound a near-tangent pair.
  for (int it = 0; it < 50; ++it) {
    JsPoint y = x;
    for (int i = 0; i < 2; ++i) {
      SrfFoot(r->side[i].srf, y, tol, &uv[i][0], &uv[i][1], count);
      y = SrfPoint(r->side[i].srf, uv[i][0], uv[i][1]);
    }
    const double moved = dist(x, y);
    x = y;
    if (moved <= 1e-3 * tol) break;
  }
  *p = x;
  return 0;
}

}  // namespace

int JkCvEvalRefine(const JsGeomEnt* ent, double t, int nder, const JsRefineCtx* ctx, double factor, JsEvalCurv* out,
                   int* count) {
  return Op("JkCvEvalRefine", Out(out)).run([&](const Op& op) -> int {
    if (!op.given(ent, out)) return 1;
    if (int f = GeomEvalCrv(ent->crv, t, nder, 1, out, op)) return f;
    if (count) *count = 0;
    double tol = ctx && ctx->tol > 0.0 ? ctx->tol : JgTolPoint;
    if (ent->ref && ent->ref->kind == JK_REFINE_TWO_SIDED)
      return RefineTwoSided(ent->ref, t, tol, factor, &out->pnt, count, op);
    const JsNurbSurf* srf = ctx && ctx->srf ? ctx->srf : ent->srf;
    if (!ent->ref || !srf) return 0;
    if (int f = GeomCheckSrf(srf, op)) return f;
    JsPoint q{};
    if (int f = RefPoint(ent->ref, t, &q, op)) return f;
    double u = out->pnt.x, v = out->pnt.y;
    const double d0 = dist(SrfPoint(srf, u, v), q);
    if (factor > 0.0 && d0 > factor * tol) return 0;  // too far to be the same place: keep the curve's uv
    SrfFoot(srf, q, tol, &u, &v, count);
    out->pnt.x = u;
    out->pnt.y = v;
    return 0;
  });
}

int JkCvEvalRefine(const JsGeomEnt* ent, double t, int nder, const JsRefineCtx* ctx, double factor, JsEvalCurv* out) {
  return JkCvEvalRefine(ent, t, nder, ctx, factor, out, nullptr);
}

int JkCrvEvalEndPnt(const JsNurbCurv* crv, int end, JsPoint* pnt) {
  return Op("JkCrvEvalEndPnt", Out(pnt)).run([&](const Op& op) -> int {
    if (!op.given(crv, pnt)) return 1;
    if (end != 0 && end != 1) return fail(kGeomBadKind, op, end);
    JsEvalCurv e{};
    if (int f = GeomEvalCrv(crv, end ? crv->kv.t1 : crv->kv.t0, 0, end ? 0 : 1, &e, op)) return f;
    *pnt = e.pnt;
    return 0;
  });
}

int JkCrvEvalEndPnt(const JsNurbCurv* crv, int end, JsPoint2* pnt) {
  return Op("JkCrvEvalEndPnt", Out(pnt)).run([&](const Op& op) -> int {
    if (!op.given(pnt)) return 1;
    JsPoint p;
    int st = JkCrvEvalEndPnt(crv, end, &p);
    if (st == 0) *pnt = JsPoint2{p.x, p.y};
    return st;
  });
}

int JkCrvEvalPnt(const JsNurbCurv* crv, double t, JsPoint* pnt) {
  if (pnt && LeanCrv(crv, t, 0, 1, pnt, nullptr)) return 0;
  return CrvEvalPntFull(crv, t, pnt);
}

int JkCrvEvalDeriv(const JsNurbCurv* crv, double t, int order, JsPoint* out) {
  if (out && LeanCrv(crv, t, order, 1, out, out + 1)) return 0;
  return CrvEvalDerivFull(crv, t, order, out);
}
