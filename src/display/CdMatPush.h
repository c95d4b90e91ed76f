#pragma once
// The placement of an object pushed on the display's matrix stack by the
// index of its matrix object, for the drawing and picking of its members.
#include "DbApi.h"

// Pushes the current frame of the matrix object at index (CdObjGetMat) on
// the display's stack (CdPushMat), or the identity when index names no
// object that gives a frame; nothing for an index below 1 (0). 0, or 1 when
// the push fails. CdPopMat pops it.
TARVO_DB_API int CdMatPushMat(int index);
