#pragma once
// Keeping a drawn colour apart from a reference colour (the object's own, or
// the view's background): a colour alike to it is moved in lightness so
// that it stays visible.
#include <cstdint>

#include "DbApi.h"

// reference: red | green << 8 | blue << 16. The colours are alike when, in
// hue, saturation and lightness, the hues lie less than 7 degrees apart
// (around the circle: 359 and 2 are 3 apart), the saturations less than 0.1
// and the lightnesses less than 0.2. Then the colour's lightness l becomes
// 0.5 l + 0.2 when l is at least 0.5, else the smaller of 1 and 1.1 - 0.5 l,
// a non-zero saturation becomes 1 (a grey stays grey), and the colour is
// written back: 1. Otherwise, or when a conversion fails, the colour is
// left: 0. A null channel: 0, logged.
TARVO_DB_API int CdColorAdjust(uint32_t reference, uint8_t* r, uint8_t* g, uint8_t* b);
