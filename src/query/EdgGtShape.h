#pragma once
#include "DbApi.h"
#include "table/TopTable.h"

// The shape of the edge's start vertex, or of its end vertex when the start
// is -1; 1 when the edge has no vertex.
TARVO_DB_API int JkEdgGtShape(JsApplTopTable* tt, int edge, int* shape);
