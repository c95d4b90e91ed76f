#pragma once
// Arc-length cases: curves whose length took the adaptive rule unbounded
// work (small curves far from the origin whose speed carries the rounding of
// that distance), a seeded maker of more like them, and a careful reference
// quadrature in extended precision to check their lengths against.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace geomlen {

// A degree-1 rational curve of 29 control points near (-113.1, -532.3,
// -923.7), weights 0.30 to 4.79, over [0, 1] (28 even spans): length
// 12.8497239469385.
inline const std::vector<double>& FarPolylineKnots() {
  static const std::vector<double> k{
      0,
      0,
      0.035714285714285712,
      0.071428571428571425,
      0.10714285714285714,
      0.14285714285714285,
      0.17857142857142858,
      0.21428571428571427,
      0.25,
      0.2857142857142857,
      0.32142857142857145,
      0.35714285714285715,
      0.39285714285714285,
      0.42857142857142855,
      0.4642857142857143,
      0.5,
      0.5357142857142857,
      0.5714285714285714,
      0.6071428571428571,
      0.6428571428571429,
      0.6785714285714286,
      0.7142857142857143,
      0.75,
      0.7857142857142857,
      0.8214285714285714,
      0.8571428571428571,
      0.8928571428571429,
      0.9285714285714286,
      0.9642857142857143,
      1,
      1,
  };
  return k;
}
// Its control points (x w, y w, z w, w).
inline const std::vector<double>& FarPolylineCps() {
  static const std::vector<double> p{
      -46.496764941137343, -218.7539707533401,  -379.71085120092903, 0.41106936938835331, -136.21614511678303,
      -640.8584632082293,  -1111.9846914639559, 1.2034804124126202,  -210.03995627361107, -987.19111223831317,
      -1713.5594621229,    1.8549332969540888,  -45.101402798131986, -212.18297111178381, -368.06310983079987,
      0.39839837066778444, -48.497736265438839, -227.97072143238611, -395.05263891306208, 0.42779369086145402,
      -319.02327779769968, -1495.3545469846645, -2590.0503023298352, 2.8048989854088902,  -78.058634505479034,
      -364.59078539952213, -631.50794852510921, 0.68406476953556905, -48.583494560115369, -227.20873275547822,
      -393.43472266888023, 0.42600422496795382, -214.32250831636873, -998.46077971064608, -1728.3344651511684,
      1.8720380596380914,  -234.31959876582445, -1095.0813842144976, -1895.4062577393197, 2.0535277120743047,
      -545.29551885144917, -2550.0962379439552, -4417.5708144944401, 4.7858204040465493,  -178.07294529138483,
      -836.28108907907279, -1447.7833241635208, 1.5682706634835963,  -84.138717043066876, -396.59402528248319,
      -686.47442474693753, 0.74363091823723504, -115.02142425286061, -541.40979658859771, -936.00135159228546,
      1.0143797903204415,  -150.40569746369187, -710.09604490161098, -1227.5683887938455, 1.3309047329789061,
      -42.406952057426068, -200.61900763489336, -346.79963236325875, 0.37604566714902932, -162.22996995593911,
      -768.55091027350181, -1328.1555463630336, 1.4406843487622742,  -34.67969271086772,  -163.8059125321189,
      -283.24537575040074, 0.3072657809498075,  -508.81587876034422, -2408.2780704394404, -4159.5784545906099,
      4.5144538761970869,  -42.098900738889121, -199.32751408498058, -344.45737938826693, 0.3738718244258144,
      -48.529587295965833, -230.31204089664294, -398.00723006875864, 0.43180275345459074, -277.38836549547568,
      -1310.192504268256,  -2266.1335543806699, 2.4584135316515106,  -68.934657401389359, -325.44820378444723,
      -562.94938792765174, 0.61067263867620591, -289.36175725224683, -1369.7172496296446, -2371.0248259700497,
      2.5708879434327914,  -534.60512484411424, -2534.7098118882855, -4383.2003413041712, 4.7547501473666003,
      -147.53680270673908, -702.24835971737798, -1214.9737856962754, 1.3174064041757712,  -84.350371302295244,
      -400.81879846234904, -693.07944495599133, 0.75144965663045904, -34.274411545624616, -162.48839414817192,
      -281.0352051439869,  0.30468761680986883, -263.87101815488751, -1251.4114940527131, -2165.4562882768864,
      2.3482612722119964,
  };
  return p;
}
constexpr double kFarPolylineLength = 12.8497239469385;

// The shape of a curve whose length once took 14.4 s: degree 6, rational,
// 43 control points, over [-34.8482756, -33.8482756].
constexpr int kSlowDeg = 6, kSlowNcp = 43;
constexpr double kSlowFrom = -34.8482756;

// A curve as plain arrays: degree, dimension, rational or not, its knots and
// its control points (x w, y w[, z w], w when rational).
struct LenCurve {
  int deg = 1, dim = 3, rat = 0;
  std::vector<double> knots, cps;
  int stride() const { return dim + rat; }
  int ncp() const { return static_cast<int>(cps.size()) / stride(); }
};

// A straight segment from a to b as a rational record of degree deg whose
// weights are w (deg + 1 of them), its control points even along it: its
// length is the distance of its ends whatever the weights.
inline LenCurve WeightedSegment(int deg, const std::vector<double>& w, const double a[3], const double b[3]) {
  LenCurve c;
  c.deg = deg;
  c.rat = 1;
  c.knots.assign(deg + 1, 0.0);
  c.knots.insert(c.knots.end(), deg + 1, 1.0);
  for (int i = 0; i <= deg; ++i) {
    const double f = static_cast<double>(i) / deg;
    for (int k = 0; k < 3; ++k) c.cps.push_back((a[k] + f * (b[k] - a[k])) * w[i]);
    c.cps.push_back(w[i]);
  }
  return c;
}

// A cubic Bezier curve a few units of rounding across about (at, at, 0):
// its polyline at any tolerance of ordinary size is below the rounding of
// its coordinates.
inline LenCurve NearHugeCubic(double at) {
  return LenCurve{
      3,
      3,
      0,
      {0, 0, 0, 0, 1, 1, 1, 1},
      {at, at, 0, at * (1 + 1e-15), at * (1 + 3e-15), 0, at * (1 + 5e-15), at * (1 - 2e-15), 0, at, at, at * 1e-15}};
}

// A seeded curve of the kinds that strain the rule: degree deg, rational or
// not, 2 to 45 control points (deg + 1 at least) within a box of 0.01 to 10
// units about a centre that is the origin (near) or a point 100 to 10,000
// units out (far), weights 0.3 to 4.8, over [a, a + 1] with a the origin or
// up to 100 away, uniform or random interior knots. ncp > 0 fixes the count of
// control points and a finite at the start of the domain (a curve of a given
// shape; the other numbers as the seed draws them).
inline LenCurve SeededCurve(std::uint64_t seed, int deg, bool rat, bool far, int ncp = 0, double at = NAN) {
  std::uint64_t s = seed * 0x9e3779b97f4a7c15ull + 0x632be59bd9b4e019ull;
  auto uni = [&s](double a, double b) {  // splitmix64
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    return a + (b - a) * (static_cast<double>(z >> 11) * 0x1.0p-53);
  };
  LenCurve c;
  c.deg = deg;
  c.rat = rat ? 1 : 0;
  const int drawn = static_cast<int>(uni(2, 46));
  const int n = std::max(deg + 1, ncp > 0 ? ncp : drawn);
  const double from = uni(0, 1) < 0.5 ? 0.0 : uni(-100, 100);
  const double a = std::isfinite(at) ? at : from;
  const bool even = uni(0, 1) < 0.5;
  std::vector<double> inner;
  for (int i = 1; i < n - deg; ++i) inner.push_back(even ? static_cast<double>(i) / (n - deg) : uni(0.01, 0.99));
  std::sort(inner.begin(), inner.end());
  c.knots.assign(deg + 1, a);
  for (double u : inner) c.knots.push_back(a + u);
  c.knots.insert(c.knots.end(), deg + 1, a + 1.0);
  const double size = std::pow(10.0, uni(-2, 1)), out = far ? std::pow(10.0, uni(2, 4)) : 0.0;
  double centre[3];
  for (double& x : centre) x = out * uni(-1, 1);
  for (int i = 0; i < n; ++i) {
    const double w = rat ? uni(0.3, 4.8) : 1.0;
    for (int k = 0; k < 3; ++k) c.cps.push_back((centre[k] + size * uni(-1, 1)) * w);
    if (rat) c.cps.push_back(w);
  }
  return c;
}

// The length of c over its whole domain, in long double (degree 30 at most):
// each knot span moved so that its first control point is the origin, its speed from the
// derivatives of the basis, and a 16-point Gauss-Legendre rule on 2^k equal
// pieces of it, k raised until two rounds agree to the precision.
inline double ReferenceLength(const LenCurve& c) {
  using L = long double;
  constexpr int kN = 16;
  static const auto rule = [] {
    std::vector<L> xw(2 * kN);
    for (int i = 0; i < kN; ++i) {
      L x = std::cos(3.14159265358979323846L * (i + 0.75L) / (kN + 0.5L)), dp = 0;
      for (int it = 0; it < 100; ++it) {
        L p0 = 1, p1 = x;
        for (int k = 2; k <= kN; ++k) {
          const L p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = kN * (x * p1 - p0) / (x * x - 1);
        const L dx = p1 / dp;
        x -= dx;
        if (std::fabs(dx) < 1e-21L) break;
      }
      xw[2 * i] = x;
      xw[2 * i + 1] = 2 / ((1 - x * x) * dp * dp);
    }
    return xw;
  }();
  const int p = c.deg, st = c.stride(), n = c.ncp();
  const std::vector<double>& U = c.knots;
  L total = 0;
  for (int i = p; i < n; ++i) {
    if (!(U[i + 1] > U[i])) continue;
    // The span's control points, moved, in long double.
    L P[(30 + 1) * 4];
    const L w0 = c.rat ? c.cps[(i - p) * st + c.dim] : 1.0;
    L o[3] = {0, 0, 0};
    for (int k = 0; k < c.dim; ++k) o[k] = c.cps[(i - p) * st + k] / w0;
    for (int j = 0; j <= p; ++j) {
      const double* q = &c.cps[(i - p + j) * st];
      const L w = c.rat ? q[c.dim] : 1.0;
      for (int k = 0; k < 4; ++k) P[j * 4 + k] = k < c.dim ? std::fma(-o[k], w, static_cast<L>(q[k])) : 0;
      P[j * 4 + 3] = w;
    }
    auto speed = [&](L t) {
      // Basis functions of degree p and their derivatives at t (span i).
      L N[32] = {1}, D[32] = {}, left[32] = {}, right[32] = {}, lower[32] = {1};
      for (int j = 1; j <= p; ++j) {
        left[j] = t - U[i + 1 - j];
        right[j] = U[i + j] - t;
        L saved = 0;
        for (int r = 0; r < j; ++r) {
          const L tmp = N[r] / (right[r + 1] + left[j - r]);
          N[r] = saved + right[r + 1] * tmp;
          saved = left[j - r] * tmp;
        }
        N[j] = saved;
        if (j == p - 1) std::copy(N, N + p, lower);
      }
      // N'_{j,p} = p (N_{j,p-1} / (U[j+p] - U[j]) - N_{j+1,p-1} / (U[j+p+1] - U[j+1])).
      for (int j = 0; j <= p; ++j) {
        const int g = i - p + j;
        L d = 0;
        if (j >= 1) d += lower[j - 1] / (U[g + p] - U[g]);
        if (j <= p - 1) d -= lower[j] / (U[g + p + 1] - U[g + 1]);
        D[j] = p * d;
      }
      L A[4] = {0, 0, 0, 0}, dA[4] = {0, 0, 0, 0};
      for (int j = 0; j <= p; ++j)
        for (int k = 0; k < 4; ++k) {
          A[k] += N[j] * P[j * 4 + k];
          dA[k] += D[j] * P[j * 4 + k];
        }
      L s2 = 0;
      for (int k = 0; k < 3; ++k) {
        const L v = (dA[k] * A[3] - A[k] * dA[3]) / (A[3] * A[3]);
        s2 += v * v;
      }
      return std::sqrt(s2);
    };
    auto composite = [&](int pieces) {
      const L a = U[i], h = (static_cast<L>(U[i + 1]) - a) / pieces;
      L sum = 0;
      for (int k = 0; k < pieces; ++k) {
        const L m = a + (k + 0.5L) * h;
        for (int q = 0; q < kN; ++q) sum += rule[2 * q + 1] * speed(m + 0.5L * h * rule[2 * q]);
      }
      return sum * 0.5L * h;
    };
    L prev = composite(1);
    for (int pieces = 2; pieces <= 4096; pieces *= 2) {
      const L next = composite(pieces);
      const bool done = std::fabs(next - prev) <= 1e-18L * std::fabs(next);
      prev = next;
      if (done) break;
    }
    total += prev;
  }
  return static_cast<double>(total);
}

}  // namespace geomlen
