// The hook table of the display-data objects, empty until its provider
// fills it.
#include "dispdata/DispDataHooks.h"

JsCdDispDataCalls JgCdDispDataCalls{};
JsCdShdrCalls JgCdShdrCalls{};
