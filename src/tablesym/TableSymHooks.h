#pragma once
// The hooks the drawing tables call: operations not built yet or not yet
// reached directly (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsGeomEnt;
struct JsCdTblFmt;
struct JsDimInfo;

// CdObj137DataGet (an old table attribute object, class 137, read into a
// format, its format-text and column-format-group indices handed back (0
// as -1) and cleared in it; 1 for another class; the sheets lie above):
// while null the sheet upgrade's fold of that object fails, logged
// kDbErrNoService, 1, the table unchanged.
struct JsCdTblCalls {
  int (*obj137DataGet)(int index, JsCdTblFmt* out, int* text1, int* colFmtGroup);
};
TARVO_DB_API extern JsCdTblCalls JgCdTblCalls;

// The geometry curve of a dimension (its index; *curve filled, released
// with CdNrbFree without an object), which no operation yet gives: while
// null the surface orientation of a point on a dimension of a sheet logs
// kDbErrNoService and answers 1 with the angle 0.
struct JsCdSymOriCalls {
  int (*dimCurve)(int dim, JsGeomEnt* curve);
};
TARVO_DB_API extern JsCdSymOriCalls JgCdSymOriCalls;
