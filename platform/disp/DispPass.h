#pragma once
// The display settings of the pass being drawn that the model's display
// routines read and set: the pass switch and the current pass, the render
// mode, the marks of the shaded and analysis passes, off-screen skipping,
// the section's active planes, the override colour, the transparency.
#include <cstdint>

#include "disp/DispApi.h"

struct DiPassVars {
  int32_t passSwitch;      // 0: the pass test answers 0 (every pass draws as it is)
  int32_t pass;            // the current display pass, 0: the document's display mode decides
  int32_t renderMode;      // the render mode of the objects drawn (1 to 4 shaded, 12 to 16 the others)
  uint8_t shadedMark;      // set to 1 by the pass test of pass 3
  uint8_t analysisMark;    // set to 1 by the pass test of pass 9
  uint8_t overrideOn;      // 1: the override colour replaces the objects' colours
  uint8_t pad0;            // zero
  int32_t offScreenSkip;   // non-zero: objects off the screen may be skipped
  int32_t skipHold;        // non-zero: off-screen skipping is held back for the pass
  int32_t skipMode;        // the display mode of the skip test; kDiSkipModeNone skips nothing
  int32_t sectCapHold;     // non-zero: section caps are drawn elsewhere (a part's section display draws none)
  int32_t sectMode;        // section mode; kDiSectModeSecond uses the second active plane
  int32_t sectPlane;       // the active section plane, -1 none
  int32_t sectPlane2;      // the second active plane, -1 none
  float overrideColor[3];  // the override colour, red, green, blue from 0 to 1
  int32_t transparency;    // percent of the surface shown, 100 opaque
  int32_t transparency2;   // a second transparency word: non-zero draws transparent
};

// The display mode in which no object is skipped.
constexpr int32_t kDiSkipModeNone = 5;
// The section mode that cuts with the second active plane.
constexpr int32_t kDiSectModeSecond = 4;

extern TARVO_DISP_API DiPassVars JgDispPassVars;

// Back to the start values: switches off, pass 0, render mode 0, no
// planes (-1), override colour black, transparency 100.
TARVO_DISP_API void DiPassVarsReset();
