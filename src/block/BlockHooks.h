#pragma once
// The hooks the blocks call before their callees exist or upward: the
// facets of a level of detail, the children of a hierarchical strip tree,
// the levels-of-detail builder of a point-index mesh, and the part's walks
// of its sketches (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "block/YePin.h"
#include "tess/StlFile.h"

struct JsCdBlockCalls {
  // The triangles of level of detail lod appended to set as STL facets (its
  // count and a new JkMemAlloc array). While null a level's STL output is
  // logged kDbErrNoService, 1.
  int (*lod2Stl)(JsObjHandle* lod, JsStlFacetSet* set);
  // The strip object and the left and right children of hierarchical strip
  // tree node index (each -1 when none); 1 for another class. While null the
  // pin loader's walk of a level of detail is logged kDbErrNoService, 1.
  int (*hierStripInqChild)(int index, int* strip, int* left, int* right);
  // Creates the levels of detail of a pin block from its mesh and attaches
  // them to the block's member group. While null a mirrored pin block keeps
  // no levels of detail (logged kDbErrNoService, 1).
  int (*pinToLod)(JK::PIN& pin, JsObjHandle* block);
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
