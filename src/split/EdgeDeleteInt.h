#pragma once
// What the edge deletion's steps share: its version thresholds, the sides
// of the edge and the moves of pre-edges into rebuilt rings, and the ring,
// loop and list helpers the cases are built from (EdgeDeleteRing.cpp).
#include <set>
#include <utility>
#include <vector>

#include "query/LoopFaceQry.h"
#include "table/TopTable.h"

namespace edgedel {

constexpr int kVerJoinAlways = 700;      // at or below: the edges are joined whatever the flag
constexpr int kVerLongerFirst = 1401;    // from here the longer of two outer loops is kept
constexpr int kVerFirstLoopGoes = 2100;  // from here a face's first loop may vanish
constexpr int kVerInnerSense = 2300;     // from here a split loop's sense is its orientation
constexpr double kUvClosed = 1e-9;       // a degenerate pre-edge closes within this in uv
constexpr double kSenseProbe = 0.1;      // the probe below a split loop's box (older sense)
constexpr int kPEdgListGrowth = 10;      // the growth step of a rebuilt pre-edge list

enum class Case { None, Dangling, ClosedSingle, TwoUse, Split, TwoOuter, HoleOuter, SingleHole };

// One side of the edge: a live loop and its live pre-edge (-1 when dead).
struct Side {
  int loop = -1;  // loop index
  int pe = -1;    // pre-edge index in the loop, -1 when the reference's pre-edge is DELETED
  int face = -1;  // face index in the shell
};

// One pre-edge carried into a new list: where it was, where its edge names
// it, where it goes.
struct Move {
  JsXRef2 from;  // {loop, pre-edge} before
  int edge;      // its edge
  int refPos;    // the position of {loop, pre-edge} in the edge's list_img
  int to;        // its position in the new list
};

inline int LoopAt(JsApplTopTable* tt, int i, JsLoop** lp) { return JkTtGetPtr(tt->tbl_loop, i, lp); }

// Where a loop hangs: the face's first loop (prev -1), or prev's lp_in
// (relation JK_LPPRV_IN) or lp_nxt.
struct Link {
  int relation = JK_LPPRV_FIRST;
  int prev = -1;
};

// The pre-edge a reference {loop, pre-edge} names; 1 when it cannot be read.
int PeAt(JsApplTopTable* tt, JsXRef2 r, JsPreEdge** pe);

// How many of the loop's pre-edges are not DELETED.
int LivePEdgs(JsLoop* lp);

// The pre-edges met from the one after `from` along next until `until` is
// reached in loop untilLoop; coming back to `from` in its loop goes on in
// untilLoop after `until` (two loops only). More than bound steps, a link
// outside a list, or coming back with one loop: 1.
int Walk(JsApplTopTable* tt, JsXRef2 from, JsXRef2 until, int bound, std::vector<JsXRef2>* out);

// The moves of the walked pre-edges that are live on live edges into a new
// list of loop `to`; each is found in its edge's list_img (a position taken
// once). A reference not found: 1.
int PlanMoves(JsApplTopTable* tt, const std::vector<JsXRef2>& walked, std::set<std::pair<int, int>>* taken,
              std::vector<Move>* moves);

// A new pre-edge list holding copies of the moved records for loop `loop`
// (next to the following position, the last to the first); added marks
// them ADDED, else modified. Nothing in the table changes.
int BuildList(JsApplTopTable* tt, const std::vector<Move>& moves, int loop, bool added, JsListObj** out);

// Points each moved pre-edge's reference at its new place.
int Repoint(JsApplTopTable* tt, const std::vector<Move>& moves, int loop);

// Replaces the loop's pre-edge list by repl (null: none): the records not
// carried (those not in keep) lose their attributes first.
int ReplaceList(JsApplTopTable* tt, int loop, const std::set<int>& keep, JsListObj* repl);

std::set<int> Carried(const std::vector<Move>& moves, int loop);

// The loops held by loop (its lp_in chain along lp_nxt), DELETED ones left
// out when liveOnly; a chain longer than the table: 1.
int Held(JsApplTopTable* tt, int loop, bool liveOnly, std::vector<int>* out);

// Unlinks loop from where it hangs (the face {shell, face} when first).
int Unlink(JsApplTopTable* tt, int shell, int face, int loop, const Link& at);

// The loop DELETED: its database index let go, its list released.
int KillLoop(JsApplTopTable* tt, int loop, bool releaseList);

void MergeBox(double* into, const double* from, int n);

// The sense a split loop's nesting is read with: +1 for an outer boundary.
int SplitSense(JsApplTopTable* tt, int loop, int* sense);

// Exchanges the pre-edge lists (and boxes) of loops a and b, renaming every
// record's loop and its edge's reference.
int SwapLists(JsApplTopTable* tt, int a, int b);

// Places the new loop ln of a split beside, inside or around l0. ln hangs
// after l0 on its level when this is entered, so the tree is whole at every
// failure.
int PlaceSplit(JsApplTopTable* tt, int l0, int ln);

// The distinct live edges of a vertex.
int LiveEdges(JsApplTopTable* tt, int vtx, std::vector<int>* out);

}  // namespace edgedel
