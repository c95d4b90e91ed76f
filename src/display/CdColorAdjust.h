#pragma once
// Keeping a drawn colour apart from the view's background: a colour too
// close to the background is moved in lightness so that it stays visible.
#include <cstdint>

#include "DbApi.h"

// background: red | green << 8 | blue << 16. When *r, *g, *b lie too close
// to it (every channel within 48), the colour's lightness l becomes
// l x 0.5 + 0.2 when l is at least 0.5, else the smaller of 1 and
// 1.1 - l x 0.5, a saturation of 0 becomes 1, and the colour is written
// back; otherwise it is left. 1 (logged) for a null channel.
TARVO_DB_API int CdColorAdjust(uint32_t background, uint8_t* r, uint8_t* g, uint8_t* b);
