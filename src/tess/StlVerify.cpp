// The watertightness check of a facet set: neighbours by shared vertices,
// exactly and then within a tolerance among the unmatched facets.
#include "tess/StlVerify.h"

#include <cmath>
#include <new>
#include <vector>

#include "core/JkNumeric.h"
#include "core/JkStr.h"
#include "tess/TessErr.h"
#include "tess/TessHooks.h"

namespace {

// Finds facets that lack three edge neighbours, then counts again among just those facets with a
// looser coordinate match. Both passes run the same pairwise templates over lists of pointers:
// first all facets with SameExact, then the collected bad ones with SameNear, so the second number
// can't exceed the first. Each bad facet is shown as it is found, before the second pass starts.
constexpr int kBadColour = 2;
constexpr double kNearTol = 0.01;

bool SameExact(const double* a, const double* b) {
  return JkDoubleEq(a[0], b[0]) && JkDoubleEq(a[1], b[1]) && JkDoubleEq(a[2], b[2]);
}
bool SameNear(const double* a, const double* b) {
  for (int k = 0; k < 3; ++k) {
    // The limit holds per axis, not as a distance: offsets of 0.009 on all three axes still match,
    // though the points lie about 0.0156 apart.
    if (!JkDoubleLessThan(std::fabs(a[k] - b[k]), kNearTol)) return false;
  }
  return true;
}

// Whether two facets share exactly two vertices.
template <class Same>
bool Neighbours(const JsStlFacet& f, const JsStlFacet& g, Same same) {
  int shared = 0;
  for (const auto& p : f.v) {
    for (const auto& q : g.v) {
      if (same(p, q)) {
        ++shared;
        // Each vertex of f counts once at most, which keeps shared within 0 to 3.
        break;
      }
    }
  }
  // A coincident copy of a facet shares three vertices, so it is not a neighbour. The direction of
  // the common edge is not compared.
  return shared == 2;
}

// The neighbours of each facet of the set among the set, up to three.
template <class Same>
std::vector<int> NeighbourCounts(const std::vector<const JsStlFacet*>& set, Same same) {
  std::vector<int> count(set.size(), 0);
  for (size_t i = 0; i < set.size(); ++i) {
    for (size_t j = 0; j < set.size() && count[i] < 3; ++j) {
      if (j != i && Neighbours(*set[i], *set[j], same)) ++count[i];
    }
  }
  return count;
}

void ShowBad(int index, const JsStlFacet& f) {
  bool drawn = JgTessPuAddLine != nullptr;
  for (int k = 0; k < 3 && drawn; ++k) {
    const double pts[6] = {f.v[k][0],           f.v[k][1],           f.v[k][2],
                           f.v[(k + 1) % 3][0], f.v[(k + 1) % 3][1], f.v[(k + 1) % 3][2]};
    int line = -1;
    // The first line that fails ends the drawing. Edges already drawn stay, and the whole facet is
    // printed as well.
    drawn = JgTessPuAddLine(pts, kBadColour, 0, 1, &line) == 0;
  }
  if (drawn) return;
  JkPrintf("Could not draw BAD triangle = %d\n", index);
  JkPrintf("BAD triangle = %d\n", index);
  for (const auto& p : f.v) JkPrintf("%f, %f, %f\n", p[0], p[1], p[2]);
}

}  // namespace

int STLVerifyFacets(int n, const JsStlFacet* facets, int* unmatched, int* unmatchedTol) {
  // Cleared before the argument check, so a caller passing one null pointer still gets 0 through
  // the other.
  if (unmatched) *unmatched = 0;
  if (unmatchedTol) *unmatchedTol = 0;
  if (!unmatched || !unmatchedTol || n < 0 || (n > 0 && !facets)) {
    return TessErrLog(TESS_ERR_BAD_ARG, "STLVerifyFacets");
  }
  try {
    std::vector<const JsStlFacet*> all(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) all[static_cast<size_t>(i)] = &facets[i];
    const std::vector<int> exact = NeighbourCounts(all, SameExact);
    std::vector<const JsStlFacet*> bad;
    for (int i = 0; i < n; ++i) {
      if (exact[static_cast<size_t>(i)] >= 3) continue;
      bad.push_back(&facets[i]);
      ShowBad(i, facets[i]);
    }
    *unmatched = static_cast<int>(bad.size());
    int still = 0;
    // Facets matched exactly are not in bad and can't serve as neighbours here. With two bad
    // facets each has one neighbour at most, so still is 2.
    for (int c : NeighbourCounts(bad, SameNear)) still += c < 3;
    *unmatchedTol = still;
    return 0;
  } catch (const std::bad_alloc&) {
    return TessErrLog(TESS_ERR_NO_MEMORY, "STLVerifyFacets");
  }
}
