#pragma once
// Texts of string objects (class 131): the layer a text names by the
// keyword "LAYER", and the substitution of one text for another, as the
// layer scan finds and renames the layers strings name.
#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

// The class of the string objects these operations take; its record is the
// text with its terminating 0.
constexpr int kCdStrObjClass = kCdClsPpathFilter;

// 1 when h is a string object whose text holds "LAYER", then an "=", and
// everything after that "=" to the end of the text equals name exactly;
// otherwise 0 (also for a null name, an object of another class or a record
// that holds no terminated text).
TARVO_DB_API int CdStrObjFindLayer(JsObjHandle* h, const char* name);
// Replaces the last occurrence of oldText in the text of string object h
// by newText (the layer name the scan renames ends the text; an earlier
// occurrence may lie inside the keyword), the new text sized to the result, and stores it as the
// object's record through the object manager (a before-image taken). 0,
// also when h is not a string object or the text does not hold oldText
// (nothing changed); 1 for a null handle, a null or empty oldText or a null
// newText (logged), or when the new record cannot be stored (the object as
// it was).
TARVO_DB_API int CdStrObjSubst(JsObjHandle* h, const char* oldText, const char* newText);
