#pragma once
// The debug display of faces and edges: a face's edges, and at the middle of every
// pre-edge a short stroke pointing to the side the surface normal and the
// loop direction put the face on, handed to the geometry layer's
// debug-drawing hooks (filled by the host) for a developer looking at a
// table.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

struct JsTtfFilter;

// Draws the face {shell, face} through the debug-drawing hooks: each edge's
// curve in line colour 15, then, in width 3.0 and the given colour, one
// straight stroke of length 1 per pre-edge from the point at the middle of
// its parameter range along N x T (N the surface normal as the surface
// gives it, T the pre-edge's tangent on the surface, turned against a loop
// direction of -1); a colour outside 0 to 255 leaves the strokes in colour
// 15. A pre-edge where N x T vanishes gets no stroke. The host's line colour
// and width before the call are put back after it, whatever the answer; the
// curve hook's own answers are not read. 0; 1, logged, with nothing drawn
// or changed, when a table is missing or one of the colour, width and curve
// hooks is not installed; else the first failing status of a list, a
// geometry fetch or make, an evaluation or a colour or width setting.
TARVO_DB_API int JkGrDbFace(JsApplTopTable* tt, int shell, int face, int colour);
// JkGrDbFace for each face the list of JsXRef2 {shell, face} names that the
// filter passes (JkFcIdxListItr); the first drawing failure is answered at
// once. At the end 1 when the iterator's last answer was positive, else 0.
TARVO_DB_API int JkGrDbFaceList(JsApplTopTable* tt, JsListObj* faces, JsTtfFilter* filter, int colour);
// The same for the faces of one shell (JkFcIdxListItr2): the positions the
// list of int32 names, or every face when the list is null.
TARVO_DB_API int JkGrDbFaceList2(JsApplTopTable* tt, int shell, JsListObj* faces, JsTtfFilter* filter, int colour);

// Draws the edge's curve through the debug-drawing hooks in width 3.0 and
// the given colour (0 to 255), the host's line colour and width put back
// after it whatever the answer. A negative index or a DELETED edge draws
// nothing (0). 1, logged, with nothing drawn, for a missing table, a colour
// out of range or a hook not installed; 1 when the edge cannot be read;
// else the first failing status of a colour or width setting or the curve
// fetch.
TARVO_DB_API int JkGrDbEdge(JsApplTopTable* tt, int edge, int colour);
// JkGrDbEdge for count edges in order (count below 1: 0), stopping at the
// first failure, which it answers.
TARVO_DB_API int JkGrDbEdgeArray(JsApplTopTable* tt, int count, const int* edges, int colour);
// JkGrDbEdge for each edge the list of int32 indices names (null: every
// edge of the table) that the filter passes (JkEdgIdxListItr from position
// 0); the first drawing failure is answered at once. At the end 1 when the
// iterator's last answer was positive, else 0.
TARVO_DB_API int JkGrDbEdgeList(JsApplTopTable* tt, JsListObj* edges, JsTtfFilter* filter, int colour);
