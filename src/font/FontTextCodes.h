#pragma once
// The rich-text control codes of a text: the codes in front of the next
// character applied to the text's attributes and layout (fonts, toggles,
// sizes, angles, alignment, the text arc), then that one character, stacked
// text or image drawn into text items, or only measured.
#include <cstdint>

#include "DbApi.h"
#include "font/FontLoad.h"
#include "font/FontTextItem.h"
#include "font/FontTextRec.h"

inline constexpr const char* kFnSpecialFont = "Tarvo Special Character";  // the special characters
inline constexpr const char* kFnWeldFont = "Tarvo Weld Symbols";          // the weld symbols
inline constexpr int kFnNumberMax = 31;                                   // most units of a number inside a code

// A font whose name is kept to be loaded again: the current font before a
// change for one character.
struct FnFontKeep {
  char name[37];  // the name of the font to load again
  int kept;       // 1 once a name is kept (the first change of a call)
};

// Keeps the current font's name, unless one is kept already.
TARVO_DB_API void fnFontKeep(const FnFontSlot* font, FnFontKeep* keep);
// Loads the font of a name (at most 63 characters) into *font. 0; 1 when it
// cannot be loaded (*font then null).
TARVO_DB_API int fnFontLoadName(const char* name, FnFontSlot** font);

// The font a character of code is drawn in, when the current font lacks
// it: for a Unicode stroke font the second font font2 (unless it is the
// current one), then, for a TrueType font or a Unicode stroke font without
// the code, the TrueType face the registry names for it. The current font
// is kept in keep before the first change, the scales are updated and
// *changed is set for each load. 0; 1 when a font cannot be loaded or the
// scales cannot be set.
TARVO_DB_API int fnCharFontLoad(FnFontSlot** font, const char* font2, uint32_t code, FnFontKeep* keep,
                                const JsFnTextAttr* at, JsFnTextLayout* lay, int32_t* changed);

// Reads the codes at text[*pos] and draws (build 1) or measures (build 0)
// the character after them. text is writable: after "[JkX]" in a TrueType
// font the letters b, c, d become the degree, diameter and plus-minus
// signs. font: the current font (slot 0; each load changes the font the
// caller's reference designates). slot (or null) receives a copy of the
// font the character was drawn in. *advance the character's width (font
// units), *height (or null) the attributes' height (an image's height; 0 at
// the end), *depth (or null) the part of a stack below the baseline.
// *surrogate 1 for a surrogate pair, *fontChanged 1 when a font was loaded.
// cellBox 1 gives a character without items a polyline of its cell. On
// return *pos designates the character's (last) unit, or the unit that
// ends the text (0, 10, 13). The font of one character ("[JkC", 15,
// "[JkX]", "[JkWD]", a fallback) and the aspect of a special character are
// restored before the call returns, also at the end of the text and on a
// failure. 0; 1 when a font cannot be loaded, no glyph nor "*" nor "0" can
// be drawn or memory runs out: the items and their array are then
// released and *count is 0.
TARVO_DB_API int fnTextCodesParse(char16_t* text, int32_t* pos, FnFontSlot* font, const char* font2, FnFontSlot* slot,
                                  int build, int* count, JsFnTextItem** items, float* advance, float* height,
                                  float* depth, int32_t* surrogate, int32_t* fontChanged, JsFnTextAttr* at,
                                  JsFnTextLayout* lay, int cellBox);
