#pragma once
// How the two faces of an edge meet: convex, concave or tangent, from their
// outward normals or, for tangent faces, from their curvatures across the
// edge; and the depth-first search for a closed chain of edges.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Convexity codes.
enum : int {
  JK_CNVX_CONVEX = 0,
  JK_CNVX_CONCAVE = 1,
  JK_CNVX_TANGENT = 2,
  JK_CNVX_UNKNOWN = 3,      // a degenerate or unknown edge, or not two faces
  JK_CNVX_TAN_OPPOSED = 4,  // tangent with opposed normals (a cusp)
};
// JkEdgGtTanCnvxT when the classification cannot be computed.
constexpr int JK_CNVX_NOT_COMPUTABLE = 3;
// JkSrchStrtVrt when a vertex is reached a second time.
constexpr int JK_SRCH_VTX_TWICE = 6;

// The classification by the outward normals of the two pre-images' faces at
// edge parameter t: tangent (2, or 4 for opposed normals) when the absolute
// triple product of the normals and the edge tangent (a sine) is below tol,
// else convex or concave. A degenerate or unknown edge gets code 3 with
// status 0; an edge without exactly two pre-images answers 1; other failures
// pass their status back. *code is written only on success.
TARVO_DB_API int JkEdgGetCnvxAtT(JsApplTopTable* tt, int edge, double t, double tol, int* code);
// JkEdgGetCnvxAtT at the middle of the edge's interval and, from feature
// version 2210, once more at 0.54321 t0 + 0.45679 t1 when that fails. 0 or 1.
TARVO_DB_API int JkEdgGetCnvx(JsApplTopTable* tt, int edge, double tol, int* code);
// The classification of tangent faces by their normal curvatures across the
// edge at t. Code 3 with status 0 for a degenerate or unknown edge or one
// without exactly two faces; JK_CNVX_NOT_COMPUTABLE (code untouched) when the
// faces lie in different shells or the cross direction vanishes; 1 on failure.
TARVO_DB_API int JkEdgGtTanCnvxT(JsApplTopTable* tt, int edge, double t, int* code);
// JkEdgGtTanCnvxT at the middle of the interval; any non-zero status is 1.
TARVO_DB_API int JkEdgGtTanCnvx(JsApplTopTable* tt, int edge, int* code);

// Depth-first search from vertex cur for a chain of unused edges reaching
// vertex target. ids[i] < 0 marks edge i used; ends holds the two end
// vertices of each edge; visits counts the visits per vertex. On success
// *found is 1 and path (must be given) holds the edge ids from the target
// backwards. JK_SRCH_VTX_TWICE as soon as a vertex is reached twice; 1 for
// missing arguments; else the status of the last step (0 when nothing was
// found).
TARVO_DB_API int JkSrchStrtVrt(int target, int cur, int* ids, int n, const int* ends, int* visits, int* found,
                               JsListObj* path);

// How face {shell, face} bends at edge: the second derivative of the face's
// pre-edge curve on its surface at the middle of its parameter range,
// against the face's outward normal there: *cnvx 1 when their product
// exceeds 1e-12, 0 when it is below -1e-12, -1 otherwise (also before any
// failure). 0, 1 when the face has no pre-edge of the edge, or the status of
// a failing fetch or evaluation.
TARVO_DB_API int FlltEdgFcGetCnvx(JsApplTopTable* tt, int edge, int shell, int face, int* cnvx);
