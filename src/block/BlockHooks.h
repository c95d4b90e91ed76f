#pragma once
// The hooks the blocks call upward: the part's walks of its sketches
// (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The sketches of a part reached by a block walk (part handle, the walk's
// method-11 record -> the walk's status): the part's sketches with their
// features, and its history replay. While null a part contributes no block
// references to a copy, and the labels of a part are not rewritten (1,
// logged) when geometry moves into or out of a block.
struct JsCdBlockPartCalls {
  int (*partTravProf)(JsObjHandle* part, JsObjMsg* msg);
  int (*partTravReplay)(JsObjHandle* part, JsObjMsg* msg);
};
TARVO_DB_API extern JsCdBlockPartCalls JgCdBlockPartCalls;
