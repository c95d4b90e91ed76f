// The hooks the drawing sheets call (SheetHooks.h).
#include "sheet/SheetHooks.h"

JsCdDrawingCalls JgCdDrawingCalls = {};
JsCdSheetDimCalls JgCdSheetDimCalls = {};
JsCdSheetAtCalls JgCdSheetAtCalls = {};
