// The closing of a table's facet list: near points welded, slivers, repeats
// and fins taken out, T-junctions split, each facet with its own normal.
#include "tess/FacetClose.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

#include "geom/GeomTol.h"
#include "tess/FacetMassProp.h"
#include "tess/StlFile.h"
#include "tess/TessErr.h"

namespace {

using Pnt = std::array<double, 3>;
using Tri = std::array<int, 3>;

constexpr int kRounds = 8;                // rounds of take-out and splitting
constexpr double kFloatSteps = 8.0;       // weld distance in float steps of the largest coordinate
constexpr double kReachPointTols = 8;     // how far off an edge a splitting point may lie, in point tolerances
constexpr size_t kSplitOpenMax = 200000;  // open edges beyond this are left unsplit (quadratic search)

double Dist(const Pnt& a, const Pnt& b) { return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]); }

// The parameter of the foot of p on a-b and its distance from the segment.
double Foot(const Pnt& p, const Pnt& a, const Pnt& b, double* off) {
  const Pnt d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double l2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  const double s = l2 > 0 ? ((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1] + (p[2] - a[2]) * d[2]) / l2 : 0.0;
  *off = Dist(p, Pnt{a[0] + s * d[0], a[1] + s * d[1], a[2] + s * d[2]});
  return s;
}

// The height of the triangle over its longest side (0 for repeated corners).
double Height(const Pnt& a, const Pnt& b, const Pnt& c) {
  const double e[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, f[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double area2 = std::hypot(e[1] * f[2] - e[2] * f[1], e[2] * f[0] - e[0] * f[2], e[0] * f[1] - e[1] * f[0]);
  const double longest = std::max({Dist(a, b), Dist(b, c), Dist(c, a)});
  return longest > 0 ? area2 / longest : 0.0;
}

uint64_t EdgeKey(int a, int b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

struct Mesh {
  std::vector<Pnt> pts;
  std::vector<Tri> tris;
  std::vector<char> live;
  double weld = 0, reach = 0;

  // Points within the weld distance become the first of them (a hash of
  // cells of that size, the 27 around a point searched).
  void Weld(const std::vector<JsStlFacet>& in) {
    std::unordered_map<uint64_t, std::vector<int>> cells;
    auto cellOf = [&](double x) { return static_cast<int64_t>(std::floor(x / weld)); };
    auto key = [](int64_t i, int64_t j, int64_t k) {
      return (static_cast<uint64_t>(i) * 73856093u) ^ (static_cast<uint64_t>(j) * 19349663u) ^
             (static_cast<uint64_t>(k) * 83492791u);
    };
    for (const JsStlFacet& f : in) {
      Tri t{};
      for (int v = 0; v < 3; ++v) {
        const Pnt p{f.v[v][0], f.v[v][1], f.v[v][2]};
        const int64_t ci = cellOf(p[0]), cj = cellOf(p[1]), ck = cellOf(p[2]);
        int found = -1;
        for (int64_t i = ci - 1; i <= ci + 1 && found < 0; ++i)
          for (int64_t j = cj - 1; j <= cj + 1 && found < 0; ++j)
            for (int64_t k = ck - 1; k <= ck + 1 && found < 0; ++k) {
              const auto it = cells.find(key(i, j, k));
              if (it == cells.end()) continue;
              for (int q : it->second)
                if (Dist(pts[static_cast<size_t>(q)], p) <= weld) {
                  found = q;
                  break;
                }
            }
        if (found < 0) {
          found = static_cast<int>(pts.size());
          pts.push_back(p);
          cells[key(ci, cj, ck)].push_back(found);
        }
        t[static_cast<size_t>(v)] = found;
      }
      tris.push_back(t);
      live.push_back(1);
    }
  }

  const Pnt& P(int i) const { return pts[static_cast<size_t>(i)]; }

  // Facets whose corners repeat or that are thinner than the weld distance.
  bool DropThin() {
    bool changed = false;
    for (size_t i = 0; i < tris.size(); ++i) {
      if (!live[i]) continue;
      const Tri& t = tris[i];
      if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2] || !(Height(P(t[0]), P(t[1]), P(t[2])) > weld)) {
        live[i] = 0;
        changed = true;
      }
    }
    return changed;
  }

  // Of facets on the same three points: pairs facing apart go, repeats
  // facing the same way go.
  bool DropRepeats() {
    std::map<Tri, std::vector<size_t>> byCorners;
    for (size_t i = 0; i < tris.size(); ++i) {
      if (!live[i]) continue;
      Tri k = tris[i];
      std::sort(k.begin(), k.end());
      byCorners[k].push_back(i);
    }
    bool changed = false;
    for (auto& [corners, ids] : byCorners) {
      if (ids.size() < 2) continue;
      // The turn of each facet: 1 when its corners run as the sorted ones do.
      std::vector<size_t> up, down;
      for (size_t i : ids) {
        const Tri& t = tris[i];
        const bool same = (t[0] == corners[0] && t[1] == corners[1]) || (t[1] == corners[0] && t[2] == corners[1]) ||
                          (t[2] == corners[0] && t[0] == corners[1]);
        (same ? up : down).push_back(i);
      }
      const size_t pairs = std::min(up.size(), down.size());
      for (size_t k = 0; k < pairs; ++k) live[up[k]] = live[down[k]] = 0;
      for (size_t k = pairs + 1; k < up.size(); ++k) live[up[k]] = 0;
      for (size_t k = pairs + 1; k < down.size(); ++k) live[down[k]] = 0;
      changed = true;
    }
    return changed;
  }

  // Splits each edge used one way only at the points of other such edges
  // lying on it; false when nothing was split.
  bool SplitOpen() {
    std::unordered_map<uint64_t, int> uses;
    for (size_t i = 0; i < tris.size(); ++i)
      if (live[i])
        for (int k = 0; k < 3; ++k)
          ++uses[EdgeKey(tris[i][static_cast<size_t>(k)], tris[i][static_cast<size_t>((k + 1) % 3)])];
    std::vector<std::pair<size_t, int>> open;  // facet, side
    std::vector<int> ends;
    for (size_t i = 0; i < tris.size(); ++i) {
      if (!live[i]) continue;
      for (int k = 0; k < 3; ++k) {
        const int a = tris[i][static_cast<size_t>(k)], b = tris[i][static_cast<size_t>((k + 1) % 3)];
        if (uses.count(EdgeKey(b, a))) continue;
        open.emplace_back(i, k);
        ends.push_back(a);
        ends.push_back(b);
      }
    }
    if (open.empty() || open.size() > kSplitOpenMax) return false;
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    bool changed = false;
    std::vector<char> split(tris.size(), 0);
    for (const auto& [i, k] : open) {
      if (split[i]) continue;
      const Tri t = tris[i];
      const int a = t[static_cast<size_t>(k)], b = t[static_cast<size_t>((k + 1) % 3)],
                c = t[static_cast<size_t>((k + 2) % 3)];
      const Pnt &pa = P(a), &pb = P(b);
      const double len = Dist(pa, pb);
      std::vector<std::pair<double, int>> on;
      for (int v : ends) {
        if (v == a || v == b || v == c) continue;
        const Pnt& pv = P(v);
        if (Dist(pv, pa) <= weld || Dist(pv, pb) <= weld || Dist(pv, pa) >= len || Dist(pv, pb) >= len) continue;
        double off = 0;
        const double s = Foot(pv, pa, pb, &off);
        if (s > 0 && s < 1 && off <= reach) on.emplace_back(s, v);
      }
      if (on.empty()) continue;
      std::sort(on.begin(), on.end());
      live[i] = 0;
      split[i] = 1;
      int from = a;
      for (const auto& [s, v] : on) {
        tris.push_back(Tri{from, v, c});
        live.push_back(1);
        from = v;
      }
      tris.push_back(Tri{from, b, c});
      live.push_back(1);
      changed = true;
    }
    return changed;
  }
};

}  // namespace

int FacetListClose(JsListObj** facets, double tol) {
  if (!facets || !*facets || (*facets)->elemSize != static_cast<int>(sizeof(JsStlFacet)))
    return TessErrLog(TESS_ERR_BAD_ARG, "FacetListClose");
  JsListObj* in = *facets;
  try {
    std::vector<JsStlFacet> got(static_cast<size_t>(in->count));
    double largest = 0;
    for (size_t i = 0; i < got.size(); ++i) {
      if (JkListGet(in, static_cast<int>(i), &got[i]) != 0) return TessErrLog(TESS_ERR_BAD_ARG, "FacetListClose");
      for (const auto& v : got[i].v)
        for (double x : v) largest = std::max(largest, std::fabs(x));
    }
    Mesh m;
    m.weld = std::max(JgTolPoint, kFloatSteps * largest * std::numeric_limits<float>::epsilon());
    m.reach = std::max(m.weld, std::min(tol, kReachPointTols * JgTolPoint));
    m.Weld(got);
    for (int round = 0; round < kRounds; ++round) {
      const bool thin = m.DropThin(), rep = m.DropRepeats(), split = m.SplitOpen();
      if (!thin && !rep && !split) break;
    }
    JsListObj* out = nullptr;
    if (JkListMk(in->kind, in->elemSize, std::max(in->count, 1), in->growBy, in->extra, &out) != 0)
      return TessErrLog(TESS_ERR_NO_MEMORY, "FacetListClose");
    for (size_t i = 0; i < m.tris.size(); ++i) {
      if (!m.live[i]) continue;
      JsStlFacet f{};
      for (int v = 0; v < 3; ++v)
        for (int d = 0; d < 3; ++d) f.v[v][d] = m.P(m.tris[i][static_cast<size_t>(v)])[static_cast<size_t>(d)];
      if (ThreePtNorm(f.v[0], f.v[1], f.v[2], f.n) != 0) continue;
      if (JkListSet(out, out->count, &f) != 0) {
        JkListDel(&out);
        return TessErrLog(TESS_ERR_NO_MEMORY, "FacetListClose");
      }
    }
    JkListDel(facets);
    *facets = out;
    return 0;
  } catch (...) {
    return TessErrCaught("FacetListClose");
  }
}
