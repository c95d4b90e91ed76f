#pragma once
// The updates that keep a column-typed table's rows, their references and
// the balloons on the sheet in step: a reference's new text written into
// its row's reference cell (and the reference renamed), and the balloons of
// every referenced row given the text of the row's reference cell.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "tablesym/CdTable.h"

// A cell update request: the new text and the changed reference.
struct JsCdTblCellReq {
  const char* text;  // the new text; its parts split at "\n" in a multi-part column
  int32_t ref;       // the changed reference (an object index); -1 once the update ran
};

// Longest part of a multi-part text, and most parts.
constexpr int kCdTableCellPartMax = 80;
constexpr int kCdTableCellParts = 5;

// For a table of kind 1, 2, 3, 6 or 7 and a request naming a reference:
// the reference's cell (the cell of the reference column on the reference's
// row; for tables made before 1401 the first whose older reference field
// names it) takes the text's first part (own-format bit cleared, cell type
// 1), the cells to its right in the row the further parts of a multi-part
// column; the reference takes the first part as its name where the column
// may rename it. A shown table is erased, the cells written, the sizes
// updated and the table drawn again on every path; the request's reference
// becomes -1. 0 when nothing was to be done or all went through; the
// rename's status when it failed; 1 when a cell cannot be written (the
// cells before it written).
TARVO_DB_API int CdTableCellUpd(JsObjHandle* h, JsCdTblCellReq* req);
// Gives the balloons of every referenced row (below the first) the text of
// its reference-column cell, with the cells to its right for a multi-part
// column, one line each: each balloon's information is read, its text
// replaced, the balloon erased, updated and drawn. Rows without a
// reference or balloon are passed over; so is a balloon whose information
// cannot be read.
TARVO_DB_API void CdTableNoteUpd(JsCdTbl* tbl, const JsCdTblFmt* fmt);
