#pragma once
// Internal: the steps of the loop rebuilding after a face split that its
// tests reach one by one: the chain walk, the older rebuild's loop tree
// (hole groups, insertion, flattening), the newer one's containment order
// of outer loops, and the sort key of a loop.
#include <vector>

#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Exported for the library's tests only.
#ifdef TARVO_TEST_HOOKS
#define JK_FRL_API TARVO_DB_API
#else
#define JK_FRL_API
#endif

// One chain of the walk over a face's pre-edges.
struct JkRebuildChain {
  std::vector<JsXRef2> refs;  // {loop, pre-edge} in walk order
  int closed;                 // 1 when the walk came back to its first pre-edge
  int open;                   // 1 when the walk met a next of -1 (or was opened at a DELETED pre-edge)
  int seamSpike;              // 1 when a step went between two pre-edges of one seam edge
  int startLoop;              // the loop of the chain's first pre-edge
};

// Walk modes.
enum : int {
  JK_FRL_WALK_NEW = 0,  // a DELETED pre-edge reached fails the walk
  JK_FRL_WALK_OLD = 1,  // a DELETED pre-edge reached ends (or, from 1900, opens) the chain
};
// The chain that starts at the face's pre-edge pes[start] (pes the face's
// {loop, pre-edge} list, taken marking what earlier chains took; both of
// pes' size): forward along next, then, for an open chain, backward among
// the pre-edges after start. 1 when the walk takes more than twice the
// table's edges steps, or (new mode) reaches a DELETED pre-edge; else the
// status of a record that cannot be read.
JK_FRL_API int RebuildChainWalk(JsApplTopTable* tt, const std::vector<JsXRef2>& pes, std::vector<char>* taken,
                                int start, int mode, JkRebuildChain* chain);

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

// Gathers the group of toPlace[i] (the loops of toPlace, an index-ordered
// set of new loops, that share an edge with a loop of the group, peripheral
// loops left out from 1910 when the loop has an open pre-edge), takes them
// out of toPlace, and places the group by its first hole loop (hung
// inside it, the hole put into the tree), else links the loop into the
// tree's top level after its head. *hole is the hole found (-1 none). The
// failing call's status.
JK_FRL_API int LoopGroupFindHole(JsApplTopTable* tt, int loop, std::vector<int>* toPlace,
                                 const std::vector<int>& peripheral, double tol, JkLoopTree* tree, int* hole);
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

// The sort record of one loop.
struct JkLoopSortKey {
  int32_t loop;  // loop index
  double key;    // middle of the uv box: v weighted by pi/2, plus u
  double size;   // box area; -du or -dv for a box of zero height or width, -1e20 for a point
};
JK_FRL_API JkLoopSortKey LoopSortKeyOf(int loop, const double box[4]);
// True when a goes before b (the order of the feature version).
JK_FRL_API bool LoopSortBefore(const JkLoopSortKey& a, const JkLoopSortKey& b);
