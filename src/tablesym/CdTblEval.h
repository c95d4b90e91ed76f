#pragma once
// The evaluation of an expanded drawing table (JsCdTbl) before it is
// drawn: display texts, sizes, the grid lines of the whole table or of one
// sub-table, the anchor points of the cells' texts and the heading cells
// repeated for further sub-tables; and the echo display of a table.
#include "DbApi.h"
#include "annotobj/CdBrkData.h"
#include "om/OmTypes.h"
#include "tablesym/CdTable.h"

// Evaluation modes: 1 also places the cells' texts.
constexpr int kCdTblEvalTexts = 1;

// The display texts of every cell (CdTblCellTextDisp), the sizes
// (CdTblRCSize), the grid of the whole table (every sub-table) and, in
// mode 1, the anchor points of all cells (CdTblTextPosAll). The copies of
// heading cells an earlier evaluation appended past rows x columns are
// dropped first. 0; 1 (logged for a null table) at the first failing cell
// or step, what was written before it staying.
TARVO_DB_API int CdTblEval(int mode, JsCdTbl* tbl);
// The same for one sub-table: display texts of every cell, the sizes, the
// sub-table's grid written from line 0 (the grid list made when absent)
// and, in mode 1, its anchor points. 0; 1 as CdTblEval.
TARVO_DB_API int CdTblEvalSub(int mode, JsCdTbl* tbl, const JsCdBrkDesc* sub);

// The grid of the whole table: the list made when absent, then without
// sub-tables the table from line 0, else each sub-table in list order
// after the lines of the one before. 0; 1 at the first list failure.
TARVO_DB_API int CdTblGridBuild(JsCdTbl* tbl);
// The grid of one piece (null: the whole table from its corner) from line
// first: its frame, its heading rows, its rows; the grid count then the
// last line written. 0; 1 at the first list failure (the lines written
// before it stay).
TARVO_DB_API int CdTblGridSubBuild(JsCdTbl* tbl, const JsCdBrkDesc* sub, int first);
// The frame of rows first..last from corner (x, y) at line *index: the
// border, the title separator and the lines of the caption column (in the
// border's style, also with the border off); the corner then moves to the
// first data cell and *index past the lines. 0 (nothing for an empty
// piece); 1 when a list cannot be read or written.
TARVO_DB_API int CdTblGridFrame(JsCdTbl* tbl, double corner[2], int* index, int first, int last);
// The lines of row (1 and on) of a piece whose last row is last, from the
// cursor (x, y) at line *index: a cell's lower line unless it reaches the
// piece's last row, its right line unless it ends at the table's last
// column, and a strike line through a data row whose table reference is
// flagged; the cursor then moves past the row. 0; 1 when a list cannot be
// read or written.
TARVO_DB_API int CdTblGridRow(JsCdTbl* tbl, double cursor[2], int* index, int row, int last);
// The anchor points of all cells: each sub-table from the last to the
// first (so the title and heading cells keep the first one's), or the
// whole table. 0; 1 at the first failure.
TARVO_DB_API int CdTblTextPosAll(JsCdTbl* tbl);
// The anchor points of the cells of one piece (null: the whole table) by
// their alignments and margins; a piece from row 2 on then has its
// heading cells repeated (CdTblHeadCopy). 0; 1 when a list cannot be read
// or a copy fails.
TARVO_DB_API int CdTblTextPos(JsCdTbl* tbl, const JsCdBrkDesc* sub);
// Appends a copy of each heading cell with a text in a visible column
// (and, for user tables, of the title row's when it is shown) to the cell
// list. 0; 1 when a copy or the append fails (the copies appended before
// it stay).
TARVO_DB_API int CdTblHeadCopy(JsCdTbl* tbl);
// The echo display of a table: the table read in bin 4 (CdTableGet mode
// 2), the first cell whose dimension is oldDim given newDim (in the
// working record only), its lines and texts in the echo colour, its
// display object made (CdTblCopCrt) and added
// to target. The caller's bin put back and the working record freed on
// every path. 0; 1 when a step fails or the table has no cells.
TARVO_DB_API int CdTblUpdAsocObjAndGetCop(JsObjHandle* table, int oldDim, int newDim, JsObjHandle* target);
