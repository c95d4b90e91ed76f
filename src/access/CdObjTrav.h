#pragma once
// Traversals of a root object by its class: its equations and its
// assembly. The classes' own traversals come through JgDbTargCalls
// (common/DbCallbacks.h); a class without such a traversal answers 0, one
// whose traversal is not installed fails (1, logged).
#include "DbApi.h"
#include "om/OmTypes.h"

// A sketch's, part's (equations, history objects, history: the first
// non-zero status ends), sheet's (all equations, then its own), equation
// set's or 2D block's equations; 1 when the handle names no object.
TARVO_DB_API int CdObjTravEq(JsObjHandle* h, JsObjMsg* record);
// The assembly of a part or animation; 1 (reported) when the handle names
// no object.
TARVO_DB_API int CdObjTravAssy(JsObjHandle* h, JsObjMsg* context);
// The layer objects of a part, sheet or animation (their layer traversal);
// other roots have none (0). 1 when the handle names no object.
TARVO_DB_API int CdObjTravLyr(JsObjHandle* h, JsObjMsg* msg);
