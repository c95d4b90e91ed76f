#pragma once
// The vertex-buffer draw of a boundary-representation object: its face set
// (message 114) and its edge or shaded-edge set (message 117), kept in the
// display under the object's name and built on the first draw that finds
// none.
#include "DbApi.h"

// Draws the object at index of the active bin for message 114 or 117 from
// its buffer sets, building the missing one first; other messages do
// nothing. JgEscapeDisable is as it was afterwards. A face set that cannot
// be made is reported by prompt 2530 with the owning part's name; one
// whose faces could not all be added is deleted, so the next draw tries
// again. 0; 1 when adding the faces failed.
TARVO_DB_API int CdDispVBOBrepEdges(int index, int method);
