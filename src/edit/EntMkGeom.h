#pragma once
// The makers that copy geometry into a topology table: a pre-edge on a
// parameter-space curve, an edge on a 3D curve with its end vertices, and a
// whole loop of edges and pre-edges from a profile of parameter-space
// curves on a surface.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A new face on a copy of srf in the shell with an empty outer loop: the
// face (JkSrfToFace, its box the surface's, the shell box grown by it) takes
// the loop index the loop list's count gives, then the loop (ADDED, an empty
// pre-edge list, face_indx {shell, face}) is appended. *face and *loop
// (either may be null) := -1 first, then the positions. The status of
// JkSrfToFace when the face cannot be made, 1 when the loop cannot be; a
// face appended before the failure stays (in *face) with lp_indx -1.
TARVO_DB_API int JkFaceMk(JsApplTopTable* tt, int shell, const JsNurbSurf* srf, int* face, int* loop);
// Appends a pre-edge on a copy of the uv curve (may be null: uvcv -1,
// interval {0, 0}, the loop box untouched) and on edge (-1: none) to the
// loop; its exact flag comes from the curve's kind (1 for lines, arcs and
// circles, 0 for other kinds, -1 without a curve), edge_dir, loop_dir 0 and
// next -1 are the caller's to set. The loop box becomes the curve's box for
// the loop's first pre-edge and grows by it after. *pe := its position; the
// reference is added to the edge (JkEdgAddPEdgRf), whose status is the
// result.
TARVO_DB_API int JkPEdgMk(JsApplTopTable* tt, int loop, const JsNurbCurv* uv, int edge, int* pe);
// Appends an edge on a copy of the 3D curve over its interval (EDG_DEGEN when
// every control point lies within JgTolPoint of the first, or when a curve
// collapsed to a point ends at one vertex) with its end vertices found or
// made within tol in the shape (EdgMkVtxs). *edge := its index (-1 first). A
// failed copy returns its status, every later failure 1 (the edge stays).
TARVO_DB_API int JkEdgMk(JsApplTopTable* tt, const JsNurbCurv* crv, double tol, int shape, int* edge);
// Appends a new ADDED edge of the given type on a copy of crv (a new
// geometry record), over the curve's interval, with an empty pre-edge
// reference list and no vertices; *edge := its index. The status of a failed
// copy, 1 when a list cannot be made (the copy stays unused).
int EdgAppendOnCrv(JsApplTopTable* tt, const JsNurbCurv* crv, int type, int* edge);
// Sets both vertices of a new edge from the ends of its curve: each found or
// made within tol in the shape (JkVtxMk) and given the edge.
TARVO_DB_API int EdgMkVtxs(JsApplTopTable* tt, double tol, int shape, int edge);
// A new loop (*loop) from a profile node: for each of its curves in order
// an edge on the curve mapped through the surface (tolerance JgTolPoint /
// 10; with a shell other than -1 made for that shell by JkEdgMkShl with the
// shape, the shell and 0) and a pre-edge on it with edge_dir 1,
// linked in curve order and the last back to the first. A node without
// curves gives the empty loop. On any failure the edges made and the loop
// are deleted, *loop := -1 and the status is 1.
TARVO_DB_API int JkLoopFromPrf(JsApplTopTable* tt, const JsTrmBndNode* prf, const JsNurbSurf* srf, int shape, int shell,
                               int* loop);
