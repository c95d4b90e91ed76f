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
// Gives the component an identity matrix object (CdMatCreate) in the
// matrix field when it holds none (below 1); the component is touched and
// the matrix deleted again when the mark is refused. 0 when the field holds
// one; 1 for another class, a missing matrix service (logged with who) or a
// failed step, the field then unchanged.
int CdCompEnsureMat(JsObjHandle* h, int32_t JsCdComp::*field, const char* who);
