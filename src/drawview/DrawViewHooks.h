#pragma once
// The hooks the drawing views call: the drafting-style services and the
// drawing-view operations of later steps not built yet (src/README.md,
// Hooks).
#include "common/DbHookTypes.h"

// The view styles: the view-style kind (1 to 9) of a view type with its
// projection source, and a view attribute record filled from the style its
// style id names (1 to 128 a stored style, 0 the standard's default, -128
// the current one; 0 on success). While either is null the callers take
// the library's default instead (the upgrade of a view's category 17).
struct JsV3Attr;
struct JsCdView3StyCalls {
  int (*typToStyTyp)(int viewType, int projSrc);
  int (*attrGetByStyle)(int kind, JsV3Attr* attr);
};
TARVO_DB_API extern JsCdView3StyCalls JgCdView3StyCalls;
