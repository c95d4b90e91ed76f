#pragma once
// The shape an edge belongs to, found through its vertices.
#include "DbApi.h"
#include "table/TopTable.h"

// The shape of the edge's start vertex, or of its end vertex when the start
// is -1. An edge without a vertex answers 1 without a log entry (the shape
// searches ask edge after edge); a null table or output is logged.
TARVO_DB_API int JkEdgGtShape(JsApplTopTable* tt, int edge, int* shape);
