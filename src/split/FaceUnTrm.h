#pragma once
// Whether a face is untrimmed: bounded by one loop of iso-parameter curves
// along the four sides of its surface's natural parameter domain.
#include "DbApi.h"
#include "table/TopTable.h"

// Results of JkFaceIsUnTrm.
enum : int {
  JK_UNTRM_NO = 0,        // not untrimmed, or not decided
  JK_UNTRM_YES = 1,       // the four sides bound the natural domain
  JK_UNTRM_SUB_RECT = 2,  // a four-sided iso rectangle inside the domain
  JK_UNTRM_NOT_FOUR = 3,  // every pre-edge an iso line on a side, but not four of them
};

// Sides of the outputs of JkFaceIsUnTrm.
enum : int {
  JK_UNTRM_SIDE_UMIN = 0,
  JK_UNTRM_SIDE_VMIN = 1,
  JK_UNTRM_SIDE_UMAX = 2,
  JK_UNTRM_SIDE_VMAX = 3,
};

// Tests the face {shell, face}: its first loop, when it holds no inner loop,
// is walked in loop order and each pre-edge's curve (over its interval)
// asked whether it is an iso line on a side of the loop's uv box (a curve
// at a parameter point is passed over). Per side (JK_UNTRM_SIDE_*; a later
// pre-edge overwrites an earlier one) edges, pes ({loop, pre-edge}) and vtxs
// (the vertex where the pre-edge starts) are filled. *result is 0 first and
// then one of JK_UNTRM_*. 0, or 1 for a null argument (logged), a record,
// surface or curve that cannot be read, or a failing iso-line test; the side
// outputs then stay as far as they were filled.
TARVO_DB_API int JkFaceIsUnTrm(double tol, JsApplTopTable* tt, const JsXRef2* face, int* result, int* edges,
                               JsXRef2* pes, int* vtxs);
