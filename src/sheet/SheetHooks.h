#pragma once
// The hooks the drawing sheets call: the attribute objects and
// drafting-style services not built yet (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The attribute object a new sheet holds that is not built yet: the hatch
// attribute object (class 122), made under a name derived from the sheet's
// (owner class 90, sheet name, out index). While it is null the sheet is
// not made (kDbErrNoService, 1, nothing left).
struct JsCdSheetAtCalls {
  int (*hatchAtCreate)(int ownerClass, const char* sheetName, int* index);
};
TARVO_DB_API extern JsCdSheetAtCalls JgCdSheetAtCalls;

// The attribute-object reads and writes a sheet's activation and
// deactivation call that are not built yet: the hatch attribute object
// (class 122, JsHatAtInfo), (object, record) -> 0 on success. While one is
// null its caller logs kDbErrNoService and fails (1) at that step.
struct JsHatAtInfo;
struct JsCdSheetAtIoCalls {
  int (*htatGet)(JsObjHandle* h, JsHatAtInfo* at);
  int (*htatSet)(JsObjHandle* h, const JsHatAtInfo* at);
};
TARVO_DB_API extern JsCdSheetAtIoCalls JgCdSheetAtIoCalls;
