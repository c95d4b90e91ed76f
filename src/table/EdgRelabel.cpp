// Marking the edges whose labels are made again on write-back.
#include "table/EdgRelabel.h"

#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr int kRelabelVersion = 1710;
// Below this version no face counts as new, so only edges with a single pre-image are marked.
constexpr int kNewFaceVersion = 1900;

// Any failed lookup answers 0, which leaves the loop's edges to the single pre-image rule.
int CdTtFaceIsNew(JsApplTopTable* tt, const JsXRef2& face) {
  if (JgFtrVersion < kNewFaceVersion) return 0;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) return 0;
  switch (JkFaceGetMod(fc)) {
    case JK_TT_ADDED: return 1;
    case JK_TT_MODIFIED: {
      // A modified face needs recorded history to count as new: without any, parent stays {-1, -1}
      // and the answer is 0.
      JsXRef2 parent{-1, -1};
      if (JkFcXRefParent(tt->fc_xref, &face, &parent) != 0) return 0;
      return parent.a >= 0 || parent.b >= 0 ? 1 : 0;
    }
    default: return 0;
  }
}

void CdTtLoopEdgRelabel(JsApplTopTable* tt, int loop) {
  JsListObj* edges = nullptr;
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 32, 256, 0, &edges) != 0) return;
  JsLoop* lp = nullptr;
  if (JkLoopGetEdges(tt, loop, edges) == 0 && JkTtGetPtr(tt->tbl_loop, loop, &lp) == 0) {
    // Asked once per loop, because the answer depends on the loop's face and not on the edge.
    const int isNew = CdTtFaceIsNew(tt, lp->face_indx);
    for (int i = 0; i < edges->count; ++i) {
      JsXRef2 ref{};
      if (JkListGet(edges, i, &ref) != 0) continue;
      JsEdge* e = nullptr;
      // Marking leaves mod alone, so an edge marked here stays UN_MODIFIED and never starts a walk
      // of its own.
      if (JkTtGetPtr(tt->tbl_edge, ref.b, &e) != 0 || e->mod != JK_TT_UN_MODIFIED) continue;
      // On an old face, an edge with two pre-images stays unmarked and one with a single pre-image
      // is marked.
      if (JkTtCount(e->list_img) == 1 || isNew) e->relabel = 1;
    }
  }
  JkListDel(&edges);
}

void CdTtLoopRelabelVisit(JsApplTopTable* tt, int loop) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->relabel_seen || lp->mod == JK_TT_DELETED) return;
  // Set before the work, so a loop shared by two edited edges is handled once, and one whose edges
  // cannot be read is not tried again.
  lp->relabel_seen = 1;
  CdTtLoopEdgRelabel(tt, loop);
}

void CdTtEdgRelabelLoops(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || e->mod == JK_TT_DELETED) return;
  const int n = JkTtCount(e->list_img);
  for (int i = 0; i < n; ++i) {
    // The visits never grow the edge list, but re-read the record anyway:
    // the pre-image list is what the walk follows.
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return;
    JsXRef2 img{};
    if (JkListGet(e->list_img, i, &img) != 0) return;
    // The a of a pre-image is its loop index.
    CdTtLoopRelabelVisit(tt, img.a);
  }
}

}  // namespace

void CdTtToBrepEdgRelabel(JsApplTopTable* tt) {
  if (!tt || JgFtrVersion < kRelabelVersion || !JkConfigYes("Jk.EdgeRelabel")) return;
  try {
    for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, i, &e) != 0) continue;
      if (e->relabel != 0 || (e->mod != JK_TT_MODIFIED && e->mod != JK_TT_ADDED)) continue;
      CdTtEdgRelabelLoops(tt, i);
    }
  } catch (...) {
    // The operation has no result: the edges marked so far stay marked.
    TopoErrCaught("CdTtToBrepEdgRelabel");
  }
}
