#pragma once
// The indicator frame of a drawing table being edited: the row-number
// strip on its left, the column-letter strip along its top, the move arrow
// in the corner square, the line under the heading rows and the outlines
// of the type-1 cells of the typed kinds, as plain geometry and label
// cells.
#include <cstdint>

#include "DbApi.h"
#include "annotobj/CdBrkData.h"
#include "core/JkList.h"
#include "tablesym/CdTable.h"

constexpr double kCdTblIndStrip = 6.0;    // width of the row strip, height of the column strip
constexpr int kCdTblIndArrowSegs = 24;    // segments of the move arrow
constexpr int kCdTblIndMaxLetters = 702;  // column letters "A" .. "ZZ"

// One line of the indicator, or one outline rectangle.
struct JsCdTblIndSeg {
  double x1;  // start (an outline: its bottom-left corner)
  double y1;
  double x2;  // end (an outline: its width and height)
  double y2;
};

// The indicator of a table (CdTblIndicatorGet zeroes it first; the caller
// frees it with CdTblIndDataFree whatever the status).
struct JsCdTblInd {
  int32_t orientation;  // the table's orientation byte, sign-extended: non-zero the rows grow upward
  double line[4];       // the line under the heading rows (x1, y1, x2, y2); all 0 without heading rows
  JsListObj* segs;      // strip frames, separators and the move arrow (JsCdTblIndSeg)
  JsListObj* labels;    // row numbers and column letters (JsCdCell: text, centre, label style)
  JsListObj* outlines;  // outlines of type-1 cells (JsCdTblIndSeg as x, y, width, height); null none
};

// The indicator of an evaluated table, or of one of its pieces (sub, a
// piece number above 0; null or a number below 1: the whole table). 0
// with nothing for a table whose size state is not 0 or whose shown rows
// have no height; 0 with the frame, the labels, the arrow, the heading
// line and, for the kinds 1, 2, 3, 6 and 7 whose cells can be read, the
// outlines. 1 (logged for a null argument) when the sizes cannot be
// computed or read, a piece ends before it starts, the columns after
// column 0 run past "ZZ", or a list step fails: what was appended stays
// for CdTblIndDataFree.
TARVO_DB_API int CdTblIndicatorGet(JsCdTbl* tbl, const JsCdBrkDesc* sub, JsCdTblInd* out);
// Deletes the segment and outline lists and, each label's texts released
// first, the label list; the pointers nulled. Null allowed.
TARVO_DB_API void CdTblIndDataFree(JsCdTblInd* ind);
