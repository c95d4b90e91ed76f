#pragma once
// The record of a live component object (class 88) behind a handle, shared
// by the component's operations and handlers. Internal to the folder.
#include "assembly/CdComp.h"
#include "om/OmTypes.h"

// The record of a live class-88 object of bin (null: the active bin) after
// the class check (reported unless quiet); null for another class, a dead
// object or a short record. h is refreshed.
JsCdComp* CdCompRecOf(JsObjBin* bin, JsObjHandle* h, bool quiet = false);
// The bin a handle's object lives in (the active bin when it names none).
JsObjBin* CdCompBinOf(const JsObjHandle* h);
// Marks the component of h changed (CdDocCompTouch in its bin) and
// refreshes h; 1 when the mark is refused.
int CdCompTouch(JsObjHandle* h);
