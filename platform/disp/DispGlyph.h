#pragma once
// What the library's system glyphs ask of the display: the colour
// environment's glyph entries, the system-text record with its font and
// sizes, and the length of the coordinate triad's axes.
#include <cstdint>

#include "disp/DispApi.h"

// Palette entries of JgColorEnv the system glyphs are drawn in.
constexpr int kDiEnvHilite = 35;    // highlighted glyphs
constexpr int kDiEnvGlyph = 37;     // glyphs
constexpr int kDiEnvGlyphSel = 38;  // selected glyphs
constexpr int kDiEnvAxisX = 39;     // the x axis of a frame label (y 40, z 41)
constexpr int kDiEnvLabel = 42;     // the view-scale label

// A system text: a label at an anchor in the current matrix, in a font and
// with the wire attribute of a layer.
struct DiSysTextRec {
  uint8_t flag;      // 0 drawing, 1 pick drawing
  uint8_t color;     // colour code of the wire attribute
  uint8_t lineType;  // line type of the wire attribute
  uint8_t width;     // line width of the wire attribute
  int32_t size[2];   // the two size fields: height and width in pixels
  float pos[3];      // anchor
  const char* font;  // font name (null: the display's own)
  const char* text;  // the text, ended by a zero byte
};

// Draws a system text (recorded as "entry.sysText": flag, colour, line type,
// width, the two sizes; the text; the anchor). 1, logged, for a null record
// or text; in a pick pass non-zero for a hit.
TARVO_DISP_API int diDrawSysTextRec(const DiSysTextRec* rec);
// The world length of the coordinate triad's axes: 40 pixels at the current
// view's scale times the record's triad scale; 0 while the view has no scale.
TARVO_DISP_API double diTriadSize();

#ifdef TARVO_TEST_HOOKS
// The font of the last system text drawn ("" when none, or none was named).
TARVO_DISP_API const char* DiTestLastTextFont();
#endif  // TARVO_TEST_HOOKS
