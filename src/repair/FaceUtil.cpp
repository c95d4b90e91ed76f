// Face record utilities of healing: the boundary change test walks the loop
// tree with a stack of its own, bounded by the loop count, so that a
// damaged tree ends with a status instead of running on.
#include "repair/FaceUtil.h"

#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "edit/FcDupChk.h"
#include "split/FacDbXref.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// From this version a changed edge counts as a changed boundary.
constexpr int kEdgeModVersion = kFtrV1900;

// *modded := 1 when a pre-edge of the loop (or its edge, withEdges) is not
// UN_MODIFIED.
int LoopModded(JsApplTopTable* tt, const JsLoop* lp, bool withEdges, int* modded) {
  // With no change found *modded is left as it was, so the caller has to clear it before the first
  // loop.
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (pe->mod != JK_TT_UN_MODIFIED) {
      *modded = 1;
      return 0;
    }
    if (!withEdges) continue;
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
    if (e->mod != JK_TT_UN_MODIFIED) {
      *modded = 1;
      return 0;
    }
  }
  return 0;
}

}  // namespace

// Visits the face's loops from lp_indx through lp_nxt and lp_in and stops at the first change. The
// face's own mod word counts only when it is deleted, which answers 0.
int FacReallyModded(JsApplTopTable* tt, const JsXRef2* face, int* modded) {
  const char* op = "FacReallyModded";
  if (modded) *modded = 0;
  if (!tt || !face || !modded) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0 || !fc) return 1;
    if (fc->mod == JK_TT_DELETED) return 0;
    const bool withEdges = FtrFrom(kEdgeModVersion);
    const int nLoops = JkTtCount(tt->tbl_loop);
    std::vector<char> seen(static_cast<size_t>(nLoops), 0);
    std::vector<int> todo;
    if (fc->lp_indx >= 0) todo.push_back(fc->lp_indx);
    while (!todo.empty()) {
      const int l = todo.back();
      todo.pop_back();
      JsLoop* lp = nullptr;
      if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
      // Each loop may be reached once; a second visit means a cycle or a shared loop. The fetch
      // above comes first, so an index it refuses is not used on seen.
      if (seen[static_cast<size_t>(l)]) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
      seen[static_cast<size_t>(l)] = 1;
      // A deleted loop's pre-edges are not tested, but its links are still followed, since live
      // loops may hang from it.
      if (lp->mod != JK_TT_DELETED) {
        if (int st = LoopModded(tt, lp, withEdges, modded)) return st;
        if (*modded) return 0;
      }
      // The next loop is looked at before the inner ones.
      if (lp->lp_in >= 0) todo.push_back(lp->lp_in);
      if (lp->lp_nxt >= 0) todo.push_back(lp->lp_nxt);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

// Appends a bare copy of the face record to the shell toShell. Loops and surface are not
// duplicated: lp_indx and surf come back as -1 for the caller to fill in.
int JkFaceDup(JsApplTopTable* tt, const JsXRef2* face, int toShell, int* newFace) {
  const char* op = "JkFaceDup";
  if (newFace) *newFace = -1;
  if (!tt || !face || !newFace) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsFace* src = nullptr;
    if (int st = JkFaceGet(tt, face->a, face->b, nullptr, &src)) return st;
    if (!src) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    // By value: the append may move the list the source lies in.
    JsFace copy = *src;
    JsShell* to = nullptr;
    if (int st = JkFaceGet(tt, toShell, -1, &to, nullptr)) return st;
    copy.shell_indx = toShell;
    copy.db_idx = -1;
    copy.mod = JK_TT_ADDED;
    // The struct copy took over the source's pointers; they are cleared so that the two records do
    // not share one attachment, attribute list or label.
    copy.app.kind = 0;
    copy.app.data = nullptr;
    copy.attrs = nullptr;
    copy.label = nullptr;
    copy.lp_indx = -1;
    copy.surf = -1;
    // Setting at index count appends, so this is also the new face's index, handed out only once
    // the set has succeeded.
    const int idx = to->list_face->count;
    if (int st = JkTtSet(to->list_face, idx, &copy)) return st;
    *newFace = idx;
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

// The mate is found through the edge's two images, each a {loop, pre-edge} pair whose loop names
// its face. The given face must be one of the two, as it is not checked here.
int JkFaceGetMate(JsApplTopTable* tt, const JsXRef2* face, int edge, JsXRef2* mate) {
  const char* op = "JkFaceGetMate";
  if (mate) *mate = {-1, -1};
  if (!tt || !face || !mate) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    if (e->type == JK_EDG_DEGEN) return 1;
    if (JkTtCount(e->list_img) != 2) return JK_FCMATE_NOT_TWO;
    JsXRef2 fc[2];
    for (int i = 0; i < 2; ++i) {
      JsXRef2 img{};
      JsLoop* lp = nullptr;
      JsPreEdge* pe = nullptr;
      if (JkListGet(e->list_img, i, &img) != 0 || JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0 ||
          JkTtGetPtr(lp->list_uvcv, img.b, &pe) != 0)
        return 1;
      // For faces {0, 4} and {0, 7}, asking with {0, 4} gives {0, 7}. When both images lie on {0,
      // 4}, as on a seam, the face is its own mate.
      fc[i] = lp->face_indx;
    }
    *mate = fc[0] == *face ? fc[1] : fc[0];
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

// onFail decides what a face without an index does: 0 skips it, a positive value fails the call, a
// negative one stores -1. If the second of three faces fails, 0 yields two entries and -1 yields
// three, so only a nonzero onFail keeps positions aligned with faces.
int JkFacXrefToIdx2(JsApplTopTable* tt, JsListObj* faces, int onFail, JsListObj** idx) {
  const char* op = "JkFacXrefToIdx2";
  if (!tt || !idx) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  const int n = JkTtCount(faces);
  // An empty input makes no list, so *idx may still be null after a 0.
  if (n == 0) return 0;
  const bool made = *idx == nullptr;
  // Only a list made here is deleted on failure; a caller's own list stays, with the entries
  // appended so far.
  auto fail = [&](int st) {
    if (made) JkListDel(idx);
    return st;
  };
  try {
    if (made && ttutil::IntListMk(n, 10, idx) != 0) return 1;
    for (int i = 0; i < n; ++i) {
      JsXRef2 ref{};
      if (int st = JkListGet(faces, i, &ref)) return fail(st);
      int32_t k = -1;
      if (JkFacXrefToIdx(tt, &ref, &k) != 0) {
        if (onFail == 0) continue;
        if (onFail > 0) return fail(1);
        k = -1;
      }
      if (int st = JkListSet(*idx, (*idx)->count, &k)) return fail(st);
    }
    return 0;
  } catch (...) {
    return fail(TopoErrCaught(op));
  }
}

// Passes {-1, -1}, the same pair JkFaceGetMate uses for no face, as the face reference; the status
// and outputs are those of JkFcDupChk.
int JkFcDupChkWkr(const JsNurbSurf* srf, JsApplTopTable* tt, int* found, JsXRef2* dup, int start) {
  const JsXRef2 none{-1, -1};
  return JkFcDupChk(srf, tt, &none, found, dup, start);
}
