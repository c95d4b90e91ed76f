#pragma once
// The display text of a table cell: the text it shows (a bill of
// materials' column formula or total mass in place of its own), its line
// breaks, its value computed and its number formatted.
#include "DbApi.h"
#include "annotobj/CdCell.h"
#include "tablesym/CdTable.h"

// The cell's display text made again (the old one released). In a bill of
// materials a cell of type 0 with a column format and a table reference
// shows its column's formula, or in the "Total Mass" column (id 19)
// "=<TC_Quantity>*<TC_Mass>", and that value also becomes its source text;
// otherwise its own text with each backslash-n a line break. A formula
// ("=...") is computed (CdTblCellFormulaEval; one that computes nothing is
// shown as given), another text is its own value; the value is formatted by the number format: 1 whole, 2 decimals, 4
// percent, the three fields of a size column (id 23) each to the decimals.
// Numbers round half away from zero. 0, also without a change (a blank own
// text, a column formula the string store lacks); 1 for a null argument
// (logged) or a copy that fails: the cell then as it was.
TARVO_DB_API int CdTblCellTextDisp(JsCdTbl* tbl, int index, JsCdCell* cell);
// Trims a number text in place: mode 2 its leading zeros, 3 its trailing
// zeros and then a decimal point it ends with, 4 both; "0" when nothing
// is left (copied within size bytes). Other modes leave it.
TARVO_DB_API void CdTblNumZeroTrim(int mode, char* text, int size);
