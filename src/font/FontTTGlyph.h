#pragma once
// The glyphs of installed TrueType faces: their native outlines (straight
// segments and quadratic splines in 16.16 fixed point, as the system gives
// them), their metrics, and their conversion into text items: per contour a
// polyline for each record, the splines flattened within height / 500, and
// a line closing the contour.
#include <cstdint>

#include "DbApi.h"
#include "font/FontTextItem.h"
#include "win/WinGdi.h"

// Styles: 1 regular, 2 italic, 3 bold, 4 bold italic (weight 700 for 3
// and 4, italic for 2 and 4).
enum FnTTStyle : int { kFnTTRegular = 1, kFnTTItalic = 2, kFnTTBold = 3, kFnTTBoldItalic = 4 };

// The identity transform of the outline calls, and the 16.16 conversions.
TARVO_DB_API void fnMat2Identity(MAT2* m);
TARVO_DB_API FIXED fnDblToFixed(double v);
TARVO_DB_API double fnFixedToDbl(FIXED f);

// The native outline of a character of a face, style and height (logical
// units): *size its bytes in *buf (JkMemAlloc; the caller frees it), *cap
// the cap height (the black-box height of "M", else the face's ascent),
// *adv the advance. Size 0 and a null buffer on failure or for a character
// without outline (a blank). fnTTGlyphGetA takes an 8-bit code,
// fnTTGlyphGetW a UTF-16 one.
TARVO_DB_API void fnTTGlyphGetA(const char* face, unsigned code, int style, int height, int* cap, int* adv, int* size,
                                uint8_t** buf);
TARVO_DB_API void fnTTGlyphGetW(const char* face, unsigned code, int style, int height, int* cap, int* adv, int* size,
                                uint8_t** buf);
// The black box of a character (x min, y min, x max, y max about its origin
// on the baseline, y up; all 0 first) and its advance (adv may be null). 0;
// 1 when the face or the glyph cannot be had (nothing logged, as the system
// answers).
TARVO_DB_API int fnTTGlyphMetrics(const char* face, unsigned code, int style, int height, int box[4], int* adv);
// The width of a character at height 100 (its black-box width with
// blackBox, else its advance) and, with wantItems, its cached items
// appended to the caller's array (fnTTGlyphItemsAppend). 0; 1 when its
// metrics cannot be had; kFnGlyphNoMem when the append fails.
TARVO_DB_API int fnTTCharGet(unsigned code, const char* face, uint8_t bold, uint8_t italic, uint8_t blackBox,
                             int wantItems, int* count, JsFnTextItem** items, float* width);
// The text items of a character: per contour of its outline a polyline
// (type 23) per record (a record of more than 65,535 points split in
// pieces), then a line (type 22) from the last point back to the start.
// Contour and record sizes are read within the outline's bytes; a contour
// of another type or a record of another kind is passed over. *count 0
// and *items null for a character without outline, or on any failure
// (what was made released).
TARVO_DB_API void fnTTGlyphToItems(const char* face, unsigned code, int style, int height, int* count,
                                   JsFnTextItem** items);
// The walk of fnTTGlyphToItems over a native outline of size bytes, the
// splines flattened within tol: a contour header whose size is below its
// own or past the bytes ends the walk, a record whose points pass its
// contour ends the contour. 0 with the items (none for an empty outline);
// 1 on a failure (nothing made).
TARVO_DB_API int fnTTOutlineToItems(const uint8_t* buf, int size, double tol, int* count, JsFnTextItem** items);
