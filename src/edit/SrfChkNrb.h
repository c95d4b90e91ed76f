#pragma once
// The validity test of a surface record that the table checks run on a
// face's surface: its knot vectors and the plane kind of its control net.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// Plane kinds of a control net, as the check texts name them.
enum : int {
  JK_CP_PLANE_POINT = 1,
  JK_CP_PLANE_LINE = 2,
  JK_CP_PLANE_PLANE = 3,
  JK_CP_PLANE_3D = 4,
};

// *code 0 when the surface is sound, else (first found): 10 knots counted
// but no knot array, 13 control points not stored right behind the knots
// (and not marked as allocated apart), 12 a knot count that is not control
// points + degree + 1, 11 knot values that cannot be used (both directions
// in turn), 17 control points missing or not finite, 14 a stored plane kind
// (PLANE or 3D) that the control net within tol contradicts: *present the
// stored kind, *expected the net's, and the record's flag is corrected. A
// surface whose plane kind was never recorded is not wrong. present and
// expected (may be null) are set only for 14. 0, or 1 for a null surface or
// code.
TARVO_DB_API int JkSrfChkNrb(JsNurbSurf* srf, double tol, int* code, int* present, int* expected);
