#pragma once
// Dimension text formatting: the text of a dimension made into its text
// block. A dimension without user text shows its formatted value; a user
// text is a template whose markers stand for values ("[Val]", "[Val=n]"
// for numbered value n) and framed regions ("[Box]" ... "[Box]",
// "<FCS_>[Box]" for a feature control frame's cells, "[CPos]" ... "[Box]"
// for a text-position run). The runs go to the item builders; then the
// block takes the text style of the attributes and is laid out.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The types whose value marker without a numbered value shows nothing:
// labels, balloons, frames, datums, centre marks, intersection symbols.
TARVO_DB_API bool dmTextFmtDropsBareValue(int type);

// Formats the text of the text-information record into the block (its
// pieces must have been released or handed on; the block is zeroed but
// for its caller's word): the value converted to the display unit; the
// value alone when there is no user text or the record's second fixed-
// value flag is set (not for labels and balloons); else the template's
// runs; a tolerance type other than none and limits that no value showed
// is appended; then the frame, font, weight, underline, placement code
// (1 with the dimension's text-alignment flag, bit 0 of the first object
// flag word; 3 with the text set off the line, the text lift then the
// offset above the line times the scale) and the layout; an inspection
// frame widens the block by its height. The ready flag (visible) is set.
// 0; 1 when memory or the layout fails: every piece's text and the piece
// list released, the list's descriptor zeroed.
TARVO_DB_API int dmDimTextFmt(const JsDimTextPlace* tp, const JsDimAttr* attr, JsDimTextBndl* block);
