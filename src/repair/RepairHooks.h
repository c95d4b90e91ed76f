#pragma once
// The hooks the healing calls, both provided by the shell operations
// (src/README.md, Hooks): the rebuild of an edge from two or more pre-edges
// and the pre-edge of an edge on a face.
#include "common/DbHookTypes.h"

struct JsNurbSurf;

struct JsEdgHealOps {
  // The rebuild of an edge of n >= 2 pre-edges ({loop, pre-edge}, their uv
  // curves and surfaces): a new 3D curve and m pre-edges, each with a new uv
  // curve (the curve, both arrays and their curves the caller's). The
  // healing passes option 1; nSamples is handed on to the averaging as its
  // sample count's floor.
  int (*healEdgFromPEs)(double tol, JsApplTopTable* tt, int option, int nSamples, int edge, JsNurbCurv* edgCrv,
                        int n, const JsXRef2* pEdgs, JsNurbCurv** uvCrvs, JsNurbSurf** srfs, JsNurbCurv** newCrv,
                        int* m, JsXRef2** newPEdgs, JsNurbCurv*** newUvCrvs);
};
// Null until the shell operations' rebuild is built.
TARVO_DB_API extern JsEdgHealOps JgEdgHealOps;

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
