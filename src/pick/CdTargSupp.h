#pragma once
// Searches of the target through object filters: the objects of its
// history whose general attributes mark them (the third further attribute
// byte is 1), its first view of a name and its part's features by name. The
// target's names and its look-ups by UID are in access/CdTargName.h.
#include "DbApi.h"
#include "om/OmTypes.h"

// count := 0, list := null; visits the history (CdTargTravHist) collecting
// the marked objects: the count and an index array the caller frees
// (JkMemFree, null when none). 1 when the visit fails (nothing kept).
TARVO_DB_API int CdTargGetSupp(int* count, int** list);
// found := the first view of the target (CdTargTravViews) named name
// exactly, -1 when none; 1 when the visit fails.
int CdTargViewFind(const char* name, int* found);
// The target's view named name: h := {found or -1, null, 0}, 0; 1 when the
// views cannot be visited.
TARVO_DB_API int CdTargGetView(const char* name, JsObjHandle* h);
// A feature of the part target named name (CdGrpFindName): its history
// group, then the auxiliary group of the feature being regenerated, then the
// part's auxiliary group. h := {-1, null, 0} first. 0 (found or not); 1 when
// the target is not an active part or a search fails.
TARVO_DB_API int CdTargFindFtr(const char* name, JsObjHandle* h);
// A feature of the target's part (the target, or the part of a 2D sketch
// target) by name in its history group, with its UID when uid is given; the
// active slot is put back. Outputs optional and preset ({-1, null, 0},
// unset UID).
TARVO_DB_API int CdTargFtrByName(const char* name, JsObjHandle* h, JsUid* uid);
