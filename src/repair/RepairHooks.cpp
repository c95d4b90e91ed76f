// The hook the healing calls (RepairHooks.h).
#include "repair/RepairHooks.h"

JsEdgHealOps JgEdgHealOps = {nullptr};
