// The hooks the drawing sheets call (SheetHooks.h).
#include "sheet/SheetHooks.h"

JsDbBorderCalls JgDbBorderCalls = {};
JsCdDrawingCalls JgCdDrawingCalls = {};
JsCdSheetAtCalls JgCdSheetAtCalls = {};
