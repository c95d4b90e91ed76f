#pragma once
// Text creation from UTF-16 text: a text with codes laid out run by run
// into a text buffer of display primitives, fitted to its placement
// (between two points, into a frame), and the box of a text.
#include <cstdint>

#include "DbApi.h"
#include "font/FontLoad.h"
#include "font/FontTextBuf.h"
#include "font/FontTextLines.h"
#include "font/FontTextRec.h"

// Lays the text out into a new text buffer *buf (null for a text of blanks;
// JkMemFree frees it). The record is checked first (font alerts 124, 126,
// 127, 129, 130; a character angle outside -360 to 360 is reduced by whole
// turns with alert 128; a value that is not a number fails with its alert,
// an aspect or scale that is none becomes 1); the codes then change it, and
// for boxKind 0, 1 and 3 its frame receives the text's box. fill 1 fills
// TrueType characters; cellBox 1 gives a character without items its cell.
// *kind (or null): 1 empty, 2 blanks only, else 0. 0; 1 with *buf null on a
// failed check, a font that cannot be loaded (131), a failed layout (132)
// or memory running out.
TARVO_DB_API int fnCreateTextW(JsFnTextAttr* at, const char16_t* text, int fill, int* kind, float** buf, int cellBox);
// The box x min, y min, x max, y max of the text's layout (all 0 for a text
// of blanks); a box text (boxKind 4) is measured left-aligned, its box then
// moved by its alignment within boxWidth. The record's horAlign is always
// restored. 0; 1 for a null text or a failed layout.
TARVO_DB_API int fnTextBboxGetW(JsFnTextAttr* at, const char16_t* text, int unused, float box[4]);

// Draws every run of the text into *buf at the pen its alignment gives
// (null for a text of blanks). 0; 1 when the layout, a character or the
// buffer fails (*buf released).
TARVO_DB_API int fnTextItemsBuild(JsFnTextAttr* at, const char16_t* text, FnFontSlot* font, int fill, float** buf,
                                  JsFnTextLayout* lay, int cellBox);
// The pen at the start of a run of width run->w and height run->h1 by the
// line's alignment bytes, within width less the indents; the first run of
// the text also sets the line's height by its vertical alignment. 0.
TARVO_DB_API int fnTextLineStart(const JsFnTextAttr* at, const JsFnTextRun* run, const uint8_t align[4], float width,
                                 float indent, float rightIndent, JsFnTextLayout* lay);
// The pen moved to the next run, advance below (vertical texts by their
// character width), the text's arc shrunk by it. 0.
TARVO_DB_API int fnTextLineNext(const JsFnTextAttr* at, float advance, JsFnTextLayout* lay);
// Moves, scales and turns every point of the buffer to the placement of
// orig's boxKind, and box (the buffer's box) with it. 0.
TARVO_DB_API int fnTextFrameFit(float* buf, const JsFnTextAttr* orig, const JsFnTextLayout* lay, float box[4]);
