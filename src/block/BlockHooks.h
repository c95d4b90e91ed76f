#pragma once
// The hooks the mesh blocks call before their callees exist: the facets of a
// level of detail, the children of a hierarchical strip tree and the colour
// picks of a block's pin (src/README.md, Hooks).
#include <vector>

#include "common/DbHookTypes.h"
#include "block/YePin.h"
#include "tess/StlFile.h"

struct JsPickRec;

struct JsCdBlockCalls {
  // The triangles of level of detail lod appended to set as STL facets (its
  // count and a new JkMemAlloc array). While null a level's STL output is
  // logged kDbErrNoService, 1.
  int (*lod2Stl)(JsObjHandle* lod, JsStlFacetSet* set);
  // The strip object and the left and right children of hierarchical strip
  // tree node index (each -1 when none); 1 for another class. While null the
  // pin loader's walk of a level of detail is logged kDbErrNoService, 1.
  int (*hierStripInqChild)(int index, int* strip, int* left, int* right);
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
