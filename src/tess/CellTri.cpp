// The triangulation of one cell polygon into space facets or node-index
// triangles.
#include "tess/CellTri.h"

#include <algorithm>

#include "core/JkMem.h"
#include "tess/CellSegments.h"
#include "tess/Delaunay.h"
#include "tess/FacetMassProp.h"
#include "tess/StlFile.h"
#include "tess/TessInit.h"

namespace {

const double* Xyz(const JsCellPnt* p) { return &p->pnt.x; }

JsStlFacet Facet(const JsCellPnt* a, const JsCellPnt* b, const JsCellPnt* c, const double n[3]) {
  JsStlFacet f{};
  const JsCellPnt* v[3] = {a, b, c};
  for (int k = 0; k < 3; ++k)
    for (int d = 0; d < 3; ++d) f.v[k][d] = Xyz(v[k])[d];
  for (int d = 0; d < 3; ++d) f.n[d] = n[d];
  return f;
}

// The two triangles of a grid quadrilateral ({a, b, c} twice), or false for
// a mode that has no diagonal.
bool QuadTris(const JsCellPoly* poly, const JsCellPnt* t[2][3]) {
  const JsCellPnt* pa = &poly->points[0];
  const JsCellPnt* pb = &poly->points[2];
  if (poly->orient == -1) std::swap(pa, pb);
  const JsCellPnt* p2 = &poly->points[1];
  const JsCellPnt* p4 = &poly->points[3];
  if (poly->mode == kCellModeU) {
    const JsCellPnt* q[2][3] = {{pa, p2, pb}, {pa, pb, p4}};
    std::copy(&q[0][0], &q[0][0] + 6, &t[0][0]);
    return true;
  }
  if (poly->mode == kCellModeV) {
    const JsCellPnt* q[2][3] = {{pa, p2, p4}, {p2, pb, p4}};
    std::copy(&q[0][0], &q[0][0] + 6, &t[0][0]);
    return true;
  }
  return false;
}

// Room for need more triangles: the array grows by grow when fewer are free.
int IdxRoom(const JsTriOutIdx* blk, int need, int grow) {
  if (*blk->capacity - *blk->count >= need) return 0;
  int cap = *blk->capacity + grow;
  JsTriIdx* arr = *blk->tris;
  if (JkMemResize(sizeof(JsTriIdx) * static_cast<size_t>(std::max(cap, 1)), &arr) != 0) return 1;
  *blk->tris = arr;
  *blk->capacity = cap;
  return 0;
}

void IdxPut(const JsTriOutIdx* blk, const JsCellPnt* a, const JsCellPnt* b, const JsCellPnt* c) {
  int32_t* t = (*blk->tris)[(*blk->count)++];
  t[0] = a->node;
  t[1] = b->node;
  t[2] = c->node;
  t[3] = 0;
}

// The mesh of a cell: built, segments forced, outside carved. 0 with a mesh
// to read; kNoMesh when the build left no triangle, kNoSegments when the
// segments cannot be forced, or a status (the mesh released).
enum : int { kNoMesh = -100, kNoSegments = -101 };
int CellMesh(JsCellPoly* poly, double tol, bool divConq, JsTriMesh* m) {
  if (TriMeshMk(100, 100, 100, m) != 0) return 1;
  int hull = 0;
  int st = divConq ? DelaunayDivConq(poly->count, poly->points, tol, m, &hull)
                   : DelaunayIncremental(poly->count, poly->points, tol, m, &hull);
  if (st == 0) {
    JsOTri s = TriMeshStart(m);
    if (!s.tri || TriDead(s.tri)) st = kNoMesh;
  }
  if (st == 0) {
    int r = CellSegmentsInsert(tol, m);
    if (r == 1) st = kNoSegments;
  }
  if (st == 0) st = TriMeshCarve(&hull, m);
  if (st != 0) TriMeshFree(m);
  return st;
}

// The corners of record t in output order, or false when it is to be skipped.
bool Corners(const JsTriRec* t, int orient, int maxNode, const JsCellPnt* c[3]) {
  for (int k = 0; k < 3; ++k)
    if (!t->vtx[k] || t->vtx[k]->node < 0 || t->vtx[k]->node > maxNode) return false;
  c[0] = t->vtx[1];
  c[1] = t->vtx[2];
  c[2] = t->vtx[0];
  if (orient == -1) std::swap(c[1], c[2]);
  return true;
}

// Appends the triangle with its own unit normal; a triangle of no area (two
// corners on one space point, or all three on a line) is left out.
int PutFacet(const JsTriOutFacets* blk, const JsCellPnt* const c[3]) {
  double nrm[3];
  if (ThreePtNorm(Xyz(c[0]), Xyz(c[1]), Xyz(c[2]), nrm) != 0) return 0;
  JsStlFacet f = Facet(c[0], c[1], c[2], nrm);
  return JkListSet(blk->facets, blk->facets->count, &f);
}

}  // namespace

int CellTriangulatePoints(JsCellPoly* poly, const JsTriOutFacets* blk, int maxNode) {
  if (!poly || !blk || !blk->facets || (poly->count > 0 && !poly->points)) return 1;
  const int n = poly->count;
  if (poly->mode != kCellModeBoundary && n == 4) {
    const JsCellPnt* t[2][3];
    if (!QuadTris(poly, t)) return 1;
    for (auto& tri : t)
      if (int st = PutFacet(blk, tri)) return st;
    return 0;
  }
  if ((poly->mode != kCellModeBoundary && n < 4) || n < 3) return 0;
  JsTriMesh m;
  int st = CellMesh(poly, blk->pointTol, false, &m);
  if (st == kNoMesh) return 0;
  if (st == kNoSegments) return 1;
  if (st != 0) return st;
  JsTriRec* tr = TriMeshTris(&m);
  for (int i = 0; i < m.tris->count && st == 0; ++i) {
    const JsCellPnt* c[3];
    if (Corners(&tr[i], poly->orient, maxNode, c)) st = PutFacet(blk, c);
  }
  TriMeshFree(&m);
  return st;
}

int CellTriangulateIndices(JsCellPoly* poly, const JsTriOutIdx* blk, int maxNode) {
  if (!poly || !blk || !blk->capacity || !blk->count || !blk->tris || (poly->count > 0 && !poly->points)) return 1;
  if (*blk->count == 0) {
    JsTriIdx* fresh = nullptr;
    if (JkMemAlloc(sizeof(JsTriIdx) * static_cast<size_t>(std::max(*blk->capacity, 1)), &fresh) != 0) return 1;
    JkMemFree(blk->tris);
    *blk->tris = fresh;
  }
  const int n = poly->count;
  if (poly->mode != kCellModeBoundary && n == 4) {
    const JsCellPnt* t[2][3];
    if (!QuadTris(poly, t)) return 0;
    if (IdxRoom(blk, 2, std::max(100, *blk->capacity / 2)) != 0) return 1;
    for (auto& tri : t) IdxPut(blk, tri[0], tri[1], tri[2]);
    return 0;
  }
  if ((poly->mode != kCellModeBoundary && n < 4) || n < 3) return 0;
  JsTriMesh m;
  int st = CellMesh(poly, blk->minLen, JgApplTriMethod == 0, &m);
  if (st == kNoMesh || st == kNoSegments) return 0;
  if (st != 0) return st;
  const int recs = m.tris->count;
  if (IdxRoom(blk, recs, std::max({100, recs, *blk->capacity / 2})) != 0) {
    TriMeshFree(&m);
    return 1;
  }
  JsTriRec* tr = TriMeshTris(&m);
  for (int i = 0; i < recs; ++i) {
    const JsCellPnt* c[3];
    if (Corners(&tr[i], poly->orient, maxNode, c)) IdxPut(blk, c[0], c[1], c[2]);
  }
  TriMeshFree(&m);
  return 0;
}
