#pragma once
// The display operations the reference object calls before the display
// data build them: one call table, filled by their owner when it arrives
// (tests fill it with doubles). A caller logs Db 9012 and answers 1 while a
// slot is unset.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

struct JsCdErefCalls {
  // Switches the display's attribute override on (with the 49-byte surface
  // attribute and the wire attribute that replace the drawn objects' own)
  // or off (on 0, both null).
  int (*attrOverride)(int on, const uint8_t* surfAt, const JsWireAt* wireAt);
  // Makes the texture map the display's current material.
  int (*materialSet)(int tmap);
};
TARVO_DB_API extern JsCdErefCalls JgCdErefCalls;
