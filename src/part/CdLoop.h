#pragma once
// The loop object (class 44): a boundary loop of a face in the document,
// with its place in the face's loop tree and the group of coedges that run
// around it; the queries, the curve lists and boxes, the profile export,
// the tree walks, the exchange with table loops and the registrar. The
// record JsCdLoop is display/CdLoopInfo.h's.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "display/CdLoopInfo.h"
#include "om/OmTypes.h"

struct JsNurbCurv;
struct JsOmList;
struct JsTtBrepCtx;

constexpr int kCdLoopClass = kCdClsLoop;
constexpr int kCdLoopRevision = 0;

// Alerts.
constexpr int kDbErrLoopWalk = 6;       // a coedge walk disagrees with the group (curves); the loop
constexpr int kDbErrLoopBoxWalk = 92;   // the same while the box is made; the loop
constexpr int kDbErrLoopNoCurves = 76;  // a loop without curves cannot become a profile; the loop
constexpr int kDbErrLoopNoFace = 94;    // a table loop's face has no object; the loop
// The most coedges CdLoopGetPedges lists.
constexpr int kCdLoopPedgeMax = 100000;

// One entry of a profile loop list: the loop's curves (a JkMemAlloc array of
// records, each released with JkCrvPurge) and the entries of its next
// outer and first inner loops (-1 none).
struct JsCdPrfLoopEnt {
  int32_t ncrv;      // curves of the loop
  int32_t next;      // entry of the next outer loop; -1 none
  int32_t inner;     // entry of the first inner loop; -1 none
  JsNurbCurv* crvs;  // the curves, in ring order
};
// A growable list of profile loop entries (entries a JkMemAlloc array).
struct JsCdPrfLoopList {
  int32_t growStep;         // entries added when full (at least 1 is used)
  int32_t capacity;         // entries allocated
  int32_t count;            // entries in use
  JsCdPrfLoopEnt* entries;  // the entries
};
// Releases every entry's curves and the entries; the list is left empty.
TARVO_DB_API void CdPrfLoopListFree(JsCdPrfLoopList* list);

// The face (36), the next outer loop (40), the first inner loop (44); -1
// first, 1 (class error) for a non-loop.
TARVO_DB_API int CdLoopInqFace(int loop, int* face);
TARVO_DB_API int CdLoopInqLpNxt(int loop, int* next);
TARVO_DB_API int CdLoopInqLpIn(int loop, int* inner);
// The coedge group (48); -1 first; 1 without a class error for a non-loop.
TARVO_DB_API int CdLoopInqPedge(int loop, int* group);
// The loop's curves (CdLoopCrvs of its group).
TARVO_DB_API int CdLoopInqCrvs(int loop, int* count, JsNurbCurv** curves);
// A new array of one 2D curve record per coedge, in ring order from the
// group's first coedge (each released with JkCrvPurge, the array with
// JkMemFree). An empty group: count 0, no array, 0. A walk longer or shorter
// than the group's coedges, or a coedge without a curve: alert
// kDbErrLoopWalk, everything made freed, 1.
TARVO_DB_API int CdLoopCrvs(int group, int* count, JsNurbCurv** curves);
// Sends the request to every coedge of the loop's group; the first failure
// answers. 0 for a non-loop (quiet check).
TARVO_DB_API int CdLoopTravPedges(JsObjHandle* loop, JsObjMsg* request);
// Appends the coedges of the ring (from the group's first coedge along the
// next links until it returns) to the list. More than kCdLoopPedgeMax
// coedges, a link to a non-coedge, or a ring that does not come back: 1 (the
// list keeps what was added).
TARVO_DB_API int CdLoopGetPedges(int group, JsOmList* list);
// The coedges of the loop's group as a new JkMemAlloc array (null when none).
TARVO_DB_API int CdLoopPedgeList(int loop, int* count, int** coedges);
// The (u, v) box {u min, u max, v min, v max} of the coedges' curves over
// their domains. A coedge without a curve, or a ring whose length differs
// from the group's coedges: alert kDbErrLoopBoxWalk and 1.
TARVO_DB_API int CdLoopUvBox(int loop, double box[4]);
// The mean of the curves' control points, each curve's last left out (the
// next curve's first); rational points divided by their weights; a curve of
// one coordinate adds v 0. 1 (point (0, 0)) when no point is taken.
TARVO_DB_API int CdLoopUvCentre(int loop, double point[2]);
// 1 when the curve numbered *which (0 first; null: the first) is a circle
// kind (11, 20 or 22); *count the loop's curves. 0 otherwise, also for a
// loop without curves or a number outside them. A failure is neither:
// kCdLoopCrvIsKindFailed (logged) for a null count or an index that is no
// loop (its curves cannot be read), *count 0 where it can be written.
constexpr int kCdLoopCrvIsKindFailed = -1;
TARVO_DB_API int CdLoopCrvIsKind(int loop, const int* which, int* count);
// Counts into *counter the loops of the tree from loop in pre-order (a
// loop, its inner subtree, then its next loop) before the stop loop, where
// the walk ends. 1 for a tree that comes back to a loop it visited.
TARVO_DB_API int CdLoopTreeCount(int loop, int stop, int* counter);
// Sends the message to the edge of every coedge of the loop, then of its
// inner loops and its next loops, each loop once. 0 for a loop below 1; the
// first failure answers; 1 for a tree that comes back to a loop.
TARVO_DB_API int CdLoopMsgEdges(int loop, JsObjMsg* msg);
// Appends the loop tree as profile entries: an entry per loop (its curves
// from CdLoopCrvs), the next outer loop's entry after it, then (noInner 0)
// the first inner loop's. A loop without curves: alert kDbErrLoopNoCurves
// (the loop) and 1; a tree that comes back to a loop: 1. On failure the
// entries this call appended are released and the list keeps its count.
TARVO_DB_API int CdLoopToPrf(int loop, int noInner, JsCdPrfLoopList* list);
// The order of two entity points along a loop (records of f64: a the second
// value, b the third): the key a + b (feature version 1100 on: a +
// 0.3823659824652364 b); keys at least JgCdLoopOrderTol apart: 1 when the
// second key is greater, -1 otherwise; closer: 1 when the second a is
// greater, -1 otherwise. Never 0, so it is no strict ordering for a sort.
TARVO_DB_API int CdLoopCmpEntPnt2(const double* p1, const double* p2);
// Adds a loop (box 0, table index, face, next outer and first inner loop
// and coedge group -1) to the active bin; *index the new loop. 1 (*index
// -1) when the manager refuses it.
TARVO_DB_API int CdLoopCreate(int* index);
// Adds a new empty loop (as CdLoopCreate) and hands its handle back; the
// owner is not needed by the manager. 1 (true) when an index came back,
// else 0 (handle idx -1).
TARVO_DB_API int CdLoopAddNew(JsObjHandle* owner, JsObjHandle* handle);
// Adds the coedge to the loop's coedge group (the coedge starts the group
// when the loop has none), then records the loop and the word (table index)
// in the coedge. 1 for a non-loop or non-coedge, or when the manager refuses
// a step; a refused first step leaves the loop and the coedge unchanged.
TARVO_DB_API int CdLoopAddCoedge(JsObjHandle* loop, JsObjHandle* coedge, int word);
// The first inner and next loops; an index below 1: 0, nothing written; 1
// for a non-loop.
TARVO_DB_API int CdLoopInqFlds(int index, int* inner, int* next);
// The steps (from 1 at the group's first coedge) along the ring to the
// coedge whose edge is id. An empty group: 0 (steps 1). 1 when no coedge of
// the ring refers to id, for a non-loop, or for a link that leaves the
// coedges; beyond kCdPedgeChainMax steps alert kDbErrChainRunaway, 1.
TARVO_DB_API int CdLoopFindCoedge(int loop, int id, int* steps);
// Appends the edge of each coedge of the loop's group (group order, edges
// below 1 left out) to the list, then, when asked, of its inner and its next
// loops at every level, inner first. A loop below 1: 0. 1 for a non-loop in
// the tree or a tree that comes back to a loop (the list keeps what was
// appended); the manager's status when the list cannot grow.
TARVO_DB_API int CdLoopGetEdges(int loop, JsOmList* list, int withInner, int withNext);
// Writes the loop from a table loop: box, face (the conversion's face
// object for the table face; none: alert kDbErrLoopNoFace and 1), next outer
// and first inner loops mapped likewise (-1 when none), the table index.
// 1 for a non-loop or when the mark fails; nothing is written on failure.
TARVO_DB_API int CdLoopSetFromTt(JsObjHandle* h, JsTtBrepCtx* ctx, const JsLoop* tl, int tableIdx);

// The converter's check of a loop object against the table loop it was
// written from, reported into check (a JsTtChkReport, TtChkReport.h): a
// table index other than position, and next outer and first inner loops
// whose references do not name the table loop's lp_nxt and lp_in. 1 for a
// non-loop (class error); else 0.
TARVO_DB_API int CdLoopTtCompare(void* check, int position, const JsLoop* tl, JsObjHandle* h);

// The stored form: the four f64 of the box, face, next outer, first inner,
// coedge group.
TARVO_DB_API int CdLoopIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// The registrar: revision 0 of 56 bytes, the reader/writer and the handlers
// of methods 0, 1, 2, 5, 6, 9, 14, 20, 22, 25, 35, 44, 54, 62, 91, 117 and
// 118.
// Method 20 (arg1 a JsTtBrepCtx) appends the loop's table record
// (CdLoopInfoGet), its database index record unless the conversion is
// modified, and the entry {44, position, -1, loop}; the position becomes the
// table index. A failure (1) leaves the table, its index records and the
// entries as they were.
TARVO_DB_API void CdLoopClassSetup();
