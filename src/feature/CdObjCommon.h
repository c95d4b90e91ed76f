#pragma once
// Handlers that every object class shares, installed by the master class
// registration.
#include "DbApi.h"
#include "om/OmTypes.h"

// Method 74, the filtered forward: arg1 points at an object filter
// (JsObjFilt) whose user word holds the message to forward. When the filter
// rejects the object: 0, nothing sent; otherwise the message goes to the
// object in the active bin and its status is the answer. A null handle,
// message or carried message: 1 (logged).
TARVO_DB_API int CdObjFiltFwdMsg(JsObjHandle* h, JsObjMsg* msg);
// Method 30, the default critical point: arg1 points at a point counter,
// arg2 at three doubles. Counter 0: the point becomes the origin; any other
// counter becomes -1 (no further point). 0, or 1 (logged) for a null
// message, counter or point.
TARVO_DB_API int CdObjCritPntDefault(JsObjHandle* h, JsObjMsg* msg);
// Answer of method 25 of class 14 that leaves the hit to the pick traversal.
constexpr int kCdPickLeftToTraversal = 99999;

// Method 25 of class 14: kCdPickLeftToTraversal while the display pass is the
// object pick pass (drawKind 8 of the display settings), else 0 (also when
// the display settings cannot be read, logged).
TARVO_DB_API int CdClass14PickAnswer(JsObjHandle* h, JsObjMsg* msg);
// The display passes (6, 114, 115, 117) of class 14: a placeholder draws
// nothing and answers 0, so that an owner drawing its echo or an emptied
// display object goes on.
TARVO_DB_API int CdClass14DispAnswer(JsObjHandle* h, JsObjMsg* msg);

// Method 54, the dimension of an object: writes 2 (CdObjDimAnswer2) or 3
// (CdObjDimAnswer3) into the int arg2 points at; 0, or 1 (logged) for a null
// message or output.
TARVO_DB_API int CdObjDimAnswer2(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdObjDimAnswer3(JsObjHandle* h, JsObjMsg* msg);
