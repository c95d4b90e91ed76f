#pragma once
// The number object's handlers that reach above its own folder: the remap
// after a copy or merge with its label, the value, the dump, the drawing,
// the pick and the label conversion.
#include "DbApi.h"

// The registrar of class 81 in the class table: CdNumClassSetup, then the
// remap (method 2): reference, text, point and input data mapped; a
// dimension of 1 or more mapped, one below -1 mapped by its size and stored
// negative again when the mapped index is above 1 (a mapped 1 stays 1: -1
// means no dimension); -1 and 0 stay; then the label's indices (CdLblMap,
// with the manager's identifier check on for the call). The object is
// marked changed first; 1 when that or the label's mapping fails. The value
// message (41, arg2 a JsObjNumRec): after the application's refresh the
// value, the sub-class as the kind and a unit that is set (0 or more) in
// word 7; 1 when the object is not a number. The dump (1). The drawing (6,
// 115, 117): the entity a label of two words or more names (the path of
// all words but the last activated, its last object drawn with the entity
// draw mode 3 and the active highlight -1, path environment and bin put
// back); while shown, the input data (1 or more) through the application's
// function 78 and the point (1 or more). The pick (25): while shown, the
// application's function 79, whose non-zero answer stands, then the point.
// The label conversion (49): JgDataHasDim raised for a number bound to a
// dimension (1 or more), then the label converted (CdGenericCvtLbl).
TARVO_DB_API void CdNumObjClassSetup();
