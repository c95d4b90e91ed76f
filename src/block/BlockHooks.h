#pragma once
// The hooks the blocks call before their callees exist or upward: the
// levels-of-detail builder of a point-index mesh, the colour picks of a
// block's pin, and the part's walks of its sketches (src/README.md, Hooks).
#include <vector>

#include "common/DbHookTypes.h"
#include "block/YePin.h"

struct JsPickRec;

struct JsCdBlockCalls {
  // Creates the levels of detail of a pin block from its mesh and attaches
  // them to the block's member group. While null a mirrored pin block keeps
  // no levels of detail (logged kDbErrNoService, 1).
  int (*pinToLod)(JK::PIN& pin, JsObjHandle* block);
  // The faces of block's pin under the record's pick point (a colour pick
  // of kind 1, the closest at the pick point) into *faces. While null a pin
  // pick collects no faces (logged kDbErrNoService; the block not hit).
  int (*pickPinList)(JsObjHandle* block, JsPickRec* rec, std::vector<int>* faces);
  // The entities of block's pin under pixel (x, y) into *ids (empty: a
  // miss). While null an entity-level pin pick misses (logged
  // kDbErrNoService).
  int (*pickPinColor)(JsObjHandle* block, float x, float y, std::vector<int>* ids);
};
TARVO_DB_API extern JsCdBlockCalls JgCdBlockCalls;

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
