#pragma once
// The hooks the part objects call upward: the layer objects of picking and
// the levels of detail of a point-index mesh (src/README.md, Hooks).
#include "common/DbHookTypes.h"

struct JsStlFacetSet;

struct JsDbLayerCalls {
  // The counts of the active target's objects on a layer, by kind: up to
  // eight into counts, how many into *n; 0 when they could be had. While
  // null a layer's object count is 0 (counts that cannot be had).
  int (*statCounts)(int layer, int counts[8], int* n);
};
TARVO_DB_API extern JsDbLayerCalls JgDbLayerCalls;

struct JsCdVisuCalls {
  // One level of detail of the mesh of nPts points (three doubles each) and
  // nTris triangles (three indices each) keeping keep triangles, written
  // into out as new STL facets (a JkMemAlloc block of the caller's); 0, or
  // non-zero with out untouched. While null a mesh query below the finest
  // level fails with Db 9012.
  int (*meshLod)(const double* pts, int nPts, const int32_t* tris, int nTris, int keep, JsStlFacetSet* out);
};
TARVO_DB_API extern JsCdVisuCalls JgCdVisuCalls;
