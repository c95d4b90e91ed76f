// The hooks the part objects call (PartHooks.h).
#include "part/PartHooks.h"

JsDbLayerCalls JgDbLayerCalls = {};
