// The hooks the curve objects call (CurveHooks.h).
#include "curve/CurveHooks.h"

JsDbPnt3LinkCalls JgDbPnt3LinkCalls = {};
JsDbDrawTableCalls JgDbDrawTableCalls = {};
JsCdMatEvalCalls JgCdMatEvalCalls = {};
JsCdCop2Calls JgCdCop2Calls = {};
