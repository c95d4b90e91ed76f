#pragma once
// The hook the healing calls, provided by the shell operations
// (src/README.md, Hooks): the rebuild of an edge from two or more pre-edges.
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
