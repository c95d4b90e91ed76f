#pragma once
// The topology table of a box made face by face with the library's own
// operations: six planes with their natural boundaries, the shared edges
// merged into one closed shell. Header-only, shared by the part example
// and the drawing example (which adds this folder to its include path).
#include <array>
#include <cmath>

#include "core/JkList.h"
#include "edit/EdgMerge.h"
#include "edit/SrfToFace.h"
#include "geom/GeomBox.h"
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "query/ShellTree.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

namespace block {

// A table that frees itself.
struct Table {
  JsApplTopTable tt{};
  ~Table() { JkTopTabDel(&tt); }
};

// The record at position i of a table list, null when it cannot be read.
template <class T>
T* At(JsListObj* list, int i) {
  void* p = nullptr;
  return list && JkListGetPtr(list, i, &p) == 0 ? static_cast<T*>(p) : nullptr;
}
inline int Count(const JsListObj* list) { return list ? list->count : 0; }
inline bool Live(const JsTtEntBase* rec) { return rec && rec->mod != JK_TT_DELETED; }

// One face of the box: the corner at (u, v) = (0, 0) and the two sides
// along u and v, chosen so that the natural normal Su x Sv points outwards.
struct Side {
  const char* name;
  double origin[3], du[3], dv[3];
};
// The six faces of a box of w along x, d along y, h along z from the origin.
inline std::array<Side, 6> Sides(double w, double d, double h) {
  return {{{"bottom", {0, 0, 0}, {0, d, 0}, {w, 0, 0}},
           {"top", {0, 0, h}, {w, 0, 0}, {0, d, 0}},
           {"front", {0, 0, 0}, {w, 0, 0}, {0, 0, h}},
           {"back", {0, d, 0}, {0, 0, h}, {w, 0, 0}},
           {"left", {0, 0, 0}, {0, 0, h}, {0, d, 0}},
           {"right", {w, 0, 0}, {0, d, 0}, {0, 0, h}}}};
}

// The plane of one side over (u, v) in [0, 1]: its four corners into cps,
// the knots {0, 0, 1, 1} of both directions into knots; the surface borrows
// both.
inline int PlaneOf(const Side& s, double cps[12], double knots[4], JsNurbSurf* srf) {
  knots[0] = knots[1] = 0;
  knots[2] = knots[3] = 1;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      for (int k = 0; k < 3; ++k) cps[(j * 2 + i) * 3 + k] = s.origin[k] + i * s.du[k] + j * s.dv[k];
  *srf = JsNurbSurf{};
  srf->flags = JK_NRB_BORROWED;  // the points and knots stay ours
  srf->dir = 1;                  // the face's normal is the natural one
  srf->uk = JsKnotVec{0, 1, 4, 0.0, 1.0, knots};
  srf->vk = JsKnotVec{0, 1, 4, 0.0, 1.0, knots};
  srf->stride = 3;
  srf->planar = 1;  // the control net is planar
  srf->ncp = 4;
  srf->cps = cps;
  return JkBndBoxMk(3, 4, cps, srf->box);  // the box of the control points
}

// The face of one side in the shell, with the loop of its natural boundary.
inline int AddSide(JsApplTopTable* tt, int shape, int shell, const Side& s) {
  double cps[12], knots[4];
  JsNurbSurf srf;
  if (int rc = PlaneOf(s, cps, knots, &srf)) return rc;
  int face = -1, loop = -1;
  if (int rc = JkSrfToFace(tt, shell, &srf, -1, 0, 1, &face)) return rc;
  const JsXRef2 ref{shell, face};
  return JkDefPrfToLoop(JgTolPoint, tt, shape, &ref, &srf, &loop);
}

inline bool Same(const JsPoint& a, const JsPoint& b) {
  return std::fabs(a.x - b.x) <= JgTolPoint && std::fabs(a.y - b.y) <= JgTolPoint && std::fabs(a.z - b.z) <= JgTolPoint;
}

// Merges every pair of live edges that run between the same two points:
// each side's loop made four edges of its own, the box shares them.
inline int MergeSharedEdges(JsApplTopTable* tt, int* merged) {
  *merged = 0;
  auto ends = [&](int e, JsPoint* a, JsPoint* b) {
    const JsEdge* ed = At<JsEdge>(tt->tbl_edge, e);
    const JsVertex* v0 = ed ? At<JsVertex>(tt->tbl_vrtx, ed->vertices[0]) : nullptr;
    const JsVertex* v1 = ed ? At<JsVertex>(tt->tbl_vrtx, ed->vertices[1]) : nullptr;
    if (!Live(ed) || !v0 || !v1) return false;
    *a = v0->pnt;
    *b = v1->pnt;
    return true;
  };
  for (int keep = 0; keep < Count(tt->tbl_edge); ++keep) {
    JsPoint a{}, b{};
    if (!ends(keep, &a, &b)) continue;
    for (int gone = keep + 1; gone < Count(tt->tbl_edge); ++gone) {
      JsPoint c{}, d{};
      if (!ends(gone, &c, &d) || !((Same(a, c) && Same(b, d)) || (Same(a, d) && Same(b, c)))) continue;
      if (int rc = JkEdgMerge(JgTolPoint, tt, keep, gone)) return rc;
      ++*merged;
      break;
    }
  }
  return 0;
}

// The table of the box: one shape, one shell, six faces, twelve edges;
// the shell marked closed or open as it is. 0, or the failing step's
// status with *step naming it.
inline int Build(JsApplTopTable* tt, const std::array<Side, 6>& sides, int* merged, const char** step) {
  int shape = -1, shell = -1;
  *step = "sizing the table";
  if (int rc = JkTopTabResiz(1, 1, 0, 0, 0, 0, 0, 0, tt)) return rc;
  *step = "JkShapeMk";
  if (int rc = JkShapeMk(tt, &shape)) return rc;
  *step = "JkShlMk";
  if (int rc = JkShlMk(tt, JK_TT_ADDED, 6, shape, &shell)) return rc;
  for (const Side& s : sides) {
    *step = s.name;
    if (int rc = AddSide(tt, shape, shell, s)) return rc;
  }
  *step = "merging the shared edges";
  if (int rc = MergeSharedEdges(tt, merged)) return rc;
  int err = 0;
  const int closed = JkShlIsClsd(tt, shell, &err);
  *step = "JkShlIsClsd";
  if (err != 0) return err;
  At<JsShell>(tt->tbl_shell, shell)->open_flag = closed ? 0 : 1;
  return 0;
}

}  // namespace block
