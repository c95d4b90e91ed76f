// Cut-edge break points, the merge predicates of break-point kinds, and the
// intervals of a segmented cut edge.
#include "isect/CutEdgeBreakPt.h"

#include <algorithm>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomEval.h"
#include "handles/JkTopoHndl.h"
#include "table/TopoInit.h"

namespace {

// Builds the break points of a cut edge, decides which kinds of them may merge, and collects what
// each interval between them coincides with. One constructor makes the edge's own ends, the other
// lifts a break point of a cut pre-edge onto the cut edge. The merge predicates share one ranking
// of kinds, which matters only below feature version 1810. Intervals gather edge and cut edge
// indices without duplicates.
constexpr const char* kFile = "src/isect_tab/cut_edge_split/CutEdgeBreakPt";

// The class of a kind before feature version 1810, ranked: {5} 0, {6, 7} 1,
// {0, 1, 2} 2, {3, 4} 3.
int KindRank(int k) {
  if (k == JK_BP_BND_OVL_START || k == JK_BP_BND_OVL_END) return 3;
  if (k == JK_BP_PREIMG) return 0;
  if (k == JK_BP_PRE_OVL_START || k == JK_BP_PRE_OVL_END) return 1;
  return 2;
}

void AppendOnce(std::vector<int>& v, int x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}

}  // namespace

CutEdgeBreakPt::CutEdgeBreakPt(const YeShapeIsectWrapper& w, int cutEdge, bool atEnd)
    : preEdge(-1), preT(1e20), preUv{1e20, 1e20}, isect(-1), kind(atEnd ? JK_BP_END : JK_BP_START) {
  const int e = atEnd ? 1 : 0;
  const JsCutEdge& edge = w.CutEdgeAtConst(cutEdge);
  if (edge.geom.type == JK_ISECT_GEOM_CURVE) {
    if (JkCrvEvalEndPnt(&edge.geom.crv, e, &pnt) != 0) throw JK::JkException(kFile, 31);
    t = e ? edge.geom.crv.kv.t1 : edge.geom.crv.kv.t0;
  } else if (edge.geom.type == JK_ISECT_GEOM_POINT) {
    t = edge.t_range[e];
    pnt = edge.end_pnt[0];
  } else {
    throw JK::JkException(kFile, 41, "Bad CutEdge geometry");
  }
  prePnt = pnt;
}

// The parameters change names here: bp.s, measured on the cut edge, becomes t, and bp.t, measured
// on the pre-edge, becomes preT. The point is evaluated afresh on the cut edge, so pnt and prePnt
// can differ by the gap between the two curves.
CutEdgeBreakPt::CutEdgeBreakPt(const YeShapeIsectWrapper& w, int cutEdge, int pe, const CutPreEdgeBreakPt& bp)
    : t(bp.s), preEdge(pe), preT(bp.t), prePnt(bp.pnt), preUv(bp.uv), isect(bp.isect), kind(bp.kind) {
  const JsCutEdge& edge = w.CutEdgeAtConst(cutEdge);
  if (edge.geom.type == JK_ISECT_GEOM_CURVE) {
    if (JkCrvEvalPnt(&edge.geom.crv, t, &pnt) != 0) throw JK::JkException(kFile, 70);
  } else if (edge.geom.type == JK_ISECT_GEOM_POINT) {
    pnt = edge.geom.pnt;
  } else {
    throw JK::JkException(kFile, 79, "CutEdge geometry is not a curve");
  }
}

bool BreakPtKindsCompatible(int a, int b) { return JgFtrVersion >= 1810 || KindRank(a) == KindRank(b); }

bool BreakPtKindPrecedes(int a, int b) {
  if (BreakPtKindsCompatible(a, b)) return false;
  // Before 1810, kind 3 (rank 3) precedes kind 5 (rank 0) but not the reverse; kinds 0 and 2 share
  // rank 2, so neither precedes the other.
  return KindRank(a) > KindRank(b);
}

void CutEdgeInterval::AddCoincidentEdges(JsApplTopTable* table, const std::vector<JsXRef2>& preEdges) {
  // Set before the empty test, so an interval can be ON with no coincident edge listed.
  loc = JK_LOC_ON;
  if (preEdges.empty()) return;
  // Only the first pre-edge's edge is recorded; given three pre-edges, one edge is added and the
  // flag below tells that there were more.
  AppendOnce(coincidentEdges, JcTtPEHndl(table, preEdges.front()).edg().ent());
  if (preEdges.size() > 1) severalPreEdges = true;
}

void CutEdgeInterval::AddCoincidentCutEdges(const YeShapeIsectWrapper& w, int /*preImg*/,
                                            const CutPreEdgeInterval& preInterval) {
  // Pre-images are mapped to their cut edges, so two pre-images of one cut edge add a single
  // entry.
  for (int p : preInterval.coincidentCutPreEdges) AppendOnce(coincidentCutEdges, w.CutPreImgAtConst(p).cut_edge_indx);
}

void CutEdgeInterval::Dump() const {
  std::FILE* out = JgTopoDbgFileDesc;
  if (!out) return;
  IntvLocPrint(out, loc);
  if (loc == JK_LOC_ON) {
    std::fprintf(out, "        %d Coincident Edges: ", static_cast<int>(coincidentEdges.size()));
    for (int e : coincidentEdges) std::fprintf(out, "%d ", e);
    std::fprintf(out, "\n");
  }
  if (!coincidentCutEdges.empty() && loc != JK_LOC_TINY && loc != JK_LOC_OUT) {
    std::fprintf(out, "        %d Coincident Cut Edges: ", static_cast<int>(coincidentCutEdges.size()));
    for (int e : coincidentCutEdges) std::fprintf(out, "%d ", e);
    std::fprintf(out, "\n");
  }
}
