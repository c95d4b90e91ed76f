#pragma once
// The hooks the drawing views call for the sheet objects their lists hold
// whose operations are not built yet: a break line's attribute record and
// the refresh of its geometry's attributes (break-line objects)
// (src/README.md, Hooks).
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsBreakLineAt;

// Each answers 0 on success. While one is null its caller logs
// kDbErrNoService and says what it leaves (the Hooks table).
struct JsCdV3ObjCalls {
  int (*brkLnGetAt)(JsObjHandle* brk, JsBreakLineAt* at);
  int (*brkLnUpGeomAttr)(JsObjHandle* brk);
};
TARVO_DB_API extern JsCdV3ObjCalls JgCdV3ObjCalls;
