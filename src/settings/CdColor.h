#pragma once
// Base colour indices and line types: to and from red, green and blue, and
// their names.
#include "DbApi.h"

// The red, green and blue of base colour index (0 to 19) in the display
// library's palette; the outputs are 0 first. 1 for an index above 19 (an
// answer, not logged) or a null output (logged).
TARVO_DB_API int CdColorIdxToRgb(unsigned index, int* red, int* green, int* blue);
// The base colour 1 to 19 nearest to red, green, blue: (255, 255, 255)
// white 15 and (0, 0, 0) black 16 at once, else the least squared distance
// of their low bytes in the palette, ties to the lower index. No status; a null
// output is logged and left.
TARVO_DB_API void CdColorRgbToIdx(int red, int green, int blue, unsigned char* index);
// The keyword of a colour code: 1 to 18 their name, 253 "by layer", any
// other code "ignore".
TARVO_DB_API const char* CdColorToName(int code);
// The library's message text of a colour (796 + code for 1 to 18, else
// message 462) and of a line type (2537 + type for 1 to 16, else 462).
TARVO_DB_API const char* CdColorToName2(int code);
TARVO_DB_API const char* CdLineTypeToName(int type);
