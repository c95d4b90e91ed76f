#pragma once
// The weld symbol (kind 2): its evaluator, the glyphs of the weld types
// with their sizes and alignment, and the supplementary symbols.
#include "DbApi.h"
#include "tablesym/CdSym.h"

// The kind 2 evaluator: the element list of a weld symbol: its texts, the
// junction marks, the glyphs of both sides, the staggered mark, the groove
// texts, the supplementary symbols, and with a leader the terminators,
// the leader lines and the reference line (with the identification line),
// then the field weld flag and the tail. 0; 1 when a list store, a text
// measurement or a terminator fails (the elements built stay for
// CdSymFree) or the record is not of kind 2 (logged).
TARVO_DB_API int CdSymWeldEval(JsCdSym* sym);

// The glyph of one side (0 the arrow side, drawn below the reference line;
// 1 the other side, above it) with its base at base (the start of the
// glyph field on the reference line), appended to the weld's element
// list: part 0 the glyph of the side's weld type; part 1 the fillet glyph
// beside a bevel glyph (types 2, 4, 6, 8) when the side's combined flag is
// set, else nothing. *offset gets the side's alignment offset
// (CdSymWeldGlyphOffset). 0; 1 when a list store fails.
TARVO_DB_API int CdSymWeldGlyph(int part, int side, const double base[2], double* offset, JsCdSymWeld* weld);

// The width and height of the glyph of a weld type (0 to 37) at the text
// height h; 0 and 0 for type 1 and any other value. 0; 1 for a null output.
TARVO_DB_API int CdSymWeldGlyphSize(int type, double h, double* width, double* height);

// The offset of one side's glyph from the start of the glyph field, the
// glyphs of the arrow side (width w1) and the other side (width w2)
// aligned: by default centred on each other, by the table of type pairs
// otherwise; the glyph that lies further left starts the field, so both
// offsets are 0 or more, and 0 when either type is 1. 0; 1 for a null
// argument.
TARVO_DB_API int CdSymWeldGlyphOffset(int side, double w1, double w2, const JsCdSymWeld* weld, double* offset);

// The supplementary symbol of one side with a glyph (type above 1): the
// contour (values 2 to 5 and their negatives) or the backing strip (6, 7)
// and the finishing letter, about the glyph's centre base x and its outer
// edge at height y. 0; 1 when a list store or a text measurement fails.
TARVO_DB_API int CdSymWeldSuppl(int side, double y, const double base[2], JsCdSymWeld* weld);
