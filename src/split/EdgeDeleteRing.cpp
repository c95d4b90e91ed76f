// The ring, loop and list helpers of the edge deletion: walks along a
// loop's next links, the pre-edge lists rebuilt from planned moves, loops
// unlinked and killed, and the placement of a loop split off.
#include "split/EdgeDeleteInt.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EdgConcat.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/LoopInLoop.h"
#include "edit/LoopLinks.h"
#include "edit/LoopTreeMrg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFaceQry.h"
#include "query/LoopInner.h"
#include "query/OrLpContain.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"

namespace edgedel {

// Resolves a reference, loop index in a and list position in b, to its record. A loop without a
// list gives 1. *pe points into that list and must not be used once ReplaceList or KillLoop has
// freed it.
int PeAt(JsApplTopTable* tt, JsXRef2 r, JsPreEdge** pe) {
  JsLoop* lp = nullptr;
  if (LoopAt(tt, r.a, &lp) != 0 || !lp->list_uvcv) return 1;
  return JkTtGetPtr(lp->list_uvcv, r.b, pe);
}

int LivePEdgs(JsLoop* lp) {
  int n = 0;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) == 0 && pe->mod != JK_TT_DELETED) ++n;
  }
  return n;
}

// Collects what lies after from and before until, both left out. On different loops it takes the
// rest of from's ring, then the rest of until's: with 0, 1, 2 on loop 5 and 0, 1 on loop 8, going
// from {5, 0} to {8, 0} yields {5, 1}, {5, 2}, {8, 1}. DELETED records are collected too;
// PlanMoves drops them.
int Walk(JsApplTopTable* tt, JsXRef2 from, JsXRef2 until, int bound, std::vector<JsXRef2>* out) {
  JsPreEdge* pe = nullptr;
  if (PeAt(tt, from, &pe) != 0) return 1;
  JsXRef2 cur{from.a, pe->next};
  bool switched = false;
  for (int steps = 0;;) {
    // Tested before from, so that from equal to until yields the rest of the ring instead of 1.
    if (cur == until) return 0;
    if (cur == from) {
      if (from.a == until.a || switched) return 1;
      if (PeAt(tt, until, &pe) != 0) return 1;
      cur = {until.a, pe->next};
      switched = true;
      continue;
    }
    // A next chain that closes on itself without meeting from or until would otherwise run
    // forever.
    if (++steps > bound) return 1;
    if (PeAt(tt, cur, &pe) != 0) return 1;
    out->push_back(cur);
    cur = {cur.a, pe->next};
  }
}

// Plans without changing the table. taken holds the list_img places already claimed, as edge and
// position, so two moves never share one; a live pre-edge with no place left fails the plan.
int PlanMoves(JsApplTopTable* tt, const std::vector<JsXRef2>& walked, std::set<std::pair<int, int>>* taken,
              std::vector<Move>* moves) {
  for (const JsXRef2& r : walked) {
    JsPreEdge* pe = nullptr;
    if (PeAt(tt, r, &pe) != 0) return 1;
    if (pe->mod == JK_TT_DELETED) continue;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0) return 1;
    if (e->mod == JK_TT_DELETED) continue;
    int pos = -1;
    for (int i = 0; i < JkTtCount(e->list_img) && pos < 0; ++i) {
      JsXRef2* x = nullptr;
      if (JkTtGetPtr(e->list_img, i, &x) != 0) return 1;
      if (*x == r && !taken->count({pe->edg_indx, i})) pos = i;
    }
    if (pos < 0) return 1;
    taken->insert({pe->edg_indx, pos});
    // The new slot is the number of moves so far, so skipped records leave no gap in the new list.
    moves->push_back({r, pe->edg_indx, pos, static_cast<int>(moves->size())});
  }
  return 0;
}

// Has to run while the source lists still stand, as each m.from is read through them.
int BuildList(JsApplTopTable* tt, const std::vector<Move>& moves, int loop, bool added, JsListObj** out) {
  *out = nullptr;
  const int n = static_cast<int>(moves.size());
  if (JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), std::max(n, 1), kPEdgListGrowth, 0, out) != 0) return 1;
  for (const Move& m : moves) {
    JsPreEdge* pe = nullptr;
    if (PeAt(tt, m.from, &pe) != 0) return JkListDel(out), 1;
    JsPreEdge copy = *pe;
    if (added)
      copy.mod = JK_TT_ADDED;
    else
      JkTtTouch(&copy);
    copy.loop_index = loop;
    // Slots follow the walk and the last one wraps to close the ring: with n = 3 the links are 1,
    // 2, 0.
    copy.next = (m.to + 1) % n;
    if (JkTtSet(*out, m.to, &copy) != 0) return JkListDel(out), 1;
  }
  return 0;
}

// Relies on the positions PlanMoves found, so no entry of these edges' list_img may be inserted or
// removed in between.
int Repoint(JsApplTopTable* tt, const std::vector<Move>& moves, int loop) {
  for (const Move& m : moves) {
    JsEdge* e = nullptr;
    JsXRef2* x = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, m.edge, &e) != 0 || JkTtGetPtr(e->list_img, m.refPos, &x) != 0) return 1;
    *x = {loop, m.to};
    JkTtTouch(e);
  }
  return 0;
}

// keep holds the positions whose records moved on (see Carried). BuildList copied those as they
// stood, so only the others have their attributes killed. The loop holds repl afterwards even when
// a failed kill returns 1; only a failing loop lookup leaves repl with the caller.
int ReplaceList(JsApplTopTable* tt, int loop, const std::set<int>& keep, JsListObj* repl) {
  JsLoop* lp = nullptr;
  if (LoopAt(tt, loop, &lp) != 0) return 1;
  int st = 0;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) == 0 && !keep.count(i) && TtBaseKillAttrAll(pe) != 0) st = 1;
  }
  JkListDel(&lp->list_uvcv);
  lp->list_uvcv = repl;
  JkTtTouch(lp);
  return st;
}

std::set<int> Carried(const std::vector<Move>& moves, int loop) {
  std::set<int> s;
  for (const Move& m : moves)
    if (m.from.a == loop) s.insert(m.from.b);
  return s;
}

int Held(JsApplTopTable* tt, int loop, bool liveOnly, std::vector<int>* out) {
  JsLoop* lp = nullptr;
  if (LoopAt(tt, loop, &lp) != 0) return 1;
  // DELETED loops are walked through even with liveOnly, as live ones may hang behind them. More
  // steps than the table has loops means the links form a cycle.
  for (int h = lp->lp_in, n = 0; h >= 0; ++n) {
    if (n > JkTtCount(tt->tbl_loop)) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkEdgeDeleteIfInternal");
    JsLoop* hl = nullptr;
    if (LoopAt(tt, h, &hl) != 0) return 1;
    if (!liveOnly || hl->mod != JK_TT_DELETED) out->push_back(h);
    h = hl->lp_nxt;
  }
  return 0;
}

// The link that names the loop takes over its lp_nxt: the face's lp_indx when there is no prev,
// else prev's lp_in or lp_nxt. The loop's own links stay as they are, so its lp_in still names the
// loops it held.
int Unlink(JsApplTopTable* tt, int shell, int face, int loop, const Link& at) {
  JsLoop* lp = nullptr;
  if (LoopAt(tt, loop, &lp) != 0) return 1;
  const int next = lp->lp_nxt;
  if (at.prev < 0) {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
    if (fc->lp_indx != loop) return 1;
    fc->lp_indx = next;
    JkFaceMarkMod(fc, 0);
    return 0;
  }
  JsLoop* p = nullptr;
  if (LoopAt(tt, at.prev, &p) != 0) return 1;
  (at.relation == JK_LPPRV_IN ? p->lp_in : p->lp_nxt) = next;
  JkTtTouch(p);
  return 0;
}

// Without releaseList the pre-edges and their attributes stay on the DELETED loop. The returned
// status is that of the database index count alone.
int KillLoop(JsApplTopTable* tt, int loop, bool releaseList) {
  JsLoop* lp = nullptr;
  if (LoopAt(tt, loop, &lp) != 0) return 1;
  lp->mod = JK_TT_DELETED;
  const int db = lp->db_idx;
  lp->db_idx = -1;
  if (releaseList) {
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, i, &pe) == 0) TtBaseKillAttrAll(pe);
    }
    JkListDel(&lp->list_uvcv);
  }
  return JkDbIdxCntSub(1, db, tt);
}

// n counts doubles, not axes, and has to be even, as the values are min, max pairs: {0, 1, 0, 1}
// merged with {-1, 0.5, 0, 2} gives {-1, 1, 0, 2}.
void MergeBox(double* into, const double* from, int n) {
  for (int k = 0; k < n; k += 2) {
    into[k] = std::min(into[k], from[k]);
    into[k + 1] = std::max(into[k + 1], from[k + 1]);
  }
}

int SplitSense(JsApplTopTable* tt, int loop, int* sense) {
  if (JgFtrVersion >= kVerInnerSense) {
    int inner = 0;
    if (JkLoopIsInner(tt, loop, &inner) != 0) return 1;
    *sense = inner ? -1 : 1;
    return 0;
  }
  JsLoop* lp = nullptr;
  if (LoopAt(tt, loop, &lp) != 0) return 1;
  // The probe is set off from the low corner of the loop's box, so an answer other than outside
  // marks the loop as inner, sense -1. The box must be current; PlaceSplit refreshes it first.
  const JsPoint2 probe{lp->box[0] - kSenseProbe, lp->box[2] - kSenseProbe};
  int r = -1;
  try {
    // A probe the rays cannot decide counts as outside; any other failure
    // of the containment fails the deletion.
    const int st = JkOrLpContainPt(tt, &probe, loop, 1, JgTolPoint, &r, nullptr);
    if (st == JK_ORLP_RAY_REJECTED)
      r = -1;
    else if (st != 0)
      return st;
  } catch (...) {
    return TopoErrCaught("JkEdgeDeleteIfInternal");
  }
  *sense = r == -1 ? 1 : -1;
  return 0;
}

// Exchanges the boundaries of two loops while each keeps its index and links. Positions hold, so
// only the loop half of a reference changes: {a, 3} becomes {b, 3}. The new references are
// gathered first, so a failed lookup there returns with nothing changed. PlaceSplit marks the
// loops as touched.
int SwapLists(JsApplTopTable* tt, int a, int b) {
  struct Ren {
    int edge, pos;
    JsXRef2 to;
  };
  std::vector<Ren> ren;
  std::set<std::pair<int, int>> taken;
  for (int from : {a, b}) {
    const int to = from == a ? b : a;
    JsLoop* lp = nullptr;
    if (LoopAt(tt, from, &lp) != 0) return 1;
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) return 1;
      if (pe->mod == JK_TT_DELETED) continue;
      JsEdge* e = nullptr;
      if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0) return 1;
      for (int k = 0; k < JkTtCount(e->list_img); ++k) {
        JsXRef2* x = nullptr;
        if (JkTtGetPtr(e->list_img, k, &x) != 0) return 1;
        if (*x == JsXRef2{from, i} && !taken.count({pe->edg_indx, k})) {
          taken.insert({pe->edg_indx, k});
          ren.push_back({pe->edg_indx, k, {to, i}});
          break;
        }
      }
    }
  }
  JsLoop* la = nullptr;
  JsLoop* lb = nullptr;
  if (LoopAt(tt, a, &la) != 0 || LoopAt(tt, b, &lb) != 0) return 1;
  std::swap(la->list_uvcv, lb->list_uvcv);
  std::swap(la->box, lb->box);
  for (JsLoop* lp : {la, lb}) {
    const int self = lp == la ? a : b;
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      JsPreEdge* pe = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, i, &pe) == 0) pe->loop_index = self;
    }
  }
  for (const Ren& r : ren) {
    JsEdge* e = nullptr;
    JsXRef2* x = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, r.edge, &e) != 0 || JkTtGetPtr(e->list_img, r.pos, &x) != 0) return 1;
    *x = r.to;
    JkTtTouch(e);
  }
  return 0;
}

int PlaceSplit(JsApplTopTable* tt, int l0, int ln) {
  const char* op = "JkEdgeDeleteIfInternal";
  if (JkLoopSetUVBox(tt, l0, 1) != 0 || JkLoopSetUVBox(tt, ln, 1) != 0) return 1;
  int s0 = 1, sn = 1;
  if (SplitSense(tt, l0, &s0) != 0 || SplitSense(tt, ln, &sn) != 0) return 1;
  int r0 = -1, rn = -1;  // l0 in ln, ln in l0
  if (JkLpInLpChk(tt, nullptr, ln, l0, JgTolPoint, sn, &r0) != 0) return 1;
  if (JkLpInLpChk(tt, nullptr, l0, ln, JgTolPoint, s0, &rn) != 0) return 1;
  // With sense -1 the answer is turned round, so that from here on -1 reads as outside and 1 as
  // inside for both loops.
  if (sn == -1) r0 = -r0;
  if (s0 == -1) rn = -rn;
  JsLoop* a = nullptr;
  JsLoop* n = nullptr;
  // Expects ln right behind l0 in the chain. With l0 = 2, ln = 7, a chain 2, 7, 5 and loop 4 held
  // by 2, the chain becomes 2, 5 and loop 2 holds 7, 4. ln's lp_nxt has to be read before it is
  // overwritten.
  auto hangInside = [&]() -> int {
    if (LoopAt(tt, l0, &a) != 0 || LoopAt(tt, ln, &n) != 0) return 1;
    a->lp_nxt = n->lp_nxt;
    n->lp_nxt = a->lp_in;
    a->lp_in = ln;
    JkTtTouch(n);
    return 0;
  };
  if (r0 != -1) {
    if (rn == 1) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
    // l0 lies inside ln. Trading the boundaries makes l0 the outer loop while its index, its place
    // in the chain and the loops it holds stay.
    if (SwapLists(tt, l0, ln) != 0 || hangInside() != 0) return 1;
    if (JkLoopSetUVBox(tt, l0, 1) != 0) return 1;
  } else if (rn == 1) {
    if (hangInside() != 0) return 1;
  } else {
    // Side by side: a held loop not found inside l0 goes to ln without a test against ln. Both
    // vectors are complete before any relinking, which rewrites the links Held walks.
    std::vector<int> held;
    if (Held(tt, l0, true, &held) != 0) return 1;
    std::vector<int> out;
    for (int h : held) {
      int in = -1;
      if (JkLpInLpPtChk(tt, l0, h, &in) != 0) return 1;
      if (in != 1) out.push_back(h);
    }
    for (int h : out) {
      // Out of l0's lp_in chain, onto the head of ln's.
      if (LoopAt(tt, l0, &a) != 0) return 1;
      JsLoop* hl = nullptr;
      if (LoopAt(tt, h, &hl) != 0) return 1;
      if (a->lp_in == h) {
        a->lp_in = hl->lp_nxt;
      } else {
        // Finds the loop whose lp_nxt names h. It may be a DELETED one, which Held left out but
        // which is still in the chain.
        for (int p = a->lp_in, k = 0; p >= 0; ++k) {
          JsLoop* pl = nullptr;
          if (k > JkTtCount(tt->tbl_loop) || LoopAt(tt, p, &pl) != 0) return 1;
          if (pl->lp_nxt == h) {
            pl->lp_nxt = hl->lp_nxt;
            JkTtTouch(pl);
            break;
          }
          p = pl->lp_nxt;
        }
      }
      if (LoopAt(tt, ln, &n) != 0) return 1;
      // Possible only now that the predecessor has taken over the old lp_nxt. Each loop goes to
      // the head, so 4, 6 end up as 6, 4.
      hl->lp_nxt = n->lp_in;
      n->lp_in = h;
      JkTtTouch(hl);
    }
  }
  if (LoopAt(tt, l0, &a) != 0) return 1;
  JkTtTouch(a);
  return 0;
}

// Appends only edges not yet in *out, so calls for several vertices can share one list. A DELETED
// vertex adds nothing and is no error.
int LiveEdges(JsApplTopTable* tt, int vtx, std::vector<int>* out) {
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0) return 1;
  if (v->mod == JK_TT_DELETED) return 0;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int e = -1;
    if (JkListGet(v->edges, i, &e) != 0) return 1;
    JsEdge* er = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, e, &er) != 0) return 1;
    if (er->mod != JK_TT_DELETED && std::find(out->begin(), out->end(), e) == out->end()) out->push_back(e);
  }
  return 0;
}

}  // namespace edgedel
