// The hooks the display data call (DisplayHooks.h).
#include "display/DisplayHooks.h"

JsDbDispPartCalls JgDbDispPartCalls = {};
JsCdPickListCalls JgCdPickListCalls = {};
JsCdPickDataCalls JgCdPickDataCalls = {};
JsCdPickEchoCalls JgCdPickEchoCalls = {};
JsCdPickPathCalls JgCdPickPathCalls = {};
JsCdPickDispCalls JgCdPickDispCalls = {};
JsCdLiteCalls JgCdLiteCalls = {};
