#pragma once
// The regeneration state: the flags 1, 2, 4 and 8 that a regeneration
// raises when what it rebuilds loses a reference (a 3D point's link, say),
// flag 2 with a count.
#include <cstdint>

#include "DbApi.h"

// The flag of which 1, 4 or 8; for 2 its count while its flag is set (0
// otherwise); 0 for any other value.
TARVO_DB_API int CdRegenStateInq(int which);
// While feature data regenerate (JgCdFtrDataRegen set): raises the flag of
// which 1, 2, 4 or 8 (2 also counts up); otherwise, or for another value,
// nothing. 0.
TARVO_DB_API int CdRegenStateXform(int which);
// Sets the flag of which 1, 2, 4 or 8 to the value (flag 2 set to 0 also
// clears its count); another value changes nothing. 0.
TARVO_DB_API int CdFtrFlagSet(int which, uint8_t value);
