#pragma once
// The face facet representation: everything the triangulation steps of one
// face hand to one another (isolines, the surface grid, the nodes of the
// boundary, the isolines and the interior, the boundary points of the
// pre-edge polylines and the boundary segments), its node and boundary
// point records, the searches over the isoline node lists and the release.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"
#include "tess/PreEdgRepFrEdg.h"

// One isoline of constant u (a u-isoline) or v.
struct JsIsoline {
  int32_t active;    // 1 when the isoline was made
  double value;      // its parameter
  int32_t* nodes;    // node indices, ascending along the isoline once sorted (owned)
  int32_t count;     // entries of nodes in use
  int32_t capacity;  // entries allocated (100 when made)
  int32_t bndCount;  // the count before interior nodes were added
};

// One surface sample of the grid.
struct JsGridSample {
  double u, v;        // parameters
  double x, y, z;     // surface point
  double nx, ny, nz;  // unit normal
};
static_assert(sizeof(JsGridSample) == 8 * sizeof(double), "a grid sample is eight doubles");

// Node kinds.
enum : int32_t {
  kNodeVertex = 0,    // boundary node at a loop vertex (or a boundary point on an isoline)
  kNodeCrossing = 1,  // where the boundary crosses an isoline
  kNodeGrid = 2,      // interior grid node
  kNodeBndPnt = 3,    // a boundary point inside a pre-edge polyline
};

// One node of a face.
struct JsPreEdgEvent {
  int32_t kind;         // kNode*
  JsPreEdgPolyPnt pnt;  // u, v, x, y, z, nx, ny, nz
  int32_t prevB;        // kind 0: boundary point ending the previous pre-edge here (-1 until the
                        // loop is closed); kind 3: its own boundary point; kind 1: the crossing's side
  int32_t uCross;       // kind 0: -1 (the u code later); kind 3: 1 (made from a polyline point);
                        // kind 1: the crossing's own boundary point
  int32_t vCross;       // kind 0: -1 (the v code later); not set for kind 3
  int32_t nextB;        // kind 0: boundary point starting the pre-edge that leaves here
  int32_t bndFlag;      // kind 0: 1
  int32_t pairFlag;     // kind 0: 0; 1 once paired at a pinch
  int32_t live;         // 1: the node takes part (every new slot holds 1)
  int32_t visit;        // -1 when made; the cell walk's state
};
static_assert(offsetof(JsPreEdgEvent, pnt) == 8 && offsetof(JsPreEdgEvent, prevB) == 72 &&
                  offsetof(JsPreEdgEvent, visit) == 100 && sizeof(JsPreEdgEvent) == 104,
              "JsPreEdgEvent layout");

// The words of a crossing node (kind 1) under their own names: its crossing
// code along its isoline (0-3 on a u-isoline, 4-7 on a v-isoline) and its own
// boundary point.
inline int32_t& CrossCode(JsPreEdgEvent& n) { return n.prevB; }
inline int32_t CrossCode(const JsPreEdgEvent& n) { return n.prevB; }
inline int32_t& CrossBndPnt(JsPreEdgEvent& n) { return n.uCross; }
inline int32_t CrossBndPnt(const JsPreEdgEvent& n) { return n.uCross; }
// A boundary point node (kind 3) turned into a boundary node of an isoline:
// kind 0, its next boundary reference its own boundary point, both crossing
// codes -1, boundary flag 1, pairing flag 0, live, visit state -1.
inline void BndPntToIsoNode(JsPreEdgEvent& n) {
  n.kind = kNodeVertex;
  n.nextB = n.prevB;
  n.uCross = n.vCross = -1;
  n.bndFlag = 1;
  n.pairFlag = 0;
  n.live = 1;
  n.visit = -1;
}
// Crossing codes below this one lie on u-isolines.
enum : int32_t { kCrossCodeFirstV = 4 };

// One boundary point: a polyline point of a pre-edge and its node.
struct JsBndPnt {
  int32_t loop;  // loop index
  int32_t pe;    // pre-edge index in the loop
  double t;      // along the pre-edge: 0 first, 1 last, between them by length
  int32_t node;  // its node
  int32_t flag;  // 0 when made
};
static_assert(offsetof(JsBndPnt, t) == 8 && offsetof(JsBndPnt, node) == 16 && sizeof(JsBndPnt) == 24,
              "JsBndPnt layout");

// The boundary points of one pre-edge in the loop's direction, hung on the
// pre-edge record's application data (data; kind left 0).
struct JsBndPntList {
  int32_t count;     // entries in use
  int32_t capacity;  // entries allocated
  int32_t* idx;      // boundary point indices (owned)
};

// The facet representation of one face.
struct FaceRep {
  int32_t nu;            // u-isolines
  int32_t nv;            // v-isolines
  JsIsoline* uIso;       // nu records (owned)
  JsIsoline* vIso;       // nv records (owned)
  JsGridSample** grid;   // nv rows of nu samples (rows and array owned)
  JsPreEdgEvent* nodes;  // nodes (owned)
  int32_t nNodes;        // nodes in use
  int32_t capNodes;      // nodes allocated
  JsBndPnt* bnd;         // boundary points (owned)
  int32_t nBnd;          // in use
  int32_t capBnd;        // allocated
  int32_t nSeg;          // boundary segments in use
  int32_t capSeg;        // allocated
  int32_t (*seg)[2];     // node-index pairs (owned)
};

// Releases every array of rep (null allowed; arrays partly missing are
// passed over) and leaves the record, its counts cleared.
TARVO_DB_API void FaceRepPurge(FaceRep* rep);
// FaceRepPurge, then the record itself (a core block); *rep cleared.
TARVO_DB_API void FaceRepFree(FaceRep** rep);
// Releases an isoline's node list (null allowed).
TARVO_DB_API void JkIsolinePurge(JsIsoline* iso);
// Releases the lists of n isolines and the array; *iso cleared (null allowed).
TARVO_DB_API void IsolinesFree(JsIsoline** iso, int n);

// Growth of the node array, the boundary point array and an isoline's list
// when full: by half the capacity but at least 100 entries (or by add when
// given, above 0); every node slot added has live flag 1. 0, or 1 (logged)
// when memory runs out (the arrays stay as they were).
TARVO_DB_API int FaceRepGrowNodes(FaceRep* rep, int add = 0);
TARVO_DB_API int FaceRepGrowBndPnts(FaceRep* rep, int add = 0);
TARVO_DB_API int IsolineGrow(JsIsoline* iso, int add = 0);
// The same for a boundary list's index array (add: room for that many more).
TARVO_DB_API int BndListGrow(JsBndPntList* list, int add = 0);

// In a list of count node indices sorted along an isoline, the last position
// whose node coordinate (u when uDir is set, else v) is at most value - 1e-9;
// 0 when the first is at least value - 1e-9 (or the list is empty); count - 2
// (0 when count is below 3) when the last is at most value + 1e-9.
TARVO_DB_API int IsoListSearch(int count, const int32_t* list, const JsPreEdgEvent* nodes, int uDir, double value);
// The position of node in the list of isoline isoIdx of iso (searched by its
// v when d is non-zero, a u-isoline, else by its u), or the list's count
// when it is not there.
TARVO_DB_API int IsoNodePos(int node, int d, const JsIsoline* iso, int isoIdx, const JsPreEdgEvent* nodes);
// The first isoline whose value is within 1e-12 of value, or count.
TARVO_DB_API int IsoIndexByValue(double value, const JsIsoline* iso, int count);

// Statuses of PreEdgeBndListFind besides 0.
enum : int {
  kBndListNotFound = 1,  // the pre-edge has no list, or no entry of the node (a probe: not logged)
  kBndListNoRecord = 2,  // the loop or pre-edge record cannot be fetched (logged)
};
// The position (*pos) in the boundary list (*list) of the pre-edge pe
// {loop, index} of the entry whose boundary point refers to node.
TARVO_DB_API int PreEdgeBndListFind(int node, const JsXRef2* pe, const FaceRep* rep, JsApplTopTable* tt, int* pos,
                                    JsBndPntList** list);
// The boundary list a pre-edge record carries (null when none).
inline JsBndPntList* PreEdgeBndList(const JsPreEdge* pe) { return static_cast<JsBndPntList*>(pe->app.data); }
// Frees the pre-edge's boundary list and clears both its application words.
TARVO_DB_API void PreEdgeBndListFree(JsPreEdge* pe);
