// The facet header's index lists: their check, the triangle walkers and the
// STL facets made from them.
#include "tess/CdFctHdr.h"

#include <cmath>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"

// Checks a facet header's index list, hands its triangles to callbacks and turns them into STL
// facets. Everything runs through Walk, which reads either plain index triples or length-prefixed
// strips and fans. The public walkers first run CdFctIdxTriCount over the whole list, so a
// callback sees no triangle of a malformed one. CdFctHdrToStl builds on the point walker and on
// CdFctStlAppend, and replaces the caller's array only after all facets are made.
void CdFctHdrFree(JsCdFacetHdr* hdr) {
  if (hdr && hdr->idx) JkMemFree(&hdr->idx);
}

namespace {

// Walks the index list, calling f(a, b, c) for each triangle; -1 when the
// list is not well formed (checked before any call when check is set).
template <class F>
int Walk(int strips, int count, int nIdx, const int32_t* idx, int nVtx, F&& f) {
  // Indices are checked as the list is read, so f may already have run for earlier triangles when
  // -1 comes back. A nonzero result of f ends the walk and is returned as it is.
  if (count < 0 || nIdx < 0 || nVtx < 0 || (nIdx > 0 && !idx)) return -1;
  auto ok = [&](int v) { return v >= 0 && v < nVtx; };
  if (!strips) {
    // The product is taken in 64 bits, so a large count cannot overflow.
    if (static_cast<long long>(count) * 3 != nIdx) return -1;
    for (int t = 0; t < count; ++t) {
      const int32_t* p = idx + 3 * t;
      if (!ok(p[0]) || !ok(p[1]) || !ok(p[2])) return -1;
      if (const int st = f(p[0], p[1], p[2]); st != 0) return st;
    }
    return 0;
  }
  int at = 0;
  for (int s = 0; s < count; ++s) {
    if (at >= nIdx) return -1;
    const int32_t len = idx[at++];
    const bool fan = len < 0;
    // A negative length marks a fan. It is widened before the sign change because the smallest
    // int32_t has no positive counterpart.
    const long long m = fan ? -static_cast<long long>(len) : len;
    // The length must fit in what is left of the list before any of its indices are read. A length
    // of 2 is accepted and yields no triangle.
    if (m < 2 || m > nIdx - at) return -1;
    const int32_t* p = idx + at;
    for (long long k = 0; k < m; ++k)
      if (!ok(p[k])) return -1;
    int a = p[0], b = p[1];
    for (long long k = 2; k < m; ++k) {
      const int c = p[k];
      if (const int st = f(a, b, c); st != 0) return st;
      // Strips replace a and b in turn, which keeps the winding: 0,1,2,3,4 gives (0,1,2), (2,1,3),
      // (2,3,4). A fan keeps its first point: 0,1,2,3 gives (0,1,2), (0,2,3).
      if (fan) {
        b = c;
      } else if ((k & 1) == 0) {
        a = c;
      } else {
        b = c;
      }
    }
    at += static_cast<int>(m);
  }
  // Indices left over after the last strip make the list malformed.
  return at == nIdx ? 0 : -1;
}

}  // namespace

int CdFctIdxTriCount(int strips, int count, int nIdx, const int32_t* idx, int nVtx) {
  long long n = 0;
  const int st = Walk(strips, count, nIdx, idx, nVtx, [&](int, int, int) {
    ++n;
    return 0;
  });
  if (st != 0 || n > 0x7fffffff) return -1;
  return static_cast<int>(n);
}

int CdFctHdrWalkIdx(const JsCdFacetHdr* hdr, JfCdTriIdxCb cb, void* ctx) {
  if (!hdr || !cb) return DbErrLog(kDbErrNullArg, "CdFctHdrWalkIdx");
  if (CdFctIdxTriCount(hdr->strips, hdr->count, hdr->nIdx, hdr->idx, hdr->nVtx) < 0)
    return DbErrLog(kDbErrBadArg, "CdFctHdrWalkIdx");
  return Walk(hdr->strips, hdr->count, hdr->nIdx, hdr->idx, hdr->nVtx,
              [&](int a, int b, int c) { return cb(ctx, a, b, c); });
}

int CdFctHdrWalkPnt(const JsCdFacetHdr* hdr, JfCdTriPntCb cb, void* ctx) {
  if (!hdr || !cb || !hdr->pts) return DbErrLog(kDbErrNullArg, "CdFctHdrWalkPnt");
  if (CdFctIdxTriCount(hdr->strips, hdr->count, hdr->nIdx, hdr->idx, hdr->nVtx) < 0)
    return DbErrLog(kDbErrBadArg, "CdFctHdrWalkPnt");
  const float* p = hdr->pts;
  // Indices count from 0 with three floats per vertex; the callback gets pointers into hdr->pts
  // itself, not copies.
  return Walk(hdr->strips, hdr->count, hdr->nIdx, hdr->idx, hdr->nVtx,
              [&](int a, int b, int c) { return cb(ctx, p + 3 * a, p + 3 * b, p + 3 * c); });
}

// The caller must provide room for one more facet at set->count; the array is not grown here.
int CdFctStlAppend(JsStlFacetSet* set, const float* a, const float* b, const float* c) {
  if (!set || !set->facets || !a || !b || !c) return DbErrLog(kDbErrNullArg, "CdFctStlAppend");
  JsStlFacet& f = set->facets[set->count];
  const float* v[3] = {a, b, c};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) f.v[i][k] = static_cast<double>(v[i][k]);
  double e1[3], e2[3];
  for (int k = 0; k < 3; ++k) {
    e1[k] = f.v[1][k] - f.v[0][k];
    e2[k] = f.v[2][k] - f.v[0][k];
  }
  double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // A triangle without area gets a zero normal but is still appended, so the facet count matches
  // the triangle count.
  for (int k = 0; k < 3; ++k) f.n[k] = len > 0.0 ? n[k] / len : 0.0;
  ++set->count;
  return 0;
}

int CdFctHdrToStl(const JsCdFacetHdr* hdr, JsStlFacetSet* set) {
  if (!hdr || !set || !hdr->pts) return DbErrLog(kDbErrNullArg, "CdFctHdrToStl");
  if (set->count < 0 || (set->count > 0 && !set->facets)) return DbErrLog(kDbErrBadArg, "CdFctHdrToStl");
  const int tris = CdFctIdxTriCount(hdr->strips, hdr->count, hdr->nIdx, hdr->idx, hdr->nVtx);
  if (tris < 0) return DbErrLog(kDbErrBadArg, "CdFctHdrToStl");
  if (tris == 0) return 0;
  const long long total = static_cast<long long>(set->count) + tris;
  // Keeps the array's size in bytes within a signed 32-bit range, which also keeps the new count
  // within int.
  if (total > 0x7fffffff / static_cast<long long>(sizeof(JsStlFacet))) return DbErrLog(kDbErrNoMemory, "CdFctHdrToStl");
  JsStlFacet* grown = nullptr;
  if (JkMemAlloc(static_cast<size_t>(total) * sizeof(JsStlFacet), reinterpret_cast<void**>(&grown)) != 0 || !grown)
    return 1;
  if (set->count > 0) std::memcpy(grown, set->facets, sizeof(JsStlFacet) * static_cast<size_t>(set->count));
  // Facets are added to a copy of the set that points at the new block, so a failed walk leaves
  // the caller's set as it was.
  JsStlFacetSet work{set->first, set->count, grown};
  const int st = CdFctHdrWalkPnt(
      hdr,
      [](void* ctx, const float* a, const float* b, const float* c) {
        return CdFctStlAppend(static_cast<JsStlFacetSet*>(ctx), a, b, c);
      },
      &work);
  if (st != 0) {
    JkMemFree(&grown);
    return 1;
  }
  // The old array goes only now that the new one is complete; the set then owns the new block.
  if (set->facets) JkMemFree(&set->facets);
  set->facets = grown;
  set->count = work.count;
  return 0;
}
