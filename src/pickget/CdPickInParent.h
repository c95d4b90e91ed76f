#pragma once
// Whether the entity an input item names lies in the active target's
// parent: the item's path walked from its start, the bins it reaches and
// the links it follows compared with the parent's.
#include "DbApi.h"

// 1 when the path of the input in field item of inputList lies in the
// active target's parent (the target itself when it has none): the path's
// start lands in the target's bin and the path is not absolute or begins
// with the parent; then each object word that links to a named object
// decides by whether that name is the parent's and the walk is still in
// the target's bin. 1 for an empty path or a kind -4 path; 0 without an
// active target, for a path that cannot be read or started, a parent that
// cannot be read, or a word that cannot be resolved or entered. The active
// bin and level are put back.
TARVO_DB_API int CdPickInParent(int inputList, int item);
