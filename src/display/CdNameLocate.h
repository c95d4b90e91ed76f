#pragma once
// Whether a name is free under the active target: locating an object by
// name in the target's display, and the in-use test of the name rule.
#include "DbApi.h"
#include "om/OmTypes.h"

// index := -1, then the object of the target's display named text
// (CdTargFindName), components taking part only when includeComponents is
// not 0 (the pick filter's entry for components is switched off for the
// search and put back). index := the last entry of a path of two or more
// entries. 0 when the search ran (index -1 when nothing was found), 1 when
// it failed.
TARVO_DB_API int CdNameLocate(const char* text, int includeComponents, int* index);
// 1 when the name is invalid (CdNameIsOkUtil on its text within its
// capacity, in mode) or already names an object under the target (error 84
// with the name, unless mode is 0); 0 when it is free.
TARVO_DB_API int CdNameInUse(JsOmName* name, int mode);
