// The walk both loop rebuildings share: a face's pre-edges followed along
// next into closed walks and open chains, each pre-edge taken once.
#include "core/JkGlobals.h"
#include "edit/PEdgGet.h"
#include "query/EntAcc.h"
#include "split/FaceRebuildLpsInt.h"

int RebuildScanMk(JsApplTopTable* tt, const JsXRef2& face, JkRebuildScan* scan) {
  scan->pes.clear();
  scan->taken.clear();
  scan->pos.clear();
  // The face's list is freed on every path, a failing allocation of the
  // copies included.
  struct Owned {
    JsListObj* l = nullptr;
    ~Owned() {
      if (l) JkListDel(&l);
    }
  } list;
  if (int st = JkFaceGetPEdgs(tt, face.a, face.b, &list.l)) return st;
  for (int i = 0; i < JkTtCount(list.l); ++i) {
    JsXRef2 r{};
    if (int st = JkListGet(list.l, i, &r)) return st;
    // The size before the push is the place the reference is about to get, so pos and pes have to
    // be filled in this order.
    scan->pos.emplace(r, static_cast<int>(scan->pes.size()));
    scan->pes.push_back(r);
  }
  scan->taken.assign(scan->pes.size(), 0);
  return 0;
}

namespace {

// Whether the step from a to b runs between two pre-edges of one seam edge.
int SeamStep(JsApplTopTable* tt, const JsPreEdge* a, const JsPreEdge* b, int* seam) {
  *seam = 0;
  if (a->edg_indx < 0 || a->edg_indx != b->edg_indx) return 0;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, a->edg_indx, &e)) return st;
  *seam = e->type == JK_EDG_SEAM ? 1 : 0;
  return 0;
}

void Take(JkRebuildScan* scan, const JsXRef2& r) {
  // A walk can reach a pre-edge that the face's list does not hold; such a reference has no flag
  // and is passed over.
  auto it = scan->pos.find(r);
  if (it != scan->pos.end()) scan->taken[static_cast<size_t>(it->second)] = 1;
}

}  // namespace

int RebuildChainWalk(JsApplTopTable* tt, JkRebuildScan* scan, int start, int mode, JkRebuildChain* chain) {
  const JsXRef2 s = scan->pes[static_cast<size_t>(start)];
  *chain = JkRebuildChain{{s}, 0, 0, 0, s.a};
  Take(scan, s);
  // The bound covers forward and backward steps together: 12 edges allow 24. It also stops a walk
  // caught in a cycle that does not lead back to the start, which the test against s would never
  // end.
  const long limit = 2L * JkTtCount(tt->tbl_edge);
  long steps = 0;
  bool backward = true;
  JsXRef2 cur = s;
  for (;;) {
    if (++steps > limit) return 1;
    JsPreEdge* pe = nullptr;
    if (int st = JkPEdgGet2(tt, cur.a, cur.b, nullptr, &pe)) return st;
    if (pe->next == -1) {
      chain->open = 1;
      break;
    }
    // next is a place within the loop named by loop_index, so the step has to take its loop from
    // the record and not from cur.
    const JsXRef2 succ{pe->loop_index, pe->next};
    JsPreEdge* spe = nullptr;
    if (int st = JkPEdgGet2(tt, succ.a, succ.b, nullptr, &spe)) return st;
    if (spe->mod == JK_TT_DELETED) {
      if (mode == JK_FRL_WALK_NEW) return 1;
      if (JgFtrVersion >= 1900) {
        // The cut is written into the record, so the table itself now shows the chain's end, and
        // the chain goes on to the backward search like any open one.
        pe->next = -1;
        JkTtTouch(pe);
        chain->open = 1;
      } else {
        // Below 1900 the chain stops with neither open nor closed set and is not extended
        // backward; RebuildOld then hands it to JkLoopMvPEdgs as JK_LPMV_RING.
        backward = false;
      }
      break;
    }
    // Tested before the check for the start, so that the closing step back to the first pre-edge
    // can also count as a seam step.
    int seam = 0;
    if (int st = SeamStep(tt, pe, spe, &seam)) return st;
    if (seam) chain->seamSpike = 1;
    if (succ == s) {
      chain->closed = 1;
      break;
    }
    chain->refs.push_back(succ);
    Take(scan, succ);
    cur = succ;
  }
  if (!chain->open || !backward) return 0;
  const bool front = mode == JK_FRL_WALK_NEW || JgFtrVersion >= 1240;
  cur = s;
  for (;;) {
    if (++steps > limit) return 1;
    int found = -1;
    JsPreEdge* fpe = nullptr;
    // Starting after start is enough when chains come from RebuildNextChain, which has already
    // passed the earlier places as taken or DELETED.
    for (size_t j = static_cast<size_t>(start) + 1; j < scan->pes.size() && found < 0; ++j) {
      if (scan->taken[j]) continue;
      JsPreEdge* pe = nullptr;
      if (int st = JkPEdgGet2(tt, scan->pes[j].a, scan->pes[j].b, nullptr, &pe)) return st;
      // The predecessor is found by search: it must be live, lie in the loop of cur and name cur
      // as its next.
      if (pe->mod == JK_TT_DELETED || pe->loop_index != cur.a || pe->next != cur.b) continue;
      found = static_cast<int>(j);
      fpe = pe;
    }
    if (found < 0) break;
    const JsXRef2 pred = scan->pes[static_cast<size_t>(found)];
    JsPreEdge* cpe = nullptr;
    if (int st = JkPEdgGet2(tt, cur.a, cur.b, nullptr, &cpe)) return st;
    int seam = 0;
    if (int st = SeamStep(tt, fpe, cpe, &seam)) return st;
    if (seam) chain->seamSpike = 1;
    if (front) {
      // Starting at 5 with 6 and 7 ahead and 4 and 3 behind, this gives 3, 4, 5, 6, 7; appending
      // gives 5, 6, 7, 4, 3. startLoop remains the loop of 5 either way.
      chain->refs.insert(chain->refs.begin(), pred);
    } else {
      chain->refs.push_back(pred);
    }
    scan->taken[static_cast<size_t>(found)] = 1;
    cur = pred;
  }
  return 0;
}

int RebuildNextChain(JsApplTopTable* tt, JkRebuildScan* scan, size_t* from, int mode, JkRebuildChain* chain,
                     bool* found) {
  *found = false;
  for (; *from < scan->pes.size(); ++*from) {
    if (scan->taken[*from]) continue;
    JsPreEdge* pe = nullptr;
    if (int st = JkPEdgGet2(tt, scan->pes[*from].a, scan->pes[*from].b, nullptr, &pe)) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    *found = true;
    // The position moves on before the walk, so the next call resumes behind this start. Places
    // the walk takes further along are skipped by their flags.
    const int start = static_cast<int>((*from)++);
    return RebuildChainWalk(tt, scan, start, mode, chain);
  }
  return 0;
}
