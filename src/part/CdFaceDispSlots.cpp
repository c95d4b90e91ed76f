// The call table of the display, curve-display and triangulation services
// the face display waits for: empty until their owners fill it.
#include "part/CdFaceDispSlots.h"

JsCdFaceDispCalls JgCdFaceDispCalls{};
