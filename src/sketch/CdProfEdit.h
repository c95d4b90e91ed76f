#pragma once
// Changes a 2D sketch makes around its members: deleting the dimensions and
// constraints that refer to an object, its echo, the grid toggle and the
// configuration key items.
#include "DbApi.h"
#include "om/OmTypes.h"

// Erases every dimension and 2D constraint that refers to object index; 1
// for a negative index or the first failure (objects erased before it stay
// erased).
TARVO_DB_API int CdProfDelRelatedDimAndCns(JsObjHandle* sketch, int index);
// Writes count items of four 32-bit words (each passed after the count as a
// const int32_t* to its four words) into the target sketch's echo object as
// a Cop3 stream, bit for bit; 1 for a count below 1, a null item or a
// failing step (the echo unchanged).
TARVO_DB_API int CdProfSetEcho(int count, ...);
// Empties the target sketch's echo object, without undo.
TARVO_DB_API int CdProfClearEcho();
// Switches the sketch's grid on (the saved style, else JgCdGridStyle, else
// 1) or off (saving the style); 0 after the touch.
TARVO_DB_API int CdProfTogGrid(JsObjHandle* sketch);
// The part-update callback of the configuration key-item chain: a chain
// below 0 is left; with suppression not held per configuration the chain
// is deleted (the field -1); else a chain other than 0 is brought up to
// date (CdPartKeyItemsUpd), whose status is answered.
TARVO_DB_API int CdProfPartUpdCb(JsObjHandle* sketch);
