// Walks of the links inside one loop and inside a face's loop tree.
#include "edit/LoopLinks.h"

#include "edit/EntDel.h"
#include "table/NestWalk.h"
#include "table/TopoErr.h"

namespace {

// Recursion over lp_nxt and lp_in; depth bounded by the loop count, so that a
// cyclic tree ends with a status.
int CountLoops(JsListObj* loops, int loop, int* count, int depth) {
  if (depth > JkTtCount(loops)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkFaceGetLoopNum");
  JsLoop* lp = nullptr;
  const int st = JkTtGetPtr(loops, loop, &lp);
  if (st != 0) return st;
  if (lp->mod == JK_TT_DELETED) return 0;
  ++*count;
  const int nxt = lp->lp_nxt, in = lp->lp_in;
  if (nxt != -1) {
    const int s = CountLoops(loops, nxt, count, depth + 1);
    if (s != 0) return s;
  }
  return in != -1 ? CountLoops(loops, in, count, depth + 1) : 0;
}

}  // namespace

int JkPEdgGetPrv(JsApplTopTable* tt, int pe, int loop, int* prev) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgGetPrv");
  if (!prev) return JK_PEDG_NO_PREV;
  *prev = -1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->mod == JK_TT_DELETED) return 1;
  if (JkTtCount(lp->list_uvcv) == 0) return JK_PEDG_NO_PREV;
  JsPreEdge* rec = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0 || rec->mod == JK_TT_DELETED) return 1;
  for (int i = 0; i < lp->list_uvcv->count; ++i) {
    JsPreEdge* p = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &p) != 0) return 1;
    if (p->mod != JK_TT_DELETED && p->next == pe) {
      *prev = i;
      return 0;
    }
  }
  return JK_PEDG_NO_PREV;
}

int GetPeLpDirEnd(JsApplTopTable* tt, const JsPreEdge* pe, int end, int* vtx, int* crvEnd) {
  if (!tt || !pe || !vtx) return TopoErrLog(TOPO_ERR_BAD_ARG, "GetPeLpDirEnd");
  JsEdge* e = nullptr;
  const int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e);
  if (st != 0) return st;
  const int cEnd = pe->loop_dir == 1 ? end : 1 - end;
  const int eEnd = pe->edge_dir == 1 ? cEnd : 1 - cEnd;
  *vtx = e->vertices[eEnd == 0 ? 0 : 1];
  if (crvEnd) *crvEnd = cEnd;
  return 0;
}

int JkFaceGetLoopNum(JsApplTopTable* tt, int loop, int* count) {
  if (!tt || !count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFaceGetLoopNum");
  return CountLoops(tt->tbl_loop, loop, count, 0);
}

int JkLoopDelOne(JsApplTopTable* tt, int loop) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopDelOne");
  JsLoop* lp = nullptr;
  int st = JkTtGetPtr(tt->tbl_loop, loop, &lp);
  if (st != 0) return st;
  if (lp->mod == JK_TT_DELETED) return 0;
  const int after = lp->lp_nxt;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc) == 0 && fc) {
    if (fc->lp_indx == loop) {
      fc->lp_indx = after;
      JkFaceMarkMod(fc, 0);
    } else if (fc->lp_indx >= 0) {
      ttwalk::Marks marks(JkTtCount(tt->tbl_loop));
      bool stopped = false;
      st = ttwalk::TreeWalk<ttwalk::LoopLinks>(tt->tbl_loop, fc->lp_indx, &marks, [&](int, JsLoop* x) {
        int* link = x->lp_in == loop ? &x->lp_in : x->lp_nxt == loop ? &x->lp_nxt : nullptr;
        if (!link) return ttwalk::Visit::kGo;
        *link = after;
        JkTtTouch(x);
        return ttwalk::Visit::kStop;
      }, &stopped, 0);
      if (st != 0) return st;
    }
  }
  if ((st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) != 0) return st;
  lp->lp_nxt = -1;
  return JkLoopDel(tt, loop);
}
