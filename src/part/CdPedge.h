#pragma once
// The coedge object (class 45): one use of an edge by a loop, with its own
// parameter-space curve on the loop's face, the interval of it the edge
// covers and the two orientation signs; its record, queries, creation, table
// exchange and registrar.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

struct JsNurbCurv;
struct JsPreEdge;
struct JsTtBrepCtx;

constexpr int kCdPedgeClass = kCdClsCoedge;
constexpr int kCdPedgeRevision = 2;
constexpr int kCdPedgeSizeRev0 = 48;  // revision 0: without the run-time and reserved words

// The record (revision 2, 56 bytes).
struct JsCdPedge {
  double domain[2];   // interval [t0, t1] of the parameter-space curve
  double spare;       // not stored; left as it is by a read
  int32_t tableIdx;   // position in the topology table last built (run time)
  int32_t loop;       // the parent loop object (class 44)
  int32_t edge;       // the edge object (class 46)
  int32_t next;       // next coedge of the loop's ring (class 45)
  int32_t geom;       // the parameter-space curve object (any geometry class)
  int8_t edgeDir;     // +1 with the edge, -1 against it
  int8_t loopDir;     // +1 or -1: the curve's orientation along the loop
  uint8_t spareByte;  // stored and read back
  uint8_t exact;      // exactness flag of the parameter-space curve
  int32_t runWord;    // variable 240; 0 after load and after export to a table (run time)
  int32_t reserved;   // not stored
};
static_assert(sizeof(JsCdPedge) == 56, "a coedge record is 56 bytes");
static_assert(offsetof(JsCdPedge, tableIdx) == 24 && offsetof(JsCdPedge, geom) == 40 &&
                  offsetof(JsCdPedge, edgeDir) == 44 && offsetof(JsCdPedge, runWord) == 48,
              "coedge fields at their places");

// Object variables (method 27).
constexpr int kCdPedgeVarGeom = 100;     // the geometry (set marks the coedge changed)
constexpr int kCdPedgeVarRunWord = 240;  // the run-time word (set without marking)

// Alerts.
constexpr int kDbErrChainRunaway = 8;  // a coedge chain walk went beyond its bound (the edge)
constexpr int kDbErrTableEntry = 63;   // a table entry cannot be read (its position)
// The longest coedge chain a walk follows.
constexpr int kCdPedgeChainMax = 100000;

// The domain and the geometry index. 1 for a non-coedge (class error).
TARVO_DB_API int CdPedgeGetGeom(JsObjHandle* h, double domain[2], int* geom);
// The next coedge of the ring (-1 first); 1 for a non-coedge.
TARVO_DB_API int CdPedgeGetNext(JsObjHandle* h, int* next);
// The edge, the loop, the loop's face (-1 first); 1 for a non-coedge.
TARVO_DB_API int CdPedgeInqEdge(int index, int* edge);
TARVO_DB_API int CdPedgeInqLoop(int index, int* loop);
TARVO_DB_API int CdPedgeInqFace(int index, int* face);
// The edge direction and (when loopDir is not null) the loop direction.
TARVO_DB_API int CdPedgeInqDir(int index, int* edgeDir, int* loopDir);
// The parameter-space curve as a new 2D NURBS record (the caller frees it
// with JkCrvFree): range set to the domain, then reversed when the edge
// direction is negative. 1 (*crv null) without a curve or when the geometry
// answers a surface.
TARVO_DB_API int CdPedgeGetNrb2(JsObjHandle* h, JsNurbCurv** crv);
// The edge (answered first) and the start point of the coedge along the
// loop: the curve over the domain evaluated at its start (loop direction
// positive) or end. The point stays (0, 0) on failure (1).
TARVO_DB_API int CdPedgeInqStart(int index, int* edge, double uv[2]);
// Control points of the parameter-space curve: 1 when the geometry object
// is of class 117, else its variable 162; 0 for a non-coedge or a geometry
// that cannot be asked.
TARVO_DB_API int CdPedgeNumCp(int index);
// Follows the next links from the coedge to one of the given edge, each step
// counted in *steps. 0 at that coedge or at the chain's end; beyond
// kCdPedgeChainMax steps alert kDbErrChainRunaway (the edge) and 1.
TARVO_DB_API int CdCoedgeChainFind(int index, int edge, int* steps);
// Sets the loop (the coedge marked changed only when it differs) and the
// table index; 0 for a non-coedge (quiet check).
TARVO_DB_API int CdCoedgeSetLoopRef(JsObjHandle* h, int loop, int tableIdx);
// Adds a coedge (record cleared; loop, edge, next and geometry -1) to the
// active bin, revision 2. 1 (*h idx -1) when the manager refuses it.
TARVO_DB_API int CdPedgeCreate(JsObjHandle* h);
// Fills a table pre-edge from the coedge: interval, uvcv (the geometry
// object), exact, edg_indx, loop_index, next, edge_dir, loop_dir; the
// attribute ring head cleared. Object indices: the conversion maps them.
// 1 for a non-coedge, the pre-edge untouched.
TARVO_DB_API int CdPedgeGetTt(JsObjHandle* h, JsPreEdge* pe);
// Writes the coedge from a table pre-edge: loop, edge, next ({loop, next}
// of the table) and geometry mapped through the conversion's entries,
// directions, exact flag, the table index and the domain. 1 for a
// non-coedge, a loop or edge position the entries give no object (error
// 63 with tableIdx), or when the mark fails (nothing written).
TARVO_DB_API int CdPedgeSetFromTt(JsObjHandle* h, JsTtBrepCtx* ctx, const JsPreEdge* pe, int tableIdx);

// The converter's check of a coedge object against the table pre-edge it
// was written from, reported into check (a JsTtChkReport): a table index
// other than position, and loop, edge, next and geometry whose references do
// not name the pre-edge's loop_index, edg_indx, next and uvcv (the
// conversion context is the check's, unused here). 1 for a non-coedge
// (class error); else 0.
TARVO_DB_API int CdPedgeTtCompare(void* check, JsTtBrepCtx* ctx, int position, const JsPreEdge* pe, JsObjHandle* h);

// Upgrades revision 0 (48 bytes, run-time word 0) and 1 to revision 2.
TARVO_DB_API int CdPedgeRevise(intptr_t unused, JsOmObj* head);
// The stored form: domain, one f64 written 0.0 and dropped on reading, loop,
// edge, next, geometry, the four bytes.
TARVO_DB_API int CdPedgeIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// The registrar: revision 2 of 56 bytes, reader/writer, revise handler and
// the handlers of methods 0, 1, 2, 9, 14, 20, 21, 22, 27, 29, 44, 50, 54,
// and 6, 25, 35, 91 and 117, which go to the edge (CdEdgeFromPedge).
// Method 20 (arg1 a JsTtBrepCtx) appends the coedge's pre-edge to the
// pre-edge list of its loop's table record (the loop exported first;
// otherwise alert kDbErrTableEntry with its position and 1), its database
// index record unless the conversion is modified, and the entry {45, list
// position, -1, coedge}; the run-time word becomes 0. A failure (1) leaves
// the table, its index records and the entries as they were.
TARVO_DB_API void CdPedgeClassSetup();
