#pragma once
// The expression that overrides an object's stored suppression per
// configuration, kept as the object's inherited string (class 3, kind 120):
// what the classes that answer methods 124 and 125 read, store and weigh.
#include "DbApi.h"
#include "om/OmTypes.h"

// The text of the object's inherited expression string (active bin), ""
// when there is none (also for a null handle).
TARVO_DB_API const char* CdCfgInhExpr(JsObjHandle* h);
// A non-empty expression stored in the inherited string (the string changed,
// or made and inherited) and evaluated: *flag := 1 when its magnitude is
// above 0.5, else 0. An empty or null expression changes nothing (0). 1 when
// a step fails (the expression may then be stored without a flag); 1
// (logged) for a null handle or flag.
TARVO_DB_API int CdCfgStoreExpr(JsObjHandle* h, const char* expr, int* flag);
