// The older loop rebuilding after a face split: walks that keep an old loop
// whole reuse it, the rest become new loops placed into a loop tree by
// their groups' hole loops, and the tree is flattened into outer loops.
#include <algorithm>
#include <vector>

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/LoopMvPEdgs.h"
#include "edit/PEdgGet.h"
#include "query/LoopInner.h"
#include "query/LoopPtChk.h"
#include "query/OrLpContain.h"
#include "split/FaceRebuildLps.h"
#include "split/FaceRebuildLpsInt.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "query/LoopGetLpDir.h"

namespace {

int LoopAt(JsApplTopTable* tt, int l, JsLoop** lp) { return JkTtGetPtr(tt->tbl_loop, l, lp); }

// The loops of a level: l and its lp_nxt chain (1 for a chain longer than
// the table's loops).
int Level(JsApplTopTable* tt, int l, std::vector<int>* out) {
  out->clear();
  const int bound = JkTtCount(tt->tbl_loop);
  while (l >= 0) {
    // A good chain holds at most as many loops as the table, so only a chain that comes back on
    // itself gets past the bound. With 3 loops in the table, a cycle is stopped once 4 entries are
    // listed.
    if (static_cast<int>(out->size()) > bound) return TopoErrLog(TOPO_ERR_LOOP_TREE, "FaceRebuildLps");
    JsLoop* lp = nullptr;
    if (int st = LoopAt(tt, l, &lp)) return st;
    out->push_back(l);
    l = lp->lp_nxt;
  }
  return 0;
}

// lp_nxt links the loops of one level, while lp_in, set by SetIn, leads to the first loop one
// level further in. Placing a loop means setting both consistently.
int SetNext(JsApplTopTable* tt, int l, int nxt) {
  JsLoop* lp = nullptr;
  if (int st = LoopAt(tt, l, &lp)) return st;
  lp->lp_nxt = nxt;
  JkTtTouch(lp);
  return 0;
}

int SetIn(JsApplTopTable* tt, int l, int in) {
  JsLoop* lp = nullptr;
  if (int st = LoopAt(tt, l, &lp)) return st;
  lp->lp_in = in;
  JkTtTouch(lp);
  return 0;
}

// Whether every live pre-edge of the loop starts and ends at one vertex (a
// loop of closed curves).
int ClosedCurves(JsApplTopTable* tt, int l, bool* closed) {
  *closed = true;
  JsLoop* lp = nullptr;
  if (int st = LoopAt(tt, l, &lp)) return st;
  // A loop with no live pre-edge on an edge counts as closed curves, since nothing in it shows two
  // different end vertices.
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (pe->mod == JK_TT_DELETED || pe->edg_indx < 0) continue;
    JsEdge* e = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e)) return st;
    if (e->vertices[0] != e->vertices[1]) {
      *closed = false;
      return 0;
    }
  }
  return 0;
}

// Used for the containment tests of tree placement only; LoopIsHoleOld takes the full tolerance.
// From 1910 a tol of 0.01 becomes 0.001 here.
double InsertTol(double tol) { return JgFtrVersion >= 1910 ? tol * 0.1 : tol; }

// Whether the loop holds the point (containment answer 1).
int Holds(JsApplTopTable* tt, int l, const JsPoint2& pt, double tol, bool* holds) {
  int res = 0;
  if (int st = JkOrLpContainPt(tt, &pt, l, 1, InsertTol(tol), &res, nullptr)) return st;
  *holds = res == 1;
  return 0;
}

// Whether the two loops have live pre-edges on one edge.
int ShareEdge(JsApplTopTable* tt, int a, int b, bool* share) {
  *share = false;
  JsLoop* la = nullptr;
  JsLoop* lb = nullptr;
  if (int st = LoopAt(tt, a, &la)) return st;
  if (int st = LoopAt(tt, b, &lb)) return st;
  std::vector<int> edges;
  for (int i = 0; i < JkTtCount(la->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(la->list_uvcv, i, &pe)) return st;
    // Pre-edges without an edge stay out of the list, so an edg_indx of -1 in the second loop can
    // never count as shared.
    if (pe->mod != JK_TT_DELETED && pe->edg_indx >= 0) edges.push_back(pe->edg_indx);
  }
  for (int i = 0; i < JkTtCount(lb->list_uvcv) && !*share; ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lb->list_uvcv, i, &pe)) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    *share = std::find(edges.begin(), edges.end(), pe->edg_indx) != edges.end();
  }
  return 0;
}

// Whether the loop holds a live pre-edge (with openOnly one whose next is
// -1).
int AnyLivePEdg(JsApplTopTable* tt, int l, bool openOnly, bool* any) {
  *any = false;
  JsLoop* lp = nullptr;
  if (int st = LoopAt(tt, l, &lp)) return st;
  for (int i = 0; i < JkTtCount(lp->list_uvcv) && !*any; ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    *any = pe->mod != JK_TT_DELETED && (!openOnly || pe->next == -1);
  }
  return 0;
}

// Whether the chain is exactly the live pre-edges of its first loop.
int WholeLoop(JsApplTopTable* tt, const JkRebuildChain& chain, bool* whole) {
  *whole = false;
  JsLoop* lp = nullptr;
  if (int st = LoopAt(tt, chain.startLoop, &lp)) return st;
  if (lp->mod == JK_TT_DELETED) return 0;
  int live = 0;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (pe->mod != JK_TT_DELETED) ++live;
  }
  // A walk can step from one loop into another, so the count alone proves nothing. The chain is
  // the whole loop only if all its references lie in it and their number equals its live
  // pre-edges: 3 of 5 is not whole.
  for (const JsXRef2& r : chain.refs)
    if (r.a != chain.startLoop) return 0;
  *whole = live == static_cast<int>(chain.refs.size());
  return 0;
}

// The loops nested in a hole are flattened into outer loops of their own:
// each top-level loop is listed and cut from its neighbours, its holes stay,
// and what hangs inside those holes is handled the same way.
int FlattenLevels(JsApplTopTable* tt, std::vector<int> top, JsListObj* out) {
  const int bound = JkTtCount(tt->tbl_loop);
  int listed = 0;
  while (!top.empty()) {
    std::vector<int> next;
    for (int t : top) {
      // The count runs over all rounds, so nesting links that lead back to a listed loop end in an
      // error instead of an endless run.
      if (++listed > bound) return TopoErrLog(TOPO_ERR_LOOP_TREE, "FaceRebuildLps");
      if (int st = JkListSet(out, out->count, &t)) return st;
      // The level was copied into a vector beforehand, so cutting the link here does not lose the
      // loops still to be listed.
      if (int st = SetNext(tt, t, -1)) return st;
      JsLoop* lp = nullptr;
      if (int st = LoopAt(tt, t, &lp)) return st;
      std::vector<int> holes;
      if (int st = Level(tt, lp->lp_in, &holes)) return st;
      for (int h : holes) {
        JsLoop* hp = nullptr;
        if (int st = LoopAt(tt, h, &hp)) return st;
        std::vector<int> islands;
        if (int st = Level(tt, hp->lp_in, &islands)) return st;
        // The hole stays with its outer loop but lets go of its islands, which would otherwise
        // hang in two places. For outer loop A with hole B holding C, the first round lists A and
        // the second lists C.
        if (!islands.empty())
          if (int st = SetIn(tt, h, -1)) return st;
        next.insert(next.end(), islands.begin(), islands.end());
      }
    }
    top.swap(next);
  }
  return 0;
}

int RebuildOld(JsApplTopTable* tt, const JsXRef2& face, int firstLoop, double tol, JsListObj* out) {
  JkRebuildScan scan;
  if (int st = RebuildScanMk(tt, face, &scan)) return st;
  JkRebuildLists lists;
  // Marks the loops an earlier chain has passed through or made. The vector starts at the table's
  // size and grows when JkLoopMvPEdgs returns a higher index.
  std::vector<char> loopTaken(static_cast<size_t>(JkTtCount(tt->tbl_loop)) + 1, 0);
  JkRebuildChain chain;
  size_t from = 0;
  for (bool found = true;;) {
    if (int st = RebuildNextChain(tt, &scan, &from, JK_FRL_WALK_OLD, &chain, &found)) return st;
    if (!found) break;
    // A dangling split pre-edge alone is dropped; its loop goes when
    // nothing live is left in it.
    if (JgFtrVersion >= 1900 && chain.open && chain.refs.size() == 1) {
      JsPreEdge* only = nullptr;
      if (int st = JkPEdgGet2(tt, chain.refs[0].a, chain.refs[0].b, nullptr, &only)) return st;
      if (only->mod == JK_TT_ADDED) {
        if (int st = JkPEdgDel2(tt, &chain.refs[0], nullptr, 1)) return st;
        bool live = false;
        if (int st = AnyLivePEdg(tt, chain.refs[0].a, false, &live)) return st;
        JsLoop* lp = nullptr;
        if (int st = LoopAt(tt, chain.refs[0].a, &lp)) return st;
        // The loop is retired here only when its last live pre-edge went and it is not DELETED
        // already, so the mark and the JkDbIdxCntSub call are not repeated.
        if (!live && lp->mod != JK_TT_DELETED) {
          lp->mod = JK_TT_DELETED;
          if (lp->db_idx >= 0)
            if (int st = JkDbIdxCntSub(1, lp->db_idx, tt)) return st;
        }
        // The dropped chain joins none of the lists, and its loop is not marked as taken. A lone
        // open pre-edge with another mod falls through and is handled like any other chain.
        continue;
      }
    }
    bool whole = false;
    // Only a loop no earlier chain has touched can be kept whole. Once a first walk has moved 3 of
    // 6 pre-edges out, the other 3 could pass for the whole loop.
    if (!loopTaken[static_cast<size_t>(chain.startLoop)])
      if (int st = WholeLoop(tt, chain, &whole)) return st;
    for (const JsXRef2& r : chain.refs)
      if (r.a >= 0 && static_cast<size_t>(r.a) < loopTaken.size()) loopTaken[static_cast<size_t>(r.a)] = 1;
    int loop = chain.startLoop;
    if (!whole) {
      JsListObj* q = nullptr;
      int st = JkListMk(2, static_cast<int>(sizeof(JsXRef2)), static_cast<int>(chain.refs.size()), 8, 0, &q);
      for (size_t k = 0; k < chain.refs.size() && st == 0; ++k) st = JkListSet(q, q->count, &chain.refs[k]);
      // On success loop holds the index of the new loop, and the lists below use that index
      // instead of the chain's start loop.
      if (st == 0) st = JkLoopMvPEdgs(tt, q, chain.open ? JK_LPMV_OPEN_END : JK_LPMV_RING, 1, &loop);
      JkListDel(&q);
      if (st) return st;
      if (static_cast<size_t>(loop) >= loopTaken.size()) loopTaken.resize(static_cast<size_t>(loop) + 1, 0);
      loopTaken[static_cast<size_t>(loop)] = 1;
    }
    // The test is on the loop the walk started in, not on the loop it ended up as. It comes first,
    // so a whole loop that is also the first loop goes to the peripheral list and not to the
    // unchanged one.
    if (chain.startLoop == firstLoop) {
      lists.peripheral.push_back(loop);
    } else if (whole) {
      lists.unchanged.push_back(loop);
    } else {
      // The list stays in ascending order, so groups are seeded from the lowest loop index
      // whatever order the walks came in.
      lists.toPlace.insert(std::upper_bound(lists.toPlace.begin(), lists.toPlace.end(), loop), loop);
    }
  }
  // The peripheral loops head the tree, each later one in front.
  JkLoopTree tree{-1, 0};
  for (int p : lists.peripheral) {
    // Old links are overwritten, so nothing of the former nesting survives. Peripheral loops 4, 7
    // and 9 give the top level 9, 7, 4.
    if (int st = SetNext(tt, p, tree.head)) return st;
    if (int st = SetIn(tt, p, -1)) return st;
    tree.head = p;
  }
  // Each call takes at least the front loop out of toPlace, which is what ends this loop.
  while (!lists.toPlace.empty()) {
    int hole = -1;
    if (int st = LoopGroupFindHole(tt, lists.toPlace.front(), &lists, tol, &tree, &hole)) return st;
  }
  // From 1900 on the unchanged loops are placed only into a tree that already has a head. With an
  // empty tree they keep their links, and the flattening then lists nothing.
  if (tree.head >= 0 || JgFtrVersion < 1900) {
    for (int u : lists.unchanged) {
      if (int st = SetNext(tt, u, -1)) return st;
      if (int st = SetIn(tt, u, -1)) return st;
      int level = tree.head;
      // A hole at the head is only a carrier that the flattening removes, so the loops nested in
      // it serve as the outer level to search.
      if (tree.isHole && level >= 0) {
        JsLoop* hp = nullptr;
        if (int st = LoopAt(tt, level, &hp)) return st;
        level = hp->lp_in;
      }
      // Reached when the tree is empty or its head is a hole with nothing nested. The loop then
      // becomes the head or the hole's next neighbour.
      if (level < 0) {
        if (int st = LoopTreeInsertAtRoot(tt, &tree, u)) return st;
        continue;
      }
      const int st = LoopTreeInsert(tt, level, u, tol);
      if (st == JK_FRL_NOT_PLACED) {
        if (int d = JkLoopDel(tt, u)) return d;
      } else if (st != 0) {
        return st;
      }
    }
  }
  return LoopTreeFlatten(tt, &tree, out);
}

}  // namespace

int LoopIsHoleOld(JsApplTopTable* tt, int loop, double tol, int* hole) {
  *hole = 0;
  if (JgFtrVersion < 2110) {
    JsLoop* lp = nullptr;
    if (int st = LoopAt(tt, loop, &lp)) return st;
    // The point lies outside the loop's box, so a loop claims it only when its inside is the
    // unbounded side, as for a hole. With box[0] = 2 and box[2] = 3 the point is (1.9, 2.9).
    const JsPoint2 pt{lp->box[0] - 0.1, lp->box[2] - 0.1};
    int res = 0;
    if (int st = JkOrLpContainPt(tt, &pt, loop, 0, tol, &res, nullptr)) return st;
    *hole = res == 1 ? 1 : 0;
    return 0;
  }
  if (JgFtrVersion < 2300) {
    int dir = 0;
    if (int st = LoopGetLpDirDEPRECATED2300(tol, tt, loop, &dir)) return st;
    *hole = dir < 0 ? 1 : 0;
    return 0;
  }
  int inner = 0;
  if (int st = JkLoopIsInner(tt, loop, &inner)) return st;
  *hole = inner;
  return 0;
}

int LoopGroupFindHole(JsApplTopTable* tt, int loop, JkRebuildLists* lists, double tol, JkLoopTree* tree, int* hole) {
  *hole = -1;
  bool open = false;
  if (JgFtrVersion >= 1910)
    if (int st = AnyLivePEdg(tt, loop, true, &open)) return st;
  // Gathering: the loops taken out of toPlace, in order, and the peripheral
  // loops reached (already in the tree: they only carry the group on).
  std::vector<int> group{loop}, taken{loop};
  // The loop must be in toPlace: erasing the end iterator that a failed find returns is undefined.
  // RebuildOld meets this by passing the front entry.
  lists->toPlace.erase(std::find(lists->toPlace.begin(), lists->toPlace.end(), loop));
  // A copy, because the peripheral loops must remain available to the groups gathered after this
  // one.
  std::vector<int> periph = open ? std::vector<int>{} : lists->peripheral;
  // The group grows while it is scanned, so membership passes along chains of shared edges: if A
  // shares an edge with B and B with C, C joins even when A and C share none.
  for (size_t g = 0; g < group.size(); ++g) {
    for (size_t k = 0; k < lists->toPlace.size();) {
      bool share = false;
      if (int st = ShareEdge(tt, group[g], lists->toPlace[k], &share)) return st;
      if (!share) {
        ++k;
        continue;
      }
      group.push_back(lists->toPlace[k]);
      taken.push_back(lists->toPlace[k]);
      // The next entry slides into place k, so k must not advance after an erase.
      lists->toPlace.erase(lists->toPlace.begin() + static_cast<long>(k));
    }
    for (size_t k = 0; k < periph.size();) {
      bool share = false;
      if (int st = ShareEdge(tt, group[g], periph[k], &share)) return st;
      if (!share) {
        ++k;
        continue;
      }
      group.push_back(periph[k]);
      periph.erase(periph.begin() + static_cast<long>(k));
    }
  }
  // Only loops taken from toPlace are tested, the starting loop first. The first hole found ends
  // the search, so a second hole in the group is hung inside it like the rest.
  for (int g : taken) {
    int h = 0;
    if (int st = LoopIsHoleOld(tt, g, tol, &h)) return st;
    if (h) {
      *hole = g;
      break;
    }
  }
  if (*hole < 0) {
    // Each loop goes in right behind the head, which reverses their order: head 1 with 3 and 5
    // taken gives 1, 5, 3.
    for (int g : taken)
      if (int st = LoopTreeInsertAtRoot(tt, tree, g)) return st;
    return 0;
  }
  if (int st = SetNext(tt, *hole, -1)) return st;
  for (int g : taken) {
    if (g == *hole) continue;
    JsLoop* hp = nullptr;
    if (int st = LoopAt(tt, *hole, &hp)) return st;
    // Each loop is put in front of what the hole already holds, so existing nested loops are kept.
    // With 5, 6 and 8 taken and 6 the hole, the nested chain of 6 reads 8, 5.
    if (int st = SetNext(tt, g, hp->lp_in)) return st;
    if (int st = SetIn(tt, *hole, g)) return st;
  }
  // The first hole of an empty tree becomes its head, marked by isHole so that LoopTreeFlatten
  // later removes it and promotes its nested loops.
  if (tree->head < 0) {
    tree->head = *hole;
    tree->isHole = 1;
    return 0;
  }
  const int st = LoopTreeInsert(tt, tree->head, *hole, tol);
  if (st == JK_FRL_NOT_PLACED) return JkLoopDel(tt, *hole);
  return st;
}

int LoopTreeInsert(JsApplTopTable* tt, int levelHead, int loop, double tol) {
  std::vector<int> level;
  if (int st = Level(tt, levelHead, &level)) return st;
  if (level.empty()) return JK_FRL_NOT_PLACED;
  // A single loop on the level takes the new one without any containment test.
  if (level.size() == 1) return LoopTreeInsertUnder(tt, level[0], loop, tol);
  JsPoint2 pt{};
  // One point stands for the whole loop, which holds only while the loops of the face do not cross
  // each other.
  if (int st = JkLoopGetPtOnLp(tt, loop, &pt)) return st;
  int fallback = -1;
  for (int l : level) {
    if (l == loop) continue;
    bool closed = false;
    if (int st = ClosedCurves(tt, l, &closed)) return st;
    // Loops with open curves are not tested for containment; the last one is kept in reserve. On a
    // level of 2 (open), 5 (closed, not holding the point) and 7 (open), loop 7 receives it.
    if (!closed) {
      fallback = l;
      continue;
    }
    bool holds = false;
    if (int st = Holds(tt, l, pt, tol, &holds)) return st;
    if (holds) return LoopTreeInsertUnder(tt, l, loop, tol);
  }
  if (fallback < 0) return JK_FRL_NOT_PLACED;
  return LoopTreeInsertUnder(tt, fallback, loop, tol);
}

int LoopTreeInsertUnder(JsApplTopTable* tt, int receiver, int loop, double tol) {
  JsLoop* rp = nullptr;
  if (int st = LoopAt(tt, receiver, &rp)) return st;
  // The new loop's own lp_in is left alone, so a hole arrives with the loops already hung inside
  // it.
  if (rp->lp_in < 0) {
    if (int st = SetIn(tt, receiver, loop)) return st;
    return SetNext(tt, loop, -1);
  }
  std::vector<int> nested;
  if (int st = Level(tt, rp->lp_in, &nested)) return st;
  JsPoint2 pt{};
  if (int st = JkLoopGetPtOnLp(tt, loop, &pt)) return st;
  for (int n : nested) {
    bool closed = false;
    if (int st = ClosedCurves(tt, n, &closed)) return st;
    if (!closed) continue;
    bool holds = false;
    if (int st = Holds(tt, n, pt, tol, &holds)) return st;
    // A nested loop that holds the new one takes it in turn, so the search goes down a level per
    // call until no closed nested loop holds the point.
    if (holds) return LoopTreeInsertUnder(tt, n, loop, tol);
  }
  // The loop joins the nested level; the nested loops lying inside it move
  // under it.
  bool closed = false;
  if (int st = ClosedCurves(tt, loop, &closed)) return st;
  std::vector<int> stay, inside;
  for (int n : nested) {
    bool in = false;
    // The containment test now runs the other way, and only for a new loop of closed curves. One
    // with open curves takes over none of the nested loops.
    if (closed) {
      JsPoint2 np{};
      if (int st = JkLoopGetPtOnLp(tt, n, &np)) return st;
      if (int st = Holds(tt, loop, np, tol, &in)) return st;
    }
    (in ? inside : stay).push_back(n);
  }
  JsLoop* lp = nullptr;
  if (int st = LoopAt(tt, loop, &lp)) return st;
  // Starts from the loops the new one already holds, so they stay at the chain's end. With 3
  // already inside and 5 and 8 moving in, the chain reads 8, 5, 3.
  int chainIn = lp->lp_in;
  for (int n : inside) {
    if (int st = SetNext(tt, n, chainIn)) return st;
    chainIn = n;
  }
  if (int st = SetIn(tt, loop, chainIn)) return st;
  int chain = -1;
  // Relinking from the back keeps the remaining loops in their order: 4 and 6 become the chain 4,
  // 6, and the new loop then goes in front of them.
  for (auto it = stay.rbegin(); it != stay.rend(); ++it) {
    if (int st = SetNext(tt, *it, chain)) return st;
    chain = *it;
  }
  if (int st = SetNext(tt, loop, chain)) return st;
  return SetIn(tt, receiver, loop);
}

int LoopTreeInsertAtRoot(JsApplTopTable* tt, JkLoopTree* tree, int loop) {
  if (tree->head < 0) {
    tree->head = loop;
    tree->isHole = 0;
    return SetNext(tt, loop, -1);
  }
  JsLoop* hp = nullptr;
  if (int st = LoopAt(tt, tree->head, &hp)) return st;
  // The head's old successor must be passed on before the head is pointed at the new loop, or the
  // rest of the level is lost. The head itself never changes here, so isHole stays valid.
  if (int st = SetNext(tt, loop, hp->lp_nxt)) return st;
  return SetNext(tt, tree->head, loop);
}

int LoopTreeFlatten(JsApplTopTable* tt, JkLoopTree* tree, JsListObj* out) {
  if (tree->head < 0) return 0;
  std::vector<int> top;
  if (int st = Level(tt, tree->head, &top)) return st;
  if (tree->isHole && JgTopoOpenLoops && JgFtrVersion >= 2000) {
    for (int l : top) {
      // The nested loops are cut off before the deletion, so the deleted record no longer points
      // at them.
      if (int st = SetIn(tt, l, -1)) return st;
      if (int st = JkLpDel(tt, l, nullptr, 1)) return st;
    }
    return 0;
  }
  if (tree->isHole) {
    const int h = top.front();
    JsLoop* hp = nullptr;
    if (int st = LoopAt(tt, h, &hp)) return st;
    std::vector<int> nested;
    if (int st = Level(tt, hp->lp_in, &nested)) return st;
    // The nested loops are already copied, so the hole can drop its links inward and sideways
    // before JkLoopDel runs, leaving that call none to follow.
    if (int st = SetIn(tt, h, -1)) return st;
    if (int st = SetNext(tt, h, -1)) return st;
    if (int st = JkLoopDel(tt, h)) return st;
    top.erase(top.begin());
    // The nested loops take the hole's place in front of its neighbours: hole 6 with 8 and 5
    // inside and 9 beside it gives 8, 5, 9.
    top.insert(top.begin(), nested.begin(), nested.end());
  }
  return FlattenLevels(tt, top, out);
}

int FaceRebuildLps(JsApplTopTable* tt, const JsXRef2* face, int firstLoop, double tol, JsListObj* out) {
  if (!tt || !face || !out || out->elemSize != 4) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceRebuildLps");
  const int before = out->count;
  try {
    const int st = RebuildOld(tt, *face, firstLoop, tol, out);
    // Only the entries added by this call are removed; what the caller had in the list stays. The
    // table changes are not undone.
    if (st != 0 && out->count > before) JkListDelElem(out, before, out->count - 1);
    return st;
  } catch (...) {
    // The vectors used during the rebuild can throw, so the list is cut back here too before the
    // exception is turned into a status.
    if (out->count > before) JkListDelElem(out, before, out->count - 1);
    return TopoErrCaught("FaceRebuildLps");
  }
}
