#pragma once
// The hook of the drafting dimension tools whose operation is not built yet
// (src/README.md, Hooks): the geometry a dimension measures for one of its
// reference points, as one 2D curve (the sketches' CdDimGeomEval). While it
// is null, the 3D point of a dimension's reference fails with 1 and
// kDbErrNoService.
#include "DbApi.h"

struct JsGeomEnt;

struct JsCdDmCalls {
  // The measured geometry of the dimension's reference point index in bin
  // slot slot into *geom (the caller frees it with CdNrbFree).
  int (*dimGeomEval)(int slot, int index, JsGeomEnt* geom);
};
TARVO_DB_API extern JsCdDmCalls JgCdDmCalls;
