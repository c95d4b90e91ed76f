// The hooks the drawing sheets call (SheetHooks.h).
#include "sheet/SheetHooks.h"

JsCdSheetAtCalls JgCdSheetAtCalls = {};
JsCdSheetAtIoCalls JgCdSheetAtIoCalls = {};
