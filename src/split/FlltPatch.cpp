// The fillet patch test: a walk round the face's chained edges counting the
// groups of tangent fillet ends, the plain stretches between them and the
// face's own rails.
#include "split/FlltPatch.h"

#include <algorithm>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "query/EdgCnvx.h"
#include "query/EdgGap.h"
#include "query/FaceProf.h"
#include "query/GeomLoad.h"
#include "split/FaceFllt.h"
#include "split/FlltXsect.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

namespace {

// Number of sample points handed to the tangency check along an edge in FlltEdgIsTanEnd.
constexpr int kTanSamples = 7;

int FaceIsFllt(JsApplTopTable* tt, const JsXRef2& face) { return JkFaceIsFllt(tt, &face); }

bool EdgIsRail(JsApplTopTable* tt, const JsXRef2& face, int edge) { return FlltEdgIsRail(tt, &face, edge) != 0; }

// The faces of an edge's pre-images, released on every way out.
struct EdgFaces {
  // Owned by this object. Copying is deleted because two destructors would otherwise release the
  // same array.
  JsXRef2* faces = nullptr;
  int count = 0;
  EdgFaces() = default;
  EdgFaces(const EdgFaces&) = delete;
  EdgFaces& operator=(const EdgFaces&) = delete;
  ~EdgFaces() { JkMemFree(&faces); }
  int Get(JsApplTopTable* tt, int edge) { return JkEdgGetFaces2(tt, edge, &faces, &count); }
};

struct ChainEdge {
  int edge;
  JsPoint ends[2];
};

// Tries all four pairings of ends, so it does not matter which way either edge runs. The distance
// must be strictly below the tolerance.
bool Touch(const ChainEdge& a, const ChainEdge& b) {
  for (const JsPoint& p : a.ends)
    for (const JsPoint& q : b.ends)
      if (JkPt3Dist2Pnt(&p, &q) < JgTolPoint) return true;
  return false;
}

int EdgeEnds(JsApplTopTable* tt, int edge, ChainEdge* out) {
  out->edge = edge;
  JsEdge* rec = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &rec);
  if (st != 0) return st;
  JsNurbCurv* crv = nullptr;
  if ((st = JkEdgGetCrv(tt, edge, &crv)) != 0) return st;
  // Evaluates at the limits of the edge's own interval, since the edge may use only part of its
  // curve. The curve is released before the status is tested, so a failed evaluation does not leak
  // it.
  JsEvalCurv ev[2] = {};
  st = JkCrvEvalGeom(crv, rec->interval[0], 0, 0, &ev[0]);
  if (st == 0) st = JkCrvEvalGeom(crv, rec->interval[1], 0, 0, &ev[1]);
  JkCrvFree(&crv);
  if (st != 0) return st;
  out->ends[0] = ev[0].pnt;
  out->ends[1] = ev[1].pnt;
  return 0;
}

// Folds a status into the answer: a failed face list reads as "not a tangent end", and nbr then
// keeps the caller's value.
bool IsTanEnd(JsApplTopTable* tt, const JsXRef2& face, int edge, JsXRef2* nbr) {
  return FlltEdgIsTanEnd(tt, &face, edge, nbr) == 0;
}

bool Borders(JsApplTopTable* tt, int edge, const JsXRef2& nbr) {
  return FlltEdgBordersFllt(tt, edge, nbr.a, nbr.b) != 0;
}

int ChainEdges(JsApplTopTable* tt, const JsXRef2& face, std::vector<int>* out) {
  out->clear();
  JsListObj* list = nullptr;
  int st = JkFaceGetEdges(tt, face.a, face.b, &list);
  if (st != 0) return st;
  std::vector<ChainEdge> e(static_cast<size_t>(JkTtCount(list)));
  for (size_t k = 0; k < e.size() && st == 0; ++k) {
    int32_t idx = -1;
    st = JkListGet(list, static_cast<int>(k), &idx);
    if (st == 0) st = EdgeEnds(tt, idx, &e[k]);
  }
  JkListDel(&list);
  if (st != 0) return st;
  const int n = static_cast<int>(e.size());
  // Each position takes the last edge of its scan that touches the edge
  // before it, unless the edge already there touches.
  for (int i = 1; i + 1 < n; ++i) {
    // The scan goes on after a swap, so a later touching edge displaces an earlier one. With A B C
    // D, where only C and D touch A, position 1 takes C and then D, giving A D B C. When nothing
    // touches, the edge in place stays and the chain goes on from it across the gap.
    for (int j = i; j < n; ++j) {
      if (!Touch(e[j], e[i - 1])) continue;
      if (j == i) break;
      std::swap(e[i], e[j]);
    }
  }
  JsXRef2 nbr{-1, -1};
  // Edge 0 may sit in the middle of a group that wraps round the end of the list, so the group it
  // belongs to is skipped before the next tangent end is sought. With five edges, 0 and 4 on
  // fillet A and 2 the tangent end of fillet B, s stops at 2 and the order is 2 3 4 0 1, which
  // keeps 4 and 0 together. If no other start is found, s reaches n and the modulo below begins at
  // 0 again.
  int s = 0;
  if (n > 0 && IsTanEnd(tt, face, e[0].edge, &nbr)) {
    while (s < n && Borders(tt, e[s].edge, nbr)) ++s;
  }
  JsXRef2 dummy{-1, -1};
  while (s < n && !IsTanEnd(tt, face, e[s].edge, &dummy)) ++s;
  for (int k = 0; k < n; ++k) {
    const int edge = e[(s + k) % n].edge;
    JsEdge* rec = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_edge, edge, &rec)) != 0) return st;
    // Degenerate edges are dropped only now, so they still take part in the touch tests and in the
    // choice of the start.
    if (rec->type != JK_EDG_DEGEN) out->push_back(edge);
  }
  return 0;
}

}  // namespace

int FlltEdgIsTanEnd(JsApplTopTable* tt, const JsXRef2* face, int edge, JsXRef2* nbr) {
  if (!tt || !face || !nbr) return TopoErrLog(TOPO_ERR_BAD_ARG, "FlltEdgIsTanEnd");
  try {
    EdgFaces f;
    const int st = f.Get(tt, edge);
    if (st != 0) return st;
    for (int k = 0; k < f.count; ++k) {
      const JsXRef2 other = f.faces[k];
      // Also passes over a face that the list repeats, as for a seam edge.
      if (other == *face) continue;
      if (FaceIsFllt(tt, other) != JK_FT_FILLET || EdgIsRail(tt, other, edge)) continue;
      if (JkEdgChkTanTol(tt, edge, kTanSamples, 2.0 * JgTolAngCos) == 0) continue;
      *nbr = other;
      return 0;
    }
    return 1;
  } catch (...) {
    return TopoErrCaught("FlltEdgIsTanEnd");
  }
}

int FlltEdgIsNbrRail(JsApplTopTable* tt, const JsXRef2* face, int edge) {
  if (!tt || !face) return 0;
  try {
    EdgFaces f;
    if (f.Get(tt, edge) != 0) return 0;
    for (int k = 0; k < f.count; ++k) {
      const JsXRef2 other = f.faces[k];
      if (other == *face) continue;
      if (FaceIsFllt(tt, other) == JK_FT_FILLET && EdgIsRail(tt, other, edge)) return 1;
    }
    return 0;
  } catch (...) {
    TopoErrCaught("FlltEdgIsNbrRail");
    return 0;
  }
}

int FlltEdgBordersFllt(JsApplTopTable* tt, int edge, int shell, int face) {
  if (!tt) return 0;
  try {
    EdgFaces f;
    if (f.Get(tt, edge) != 0) return 0;
    const JsXRef2 ref{shell, face};
    // Membership alone is tested, not tangency or rail role, so a group can continue over edges
    // that would not qualify as a tangent end themselves.
    if (std::find(f.faces, f.faces + f.count, ref) == f.faces + f.count) return 0;
    return FaceIsFllt(tt, ref) != 0 ? 1 : 0;
  } catch (...) {
    TopoErrCaught("FlltEdgBordersFllt");
    return 0;
  }
}

int JkFcGetChainEdges(JsApplTopTable* tt, const JsXRef2* face, int* count, int** edges) {
  // Outputs are cleared before the arguments are checked, so they hold null and 0 after any
  // failure.
  if (count) *count = 0;
  if (edges) *edges = nullptr;
  if (!tt || !face || !count || !edges) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcGetChainEdges");
  try {
    std::vector<int> chain;
    int st = ChainEdges(tt, *face, &chain);
    if (st != 0 || chain.empty()) return st;
    void* block = nullptr;
    if ((st = JkMemAlloc(chain.size() * sizeof(int), &block)) != 0) return st;
    std::copy(chain.begin(), chain.end(), static_cast<int*>(block));
    *edges = static_cast<int*>(block);
    *count = static_cast<int>(chain.size());
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFcGetChainEdges");
  }
}

int JkFcIsFlltPatch(JsApplTopTable* tt, const JsXRef2* face) {
  if (!tt || !face) return 0;
  try {
    int type = -1;
    if (JkFcGtFlltFlg(tt, face, &type) != 0) return 0;
    if (type == JK_FT_FLLT_PATCH) return JK_FT_FLLT_PATCH;
    std::vector<int> e;
    if (ChainEdges(tt, *face, &e) != 0) return 0;
    const int n = static_cast<int>(e.size());
    // A group is a run of edges on one neighbouring fillet. Segments counts the groups plus the
    // plain stretches between them, and rails counts the groups whose first edge is a rail of this
    // face.
    int groups = 0, segments = 0, rails = 0;
    int prevCnvx = -2;  // none yet
    // Cleared once two successive groups have the same convexity; the last group is not compared
    // with the first.
    bool endsDiffer = true;
    for (int i = 0; i < n;) {
      JsXRef2 nbr{-1, -1};
      // Each pass must start on a tangent end. The chain order provides that for the first pass if
      // there is one, and the plain scan below stops on one for the later passes.
      if (!IsTanEnd(tt, *face, e[i], &nbr)) return 0;
      if (EdgIsRail(tt, *face, e[i])) ++rails;
      int cnvx = -1;
      if (FlltEdgFcGetCnvx(tt, e[i], nbr.a, nbr.b, &cnvx) != 0) return 0;
      if (prevCnvx >= 0 && prevCnvx == cnvx) endsDiffer = false;
      ++groups;
      ++segments;
      prevCnvx = cnvx;
      // The first edge is consumed unconditionally, so the loop advances whatever Borders answers.
      ++i;
      while (i < n && Borders(tt, e[i], nbr)) ++i;
      int plain = 0;
      JsXRef2 dummy{-1, -1};
      for (; i < n && !IsTanEnd(tt, *face, e[i], &dummy); ++i, ++plain)
        if (FlltEdgIsNbrRail(tt, face, e[i])) return 0;
      if (plain > 0) ++segments;
    }
    const auto isFllt = [&] { return type == JK_FT_FILLET || FaceIsFllt(tt, *face) == JK_FT_FILLET; };
    // Three groups with two rails qualify, three with three rails do not.
    if (groups >= 3 && segments >= groups && rails < groups) return JK_FT_FLLT_PATCH;
    // Two ends and a single plain stretch make a three-sided face. An ordinary fillet strip, going
    // end, side, end, side, has four segments and falls through to 0. A three-sided face that is
    // itself a fillet with equal convexity at both ends is refused too.
    if (groups == 2 && segments == 3 && !(!endsDiffer && isFllt())) return JK_FT_FLLT_PATCH;
    if (groups == 1 && segments == 2 && type != JK_FT_FILLET && FaceIsFllt(tt, *face) != JK_FT_FILLET)
      return JK_FT_FLLT_PATCH;
    return 0;
  } catch (...) {
    TopoErrCaught("JkFcIsFlltPatch");
    return 0;
  }
}
