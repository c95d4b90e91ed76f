#pragma once
// Moving one boundary edge of a face across the face by a distance, the
// face's surface grown when the edge would leave it, the edge's neighbours
// in its loop adjusted; and the clamp of the extension percentages.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Statuses of JkFaceExtend.
constexpr int JK_FCEXT_NOT_FOUND = 11;     // the edge has no pre-edge in a loop of the face
constexpr int JK_FCEXT_CLOSED_SIDE = 100;  // the trim curve lies on a side across which the surface closes
constexpr int JK_FCEXT_PREV_MEET = 200;    // the previous neighbour and the new boundary line do not meet
constexpr int JK_FCEXT_NEXT_MEET = 241;    // the new boundary line and the next neighbour do not meet

// Clamps an extension percentage of a surface of the given length: above
// the maximum (500; from feature version 1800 the larger of 500 and
// JgTolPoint * 5e6 / length, for a positive length) it becomes the maximum
// and JgFcExtPcntGtMax is set to 1; below the minimum (5 before feature
// version 1170, else 0.01) it becomes the minimum and JgFcExtPcntLtMin is set
// to 1. Neither switch is cleared here. A null percentage is left alone.
TARVO_DB_API void FcExtPcntClamp(double length, double* pct);

// Moves the edge of face {shell, face} by d measured on the face: outward
// (the face grows) when the edge's loop is an outer loop and d >= -JgTolPoint
// or a hole and d < -JgTolPoint, else inward. An edge on a side of the
// surface's parameter rectangle grows the surface across that side (by the
// extension method mode chooses: 0 -> 22, 1 -> 19, 2 -> 18, 3 -> 20, other ->
// 21, geom/GeomSrfExtend.h; a trimmed face's surface also grows at both ends
// of the other direction), the edge becoming the iso curve of the new
// boundary; any other edge's trim curve is offset by |d| (the surface grown
// first where the offset needs room). The edge's pre-edge gets its new uv
// curve and, in a loop of more than one edge, the pre-edges before and after
// it theirs, with their edges' 3D curves; curves above degree 3 or of more
// than 12 control points are refitted; the edge's vertices move onto its new
// curve's ends; the loop's uv box and the shell's box are recomputed.
// trimOpt goes to JkTrimSrfExt unchanged. loopOut (may be null) becomes -1,
// then the edge's loop once it is found.
// srfOut null: the results are stored in the table. srfOut given (query
// mode): nothing is stored, *srfOut receives the grown working surface with
// its trim boundary (the caller frees it with JkSrfFree; null when nothing
// was computed), and the table is left exactly as it was.
// Status 0 with nothing changed when |d| < JgTolPoint (loopOut untouched,
// *srfOut null) or when a neighbouring trim curve cannot be taken out of the
// changed trim loop. JK_FCEXT_NOT_FOUND, JK_FCEXT_CLOSED_SIDE,
// JK_FCEXT_PREV_MEET, JK_FCEXT_NEXT_MEET; XsfMapEdgToLp's 10 and 1000 passed
// on; 1 for a null table or face, a distance that is not finite, a side of
// no length, a failed copy or any other failure of a called operation. Every
// failure before the stores leaves the table as it was; a failure in the
// stores (out of memory) leaves the entities stored before it on their new
// geometry, the vertices and boxes unmoved. Every working record is freed.
TARVO_DB_API int JkFaceExtend(JsNurbSurf** srfOut, JsApplTopTable* tt, const JsXRef2* face, int edge, double d,
                              int mode, int trimOpt, int* loopOut);
