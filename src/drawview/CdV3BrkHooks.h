#pragma once
// The hooks the break operations of the drawing views call: the checking,
// clipping and labelling of later steps, not built yet (src/README.md,
// Hooks).
#include "common/DbHookTypes.h"
#include "core/JkList.h"

// A point of break `to` carried back
// over the breaks after `from` down to the unbroken place (list: break
// records, view units) (20: checking breaks). Each answers 0 on success.
// While one is null its caller logs kDbErrNoService and fails with 1 (the
// Hooks table).
struct JsCdV3BrkCalls {
  int (*testPnt)(int from, int to, double p[2], JsListObj* list);
};
TARVO_DB_API extern JsCdV3BrkCalls JgCdV3BrkCalls;
