// Evaluation with derivatives and point-to-curve projection: our layer beside
// Open CASCADE on the same B-splines, in the same run. Items are points.
#include <benchmark/benchmark.h>

#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <cmath>
#include <vector>

#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecords.h"

namespace {

constexpr int kDeg = 3;
constexpr int kCurveCps = 40;
constexpr int kSrfCps = 12;

// Uniform clamped knots 0..1: distinct values and multiplicities, and flat.
void Knots(int ncp, std::vector<double>& flat, std::vector<double>& k, std::vector<int>& m) {
  int spans = ncp - kDeg;
  for (int i = 0; i <= kDeg; ++i) flat.push_back(0.0);
  for (int i = 1; i < spans; ++i) flat.push_back(double(i) / spans);
  for (int i = 0; i <= kDeg; ++i) flat.push_back(1.0);
  for (int i = 0; i <= spans; ++i) {
    k.push_back(double(i) / spans);
    m.push_back(i == 0 || i == spans ? kDeg + 1 : 1);
  }
}

struct Fixture {
  std::vector<double> cknots, ccps, uknots, sknots, scps;
  JsNurbCurv crv{};
  JsNurbSurf srf{};
  Handle(Geom_BSplineCurve) occCrv;
  Handle(Geom_BSplineSurface) occSrf;
  std::vector<double> ts;
  std::vector<JsPoint> probes;

  Fixture() {
    std::vector<double> k;
    std::vector<int> m;
    Knots(kCurveCps, cknots, k, m);
    TColgp_Array1OfPnt P(1, kCurveCps);
    for (int i = 0; i < kCurveCps; ++i) {
      double a = 0.4 * i;
      double x = std::cos(a) * (2 + 0.1 * i), y = std::sin(a) * (2 + 0.1 * i), z = 0.3 * i;
      ccps.insert(ccps.end(), {x, y, z});
      P.SetValue(i + 1, gp_Pnt(x, y, z));
    }
    TColStd_Array1OfReal K(1, (int)k.size());
    TColStd_Array1OfInteger M(1, (int)m.size());
    for (size_t i = 0; i < k.size(); ++i) {
      K.SetValue((int)i + 1, k[i]);
      M.SetValue((int)i + 1, m[i]);
    }
    occCrv = new Geom_BSplineCurve(P, K, M, kDeg);
    crv.kind = 13;
    crv.flags = JK_NRB_BORROWED;
    crv.kv.degree = kDeg;
    crv.kv.nknots = (int)cknots.size();
    crv.kv.knots = cknots.data();
    crv.kv.t0 = 0;
    crv.kv.t1 = 1;
    crv.stride = 3;
    crv.ncp = kCurveCps;
    crv.cps = ccps.data();
    crv.app.kind = -1;

    std::vector<double> sk;
    std::vector<int> sm;
    Knots(kSrfCps, sknots, sk, sm);
    TColgp_Array2OfPnt SP(1, kSrfCps, 1, kSrfCps);
    for (int j = 0; j < kSrfCps; ++j)
      for (int i = 0; i < kSrfCps; ++i) {
        double x = i, y = j, z = std::sin(0.7 * i) * std::cos(0.5 * j);
        scps.insert(scps.end(), {x, y, z});
        SP.SetValue(i + 1, j + 1, gp_Pnt(x, y, z));
      }
    TColStd_Array1OfReal SK(1, (int)sk.size());
    TColStd_Array1OfInteger SM(1, (int)sm.size());
    for (size_t i = 0; i < sk.size(); ++i) {
      SK.SetValue((int)i + 1, sk[i]);
      SM.SetValue((int)i + 1, sm[i]);
    }
    occSrf = new Geom_BSplineSurface(SP, SK, SK, SM, SM, kDeg, kDeg);
    srf.kind = 13;
    srf.flags = JK_NRB_BORROWED;
    srf.dir = 1;
    srf.uk.degree = srf.vk.degree = kDeg;
    srf.uk.nknots = srf.vk.nknots = (int)sknots.size();
    srf.uk.knots = srf.vk.knots = sknots.data();
    srf.uk.t1 = srf.vk.t1 = 1;
    srf.stride = 3;
    srf.ncp = kSrfCps * kSrfCps;
    srf.cps = scps.data();
    srf.app.kind = -1;
    srf.planar = -1;

    for (int i = 0; i < 1024; ++i) ts.push_back((i + 0.5) / 1024.0);
    for (int i = 0; i < 64; ++i) {
      double a = 0.23 * i;
      probes.push_back(JsPoint{3 * std::cos(a), 3 * std::sin(a), 0.18 * i});
    }
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

void BM_CurveD2_Ours(benchmark::State& st) {
  Fixture& f = F();
  JsEvalCurv e{};
  size_t i = 0;
  for (auto _ : st) {
    JkCrvEvalGeom(&f.crv, f.ts[i++ & 1023], 2, 1, &e);
    benchmark::DoNotOptimize(e);
  }
  st.SetItemsProcessed(st.iterations());
}
void BM_CurveD2_Occt(benchmark::State& st) {
  Fixture& f = F();
  gp_Pnt p;
  gp_Vec v1, v2;
  size_t i = 0;
  for (auto _ : st) {
    f.occCrv->D2(f.ts[i++ & 1023], p, v1, v2);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(v2);
  }
  st.SetItemsProcessed(st.iterations());
}
void BM_SurfaceD1_Ours(benchmark::State& st) {
  Fixture& f = F();
  JsEvalSurf e{};
  size_t i = 0;
  for (auto _ : st) {
    double u = f.ts[i & 1023], v = f.ts[(i * 7 + 3) & 1023];
    ++i;
    JkSrfEvalGeom(&f.srf, u, v, 1, 1, 1, 0, &e);
    benchmark::DoNotOptimize(e);
  }
  st.SetItemsProcessed(st.iterations());
}
void BM_SurfaceD1_Occt(benchmark::State& st) {
  Fixture& f = F();
  gp_Pnt p;
  gp_Vec du, dv;
  size_t i = 0;
  for (auto _ : st) {
    double u = f.ts[i & 1023], v = f.ts[(i * 7 + 3) & 1023];
    ++i;
    f.occSrf->D1(u, v, p, du, dv);
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(dv);
  }
  st.SetItemsProcessed(st.iterations());
}
void BM_ProjectPointOnCurve_Ours(benchmark::State& st) {
  Fixture& f = F();
  size_t i = 0;
  for (auto _ : st) {
    double t, d;
    JsPoint foot;
    JkDistPntCrv(&f.probes[i++ & 63], &f.crv, 0, &t, &foot, &d);
    benchmark::DoNotOptimize(t);
  }
  st.SetItemsProcessed(st.iterations());
}
void BM_ProjectPointOnCurve_Occt(benchmark::State& st) {
  Fixture& f = F();
  size_t i = 0;
  for (auto _ : st) {
    const JsPoint& q = f.probes[i++ & 63];
    GeomAPI_ProjectPointOnCurve pr(gp_Pnt(q.x, q.y, q.z), f.occCrv);
    double t = pr.NbPoints() > 0 ? pr.LowerDistanceParameter() : 0.0;
    benchmark::DoNotOptimize(t);
  }
  st.SetItemsProcessed(st.iterations());
}

}  // namespace

BENCHMARK(BM_CurveD2_Ours);
BENCHMARK(BM_CurveD2_Occt);
BENCHMARK(BM_SurfaceD1_Ours);
BENCHMARK(BM_SurfaceD1_Occt);
BENCHMARK(BM_ProjectPointOnCurve_Ours);
BENCHMARK(BM_ProjectPointOnCurve_Occt);
BENCHMARK_MAIN();
