#pragma once
// Taking a surface display attribute over another while keeping the parts
// of the old one that a mask names (colour, transparency and two shading
// values), as the attribute messages of faces and bodies apply it.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

// Mask bits: bit 0 keeps the colour bytes 40 to 42, bit 1 the transparency
// byte 35, bit 2 byte 38, bit 3 byte 34.
constexpr uint8_t kCdSurfAtKeepColour = 1;
constexpr uint8_t kCdSurfAtKeepTransp = 2;
constexpr uint8_t kCdSurfAtKeep38 = 4;
constexpr uint8_t kCdSurfAtKeep34 = 8;

// to := from (49 bytes), then the parts the mask keeps taken back from the
// old to. Nothing for a null argument.
TARVO_DB_API void CdSurfAtSetByMask(const JsSurfAt* from, uint8_t mask, JsSurfAt* to);
