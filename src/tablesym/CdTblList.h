#pragma once
// The working lists of an expanded drawing table (JsCdTbl): making,
// inquiring, counting and freeing them by list kind, and copying and
// releasing one cell record.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "annotobj/CdCell.h"
#include "tablesym/CdTable.h"

// List kinds.
enum CdTblListKind : int {
  kCdTblRowHgts = 1,  // row heights, f64 per row
  kCdTblColWids = 2,  // column widths, f64 per column
  kCdTblGrid = 3,     // grid lines (JsCdTblGrid)
  kCdTblCells = 4,    // cells (JsCdCell), row-major
  kCdTblFifth = 5,    // CdTblListCrt: balloons (object indices); CdTblListInq: sub-tables (JsCdBrkDesc)
};

// One grid-line segment of an evaluated table, in the sheet's plane.
struct JsCdTblGrid {
  int32_t color;     // the colour code byte of the line's style
  int32_t lineType;  // line type
  int32_t size;      // line size
  int32_t reserved;  // 0
  double x0;         // start
  double y0;
  double x1;  // end
  double y1;
};
static_assert(sizeof(JsCdTblGrid) == 48, "a grid-line record is 48 bytes");

// The count a new list of the kind has: kind 1 the rows, 2 the columns, 3
// (rows - 1) x (2 columns - 2) + 4 (S + 1) with S the sub-tables (0 for a
// table without rows or columns), 4 rows x columns (0 when either is not
// positive), 5 the rows; 0 for other kinds or a null table.
TARVO_DB_API int CdTblCntGet(int kind, const JsCdTbl* tbl);
// Makes the list of the kind unless it exists with elements (then 0,
// unchanged): kinds 1 and 2 all 0.0, 3 the count set and the records zero,
// 4 every cell the default cell (references -1, spans 1), 5 an empty
// balloon list with room for the rows. 0 for other kinds; 1 (logged) for a
// null table or a failed allocation (the list as it was).
TARVO_DB_API int CdTblListCrt(int kind, JsCdTbl* tbl);
// *out := null, then for kinds 1 to 5 (5 the sub-tables) the address of
// element index (index >= 0) or of the element array (index < 0). 1 when
// the list is absent or empty or the access fails (an element size that is
// not the kind's is reported); 0 with null for other kinds.
TARVO_DB_API int CdTblListInq(int kind, int index, JsCdTbl* tbl, void** out);
// Kinds 1 to 4: the list's count when it has elements, else CdTblCntGet;
// 0 for other kinds.
TARVO_DB_API int CdTblListNum(int kind, const JsCdTbl* tbl);
// Deletes every list of the table (each pointer nulled), the cells' owned
// texts first, and sets the row and column counts to 0. A second call
// finds nothing to free.
TARVO_DB_API void CdTblFree(JsCdTbl* tbl);
// Releases the source and display texts and the two link texts of one cell
// record, each when set, and nulls them.
TARVO_DB_API void CdTblCellFree(JsCdCell* cell);
// A deep copy: *target zeroed, then the source's fields but the link (its
// bytes, object and texts stay zero) and the dimension (-1); the texts
// duplicated when not empty. 1 when a duplication fails (the copies made
// are freed, *target zero).
TARVO_DB_API int CdTblCellCopy(const JsCdCell* source, JsCdCell* target);

// The default cell of a new cell list: all zero, the object, column-format
// and table references -1, both spans 1.
TARVO_DB_API JsCdCell CdTblDefaultCell();
