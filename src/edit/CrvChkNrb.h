#pragma once
// The validity test of a curve record that the table checks run on edge and
// pre-edge curves: its knots and storage, the shape it claims for its
// control points, and its closure flag.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Result codes of JkCrvChkNrb.
enum : int {
  JK_CRVCHK_OK = 0,
  JK_CRVCHK_NO_KNOTS = 10,     // knots counted but no knot array
  JK_CRVCHK_KNOT_VALUES = 11,  // knot values unusable
  JK_CRVCHK_KNOT_COUNT = 12,   // knot count is not control points + order
  JK_CRVCHK_STORAGE = 13,      // control points misplaced, missing or not finite
  JK_CRVCHK_PLANE_CODE = 14,   // the claimed shape of the control points is wrong
  JK_CRVCHK_CLOSED_FLAG = 16,  // the closure flag disagrees with the ends
};

// Control-point shape codes of a JK_CRVCHK_PLANE_CODE answer.
enum : int {
  JK_CRVCHK_POINT = 1,
  JK_CRVCHK_LINE = 2,
  JK_CRVCHK_PLANE = 3,
  JK_CRVCHK_3D = 4,
};

// *code as above; with JK_CRVCHK_PLANE_CODE *v1 the shape the record claims
// (a collapsed curve a point, a straight one a line) and *v2 the one its
// control points have within *tol; with JK_CRVCHK_CLOSED_FLAG *v1 the
// stored flag (0: marked open though the ends meet, else marked closed
// though they do not). The closure is judged from the end control points of
// curves of at least four. A curve that claims no shape is not tested for
// it. flags is not read. Returns 0; 1 for a null curve or output (logged).
TARVO_DB_API int JkCrvChkNrb(const JsNurbCurv* crv, const double* tol, int flags, int* code, int* v1, int* v2);
