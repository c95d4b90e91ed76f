#pragma once
// Merging every shape of a table into the first one.
#include "DbApi.h"
#include "table/TopTable.h"

// Appends the shell chain of every later live shape with shells after the
// last shell of the first shape's chain (that shell touched), clears and
// deletes the shape, and gives every live vertex the first shape (below
// feature version 2000 touching it). A first shape without shells: 0,
// nothing done. 1 when the first shape or its first shell is DELETED, a
// DELETED shell is met on a chain, or a chain runs longer than the shell
// list; else a failing call's status (shapes merged before stay merged).
TARVO_DB_API int JkShapeCollapse(JsApplTopTable* tt);
