#pragma once
// The table cell object (class 145): one cell of a drawing table, its text,
// text attributes, number format, spans, margins and border words, an
// optional cell link and an optional linked dimension; the cell record the
// tables exchange, its operations and the class set-up.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "annotobj/CdCellLink.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

constexpr int kCdClsCell = 145;
constexpr int kCdCellRevision = 7;

// Bits of the cell's flag byte.
enum CdCellFlag : uint8_t {
  kCdCellOwnFormat = 0x1,  // the cell keeps its own format (its text is fixed)
  kCdCellRowLocked = 0x2,  // read from a row's column-0 cell: the row height is locked
  kCdCellColLocked = 0x4,  // read from a column's row-0 cell: the column width is locked
  kCdCellHidden = 0x8,     // the row (column-0 cell) or column (row-0 cell) is hidden
};

// Variables of method 27.
constexpr int kCdCellVarColFmt = 51;    // column-format reference (get and set)
constexpr int kCdCellVarTblRef = 105;   // table reference (get)
constexpr int kCdCellVarContent = 212;  // the content state byte
constexpr int kCdCellVarFlags = 282;    // the flag byte
constexpr int kCdCellVarFormat = 283;   // the number-format byte

// The stored record (revision 7, 272 bytes).
struct JsCdCellRec {
  int32_t text;         // string object of the text, -1 none
  int32_t word4;        // an object index, -1 at creation; kept for the caller
  int32_t objRef;       // object reference, -1 none (the reference field of tables before 1401)
  int32_t dimRef;       // linked dimension, -1 none
  int32_t zero16;       // 0
  int32_t colFmt;       // column-format reference, -1 none (variable 51)
  int32_t tblRef;       // table reference, -1 none (variable 105)
  int32_t colSpan;      // columns the cell spans, 1 for a single cell
  int32_t rowSpan;      // rows the cell spans, 1 for a single cell
  int32_t link;         // cell link object (class 177), -1 none
  int32_t border;       // border word (the cell's attribute word)
  int32_t sides[4];     // the four side border words
  JsCdTextAt textAt;    // text attributes
  double hMargin;       // horizontal margin, negative for the table's
  double vMargin;       // vertical margin, negative for the table's
  uint8_t zero224[32];  // 0
  uint8_t numFormat;    // number format: 1 whole, 2 decimal, 4 percent (variable 283)
  int8_t precision;     // decimals
  int8_t zeroSupp;      // zero suppression: 2 leading, 3 trailing, 4 both
  uint8_t covered;      // non-zero inside another cell's span
  uint8_t flags;        // CdCellFlag bits (variable 282)
  uint8_t byte261;      // format byte kept for the caller
  uint8_t byte262;      // format byte kept for the caller
  uint8_t hasLink;      // 1: the cell has a cell link
  uint8_t byte264;      // format byte kept for the caller
  uint8_t zero265[6];   // 0
  uint8_t content;      // content state: 1 once the text was changed (variable 212)
};
static_assert(sizeof(JsCdCellRec) == 272, "a cell record is 272 bytes");
static_assert(offsetof(JsCdCellRec, link) == 36 && offsetof(JsCdCellRec, textAt) == 60 &&
                  offsetof(JsCdCellRec, hMargin) == 208 && offsetof(JsCdCellRec, numFormat) == 256 &&
                  offsetof(JsCdCellRec, content) == 271,
              "cell fields at their places");

// The cell record the drawing tables exchange (the caller's; its texts are
// the caller's to free, CdCellFree of the tables). The text extent and
// anchor and the display text are filled by the table evaluation, not by
// the cell object.
struct JsCdCell {
  char* text;         // source text, null or empty for none
  char* dispText;     // display text (the evaluation's)
  uint8_t type;       // cell type: the content state
  uint8_t byte9;      // not stored
  uint8_t numFormat;  // number format: 1 whole, 2 decimal, 4 percent
  int8_t precision;   // decimals
  int8_t zeroSupp;    // zero suppression: 2 leading, 3 trailing, 4 both
  uint8_t covered;    // non-zero inside another cell's span
  uint8_t flags;      // CdCellFlag bits
  uint8_t byte261;    // link byte: a format byte kept for the caller
  uint8_t byte262;    // link byte: a format byte kept for the caller
  uint8_t hasLink;    // link byte: 1 when the cell has a cell link (the link block below)
  uint8_t byte264;    // link byte: a format byte kept for the caller
  int32_t objRef;     // object reference, -1 none (the reference field of tables before 1401)
  int32_t dimRef;     // dimension the cell shows, above 0 when set
  int32_t colFmt;     // column-format reference, -1 none
  int32_t tblRef;     // table reference, -1 none
  int32_t colSpan;    // columns spanned, 1 for a single cell
  int32_t rowSpan;    // rows spanned, 1 for a single cell
  double textWidth;   // text extent (the evaluation's)
  double textHeight;
  double hMargin;  // horizontal margin, negative for the table's
  double vMargin;  // vertical margin, negative for the table's
  double textX;    // text anchor (the evaluation's)
  double textY;
  int32_t border;     // border word: the attribute word
  int32_t sides[4];   // the four side border words
  JsCdTextAt textAt;  // text attributes
  JsCdCellLink link;  // the link block: its object and its two texts
};

// Adds a cell from the record to the active bin: its text (when not empty)
// as a string object, the object and dimension references when above 0
// (else -1), the other fields as given, and a cell link from the link block
// when hasLink is set. 0 and *index; 1 (logged for a null argument) when a
// step fails, and then what was made before it is deleted again.
TARVO_DB_API int CdCellCreate(const JsCdCell* cell, int* index);
// Zeroes *cell, checks the class (reported), then a copy of the text and
// every stored field; with hasLink and a link object, the link block
// (CdCellLinkGet's status). 1 on a wrong class or an unreadable text.
TARVO_DB_API int CdCellGet(JsObjHandle* h, JsCdCell* cell);
// Checks the class and touches the cell, then: a given text rewrites the
// string object (or makes one when the cell has none and the text is not
// empty), no text removes it; the object, dimension, column-format and
// table references only when non-zero; every other field as given; with
// hasLink the link is made (first link text not empty) or set, without it
// removed; last the hole-callout push. 1 on a wrong class, a failed touch
// or a failed step (the steps before it stay done).
TARVO_DB_API int CdCellSet(JsObjHandle* h, const JsCdCell* cell);
// The attributes alone: the border and side words, the text attributes,
// precision, zero suppression, bytes 261 and 262 and the two margins.
// CdCellAtGet writes only those fields of *cell (1 on a wrong class,
// reported, nothing written); CdCellAtSet touches the cell, stores them and
// pushes them into a linked hole callout (1 on a wrong class or a failed
// touch, nothing stored; 1 when the push fails).
TARVO_DB_API int CdCellAtGet(JsObjHandle* h, JsCdCell* cell);
TARVO_DB_API int CdCellAtSet(JsObjHandle* h, const JsCdCell* cell);
// Checks the class and touches the cell; a content state of 0 becomes 1.
// A text is stored as by CdCellSet unless the cell keeps its own format
// (then ignored, 0). No text is ignored while the cell shows a dimension;
// otherwise the string object is removed and the own-format bit cleared.
TARVO_DB_API int CdCellSetText(JsObjHandle* h, const char* text);
// *text := a copy of the cell's text (JkMemAlloc), null when it has none.
// 1 on a wrong class (reported) or an unreadable text.
TARVO_DB_API int CdCellGetText(JsObjHandle* h, char** text);
// The hole-callout push: when the cell's linked dimension is a hole callout,
// its attributes take the cell's precision and zero suppression (also of
// the tolerances), style -1, the fonts, text colour, bold, underline,
// horizontal alignment, character height, aspect, spacing, line spacing and
// slant of the text attributes. 0 when there is nothing to push; 1 when the
// class is wrong or reading or writing the dimension fails (CdDimGetAt,
// CdDimSetAt).
TARVO_DB_API int CdCellDimSync(JsObjHandle* h);

// The upgrade of a cell stored at revisions 0 to 6 (80 bytes at 0 and 1,
// 100 at 2, 180 at 3 and 4, 188 at 5, 272 at 6): the fields moved from
// their old places, then what later revisions added: no object reference
// below 2; below 3 no bold or underline and the font names made from the
// font numbers; below 4 the second font name over the first on a
// double-byte system; below 5 no references 20 and 24 and content state 0;
// below 6 precision 2, automatic sizes, single spans, no link and the side
// borders the border word; below 7 no linked dimension. 0 (nothing done at
// the current revision); 1 for a record shorter than its revision (logged)
// or a failed allocation, and then the record stays as stored.
TARVO_DB_API int CdCellRevise(intptr_t ignored, JsOmObj* head);

// The registrar: revision 7 of 272 bytes with its revise handler, methods
// 0, 1, 2, 5, 9, 22 (the cell with its text and its link) and 27.
TARVO_DB_API void CdClass145Setup();
