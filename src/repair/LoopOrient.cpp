// Loop orientation by nesting level and the removal of pre-edges that use
// one edge too often in a loop.
#include "repair/LoopOrient.h"

#include <map>
#include <vector>

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/LoopLinks.h"
#include "edit/LoopPEdgChain.h"
#include "geom/GeomTol.h"
#include "query/LoopGetLpDir.h"
#include "query/LoopInner.h"
#include "table/TopoErr.h"

namespace {

constexpr int kInnerTestVersion = 2300;  // from it a loop's orientation comes from JkLoopIsInner
constexpr int kMaxUses = 2;              // a seam is used twice; more is one use too many

// Whether the loop runs as a hole: 0 with *inner, else the test failed.
int RunsInner(JsApplTopTable* tt, int loop, int* inner) {
  if (JgFtrVersion >= kInnerTestVersion) return JkLoopIsInner(tt, loop, inner);
  int dir = 0;
  if (int st = LoopGetLpDirDEPRECATED2300(JgTolPoint, tt, loop, &dir)) return st;
  *inner = dir == -1 ? 1 : 0;
  return 0;
}

// One pass: two pre-edges of the first edge used more than twice deleted.
// *done 1 when no edge is used more than twice.
int RemoveOnce(JsApplTopTable* tt, int loop, bool* done) {
  *done = true;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpRmDupPE");
  if (lp->mod == JK_TT_DELETED || JkTtCount(lp->list_uvcv) <= kMaxUses) return 0;
  std::vector<int> chain(static_cast<size_t>(JkTtCount(lp->list_uvcv)));
  int len = 0, state = 0;
  if (int st = HealLpGetPeLst(tt, loop, lp, &len, chain.data(), &state)) return st;
  if (len <= kMaxUses) return 0;
  chain.resize(static_cast<size_t>(len));
  std::vector<int> edge(chain.size());
  std::map<int, int> uses;
  for (size_t i = 0; i < chain.size(); ++i) {
    if (int st = JkPEdgGetEdg(tt, chain[i], loop, &edge[i])) return st;
    ++uses[edge[i]];
  }
  int dup = -1;
  for (int e : edge) {
    if (uses[e] > kMaxUses) {
      dup = e;
      break;
    }
  }
  if (dup < 0) return 0;
  *done = false;
  // The pre-edge before the one deleted is the last one kept, so that two
  // uses in a row leave the chain closed over both.
  size_t prev = chain.size() - 1;
  int deleted = 0;
  for (size_t i = 0; i < chain.size() && deleted < kMaxUses; ++i) {
    if (edge[i] != dup) {
      prev = i;
      continue;
    }
    if (prev == i) continue;  // every use before it deleted: nothing to link from
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpRmDupPE");
    JsPreEdge* before = nullptr;
    JsPreEdge* self = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, chain[prev], &before)) return st;
    if (int st = JkTtGetPtr(lp->list_uvcv, chain[i], &self)) return st;
    before->next = self->next;
    JkTtTouch(before);
    const JsXRef2 ref{loop, chain[i]};
    if (int st = JkPEdgDel(tt, &ref, nullptr)) return st;
    ++deleted;
  }
  return 0;
}

}  // namespace

int JkHealLpOrient(JsApplTopTable* tt) {
  if (!tt) return 0;
  const int n = JkTtCount(tt->tbl_loop);
  for (int loop = 0; loop < n; ++loop) {
    // A loop whose test throws is passed over like one whose test fails.
    try {
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp || lp->mod == JK_TT_DELETED) continue;
      int inner = 0, level = -1;
      if (RunsInner(tt, loop, &inner) != 0) continue;
      if (JkLoopGetLevel(tt, loop, &level) != 0 || level < 0) continue;
      if ((level % 2 == 1 ? 1 : 0) != inner) JkLoopRvrsDir(tt, loop);
    } catch (...) {
      TopoErrCaught("JkHealLpOrient");
    }
  }
  return 0;
}

int HealLpRmDupPE(JsApplTopTable* tt, int loop, int* removed) {
  if (removed) *removed = 0;
  if (!tt || !removed) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpRmDupPE");
  try {
    // Each pass deletes two pre-edges, so the passes end within the loop's size.
    for (int pass = 0;; ++pass) {
      bool done = true;
      if (int st = RemoveOnce(tt, loop, &done)) return st;
      if (done) return 0;
      *removed = 1;
      JsLoop* lp = nullptr;
      if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || !lp) return TopoErrLog(TOPO_ERR_BAD_ARG, "HealLpRmDupPE");
      if (pass > JkTtCount(lp->list_uvcv)) return TopoErrLog(TOPO_ERR_INTERNAL, "HealLpRmDupPE");
    }
  } catch (...) {
    return TopoErrCaught("HealLpRmDupPE");
  }
}
