#pragma once
// The display data of a drawing table: the command stream of an evaluated
// table (its layer, grid lines, cell texts and the dimensions shown in
// cells), the stored display object made from it, the stream of the
// indicator frame shown while the table is edited, and the length of a
// stream. Streams are one JkMemAlloc block (word 0 the record count),
// written through the symbols' stream buffer (JsCdSymCop) and freed by
// the caller with JkMemFree.
#include <cstdint>

#include "DbApi.h"
#include "annotobj/CdCell.h"
#include "core/JkList.h"
#include "tablesym/CdSymCop.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTblInd.h"

// Flags of CdTblCopBuild.
enum : int {
  kCdTblCopNoDims = 0x1,  // leave the dimensions shown in cells out
  kCdTblCopImages = 0x2,  // the image pass: only the texts that hold "[JkIMG"
};
constexpr int kCdTblCopMaxRecs = 500000;  // records CdTblCopLen walks at most
constexpr uint8_t kCdTblCopFlag = 103;    // the head flag of a table's display object
constexpr int kCdTblIndColor = 16;        // the indicator's colour

// The stream of an evaluated table: the layer, each grid line of length
// 1e-12 or more with its pen, and with withCells the cells of rows
// first..last (cells past the grid always) that have a text or a
// dimension and are neither covered, hidden nor left out by the heading
// mode (the corner cell always; row 0 unless bit 1 of it, column 0 unless
// bit 0). A dimension is copied (CdTblCellDimCop) unless flags leave it
// out; a cell whose dimension cannot be read shows its text. Monochrome
// draws every text and dimension in the table's text colour. With atList
// a list of one font-layer text record (JsFnTextAttr) per working cell is
// made, growing by 10, each drawn cell's record at its index. 0 with the
// stream (the caller's) and its words; 1 (logged for a null argument)
// with every output null and 0 when memory, a list or a layout fails.
TARVO_DB_API int CdTblCopBuild(int mono, int withCells, JsCdTbl* tbl, int first, int last, int flags, int* words,
                               float** stream, JsListObj** atList);
// The stored display object of a table: in bin slot 4 (the caller's bin
// and slot put back on every path) the table evaluated (CdTblEval mode 1),
// its whole stream built monochrome and a display object made of it
// (CdCop2Create, head flag 103), its index in *cop; the stream freed. 0;
// 1 when a step fails (*cop -1, nothing made).
TARVO_DB_API int CdTblCopCrt(JsCdTbl* tbl, int* cop);
// The stream of an indicator frame: each line with its colour, bands
// along the first two lines, the labels laid out, the heading line, the
// corners of the outlines. 0 with the stream; 0 with both outputs cleared
// when the indicator has no lines or no labels; 1 (logged) when memory or
// a layout fails (both outputs cleared).
TARVO_DB_API int CdTblIndicatorCopious(const JsCdTblInd* ind, int* words, float** stream);
// Appends the dimension a cell shows, moved so that its last text point
// sits on the cell's anchor (adjusted by the cell's alignment), in bin
// slot 4 (put back). A colour of 0 or more replaces every pen's colour. 1
// copied; 0 when the cell's object is no dimension, has no datum or
// display data, or its stream does not hold its records (nothing
// appended); -1 when memory runs out (the buffer as it was).
TARVO_DB_API int CdTblCellDimCop(int color, const JsCdCell* cell, JsCdSymCop* buf);
// The length in words (word 0 included) of a stream in a JkMemAlloc
// block, walked record by record within it: 1 for a stream of no records.
// 0; 0 with no length for a null stream; 1 with the length 0 (logged) for
// more than 500,000 records, a count that is no whole number, or records
// that run past the block.
TARVO_DB_API int CdTblCopLen(const float* stream, int* words);
