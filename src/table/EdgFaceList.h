#pragma once
// The faces around an edge, whether an edge is open, and the first live
// pre-edge of a loop.
#include "DbApi.h"
#include "table/TopTable.h"

// For every pre-image of the edge in list_img order, the face position and
// the shell of the loop holding it, in two new plain lists of int32, and
// their count. 1 when the edge cannot be read, has no list_img or a list
// operation fails; both lists are then deleted and null.
TARVO_DB_API int JkEdgGetFaces(JsApplTopTable* tt, int edge, JsListObj** faces, JsListObj** shells, int* count);
// The loops' face_indx of every pre-image of the edge in list_img order (a
// seam names its face twice) as a new array the caller frees with
// JkMemFree, null with count 0 for none. 1 for an edge without list_img,
// else a fetch status; outputs untouched on failure.
TARVO_DB_API int JkEdgGetFaces2(JsApplTopTable* tt, int edge, JsXRef2** faces, int* count);
// 1 when the edge has exactly one pre-image, else 0 (also unreadable).
// A failure reads as no: the answer is fixed as yes/no.
TARVO_DB_API int JkEdgIsOpen(JsApplTopTable* tt, int edge);
// The loop's first pre-edge that is not DELETED: loop record, position and
// record to the outputs given (each may be null); 0 when found, else 1 with
// null, -1 and null.
TARVO_DB_API int JkLoopGetPEdg(JsApplTopTable* tt, int loop, JsLoop** loopOut, int* position, JsPreEdge** peOut);
