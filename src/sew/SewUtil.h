#pragma once
// Internal: the small pieces the sewing steps share: the topology folders'
// list guard and record lookups (table/TtUtil.h), owned geometry copies, int
// lists read as vectors and the sewing steps' own edge and shell questions.
#include <cmath>
#include <memory>
#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "geom/GeomCopy.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgEval.h"
#include "sew/EdgGetPEdg.h"
#include "table/EdgFaceList.h"
#include "table/TopTable.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

namespace sewutil {

// The topology folders' list guard and record lookups.
using ttutil::EdgeAt;
using ttutil::ListGuard;
using ttutil::LoopAt;
using ttutil::PEdgAt;
using ttutil::ShellAt;
using ttutil::VtxAt;

struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfDel>;
using CrvPtr = JcTtCrvPtr;

// The int32 elements of a list (null: none); 1 when one cannot be read.
inline int ReadInts(JsListObj* list, std::vector<int>* out) {
  out->clear();
  const int n = list ? list->count : 0;
  for (int i = 0; i < n; ++i) {
    int32_t v = 0;
    if (JkListGet(list, i, &v) != 0) return 1;
    out->push_back(v);
  }
  return 0;
}

// The edges an edge list names, or every edge index of the table when the
// list is null; 1 when an entry cannot be read.
inline int EdgeWalk(JsApplTopTable* tt, JsListObj* edges, std::vector<int>* out) {
  if (edges) return ReadInts(edges, out);
  out->clear();
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) out->push_back(e);
  return 0;
}

// Appends v to an int32 list.
inline int AppendInt(JsListObj* list, int v) {
  const int32_t x = v;
  return JkListSet(list, list->count, &x);
}

// The edge's 3D curve as stored, owned by the caller.
inline int EdgeCrv(JsApplTopTable* tt, int e, CrvPtr* out) {
  const JsXRef2 ref{-1, e};
  JsNurbCurv* c = nullptr;
  const int st = JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&c));
  if (st != 0) return st;
  out->reset(c);
  return 0;
}

// Whether a keyed set holds e (an absent key is no error).
inline bool InSet(JsListObj* set, int e) {
  void* v = nullptr;
  return set && set->kind == 0 && e >= 0 && JkListGetPtr(set, e, &v) == 0;
}

// The first face of an edge, {-1, -1} for none.
inline int FirstFace(JsApplTopTable* tt, int e, JsXRef2* face) {
  JsXRef2* arr = nullptr;
  int n = 0;
  *face = JsXRef2{-1, -1};
  const int st = JkEdgGetFaces2(tt, e, &arr, &n);
  if (st != 0) return st;
  if (n > 0) *face = arr[0];
  JkMemFree(&arr);
  return 0;
}

// The uv curve of the edge's first pre-image, owned by the caller.
inline int FirstPEdgCrv(JsApplTopTable* tt, const JsEdge* e, CrvPtr* out) {
  JsPreEdge pe{};
  if (JkEdgGetPEdg(tt, e, 0, nullptr, nullptr, &pe) != 0) return 1;
  JsNurbCurv* c = nullptr;
  if (JkTopoGetGeom(tt, JK_TTG_PEDGE_CRV, &pe, reinterpret_cast<void**>(&c)) != 0) return 1;
  out->reset(c);
  return 0;
}

// The unit uv tangent of pre-edge {loop, pe} at its loop start (atEnd
// false) or loop end, oriented along the loop.
inline int LoopTangent(JsApplTopTable* tt, int loop, int pe, bool atEnd, double out[2]) {
  JsPreEdge* p = PEdgAt(tt, loop, pe);
  if (!p) return 1;
  const bool fwd = p->loop_dir == 1;
  const double s = (fwd != atEnd) ? p->interval[0] : p->interval[1];
  double pnt[3] = {0, 0, 0}, d1[3] = {0, 0, 0};
  if (const int st = JkPEdgEvalPt2D(tt, pe, loop, s, 1, pnt, d1, nullptr); st != 0) return st;
  const double n = std::hypot(d1[0], d1[1]);
  if (!(n > 0.0)) return 1;
  const double sign = fwd ? 1.0 : -1.0;
  out[0] = sign * d1[0] / n;
  out[1] = sign * d1[1] / n;
  return 0;
}

// The inner flag JkShlSetFcDirs takes for a shell: 1 when the shell lies
// below the top level of its shape's tree (its own depth, not that of the
// shell linking to it), else 0; a shell in no shape's tree is oriented as
// a top-level one. The status of a damaged tree, with *inner 0.
inline int ShlInnerFlag(JsApplTopTable* tt, int shell, int* inner) {
  int ref = -1, shape = -1, depth = -1, from = -1;
  *inner = 0;
  const int st = JkShlGetInfo(tt, shell, &ref, &shape, &depth, &from);
  if (st == JK_SHL_NOT_IN_TREE) return 0;
  if (st != 0) return st;
  *inner = depth > 0 ? 1 : 0;
  return 0;
}

}  // namespace sewutil
