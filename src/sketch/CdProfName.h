#pragma once
// Names for a 2D sketch's new objects and dimensions, the label of a copied
// sketch and the check for duplicate unique ids in its geometry.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The name (32 characters) of a new object of kind: the pending feature
// name when there is one (handed out once, the sketch untouched), else the
// kind's prefix and the reference-name counter, which is raised. Error 81
// and 1 for a kind outside 0..119.
constexpr int kCdPrfErrKind = 81;
constexpr int kCdPrfObjKindMax = 119;
TARVO_DB_API int CdProfObjName(JsObjHandle* sketch, int kind, char* name);
// Names a dimension of the sketch "<sketch>_d<counter>" and raises the
// dimension-name counter; the status of the failing call.
TARVO_DB_API int CdProfNameDim(JsObjHandle* sketch, JsObjHandle* dim);
// The label of a sketch a copy or pattern feature made: 1 and *label (11
// words of JkMemAlloc storage, the caller frees it), else 0 and null.
TARVO_DB_API int CdProfMkLbl(JsObjHandle* sketch, int32_t** label);
// Counts the geometry members that share a unique id with another and
// hands "Found %d duplicate id(s)." to the host; 0 after the class check.
TARVO_DB_API int CdProfChkDup(JsObjHandle* sketch);
// The count CdProfChkDup reports (a pair counts twice).
TARVO_DB_API int CdProfDupCount(JsObjHandle* sketch, int* count);
