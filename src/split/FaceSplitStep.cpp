// One step of the older face split: the loop table, the chain search on
// explicit stacks, and the rebuild of the face's loops from the chain.
#include "split/FaceSplitStep.h"

#include <algorithm>
#include <vector>

#include "core/JkEsc.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "edit/LoopInLoop.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/FaceLim.h"
#include "query/LoopPtChk.h"
#include "query/OrLpContain.h"
#include "repair/LoopInNxt.h"
#include "repair/SplitLoopsBuild.h"
#include "table/TopoErr.h"

namespace {

// Divides a face one step at a time: it looks for a single chain of cuts and re-hangs the face's
// loops along it. LoopTabMk flattens the loop tree into entries, ChainFind starts a Walker at one
// cut after another, and LoopsMk edits the topology table from the chain found. They communicate
// through the split table's status, dir, attached and lp_indx fields; a node's lp_indx counts loop
// entries, not table loops. Cuts of a found chain stay USED, so a caller can repeat the step with
// the same split table, while the loop entries live for one step only.
const char* const kOp = "FaceSplitStep";

// ---- the loop table --------------------------------------------------------

int LoopTabAdd(JsFaceSplitTab* fst, std::vector<JsFsLoop>* loops, int loop, int level, int prev, int out) {
  const int e = static_cast<int>(loops->size());
  loops->push_back(JsFsLoop{loop, level, -1, prev, -1, out, 0, nullptr, JK_FS_FREE});
  // A follower is linked from its predecessor only; fs_in of the outer entry names just the first
  // inner loop, and the others are reached over fs_nxt. fs_out is stored in each of them.
  if (prev >= 0)
    (*loops)[static_cast<size_t>(prev)].fs_nxt = e;
  else if (out >= 0)
    (*loops)[static_cast<size_t>(out)].fs_in = e;
  (void)fst;
  return e;
}

// The entry of the table loop, -1 none.
int EntryOf(const JsFaceSplitTab* fst, int loop) {
  for (int i = 0; i < fst->nloop; ++i)
    if (fst->loops[i].tt_indx == loop) return i;
  return -1;
}

// Appends cut to the loop entry's attached cuts (a repeat of the last one is
// left out).
int AttachToLoop(JsFsLoop* l, int cut) {
  // LoopTabMk handles both ends of a cut in a row, so comparing with the last entry is enough to
  // list a cut with both ends on this loop once.
  if (l->ncut > 0 && l->cuts[l->ncut - 1] == cut) return 0;
  if (JkMemResize(sizeof(int32_t) * static_cast<size_t>(l->ncut + 1), &l->cuts) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, kOp);
  l->cuts[l->ncut++] = cut;
  return 0;
}

// The loop entry of the first pre-image of an edge at the vertex whose loop
// is in the table, -1 none.
int NodeLoop(JsApplTopTable* tt, const JsFaceSplitTab* fst, int vertex, int* entry) {
  *entry = -1;
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vertex, &v)) return st;
  if (v->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceSplitLoopTabMk: a DELETED vertex");
  // A vertex shared by several loops of the table gets the one met first in edge order; status 0
  // with entry -1 means it touches none of them.
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int32_t e = -1;
    if (int st = JkListGet(v->edges, i, &e)) return st;
    JsEdge* rec = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, e, &rec)) return st;
    for (int k = 0; k < JkTtCount(rec->list_img); ++k) {
      JsXRef2 img{};
      if (int st = JkListGet(rec->list_img, k, &img)) return st;
      const int en = EntryOf(fst, img.a);
      if (en >= 0) {
        *entry = en;
        return 0;
      }
    }
  }
  return 0;
}

// Walks the loop tree on an explicit stack, then ties nodes and cuts to the loops they touch.
// Levels start at 0 and grow by one per nesting, so even levels are outer loops and odd ones
// holes.
int LoopTabMk(JsApplTopTable* tt, JsFaceSplitTab* fst, int firstLoop) {
  struct Item {
    int loop, level, prev, out;
  };
  std::vector<JsFsLoop> loops;
  std::vector<char> seen(static_cast<size_t>(std::max(0, JkTtCount(tt->tbl_loop))), 0);
  std::vector<Item> stack{{firstLoop, 0, -1, -1}};
  while (!stack.empty()) {
    const Item it = stack.back();
    stack.pop_back();
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, it.loop, &lp)) return st;
    // A loop reached twice means the links form a cycle or share a branch; without this test the
    // walk might not end.
    if (seen[static_cast<size_t>(it.loop)]) return TopoErrLog(TOPO_ERR_LOOP_TREE, "FaceSplitLoopTabMk");
    seen[static_cast<size_t>(it.loop)] = 1;
    const int e = LoopTabAdd(fst, &loops, it.loop, it.level, it.prev, it.out);
    // The inner loops after the followers, as a recursion over lp_nxt first.
    if (lp->lp_in >= 0) stack.push_back({lp->lp_in, it.level + 1, -1, e});
    if (lp->lp_nxt >= 0) stack.push_back({lp->lp_nxt, it.level, e, it.out});
  }
  if (JkMemAlloc(sizeof(JsFsLoop) * loops.size(), &fst->loops) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, kOp);
  std::copy(loops.begin(), loops.end(), fst->loops);
  // The count is set only once the entries are in place, because LoopTabFree walks nloop entries
  // even after a failure.
  fst->nloop = static_cast<int32_t>(loops.size());
  // Entry numbers hold for one step only, so the ties left by an earlier step are wiped before new
  // ones are made.
  for (int i = 0; i < fst->nnode; ++i) fst->nodes[i].lp_indx = -1;
  for (int i = 0; i < fst->ncut; ++i) fst->cuts[i].attached = 0;
  for (int i = 0; i < fst->ncut; ++i) {
    JsFsCut& c = fst->cuts[i];
    if (c.status == JK_FS_USED) continue;
    for (int k = 0; k < 2; ++k) {
      JsFsNode& nd = fst->nodes[c.vrtx[k]];
      int en = -1;
      if (int st = NodeLoop(tt, fst, nd.tt_indx, &en)) return st;
      if (en < 0) continue;
      nd.lp_indx = en;
      c.attached = 1;
      if (int st = AttachToLoop(&fst->loops[en], i)) return st;
    }
  }
  return 0;
}

// The cut lists go before the array that holds their pointers, and the zero count keeps a later
// call from walking released entries.
void LoopTabFree(JsFaceSplitTab* fst) {
  for (int i = 0; i < fst->nloop; ++i) JkMemFree(&fst->loops[i].cuts);
  JkMemFree(&fst->loops);
  fst->nloop = 0;
}

// ---- the chain search ------------------------------------------------------

int FarNode(const JsFsCut& c) { return c.dir > 0 ? c.vrtx[1] : c.vrtx[0]; }
// Both helpers depend on dir: 1 walks from vrtx[0] to vrtx[1], -1 the other way. It must be set
// before a cut is asked for its ends.
int NearNode(const JsFsCut& c) { return c.dir > 0 ? c.vrtx[0] : c.vrtx[1]; }

// Tells whether the cut can start a chain at this loop: 0 yes, 1 its midpoint tests as -1 against
// the loop, 2 neither end is on the loop. As a side effect dir is set to leave the loop; with both
// ends on it the start wins.
int CutClsfy(JsApplTopTable* tt, JsFaceSplitTab* fst, int loopEntry, int cut, int* answer) {
  JsFsCut& c = fst->cuts[cut];
  const bool onStart = fst->nodes[c.vrtx[0]].lp_indx == loopEntry;
  const bool onEnd = fst->nodes[c.vrtx[1]].lp_indx == loopEntry;
  if (!onStart && !onEnd) {
    *answer = 2;
    return 0;
  }
  c.dir = onStart ? 1 : -1;
  JsEvalCurv e{};
  // The middle of the parameter range stands for the whole cut: for a range of 0 to 4 the curve is
  // evaluated at 2.
  if (int st = JkCrvEvalGeom(c.uv, 0.5 * (c.uv->kv.t0 + c.uv->kv.t1), 0, 1, &e)) return st;
  const JsPoint2 mid{e.pnt.x, e.pnt.y};
  int res = 0;
  if (int st = JkOrLpContainPt(tt, &mid, fst->loops[loopEntry].tt_indx, 0, JgTolPoint, &res, nullptr)) return st;
  *answer = res == -1 ? 1 : 0;
  return 0;
}

// Depth-first search that extends the chain cut by cut. VISITED marks the cuts in the chain and
// the loops being passed through; INITIAL marks the node or loop where the chain has to close.
struct Walker {
  JsApplTopTable* tt;
  JsFaceSplitTab* fst;
  int firstLoop;
  double tol;
  bool branch, dangling;
  std::vector<int>* chain;

  struct Frame {
    std::vector<int> cand;  // the candidates left at this node
    size_t next = 0;
    int loopEntry = -1;  // the loop entry made VISITED here, -1 none
  };
  std::vector<Frame> frames;

  // At the far node of the chain's last cut: 1 the chain closes, 0 this
  // branch ends, 2 a frame of candidates was pushed; a status through st.
  int Enter(int* st) {
    *st = 0;
    const JsFsCut& last = fst->cuts[chain->back()];
    const int far = FarNode(last);
    const JsFsNode& nd = fst->nodes[far];
    Frame f;
    // Away from the loops a chain ends only at its INITIAL node or, in branch mode, at a node
    // without exactly two cuts, such as a loose end with one or a junction with three. Either way
    // the point must also test inside the loops from firstLoop.
    if (nd.lp_indx < 0) {
      if (nd.status == JK_FS_INITIAL || (branch && nd.ncut != 2)) {
        int res = 0, l = -1, pe = -1;
        if ((*st = JkPtInLpListWkr(tt, &nd.pt, firstLoop, 1, tol, &res, &l, &pe)) != 0) return 0;
        if (res == 1) return 1;
        if (nd.status == JK_FS_INITIAL) return 0;
      }
      f.cand.assign(nd.cuts, nd.cuts + nd.ncut);
    } else {
      JsFsLoop& L = fst->loops[nd.lp_indx];
      // Back at the starting loop the chain is closed; a loop it already passed ends the branch.
      // In branch mode, unless the walk began at a dangling cut, reaching another loop is enough.
      if (L.status == JK_FS_INITIAL) return 1;
      if (L.status == JK_FS_VISITED) return 0;
      if (branch && !dangling) return 1;
      f.cand.assign(L.cuts, L.cuts + L.ncut);
      f.loopEntry = nd.lp_indx;
    }
    // Another VISITED cut here means the chain has already been at this node or loop, and going on
    // would make it touch itself.
    for (int c : f.cand)
      if (c != chain->back() && fst->cuts[c].status == JK_FS_VISITED) return 0;
    if (f.loopEntry >= 0) fst->loops[f.loopEntry].status = JK_FS_VISITED;
    frames.push_back(std::move(f));
    return 2;
  }

  // Orients the cut away from the node it leaves (or from the loop entry).
  void Orient(int cut, int node, int loopEntry) {
    // At a loop the cut may leave from a different vertex than the one the chain arrived at, so
    // its direction follows from the loop entry there and from the node elsewhere.
    JsFsCut& c = fst->cuts[cut];
    if (loopEntry >= 0)
      c.dir = fst->nodes[c.vrtx[0]].lp_indx == loopEntry ? 1 : -1;
    else
      c.dir = c.vrtx[0] == node ? 1 : -1;
  }

  // Leaves through a closing chain or an error skip the normal unwinding, so the loops marked by
  // open frames are released here.
  void ResetFrames() {
    for (const Frame& f : frames)
      if (f.loopEntry >= 0) fst->loops[f.loopEntry].status = JK_FS_FREE;
    frames.clear();
  }

  // Each frame belongs to the node reached by one cut of the chain, so chain and frames grow and
  // shrink together. The first cut belongs to TryCut and is not removed here.
  int Run(int* closed) {
    *closed = 0;
    int st = 0;
    const int r0 = Enter(&st);
    if (st != 0) return st;
    if (r0 != 2) {
      *closed = r0;
      return 0;
    }
    const size_t base = chain->size();
    while (!frames.empty()) {
      Frame& f = frames.back();
      if (f.next < f.cand.size()) {
        const int c = f.cand[f.next++];
        if (fst->cuts[c].status != JK_FS_FREE) continue;
        const int node = FarNode(fst->cuts[chain->back()]);
        chain->push_back(c);
        fst->cuts[c].status = JK_FS_VISITED;
        Orient(c, node, f.loopEntry);
        // Enter may push a frame and move the vector's storage, so f must not be used after this
        // call; the loop fetches it again.
        const int r = Enter(&st);
        if (st != 0) {
          ResetFrames();
          return st;
        }
        if (r == 1) {
          ResetFrames();
          *closed = 1;
          return 0;
        }
        if (r == 0) {
          // A cut that led nowhere becomes FREE again, not TRIED, since it may still fit a chain
          // that arrives by another route.
          fst->cuts[c].status = JK_FS_FREE;
          chain->pop_back();
        }
        continue;
      }
      if (f.loopEntry >= 0) fst->loops[f.loopEntry].status = JK_FS_FREE;
      frames.pop_back();
      // With the candidates used up, the cut that led to this node is taken back too. At the last
      // frame only the first cut is left, which stays for the caller.
      if (chain->size() > base) {
        fst->cuts[chain->back()].status = JK_FS_FREE;
        chain->pop_back();
      }
    }
    return 0;
  }
};

// Tries the cut as the chain's first; *closed 1 when a chain closes.
int TryCut(JsApplTopTable* tt, JsFaceSplitTab* fst, int firstLoop, double tol, bool branch, bool dangling, int cut,
           std::vector<int>* chain, int* closed) {
  // The cut's dir must be set already, since the walk begins at its far node.
  chain->assign(1, cut);
  fst->cuts[cut].status = JK_FS_VISITED;
  Walker w{tt, fst, firstLoop, tol, branch, dangling, chain, {}};
  const int st = w.Run(closed);
  if (st != 0 || !*closed) {
    // TRIED keeps a failed first cut out of the rest of this search, both as a start and as a
    // link, until ChainFind resets the marks.
    fst->cuts[cut].status = JK_FS_TRIED;
    chain->clear();
  }
  return st;
}

// Takes the first chain that closes, so the order of the passes decides which one wins. An empty
// chain with status 0 means none was found.
int ChainFind(JsApplTopTable* tt, JsFaceSplitTab* fst, int firstLoop, double tol, std::vector<int>* chain, int* open) {
  *open = 0;
  chain->clear();
  int closed = 0;
  // (1) and (2): cuts leaving a top-level loop, then an inner loop; (4) the
  // same again in branch mode, the chain then open.
  for (int pass = 0; pass < 3 && !closed; ++pass) {
    const bool branch = pass == 2;
    for (int e = 0; e < fst->nloop && !closed; ++e) {
      JsFsLoop& L = fst->loops[e];
      // Pass 0 takes only level 0 loops and pass 1 only deeper ones: in pass 1 a level 0 loop
      // gives false against true and is skipped. Pass 2 takes both.
      if (!branch && (pass == 0) != (L.level == 0)) continue;
      for (int k = 0; k < L.ncut && !closed; ++k) {
        const int cut = L.cuts[k];
        if (fst->cuts[cut].status != JK_FS_FREE) continue;
        int answer = 0;
        if (int st = CutClsfy(tt, fst, e, cut, &answer)) return st;
        if (answer == 1) fst->cuts[cut].status = JK_FS_ELIMINATED;
        if (answer != 0) continue;
        // INITIAL makes this loop the goal of the walk: Enter reports a closed chain when it comes
        // back here.
        L.status = JK_FS_INITIAL;
        if (int st = TryCut(tt, fst, firstLoop, tol, branch, false, cut, chain, &closed)) return st;
        L.status = JK_FS_FREE;
      }
    }
    if (branch && closed) *open = 1;
    if (pass == 1 && !closed) {
      // (3) cuts standing free inside the face, closing at their start.
      for (int cut = 0; cut < fst->ncut && !closed; ++cut) {
        JsFsCut& c = fst->cuts[cut];
        if (c.status != JK_FS_FREE || c.attached) continue;
        c.dir = 1;
        JsFsNode& start = fst->nodes[c.vrtx[0]];
        // No loop is involved here, so the start node itself is the goal.
        start.status = JK_FS_INITIAL;
        const int st = TryCut(tt, fst, firstLoop, tol, false, false, cut, chain, &closed);
        start.status = JK_FS_FREE;
        if (st != 0) return st;
      }
    }
  }
  // (5) dangling cuts from their free end, open.
  for (int cut = 0; cut < fst->ncut && !closed; ++cut) {
    JsFsCut& c = fst->cuts[cut];
    if (c.status != JK_FS_FREE || c.attached) continue;
    // A node with fewer than two cuts is a loose end. The walk leaves from it, and from the start
    // when both ends are loose.
    const bool freeStart = fst->nodes[c.vrtx[0]].ncut < 2, freeEnd = fst->nodes[c.vrtx[1]].ncut < 2;
    if (!freeStart && !freeEnd) continue;
    c.dir = freeStart ? 1 : -1;
    if (int st = TryCut(tt, fst, firstLoop, tol, true, true, cut, chain, &closed)) return st;
    if (closed) *open = 1;
  }
  for (int i = 0; i < fst->ncut; ++i) {
    int32_t& s = fst->cuts[i].status;
    if (s == JK_FS_TRIED || s == JK_FS_ELIMINATED || s == JK_FS_VISITED) s = JK_FS_FREE;
  }
  for (int i = 0; i < fst->nloop; ++i) fst->loops[i].status = JK_FS_FREE;
  // USED cuts are no longer FREE, so each chain found leaves fewer cuts to the next step: a chain
  // of 2 out of 5 leaves 3.
  for (int c : *chain) fst->cuts[c].status = JK_FS_USED;
  return 0;
}

// ---- the rebuild of the loops ---------------------------------------------

// Unlinks the entry's loop from the tree as its links call for.
int Unlink(JsApplTopTable* tt, const JsFaceSplitTab* fst, int entry) {
  const JsFsLoop& b = fst->loops[entry];
  int removed = -1;
  // The predecessor is asked first because a later inner loop carries both links, while only the
  // first one hangs directly on its outer loop.
  if (b.fs_prev >= 0) return JkLoopInNxtRem(tt, JK_LP_CHAIN_NXT, 1, fst->loops[b.fs_prev].tt_indx, &removed);
  if (b.fs_out >= 0) return JkLoopInNxtRem(tt, JK_LP_CHAIN_IN, 1, fst->loops[b.fs_out].tt_indx, &removed);
  // The face's first loop: the face takes its follower.
  JsFace* fc = nullptr;
  if (int st = JkFaceGet(tt, fst->face.a, fst->face.b, nullptr, &fc)) return st;
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, b.tt_indx, &lp)) return st;
  fc->lp_indx = lp->lp_nxt;
  JkTtTouch(fc);
  // The followers now belong to the face, so the detached loop must let go of them or they would
  // be reachable twice.
  lp->lp_nxt = -1;
  JkTtTouch(lp);
  return 0;
}

// Takes the base loop and its inner loops out of the tree, lets SplitLoopsBuild make the new
// loops, then hangs loops back by position. An escape between the stages answers 1 and leaves the
// changes made so far.
int LoopsMk(JsApplTopTable* tt, JsFaceSplitTab* fst, const std::vector<int>& chain, int open, double tol, int* count,
            int* loops) {
  const JsFsCut& first = fst->cuts[chain.front()];
  const int firstNode = NearNode(first);
  const bool onLoop = fst->nodes[firstNode].lp_indx >= 0;
  int base = onLoop ? fst->nodes[firstNode].lp_indx : 0;
  const bool startOuter = onLoop && fst->loops[base].level % 2 == 0;
  // The base must be an outer loop: a chain starting on a hole at level 1 uses the level 0 loop
  // around it.
  if (fst->loops[base].level % 2 != 0) base = fst->loops[base].fs_out;
  if (int st = Unlink(tt, fst, base)) return st;
  if (JkEscPoll()) return 1;
  std::vector<int> touched;
  auto touch = [&](int node) {
    const int e = fst->nodes[node].lp_indx;
    if (e >= 0 && std::find(touched.begin(), touched.end(), e) == touched.end()) touched.push_back(e);
  };
  for (int c : chain) touch(NearNode(fst->cuts[c]));
  // A closed chain ends on the loop or node it began at, which is already covered; only an open
  // one can end on a further loop.
  if (open) touch(FarNode(fst->cuts[chain.back()]));
  std::vector<int> list1, list2;
  const int baseLoop = fst->loops[base].tt_indx;
  for (int removed = -1;;) {
    if (int st = JkLoopInNxtRem(tt, JK_LP_CHAIN_IN, 1, baseLoop, &removed)) return st;
    if (removed < 0) break;
    const int e = EntryOf(fst, removed);
    // Untouched holes wait in list1 to be placed again. A touched hole is left to the build, and
    // the loops inside it go to list2.
    if (std::find(touched.begin(), touched.end(), e) == touched.end())
      list1.push_back(removed);
    else if (e != base) {
      for (int r2 = -1;;) {
        if (int st = JkLoopInNxtRem(tt, JK_LP_CHAIN_IN, 1, removed, &r2)) return st;
        if (r2 < 0) break;
        list2.push_back(r2);
      }
    }
  }
  if (JkEscPoll()) return 1;
  std::vector<int> tt2;
  for (int e : touched) tt2.push_back(fst->loops[e].tt_indx);
  int made[2] = {-1, -1};
  if (int st = SplitLoopsBuild(tt, fst, static_cast<int>(chain.size()), chain.data(), static_cast<int>(tt2.size()),
                               tt2.data(), open, made))
    return st;
  if (JkEscPoll()) return 1;
  // A base loop the chain crossed is gone: the new loops take its place.
  JsLoop* baseRec = nullptr;
  // The record is read again because the build may have deleted the base loop.
  if (int st = JkTtGetPtr(tt->tbl_loop, baseLoop, &baseRec)) return st;
  const bool baseGone = baseRec->mod == JK_TT_DELETED;
  int n = 0;
  if (!open) {
    if (!baseGone) loops[n++] = baseLoop;
    for (int m : made)
      if (m >= 0) loops[n++] = m;
    for (int l : list1) {
      int in = -1;
      // A hole goes to the first new loop if it lies inside it or there is no second; otherwise it
      // goes to the second.
      if (int st = JkLpInLpChk(tt, nullptr, made[0], l, tol, 1, &in)) return st;
      const int host = in == 1 || made[1] < 0 ? made[0] : made[1];
      if (int st = JkLoopInNxtSet(tt, JK_LP_CHAIN_IN, host, l)) return st;
    }
    for (int l : list2) {
      // Loops from inside a touched hole are outer loops themselves, so they join the outer chain
      // as followers instead of being nested.
      if (int st = JkLoopInNxtSet(tt, JK_LP_CHAIN_NXT, baseGone ? made[0] : baseLoop, l)) return st;
    }
  } else {
    // An open chain gives one result. If the base loop survives and the chain began on a hole or
    // free in the face, the new loop becomes an inner loop of the base.
    const int result = (startOuter || baseGone) && made[0] >= 0 ? made[0] : baseLoop;
    loops[n++] = result;
    if (made[0] >= 0 && made[0] != result) {
      if (int st = JkLoopInNxtSet(tt, JK_LP_CHAIN_IN, result, made[0])) return st;
    }
    for (int l : list1) {
      if (int st = JkLoopInNxtSet(tt, JK_LP_CHAIN_IN, result, l)) return st;
    }
  }
  *count = n;
  return JkEscPoll() ? 1 : 0;
}

int Step(JsApplTopTable* tt, JsFaceSplitTab* fst, int firstLoop, double tol, int* found, int* count, int* loops) {
  bool anyFree = false;
  for (int i = 0; i < fst->ncut && !anyFree; ++i) anyFree = fst->cuts[i].status == JK_FS_FREE;
  std::vector<int> chain;
  int open = 0;
  if (anyFree) {
    if (int st = LoopTabMk(tt, fst, firstLoop)) return st;
    if (int st = ChainFind(tt, fst, firstLoop, tol, &chain, &open)) return st;
  }
  // Without a chain found stays 0 and the loop handed in is answered unchanged, which tells the
  // caller that it is settled.
  if (chain.empty()) {
    *count = 1;
    loops[0] = firstLoop;
    return 0;
  }
  *found = 1;
  JkEscScope esc(0);
  int st = LoopsMk(tt, fst, chain, open, tol, count, loops);
  if (st == 0 && JkEscPoll()) st = 1;
  return st;
}

}  // namespace

int FaceSplitStep(JsApplTopTable* tt, JsFaceSplitTab* fst, int firstLoop, double tol, int nmCheck, int* found,
                  int* count, int* loops) {
  (void)nmCheck;
  if (found) *found = 0;
  if (count) *count = 0;
  if (loops)
    for (int i = 0; i < 3; ++i) loops[i] = -1;
  if (!tt || !fst || !found || !count || !loops) return TopoErrLog(TOPO_ERR_BAD_ARG, kOp);
  int st = 0;
  try {
    st = Step(tt, fst, firstLoop, tol, found, count, loops);
  } catch (...) {
    st = TopoErrCaught(kOp);
  }
  // Runs after success, failure and exception alike. It also walks whatever entries the table came
  // in with, so nloop must be valid at entry.
  LoopTabFree(fst);
  return st;
}
