// The hooks the drawing views call for the sheet objects of their lists
// (DrawViewObjHooks.h).
#include "drawview/DrawViewObjHooks.h"

JsCdV3ObjCalls JgCdV3ObjCalls = {};
