#pragma once
// The value of a bill-of-materials attribute for one row: the row's index,
// quantity and name, the part's dates, material, configuration, file and
// attribute items, its variables, and its mass, volume, area and box
// extents in the document's units (kept in caches the caller owns so that a
// whole column asks the host once per part).
#include <cstddef>

#include "DbApi.h"
#include "assembly/CdBOMRef.h"
#include "dimcalc/DmHostFn.h"
#include "part/CdPartAcc.h"

// The kinds of a value.
constexpr int kCdBTAtValText = 0;
constexpr int kCdBTAtValCount = 1;
constexpr int kCdBTAtValNumber = 2;
// The library's message logged for a null attribute name.
constexpr int kCdBTAtValNullName = 724;
// The library's message for a part without a configuration.
constexpr int kCdBTAtValNoConfig = 1646;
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
// a copy of index; "Quantity" the row's quantity (its value, kind 1); with
// a part name: "Name" the item name of a sub-item row (a path whose first
// index is 1 or more), else the part name; "Start Date", "End Date" the
// part's time stamps; "Material", "Density" (kind 2, in the document's
// units) the sub-item's own (variables 26, 27 of the path's first object)
// or the part's material attribute; "Config" the name of the part's active
// configuration (message 1646 when it has none); "File Path" the folder of
// the part's file; "Stock Size" the part attribute's item 43; then an
// attribute item of that name (the caller's item cache, filled on first
// use: variables substituted in its value; "Number" kind 0, "Cost" kind 2
// when a number); then, for a plain row, the variables "Part_Mass",
// "Part_Volume", "Part_Area", "Part_Length" ... and "Part_Size", else
// "Mass" and "Total Mass", "Volume", "Area" (kind 2, divided by the mass
// unit, the cube and the square of the length unit) from the mass cache,
// the shell's calculated values of a sub-item row, else the host's mass
// properties (function 203, or 204 for a sub-item row), which fill the
// cache; "Length", "Width", "Height" (axes 0, 1, 2) and "Size" ("x*y*z",
// kind 0) from the box cache likewise; any other name: the part's text
// variable of that name. A value that cannot be had: no text, 0. *text is
// a JkMemAlloc text the caller frees; the item cache's entries are freed
// with CdBTAtValItemsFree. 1 (message 724 logged) for a null name; 1 for a
// null data, text or kind, a part that cannot be located for the dates,
// material, density, configuration, file path or stock size, or a text
// that cannot be made (no text). The target name, the active bin, the
// dimension-display flag and the flag of CdBTAtValPartGetActive are as
// before on every path.
TARVO_DB_API int CdBTAtValPartGet(const char* index, const JsBOMRefData* data, JsDmHostMass* mass, double* box,
                                  int* itemCount, JsCdPartAtEntry** items, const char* name, char** text, int* kind);
// Frees an item cache CdBTAtValPartGet filled (count 0, items null after).
TARVO_DB_API void CdBTAtValItemsFree(int* itemCount, JsCdPartAtEntry** items);
