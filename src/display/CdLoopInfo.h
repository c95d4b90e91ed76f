#pragma once
// The loop object's record (class 44) and the display data's loop
// utilities over it: the description of a loop for a topology table and the
// ordering tolerance of loop points. The record is declared here, below the
// loop class, so that these utilities and the class read one layout.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "display/DisplayHooks.h"

struct JsLoop;

// The record (revision 0, 56 bytes).
struct JsCdLoop {
  double box[4];       // u minimum, u maximum, v minimum, v maximum of the loop on its face
  int32_t tableIdx;    // position in the topology table last built (run time, not stored)
  int32_t face;        // the face object (class 43)
  int32_t nextOuter;   // next loop of the same level (class 44); -1 when none
  int32_t firstInner;  // first loop inside this one (class 44); -1 when none
  int32_t pedgeGrp;    // object group holding the loop's coedges (class 45)
  int32_t reserved;    // not stored
};
static_assert(sizeof(JsCdLoop) == 56, "a loop record is 56 bytes");
static_assert(offsetof(JsCdLoop, tableIdx) == 32 && offsetof(JsCdLoop, face) == 36 &&
                  offsetof(JsCdLoop, pedgeGrp) == 48,
              "loop fields at their places");

// The tolerance under which two loop points count as level in their
// ordering key, so that their first coordinate decides; set from a loop's
// box by CdLoopOrderTolSet. 0 at start-up.
extern TARVO_DB_API double JgCdLoopOrderTol;
// JgCdLoopOrderTol := 1e-6 x (u extent + v extent) of the box.
TARVO_DB_API void CdLoopOrderTolSet(const double box[4]);

// Describes the loop for a topology table (a caller-zeroed JsLoop): the box,
// face_indx {the shell of the loop's face (JgDbDispPartCalls.faceInqShell), the
// face object}, lp_nxt and lp_in the next and inner loop objects (the
// conversion maps them), and a new empty pre-edge list sized for the
// coedges (at least 1; the caller owns it). 1 (logged class error) for a
// non-loop; 1 (logged kDbErrNoService) while the shell look-up is not
// installed; 1 when the face's shell cannot be had, the coedges cannot be
// counted or the list cannot be made. On failure the record is untouched.
TARVO_DB_API int CdLoopInfoGet(JsObjHandle* h, JsLoop* info);

// What the pre-edge ordering of a loop asks of the part subsystem's loop,
// coedge and edge objects (which lie above this folder): the coedges of a
// loop's group in ring order (CdLoopGetPedges), a coedge's edge and start
// point (CdPedgeInqStart), the order of two entity points
// (CdLoopCmpEntPnt2), whether an edge has a single coedge and whether it
// borders a face (face index; 1 yes, 0 no). Filled at start-up; while one
// that an ordering needs is unset, the ordering fails with 1 and
// kDbErrNoService.
struct JsOmList;
struct JsCdLoopOrderCalls {
  int (*getPedges)(int group, JsOmList* list);
  int (*pedgeInqStart)(int coedge, int* edge, double uv[2]);
  int (*cmpEntPnt2)(const double* p1, const double* p2);
  int (*edgeOnePedge)(int edge);
  int (*edgeChkFace)(int edge, int face);
};
extern TARVO_DB_API JsCdLoopOrderCalls JgCdLoopOrderCalls;

// The feature versions at which the ordering changed.
constexpr int kCdLoopOrderVersionCorner = 1710;  // from: measured from the corner of the start points
constexpr int kCdLoopOrderLblMethodAll = 8;      // from this label method on every coedge is ranked

// The place of the coedge among the loop's rankable coedges, from 1
// (*position -1 when fewer than two can be ranked). The ordering tolerance
// is set from the loop's box first. With face -1 every coedge is ranked
// under label method 8 or later, else those whose edge has a single coedge;
// with a face, those whose edge borders it. Before feature version 1710 the
// start points are sorted with the entity-point order (a stable insertion
// sort: the order never answers 0) and the place is 1 + the coedge's index
// in that order (one past the end when it is not among them); later, the
// start coedge is the one nearest the corner (minimum u, minimum v) of the
// start points, a smaller sine of its direction deciding distances closer
// than the tolerance, and the place counts along the loop from it (a coedge
// that is not ranked counts as the first). 0; 1 (class error) for a
// non-loop, 1 (logged kDbErrBadArg) for a loop record too short to read,
// 1 when the coedges or a start point cannot be had, 1 (logged
// kDbErrNoService) while a call it needs is not installed; *position stays
// -1 on every failure.
TARVO_DB_API int CdLoopPedgeOrder(int loop, int face, int preEdge, int* position);
