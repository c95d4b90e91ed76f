// The hook table of the quick annotations, empty until its provider fills
// it, and the debugging tool's table.
#include "dispdata/DispDataHooks.h"

JsCdPuCalls JgCdPuCalls{};
JfDbgSlot* JgRemoteDebugger = nullptr;
