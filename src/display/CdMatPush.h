#pragma once
// The placement of an object pushed on the display's matrix stack by the
// index of its matrix object, for the drawing and picking of its members.
#include "DbApi.h"

// Pushes the matrix of the matrix object at index (CdObjGetMat) on the
// display's stack (CdPushMat); nothing for an index below 1. 0, or 1 when
// the matrix cannot be read or pushed (nothing pushed). CdPopMat pops it.
TARVO_DB_API int CdMatPushMat(int index);
