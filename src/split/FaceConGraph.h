#pragma once
// Internal: the face connectivity graph's loop merge and its splices at a
// vertex. The nodes are the face's vertices, the arcs its pre-edges, and a
// pre-edge's next is its successor arc in its loop. A split edge entering a
// corner at vertex V has its slit loop and the corner's loop merged into one
// loop, then the next fields at V relinked. These throw JK::JkException
// ("src\face\split\FaceConGraph" and one of the lines below, or the handles'
// "topo/inc/JkTopoHndl" for a record that cannot be read); the face split
// that calls them catches at its boundary. A failure leaves what was changed
// before it.
#include <map>

#include "DbApi.h"
#include "core/JkList.h"
#include "handles/JkTopoHndl.h"
#include "table/TopTable.h"

// Where these operations raise.
#define JK_FCG_FILE "src\\face\\split\\FaceConGraph"
enum : int {
  JK_FCG_LINE_LIST = 1120,        // a pre-edge list cannot be read or written
  JK_FCG_LINE_OVERFILL = 1164,    // the surviving loop would exceed both loops' pre-edges plus one
  JK_FCG_LINE_LOOP_TREE = 1210,   // the loop to empty holds the survivor, or the face's loop tree is damaged
  JK_FCG_LINE_NOT_AT_VTX = 1530,  // the split edge's own pre-edge does not touch the vertex
  JK_FCG_LINE_NO_OWN = 1587,      // an own pre-edge needed is missing
  JK_FCG_LINE_DB_IDX = 1233,      // the emptied loop's database index cannot be released
};

// Exported for the library's tests only.
#ifdef TARVO_TEST_HOOKS
#define JK_FCG_API TARVO_DB_API
#else
#define JK_FCG_API
#endif

// Order of references: by loop, then by pre-edge.
struct JkXRefLess {
  bool operator()(const JsXRef2& x, const JsXRef2& y) const { return x.a != y.a ? x.a < y.a : x.b < y.b; }
};
// Old {loop, pre-edge} to new of every pre-edge a merge moved.
using JkPEdgMergeMap = std::map<JsXRef2, JsXRef2, JkXRefLess>;

// Merges loops a and b of one face: the survivor T is b when b is the face's
// first loop (as it was before the split), else a; the other, F, is emptied
// into it. F's live pre-edges are appended to T's list cycle by cycle (an
// open chain from its first pre-edge), each next renamed to the new place,
// every edge's pre-image reference to a moved pre-edge renamed; F's
// pre-edges become DELETED with database index -1, F becomes DELETED (the
// count of its database index lowered by one), F leaves the face's loop tree (its place
// taken by its lp_nxt) and the loops it held (lp_in) are hung under T.
// a == b changes nothing and answers an empty map. Throws JK_FCG_LINE_LIST,
// JK_FCG_LINE_OVERFILL, JK_FCG_LINE_LOOP_TREE (checked before anything
// changes), JK_FCG_LINE_DB_IDX, or the handles' exception.
JK_FCG_API JkPEdgMergeMap LoopMergeInto(JsApplTopTable* tt, int firstLoop, int a, int b);
// The reference's new place when the map moved it; otherwise unchanged.
JK_FCG_API void PEdgRefRemap(const JkPEdgMergeMap& map, JsXRef2* ref);

// Where a pre-edge runs in loop order.
struct JkPEdgEnds {
  int32_t endVtx;    // the vertex it ends at
  int32_t startVtx;  // the vertex it starts at
  int32_t along;     // 1 when it runs along its edge (edge_dir x loop_dir = +1), else 0
};
JK_FCG_API JkPEdgEnds PEdgLoopEnds(const JsApplTopTable* tt, const JsXRef2& ref);

// Splices the split edge (own pre-edges own0 and, unless it is degenerate,
// own1) into the corner between the arriving pre-edge and its departing
// follower at vertex vtx, end (0 or 1) of the split edge: the arriving one
// goes on along the own pre-edge leaving vtx, the own one arriving at vtx
// goes on along the departing one. From feature version 1400 the chosen
// candidate's end flag (endFlags[chosen], negated for a pre-edge against its
// edge) says whether the arriving reference really arrives (else the two
// exchange roles); below 1400 the loop topology decides. Throws
// JK_FCG_LINE_NOT_AT_VTX when own0 does not touch vtx, JK_FCG_LINE_NO_OWN
// when own1 is needed and missing, JK_FCG_LINE_LIST for an end flag that
// cannot be read, or the handles' exception.
JK_FCG_API void CornerSplice(JsApplTopTable* tt, int vtx, int end, JsXRef2 arriving, JsXRef2 departing, JsXRef2 own0,
                             JsXRef2 own1, JsListObj* endFlags, int chosen);
// The splice at an open chain end (the corner has no departing pre-edge):
// the chain stays open at the split edge's arriving own pre-edge where the
// arriving pre-edge arrives at vtx, and runs on into it where it departs.
// own holds the split edge's two own pre-edges (the second {-1, -1} for a
// degenerate split edge); endFlag is the candidate's end flag; twoCurve says
// the split edge has a curve per side. Throws JK_FCG_LINE_NO_OWN for a
// missing own pre-edge, or the handles' exception.
JK_FCG_API void OpenEndSplice(JsApplTopTable* tt, int vtx, int end, JsXRef2 arriving, const JsXRef2 own[2], int endFlag,
                              int degenerate, int twoCurve);

// The record at i of a list of T, or the handles' exception (line 102).
template <class T>
T* JkFcgRec(JsListObj* list, int i) {
  T* p = static_cast<T*>(JkTtHndlFind(list, static_cast<int>(sizeof(T)), i));
  if (!p) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  return p;
}
