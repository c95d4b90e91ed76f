#pragma once
// Internal to the folder: the dimension handlers that live in their own
// files, registered by the class's set-up.
#include "om/OmTypes.h"

// Method 77: the dimension placed by the matrix of argument 1.
int CdDimXformMsg(JsObjHandle* h, JsObjMsg* msg);

struct JsDimAttr;
struct JsDimInfo;
struct JsDimOut;

// The type a dimension is evaluated as: a radius value (-4) as a radius
// (43), a chamfer value (-11) as a chamfer (75), any other as itself.
inline int CdDimEvalType(int type) { return type == -4 ? 43 : type == -11 ? 75 : type; }

// The dimension read (mode 0) with its own attributes (into at) and
// evaluated once for its element lists (evaluation mode 3, output mode 2)
// into out; the caller frees info and out on every path.
int CdDimEvalOwn(JsObjHandle* h, JsDimInfo* info, JsDimAttr* at, JsDimOut* out);
