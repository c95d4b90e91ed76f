#pragma once
// The codes of a text that draw more than one glyph at one place: stacked
// text (fractions with a bar, diagonal fractions, stacks without a bar, as
// for tolerances), special characters inside a stack, and images.
#include <cstdint>

#include "DbApi.h"
#include "font/FontLoad.h"
#include "font/FontTextItem.h"
#include "font/FontTextRec.h"

// The slope of a diagonal fraction's slash, in radians (55 degrees as the
// stored texts were drawn).
inline constexpr double kFnStackSlash = 0.9599310781939082;

// The stacked text at text ("[JkSTK" ["\"" [T|H|B][f] "\","] upper
// [/|#|^ lower] "]"): its items (with build, appended to the caller's, in
// the text font's units about the pen), its advance, height and depth below
// the baseline (text units), the units consumed. 0 when the text does not
// begin with the code; 1 when the stack was drawn; -1 when a font cannot be
// loaded or memory runs out (the caller's items released, *count 0). The
// text font is the current font again on return.
TARVO_DB_API int fnCodeStkParse(const char16_t* text, FnFontSlot* font, JsFnTextAttr* at, JsFnTextLayout* lay,
                                int build, int* count, JsFnTextItem** items, float* advance, float* height,
                                float* depth, int32_t* consumed);
// The image code at text ("[JkIMG\"path\",width,height]", width and height
// whole text units, at least 1): *width, *height, the units consumed and,
// with build, one image item (the path its own) at (0, baseShift) sized so
// that placement gives the numbers back. 0 when the text is no complete
// image code, or the layout's scales are 0 or not finite (no size can be
// given); 1 when it is; -1 when memory runs out (the items as they were).
TARVO_DB_API int fnCodeImgParse(const char16_t* text, int32_t* width, int32_t* height, int32_t* consumed,
                                JsFnTextLayout* lay, int build, int* count, JsFnTextItem** items);
// One special character inside a stack (text at "[JkX]"): drawn in the
// special-character font at scale f, its items placed at the pen (with
// build); *advance its advance times f, *height 0, *consumed 6 (7 for a
// surrogate pair). The font current before is loaded again. 0; 1 when a
// font cannot be loaded or the placement fails.
TARVO_DB_API int fnSpecCharDraw(const char16_t* text, FnFontSlot* font, const JsFnTextAttr* at, JsFnTextLayout* lay,
                                float f, int build, int* count, JsFnTextItem** items, float pen[2], float* advance,
                                float* height, int32_t* consumed);
// Places the items first.. of one stacked character: flattened, decorated,
// shifted left by the box's x min (pitchMode 1), scaled by f and the x and
// y ratios and moved to the pen; the pen moves on by the character's width
// and the spacing; *advance becomes the advance times f and the x ratio,
// *height the box's height times f and the y ratio. 0; 1 when flattening
// or the decoration fails (the items released, *count 0).
TARVO_DB_API int fnStackItemsPlace(const JsFnTextAttr* at, const FnFontSlot* font, int first, int* count,
                                   JsFnTextItem** items, float* advance, float f, float xRatio, float yRatio,
                                   float* height, float pen[2]);
// x := x f xRatio + offset x, y := y f yRatio + offset y for every point of
// the line, polyline and polygon items first to end (exclusive). 0.
TARVO_DB_API int fnItemsScaleMove(const float offset[2], float f, float xRatio, float yRatio, int first, int end,
                                  JsFnTextItem* items);
