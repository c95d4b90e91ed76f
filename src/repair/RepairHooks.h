#pragma once
// The hook the healing calls, provided by the shell operations
// (src/README.md, Hooks): the pre-edge of an edge on a face.
#include "common/DbHookTypes.h"

// The pre-image of edge that lies on the face {shell, face}, the one whose
// point at the edge parameter t lies nearer uv when the face uses the edge
// twice (a seam): (table, edge, face, shell, uv, t, out pre-edge, out loop;
// both -1 when none) -> status. Null until the shell operations fill it;
// while null the intersection direction at a point on an edge fails with 1
// (Topo alert 913).
struct JsRepairCalls {
  int (*edgFcGetUvPe)(JsApplTopTable* tt, int edge, int face, int shell, const JsPoint2* uv, double t, int* pe,
                      int* loop);
};
TARVO_DB_API extern JsRepairCalls JgRepairCalls;
