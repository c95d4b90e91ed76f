#pragma once
// The builders of the default attribute records of new drafting objects:
// each fills one record with the library's defaults (the configured colours,
// the drafting standard and, where a class is given, the look that drawing
// sheets (class 90) and drawings (class 91) take from elsewhere: colour
// 253, line type 254, width 255). A null record is refused: 1, logged.
// Here, above the view and dimension records, since the view and dimension
// defaults follow the drafting standard and the current text attributes.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "style/JsStyAttr.h"
#include "view/JsV3Attr.h"

// Hatch attribute: spacing 3.175, drawing line colour, width 1. 0.
TARVO_DB_API int JkCdGblHtAt(int cls, JsHatAtInfo* attr);
// Text attribute: the default font, height 3.175, the text colour. 0.
TARVO_DB_API int JkCdGblTxAt(int cls, JsCdTextAt* attr);
// Table attribute; the status of its last text copy.
TARVO_DB_API int JkCdGblTblAt(int cls, JsCdTblAt* attr);
// Drafting symbol attribute: kind 0, and in the terminator and text
// settings the terminator type by the drafting standard (8 ANSI; 7 ISO, DIN,
// GB; 2 JIS), the extension line, the default font twice, the text colour,
// orientation and font type 1, the sizes 3.063, aspect 1, spacing 0.5,
// scale 1; the current line attribute. 0.
TARVO_DB_API int JkCdGblSymAt(JsCdSym* attr);
// Drawing-view attribute: zero-filled, the library's defaults (colours,
// line categories on the active layer, label text from JgCdTextAt), then
// the drafting standard JgCdDwgStd through CdV3SetAttrStd, whose status it
// returns.
TARVO_DB_API int JkCdGblV3At(JsV3Attr* attr);
// Dimension attribute of kind 0 (plain), 1 (manufacturing information) or
// 2 (measuring tools), from the defaults of the configured standard. 0, 1
// when a step failed (a configuration read, the font list, out of memory).
TARVO_DB_API int JkCdGblDmAt(int kind, JsDimAttr* attr);
