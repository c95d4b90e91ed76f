// The hooks the input records call (InputHooks.h).
#include "input/InputHooks.h"

int (*JkDbNcurvCreate)(const void* curve, int* index) = nullptr;
int (*JkDbPnt3InqGen)(JsObjHandle* h, JsInpGen* gen) = nullptr;
JsDbInpCalls JgDbInpCalls = {};
JsDbInpPartCalls JgDbInpPartCalls = {};
