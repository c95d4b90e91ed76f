#pragma once
// The face march: from one face, every face of a shell reached by crossing
// edges, stopping at a set of boundary edges; and the test of a closed edge
// shorter than its vertex tolerance, which the march does not cross.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Status of the march when its collected-face list cannot be read or grown.
constexpr int JK_MARCH_LIST_FAILED = 3;

// Appends to faces (a list of int face indices of the shell, which may
// already hold some) the face and every face of the shell record reached from
// it across edges that are not in bndEdges (a list of int edge indices, may be
// null), depth first in loop and pre-edge order. A DELETED face is not
// collected, nor are its loops followed; DELETED pre-edges and edges are not
// crossed, nor degenerate edges from feature version 1460, nor closed edges
// shorter than their tolerance from 2100. The march stays in the shell
// record given, whatever shell a loop names. The first failure ends it;
// faces collected so far stay.
TARVO_DB_API int TtFaceMrchToBnd(JsApplTopTable* tt, JsListObj* bndEdges, JsShell* shell, int face, JsListObj* faces);
// The same from one loop (with its siblings and inner loops).
TARVO_DB_API int TtLoopMrchToBnd(JsApplTopTable* tt, JsListObj* bndEdges, JsShell* shell, int loop, JsListObj* faces);
// *flag 1 when the edge starts and ends at one vertex and is shorter than the
// larger of the point tolerance and that vertex's tolerance.
TARVO_DB_API int TtEdgIsTinyClsd(JsApplTopTable* tt, int edge, int* flag);
