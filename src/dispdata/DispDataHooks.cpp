// The hook tables of the display-data objects and the quick annotations,
// empty until their providers fill them, and the debugging tool's table.
#include "dispdata/DispDataHooks.h"

JsCdDispDataCalls JgCdDispDataCalls{};
JsCdShdrCalls JgCdShdrCalls{};
JsCdPuCalls JgCdPuCalls{};
JfDbgSlot* JgRemoteDebugger = nullptr;
