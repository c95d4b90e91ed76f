#pragma once
// The loop object's record (class 44) and the display data's loop
// utilities over it: the description of a loop for a topology table and the
// ordering tolerance of loop points. The record is declared here, below the
// loop class, so that these utilities and the class read one layout.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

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
// face_indx {the shell of the loop's face (JgDbPartCalls.faceInqShell), the
// face object}, lp_nxt and lp_in the next and inner loop objects (the
// conversion maps them), and a new empty pre-edge list sized for the
// coedges (at least 1; the caller owns it). 1 (logged class error) for a
// non-loop; 1 (logged kDbErrNoService) while the shell look-up is not
// installed; 1 when the face's shell cannot be had, the coedges cannot be
// counted or the list cannot be made. On failure the record is untouched.
TARVO_DB_API int CdLoopInfoGet(JsObjHandle* h, JsLoop* info);
