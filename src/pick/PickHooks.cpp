// The hooks the pick paths call (PickHooks.h).
#include "pick/PickHooks.h"

// Defines each hook as null, so callers must test a pointer before calling it until start-up has
// installed it.
int (*JkDbPrtLbl)(const int* label, JsObjMsg* ctx) = nullptr;
JsDbLblCalls JgDbLblCalls = {};
int (*JkDbFtrInqTpl)(JsObjHandle* ftr, char* name) = nullptr;
JsDbPickListCalls JgDbPickListCalls = {};
JsDbPpathCalls JgDbPpathCalls = {};
JsCdLayerCalls JgCdLayerCalls = {};
JsDbFiltCalls JgDbFiltCalls = {};
JsDbFiltViewCalls JgDbFiltViewCalls = {};
