// The newer loop rebuilding after a face split: every clean closed walk
// becomes a loop of its own, what dangles is deleted, and the holes are
// hung under the outer loops holding them.
#include "split/FaceRebuildLps.h"

#include <vector>

#include "edit/EntDel.h"
#include "edit/LoopInsInner.h"
#include "edit/LoopMvPEdgs.h"
#include "geom/GeomTol.h"
#include "query/LoopInner.h"
#include "query/LoopPtChk.h"
#include "query/OrLpContain.h"
#include "split/FaceRebuildLpsInt.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// A core list deleted with its owner.
struct OwnedList {
  JsListObj* l = nullptr;
  ~OwnedList() {
    if (l) JkListDel(&l);
  }
};

int IntList(const std::vector<int>& v, int grow, OwnedList* out) {
  // The list is owned by out from the start, so a failure while filling it still gets it deleted.
  if (int st = ttutil::IntListMk(grow, grow, &out->l)) return st;
  for (int x : v)
    if (int st = JkListSet(out->l, out->l->count, &x)) return st;
  return 0;
}

// The chain's pre-edges deleted, and each loop that held them made DELETED
// (its database index released once).
int DropChain(JsApplTopTable* tt, const JkRebuildChain& chain) {
  // Gathers each loop once, since several pre-edges of the chain can come from the same loop.
  std::vector<int> loops;
  for (const JsXRef2& r : chain.refs) {
    if (int st = JkPEdgDel2(tt, &r, nullptr, 1)) return st;
    bool seen = false;
    for (int l : loops) seen = seen || l == r.a;
    if (!seen) loops.push_back(r.a);
  }
  for (int l : loops) {
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, l, &lp)) return st;
    // A loop that is already DELETED is passed over, so its database index is not released a
    // second time.
    if (lp->mod == JK_TT_DELETED) continue;
    lp->mod = JK_TT_DELETED;
    if (lp->db_idx >= 0)
      if (int st = JkDbIdxCntSub(1, lp->db_idx, tt)) return st;
  }
  return 0;
}

int RebuildII(JsApplTopTable* tt, const JsXRef2& face, JsListObj* out) {
  JkRebuildScan scan;
  if (int st = RebuildScanMk(tt, face, &scan)) return st;
  std::vector<int> outers, holes;
  JkRebuildChain chain;
  // The cursor and the scan are carried from call to call, so each search for a chain goes on from
  // the state the last one left.
  size_t from = 0;
  for (bool found = true;;) {
    if (int st = RebuildNextChain(tt, &scan, &from, JK_FRL_WALK_NEW, &chain, &found)) return st;
    if (!found) break;
    // Chains that do not close, and closed ones flagged as seam spikes, are removed and never
    // reach the new loops.
    if (!chain.closed || chain.seamSpike) {
      if (int st = DropChain(tt, chain)) return st;
      continue;
    }
    OwnedList q;
    if (int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), static_cast<int>(chain.refs.size()), 8, 0, &q.l))
      return st;
    // The references keep the order of the walk, which becomes the order handed over for the ring.
    for (const JsXRef2& r : chain.refs)
      if (int st = JkListSet(q.l, q.l->count, &r)) return st;
    int loop = -1;
    if (int st = JkLoopMvPEdgs(tt, q.l, JK_LPMV_RING, 1, &loop)) return st;
    int inner = 0;
    // The test needs the finished loop, so it comes after the pre-edges have been moved.
    if (int st = JkLoopIsInner(tt, loop, &inner)) return st;
    (inner ? holes : outers).push_back(loop);
  }
  OwnedList outerList, holeList;
  if (int st = IntList(outers, 20, &outerList)) return st;
  if (int st = IntList(holes, 20, &holeList)) return st;
  // The order must be settled before the holes are hung, because JkLoopInsInners receives the
  // outer loops in this sequence.
  if (int st = OuterLoopsOrderByContainment(tt, outerList.l)) return st;
  if (!holes.empty())
    if (int st = JkLoopInsInners(tt, outerList.l, holeList.l, JgTolPoint, 1, 1, nullptr)) return st;
  // Only outer loops are reported, and only after every other step has succeeded; the holes are
  // left out of the result.
  for (int i = 0; i < outerList.l->count; ++i) {
    int l = -1;
    if (int st = JkListGet(outerList.l, i, &l)) return st;
    if (int st = JkListSet(out, out->count, &l)) return st;
  }
  return 0;
}

}  // namespace

// Sorts nested loops innermost first by inserting each before the first placed loop that contains
// it. If A holds B and B holds C, the input A, B, C grows as A, then B A, then C B A. Loops that
// share no nesting keep their input order.
int OuterLoopsOrderByContainment(JsApplTopTable* tt, JsListObj* loops) {
  std::vector<int> placed;
  for (int i = 0; i < JkTtCount(loops); ++i) {
    int l = -1;
    if (int st = JkListGet(loops, i, &l)) return st;
    JsPoint2 pt{};
    // One point on the loop stands for the whole loop, which presumes that the loops do not cross
    // one another.
    if (int st = JkLoopGetPtOnLp(tt, l, &pt)) return st;
    // Defaults to the end, for a loop that none of the placed ones contains.
    size_t at = placed.size();
    for (size_t k = 0; k < placed.size(); ++k) {
      int res = 0;
      if (int st = JkOrLpContainPt(tt, &pt, placed[k], 1, JgTolPoint, &res, nullptr)) return st;
      if (res == 1) {
        at = k;
        break;
      }
    }
    placed.insert(placed.begin() + static_cast<long>(at), l);
  }
  // The order replaces the list's contents in place (same count: nothing
  // is allocated).
  for (size_t k = 0; k < placed.size(); ++k)
    if (int st = JkListSet(loops, static_cast<int>(k), &placed[k])) return st;
  return 0;
}

int FaceRebuildLpsII(JsApplTopTable* tt, const JsXRef2* face, JsListObj* out) {
  if (!tt || !face || !out || out->elemSize != 4) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceRebuildLpsII");
  // Marks where this call's entries begin. With 3 entries on entry and 2 added before a failure,
  // positions 3 and 4 are removed and the caller's own stay. Only the list is rolled back; changes
  // to the table remain.
  const int before = out->count;
  try {
    const int st = RebuildII(tt, *face, out);
    if (st != 0 && out->count > before) JkListDelElem(out, before, out->count - 1);
    return st;
  } catch (...) {
    if (out->count > before) JkListDelElem(out, before, out->count - 1);
    return TopoErrCaught("FaceRebuildLpsII");
  }
}
