// The hooks taking a pick calls (PickGetHooks.h).
#include "pickget/PickGetHooks.h"

JsDbFaceEchoCalls JgDbFaceEchoCalls = {};
