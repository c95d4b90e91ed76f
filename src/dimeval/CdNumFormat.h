#pragma once
// The text of a value of a unit kind: decimals, the document's current length
// or mass unit (or a legacy unit in old documents), the unit name and the
// removal of leading and trailing zeros. Inside a dimension evaluation the
// current dimension attributes decide what the caller's pattern leaves open.
#include <cstdint>

#include "DbApi.h"

// Writes value of kind (2 length, 3 angle, 4 mass, 5 density, 6 area,
// 7 volume, 8 moment of inertia; others plain) into out (outSize bytes,
// 0-terminated, cut to fit). unit: the unit of the unit table the value is in
// (negative or unknown for the kind: the internal unit). pattern (or null):
// a final 'u'/'U' shows the unit name; ".N" gives N decimals (0 to 15, more
// are cut to 15), anything else after the '.' the shortest form; "0." asks
// for the leading zero to go. A current length or mass factor of 0 or less
// leaves the value as it is. Nothing is written for a null out or a size
// below 1.
TARVO_DB_API void CdNumFormat(double value, int kind, int8_t unit, const char* pattern, char* out, int outSize);
