#pragma once
// The placement of an object pushed on the display's matrix stack by the
// index of its matrix object, for the drawing and picking of its members.
#include <cstdint>

#include "DbApi.h"
#include "access/JsObjGenAt.h"

// The pass block of message 104, which carries a placement down to the
// display objects: 30 words, the placement (a JsMat3) first, the wire
// attributes of the object passing it on in word 26.
constexpr int kCdPassBlockWords = 30;
constexpr int kCdPassBlockWireWord = 26;

// The copy of a pass block an object hands on: the display object at the
// end may read the block as a wire template (its explode reads a whole
// JsObjWire), which this copy holds within itself.
union JsCdPassBlock {
  int32_t words[kCdPassBlockWords];  // the block as passed
  JsObjWire wire;                    // the same bytes read as a wire template
};

// Pushes the current frame of the matrix object at index (CdObjGetMat) on
// the display's stack (CdPushMat), or the identity when index names no
// object that gives a frame; nothing for an index below 1 (0). 0, or 1 when
// the push fails. CdPopMat pops it.
TARVO_DB_API int CdMatPushMat(int index);
