#pragma once
// The pick echo of one object: the object drawn in a highlight colour.
#include "DbApi.h"

// (echo kind, pick entry {-1, object index}, colour, 0, 0): draws the
// object's echo in colour (an index of the colour environment's palette,
// 0..255) with the display's highlight switch on and the echo colour set for
// the call and at least the first highlight level (JgCdActHighLightLvl), all
// put back after. The object's status; 1 (logged) for a null
// entry, a colour outside the palette or an object index below 1.
TARVO_DB_API int CdPickDisp(int kind, const int entry[2], int colour, int r1, int r2);
