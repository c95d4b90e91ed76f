// The face drawing entry of pre-triangulated facets: the index list checked
// against its vertices, the call recorded, a pick pass answered.
#include "disp/DispFacet.h"

#include <climits>
#include <cstdlib>

#include "disp/DispInt.h"
#include "disp/DispPubVars.h"

namespace {

constexpr char kCall[] = "diDrawFacets";

// What is wrong with a list: a vertex index outside 0 .. max, or (max -1)
// the word at which its structure breaks.
struct Bad {
  int value = 0;
  int max = -1;
};

// The triangles of the list, with its first triangle's first two vertices;
// -1 and *bad when the list is not well formed (a word position past the
// list, a strip length, a count or a vertex index out of its range).
int Triangles(const DiFacetRec& r, int* first, int* second, Bad* bad) {
  *first = *second = -1;
  if (r.count < 0 || r.nIdx < 0 || (r.nIdx > 0 && !r.idx)) {
    *bad = {0, -1};
    return -1;
  }
  long long tris = 0;
  int at = 0;
  auto outside = [&](int from, int n) {
    for (int k = from; k < from + n; ++k)
      if (r.idx[k] < 0 || r.idx[k] >= r.nVtx) {
        *bad = {r.idx[k], r.nVtx - 1};
        return true;
      }
    return false;
  };
  for (int s = 0; s < r.count; ++s) {
    int n = 3;
    if (r.strips) {
      if (at >= r.nIdx) {
        *bad = {at, -1};
        return -1;
      }
      const int len = r.idx[at++];
      n = len == INT32_MIN ? 0 : std::abs(len);
      if (n < 2) {
        *bad = {at - 1, -1};
        return -1;
      }
    }
    if (n > r.nIdx - at) {
      *bad = {at, -1};
      return -1;
    }
    if (outside(at, n)) return -1;
    if (n >= 3 && *first < 0) {
      *first = r.idx[at];
      *second = r.idx[at + 1];
    }
    tris += n - 2;
    at += n;
  }
  if (at != r.nIdx || tris > INT32_MAX) {
    *bad = {at, -1};
    return -1;
  }
  return static_cast<int>(tris);
}

}  // namespace

int diDrawFacets(int file, int id, const DiFacetRec* rec) {
  return DiGuard(kCall, [&] {
    if (!rec) {
      DiErrLog(kDispErrNullArg, kCall);
      return Rec(kCall).i(file).i(id).done(1);
    }
    if (DiBadPoints(kCall, rec->nVtx, rec->pts, 3)) return Rec(kCall).i(file).i(id).done(1);
    int first = -1, second = -1;
    Bad bad;
    const int tris = Triangles(*rec, &first, &second, &bad);
    if (tris < 0) {
      if (bad.max >= 0)
        DiErrLog(kDispErrRange, kCall, bad.value, bad.max);
      else
        DiErrLog(kDispErrFacetList, kCall, bad.value);
      return Rec(kCall).i(file).i(id).done(1);
    }
    Rec r(kCall);
    r.i(file).i(id).i(rec->strips).i(rec->count).i(rec->nVtx).i(rec->nIdx).i(tris).i(rec->nrm ? 1 : 0);
    r.r(rec->tex ? 1.0 : 0.0);
    r.pts(3, rec->pts, rec->nVtx);
    if (!DiEntryHit()) return r.done(0);
    const int hit = second >= 0 ? second + 1 : 1;
    YeDispPubVars::get(nullptr)->pickPrevVtx = first >= 0 ? first + 1 : 0;
    r.done(hit);
    return hit;
  });
}
