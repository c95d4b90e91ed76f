// The hook the healing calls (RepairHooks.h).
#include "repair/RepairHooks.h"

JsRepairCalls JgRepairCalls = {nullptr};
