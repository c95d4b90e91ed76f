#pragma once
// Links between objects: the parent.
#include "DbApi.h"
#include "om/OmTypes.h"

// *parent := {-1, null, 0}, then method 33 fills it; the message status.
// A null parent: 1 (logged), nothing sent.
TARVO_DB_API int CdObjGetPar(JsObjHandle* h, JsObjHandle* parent);
