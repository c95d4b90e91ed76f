#pragma once
// Text layout: the layout attribute record and the text display list the
// layout produces, with its bounding box.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"

// Layout attributes of one text (192 bytes).
struct JsFnTextAt {
  uint8_t hAlignType;  // horizontal alignment kind, 1 as the callers fill it
  int8_t hAlign;       // horizontal alignment
  uint8_t vAlignType;  // 1 as the callers fill it
  int8_t vAlign;       // vertical alignment
  int16_t word4;       // precision and layout mode bytes, 0 as the callers fill them
  uint8_t byte6;       // font type, 1 as the callers fill it
  char fontName[37];   // text font
  char fontName2[37];  // font of double-byte text
  uint8_t pad81[3];    // unused
  int32_t word84;      // 0 as the callers fill it; not read by the layout
  float txtPath;       // text path, 0
  float charAspect;    // character width against height
  float charSpace;     // spacing between characters, times the height
  float charHeight;    // character height
  float txtAngle;      // text angle, degrees
  float lineSpace;     // distance between lines, times the height
  float slantAngle;    // character slant angle
  float txtExpansion;  // width factor of the characters
  float float120[3];   // the three indents: first line, other lines, right
  uint8_t byte132;     // 0 as the callers fill it; not read by the layout
  uint8_t pad133[3];   // unused
  int32_t word136;     // 0 as the callers fill it; not read by the layout
  float float140;      // 1.0 as the callers fill it; not read by the layout
  float extra[2];      // the two caller floats of CdTxtAtInit
  int32_t tail[10];    // 0; the last word, read as a float, is the width to wrap to
};
static_assert(sizeof(JsFnTextAt) == 192, "the text layout record is 192 bytes");
static_assert(offsetof(JsFnTextAt, fontName) == 7 && offsetof(JsFnTextAt, fontName2) == 44 &&
                  offsetof(JsFnTextAt, txtPath) == 88 && offsetof(JsFnTextAt, byte132) == 132 &&
                  offsetof(JsFnTextAt, extra) == 144 && offsetof(JsFnTextAt, tail) == 152,
              "text layout fields at their places");

// The text display list is a copious-data stream of floats: word 0 holds the
// number of floats that follow it (what diInqCopSize reads), word 1 the
// number of items, then the items, each an operation code followed by its
// operands. The layout here is fixed-pitch: each line gives a code-1 item
// (x, y of its start) and each character a code-9 item (its code).
constexpr int kFnListHeader = 2;
constexpr int kFnOpLine = 1;
constexpr int kFnOpChar = 9;

// Lays the text out into a new list (JkMemAlloc; the caller frees it with
// JkMemFree). Field evaluation and the options are not read yet. 0; 1 for a
// null argument or when the list cannot be made (logged), *list null.
TARVO_DB_API int fnCreateTextA(const JsFnTextAt* at, const char* text, int fieldEval, int opt, float** list);
// The box of the text's layout: x min, x max, y min, y max (all 0 for an
// empty text). 0; 1 for a null argument (logged).
TARVO_DB_API int fnTextBboxGetA(const JsFnTextAt* at, const char* text, int opt, double box[4]);
