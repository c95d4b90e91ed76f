#pragma once
// The display-time pick of one candidate object (or, later, its feature).
#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/CdPickRec.h"

// Offers the object to the pick record's callback under an object lock and
// stores the callback's answer in *result; returns the unlock's status.
// matPushed (may be null) is the caller's pushed-matrix flag, which the
// feature pick pops. 1 (logged) for a null handle, record or result, or a
// record without a callback.
TARVO_DB_API int CdPickObjOrFtr(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec, int* result, int* matPushed);
