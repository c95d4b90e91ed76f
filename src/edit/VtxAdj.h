#pragma once
// A vertex's list of the edges that meet at it: removing one.
#include "DbApi.h"
#include "table/TopTable.h"

// Removes the first occurrence of edge from the vertex's edge list (clearing
// the vertex tolerance); with deleteWhenEmpty a vertex left without edges (or
// that had none) is deleted. A DELETED vertex is left alone.
TARVO_DB_API int JkVtxDrefEdg(JsApplTopTable* tt, int vtx, int edge, int deleteWhenEmpty);
