#pragma once
// Small shell queries of sewing and face merging: the top-level shells of a
// set of shells, and the number of live faces of a shell.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Adds to *out (an int32 list, made with room and growth 10 when null) the
// top-level shell (JkShlGetTopShl) of every shell of the int32 list shells,
// each top shell once. flag 0 iterates the live shells of the list; any
// other value lets DELETED shells through as well. 0 at the normal end of
// the list; 1 for a null table, list or output, or when the iteration ends
// with a failure; a failing top-shell query or list store passes its status
// up (the shells added before stay).
TARVO_DB_API int JkShlsGetTopShls(JsApplTopTable* tt, JsListObj* shells, int flag, JsListObj** out);
// *count := the number of faces of the shell that are not DELETED (0 first;
// 0 for a shell without a face list). 1 for a null table or count, a table
// without a shell list, or an index outside it.
TARVO_DB_API int JkShlGetNumFace(JsApplTopTable* tt, int shell, int* count);
