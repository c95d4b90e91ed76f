#pragma once
// The dimension-attribute record of early environment texts: read only, to
// get past it (the settings it held are dropped).
#include <cstdint>

#include "DbApi.h"

struct JsDmAttrLegacy {
  char text1[32];
  char text2[32];
  char shortTexts[5][8];
  int32_t ints[46];  // 41, then 5
  double reals[25];  // 19, then 1, then 5
};

// Reads the legacy text form at *cursor (a run of comma-ended fields: two
// 32-byte texts, their control codes converted (dmAttrStrConvert), five
// 8-byte texts, 41 and 5 integers, 19, 1 and 5 reals)
// into out and moves the cursor past it; 0, or 1 for a null argument.
TARVO_DB_API int dmAttrDecode1(const char** cursor, JsDmAttrLegacy* out);
