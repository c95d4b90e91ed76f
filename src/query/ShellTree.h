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
// Whether the shell is closed: every live pre-edge of the loop trees of its
// live faces uses an edge that is a seam, degenerate, or used at least twice.
// *status gets 0, 1 for a DELETED shell or a loop without a pre-edge list, or
// the status of a record that cannot be read; the answer is then 0. A shell
// without a face list is open, one with no faces closed.
TARVO_DB_API int JkShlIsClsd(JsApplTopTable* tt, int shell, int* status);
