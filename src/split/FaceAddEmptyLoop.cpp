// An empty loop at the head of a face's loop chain: a free DELETED loop slot
// taken back, else a new loop.
#include <vector>

#include "common/JkException.h"
#include "edit/EntMk.h"
#include "handles/JkTopoHndl.h"
#include "split/FaceAddEmptyLoop.h"
#include "table/DbIdx.h"

namespace {

[[noreturn]] void Raise(int line) { throw JK::JkException(JK_FCG_FILE, line); }

// The record at i of a list of T, null when it cannot be read.
template <class T>
T* Find(JsListObj* list, int i) {
  return static_cast<T*>(JkTtHndlFind(list, static_cast<int>(sizeof(T)), i));
}

// Marks every loop some face, loop or edge names: such a DELETED loop may
// still sit in a chain (the walks pass over DELETED loops) or be named by a
// stale pre-image, and taking it would tie that chain or edge to this face.
std::vector<bool> NamedLoops(const JsApplTopTable* tt) {
  const int nl = JkTtCount(tt->tbl_loop);
  std::vector<bool> named(nl, false);
  auto mark = [&](int l) {
    if (l >= 0 && l < nl) named[l] = true;
  };
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    const JsShell* sh = Find<const JsShell>(tt->tbl_shell, s);
    for (int f = 0; sh && f < JkTtCount(sh->list_face); ++f)
      if (const auto* fc = Find<const JsFace>(sh->list_face, f)) mark(fc->lp_indx);
  }
  for (int l = 0; l < nl; ++l)
    if (const auto* lp = Find<const JsLoop>(tt->tbl_loop, l)) {
      if (lp->lp_nxt != l) mark(lp->lp_nxt);
      if (lp->lp_in != l) mark(lp->lp_in);
    }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    const auto* ed = Find<const JsEdge>(tt->tbl_edge, e);
    for (int i = 0; ed && i < JkTtCount(ed->list_img); ++i)
      if (const auto* r = Find<const JsXRef2>(ed->list_img, i)) mark(r->a);
  }
  return named;
}

// The first DELETED loop nothing names, -1 when there is none.
int FreeSlot(const JsApplTopTable* tt) {
  const std::vector<bool> named = NamedLoops(tt);
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    const auto* lp = Find<const JsLoop>(tt->tbl_loop, l);
    if (lp && lp->mod == JK_TT_DELETED && !named[l]) return l;
  }
  return -1;
}

}  // namespace

int FaceAddEmptyLoop(JsApplTopTable* tt, JsXRef2 face) {
  JsFace* fc = nullptr;
  if (!tt || JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || !fc) Raise(JK_FCG_LINE_EMPTY_LOOP_FACE);
  int l = FreeSlot(tt);
  if (l >= 0) {
    JsLoop* lp = Find<JsLoop>(tt->tbl_loop, l);
    // Everything that can fail comes first: the count, then the list.
    if (lp->db_idx >= 0 && JkDbIdxCntAdd(1, lp->db_idx, tt) != 0) Raise(JK_FCG_LINE_EMPTY_LOOP_MK);
    const int st = lp->list_uvcv ? JkListReset(lp->list_uvcv)
                                 : JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), 10, 10, 0, &lp->list_uvcv);
    if (st != 0) {
      if (lp->db_idx >= 0) JkDbIdxCntAdd(-1, lp->db_idx, tt);
      Raise(JK_FCG_LINE_EMPTY_LOOP_MK);
    }
    lp->mod = JK_TT_MODIFIED;
    lp->face_indx = face;
    lp->lp_nxt = fc->lp_indx;
    lp->lp_in = -1;
  } else {
    if (JkLoopMk(tt, &l) != 0 || l < 0) Raise(JK_FCG_LINE_EMPTY_LOOP_MK);
    JsLoop* lp = Find<JsLoop>(tt->tbl_loop, l);
    lp->face_indx = face;
    lp->lp_nxt = fc->lp_indx;
  }
  fc->lp_indx = l;
  JkFaceMarkMod(fc, 0);
  return l;
}
