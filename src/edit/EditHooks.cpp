// The hooks the topology editing calls (EditHooks.h).
#include "edit/EditHooks.h"

JsDbHoleCalls JgDbHoleCalls = {};
