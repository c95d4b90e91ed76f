#pragma once
// The shape and the shell an edge belongs to.
#include "DbApi.h"
#include "table/TopTable.h"

// The shape of the edge's start vertex, or of its end vertex when the start
// is -1. An edge without a vertex answers 1 without a log entry (the shape
// searches ask edge after edge); a null table or output is logged.
TARVO_DB_API int JkEdgGtShape(JsApplTopTable* tt, int edge, int* shape);
// The shell of the edge's first live use: the shell of the face of the loop
// of the first pre-image whose loop and pre-edge are live; -1 with 0 for an
// edge without a live use (a wire edge). shell may be null. 1 when the edge
// or a record on the way cannot be read (-1 written; a null table logged).
TARVO_DB_API int JkEdgGtShlIndx(JsApplTopTable* tt, int edge, int* shell);
