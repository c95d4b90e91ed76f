#pragma once
// The descendants of a face in the split and merge history of a table's face
// cross-reference table.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Fills list (element size 8, made by the caller) with *root followed by its
// descendants, breadth first: the pieces of every split of an entry and,
// from feature version 1230, the face it was merged into when that differs
// from it. An entry already listed is not listed again, so a cyclic history
// ends. Missing history adds nothing. 0; 1 for a null argument, a list of
// another element size or a failing list access (what was appended stays).
TARVO_DB_API int GetDescendents(JsApplTopTable* tt, const JsXRef2* root, JsListObj* list);
