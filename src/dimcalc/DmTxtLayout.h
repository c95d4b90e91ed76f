#pragma once
// The layout of a dimension's text block: every piece measured with the
// font of the dimension style and placed into lines and stacks (tolerance
// rows, limits, the alternate-unit brackets, stacked fits), the size and
// baseline offset of the whole block; and, for the evaluations that place
// their text, the pieces moved and turned to the text position and angle.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"
#include "font/FontText.h"

// Replays of recorded commands older than this version keep the baseline
// offset 0.
constexpr int kDmBaselineVersion = 2300;

// The text record of the dimension style's font: the character height
// times the scale, both fonts, the pitch mode, aspect, spacing, line
// spacing and slant; the rest as CdTxtAtInit sets it. 0; 1 (logged) for a
// null argument.
TARVO_DB_API int dmTxtFontOf(const JsDimAttr* a, JsFnTextAttr* at);
// Measures and places the pieces of the block: each piece's height, box,
// advance, line height and its place (x, y its base's start, the box origin
// its lower left corner) within the block, whose lower left corner is
// (0, 0); writes the block's width (the pieces' span and half a character
// advance), height and baseline offset (lowerMargin). Lines follow the
// pieces' line modes; deviations and limits stack their two rows on the
// decimal point; the alternate-unit brackets span the rows they enclose;
// stacked fits and plus-minus pieces are centred on the line; horizontal
// alignment 2 centres each line in the block, 3 sets it right. 0; 1 when a
// text measurement fails (the pieces keep what was written).
TARVO_DB_API int dmTxtPiecesArrange(const JsDimAttr* attr, JsDimTextBndl* block);
// The box of the part of text before its first "." (its integer part): the
// box of "." + that part + "." with the width of two "." taken off (so a
// part ending or beginning in blanks keeps their width). box as
// CdTxtBboxGet gives it (x min, x max, y min, y max). 0; 1 when a
// measurement fails.
TARVO_DB_API int dmTxtIntWidth(const JsFnTextAttr* font, const char* text, int mode, double box[4]);
// Moves the laid-out pieces by the block's text position and turns their
// insertion points and box origins about it by its angle; the pieces of a
// composite frame's first cell (framed runs of line modes 3 and 4) are
// centred on the widest of them first. With an inspection frame (frame
// mode 2) the width loses the height and the pieces move along the angle
// by half the height (the frame's rounded ends). 0; 1 when a rotation
// fails.
TARVO_DB_API int dmTextBlockLayout(const JsDimAttr* attr, JsDimTextBndl* block);
