// Surface extension across a side (JkNrbModGeom modes 18 to 22): one
// direction of the surface taken as a curve whose control points are whole
// rows of the net, grown at its ends, and written back.
#include "geom/GeomSrfExtend.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"
#include "geom/GeomSplit.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

// One direction of the net as a curve: control point i holds every point of
// the net with index i in that direction, in order of the other index.
nrb::Bs DirCurve(const JsNurbSurf* s, int dir) {
  const int S = s->stride;
  const int nu = s->uk.nknots - s->uk.degree - 1, nv = s->vk.nknots - s->vk.degree - 1;
  const JsKnotVec& kv = dir == 0 ? s->uk : s->vk;
  nrb::Bs b;
  b.p = kv.degree;
  b.U.assign(kv.knots, kv.knots + kv.nknots);
  const int n = dir == 0 ? nu : nv, m = dir == 0 ? nv : nu;
  b.stride = S * m;
  b.P.resize(static_cast<size_t>(n) * b.stride);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const int at = dir == 0 ? j * nu + i : i * nu + j;
      std::memcpy(&b.P[static_cast<size_t>(i) * b.stride + static_cast<size_t>(j) * S],
                  &s->cps[static_cast<size_t>(at) * S], sizeof(double) * S);
    }
  return b;
}

// The last (or first) span's polynomial continued by delta beyond the end.
void NaturalEnd(nrb::Bs& b, double delta, bool start) {
  const int p = b.p, st = b.stride;
  const double A = b.U.front(), B = b.U.back();
  // The knot next to the end becomes a break so that the end span's
  // control points are its Bezier points.
  double inner = start ? B : A;
  for (double k : b.U)
    if (start ? (k > A && k < inner) : (k < B && k > inner)) inner = k;
  if (inner != (start ? B : A)) nrb::InsertTo(b, inner, p);
  const int n = b.n();
  const int first = start ? 0 : n - p - 1;
  const double s = start ? -delta / (inner - A) : (B + delta - inner) / (B - inner);
  std::vector<double> Q(b.P.begin() + static_cast<long>(first) * st,
                        b.P.begin() + static_cast<long>(first + p + 1) * st);
  std::vector<double> out(Q.size());
  // de Casteljau at s: the left points (level r, first) give the span
  // [inner, B + delta]; the right points (level p - i, index i) [A - delta, inner].
  for (int r = 0; r <= p; ++r) {
    const int idx = start ? p - r : r;
    const int from = start ? p - r : 0;  // the point taken at this level
    std::memcpy(&out[static_cast<size_t>(idx) * st], &Q[static_cast<size_t>(from) * st], sizeof(double) * st);
    for (int i = 0; i < p - r; ++i)
      for (int c = 0; c < st; ++c) {
        double& q = Q[static_cast<size_t>(i) * st + c];
        q = (1.0 - s) * q + s * Q[static_cast<size_t>(i + 1) * st + c];
      }
  }
  std::copy(out.begin(), out.end(), b.P.begin() + static_cast<long>(first) * st);
  const size_t nk = b.U.size();
  for (int k = 0; k <= p; ++k) {
    if (start)
      b.U[static_cast<size_t>(k)] = A - delta;
    else
      b.U[nk - 1 - static_cast<size_t>(k)] = B + delta;
  }
}

// The end continued along its derivative: p new control points on the
// tangent line, the old end kept as a knot of multiplicity p.
void TangentEnd(nrb::Bs& b, double delta, bool start) {
  const int p = b.p, st = b.stride, n = b.n();
  const double A = b.U.front(), B = b.U.back();
  const double* e = &b.P[static_cast<size_t>(start ? 0 : n - 1) * st];
  const double* f = &b.P[static_cast<size_t>(start ? 1 : n - 2) * st];
  const double span = start ? b.U[static_cast<size_t>(p) + 1] - A : B - b.U[static_cast<size_t>(n) - 1];
  std::vector<double> D(static_cast<size_t>(st));
  for (int c = 0; c < st; ++c) D[static_cast<size_t>(c)] = p / span * (start ? f[c] - e[c] : e[c] - f[c]);
  std::vector<double> add(static_cast<size_t>(p) * st);
  for (int k = 1; k <= p; ++k) {
    const double t = static_cast<double>(k) / p * delta;
    const int slot = start ? p - k : k - 1;
    for (int c = 0; c < st; ++c)
      add[static_cast<size_t>(slot) * st + c] = e[c] + (start ? -t : t) * D[static_cast<size_t>(c)];
  }
  if (start) {
    b.P.insert(b.P.begin(), add.begin(), add.end());
    b.U.insert(b.U.begin(), static_cast<size_t>(p), A - delta);
    b.U[static_cast<size_t>(p)] = A - delta;  // the old end keeps p copies
  } else {
    b.P.insert(b.P.end(), add.begin(), add.end());
    b.U.insert(b.U.end(), static_cast<size_t>(p), B + delta);
    b.U[b.U.size() - static_cast<size_t>(p) - 1] = B + delta;
  }
}

bool WeightsPositive(const nrb::Bs& b, int S) {
  for (size_t i = static_cast<size_t>(S) - 1; i < b.P.size(); i += static_cast<size_t>(S))
    if (!(b.P[i] > 0.0)) return false;
  return true;
}

// A new record of s with direction dir replaced by b.
JsNurbSurf* WithDir(const JsNurbSurf* s, int dir, const nrb::Bs& b) {
  const int S = s->stride;
  const int nu0 = s->uk.nknots - s->uk.degree - 1, nv0 = s->vk.nknots - s->vk.degree - 1;
  const int n = b.n();
  const int nu = dir == 0 ? n : nu0, nv = dir == 0 ? nv0 : n;
  const int nku = dir == 0 ? static_cast<int>(b.U.size()) : s->uk.nknots;
  const int nkv = dir == 0 ? s->vk.nknots : static_cast<int>(b.U.size());
  JsNurbSurf* r = nrb::NewSrf(nku, nkv, nu * nv, S);
  if (!r) return nullptr;
  double* ku = r->uk.knots;
  double* kv = r->vk.knots;
  double* cp = r->cps;
  JsKnotVec u = s->uk, v = s->vk;
  u.knots = ku;
  v.knots = kv;
  u.nknots = nku;
  v.nknots = nkv;
  std::memcpy(ku, dir == 0 ? b.U.data() : s->uk.knots, sizeof(double) * nku);
  std::memcpy(kv, dir == 0 ? s->vk.knots : b.U.data(), sizeof(double) * nkv);
  const int m = dir == 0 ? nv : nu;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const int at = dir == 0 ? j * nu + i : i * nu + j;
      std::memcpy(&cp[static_cast<size_t>(at) * S],
                  &b.P[static_cast<size_t>(i) * b.stride + static_cast<size_t>(j) * S], sizeof(double) * S);
    }
  r->kind = s->kind;
  r->dir = s->dir;
  r->uk = u;
  r->vk = v;
  r->rational = s->rational;
  r->stride = S;
  r->shape = s->shape;
  r->ncp = nu * nv;
  r->app = s->app;
  r->planar = s->planar;
  nrb::SrfBox(r);
  return r;
}

double NatLo(const JsKnotVec& k) { return k.knots[k.degree]; }
double NatHi(const JsKnotVec& k) { return k.knots[k.nknots - k.degree - 1]; }

// The length of the surface in direction dir along the iso curve through the
// middle of the other direction, over [a, b] of dir (whole when a >= b).
int MidLength(const JsNurbSurf* s, int dir, double a, double b, double* len) {
  const JsKnotVec& other = dir == 0 ? s->vk : s->uk;
  JsNurbCurv* iso = nullptr;
  if (int f = ExtractIsoCurve(s, 0.5 * (NatLo(other) + NatHi(other)), dir == 0 ? 0 : 1, &iso)) return f;
  JsNurbCurv* piece = nullptr;
  int st = 0;
  if (a < b) st = ExtractSubCurve(iso, a, b, &piece);
  if (st == 0) *len = JkCrvArcLenTot(piece ? piece : iso);
  JkCrvFree(&piece);
  JkCrvFree(&iso);
  return st != 0 || !(*len >= 0.0) ? 1 : 0;
}

// The surface s grown at one end of dir by the arc length ext (along the
// middle iso curve): the parameter step from the speed at the side, then
// corrected by the length the extension really has.
int GrowEnd(const JsNurbSurf* s, int dir, bool start, double ext, bool tangent, JsNurbSurf** out, const Op& op) {
  *out = nullptr;
  const JsKnotVec& kv = dir == 0 ? s->uk : s->vk;
  const JsKnotVec& ov = dir == 0 ? s->vk : s->uk;
  const double end = start ? NatLo(kv) : NatHi(kv), mid = 0.5 * (NatLo(ov) + NatHi(ov));
  JsEvalSurf ev{};
  if (int f = JkSrfEvalGeom(s, dir == 0 ? end : mid, dir == 0 ? mid : end, 1, start ? 1 : 0, start ? 1 : 0, 0, &ev))
    return f;
  const double speed = norm(dir == 0 ? ev.su : ev.sv);
  if (!(speed > 0.0)) return op.fail(kGeomDegenerate);
  double delta = ext / speed, lastDelta = 0.0, lastLen = 0.0;
  for (int pass = 0; pass < 40; ++pass) {
    nrb::Bs b = DirCurve(s, dir);
    if (tangent)
      TangentEnd(b, delta, start);
    else
      NaturalEnd(b, delta, start);
    if (s->rational && !WeightsPositive(b, s->stride)) return op.fail(kGeomWeight);
    JsNurbSurf* r = WithDir(s, dir, b);
    if (!r) return op.fail(kGeomNoMem);
    JsKnotVec& rk = dir == 0 ? r->uk : r->vk;
    if (start)
      rk.t0 = NatLo(rk);
    else
      rk.t1 = NatHi(rk);
    double len = 0.0;
    const int f = start ? MidLength(r, dir, end - delta, end, &len) : MidLength(r, dir, end, end + delta, &len);
    if (f != 0) {
      JkSrfFree(&r);
      return f;
    }
    JkSrfFree(out);
    *out = r;
    if (std::fabs(len - ext) <= 1e-12 * (1.0 + ext) || !(len > 0.0)) break;
    // Secant steps on the length as a function of the parameter step (the
    // first in proportion), which settle fast where a rational span slows.
    const double next =
        pass > 0 && len != lastLen ? delta + (ext - len) * (delta - lastDelta) / (len - lastLen) : delta * ext / len;
    lastDelta = delta;
    lastLen = len;
    delta = next > 0.0 ? next : 0.5 * delta;
  }
  return 0;
}

}  // namespace

int JkNrbModGeom(JsNurbSurf* srf, int mode, const double* rec) {
  return Op("JkNrbModGeom", Out(srf)).run([&](const Op& op) -> int {
    if (!op.given(srf, rec)) return 1;
    if (mode < JK_SRFEXT_TANGENT || mode > JK_SRFEXT_NATURAL) return op.fail(kGeomBadKind, mode);
    if (int f = GeomCheckSrf(srf, op)) return f;
    const double dirW = rec[0], endW = rec[1];
    if (!(dirW == 0.0 || dirW == 1.0) || !(endW == 0.0 || endW == 1.0 || endW == 2.0))
      return op.fail(kGeomRange, "direction or end word");
    const int dir = static_cast<int>(dirW), which = static_cast<int>(endW);
    const double pct[2] = {which != 1 ? rec[2] : 0.0, which != 0 ? rec[3] : 0.0};
    for (double p : pct)
      if (!(p >= 0.0) || !std::isfinite(p)) return op.fail(kGeomRange, "percentage");
    if ((dir == 0 ? srf->uk.closed : srf->vk.closed) != 0) return op.fail(kGeomBadSurf, "closed direction");
    if (pct[0] == 0.0 && pct[1] == 0.0) return 0;
    double len = 0.0;
    if (int f = MidLength(srf, dir, 0.0, 0.0, &len)) return f;
    if (!(len > 0.0)) return op.fail(kGeomDegenSrf);
    JsNurbSurf* cur = nullptr;
    for (int e = 0; e < 2; ++e) {
      if (pct[e] == 0.0) continue;
      JsNurbSurf* grown = nullptr;
      const int f = GrowEnd(cur ? cur : srf, dir, e == 0, pct[e] / 100.0 * len, mode == JK_SRFEXT_TANGENT, &grown, op);
      JkSrfFree(&cur);
      if (f) return f;
      cur = grown;
    }
    // The record takes the grown arrays and keeps its trim boundary.
    const int ntrim = srf->ntrim;
    JsTrmBndNode* trim = srf->trim;
    srf->ntrim = 0;
    srf->trim = nullptr;
    JkSrfPurge(srf);
    *srf = *cur;
    srf->ntrim = ntrim;
    srf->trim = trim;
    JkMemFree(&cur);
    return 0;
  });
}
