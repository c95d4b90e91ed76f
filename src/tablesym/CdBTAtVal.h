#pragma once
// The value of a bill-of-materials attribute for one row: the row's index
// and quantity, its name, and its mass, volume, area and box extents in the
// document's units (from the host's mass properties, kept in caches the
// caller owns so that a whole column asks once per part).
#include <cstddef>

#include "DbApi.h"
#include "assembly/CdBOMRef.h"
#include "dimcalc/DmHostFn.h"

// The kinds of a value.
constexpr int kCdBTAtValText = 0;
constexpr int kCdBTAtValCount = 1;
constexpr int kCdBTAtValNumber = 2;
// The library's message logged for a null attribute name.
constexpr int kCdBTAtValNullName = 724;
// The size of a number's text.
constexpr int kCdBTAtValNumBytes = 1024;

// Prints v: below 1 (and for a value that is not finite or does not fit a
// 64-bit integer) "%.7g"; else the whole part with "%lld" and the fraction
// to eight significant digits of 1 + fraction, a fraction that rounds to 1
// carried into the whole part ("3.9999999999" prints "4").
TARVO_DB_API void CdBTAtValNumFmt(double v, char* buffer, size_t size);
// The factor from the stored density to the density in the mass unit mass
// and the length unit length (codes: 11 gram, 13 ounce, 14 pound; 5 foot,
// 6 yard).
TARVO_DB_API double CdBTAtValDensityFactor(int mass, int length);
// 1 while a CdBTAtValPartGet is past its name test (nested calls counted:
// the outer one still reports 1 after an inner one ends), else 0.
TARVO_DB_API int CdBTAtValPartGetActive();
// *text := null, then the value of attribute name for the row data: "Index"
// a copy of index; "Quantity" the quantity (kind 1); with a part name:
// "Name" the item name of a sub-item row (a path whose first index is 1 or
// more), else the part name; "Mass" and "Total Mass", "Volume", "Area"
// (kind 2, divided by the mass unit, the cube and the square of the length
// unit) from the mass cache, else from the host's mass properties
// (function 203, or 204 for a sub-item row), which fill the cache;
// "Length", "Width", "Height" (axes 0, 1, 2) and "Size" ("x*y*z", kind 0)
// from the box cache, else from the host, which fills it. Any other
// attribute, or a value that cannot be had: no text, 0. *text is a JkMemAlloc
// text the caller frees. 1 (message 724 logged) for a null name; 1 for a
// null data, text or kind or a text that cannot be made (no text). The
// target, the active bin and the flag of CdBTAtValPartGetActive are as
// before on every path.
TARVO_DB_API int CdBTAtValPartGet(const char* index, const JsBOMRefData* data, JsDmHostMass* mass, double* box,
                                  int* itemCount, void** items, const char* name, char** text, int* kind);
