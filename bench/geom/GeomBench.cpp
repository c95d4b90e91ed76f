// Evaluation, projection and arc length of the geometry layer beside Open
// CASCADE on the same B-splines, and beside a plain fixed-degree de Boor (what
// the hardware allows without any check). Two modes: the Google Benchmark
// runs (one per case and implementation), and --table, which times every
// case's implementations interleaved in rounds and prints the medians and
// their ratios as a table.
#include <benchmark/benchmark.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeomBenchShared.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecords.h"

namespace {

using namespace geombench;

// ---- data ---------------------------------------------------------------------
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
[[gnu::always_inline]] inline void PlainSurface(const double* U, const double* Q, int n, double u, double v,
                                                double out[6][3]) {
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
[[gnu::noinline]] void PlainSurfaceCall(const double* U, const double* Q, int n, double u, double v, double out[6][3]) {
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
  Impl plainCall;          // the plain evaluator called out of line (curves and surfaces only)
  int per = 1;             // answers per call (a grid's points): the table's times are per answer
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
      if (nd == 0)
        c->occ->D0(ts[i % kParams], p);
      else if (nd == 1)
        c->occ->D1(ts[i % kParams], p, v1);
      else
        c->occ->D2(ts[i % kParams], p, v1, v2);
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
        if (nd == 0)
          run(std::integral_constant<int, 0>{});
        else if (nd == 1)
          run(std::integral_constant<int, 1>{});
        else
          run(std::integral_constant<int, 2>{});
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
  std::snprintf(name, sizeof name, "surface D%d%s, %s %dx%d, random", nd, normal ? " and normal" : "", DegName(deg), n,
                n);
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
      if (nd == 0)
        s->occ->D0(R[i % kParams], R[(i * 7 + 3) % kParams], p);
      else if (nd == 1)
        s->occ->D1(R[i % kParams], R[(i * 7 + 3) % kParams], p, du, dv);
      else
        s->occ->D2(R[i % kParams], R[(i * 7 + 3) % kParams], p, du, dv, duu, dvv, duv);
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
        if (nd == 0)
          run(std::integral_constant<int, 0>{}, No{});
        else if (nd == 1 && !normal)
          run(std::integral_constant<int, 1>{}, No{});
        else if (nd == 1)
          run(std::integral_constant<int, 1>{}, Yes{});
        else if (!normal)
          run(std::integral_constant<int, 2>{}, No{});
        else
          run(std::integral_constant<int, 2>{}, Yes{});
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
        const double d =
            std::fabs(o[0][0] - e.pnt.x) + std::fabs(o[1][1] - e.deriv[0].y) + std::fabs(o[2][2] - e.deriv[1].z);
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
  std::printf(
      "| case (ns per call) | ours | Open CASCADE | plain | ours/OCCT | ours/plain | plain called | ours/plain called "
      "|\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  constexpr int kImpls = 4;
  for (const Case& k : AllCases()) {
    if (only && k.name.find(only) == std::string::npos) continue;
    const Impl* impls[kImpls] = {&k.ours, &k.occt, k.plain ? &k.plain : nullptr, k.plainCall ? &k.plainCall : nullptr};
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
      std::printf("| %s | %.0f | %.0f | - | %.3f | - | %s |\n", k.name.c_str(), med[0], med[1], med[0] / med[1],
                  called);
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
