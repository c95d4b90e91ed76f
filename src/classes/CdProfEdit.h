#pragma once
// Changes a 2D sketch makes around its members: deleting the dimensions and
// constraints that refer to an object, its echo, the grid toggle and the
// display scale of a sketch in a drawing view.
#include "DbApi.h"
#include "om/OmTypes.h"

// Erases every dimension and 2D constraint that refers to object index; 1
// for a negative index or the first failure (objects erased before it stay
// erased).
TARVO_DB_API int CdProfDelRelatedDimAndCns(JsObjHandle* sketch, int index);
// Writes count items of four words into the target sketch's echo object as
// a Cop3 stream; 1 for a count below 1, missing items or a failing step.
TARVO_DB_API int CdProfSetEcho(int count, ...);
// Empties the target sketch's echo object, without undo.
TARVO_DB_API int CdProfClearEcho();
// Switches the sketch's grid on (the saved style, else JgCdGridStyle, else
// 1) or off (saving the style); 0 after the touch.
TARVO_DB_API int CdProfTogGrid(JsObjHandle* sketch);
// The display scale factor of a sketch in a drawing view: 1 / the length of
// its matrix's y axis; 1.0 for an index that is not a sketch; unchanged
// when the sketch has no view parent, its matrix cannot be read or its y
// axis has length 0.
TARVO_DB_API int CdAdjustDispScale(JsObjHandle* sketch);
// The part-update callback of the configuration key-item chain.
TARVO_DB_API int CdProfPartUpdCb(JsObjHandle* sketch);
