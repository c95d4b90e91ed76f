#pragma once
// Internal to the folder: the expression that overrides an object's stored
// suppression per configuration, kept as the object's inherited string
// (class 3, kind 120), shared by the classes that answer methods 124/125.
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

// The text of the object's inherited expression string (active bin), ""
// when there is none.
const char* CdCfgInhExpr(JsObjHandle* h);
// A non-empty expression stored in the inherited string (the string changed,
// or made and inherited) and evaluated: *flag := 1 when its magnitude is
// above 0.5, else 0. An empty or null expression changes nothing (0). 1 when
// a step fails; h refreshed on success.
int CdCfgStoreExpr(JsObjHandle* h, const char* expr, int* flag);

}  // namespace Halvern::Tarvo::Db
