// The level-of-detail operations over its hierarchical strip trees: the
// level made with its tree, the line test and the STL facets.
#include "dispdata/CdLodStrip.h"

#include <cstdint>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdLod.h"
#include "geom/GeomTriPick.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "tess/CdFctHdr.h"

namespace {

// The level's strip trees (freed by the scope).
struct Strips {
  // Filled by CdLodInqHierStrip. The destructor releases the array on every way out, early returns
  // and exceptions included.
  int count = 0;
  int* idx = nullptr;
  ~Strips() { JkMemFree(&idx); }
};

// What the segment test keeps: the segment and the point met.
struct Seg {
  // result is the caller's array, written only on a hit, so a miss leaves it unchanged.
  double p[3];
  double dir[3];
  double* result;
};

// Corners are widened to double before the cross product. For corners (0,0,0), (2,0,0), (0,2,0)
// the normal is (0,0,4). A line from (0.5,0.5,1) to (0.5,0.5,-1) cuts the plane at (0.5,0.5,0)
// with t = 2 / 4 = 0.5, a hit.
int SegHit(void* ctx, const float* fa, const float* fb, const float* fc) {
  auto* s = static_cast<Seg*>(ctx);
  const double a[3] = {fa[0], fa[1], fa[2]}, b[3] = {fb[0], fb[1], fb[2]}, c[3] = {fc[0], fc[1], fc[2]};
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  if (n[0] == 0.0 && n[1] == 0.0 && n[2] == 0.0) return 0;  // no area: nothing to meet
  double cut[3];
  // Only a proper cut goes on; for any other answer the triangle counts as not met and the walk
  // continues.
  if (IsectLinePlane2(s->p, s->dir, a, n, cut) != kJkIsectLinePlaneCut) return 0;
  // Not zero, because CdLodLineTest refuses a line of no length before the walk starts.
  const double d2 = s->dir[0] * s->dir[0] + s->dir[1] * s->dir[1] + s->dir[2] * s->dir[2];
  const double t =
      ((cut[0] - s->p[0]) * s->dir[0] + (cut[1] - s->p[1]) * s->dir[1] + (cut[2] - s->p[2]) * s->dir[2]) / d2;
  if (t < -1e-12 || t > 1.0 + 1e-12 || IsPtInTriangle(cut, a, b, c) != 1) return 0;
  std::memcpy(s->result, cut, sizeof cut);
  // Being non-zero it ends the segment walk, and being 2 it cannot be confused with the 1 of a
  // failure.
  return kCdLodLineHit;
}

// The STL facets appended while room is left.
struct Stl {
  // room is the capacity of the whole array, the facets already in the set included, not the
  // number still free.
  JsStlFacetSet* set;
  int room;
};
int StlAdd(void* ctx, const float* a, const float* b, const float* c) {
  auto* s = static_cast<Stl*>(ctx);
  // The array was sized from CdHierStripCount. If the walk delivers more triangles than that, this
  // stops it before a write past the block.
  if (s->set->count >= s->room) return DbErrLog(kDbErrBadArg, "CdLod2STL: more triangles than counted");
  return CdFctStlAppend(s->set, a, b, c);
}

}  // namespace

int CdLodCreateStrip(double tolerance, const JsCdHierStripIn* node, int mesh, JsObjHandle* lod) {
  if (!node || !lod) return DbErrLog(kDbErrNullArg, "CdLodCreateStrip");
  try {
    JsObjHandle made{-1, nullptr, 0};
    if (CdLodCreate(&made) != 0) return 1;
    int tree = -1;
    JsObjHandle strip{-1, nullptr, 0};
    if (CdHierStripCreate(node, mesh, &tree) == 0) {
      strip.idx = tree;
      if (CdLodSet(tolerance, &strip, &made) == 0) {
        *lod = made;
        return 0;
      }
    }
    // Reached when either the tree or the setting of the level failed. *lod is assigned only after
    // both succeed, so the caller never sees the deleted level.
    OmDocObjDelIdx(JgOm, JgOm ? JgOm->activeBin : nullptr, made.idx);
    return 1;
  } catch (...) {
    return DbErrCaught("CdLodCreateStrip");
  }
}

int CdLodLineTest(int group, double displayTolerance, const double line[6], double result[3]) {
  if (!line || !result) return DbErrLog(kDbErrNullArg, "CdLodLineTest");
  try {
    int lod = -1;
    // Any non-zero status of the search is handed on as it is; a search that succeeds without a
    // level is the 0 below.
    if (const int st = CdLodFindLod(group, displayTolerance, &lod); st != 0) return st;
    if (lod < 1) return 0;
    Strips s;
    if (CdLodInqHierStrip(lod, &s.count, &s.idx) != 0) return 1;
    Seg seg{{line[0], line[1], line[2]}, {line[3] - line[0], line[4] - line[1], line[5] - line[2]}, result};
    if (seg.dir[0] == 0.0 && seg.dir[1] == 0.0 && seg.dir[2] == 0.0)
      return DbErrLog(kDbErrBadArg, "CdLodLineTest: a line of no length");
    for (int k = 0; k < s.count; ++k)
      if (const int st = CdHierStripSegWalk(s.idx[k], line, SegHit, &seg); st != 0) return st;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLodLineTest");
  }
}

int CdLod2STL(JsObjHandle* lod, JsStlFacetSet* set) {
  if (!lod || !set || set->count < 0) return DbErrLog(kDbErrNullArg, "CdLod2STL");
  try {
    Strips s;
    if (CdLodInqHierStrip(lod->idx, &s.count, &s.idx) != 0) return 1;
    size_t total = 0;
    for (int k = 0; k < s.count; ++k) {
      int strips = 0, tris = 0;
      if (CdHierStripCount(s.idx[k], &strips, &tris) != 0) return 1;
      total += static_cast<size_t>(tris);
    }
    // Leaves before any allocation, so the set keeps its present facets block.
    if (total == 0) return 0;
    const size_t room = static_cast<size_t>(set->count) + total;
    if (room > static_cast<size_t>(INT32_MAX)) return DbErrLog(kDbErrBadArg, "CdLod2STL: too many facets");
    // The work is done on a separate set, so every failure up to the final assignment leaves the
    // caller's count and facets as they were.
    JsStlFacetSet grown{set->first, set->count, nullptr};
    if (JkMemAlloc(room * sizeof(JsStlFacet), &grown.facets) != 0 || !grown.facets) return 1;
    if (set->count > 0) std::memcpy(grown.facets, set->facets, static_cast<size_t>(set->count) * sizeof(JsStlFacet));
    // The cast cannot overflow, since room was compared with INT32_MAX above.
    Stl ctx{&grown, static_cast<int>(room)};
    for (int k = 0; k < s.count; ++k)
      if (CdHierStripTreeWalk2(s.idx[k], StlAdd, &ctx) != 0) {
        JkMemFree(&grown.facets);
        return 1;
      }
    // The old block is freed only once every triangle has been appended. It is released with
    // JkMemFree, so the facets passed in must come from the same allocator.
    JkMemFree(&set->facets);
    *set = grown;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLod2STL");
  }
}
