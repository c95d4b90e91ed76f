#pragma once
// The read-only queries the table checks ask: the largest pre-image count
// of the live edges, a pre-edge's state by its position, the faces around a
// vertex, the lookup of a recorded check error and whether a pre-edge's
// parameter curve leaves its surface's parameter domain.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *count: the largest list_img count over the edges that are not DELETED. 1
// (count 0) when the table has no edge list.
TARVO_DB_API int JkEdgMaxImgCnt(JsApplTopTable* tt, int* count);
// The same query under the name the table checker uses.
inline int TtMaxImgCnt(JsApplTopTable* tt, int* max) { return JkEdgMaxImgCnt(tt, max); }
// *state: the mod of the pre-edge at that position of the loop; the status
// of the loop or pre-edge read otherwise.
TARVO_DB_API int JkPEdgGetModAt(JsApplTopTable* tt, int loop, int position, int* state);
// The faces around the vertex, each once: two new parallel int lists (face
// positions in *faces, shell indices in *shells) of the distinct {shell,
// face} references of the live loops of the live pre-images of the vertex's
// live edges, in the order met, and their count. The caller deletes both
// lists; on failure both are deleted and null.
TARVO_DB_API int JkVtxGetFaces(JsApplTopTable* tt, int vertex, JsListObj** faces, JsListObj** shells, int* count);

// *code the code of the first record of the check error store (PuErrors)
// for the table whose code lies in the family after the fatal code group (5:
// 6 to 18, 23: 24 to 26, 103: 104 to 127, 203: 204 to 243, 303: 304 to 347,
// 403: 404 to 409, 503: 504 to 525, 601: 602 to 617, 701: 702 to 723) and
// whose entity slot is entity (the list index for 5 and 23, else the first
// vertex, edge, loop, shape, shell, face or loop slot of the family), 0 when
// there is none or group is no family. 0; 1 for a null output.
TARVO_DB_API int PuErrInq(int group, JsApplTopTable* tt, int entity, int* code);

// 1 when the parameter curve of the pre-edge (crv, or the pre-edge's own
// when null) leaves the parameter domain of the surface (srf, or that of the
// loop's face when null) by more than 1e-9 at one of ten evenly spread
// parameters; 0 when it does not, when its box lies within the domain, when
// the loop is DELETED or when what it needs cannot be had. For a live
// pre-edge of a live loop each point is evaluated through the pre-edge's
// refined geometry (JkPEdgMkRefine; JkCvEvalRefine with the 3D tolerance tol
// and the factor 100), so that a uv curve off its reference by less than
// that is judged where the reference puts it; without one (or when it cannot
// be made) the curve's own points. uvTol (two values, may be null) is not
// read: the geometry layer's refined evaluation takes the 3D tolerance.
TARVO_DB_API int JkPEdgIsOutBound(JsApplTopTable* tt, int pe, int loop, double tol, const double* uvTol,
                                  const JsNurbCurv* crv, const JsNurbSurf* srf);
