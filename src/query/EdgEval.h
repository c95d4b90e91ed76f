#pragma once
// Evaluation of the geometry hanging on topology: an edge's 3D curve, a
// face's surface and a pre-edge's 2D curve (in its face's parameters, or
// mapped through the surface), the exact end of an edge from the surfaces of
// its faces, and the length of an edge.
//
// Out arguments are three doubles (x, y, z; for a 2D curve u, v and the
// curve's third coordinate) or arrays of such; a value is written when the
// order asks for it and its argument is not null.
#include "DbApi.h"
#include "table/TopTable.h"

// The edge curve at t up to order (point at order >= 0, first derivative at
// >= 1, second at >= 2). 1 when the evaluation fails; a failing curve fetch
// answers its own status.
TARVO_DB_API int JkEdgEval(JsApplTopTable* tt, int edge, double t, int order, double* pnt, double* d1, double* d2);
// JkEdgEval at (1 - f) a + f b over the curve's bounds [a, b]; f is not
// clamped. 1 when the bounds cannot be read.
TARVO_DB_API int JkEdgEvalAtFrac(JsApplTopTable* tt, int edge, double f, int order, double* pnt, double* d1,
                                 double* d2);
// The face surface at (u, v): point at order >= 0; normal and the partials
// su, sv (d1 holds two vectors) at >= 1; suu, suv, svv (d2, three vectors) at
// >= 2; suuu, suuv, suvv, svvv (d3, four vectors) at >= 3. 1 when the
// evaluation fails; a failed fetch its status.
TARVO_DB_API int JkFaceEval(JsApplTopTable* tt, int face, int shell, double u, double v, int order, double* pnt,
                            double* norm, double* d1, double* d2, double* d3);
// JkPEdgEvalPt3D given a null output that the order asks for.
constexpr int JK_PEDG_EVAL_NULL_OUT = 3;
// The pre-edge's 3D point at s (its 2D curve mapped through its face's
// surface), derivatives by s. JK_PEDG_EVAL_NULL_OUT when an output the order asks for is null, 1
// when a fetch or the evaluation fails.
TARVO_DB_API int JkPEdgEvalPt3D(JsApplTopTable* tt, int preEdge, int loop, double s, int order, double* pnt, double* d1,
                                double* d2);
// The point and the tangent at an edge end (0 start, 1 end) from its
// pre-edges: the tangent of the second of two pre-images, replaced by the
// direction in which the two faces' tangent planes meet where they meet at
// an angle; with one or more than two pre-images the first one's. The
// tangent runs along the edge. 0 or the first failing status.
TARVO_DB_API int JkEdgEvalExct(JsApplTopTable* tt, int edge, int end, double* pnt, double* tangent);
// The edge curve's arc length (0 first); the curve fetch's status.
TARVO_DB_API int JkEdgInqLen(JsApplTopTable* tt, int edge, double* len);
// The pre-edge's 2D curve at s: (u, v, third coordinate) and derivatives by
// the order rule; an order below 0 copies nothing. 1 when a requested output
// is null (after evaluating) or the fetch or evaluation fails.
TARVO_DB_API int JkPEdgEvalPt2D(JsApplTopTable* tt, int preEdge, int loop, double s, int order, double* pnt, double* d1,
                                double* d2);
