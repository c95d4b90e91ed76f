#pragma once
// The placement of an object pushed on the display's matrix stack by the
// index of its matrix object, for the drawing and picking of its members.
#include "DbApi.h"

// The pass block of message 104, which carries a placement down to the
// display objects: 30 words, the placement (a JsMat3) first, the wire
// attributes of the object passing it on in word 26.
constexpr int kCdPassBlockWords = 30;
constexpr int kCdPassBlockWireWord = 26;

// Pushes the current frame of the matrix object at index (CdObjGetMat) on
// the display's stack (CdPushMat), or the identity when index names no
// object that gives a frame; nothing for an index below 1 (0). 0, or 1 when
// the push fails. CdPopMat pops it.
TARVO_DB_API int CdMatPushMat(int index);
