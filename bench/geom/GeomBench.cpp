// Evaluation, projection and arc length of the geometry layer beside Open
// CASCADE on the same B-splines, and beside a plain fixed-degree de Boor (what
// the hardware allows without any check). Two modes: the Google Benchmark
// runs (one per case and implementation), and --table, which times every
// case's implementations interleaved in rounds and prints the medians and
// their ratios as a table.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeomLengthCases.h"
#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecords.h"

namespace {

// ---- data ---------------------------------------------------------------------
// A small generator of its own (splitmix64), so that runs compare.
struct Rng {
  unsigned long long s;
  double uni() {
    unsigned long long z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) * 0x1.0p-53;
  }
};

// Clamped uniform knots over [0, 1]: flat, and as distinct values with
// multiplicities for Open CASCADE.
struct Knots {
  std::vector<double> flat, k;
  std::vector<int> m;
  Knots(int deg, int ncp) {
    const int spans = ncp - deg;
    for (int i = 0; i <= deg; ++i) flat.push_back(0.0);
    for (int i = 1; i < spans; ++i) flat.push_back(double(i) / spans);
    for (int i = 0; i <= deg; ++i) flat.push_back(1.0);
    for (int i = 0; i <= spans; ++i) {
      k.push_back(double(i) / spans);
      m.push_back(i == 0 || i == spans ? deg + 1 : 1);
    }
  }
  Handle(TColStd_HArray1OfReal) occK() const {
    Handle(TColStd_HArray1OfReal) a = new TColStd_HArray1OfReal(1, (int)k.size());
    for (size_t i = 0; i < k.size(); ++i) a->SetValue((int)i + 1, k[i]);
    return a;
  }
  Handle(TColStd_HArray1OfInteger) occM() const {
    Handle(TColStd_HArray1OfInteger) a = new TColStd_HArray1OfInteger(1, (int)m.size());
    for (size_t i = 0; i < m.size(); ++i) a->SetValue((int)i + 1, m[i]);
    return a;
  }
};

// A 3D polynomial curve of degree deg with ncp control points on a helix-like
// path, as our record and Open CASCADE's.
struct Curve {
  int deg, ncp;
  Knots kn;
  std::vector<double> cps;
  JsNurbCurv crv{};
  Handle(Geom_BSplineCurve) occ;
  Curve(int d, int n) : deg(d), ncp(n), kn(d, n) {
    TColgp_Array1OfPnt P(1, n);
    for (int i = 0; i < n; ++i) {
      double a = 0.4 * i;
      double x = std::cos(a) * (2 + 0.1 * i), y = std::sin(a) * (2 + 0.1 * i), z = 0.3 * i;
      cps.insert(cps.end(), {x, y, z});
      P.SetValue(i + 1, gp_Pnt(x, y, z));
    }
    occ = new Geom_BSplineCurve(P, kn.occK()->Array1(), kn.occM()->Array1(), d);
    crv.kind = 13;
    crv.flags = JK_NRB_BORROWED;
    crv.kv.degree = d;
    crv.kv.nknots = (int)kn.flat.size();
    crv.kv.knots = kn.flat.data();
    crv.kv.t0 = 0;
    crv.kv.t1 = 1;
    crv.stride = 3;
    crv.ncp = n;
    crv.cps = cps.data();
    crv.app.kind = -1;
  }
};

// A surface of n x n control points, degree deg both ways.
struct Surface {
  int deg, n;
  Knots kn;
  std::vector<double> cps;
  JsNurbSurf srf{};
  Handle(Geom_BSplineSurface) occ;
  Surface(int d, int nn) : deg(d), n(nn), kn(d, nn) {
    TColgp_Array2OfPnt SP(1, n, 1, n);
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        double x = i, y = j, z = std::sin(0.7 * i) * std::cos(0.5 * j);
        cps.insert(cps.end(), {x, y, z});
        SP.SetValue(i + 1, j + 1, gp_Pnt(x, y, z));
      }
    occ = new Geom_BSplineSurface(SP, kn.occK()->Array1(), kn.occK()->Array1(), kn.occM()->Array1(),
                                  kn.occM()->Array1(), d, d);
    srf.kind = 13;
    srf.flags = JK_NRB_BORROWED;
    srf.dir = 1;
    srf.uk.degree = srf.vk.degree = d;
    srf.uk.nknots = srf.vk.nknots = (int)kn.flat.size();
    srf.uk.knots = srf.vk.knots = kn.flat.data();
    srf.uk.t1 = srf.vk.t1 = 1;
    srf.stride = 3;
    srf.ncp = n * n;
    srf.cps = cps.data();
    srf.app.kind = -1;
    srf.planar = -1;
  }
};

// Parameters: random, and in order (8192 steps across the domain).
constexpr int kParams = 8192;
struct Params {
  std::vector<double> random, ordered;
  Params() {
    Rng r{7};
    for (int i = 0; i < kParams; ++i) {
      random.push_back(r.uni());
      ordered.push_back((i + 0.5) / kParams);
    }
  }
};
const Params& Ts() {
  static Params p;
  return p;
}

// ---- the plain reference --------------------------------------------------------
// A plain fixed-degree evaluator with no checks, as tight as it is written
// by hand: the span by a binary search over the knots (without branches, so
// random parameters cost no mispredictions), the basis triangle (Cox-de Boor,
// the reciprocals first so that the divisions overlap), the derivatives of
// the basis from its lower rows and those same reciprocals, the sums.
template <int P>
inline int PlainSpan(const double* U, int n, double t) {
  // The last i in [P, n - 1] with U[i] <= t.
  const double* base = U + P;
  int len = n - P;
  while (len > 1) {
    const int half = len / 2;
    base = base[half] <= t ? base + half : base;
    len -= half;
  }
  return static_cast<int>(base - U);
}

// Point and ND (0 to 2) derivatives of a polynomial 3D curve of degree P:
// out[k] the k-th derivative.
template <int P, int ND>
[[gnu::always_inline]] inline void PlainCurve(const double* U, const double* Q, int n, double t, double out[][3]) {
  const int i = PlainSpan<P>(U, n, t);
  double left[P + 1], right[P + 1], inv[P + 1][P + 1], N[P + 1][P + 1];
  for (int j = 1; j <= P; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
  }
  for (int j = 1; j <= P; ++j)
    for (int r = 0; r < j; ++r) inv[j][r] = 1.0 / (right[r + 1] + left[j - r]);
  N[0][0] = 1.0;  // N[r][j]: the r-th non-zero basis function of degree j
  for (int j = 1; j <= P; ++j) {
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double tmp = N[r][j - 1] * inv[j][r];
      N[r][j] = saved + right[r + 1] * tmp;
      saved = left[j - r] * tmp;
    }
    N[j][j] = saved;
  }
  double B[ND + 1][P + 1];
  for (int r = 0; r <= P; ++r) B[0][r] = N[r][P];
  if constexpr (ND >= 1) {
    // N'_{r,P} = P (N_{r,P-1} / (u_{r+P} - u_r) - N_{r+1,P-1} / (u_{r+P+1} - u_{r+1})).
    double q[P];
    for (int r = 0; r < P; ++r) q[r] = N[r][P - 1] * inv[P][r];
    for (int r = 0; r <= P; ++r) B[1][r] = P * ((r > 0 ? q[r - 1] : 0.0) - (r < P ? q[r] : 0.0));
  }
  if constexpr (ND >= 2) {
    // The same rule once more, from the first derivatives of degree P - 1.
    double d1[P], q[P];
    if constexpr (P >= 2) {
      double q2[P - 1];
      for (int r = 0; r < P - 1; ++r) q2[r] = N[r][P - 2] * inv[P - 1][r];
      for (int r = 0; r < P; ++r) d1[r] = (P - 1) * ((r > 0 ? q2[r - 1] : 0.0) - (r < P - 1 ? q2[r] : 0.0));
    } else {
      for (int r = 0; r < P; ++r) d1[r] = 0.0;
    }
    for (int r = 0; r < P; ++r) q[r] = d1[r] * inv[P][r];
    for (int r = 0; r <= P; ++r) B[2][r] = P * ((r > 0 ? q[r - 1] : 0.0) - (r < P ? q[r] : 0.0));
  }
  const double* base = Q + 3 * (i - P);
  for (int k = 0; k <= ND; ++k) {
    double x = 0, y = 0, z = 0;
    for (int r = 0; r <= P; ++r) {
      x += B[k][r] * base[3 * r];
      y += B[k][r] * base[3 * r + 1];
      z += B[k][r] * base[3 * r + 2];
    }
    out[k][0] = x;
    out[k][1] = y;
    out[k][2] = z;
  }
}

// The basis of degree P at t and its derivatives up to ND (0..2), no checks:
// the span by a binary search without branches (a fixed count of steps for
// the knot count), the reciprocals of the triangle of Cox-de Boor all at once
// (they do not depend on each other), then its rows by multiplications, the
// derivatives from the last two. N[d][r] is the d-th derivative of
// N_{i-P+r}; the answer is the span i.
template <int P, int ND>
inline int PlainBasis(const double* U, int n, double t, double N[ND + 1][P + 1]) {
  const double* at = U + P;
  for (int len = n - P; len > 1;) {
    const int half = len / 2;
    at = at[half] <= t ? at + half : at;
    len -= half;
  }
  const int i = static_cast<int>(at - U);
  double left[P + 1], right[P + 1], inv[P + 1][P + 1], row[P + 1], g[P + 1] = {}, g1[P + 1] = {};
  for (int j = 1; j <= P; ++j) {
    left[j] = t - U[i + 1 - j];
    right[j] = U[i + j] - t;
  }
  for (int j = 1; j <= P; ++j)
    for (int r = 0; r < j; ++r) inv[j][r] = 1.0 / (right[r + 1] + left[j - r]);
  row[0] = 1.0;
  for (int j = 1; j <= P; ++j) {
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double tmp = row[r] * inv[j][r];
      if (j == P) g[r] = tmp;
      if (j == P - 1) g1[r] = tmp;
      row[r] = saved + right[r + 1] * tmp;
      saved = left[j - r] * tmp;
    }
    row[j] = saved;
  }
  for (int r = 0; r <= P; ++r) N[0][r] = row[r];
  if constexpr (ND >= 1)
    for (int r = 0; r <= P; ++r) N[1][r] = P * ((r > 0 ? g[r - 1] : 0.0) - (r < P ? g[r] : 0.0));
  if constexpr (ND >= 2) {
    // The derivatives of the degree P - 1 functions, divided as the last row is.
    double h[P + 1];
    for (int r = 0; r < P; ++r) h[r] = (P - 1) * ((r > 0 ? g1[r - 1] : 0.0) - (r < P - 1 ? g1[r] : 0.0)) * inv[P][r];
    for (int r = 0; r <= P; ++r) N[2][r] = P * ((r > 0 ? h[r - 1] : 0.0) - (r < P ? h[r] : 0.0));
  }
  return i;
}
// Point and partials up to ND (0..2) of a surface of degree P both ways over
// the knots U both ways, n x n control points (x, y, z), no checks: out[0] S,
// [1] Su, [2] Sv, [3] Suu, [4] Suv, [5] Svv.
template <int P, int ND>
[[gnu::always_inline]] inline void PlainSurface(const double* U, const double* Q, int n, double u, double v, double out[6][3]) {
  double Nu[ND + 1][P + 1], Nv[ND + 1][P + 1];
  const int iu = PlainBasis<P, ND>(U, n, u, Nu), iv = PlainBasis<P, ND>(U, n, v, Nv);
  double S[6][3] = {};
  for (int b = 0; b <= P; ++b) {
    const double* row = Q + 3 * ((iv - P + b) * n + (iu - P));
    double R[ND + 1][3] = {};
    for (int a = 0; a <= P; ++a)
      for (int k = 0; k <= ND; ++k)
        for (int m = 0; m < 3; ++m) R[k][m] += Nu[k][a] * row[3 * a + m];
    for (int m = 0; m < 3; ++m) {
      S[0][m] += Nv[0][b] * R[0][m];
      if constexpr (ND >= 1) {
        S[1][m] += Nv[0][b] * R[1][m];
        S[2][m] += Nv[1][b] * R[0][m];
      }
      if constexpr (ND >= 2) {
        S[3][m] += Nv[0][b] * R[2][m];
        S[4][m] += Nv[1][b] * R[1][m];
        S[5][m] += Nv[2][b] * R[0][m];
      }
    }
  }
  for (int k = 0; k < 6; ++k)
    for (int m = 0; m < 3; ++m) out[k][m] = S[k][m];
}
// The unit normal along Su x Sv of an answer of PlainSurface.
inline void PlainNormal(const double o[6][3], double nrm[3]) {
  const double x = o[1][1] * o[2][2] - o[1][2] * o[2][1], y = o[1][2] * o[2][0] - o[1][0] * o[2][2],
               z = o[1][0] * o[2][1] - o[1][1] * o[2][0];
  const double l = 1.0 / std::sqrt(x * x + y * y + z * z);
  nrm[0] = x * l;
  nrm[1] = y * l;
  nrm[2] = z * l;
}

// The plain evaluators behind a call that is not inlined: what a plain
// evaluator costs once it is reached through a call, as the library's are.
template <int P, int ND>
[[gnu::noinline]] void PlainCurveCall(const double* U, const double* Q, int n, double t, double out[][3]) {
  PlainCurve<P, ND>(U, Q, n, t, out);
}
template <int P, int ND>
[[gnu::noinline]] void PlainSurfaceCall(const double* U, const double* Q, int n, double u, double v,
                                        double out[6][3]) {
  PlainSurface<P, ND>(U, Q, n, u, v, out);
}

template <class F>
void ByDeg(int deg, F&& f) {
  switch (deg) {
    case 2: f(std::integral_constant<int, 2>{}); break;
    case 3: f(std::integral_constant<int, 3>{}); break;
    case 5: f(std::integral_constant<int, 5>{}); break;
    case 7: f(std::integral_constant<int, 7>{}); break;
    default: break;
  }
}

// ---- the cases --------------------------------------------------------------------
// One implementation of a case: runs calls i0 .. i0 + n - 1 (parameters and
// probes taken modulo their count) and folds its answers into sink.
using Impl = std::function<void(size_t i0, size_t n, double& sink)>;
struct Case {
  std::string name;
  Impl ours, occt, plain;  // plain may be empty
  Impl plainCall;           // the plain evaluator called out of line (curves and surfaces only)
  int per = 1;              // answers per call (a grid's points): the table's times are per answer
};

std::vector<std::unique_ptr<Curve>>& Curves() {
  static std::vector<std::unique_ptr<Curve>> c;
  return c;
}
std::vector<std::unique_ptr<Surface>>& Surfaces() {
  static std::vector<std::unique_ptr<Surface>> s;
  return s;
}

Case CurveCase(int deg, int ncp, int nd, bool ordered) {
  Curves().push_back(std::make_unique<Curve>(deg, ncp));
  Curve* c = Curves().back().get();
  const std::vector<double>& ts = ordered ? Ts().ordered : Ts().random;
  char name[96];
  std::snprintf(name, sizeof name, "curve D%d, degree %d, %d cps, %s", nd, deg, ncp, ordered ? "in order" : "random");
  Case k;
  k.name = name;
  // Each folds the point's x and the y of its last derivative into sink.
  const int last = nd > 0 ? nd - 1 : 0;
  k.ours = [c, &ts, nd, last](size_t i0, size_t n, double& sink) {
    JsEvalCurv e{};
    for (size_t i = i0; i < i0 + n; ++i) {
      JkCrvEvalGeom(&c->crv, ts[i % kParams], nd, 1, &e);
      sink += e.pnt.x + e.deriv[last].y;
    }
  };
  k.occt = [c, &ts, nd](size_t i0, size_t n, double& sink) {
    gp_Pnt p;
    gp_Vec v1, v2;
    for (size_t i = i0; i < i0 + n; ++i) {
      if (nd == 0) c->occ->D0(ts[i % kParams], p);
      else if (nd == 1) c->occ->D1(ts[i % kParams], p, v1);
      else c->occ->D2(ts[i % kParams], p, v1, v2);
      sink += p.X() + (nd == 2 ? v2.Y() : v1.Y());
    }
  };
  auto plain = [c, &ts, nd](auto called) {
    return [c, &ts, nd](size_t i0, size_t n, double& sink) {
      ByDeg(c->deg, [&](auto P) {
        auto run = [&](auto ND) {
          double o[3][3] = {};
          for (size_t i = i0; i < i0 + n; ++i) {
            if constexpr (decltype(called)::value)
              PlainCurveCall<P(), ND()>(c->crv.kv.knots, c->crv.cps, c->ncp, ts[i % kParams], o);
            else
              PlainCurve<P(), ND()>(c->crv.kv.knots, c->crv.cps, c->ncp, ts[i % kParams], o);
            sink += o[0][0] + o[ND() > 0 ? ND() : 1][1];
          }
        };
        if (nd == 0) run(std::integral_constant<int, 0>{});
        else if (nd == 1) run(std::integral_constant<int, 1>{});
        else run(std::integral_constant<int, 2>{});
      });
    };
  };
  k.plain = plain(std::false_type{});
  k.plainCall = plain(std::true_type{});
  return k;
}

Surface* NewSurface(int deg, int n) {
  Surfaces().push_back(std::make_unique<Surface>(deg, n));
  return Surfaces().back().get();
}
const char* DegName(int deg) { return deg == 3 ? "bicubic" : deg == 5 ? "biquintic" : "degree"; }

// Partials up to nd (0..2) at random parameters, with the unit normal when
// normal (ours: JkSrfEvalGeom; Open CASCADE: D0, D1 or D2 and the normal
// from its partials; plain: PlainSurface and PlainNormal).
Case SurfaceCase(int deg, int n, int nd, bool normal) {
  Surface* s = NewSurface(deg, n);
  char name[96];
  std::snprintf(name, sizeof name, "surface D%d%s, %s %dx%d, random", nd, normal ? " and normal" : "", DegName(deg),
                n, n);
  Case k;
  k.name = name;
  k.ours = [s, nd, normal](size_t i0, size_t n, double& sink) {
    JsEvalSurf e{};
    const double* R = Ts().random.data();
    double acc = 0;
    for (size_t i = i0; i < i0 + n; ++i) {
      JkSrfEvalGeom(&s->srf, R[i % kParams], R[(i * 7 + 3) % kParams], nd, 1, 1, normal ? 1 : 0, &e);
      acc += e.pnt.x + e.sv.y + e.suv.z + e.norm.z;
    }
    sink += acc;
  };
  k.occt = [s, nd, normal](size_t i0, size_t n, double& sink) {
    gp_Pnt p;
    gp_Vec du, dv, duu, dvv, duv;
    const double* R = Ts().random.data();
    for (size_t i = i0; i < i0 + n; ++i) {
      if (nd == 0) s->occ->D0(R[i % kParams], R[(i * 7 + 3) % kParams], p);
      else if (nd == 1) s->occ->D1(R[i % kParams], R[(i * 7 + 3) % kParams], p, du, dv);
      else s->occ->D2(R[i % kParams], R[(i * 7 + 3) % kParams], p, du, dv, duu, dvv, duv);
      double nz = 0;
      if (normal) {
        const gp_Vec c = du.Crossed(dv);
        nz = c.Z() / c.Magnitude();
      }
      sink += p.X() + dv.Y() + duv.Z() + nz;
    }
  };
  // The record's arrays, the parameters and the sum in locals, the order a
  // template constant: the loop holds the evaluation and nothing else.
  auto plain = [s, nd, normal](auto called) {
    return [s, nd, normal](size_t i0, size_t n, double& sink) {
      ByDeg(s->deg, [&](auto P) {
        auto run = [&](auto ND, auto N) {
          const double *U = s->srf.uk.knots, *Q = s->srf.cps, *R = Ts().random.data();
          const int m = s->n;
          double o[6][3] = {}, nrm[3] = {}, acc = 0;
          for (size_t i = i0; i < i0 + n; ++i) {
            if constexpr (decltype(called)::value)
              PlainSurfaceCall<P(), ND()>(U, Q, m, R[i % kParams], R[(i * 7 + 3) % kParams], o);
            else
              PlainSurface<P(), ND()>(U, Q, m, R[i % kParams], R[(i * 7 + 3) % kParams], o);
            if constexpr (N()) PlainNormal(o, nrm);
            acc += o[0][0] + o[2][1] + o[4][2] + nrm[2];
          }
          sink += acc;
        };
        using Yes = std::true_type;
        using No = std::false_type;
        if (nd == 0) run(std::integral_constant<int, 0>{}, No{});
        else if (nd == 1 && !normal) run(std::integral_constant<int, 1>{}, No{});
        else if (nd == 1) run(std::integral_constant<int, 1>{}, Yes{});
        else if (!normal) run(std::integral_constant<int, 2>{}, No{});
        else run(std::integral_constant<int, 2>{}, Yes{});
      });
    };
  };
  k.plain = plain(std::false_type{});
  k.plainCall = plain(std::true_type{});
  return k;
}

// A grid of g x g parameters across the surface, point and first partials
// at each (ours: one JkSrfEvalGrid call; Open CASCADE and plain: a call per
// point), timed per point.
Case SurfaceGridCase(int deg, int n, int g) {
  Surface* s = NewSurface(deg, n);
  auto grid = std::make_shared<std::vector<double>>();
  for (int k = 0; k < g; ++k) grid->push_back((k + 0.37) / g);
  auto res = std::make_shared<std::vector<JsEvalSurf>>((size_t)g * g);
  char name[96];
  std::snprintf(name, sizeof name, "surface grid D1, %s %dx%d, %dx%d points", DegName(deg), n, n, g, g);
  Case k;
  k.name = name;
  k.per = g * g;
  k.ours = [s, grid, res, g](size_t, size_t n, double& sink) {
    for (size_t i = 0; i < n; ++i) {
      JkSrfEvalGrid(&s->srf, grid->data(), g, grid->data(), g, 1, 0, res->data());
      sink += (*res)[i % res->size()].pnt.x + (*res)[(i * 7) % res->size()].sv.y;
    }
  };
  k.occt = [s, grid, g](size_t, size_t n, double& sink) {
    gp_Pnt p;
    gp_Vec du, dv;
    for (size_t i = 0; i < n; ++i)
      for (int b = 0; b < g; ++b)
        for (int a = 0; a < g; ++a) {
          s->occ->D1((*grid)[a], (*grid)[b], p, du, dv);
          sink += p.X() + dv.Y();
        }
  };
  k.plain = [s, grid, g](size_t, size_t n, double& sink) {
    ByDeg(s->deg, [&](auto P) {
      double o[6][3];
      for (size_t i = 0; i < n; ++i)
        for (int b = 0; b < g; ++b)
          for (int a = 0; a < g; ++a) {
            PlainSurface<P(), 1>(s->srf.uk.knots, s->srf.cps, s->n, (*grid)[a], (*grid)[b], o);
            sink += o[0][0] + o[2][1];
          }
    });
  };
  return k;
}
// Probes about a curve or surface, some near it, some far.
std::vector<JsPoint> Probes(int count, double scale, double zoff) {
  std::vector<JsPoint> p;
  Rng r{11};
  for (int i = 0; i < count; ++i)
    p.push_back(JsPoint{scale * (r.uni() * 2 - 1), scale * (r.uni() * 2 - 1), zoff + scale * (r.uni() - 0.5)});
  return p;
}

// An implementation that answers one probe after another (taken in turn).
template <class F>
Impl EachProbe(const std::vector<JsPoint>& probes, F one) {
  return [&probes, one](size_t i0, size_t n, double& sink) {
    for (size_t i = i0; i < i0 + n; ++i) sink += one(probes[i % probes.size()]);
  };
}

Case PointOnCurveCase() {
  Curves().push_back(std::make_unique<Curve>(5, 100));
  Curve* c = Curves().back().get();
  static std::vector<JsPoint> probes = [] {
    std::vector<JsPoint> p = Probes(256, 8.0, 0.0);
    for (size_t i = 0; i < p.size(); ++i) p[i].z = 0.3 * (i % 100);
    return p;
  }();
  Case k;
  k.name = "point onto curve, degree 5, 100 cps";
  k.ours = EachProbe(probes, [c](const JsPoint& q) {
    double t = 0, d = 0;
    JsPoint f;
    JkDistPntCrv(&q, &c->crv, 0, &t, &f, &d);
    return t;
  });
  k.occt = EachProbe(probes, [c](const JsPoint& q) {
    GeomAPI_ProjectPointOnCurve pr(gp_Pnt(q.x, q.y, q.z), c->occ);
    return pr.NbPoints() > 0 ? pr.LowerDistanceParameter() : 0.0;
  });
  return k;
}

Case PointOnSurfaceCase() {
  Surfaces().push_back(std::make_unique<Surface>(3, 12));
  Surface* s = Surfaces().back().get();
  static std::vector<JsPoint> probes = [] {
    std::vector<JsPoint> p = Probes(128, 6.0, 0.0);
    for (JsPoint& q : p) {
      q.x += 5.5;
      q.y += 5.5;
    }
    return p;
  }();
  Case k;
  k.name = "point onto surface (DistPntSrf), bicubic 12x12";
  k.ours = EachProbe(probes, [s](const JsPoint& q) {
    JsPoint2 uv;
    JsPoint f;
    double d = 0;
    DistPntSrf(&q, &s->srf, 0, &uv, &f, &d);
    return d;
  });
  k.occt = EachProbe(probes, [s](const JsPoint& q) {
    GeomAPI_ProjectPointOnSurf pr(gp_Pnt(q.x, q.y, q.z), s->occ);
    return pr.NbPoints() > 0 ? pr.LowerDistance() : 0.0;
  });
  return k;
}

std::vector<Case>& AllCases() {
  static std::vector<Case> all = [] {
    std::vector<Case> v;
    for (int nd : {0, 1, 2})
      for (int deg : {2, 3, 5, 7})
        for (int ncp : {10, 100, 1000})
          for (bool ordered : {false, true}) v.push_back(CurveCase(deg, ncp, nd, ordered));
    for (int nd : {0, 1})
      for (int deg : {3, 5})
        for (int n : {8, 30}) v.push_back(SurfaceCase(deg, n, nd, false));
    for (int n : {8, 30}) v.push_back(SurfaceCase(3, n, 2, false));
    v.push_back(SurfaceCase(5, 30, 2, false));
    v.push_back(SurfaceCase(3, 30, 2, true));
    v.push_back(SurfaceGridCase(3, 30, 32));
    v.push_back(PointOnCurveCase());
    v.push_back(PointOnSurfaceCase());
    return v;
  }();
  return all;
}

// ---- arc length ------------------------------------------------------------------------
// Random clamped curves of degrees 1 to 7 over [0, 1] (rational and not,
// repeated interior knots), each timed alone: ours at its own exactness,
// Open CASCADE's at 1e-12.
struct RandomCurve {
  std::vector<double> knots, cps;
  JsNurbCurv crv{};
  Handle(Geom_BSplineCurve) occ;
};
std::vector<std::unique_ptr<RandomCurve>> ArcCurves(int count) {
  std::vector<std::unique_ptr<RandomCurve>> out;
  Rng r{23};
  while ((int)out.size() < count) {
    auto c = std::make_unique<RandomCurve>();
    const int p = 1 + (int)(r.uni() * 7), inner = (int)(r.uni() * 9);
    const bool rat = r.uni() < 0.4;
    std::vector<double> k(p + 1, 0.0), val;
    std::vector<int> mult;
    val.push_back(0.0);
    mult.push_back(p + 1);
    double at = 0.0;
    for (int i = 0; i < inner; ++i) {
      at += (1.0 - at) * (0.05 + 0.3 * r.uni());
      const int m = r.uni() < 0.3 ? 1 + (int)(r.uni() * p) : 1;
      for (int j = 0; j < m; ++j) k.push_back(at);
      val.push_back(at);
      mult.push_back(m);
    }
    for (int i = 0; i <= p; ++i) k.push_back(1.0);
    val.push_back(1.0);
    mult.push_back(p + 1);
    const int n = (int)k.size() - p - 1;
    TColgp_Array1OfPnt P(1, n);
    TColStd_Array1OfReal W(1, n);
    for (int i = 0; i < n; ++i) {
      const double x = 6 * r.uni() - 3, y = 6 * r.uni() - 3, z = 6 * r.uni() - 3, w = rat ? 0.3 + 2.7 * r.uni() : 1.0;
      c->cps.insert(c->cps.end(), {x * w, y * w, z * w});
      if (rat) c->cps.push_back(w);
      P.SetValue(i + 1, gp_Pnt(x, y, z));
      W.SetValue(i + 1, w);
    }
    TColStd_Array1OfReal K(1, (int)val.size());
    TColStd_Array1OfInteger M(1, (int)mult.size());
    for (size_t i = 0; i < val.size(); ++i) {
      K.SetValue((int)i + 1, val[i]);
      M.SetValue((int)i + 1, mult[i]);
    }
    c->occ = rat ? new Geom_BSplineCurve(P, W, K, M, p) : new Geom_BSplineCurve(P, K, M, p);
    c->knots = k;
    c->crv.kind = 13;
    c->crv.flags = JK_NRB_BORROWED;
    c->crv.kv.degree = p;
    c->crv.kv.nknots = (int)c->knots.size();
    c->crv.kv.knots = c->knots.data();
    c->crv.kv.t0 = 0;
    c->crv.kv.t1 = 1;
    c->crv.rational = rat ? 1 : 0;
    c->crv.stride = rat ? 4 : 3;
    c->crv.ncp = n;
    c->crv.cps = c->cps.data();
    c->crv.app.kind = -1;
    out.push_back(std::move(c));
  }
  return out;
}

double Seconds(const std::function<void()>& f) {
  auto a = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

void ArcLengthTable() {
  auto curves = ArcCurves(300);
  std::vector<double> ours, occ, rel;
  for (auto& c : curves) {
    double len = 0, ref = 0;
    ours.push_back(Seconds([&] { JkCrvArcLen(&c->crv, 0.0, 1.0, &len); }));
    occ.push_back(Seconds([&] {
      GeomAdaptor_Curve a(c->occ);
      ref = GCPnts_AbscissaPoint::Length(a, 1e-12);
    }));
    rel.push_back(std::fabs(len - ref) / ref);
  }
  auto stat = [](std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(q * v.size()))];
  };
  std::printf("\n| arc length per call, 300 random curves (degrees 1-7) | median | 90%% | max |\n|---|---|---|---|\n");
  std::printf("| ours (ms) | %.3f | %.3f | %.3f |\n", 1e3 * stat(ours, 0.5), 1e3 * stat(ours, 0.9), 1e3 * stat(ours, 1.0));
  std::printf("| Open CASCADE at 1e-12 (ms) | %.3f | %.3f | %.3f |\n", 1e3 * stat(occ, 0.5), 1e3 * stat(occ, 0.9),
              1e3 * stat(occ, 1.0));
  std::printf("| relative difference | %.2g | %.2g | %.2g |\n", stat(rel, 0.5), stat(rel, 0.9), stat(rel, 1.0));
}

// A record borrowing the arrays of a curve of the length cases, over its
// whole domain.
struct LenRecord {
  geomlen::LenCurve g;
  JsNurbCurv c{};
  explicit LenRecord(const geomlen::LenCurve& from) : g(from) {
    c.kind = 13;
    c.flags = JK_NRB_BORROWED;
    c.kv.degree = g.deg;
    c.kv.nknots = (int)g.knots.size();
    c.kv.knots = g.knots.data();
    c.kv.t0 = g.knots[g.deg];
    c.kv.t1 = g.knots[g.knots.size() - 1 - g.deg];
    c.rational = g.rat;
    c.stride = g.stride();
    c.ncp = g.ncp();
    c.cps = g.cps.data();
    c.app.kind = -1;
  }
  LenRecord(const LenRecord&) = delete;
  LenRecord& operator=(const LenRecord&) = delete;
};

// The curves that strain the rule (small curves far from the origin, far
// domains, degrees 1 to 7, rational and not; the same seeded maker and
// reference quadrature as the layer's tests), each call timed alone: the
// median, 90th percentile and worst call, the worst curve named, and the
// largest relative difference from the reference.
void FarArcLengthTable() {
  struct Row {
    double sec, rel;
    std::string what;
  };
  std::vector<Row> rows;
  auto run = [&rows](const geomlen::LenCurve& g, const std::string& what) {
    const LenRecord r(g);
    const JsNurbCurv& c = r.c;
    double len = -1, best = 1e300;
    int st = 0;
    for (int r = 0; r < 3; ++r) best = std::min(best, Seconds([&] { st = JkCrvArcLen(&c, c.kv.t0, c.kv.t1, &len); }));
    const double ref = geomlen::ReferenceLength(g);
    rows.push_back({best, st == 0 ? std::fabs(len - ref) / ref : HUGE_VAL, what});  // a refusal counts as off
  };
  run({1, 3, 1, geomlen::FarPolylineKnots(), geomlen::FarPolylineCps()}, "the far degree-1 fixture");
  for (int deg = 1; deg <= 7; ++deg)
    for (int rat = 0; rat < 2; ++rat)
      for (int far = 0; far < 2; ++far)
        for (std::uint64_t seed = 0; seed < 40; ++seed)
          run(geomlen::SeededCurve(seed, deg, rat != 0, far != 0),
              "degree " + std::to_string(deg) + (rat ? " rational" : "") + (far ? " far" : " near") + " seed " +
                  std::to_string(seed));
  // The shape of the curve whose length once took 14.4 s: degree 6,
  // rational, 43 control points over [-34.8482756, -33.8482756].
  for (int far = 0; far < 2; ++far)
    for (std::uint64_t seed = 0; seed < 40; ++seed)
      run(geomlen::SeededCurve(seed, geomlen::kSlowDeg, true, far != 0, geomlen::kSlowNcp, geomlen::kSlowFrom),
          std::string("degree 6 rational, 43 control points over [-34.85, -33.85],") + (far ? " far" : " near") +
              " seed " + std::to_string(seed));
  std::vector<double> t;
  const Row *worst = &rows[0], *off = &rows[0];
  for (const Row& r : rows) {
    t.push_back(r.sec);
    if (r.sec > worst->sec) worst = &r;
    if (!(r.rel <= off->rel)) off = &r;
  }
  std::sort(t.begin(), t.end());
  std::printf("\n| arc length per call, %zu seeded curves near and far (degrees 1-7) | median | 90%% | max |\n|---|---|---|---|\n",
              rows.size());
  std::printf("| ours (ms) | %.3f | %.3f | %.3f |\n", 1e3 * t[t.size() / 2], 1e3 * t[(size_t)(0.9 * t.size())],
              1e3 * t.back());
  std::printf("\nworst call: %s, %.3f ms; largest relative difference from the reference quadrature: %.2g (%s)\n",
              worst->what.c_str(), 1e3 * worst->sec, off->rel, off->what.c_str());
  std::printf("every call under 10 ms: %s; every length within 1e-12 of the reference: %s\n",
              worst->sec < 10e-3 ? "yes" : "NO", off->rel <= 1e-12 ? "yes" : "NO");
}

// Hostile records, each call timed alone: a straight segment as a rational
// record with weights far apart (its length, or a refusal, in bounded
// work), and the polyline at 1e-3 of a cubic near 1e300 and near 1e155
// (whose squares overflow): the status, the vertices made and the time.
void HostileLengthTable() {
  std::printf("\n| hostile record | status | answer | ms |\n|---|---|---|---|\n");
  const double a[3] = {1, 2, 3}, b[3] = {4, -2, 15};
  const struct {
    int deg;
    std::vector<double> w;
  } weights[] = {{1, {1e300, 1}}, {1, {1, 1e300}}, {3, {1, 1e300, 1, 1}}, {2, {1e300, 1, 1e300}}};
  for (const auto& k : weights) {
    const LenRecord r(geomlen::WeightedSegment(k.deg, k.w, a, b));
    double len = -1;
    int st = 0;
    const double sec = Seconds([&] { st = JkCrvArcLen(&r.c, 0.0, 1.0, &len); });
    std::string w;
    for (double x : k.w) w += (w.empty() ? "" : ", ") + std::string(x > 1 ? "1e300" : "1");
    std::printf("| JkCrvArcLen, degree %d, weights %s (length 13) | %d | %s | %.3f |\n", k.deg, w.c_str(), st,
                st == 0 ? std::to_string(len).c_str() : "refused", 1e3 * sec);
  }
  for (double at : {1e300, 1e155}) {
    const LenRecord r(geomlen::NearHugeCubic(at));
    int dim = 0, n = 0, st = 0;
    double* pts = nullptr;
    const double sec = Seconds([&] { st = JkCrvAproxPoly(1e-3, &r.c, &dim, &n, &pts); });
    if (pts) JkMemFree(&pts);
    std::printf("| JkCrvAproxPoly at 1e-3, a cubic near %g (cap %d vertices) | %d | %d vertices | %.3f |\n", at,
                static_cast<int>(JK_POLY_MAX_VERTS), st, n, 1e3 * sec);
  }
}

// ---- the table ----------------------------------------------------------------------------
// Median over rounds of ns per call; in each round the implementations run
// one after another in a rotating order, each for about 10 ms of calls.
void Table(int rounds, const char* only) {
  double sink = 0;
  AllCases();
  // The plain reference answers what ours does (else its times mean nothing).
  for (const auto& c : Curves())
    ByDeg(c->deg, [&](auto P) {
      for (double t : {0.013, 0.37, 0.5, 0.911}) {
        double o[3][3];
        JsEvalCurv e{};
        PlainCurve<P(), 2>(c->crv.kv.knots, c->crv.cps, c->ncp, t, o);
        JkCrvEvalGeom(&c->crv, t, 2, 1, &e);
        const double d = std::fabs(o[0][0] - e.pnt.x) + std::fabs(o[1][1] - e.deriv[0].y) + std::fabs(o[2][2] - e.deriv[1].z);
        if (!(d < 1e-6 * (1 + std::fabs(o[2][2])))) std::printf("plain and ours differ by %g (degree %d)\n", d, c->deg);
      }
    });
  for (const auto& s : Surfaces())
    ByDeg(s->deg, [&](auto P) {
      for (double u : {0.013, 0.37, 0.5, 0.911}) {
        double o[6][3];
        JsEvalSurf e{};
        PlainSurface<P(), 2>(s->srf.uk.knots, s->srf.cps, s->n, u, 1 - u * u, o);
        JkSrfEvalGeom(&s->srf, u, 1 - u * u, 2, 1, 1, 0, &e);
        const JsPoint* ours[6] = {&e.pnt, &e.su, &e.sv, &e.suu, &e.suv, &e.svv};
        double d = 0, big = 1;
        for (int r = 0; r < 6; ++r)
          for (int m = 0; m < 3; ++m) {
            d = std::max(d, std::fabs(o[r][m] - (&ours[r]->x)[m]));
            big = std::max(big, std::fabs(o[r][m]));
          }
        if (!(d < 1e-9 * big)) std::printf("plain and ours differ by %g (surface degree %d)\n", d, s->deg);
      }
    });
  std::printf("| case (ns per call) | ours | Open CASCADE | plain | ours/OCCT | ours/plain | plain called | ours/plain called |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  constexpr int kImpls = 4;
  for (const Case& k : AllCases()) {
    if (only && k.name.find(only) == std::string::npos) continue;
    const Impl* impls[kImpls] = {&k.ours, &k.occt, k.plain ? &k.plain : nullptr,
                                 k.plainCall ? &k.plainCall : nullptr};
    size_t calls[kImpls] = {0, 0, 0, 0};
    for (int j = 0; j < kImpls; ++j) {
      if (!impls[j]) continue;
      size_t n = 1;
      while (Seconds([&] { (*impls[j])(0, n, sink); }) < 2e-3 && n < (1u << 26)) n *= 2;
      calls[j] = n * 5;
    }
    std::vector<double> ns[kImpls];
    for (int r = 0; r < rounds; ++r)
      for (int jj = 0; jj < kImpls; ++jj) {
        const int j = (jj + r) % kImpls;
        if (!impls[j]) continue;
        const size_t i0 = (size_t)r * calls[j];
        ns[j].push_back(1e9 * Seconds([&] { (*impls[j])(i0, calls[j], sink); }) / ((double)calls[j] * k.per));
      }
    double med[kImpls] = {0, 0, 0, 0};
    for (int j = 0; j < kImpls; ++j) {
      if (ns[j].empty()) continue;
      std::sort(ns[j].begin(), ns[j].end());
      med[j] = ns[j][ns[j].size() / 2];
    }
    char called[64] = "- | -";
    if (impls[3]) std::snprintf(called, sizeof called, "%.0f | %.2f", med[3], med[0] / med[3]);
    if (impls[2])
      std::printf("| %s | %.0f | %.0f | %.0f | %.2f | %.2f | %s |\n", k.name.c_str(), med[0], med[1], med[2],
                  med[0] / med[1], med[0] / med[2], called);
    else
      std::printf("| %s | %.0f | %.0f | - | %.3f | - | %s |\n", k.name.c_str(), med[0], med[1], med[0] / med[1], called);
    std::fflush(stdout);
  }
  if (!only || std::strstr("arc length", only)) {  // ("arc" keeps only these)
    ArcLengthTable();
    FarArcLengthTable();
    HostileLengthTable();
  }
  if (sink == 12345.678) std::printf(" ");
}

void Register() {
  for (const Case& k : AllCases()) {
    auto add = [&](const char* who, const Impl& f) {
      if (!f) return;
      benchmark::RegisterBenchmark((k.name + " / " + who).c_str(), [f](benchmark::State& st) {
        double sink = 0;
        size_t i = 0;
        for (auto _ : st) {
          f(i++, 1, sink);
          benchmark::DoNotOptimize(sink);
        }
        st.SetItemsProcessed(st.iterations());
      });
    };
    add("ours", k.ours);
    add("Open CASCADE", k.occt);
    add("plain", k.plain);
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--table") == 0) {
      const int rounds = i + 1 < argc ? std::max(1, std::atoi(argv[i + 1])) : 9;
      Table(rounds, i + 2 < argc ? argv[i + 2] : nullptr);
      return 0;
    }
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
