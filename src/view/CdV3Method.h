#pragma once
// The standard view layout: the view code of each of the seven layout
// positions that new drawings lay out.
#include <cstdint>

#include "DbApi.h"

// Layout positions 0 to 6; 2 is the centre.
constexpr int kV3MethodSlots = 7;
constexpr int kV3MethodCentre = 2;

// One position of the layout.
struct JsV3Method {
  int32_t view;  // the view code laid out there, 0 none
};

// The layout the active drafting standard's switches set; all 0 at load.
extern TARVO_DB_API JsV3Method JgCdV3Method[kV3MethodSlots];
