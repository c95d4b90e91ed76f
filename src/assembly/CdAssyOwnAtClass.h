#pragma once
// The class set-up of the assembly-owned attribute objects (class 196): the
// registrar, the upgrade of older records and the records its messages
// exchange.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

// The block of method 35 (display attributes) as the class exchanges it.
struct JsCdAssyOwnAtGenAt {
  int32_t set;        // 0 reads the attributes out; else writes the valid ones in
  JsSurfAt surf;      // surface attributes
  JsWireAt wire;      // wire attribute (its last byte the blank byte)
  uint8_t pad[15];    // unused
  uint8_t validSurf;  // the surface attributes are given / were read
  uint8_t validWire;  // the wire attribute is given / was read
  uint8_t pad2[2];    // unused
};
static_assert(offsetof(JsCdAssyOwnAtGenAt, validSurf) == 72 && offsetof(JsCdAssyOwnAtGenAt, validWire) == 73,
              "the valid bytes of the attribute block");

// Method 65 (blank command): word 1 an object filter or null (every object),
// word 2 the command: 0 blanks, 1 shows, 255 toggles a blank byte of 0 or
// 255; 2 to 254 do nothing. While the object's layer is frozen or hidden
// commands 0, 1, 254 and 255 are ignored. The object is marked changed only
// when the byte changes.
constexpr int kCdAssyOwnAtBlankOn = 0;
constexpr int kCdAssyOwnAtBlankOff = 1;
constexpr int kCdAssyOwnAtBlankToggle = 255;

// Upgrades a record of revision 0 (8 bytes) or 1 (72 bytes) to revision 2:
// transform, kinds and render mode of revision 0 become -1, 0 and -1; the
// wire attribute of revision 1 moves from 16 to 32 and the surface block
// from 20 to 36; the three list heads become -1 and the datum byte 0. 1
// (logged, nothing changed) for a revision above 2 or a record whose size
// is not its revision's; 1 when the new record cannot be made (the old one
// kept).
TARVO_DB_API int CdAssyOwnAtRevise(intptr_t unused, JsOmObj* head);
// The registrar: revision 2 of 88 bytes with CdAssyOwnAtRevise, the record
// stored as it stands, and the handlers of methods 0, 1, 2, 5, 9, 27, 35, 65
// and 77.
TARVO_DB_API void CdAssyOwnAtClassSetup();
