#pragma once
// Fillet faces recognised from their surface's control net (rows or columns
// of control points that are convex arcs turning one way) and from the
// tangency of the boundary edges along both rails; the faces found are
// marked with the fillet face type.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Fillet directions of a control net.
enum : int {
  JK_FLLT_DIR_NONE = 0,
  JK_FLLT_DIR_U = 1,  // the rows along the first parameter are arcs
  JK_FLLT_DIR_V = 2,  // the columns along the second parameter are arcs
  JK_FLLT_DIR_BOTH = 3,
};

// Runs JkFaceFlltChk with marking over every face of every live shell and
// counts into *count the faces newly marked (those already typed fillet are
// not counted). 1 when the table has no shell list; the first failing status
// ends the walk.
TARVO_DB_API int JkTopTabFlltChk(JsApplTopTable* tt, int* count);
// *result := 2 for a face already typed fillet, 1 when its control net has a
// fillet direction across which both rails are tangent boundary edges, else
// 0 (also for a DELETED shell or face or a shell without faces). With mark
// 1 a face found is typed fillet (and touched). 0, or the status of a failed
// list access or geometry fetch.
TARVO_DB_API int JkFaceFlltChk(JsApplTopTable* tt, const JsXRef2* face, int mark, int* result);
// The fillet directions of the surface's control net (JK_FLLT_DIR_*) into
// *dir: a direction of degree 2 or more counts when every row (or column) of
// Euclidean control points lies in a plane and is a convex arc turning the
// same way as the first. 0, or 1 when memory runs out.
TARVO_DB_API int JkSrfFlltCtrlDirs(const JsNurbSurf* srf, int* dir);
// Whether the points P0..Pn-1 are the control polygon of a convex arc: each
// point ahead of P0 along P1 - P0, each leg and local turn to one side.
// *ok 1 with *sign the turning side (+1 / -1), or 0 with sign 0. Fewer than
// three points: ok 1, sign 0.
TARVO_DB_API void JkPolyIsConvexArc(int n, const JsPoint2* pts, int* ok, int* sign);
// *ok := 1 when the face has one loop, no hole, and its boundary edges
// lying on the lower and on the upper side of the loop's tight box in the
// parameter of dir (1 u, 2 v) are tangent (continuity angle below 2
// degrees). 0, or the status of a failed loop access.
TARVO_DB_API int JkFcFlltRailsTan(JsApplTopTable* tt, const JsFace* face, int dir, int* ok);
