#pragma once
// Internal: the steps of the loop rebuilding after a face split that its
// tests reach one by one: the chain walk, the older rebuild's loop tree
// (hole groups, insertion, flattening), the newer one's containment order
// of outer loops.
#include <map>
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "split/FaceConGraph.h"
#include "table/TopTable.h"

// Exported for the library's tests only.
#ifdef TARVO_TEST_HOOKS
#define JK_FRL_API TARVO_DB_API
#else
#define JK_FRL_API
#endif

// The face's pre-edges as the walk scans them, and which are taken.
struct JkRebuildScan {
  std::vector<JsXRef2> pes;                // {loop, pre-edge} in JkFaceGetPEdgs order
  std::vector<char> taken;                 // 1 once a chain holds the pre-edge
  std::map<JsXRef2, int, JkXRefLess> pos;  // place of each reference in pes
};
// The scan of the face {shell, face}; the status of JkFaceGetPEdgs.
JK_FRL_API int RebuildScanMk(JsApplTopTable* tt, const JsXRef2& face, JkRebuildScan* scan);

// One chain of the walk over a face's pre-edges.
struct JkRebuildChain {
  std::vector<JsXRef2> refs;  // {loop, pre-edge} in walk order
  int closed;                 // 1 when the walk came back to its first pre-edge
  int open;                   // 1 when the walk met a next of -1 (or opened one at a DELETED pre-edge)
  int seamSpike;              // 1 when a step went between two pre-edges of one seam edge
  int startLoop;              // the loop of the chain's first pre-edge
};

// Walk modes.
enum : int {
  JK_FRL_WALK_NEW = 0,  // a DELETED pre-edge reached fails the walk
  JK_FRL_WALK_OLD = 1,  // a DELETED pre-edge reached ends (or, from 1900, opens) the chain
};
// The chain that starts at scan->pes[start]: forward along next, then, for
// an open chain, backward among the live untaken pre-edges after start (put
// in front; below 1240 in the older mode appended). Every pre-edge of the
// chain is marked taken. 1 when the walk takes more than twice the table's
// edges steps, or (new mode) reaches a DELETED pre-edge; else the status of
// a record that cannot be read.
JK_FRL_API int RebuildChainWalk(JsApplTopTable* tt, JkRebuildScan* scan, int start, int mode, JkRebuildChain* chain);
// The next chain: walked from the first pre-edge at or after *from that is
// neither taken nor DELETED (*from moves past it); *found false when none is
// left. The walk's status.
JK_FRL_API int RebuildNextChain(JsApplTopTable* tt, JkRebuildScan* scan, size_t* from, int mode, JkRebuildChain* chain,
                                bool* found);

// The newer rebuild's order: each outer loop of loops (int32 list) goes in
// front of the first loop already placed that holds a point on it
// (JkOrLpContainPt, JgTolPoint, answer 1), else at the end; the list is
// rewritten in that order. The failing call's status, the list unchanged.
JK_FRL_API int OuterLoopsOrderByContainment(JsApplTopTable* tt, JsListObj* loops);

// The older rebuild's loop tree: a head loop whose lp_nxt chain is the top
// level, and whether that head is a hole.
struct JkLoopTree {
  int head;    // first top-level loop, -1 while empty
  int isHole;  // 1 when the head is a hole loop
};

// The loop lists of the older rebuild.
struct JkRebuildLists {
  std::vector<int> peripheral;  // loops of walks that started in the face's first loop, in walk order
  std::vector<int> unchanged;   // old loops taken over with all their pre-edges
  std::vector<int> toPlace;     // other new loops, by index
};
// The hole test of the older rebuild by feature version: below 2110 a point
// beyond the loop's box corner is inside the loop, to 2300 the older loop
// direction is negative, then JkLoopIsInner. The failing call's status.
JK_FRL_API int LoopIsHoleOld(JsApplTopTable* tt, int loop, double tol, int* hole);
// Gathers the group of loop (the loops of lists->toPlace, and of the
// peripheral list unless, from 1910, loop has an open pre-edge, that share
// an edge with a loop of the group), takes them out of toPlace, and places
// the group by its first hole loop among the loops taken (the others hung
// inside it, the hole put into the tree and deleted with them when no tree
// loop takes it), else links the loops taken into the tree's top level.
// *hole is the hole found (-1 none). The failing call's status.
JK_FRL_API int LoopGroupFindHole(JsApplTopTable* tt, int loop, JkRebuildLists* lists, double tol, JkLoopTree* tree,
                                 int* hole);
// Answer of LoopTreeInsert: no loop of the level could take the loop.
constexpr int JK_FRL_NOT_PLACED = 2;
// Places loop below the level headed by levelHead (the level's lp_nxt
// chain): a lone level loop takes it; else the first level loop of closed
// curves holding a point on it (tol, times 0.1 from 1910), else the last
// level loop with an open-curve pre-edge. JK_FRL_NOT_PLACED when none can
// take it (nothing changed); else the failing call's status.
JK_FRL_API int LoopTreeInsert(JsApplTopTable* tt, int levelHead, int loop, double tol);
// Hangs loop under receiver: as its first nested loop when it has none,
// else placed among the nested loops by LoopTreeInsert's rules, with the
// nested loops lying inside the new loop moved under it.
JK_FRL_API int LoopTreeInsertUnder(JsApplTopTable* tt, int receiver, int loop, double tol);
// Links loop into the tree's top level right after its head (or makes it the
// head).
JK_FRL_API int LoopTreeInsertAtRoot(JsApplTopTable* tt, JkLoopTree* tree, int loop);
// Appends the tree's top-level loops to out, each unlinked from the next
// (holes of holes flattened into outer loops of their own); a hole at the
// head is deleted (from 2000 with JgTopoOpenLoops the whole head chain is,
// and nothing is listed).
JK_FRL_API int LoopTreeFlatten(JsApplTopTable* tt, JkLoopTree* tree, JsListObj* out);
