// Arc length and the polyline of the geometry layer timed against Open
// CASCADE's and against the reference quadrature of the layer's tests, on
// random, far and hostile curves: the tables of the benchmark's --table.
#include <GCPnts_AbscissaPoint.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GeomBenchShared.h"
#include "GeomLengthCases.h"
#include "core/JkMem.h"
#include "geom/GeomLength.h"
#include "geom/GeomRecords.h"

namespace geombench {

namespace {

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

}  // namespace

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
  std::printf("| ours (ms) | %.3f | %.3f | %.3f |\n", 1e3 * stat(ours, 0.5), 1e3 * stat(ours, 0.9),
              1e3 * stat(ours, 1.0));
  std::printf("| Open CASCADE at 1e-12 (ms) | %.3f | %.3f | %.3f |\n", 1e3 * stat(occ, 0.5), 1e3 * stat(occ, 0.9),
              1e3 * stat(occ, 1.0));
  std::printf("| relative difference | %.2g | %.2g | %.2g |\n", stat(rel, 0.5), stat(rel, 0.9), stat(rel, 1.0));
}

namespace {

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

}  // namespace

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
  std::printf(
      "\n| arc length per call, %zu seeded curves near and far (degrees 1-7) | median | 90%% | max "
      "|\n|---|---|---|---|\n",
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

}  // namespace geombench
