#pragma once
// The pick-name check of a find by name (method 40): whether an object the
// pick record admits carries the name the record looks for.
#include "DbApi.h"
#include "om/OmTypes.h"

// msg->arg1 is the pick record (JsPickRec). 0 when the record's table of
// pickable classes does not admit the object's class, or its name (as
// CdObjGetName gives it, copied into the record's candidate name) differs
// from the record's wanted name; otherwise the record's test answers
// (called with the object and the message; 0 without a test). 1 (logged)
// for a null argument.
TARVO_DB_API int CdPickNameChk(JsObjHandle* h, JsObjMsg* msg);
