#pragma once
// Internal to the folder: the dimension handlers that live in their own
// files, registered by the class's set-up.
#include "om/OmTypes.h"

// Method 77: the dimension placed by the matrix of argument 1.
int CdDimXformMsg(JsObjHandle* h, JsObjMsg* msg);
