#pragma once
// The cached limits of one view (library-wide, one slot): two names, a key
// and a box, set when a view's limits are computed, tested before they are
// computed again, and emptied when a drawing becomes active.
#include "DbApi.h"

constexpr int kCdV3VuLimNameBytes = 256;

// Keeps both names (at most 255 characters each), the key and the box
// (six doubles); 1 (logged) for a null argument.
TARVO_DB_API int CdV3VuLimSet(const char* name1, const char* name2, int key, const double box[6]);
// The kept box; 1 (logged) for a null box.
TARVO_DB_API int CdV3VuLimGet(double box[6]);
// 1 when limits are kept and the key and both names equal the kept ones;
// 0 otherwise (also after a reset).
TARVO_DB_API int CdV3VuLimTest(const char* name1, const char* name2, int key);
// Empties the cache: names empty, key 0, box zero.
TARVO_DB_API int CdV3VuLimReset();
