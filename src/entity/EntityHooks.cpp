// The hooks the small object classes call (EntityHooks.h).
#include "entity/EntityHooks.h"

JsTtChkCalls JgTtChkCalls = {};
