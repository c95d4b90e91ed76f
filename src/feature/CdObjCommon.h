#pragma once
// Handlers that every object class shares, installed by the master class
// registration.
#include "DbApi.h"
#include "om/OmTypes.h"

// Method 74, the filtered forward: arg1 points at an object filter
// (JsObjFilt) whose user word holds the message to forward. When the filter
// rejects the object: 0, nothing sent; otherwise the message goes to the
// object in the active bin and its status is the answer.
TARVO_DB_API int CdObjFiltFwdMsg(JsObjHandle* h, JsObjMsg* msg);
// Method 30, the default critical point: arg1 points at a point counter,
// arg2 at three doubles. Counter 0: the point becomes the origin; any other
// counter becomes -1 (no further point). 0.
TARVO_DB_API int CdObjCritPntDefault(JsObjHandle* h, JsObjMsg* msg);
// Method 25 of class 14: 99999 while the display pass is the object pick
// pass (drawKind 8 of the display settings), else 0.
TARVO_DB_API int CdClass14PickAnswer(JsObjHandle* h, JsObjMsg* msg);
