#pragma once
// The cell formulas of drawing tables as the host and the cell display
// reach them: the text a formula cell shows, and a formula's references
// moved when cells are copied.
#include "DbApi.h"
#include "tablesym/CdTable.h"

// *out := a new core-library text (JkMemAlloc, the caller's) holding what
// the formula text of the cell at grid (row, col) of tbl computes: its
// value, an error text ("#VALUE!", ...) or, when it computes nothing, the
// formula itself. 1 for a null table or output (logged; *out untouched), a
// text not beginning with "=" (*out null), or out of memory (*out null).
TARVO_DB_API int CdTblCellFormulaEval(JsCdTbl* tbl, int row, int col, const char* text, char** out);
// Moves the references of the formula in *formula (a core-library text)
// by the offsets, "$" marking what stays; a reference that would leave the
// sheet becomes "#REF!". The block is resized and rewritten only when the
// text changed. 0 also for a null address, an empty block or a text not
// beginning with "="; 1 when out of memory (the text as it was).
TARVO_DB_API int CdTblFormulaCopy(int rowOfs, int colOfs, char** formula);
