// The chain edits of a face's loop tree.
#include "repair/LoopInNxt.h"

#include "table/TopoErr.h"

namespace {

// Gives the address of the link, so the edits read and write it through one call. Any value but
// JK_LP_CHAIN_NXT falls to lp_in, hence the selector check in both edits.
int32_t* Chain(JsLoop* lp, int which) { return which == JK_LP_CHAIN_NXT ? &lp->lp_nxt : &lp->lp_in; }

bool GoodSelector(int which) { return which == JK_LP_CHAIN_NXT || which == JK_LP_CHAIN_IN; }

}  // namespace

int JkLoopInNxtRem(JsApplTopTable* tt, int which, int splice, int loop, int* removed) {
  const char* op = "JkLoopInNxtRem";
  if (removed) *removed = -1;
  if (!tt || !removed || !GoodSelector(which)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  const int head = *Chain(lp, which);
  if (head < 0) {
    *removed = -1;
    JkTtTouch(lp);
    return 0;
  }
  JsLoop* h = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, head, &h)) return st;
  // With loop 3's lp_in at 5 and 5's lp_nxt at 8, splicing leaves 3 pointing to 8 and 5 alone;
  // cutting leaves 3 at -1 and 5 still followed by 8.
  if (splice) {
    *Chain(lp, which) = h->lp_nxt;
    if (h->lp_nxt != -1) {
      h->lp_nxt = -1;
      JkTtTouch(h);
    }
  } else {
    *Chain(lp, which) = -1;
  }
  JkTtTouch(lp);
  *removed = head;
  return 0;
}

int JkLoopInNxtSet(JsApplTopTable* tt, int which, int loop, int newLp) {
  const char* op = "JkLoopInNxtSet";
  if (!tt || !GoodSelector(which) || newLp < 0 || newLp == loop) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  JsLoop* nl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  if (int st = JkTtGetPtr(tt->tbl_loop, newLp, &nl)) return st;
  const int head = *Chain(lp, which);
  if (head == newLp) return 0;
  // The link newLp held before is overwritten, so loops that followed it are no longer reached
  // through it.
  nl->lp_nxt = head;
  JkTtTouch(nl);
  *Chain(lp, which) = newLp;
  JkTtTouch(lp);
  return 0;
}
