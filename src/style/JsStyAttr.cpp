// The current default attribute records of texts, tables and hatches.
#include "style/JsStyAttr.h"

JsCdTextAt JgCdTextAt;
JsCdTblAt JgCdTblAt;
JsHatAtInfo JgCdHatAttr;
uint8_t JgBrkLnStyle = 0;
double JgBrkLnGapSiz = 0.0;
