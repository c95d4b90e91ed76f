#pragma once
// The hooks the drawing tables' low folder calls upward (src/README.md,
// Hooks): the texture coordinates of a face are the part's, which lies
// above.
#include "DbApi.h"
#include "om/OmTypes.h"

// CdFaceTMapUpd (the face's facet data built again with its texture
// coordinates: 0, 1 when that fails) and CdFaceInqTexPairs (its shading
// vertices' count and a new JkMemAlloc array of their 2 count texture
// floats: 0, 1 with both outputs 0), filled by the part objects at start-up.
// While one is null CdTMapUpdateST logs kDbErrNoService and leaves its
// outputs untouched.
struct JsCdTMapFaceCalls {
  int (*tmapUpd)(JsObjHandle* face);
  int (*texPairs)(JsObjHandle* face, int* count, float** pairs);
};
TARVO_DB_API extern JsCdTMapFaceCalls JgCdTMapFaceCalls;
