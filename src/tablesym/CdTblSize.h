#pragma once
// Row heights and column widths of a drawing table: measured from the
// cells' texts, spans, locks and hidden rows and columns, stored in the
// expanded table (JsCdTbl), and the update of a stored table's sizes.
#include "DbApi.h"
#include "annotobj/CdCell.h"
#include "font/FontTextRec.h"
#include "om/OmTypes.h"
#include "tablesym/CdTable.h"

// The sizes of an expanded table computed and stored in it, then its
// totals: each row as tall and each column as wide as its cells' texts
// and margins need; a spanning cell adds to the first row or column of its
// span what the others lack (hidden ones giving nothing). In size state 0
// a list the table had is reused: it only grows, and its locked rows and
// columns keep their sizes. In size state 1 nothing is measured: the
// lists are made when missing and the totals recomputed. 0; 1 (logged for
// a null table or a table without rows or columns) when a list cannot be
// made or read or a cell cannot be measured: the sizes stored before the
// failure stay.
TARVO_DB_API int CdTblRCSize(JsCdTbl* tbl);
// For a table (class 144) that stores a row-height or column-width list:
// the table expanded (CdTableGet mode 2), its sizes computed and both
// lists stored back (CdTableRCSizeSet 1 and 2); the expanded table freed on
// every path. 0 without doing anything for another class or a table with
// neither list; 1 when a step fails (a list stored before it stays).
TARVO_DB_API int CdTblRCSizeUpdate(JsObjHandle* h);
// *out := the height row needs (the width column needs), storing nothing:
// the largest need of its uncovered cells, a spanning cell's less the
// further rows (columns) of its span. With keepUnwrapped set a cell that
// wraps its lines is measured unwrapped (its word-wrap byte put back on
// every path). A table without the size list computes the sizes
// (CdTblRCSize) and answers the stored size. The cells keep their measured
// extents. 1 (logged for a null argument or a row or column outside the
// table) when the cells cannot be read or measured; *out 0.
TARVO_DB_API int CdTblRowHgtCalc(JsCdTbl* tbl, int row, int* keepUnwrapped, double* out);
TARVO_DB_API int CdTblColWidCalc(JsCdTbl* tbl, int col, int* keepUnwrapped, double* out);
// Measures one cell (index row x columns + column) into its text width and
// height: a cell showing a dimension takes the dimension's display extent
// when it has one; an empty text, a text starting "[JkMTHBOX]" and one
// laid out in a frame or squeezed measure 0 x 0; otherwise the box of its
// display text (made first when it has none), wrapped to the column's
// width less the margins when the layout asks for it. 0; 1 (logged for a
// null argument) or the failing step's status.
TARVO_DB_API int CdTblCellTextSize(JsCdTbl* tbl, int index, JsCdCell* cell);
// The font layer's text record from the cell's text attributes (the word
// wrap off for documents before version 2200); 0 (1 for a null argument,
// logged).
TARVO_DB_API int CdTblCellTextAtGet(const JsCdCell* cell, JsFnTextAttr* at);
