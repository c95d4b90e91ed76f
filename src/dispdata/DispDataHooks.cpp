// The hook tables of the material shaders and the quick annotations,
// empty until their providers fill them, and the debugging tool's table.
#include "dispdata/DispDataHooks.h"

JsCdShdrCalls JgCdShdrCalls{};
JsCdPuCalls JgCdPuCalls{};
JfDbgSlot* JgRemoteDebugger = nullptr;
