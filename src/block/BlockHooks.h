#pragma once
// The hooks the mesh blocks call before their callees exist: the facets of a
// level of detail, the children of a hierarchical strip tree, the
// levels-of-detail builder of a point-index mesh and the drawing and
// picking of a block's pin (src/README.md, Hooks).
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
  // Draws the pin of block (its vertex-buffer list); 0, or 1 when drawing
  // failed. While null a pin block's draw is logged kDbErrNoService, 1.
  int (*pinListDraw)(JsObjHandle* block);
  // Picks the pin of block with the pick message: 99999 a hit, else 0.
  // While null a pin block's pick is logged kDbErrNoService, 1.
  int (*pickPin)(JsObjHandle* block, JsObjMsg* msg);
};
TARVO_DB_API extern JsCdBlockCalls JgCdBlockCalls;
