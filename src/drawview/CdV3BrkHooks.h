#pragma once
// The hooks the break operations of the drawing views call: the break-line
// object (class 182) and the clipping, checking and labelling of later
// steps, not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"
#include "view/JsBreakLineAt.h"
#include "view/JsBreakLineInfo.h"

// The break-line object's attribute record and its info read (1 when the
// handle is no break line), the info written (positions only when attrOnly is 0; a layer of -3 follows the
// view, 0 takes the active layer; the geometry's attributes refreshed
// after), and the attributes of its geometry refreshed (1 when both line
// groups are empty) (21: break lines). A point of break `to` carried back
// over the breaks after `from` down to the unbroken place (list: break
// records, view units) (20: checking breaks). Each answers 0 on success.
// While one is null its caller logs kDbErrNoService and fails with 1 (the
// Hooks table).
struct JsCdV3BrkCalls {
  int (*getAt)(JsObjHandle* brk, JsBreakLineAt* at);
  int (*getInfo)(JsObjHandle* brk, JsBreakLineInfo* info);
  int (*setInfo)(JsObjHandle* brk, const JsBreakLineInfo* info, int attrOnly);
  int (*upGeomAttr)(JsObjHandle* brk);
  int (*testPnt)(int from, int to, double p[2], JsListObj* list);
};
TARVO_DB_API extern JsCdV3BrkCalls JgCdV3BrkCalls;
