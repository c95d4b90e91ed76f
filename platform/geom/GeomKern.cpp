#include "geom/GeomKern.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomValid.h"

namespace geomk {

bool unit(V3& v) {
  double n = norm(v);
  if (!(n > 1e-300)) return false;
  v = (1.0 / n) * v;
  return true;
}

V3 perp(V3 n) {
  V3 a = std::fabs(n.x) < 0.9 ? V3{1, 0, 0} : V3{0, 1, 0};
  V3 p = cross(n, a);
  unit(p);
  return p;
}

// ---- views ------------------------------------------------------------------
static bool viewKnots(const JsKnotVec& kv, int ncp, Crv& c) {
  c.deg = kv.degree;
  c.ncp = ncp;
  c.U = kv.knots;
  c.closed = kv.closed;
  if (c.deg < 1 || c.deg > kMaxDeg || ncp < c.deg + 1 || !c.U) return false;
  c.k0 = c.U[c.deg];
  c.k1 = c.U[ncp];
  c.t0 = kv.t0;
  c.t1 = kv.t1;
  // A record without a usable interval runs over its knot domain.
  if (!(c.t1 > c.t0) || c.t0 < c.k0 - 1e-9 * (1 + std::fabs(c.k0)) || c.t1 > c.k1 + 1e-9 * (1 + std::fabs(c.k1))) {
    c.t0 = c.k0;
    c.t1 = c.k1;
  }
  return c.k1 > c.k0;
}

bool view(const JsNurbCurv* r, Crv& c) {
  if (!r || !r->cps) return false;
  c = Crv{};
  if (!viewKnots(r->kv, r->ncp, c)) return false;
  c.rat = r->rational ? 1 : 0;
  c.stride = r->stride;
  c.dim = r->stride - c.rat;
  c.P = r->cps;
  return c.dim == 2 || c.dim == 3;
}

bool view(const JsNurbSurf* r, Srf& s) {
  if (!r || !r->cps) return false;
  s = Srf{};
  int nu = r->uk.nknots - r->uk.degree - 1;
  int nv = r->vk.nknots - r->vk.degree - 1;
  if (nu < 1 || nv < 1 || nu * nv != r->ncp) return false;
  if (!viewKnots(r->uk, nu, s.u) || !viewKnots(r->vk, nv, s.v)) return false;
  s.rat = r->rational ? 1 : 0;
  s.stride = r->stride;
  s.P = r->cps;
  s.u.rat = s.v.rat = s.rat;
  s.u.stride = s.v.stride = s.stride;
  s.u.dim = s.v.dim = s.stride - s.rat;
  return s.stride - s.rat == 3;
}

int span(int deg, int ncp, const double* U, double t, int side) {
  int n = ncp - 1;
  if (t >= U[n + 1]) {
    // At the end: the last non-empty span.
    int k = n;
    while (k > deg && U[k] >= U[k + 1]) --k;
    return k;
  }
  if (t <= U[deg]) {
    int k = deg;
    while (k < n && U[k + 1] <= U[k]) ++k;
    return k;
  }
  int lo = deg, hi = n + 1;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (t < U[mid]) hi = mid; else lo = mid;
  }
  if (side == 1 && t == U[lo]) {
    // Limit from below: the span that ends at this knot.
    int k = lo - 1;
    while (k > deg && U[k] >= U[k + 1]) --k;
    if (k >= deg && U[k] < U[k + 1]) return k;
  }
  return lo;
}

int span(const Crv& c, double t, int side) { return span(c.deg, c.ncp, c.U, t, side); }

// Basis functions and their derivatives up to nd at t in span i
// (the triangular table of Piegl and Tiller, A2.3). ders[k][j], j = 0..p.
static void dersBasis(int i, double t, int p, int nd, const double* U, double ders[][kMaxDeg + 1]) {
  double ndu[kMaxDeg + 1][kMaxDeg + 1];
  double left[kMaxDeg + 1], right[kMaxDeg + 1];
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      double tmp = ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * tmp;
      saved = left[j - r] * tmp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  if (nd == 0) return;
  double a[2][kMaxDeg + 1];
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= nd; ++k) {
      double d = 0.0;
      int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      int j1 = rk >= -1 ? 1 : -rk;
      int j2 = (r - 1 <= pk) ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  double f = p;
  for (int k = 1; k <= nd; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= f;
    f *= (p - k);
  }
}

void evalCrv(const Crv& c, double t, int nd, V3* out, int side) {
  const int p = c.deg;
  int du = std::min(nd, p);
  int i = span(c, t, side);
  double N[4][kMaxDeg + 1];
  dersBasis(i, t, p, du, c.U, N);
  double A[4][4] = {};  // homogeneous derivatives (x, y, z, w)
  const int st = c.stride, dim = c.dim;
  for (int k = 0; k <= du; ++k) {
    double ax = 0, ay = 0, az = 0, aw = 0;
    for (int j = 0; j <= p; ++j) {
      const double* q = c.P + (size_t)(i - p + j) * st;
      double b = N[k][j];
      ax += b * q[0];
      ay += b * q[1];
      if (dim == 3) az += b * q[2];
      if (c.rat) aw += b * q[dim];
    }
    A[k][0] = ax;
    A[k][1] = ay;
    A[k][2] = az;
    A[k][3] = aw;
  }
  if (!c.rat) {
    for (int k = 0; k <= nd; ++k) out[k] = k <= du ? V3{A[k][0], A[k][1], A[k][2]} : V3{};
    return;
  }
  // Quotient rule: C^(k) = (A^(k) - sum_{j=1..k} binom(k,j) w^(j) C^(k-j)) / w.
  static const double bin[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
  double w0 = A[0][3];
  for (int k = 0; k <= nd; ++k) {
    V3 v = k <= du ? V3{A[k][0], A[k][1], A[k][2]} : V3{};
    for (int j = 1; j <= k; ++j) {
      double wj = j <= du ? A[j][3] : 0.0;
      v = v - (bin[k][j] * wj) * out[k - j];
    }
    out[k] = (1.0 / w0) * v;
  }
}

void evalSrf(const Srf& s, double u, double v, int nd, V3* out) {
  const int p = s.u.deg, q = s.v.deg;
  int ndu = std::min(nd, p), ndv = std::min(nd, q);
  int iu = span(s.u, u), iv = span(s.v, v);
  double Nu[3][kMaxDeg + 1], Nv[3][kMaxDeg + 1];
  dersBasis(iu, u, p, ndu, s.u.U, Nu);
  dersBasis(iv, v, q, ndv, s.v.U, Nv);
  const int nu = s.u.ncp, st = s.stride;
  double A[3][3][4] = {};  // A[k][l] = d^k/du^k d^l/dv^l of the homogeneous point
  for (int l = 0; l <= ndv; ++l) {
    // temp[k] over u for each row of v
    for (int jv = 0; jv <= q; ++jv) {
      double bv = Nv[l][jv];
      if (bv == 0.0) continue;
      const double* row = s.P + ((size_t)(iv - q + jv) * nu + (iu - p)) * st;
      for (int k = 0; k + l <= nd && k <= ndu; ++k) {
        double ax = 0, ay = 0, az = 0, aw = 0;
        for (int ju = 0; ju <= p; ++ju) {
          const double* c = row + (size_t)ju * st;
          double b = Nu[k][ju];
          ax += b * c[0];
          ay += b * c[1];
          az += b * c[2];
          if (s.rat) aw += b * c[3];
        }
        A[k][l][0] += bv * ax;
        A[k][l][1] += bv * ay;
        A[k][l][2] += bv * az;
        A[k][l][3] += bv * aw;
      }
    }
  }
  V3 S[3][3];
  for (int k = 0; k <= nd; ++k)
    for (int l = 0; l + k <= nd; ++l) S[k][l] = (k <= ndu && l <= ndv) ? V3{A[k][l][0], A[k][l][1], A[k][l][2]} : V3{};
  if (s.rat) {
    static const double bin[3][3] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 1}};
    double w[3][3];
    for (int k = 0; k <= 2; ++k)
      for (int l = 0; l <= 2; ++l) w[k][l] = (k <= ndu && l <= ndv && k + l <= nd) ? A[k][l][3] : 0.0;
    V3 R[3][3];
    for (int k = 0; k <= nd; ++k) {
      for (int l = 0; l + k <= nd; ++l) {
        V3 a = S[k][l];
        for (int j = 1; j <= l; ++j) a = a - (bin[l][j] * w[0][j]) * R[k][l - j];
        for (int i = 1; i <= k; ++i) {
          a = a - (bin[k][i] * w[i][0]) * R[k - i][l];
          V3 a2{};
          for (int j = 1; j <= l; ++j) a2 = a2 + (bin[l][j] * w[i][j]) * R[k - i][l - j];
          a = a - bin[k][i] * a2;
        }
        R[k][l] = (1.0 / w[0][0]) * a;
      }
    }
    for (int k = 0; k <= nd; ++k)
      for (int l = 0; l + k <= nd; ++l) S[k][l] = R[k][l];
  }
  out[0] = S[0][0];
  if (nd >= 1) {
    out[1] = S[1][0];
    out[2] = S[0][1];
  }
  if (nd >= 2) {
    out[3] = S[2][0];
    out[4] = S[1][1];
    out[5] = S[0][2];
  }
}

bool normalSrf(const Srf& s, double u, double v, V3& n) {
  V3 d[3];
  evalSrf(s, u, v, 1, d);
  n = cross(d[1], d[2]);
  if (unit(n)) return true;
  // At a pole: step a little into the domain and try again.
  double eu = 1e-7 * (s.u.k1 - s.u.k0), ev = 1e-7 * (s.v.k1 - s.v.k0);
  double uu = u + (u + eu <= s.u.k1 ? eu : -eu), vv = v + (v + ev <= s.v.k1 ? ev : -ev);
  evalSrf(s, uu, vv, 1, d);
  n = cross(d[1], d[2]);
  return unit(n);
}

void CrvEnt::eval(double t, int nd, V3* out) const {
  if (!onSrf) {
    evalCrv(c, t, nd, out);
    return;
  }
  V3 uv[3];
  evalCrv(c, t, std::min(nd, 2), uv);
  double u = clampd(uv[0].x, s.u.k0, s.u.k1), v = clampd(uv[0].y, s.v.k0, s.v.k1);
  V3 S[6];
  evalSrf(s, u, v, std::min(nd, 2), S);
  out[0] = S[0];
  if (nd >= 1) out[1] = uv[1].x * S[1] + uv[1].y * S[2];
  if (nd >= 2) {
    double a = uv[1].x, b = uv[1].y;
    out[2] = (a * a) * S[3] + (2 * a * b) * S[4] + (b * b) * S[5] + uv[2].x * S[1] + uv[2].y * S[2];
  }
}

bool curveEnt(const JsNurbCurv* c, CrvEnt& out, const char* op) {
  if (!checkCrv(c, op)) return false;
  out = CrvEnt{};
  if (!view(c, out.c)) return fail(kErrBadCurve, op, "curve outside the kernel's limits"), false;
  return true;
}

bool curveEnt(const JsGeomEnt* e, CrvEnt& out, const char* op) {
  if (!e) return fail(kErrNull, op, "null entity"), false;
  switch (e->kind) {
    case JK_ENT_CURVE:
    case JK_ENT_CURVE10:
    case 11:
    case 12:
    case 13:
    case 14:
      return curveEnt(e->crv, out, op);
    case JK_ENT_UVCURVE: {
      if (!curveEnt(e->crv, out, op)) return false;
      if (!checkSrf(e->srf, op)) return false;
      if (!view(e->srf, out.s)) return fail(kErrBadSurf, op, "surface outside the kernel's limits"), false;
      if (out.c.dim != 2 && out.c.dim != 3) return fail(kErrBadCurve, op, "uv curve dimension"), false;
      out.onSrf = true;
      return true;
    }
    default:
      return fail(kErrKind, op, "entity is not a curve"), false;
  }
}

// ---- Bezier pieces --------------------------------------------------------------
V3 bezPoint(const Bez& b, int i) {
  const double* h = &b.h[(size_t)i * 4];
  return V3{h[0] / h[3], h[1] / h[3], h[2] / h[3]};
}

std::vector<Bez> bezPieces(const Crv& c, double t0, double t1) {
  // Knot insertion (Boehm) on a local copy: every interior knot in (t0, t1)
  // and the two ends raised to multiplicity deg, then one piece per span.
  const int p = c.deg;
  std::vector<double> U(c.U, c.U + c.ncp + p + 1);
  std::vector<double> H((size_t)c.ncp * 4);
  for (int i = 0; i < c.ncp; ++i) {
    const double* q = c.P + (size_t)i * c.stride;
    double w = c.rat ? q[c.dim] : 1.0;
    H[i * 4 + 0] = q[0];
    H[i * 4 + 1] = q[1];
    H[i * 4 + 2] = c.dim == 3 ? q[2] : 0.0;
    H[i * 4 + 3] = w;
    if (!c.rat) {
      // homogeneous form of a non-rational point is the point with w = 1
    }
  }
  auto insert = [&](double t) {
    int n = (int)H.size() / 4;
    int k = span(p, n, U.data(), t);
    int s = 0;
    for (int j = 0; j < (int)U.size(); ++j)
      if (U[j] == t) ++s;
    if (s >= p) return false;
    std::vector<double> Q((size_t)(n + 1) * 4);
    for (int i = 0; i <= k - p; ++i)
      for (int d = 0; d < 4; ++d) Q[i * 4 + d] = H[i * 4 + d];
    for (int i = k - s; i < n; ++i)
      for (int d = 0; d < 4; ++d) Q[(i + 1) * 4 + d] = H[i * 4 + d];
    for (int i = k - p + 1; i <= k - s; ++i) {
      double a = (t - U[i]) / (U[i + p] - U[i]);
      for (int d = 0; d < 4; ++d) Q[i * 4 + d] = a * H[i * 4 + d] + (1 - a) * H[(i - 1) * 4 + d];
    }
    U.insert(U.begin() + k + 1, t);
    H.swap(Q);
    return true;
  };
  std::vector<double> cuts;
  cuts.push_back(t0);
  for (int i = p + 1; i < c.ncp; ++i)
    if (c.U[i] > t0 && c.U[i] < t1 && (cuts.empty() || c.U[i] != cuts.back())) cuts.push_back(c.U[i]);
  cuts.push_back(t1);
  for (double t : cuts)
    while (insert(t)) {
    }
  std::vector<Bez> out;
  int n = (int)H.size() / 4;
  for (size_t ci = 0; ci + 1 < cuts.size(); ++ci) {
    double a = cuts[ci], b = cuts[ci + 1];
    if (!(b > a)) continue;
    // first control point of the piece: index of the first knot equal to a
    int j = 0;
    while (j < (int)U.size() && U[j] < a) ++j;
    // the piece's control points are j - 1 .. j - 1 + p (with multiplicity p at a)
    int first = j - 1;
    if (first < 0 || first + p >= n) continue;
    Bez z;
    z.a = a;
    z.b = b;
    z.deg = p;
    z.h.assign(H.begin() + (size_t)first * 4, H.begin() + (size_t)(first + p + 1) * 4);
    out.push_back(std::move(z));
  }
  return out;
}

void bezBox(const Bez& b, double box[6]) {
  box[0] = box[2] = box[4] = 1e300;
  box[1] = box[3] = box[5] = -1e300;
  for (int i = 0; i <= b.deg; ++i) {
    V3 p = bezPoint(b, i);
    box[0] = std::min(box[0], p.x);
    box[1] = std::max(box[1], p.x);
    box[2] = std::min(box[2], p.y);
    box[3] = std::max(box[3], p.y);
    box[4] = std::min(box[4], p.z);
    box[5] = std::max(box[5], p.z);
  }
}

void bezSplit(const Bez& b, Bez& l, Bez& r) {
  const int p = b.deg;
  std::vector<double> w(b.h);
  l.deg = r.deg = p;
  l.h.assign((size_t)(p + 1) * 4, 0.0);
  r.h.assign((size_t)(p + 1) * 4, 0.0);
  for (int d = 0; d < 4; ++d) {
    l.h[d] = w[d];
    r.h[p * 4 + d] = w[p * 4 + d];
  }
  for (int k = 1; k <= p; ++k) {
    for (int i = 0; i <= p - k; ++i)
      for (int d = 0; d < 4; ++d) w[i * 4 + d] = 0.5 * (w[i * 4 + d] + w[(i + 1) * 4 + d]);
    for (int d = 0; d < 4; ++d) {
      l.h[k * 4 + d] = w[d];
      r.h[(p - k) * 4 + d] = w[(p - k) * 4 + d];
    }
  }
  double m = 0.5 * (b.a + b.b);
  l.a = b.a;
  l.b = m;
  r.a = m;
  r.b = b.b;
}

double bezFlat(const Bez& b) {
  V3 p0 = bezPoint(b, 0), p1 = bezPoint(b, b.deg);
  V3 d = p1 - p0;
  double L = norm(d);
  double m = 0;
  for (int i = 1; i < b.deg; ++i) {
    V3 q = bezPoint(b, i) - p0;
    double e = L > 1e-300 ? norm(cross(q, d)) / L : norm(q);
    m = std::max(m, e);
  }
  return m;
}

// ---- checks and errors ----------------------------------------------------------
int alertBase() { return GeomErrBase(); }

int fail(int num, const char* op, const char* detail) {
  JkErrLogFmt(alertBase(), num, detail ? detail : "", 0, op ? op : "?");
  return 1;
}

bool finite(const JsPoint* p) { return p && std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z); }
bool finite(const JsPoint2* p) { return p && std::isfinite(p->u) && std::isfinite(p->v); }

bool checkCrv(const JsNurbCurv* c, const char* op) {
  // The shared record check logs its own fault.
  return GeomCheckCrv(c, op, true) == 0;
}

bool checkSrf(const JsNurbSurf* s, const char* op) {
  return GeomCheckSrf(s, op, true) == 0;
}

bool degenerate(const Crv& c, double tol) {
  V3 p0 = pointCrv(c, c.t0);
  for (int i = 0; i < c.ncp; ++i) {
    const double* q = c.P + (size_t)i * c.stride;
    double w = c.rat ? q[c.dim] : 1.0;
    V3 p{q[0] / w, q[1] / w, c.dim == 3 ? q[2] / w : 0.0};
    if (dist(p, p0) > tol) return false;
  }
  return true;
}

}  // namespace geomk

namespace geomk {

bool initCrv(JsNurbCurv* c, int dim, int rat, int deg, int ncp, const char* op) {
  std::memset(c, 0, sizeof *c);
  int stride = dim + (rat ? 1 : 0);
  int nk = ncp + deg + 1;
  double* blk = nullptr;
  if (JkMemAlloc(sizeof(double) * (size_t)(nk + ncp * stride), &blk) != 0) return fail(kErrMem, op, "curve arrays"), false;
  std::memset(blk, 0, sizeof(double) * (size_t)(nk + ncp * stride));
  c->kind = JK_CRV_FREE;
  c->flags = 0;
  c->kv.degree = deg;
  c->kv.nknots = nk;
  c->kv.knots = blk;
  c->rational = rat ? 1 : 0;
  c->stride = stride;
  c->ncp = ncp;
  c->cps = blk + nk;
  c->app.kind = -1;
  return true;
}

JsNurbCurv* newCrv(int dim, int rat, int deg, int ncp, const char* op) {
  JsNurbCurv* c = nullptr;
  if (JkMemAlloc(sizeof(JsNurbCurv), &c) != 0) return fail(kErrMem, op, "curve record"), nullptr;
  if (!initCrv(c, dim, rat, deg, ncp, op)) {
    JkMemFree(&c);
    return nullptr;
  }
  return c;
}

void finishCrv(JsNurbCurv* c, bool keepInterval) {
  int p = c->kv.degree;
  if (!keepInterval) {
    c->kv.t0 = c->kv.knots[p];
    c->kv.t1 = c->kv.knots[c->ncp];
  }
  int dim = c->stride - c->rational;
  double b[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  for (int i = 0; i < c->ncp; ++i) {
    const double* q = c->cps + (size_t)i * c->stride;
    double w = c->rational ? q[dim] : 1.0;
    for (int d = 0; d < dim; ++d) {
      double x = q[d] / w;
      b[2 * d] = std::min(b[2 * d], x);
      b[2 * d + 1] = std::max(b[2 * d + 1], x);
    }
  }
  if (dim == 2) b[4] = b[5] = 0.0;
  std::memcpy(c->box, b, sizeof b);
}

JsNurbSurf* newSrf(int rat, int du, int nu, int dv, int nv, const char* op) {
  JsNurbSurf* s = nullptr;
  if (JkMemAlloc(sizeof(JsNurbSurf), &s) != 0) return fail(kErrMem, op, "surface record"), nullptr;
  std::memset(s, 0, sizeof *s);
  int stride = 3 + (rat ? 1 : 0);
  int nku = nu + du + 1, nkv = nv + dv + 1;
  size_t n = (size_t)nku + nkv + (size_t)nu * nv * stride;
  double* blk = nullptr;
  if (JkMemAlloc(sizeof(double) * n, &blk) != 0) {
    JkMemFree(&s);
    fail(kErrMem, op, "surface arrays");
    return nullptr;
  }
  std::memset(blk, 0, sizeof(double) * n);
  s->kind = JK_SRF_FREE;
  s->dir = 1;
  s->uk.degree = du;
  s->uk.nknots = nku;
  s->uk.knots = blk;
  s->vk.degree = dv;
  s->vk.nknots = nkv;
  s->vk.knots = blk + nku;
  s->rational = rat ? 1 : 0;
  s->stride = stride;
  s->ncp = nu * nv;
  s->cps = blk + nku + nkv;
  s->app.kind = -1;
  s->planar = -1;
  return s;
}

void finishSrf(JsNurbSurf* s) {
  int nu = s->uk.nknots - s->uk.degree - 1, nv = s->vk.nknots - s->vk.degree - 1;
  s->uk.t0 = s->uk.knots[s->uk.degree];
  s->uk.t1 = s->uk.knots[nu];
  s->vk.t0 = s->vk.knots[s->vk.degree];
  s->vk.t1 = s->vk.knots[nv];
  double b[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  for (int i = 0; i < s->ncp; ++i) {
    const double* q = s->cps + (size_t)i * s->stride;
    double w = s->rational ? q[3] : 1.0;
    for (int d = 0; d < 3; ++d) {
      b[2 * d] = std::min(b[2 * d], q[d] / w);
      b[2 * d + 1] = std::max(b[2 * d + 1], q[d] / w);
    }
  }
  std::memcpy(s->box, b, sizeof b);
}

void purgeCrv(JsNurbCurv* c) {
  if (!c) return;
  if (!(c->flags & JK_NRB_BORROWED)) {
    if (c->flags & JK_NRB_SPLIT) JkMemFree(&c->cps);
    JkMemFree(&c->kv.knots);
  }
  c->kv.knots = nullptr;
  c->cps = nullptr;
}

void freeCrv(JsNurbCurv*& c) {
  if (!c) return;
  purgeCrv(c);
  JkMemFree(&c);
}

void freeSrf(JsNurbSurf*& s) {
  if (!s) return;
  if (!(s->flags & JK_NRB_BORROWED)) {
    if (s->flags & JK_NRB_SPLIT) {
      JkMemFree(&s->vk.knots);
      JkMemFree(&s->cps);
    }
    JkMemFree(&s->uk.knots);
  }
  // Surfaces made here carry no trim boundary.
  JkMemFree(&s);
}

JsNurbCurv* copyCrv(const JsNurbCurv* c, const char* op) {
  int dim = c->stride - (c->rational ? 1 : 0);
  JsNurbCurv* r = newCrv(dim, c->rational, c->kv.degree, c->ncp, op);
  if (!r) return nullptr;
  double* k = r->kv.knots;
  double* p = r->cps;
  *r = *c;
  r->flags = 0;
  r->kv.knots = k;
  r->cps = p;
  std::memcpy(k, c->kv.knots, sizeof(double) * (size_t)c->kv.nknots);
  std::memcpy(p, c->cps, sizeof(double) * (size_t)c->ncp * c->stride);
  return r;
}

void reverseCrv(JsNurbCurv* c) {
  int nk = c->kv.nknots, n = c->ncp, st = c->stride;
  double* U = c->kv.knots;
  double a = U[0], b = U[nk - 1];
  std::vector<double> k(U, U + nk);
  for (int i = 0; i < nk; ++i) U[i] = a + b - k[nk - 1 - i];
  for (int i = 0; i < n / 2; ++i)
    for (int d = 0; d < st; ++d) std::swap(c->cps[(size_t)i * st + d], c->cps[(size_t)(n - 1 - i) * st + d]);
  double t0 = c->kv.t0, t1 = c->kv.t1;
  c->kv.t0 = a + b - t1;
  c->kv.t1 = a + b - t0;
}

}  // namespace geomk
