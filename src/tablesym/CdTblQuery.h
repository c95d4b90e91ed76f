#pragma once
// The queries of an expanded drawing table (JsCdTbl): merged, locked and
// hidden cells, rows and columns, row heights, column widths and the
// table's totals, the corner its first row starts from and the height of
// one sub-table.
#include "DbApi.h"
#include "tablesym/CdTable.h"

// Non-zero when the cell at (row, col) is covered by another's span (the
// covered byte) or is the master of a span (1); the outputs (each may be
// null) give the span's first and last row and column, starting as the
// cell's own. 0 for a null table or a position outside it. Spans that
// reach past the table are cut at its edge.
TARVO_DB_API int CdTblCellIsMerged(const JsCdTbl* tbl, int row, int col, int* firstRow, int* lastRow, int* firstCol,
                                   int* lastCol);
// 1 when the row's height (its column-0 cell) or the column's width (its
// row-0 cell) is locked; else 0.
TARVO_DB_API int CdTblRowHgtIsLocked(const JsCdTbl* tbl, int row);
TARVO_DB_API int CdTblColWidIsLocked(const JsCdTbl* tbl, int col);
// 1 when a data row (past the heading rows) or a column from 1 on is
// hidden; the title row, the heading rows and column 0 never are.
TARVO_DB_API int CdTblRowIsHided(const JsCdTbl* tbl, int row);
TARVO_DB_API int CdTblColumnIsHided(const JsCdTbl* tbl, int col);
// The height of a row (index below 0: the first), 0.0 for a hidden row;
// the sizes are computed first when the table has none (CdTblRCSize); 0.0
// when anything fails.
TARVO_DB_API double CdTblRowHeight(JsCdTbl* tbl, int row);
// The width of a column, likewise; 0.0 for a hidden column from 1 on.
TARVO_DB_API double CdTblColWidth(JsCdTbl* tbl, int col);
// The table's total width and height, cached in the record: the columns
// (from column 1 unless column 0 is shown) and rows (from row 1 unless the
// title row is shown), hidden ones counting 0. Sizes kept in display units
// (size state 1) are first divided, both lists once, by the display's
// table scale factors (a factor of 0 or below divides nothing) and the
// state becomes 0. On a failure the cache as it was.
TARVO_DB_API double CdTblWidth(JsCdTbl* tbl);
TARVO_DB_API double CdTblHeight(JsCdTbl* tbl);
// point := the corner from which row 0 starts (the totals made current).
TARVO_DB_API void CdTblTopLeftGet(JsCdTbl* tbl, double point[2]);
// The insertion point from such a corner (the cached totals); with the
// rows stacked upward the caller's point is moved by the height first.
TARVO_DB_API void CdTblInsertPntUpd(JsCdTbl* tbl, double point[2]);
// The height of the sub-table of rows first..last: the title row when
// shown, the heading rows, then the visible rows from max(heading rows +
// 1, first) to last. 0.0 when the sizes cannot be read.
TARVO_DB_API double CdTblSubHeight(JsCdTbl* tbl, int first, int last);
