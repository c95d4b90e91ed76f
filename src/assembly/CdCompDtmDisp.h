#pragma once
// What the assembly display keeps while it draws a component, for the datums
// drawn inside it: the component's datum-display flag and word, and the
// switch that shows the datums of the components being drawn.
#include <cstdint>

#include "DbApi.h"

// The component being displayed, as the datum display reads it.
struct JsCdCompDtmDisp {
  int32_t active;   // non-zero while the assembly display draws a component
  int32_t dtmFlag;  // the component's datum-display flag
  int32_t dtmWord;  // its datum-display word (non-zero: its datums are shown)
};

// The component being displayed (all zero while none is).
extern TARVO_DB_API JsCdCompDtmDisp JgCdCompDtmDisp;
// Set while the assembly display draws components whose datums are shown.
extern TARVO_DB_API int JgCdCompDtmShow;
