#pragma once
// Shape and shell tree queries.
#include "DbApi.h"
#include "table/TopTable.h"

// Appends the shell, its following siblings, the siblings' nested shells
// (last sibling's first) and the shell's own nested shells to list (int32
// elements); DELETED shells are not listed and end the chain they stand in.
TARVO_DB_API int ShlGetShls(JsListObj* shells, int shell, JsListObj* list);
// The shape holding a loop (through its edges' vertices) or a shell (through
// its faces' loops, else by searching the shape trees). shape := -1 first; 1
// when not found, an answer without a log entry. A null table or output, or
// a damaged (cyclic) shell tree, gives 1 with one.
TARVO_DB_API int JkLpGtShape(JsApplTopTable* tt, int loop, int* shape);
TARVO_DB_API int JkShlGtShape(JsApplTopTable* tt, int shell, int* shape);
// Links the shell at the end of the shape's top-level chain (the shell keeps
// its own shl_nxt); 1 on a cyclic chain, nothing changed.
TARVO_DB_API int JkShpAtchShl(JsApplTopTable* tt, int shape, int shell);
