#pragma once
// Small queries of faces, shapes and vertices that shell operations, checks
// and healing ask: whether a face stands free, which side of a shape a point
// lies on, a face's parameter bounds and direction, a face's edges at a
// vertex, and the position of a vertex from the curve ends meeting there.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *isFree 1 when every pre-image of every edge of the face lies in a loop of
// that face, 0 when an edge is shared with another face. *isFree is -1 first
// and stays -1 when the face's edges cannot be listed (that status) or a
// pre-image's loop cannot be read (1). 1 (logged) for a null table, face or
// output.
TARVO_DB_API int JkFaceChkFree(JsApplTopTable* tt, const JsXRef2* face, int* isFree);
// *result 1 when the point lies in the solid of the shape's shell tree, -1
// outside: from the shape's first shell the CLOSED shells of the top chain
// are asked in turn; in the first that holds the point the search goes on
// into its inner chain, where any shell that holds the point makes it a
// void, and so on by level. *result is written only on success; 1 (logged)
// for a null argument, a shape or shell that cannot be read or a walk that
// meets more shells than the table holds (cyclic links); a failing shell
// classification answers its status.
TARVO_DB_API int JkPt3ShapeClsfy(const JsPoint* point, JsApplTopTable* tt, int shape, int* result);
// The parameter bounds of the face's surface: u[0..1] and v[0..1]. 1 when
// the table has no shells or an output is null; the surface fetch's status
// otherwise; the outputs are written only on success.
TARVO_DB_API int JkFaceGetNrbBnd(JsApplTopTable* tt, int face, int shell, double* u, double* v);
// The face's face_dir and a copy of its surface, which the caller then owns
// (JkSrfFree; *srf null first). A failing surface fetch or face read answers
// its status with nothing handed out.
TARVO_DB_API int JkFaceGetSfDir(JsApplTopTable* tt, int face, int shell, int* dir, JsNurbSurf** srf);
// Status of JkFcVtxGtEdgs on every failure.
constexpr int JK_FCVTX_FAILED = 3;
// The face's edges (face edge order) that start or end at the vertex:
// *count of them, and with edges given and at least one found a new array
// (JkMemFree) in *edges (null otherwise). JK_FCVTX_FAILED for a null table
// or count, a face or edge that cannot be read or no memory, with *count 0
// and no array.
TARVO_DB_API int JkFcVtxGtEdgs(JsApplTopTable* tt, int shell, int face, int vertex, int* count, int** edges);
// *pos := the centre of the bounding sphere (YeBndSphFromPnts) of the curve
// ends of the vertex's edges that lie at it: both ends of an edge that
// starts and ends there, the matching end of one that touches it once
// (degenerate edges passed over from feature version 2200). A vertex
// without edge ends leaves *pos and answers 0. 1 for a null table or output,
// a vertex or edge that cannot be read; a failing curve fetch or evaluation
// answers its status with *pos unchanged.
TARVO_DB_API int YeCalcVtxCoord(JsApplTopTable* tt, int vertex, JsPoint* pos);
