// The hook of a debugging tool (DebugHooks.h).
#include "startup/DebugHooks.h"

JfDbgSlot* JgRemoteDebugger = nullptr;
