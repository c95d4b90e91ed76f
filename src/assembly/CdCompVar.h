#pragma once
// The object variables of component objects: message 27 reads (negated
// number) and writes (positive number) component fields by variable number.
// Internal to the folder: others reach it through CdObjVarGet/CdObjVarSet.
#include "om/OmTypes.h"

// Message 27 of class 88: arg1 the int32_t variable number, arg2 the value
// (read into, or written from; an int32_t for numbers and bytes, a char
// buffer of 256 bytes for names, the description text of variable 55, a
// JsMat3 for variable 7). A number the table does not hold is zeroed and
// nothing changes (0). Writes touch the component (CdDocCompTouch) unless
// the table says otherwise and change nothing when the value is unchanged;
// 1 when the mark is refused (nothing written) or a read-only variable is
// written (number kept, nothing changed).
int CdCompVarMsg(JsObjHandle* h, JsObjMsg* msg);
