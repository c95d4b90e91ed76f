#pragma once
// The vertices two faces share.
#include "DbApi.h"
#include "table/TopTable.h"

// Appends the vertices that the faces faces[0] and faces[1] ({shell, face})
// share, each once and ascending, to *out (a plain list of int32, made with
// room and growth 10 when null). Nothing is added when the two have the same
// face index, or, from feature version 2310, when either has no loop. 1
// (logged for null arguments) when a face cannot be read or a list
// operation fails.
TARVO_DB_API int JkFacsGtShdVtxs(JsApplTopTable* tt, const JsXRef2 faces[2], JsListObj** out);
