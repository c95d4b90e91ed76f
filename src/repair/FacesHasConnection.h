#pragma once
// Whether two sets of faces touch: a vertex that a face of each set uses.
#include "DbApi.h"
#include "table/TopTable.h"

// *connected = 1 when some vertex of a face of faces1 (nFirst faces
// {shell, face}) is also a vertex of a face of faces2, else 0 (cleared
// first). 0 when answered. 1 (logged) for a null table or output, a negative
// count or a null array with a positive count; 1 when a face's vertices
// cannot be gathered or read, logged with "src\face\JkFacesHasConnection"
// and the line (32 and 37 for the first set, 47 and 52 for the second).
// Changes nothing.
TARVO_DB_API int JkFacesHasConnectedVtx(JsApplTopTable* tt, int nFirst, const JsXRef2* faces1, int nSecond,
                                        const JsXRef2* faces2, int* connected);
