// The hooks the drawing sheets call (SheetHooks.h).
#include "sheet/SheetHooks.h"

JsCdDrawingCalls JgCdDrawingCalls = {};
JsCdSheetAtCalls JgCdSheetAtCalls = {};
JsCdSheetAtIoCalls JgCdSheetAtIoCalls = {};
