#pragma once
// The hooks the drawing tables call: operations not built yet or not yet
// reached directly (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsGeomEnt;

// The geometry curve of a dimension (its index; *curve filled, released
// with CdNrbFree without an object), which no operation yet gives: while
// null the surface orientation of a point on a dimension of a sheet logs
// kDbErrNoService and answers 1 with the angle 0.
struct JsCdSymOriCalls {
  int (*dimCurve)(int dim, JsGeomEnt* curve);
};
TARVO_DB_API extern JsCdSymOriCalls JgCdSymOriCalls;
