#pragma once
// Constraint status in colour codes: a code from 20 to 252 carries a status
// group in its top three bits (code / 32) and a base colour in its low five
// (code mod 32); codes below 20 and from 253 on are plain colours.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

// colour := the display's colour of the code's group (DecodeClrTable), base
// := the code's base colour.
TARVO_DB_API void CdClrDecode(uint8_t* colour, uint8_t* base, uint8_t code);
// Copies the four bytes; a colour code carrying a status becomes its base
// colour. A null record is logged and nothing changes (as for the next).
TARVO_DB_API void CdClrStripStatus(const JsWireAt* from, JsWireAt* to);
// The attribute to store over the present one (to): from's four bytes; while
// the target is a 2D or 3D sketch and the present colour carries a status,
// that status is kept on from's base colour.
TARVO_DB_API void CdClrEncodeForProf(const JsWireAt* from, JsWireAt* to);
