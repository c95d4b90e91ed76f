#pragma once
// Messages to the active target object (add an object to it, clear its
// display, regenerate the shared topology table from it) and the questions
// about a part target's history, kernel bodies and lights.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsApplTopTable;

// Adds the object to the target (message 31), then makes the target its
// parent (message 36): a sheet's active drawing instead for objects other
// than drawings, views, layers and folders (169, 153, 67, 172); nothing
// more while a custom feature that is the object's parent is edited. Then
// the application's function 134 (object, flag). 1 when a message fails.
TARVO_DB_API int CdTargAddTo(JsObjHandle* obj, int flag);
// Message 96 (word 1 -> value) to the target; 0 when there is no target.
TARVO_DB_API int CdTargClearDisp(int value);
// The shared table regenerated from the target (an animation: from its
// parent), then *table (when given) := JgTt, the table in force after the
// call, on every path (the regeneration may free the one held before). 1
// when the target cannot be made ready; a failing regeneration's status
// with the table it left.
TARVO_DB_API int CdTargUpdTt(JsApplTopTable** table);
// idx := -1; 1 for an inactive target or one that cannot be made active; a
// part's history group, 0 for other targets.
TARVO_DB_API int CdTargHistIdx(int* idx);
// idx := -1; the last member of a part's history group.
TARVO_DB_API int CdTargHistLastIdx(int* idx);
// The first member of an active part target's history group when it is a
// profile entity's backup (answer 2), else 0. Slot restored.
TARVO_DB_API int CdTargExplicitDataIdx();
// 0 for an index below 1 or no target object; else whether the feature of
// the target's bin is an assembly feature.
TARVO_DB_API int CdTargBinFtrIsAsmFtr(int ftrIdx);
// The kernel bodies of a part target, -1 otherwise. Slot restored.
TARVO_DB_API int CdTargGetKernelBrepIdx();
TARVO_DB_API int CdTargGetKernelVisuIdx();
// For a part target, deletes the vertex buffers of its current state's
// history object group (0 when it has none); 0 for other targets and
// without one. 1 (logged) when either service is missing or the group
// cannot be read. Slot restored.
TARVO_DB_API int CdTargUpdHistObjDisp();
// Suppresses or shows every light of the target's light group (variable
// 190) by the light toggle, then flips the toggle (it starts at 1, so two
// calls put the lights back). 1 when the group cannot be listed.
TARVO_DB_API int CdTargLiteVis();
