#pragma once
// One character drawn into text items and put in place: its code read from
// the text (Thai clusters of up to three characters in stroke fonts), its
// glyph from a stroke font's file image or a TrueType face, arcs and curves
// flattened into polylines, underline, overline and strike-through added,
// the pen advanced, and every point moved through scale, slant, taper,
// character rotation and the text arc to the pen.
#include <cstdint>

#include "DbApi.h"
#include "font/FontLoad.h"
#include "font/FontTextItem.h"
#include "font/FontTextRec.h"

// The code of the character at text (UTF-16 units, the next unit read for
// a surrogate pair): the code point for a Unicode or TrueType font; for a
// double-byte font the code of the language's code page (932, 936, 949 or
// 950), for a single-byte one its byte (Latin-1, Thai as TIS-620). *cluster
// the Thai cluster length (1 to 3) under the language "Thai" in a stroke
// font, else 0. *surrogate 1 for a pair.
TARVO_DB_API void fnCharCodeGet(const char16_t* text, const FnFontSlot* font, int32_t* surrogate, uint32_t* code,
                                int32_t* cluster);
// Draws the character (cluster) at text[*pos]: its glyph's items appended
// to the caller's (with build) and its advance (font units; 0 for the unit
// 0 and for a Thai cluster of 2 or 3, whose marks are placed on the base
// glyph). *pos moves to the cluster's last unit. The status of the last
// glyph drawn: 0, 1 when its glyph is missing, or kFnGlyphNoMem when
// memory ran out (the rest of the cluster left).
TARVO_DB_API int fnClusterItemsGet(const char16_t* text, int32_t* pos, const FnFontSlot* font, const JsFnTextAttr* at,
                                   const JsFnTextLayout* lay, uint32_t code, int32_t cluster, int build, int* count,
                                   JsFnTextItem** items, float* advance);
// The glyph of a code: its advance and, with build, its items appended (the
// array grown to hold them and four more): a stroke font's lines (2),
// polylines (3), arcs (6), three-point arcs (8), polygons (4) and curves (9),
// read within the file image; a TrueType face's outline at height 100
// (pitch non-zero: the black-box width as the advance). 0; 1 when the font
// has no glyph for the code or its record runs past the image;
// kFnGlyphNoMem when memory runs out, which callers pass up rather than
// draw a stand-in for (the items this call appended released, the count as
// it was).
TARVO_DB_API int fnGlyphItemsGet(uint32_t code, const FnFontSlot* font, uint8_t bold, uint8_t italic, uint8_t pitch,
                                 int build, int* count, JsFnTextItem** items, float* advance);
// Places the count items of one character: flattened (fnItemsFlatten),
// decorated unless stacked, the pen advanced, every point of the lines,
// polylines and polygons (and an image's corner) scaled, transformed and
// moved to the pen; runAdvance grows by the advance. 0; 1 on a failure (the
// items released, *count 0).
TARVO_DB_API int fnCharItemsPlace(int pos, const JsFnTextAttr* at, int* count, JsFnTextItem** items, float advance,
                                  JsFnTextLayout* lay, const FnFontSlot* font);
// Flattens the items first to end (exclusive) in place: an arc (6) into a
// polyline of 17, 25 or 33 points (arcQuality 0, 1, 2), a three-point arc
// (8) into one on its circle, a curve (9) into one within 1.0 of its
// Bezier polygon (at most 65,535 points); box: x min, y min, x max, y max
// of the glyph. 0; 1 when a three-point arc's points coincide within 0.1
// or memory runs out.
TARVO_DB_API int fnItemsFlatten(int first, int end, int count, JsFnTextItem* items, int quality, float box[4]);
// Appends the decoration lines (type 98) the attributes' line flags ask
// for: underline, overline, strike-through at heightUp times -0.25, 1.25,
// 0.5 (TrueType) or 0.25, 1.75, 1.0 (stroke), over the advance (the width
// scale with pitchMode 2; the box with pitchMode 1), widened by half the
// spacing at each end. Only for an advance above 0 and existing items. 0; 1
// when memory runs out (the items as they were).
TARVO_DB_API int fnTextDecorAdd(int* count, JsFnTextItem** items, int quality, const float box[4],
                                const JsFnTextAttr* at, const FnFontSlot* font, float advance);
// Advances the pen by one character (position pos in the run; 0 starts a
// run): *adv the advance in text units by the text angle's sector (the
// angle taken modulo 360), on the text arc or turned by the text angle. 0.
TARVO_DB_API int fnCharAdvance(int pos, const JsFnTextAttr* at, JsFnTextLayout* lay, const float box[4], float* adv,
                               float glyphAdvance, const FnFontSlot* font);
// Moves a point through slant, taper (only for a text width other than 0),
// character rotation and the text arc. 0.
TARVO_DB_API int fnTextPtXform(float* x, float* y, const JsFnTextAttr* at, const JsFnTextLayout* lay);
// Places the items of a Thai mark (from first to count) on the base glyph
// before it: scaled and transformed as a character is, then moved right by
// the base glyph's width and half the mark's. 0; 1 on a failure.
TARVO_DB_API int fnMarkItemsPlace(const JsFnTextAttr* at, int first, int count, JsFnTextItem* items,
                                  const JsFnTextLayout* lay);
