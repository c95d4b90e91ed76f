#pragma once
// The label-aware order of a face split's outer loops, which the loop sort
// of the face split uses when faces carry topological labels (labelling
// method 3 or more). The sort itself belongs to the intersection tables and
// is reached through JgIsectLoopOps until it is built.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// The intersection tables' label-aware loop sort: reorders the int32 loop
// indices of loops in place; 0 or a status.
struct JsIsectLoopOps {
  int (*sortLoopsByLabel)(JsApplTopTable* tt, JsListObj* loops);
};
extern TARVO_DB_API JsIsectLoopOps JgIsectLoopOps;

// Orders loops (int32 loop indices) by the labels of their faces through
// the slot. 1 (logged) for a null table or list; unset, 1 with Topo alert
// 913 and the list unchanged; else the sort's status.
TARVO_DB_API int SortLoopsByLabel(JsApplTopTable* tt, JsListObj* loops);
