#pragma once
// The hooks the drawing sheets call: the drawing operations, attribute
// objects and drafting-style services not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The drawing operations of the sheet subsystem that sheets and drawings
// call before they are built: the next view label of a drawing (drawing, size,
// in/out label), the scale applied to a drawing's views and dimensions,
// and the shell (or part) a drawing view shows (view index, electrode flag
// -> the object's index, -1 none). Each other answers 0 on success. While
// one is null its caller logs kDbErrNoService and takes the step as failed
// (each caller says what that leaves).
struct JsDrawingData;
struct JsCdDrawingCalls {
  int (*nextLabel)(JsObjHandle* drawing, int size, char* label);
  int (*scaleApply)(JsObjHandle* drawing, double scale);
  int (*partShellGet)(int view, int electrode);
};
TARVO_DB_API extern JsCdDrawingCalls JgCdDrawingCalls;

// The attribute objects a new sheet holds that are not built yet: the text
// (class 110) and table (class 167) attribute objects and the hatch
// attribute object (class 122), each made under a name derived from the
// sheet's (owner class 90, sheet name, out index). While one is null the
// sheet is not made (kDbErrNoService, 1, nothing left).
struct JsCdSheetAtCalls {
  int (*textAtCreate)(int ownerClass, const char* sheetName, int* index);
  int (*hatchAtCreate)(int ownerClass, const char* sheetName, int* index);
  int (*tableAtCreate)(int ownerClass, const char* sheetName, int* index);
};
TARVO_DB_API extern JsCdSheetAtCalls JgCdSheetAtCalls;
