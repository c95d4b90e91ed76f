#pragma once
// The drawing table object (class 144): its stored record, the whole-table
// and format exchange records, the operations on a table and the class
// set-up.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "annotobj/CdColfmt.h"
#include "common/JsAttr.h"
#include "core/JkList.h"
#include "om/OmTypes.h"
#include "style/JsStyAttr.h"

constexpr int kCdClsTable = 144;
constexpr int kCdTableRevision = 12;

// Table kinds (the first byte of the format section).
enum CdTableKind : int32_t {
  kCdTableUser = 0,     // "User_Table_Style"
  kCdTableBom = 1,      // bill of materials, "BOM_Table_Style"
  kCdTableHole = 2,     // "Hole_Table_Style"
  kCdTableEdm = 3,      // "EDM_Table_Style"
  kCdTableHidden = 4,   // never drawn, picked or transformed
  kCdTableWeldBom = 6,  // "WeldBOM_Table_Style"
  kCdTableWeld = 7,     // "Weld_Table_Style"
};
// Kinds 1, 2, 3, 6 and 7 carry column formats and one heading row.
TARVO_DB_API bool CdTableKindTyped(int kind);

// Flags byte (offset 76).
constexpr uint8_t kCdTableShowShell = 0x1;  // bill of materials: show shells
// The application version from which tables find their cells' references
// through their column formats.
constexpr int kCdTableColFmtVersion = 1401;
// Library error raised when a table has no cell list.
constexpr int kCdTableErrNoCells = 487;

// The stored record (revision 12, 272 bytes). Indices name objects of the
// table's bin, -1 (and where said 0) none.
struct JsCdTableRec {
  char name[32];        // table name (the object's name)
  char prefix[16];      // label prefix, "A" by default
  uint8_t kind;         // CdTableKind
  uint8_t caption;      // bit 0: column 0 shown, bit 1: row 0 shown
  uint8_t origin;       // anchor of the insertion point, 0 top left .. 8 bottom right
  int8_t dispState;     // 0 and above shown; -1 until placed, -2 hidden but pickable
  uint8_t sizeState;    // 0 sizes valid, 1 divide by the display scale, 2 recompute
  uint8_t orientation;  // set: rows grow upward
  uint8_t fmt2;         // format word 2
  uint8_t fmt3;         // format word 3
  uint8_t fmt12;        // format word 12
  uint8_t fmt5;         // format word 5
  uint8_t fmt6;         // format word 6
  uint8_t inserted;     // 1 once the table has been placed
  uint8_t layer;        // layer
  uint8_t fmt18;        // format word 18
  uint8_t fmt19;        // format word 19
  uint8_t fmt7;         // format word 7
  uint8_t fmt8;         // format word 8
  uint8_t fmt9;         // format word 9
  uint8_t fmt10;        // format word 10
  uint8_t fmt20;        // format word 20
  uint8_t fmt21;        // format word 21
  uint8_t fmt23;        // format word 23
  uint8_t fmt25;        // format word 25
  uint8_t fmt26;        // format word 26
  uint8_t fmt27;        // format word 27; 2: a bill of materials reports its flagged references
  uint8_t fmt28;        // format word 28
  uint8_t fmt24;        // format word 24
  uint8_t extra75;      // extra setting, reached only through object variable 385
  uint8_t flags;        // kCdTableShowShell
  uint8_t zero77[3];    // 0
  uint16_t rows;        // number of rows
  uint16_t cols;        // number of columns
  uint16_t flagWord;    // flag word (1 set)
  uint16_t fmt22;       // format word 22
  uint16_t headRows;    // rows 1 .. headRows are heading rows
  uint8_t zero90[6];    // 0
  float hMargin;        // horizontal cell margin
  float vMargin;        // vertical cell margin
  float width;          // total width of the evaluated table
  float height;         // total height of the evaluated table
  float scale;          // scale
  float real1;          // format real 1
  float real2;          // format real 2
  uint8_t zero124[12];  // 0
  double x;             // insertion point on the sheet
  double y;
  JsWireAt border;     // border line; bit 7 of the last byte set: no border
  JsWireAt hGrid;      // horizontal grid lines
  JsWireAt vGrid;      // vertical grid lines
  int32_t rowHgts;     // real array, one f64 per row
  int32_t colWids;     // real array, one f64 per column
  int32_t cells;       // index list of cell objects, row-major
  int32_t anchor;      // null object through which the table is drawn and picked
  int32_t oldAttr;     // old attribute object (class 137), -1 after sheet revision 8
  int32_t refs;        // group of table references (class 150) or of 3D lines (class 56)
  int32_t balloons;    // index list of dimension objects
  int32_t source;      // source object (format word 13)
  int32_t colFmts;     // group of column formats, one per column from column 1
  int32_t text1;       // text object of format text 1
  int32_t fmtIdx14;    // format index (format word 14)
  int32_t version;     // the application version the table was made with
  int32_t fmtCount;    // format count (format word 4), at least 1
  int32_t text2;       // text object of format text 2: the reference column's name
  int32_t var161;      // object index reached through object variable 161
  int32_t hilite;      // null object of the edit indicator, made on demand
  int32_t styleId;     // table style, -1 when the table no longer follows it
  int32_t brkData;     // index list of break-data objects, 0 or -1 none
  int32_t fmtIdx15;    // format index (format word 15)
  int32_t holeDims;    // index list of hole-callout dimensions (hole tables)
  int32_t viewRefs;    // index list of view references (bill of materials)
  int32_t component;   // component (format word 31, bill of materials)
  int32_t bomRefs;     // group of bill-of-materials references (class 195)
  int32_t grpText;     // text object of the grouping text (bill of materials)
  int32_t text3;       // text object of format text 3
  uint8_t zero264[8];  // 0
};
static_assert(sizeof(JsCdTableRec) == 272, "a table record is 272 bytes");
static_assert(offsetof(JsCdTableRec, kind) == 48 && offsetof(JsCdTableRec, layer) == 60 &&
                  offsetof(JsCdTableRec, flags) == 76 && offsetof(JsCdTableRec, rows) == 80 &&
                  offsetof(JsCdTableRec, headRows) == 88 && offsetof(JsCdTableRec, hMargin) == 96 &&
                  offsetof(JsCdTableRec, real2) == 120 && offsetof(JsCdTableRec, x) == 136 &&
                  offsetof(JsCdTableRec, border) == 152 && offsetof(JsCdTableRec, rowHgts) == 164 &&
                  offsetof(JsCdTableRec, fmtIdx14) == 204 && offsetof(JsCdTableRec, version) == 208 &&
                  offsetof(JsCdTableRec, brkData) == 232 && offsetof(JsCdTableRec, text3) == 260,
              "table fields at their places");

// One grouping entry of a bill of materials (the grouping text).
struct JsCdBomGrp {
  int32_t first;   // first number
  int32_t second;  // second number
  char name[32];   // 0-terminated
  char text[128];  // 0-terminated
};

// The whole table, the caller's record: CdTableCreate reads it, CdTableGet
// fills it, the layout operations work on it. Its lists are the caller's
// (CdTblFree).
struct JsCdTbl {
  char name[32];      // table name
  JsCdTblAt at;       // attributes
  int32_t kind;       // CdTableKind
  int32_t flag;       // true when the stored flag word is 1
  int32_t rows;       // number of rows
  int32_t cols;       // number of columns
  int32_t headRows;   // heading rows
  int32_t sizeState;  // 0 valid, 1 in display units, 2 recompute
  int32_t insert;     // set: CdTableSet places the table at its insertion point
  double width;       // total width, 0 (at most 1e-12) while not computed
  double height;      // total height, likewise
  double x;           // insertion point
  double y;
  JsListObj* rowHgts;   // row heights (f64)
  JsListObj* colWids;   // column widths (f64)
  JsListObj* cells;     // cells (JsCdCell), row-major
  JsListObj* grid;      // grid-line segments (JsCdTblGrid)
  JsListObj* balloons;  // balloons (object indices)
  JsListObj* subTbls;   // sub-tables (JsCdBrkDesc)
  JsListObj* flagged;   // flagged references (object indices)
  int32_t layer;        // layer
};

// The format of a table, the caller's record (CdTableFmtGet's texts,
// column formats and grouping list are the caller's to free). The comments
// give the numbers the format words go by.
struct JsCdTblFmt {
  int32_t orientation;  // 1
  int32_t set2;         // 2
  int32_t set3;         // 3
  int32_t fmtCount;     // 4, stored as 1 when not positive
  int32_t set5;         // 5
  int32_t set6;         // 6
  int32_t set7;         // 7
  int32_t set8;         // 8
  int32_t set9;         // 9
  int32_t set10;        // 10
  int32_t colFmtCount;  // 11: entries of colFmts
  int32_t set12;        // 12
  int32_t source;       // 13: source object
  int32_t fmtIdx14;     // 14
  int32_t fmtIdx15;     // 15
  int32_t version;      // 16: creation version
  int32_t colFmtGroup;  // 17: the column-format group
  int32_t set18;        // 18
  int32_t set19;        // 19
  int32_t set20;        // 20
  int32_t set21;        // 21
  int32_t set22;        // 22, stored as u16
  int32_t set23;        // 23
  int32_t set24;        // 24
  int32_t set25;        // 25
  int32_t set26;        // 26
  int32_t set27;        // 27
  int32_t set28;        // 28
  int32_t stdGroup;     // 29: standard-parts group number, -1 none
  int32_t purGroup;     // 30: purchased-parts group number, -1 none
  int32_t component;    // 31: component (bill of materials)
  uint8_t showShell;    // 32: show shells (bill of materials)
  char* text1;          // 33: format text 1, null none
  char* text2;          // 34: format text 2, the reference column's name
  char* text3;          // 35: format text 3 (bill of materials)
  double real1;         // 36
  double real2;         // 37
  char prefix[16];      // 38: label prefix
  JsCdColfmt* colFmts;  // 39: colFmtCount column formats
  JsListObj* groups;    // 40: the grouping entries (JsCdBomGrp), null none
};

// Creates a table in the active bin from tbl and fmt; *out := the table
// once its record is added. 0; 1 when a step fails: the objects made before
// it (and the table, when *out names it) stay in the bin. 1 (logged) for a
// null argument or rows, columns or heading rows outside 0..65535 (nothing
// made).
TARVO_DB_API int CdTableCreate(const JsCdTbl* tbl, const JsCdTblFmt* fmt, JsObjHandle* out);
// Clears *out and fills it: mode 0 the header; 1 also the cells; 2 also the
// row heights, column widths, balloons, sub-tables and, for a bill of
// materials whose format word 27 is 2, the flagged references. A non-zero
// mode on a table of rows x columns > 0 without a cell list raises error
// 487 and fails; 1 on a wrong class or a cell list that does not hold rows
// x columns cells. A failure frees what was gathered (*out cleared).
TARVO_DB_API int CdTableGet(int mode, JsObjHandle* h, JsCdTbl* out);
// Writes a changed table back: the attributes (CdTableAtSet mode 1), the
// counts, flag word and size state, the totals where the stored one is
// above 1e-12, the insertion point with the insert flag; the sizes, cells
// and sub-tables tbl holds become new objects (the old ones stay: clean the
// table first); the display is cleared. 1 on a wrong class, a failed touch,
// counts outside 0..65535 (nothing written) or a failed object (what was
// written before it stays).
TARVO_DB_API int CdTableSet(JsObjHandle* h, const JsCdTbl* tbl);
// The table-level attributes and, with a cell, the first cell's precision,
// zero suppression, border word and text attributes.
TARVO_DB_API int CdTableAtGet(JsObjHandle* h, JsCdTblAt* out);
// Writes the table-level attributes; then into the first cell (mode 1), or
// the first cell and every cell without its own format, or every cell
// (mode negative): the text attributes and border word, precision, zero
// suppression and margins, the own-format bit cleared; clears the display.
// 1 on a wrong class, a failed touch or a cell that cannot be written.
TARVO_DB_API int CdTableAtSet(JsObjHandle* h, const JsCdTblAt* at, int mode);
// The format of a table (no report for a wrong class: 1). The texts, column
// formats and grouping entries are new memory of the caller's.
TARVO_DB_API int CdTableFmtGet(JsObjHandle* h, JsCdTblFmt* out);
// Writes every format field back (no touch); a text becomes a new text
// object when it can be made; the show-shell bit and text 3 only for a bill
// of materials; the grouping text is made before the old one goes. 1 on a
// wrong class, a failed step (the fields before it written) or a grouping
// that does not fit (the old grouping text kept).
TARVO_DB_API int CdTableFmtSet(const JsCdTblFmt* fmt, JsObjHandle* h);
// Releases what CdTableFmtGet put into a format (its texts, column formats
// and grouping list) and nulls it.
TARVO_DB_API void CdTableFmtFree(JsCdTblFmt* fmt);
// Erases a shown table, touches it, deletes its sizes, cells, texts 1 to 3
// and break data with what they own, clears the display and, with
// balloonsToo, empties the balloon list (the balloons stay). 1 on a wrong
// class, a failed touch or a failed deletion (the fields before it done).
TARVO_DB_API int CdTableClean(JsObjHandle* h, int balloonsToo);
// Method 31: adds a member by its class (3D lines and table references to
// the references group, cells to the cell list, dimensions to the balloon
// or hole-callout list, bill-of-materials references to their group, view
// references of a bill of materials to the view-reference list, made on
// first use). 1 for another class, a view reference of another kind or a
// failed step.
TARVO_DB_API int CdTableAddTo(JsObjHandle* h, JsObjMsg* msg);
// Removes a table reference, column format, hole-callout dimension or
// bill-of-materials reference from its group; 1 for another class.
TARVO_DB_API int CdTableDelFrom(JsObjHandle* h, JsObjHandle* member);
// Removes one object index from the balloon list.
TARVO_DB_API int CdTableDelBlnIdx(JsObjHandle* h, int index);
// *cell := the cell object at (row, col) ({-1} first). Error 487 and 1
// without a cell list; 1 for a position outside the grid or the list.
TARVO_DB_API int CdTableCellGet(JsObjHandle* h, int row, int col, JsObjHandle* cell);
// which 1 replaces the row heights, 2 the column widths by the list's f64
// elements (the new array made before the old one is deleted); any other
// which does nothing (0). 1 on a wrong class, a failed touch or step (the
// old sizes kept).
TARVO_DB_API int CdTableRCSizeSet(JsObjHandle* h, int which, JsListObj* sizes);
// The inserted flag (0 for a wrong class): a table whose display state and
// inserted flag are both 0 counts as inserted and is marked so.
TARVO_DB_API int CdTableIsInsert(JsObjHandle* h);
// Bit 0 of the flags (0 for a wrong class).
TARVO_DB_API int CdTableIsShowShell(JsObjHandle* h);
// The message sent to every member of the references group, of the
// break-data list, of the bill-of-materials references group; the first
// non-zero status.
TARVO_DB_API int CdTableTravPts(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdTableTravBrkData(JsObjHandle* h, JsObjMsg* msg);
TARVO_DB_API int CdTableTravCompRef(JsObjHandle* h, JsObjMsg* msg);

// The registrar: revision 12 of 272 bytes (no revise handler yet), methods
// 0 (the stored size of each revision), 9, 31, 40, 71, 91 and 101 (the
// regeneration: the anchors' display cleared, the break data told, sizes
// in display units divided by the display's table scale factors, sizes to
// recompute brought up to date through CdTblRCSize); 1 (dump), 2 (remap
// after a copy, then the label), 5 (the dependents), 16 (with the pass-on
// flag, the component and the bill-of-materials references), 25 (pick:
// never a table of kind 4, a blanked one only as the pick switches allow),
// 27 (the variables; 281 also detaches the table from its style), 32 (the
// name, cut to 31 characters), 35 (border, display state, layer), 77 (the
// insertion point moved), 110 (the geometry anchor) and 6, 115, 117 (draw:
// through the break data, or the anchors given the table's stream and,
// while highlighted, the indicator frame).
TARVO_DB_API void CdClass144Setup();

// The stored record size of a revision (168 for 0, 200 for 1 to 4, 232 for
// 5 and 6, 248 for 7 to 9, 272 from 10 on); method 0 answers it.
TARVO_DB_API int CdTableRevSize(int rev);
// The revise handler of revisions 0 to 11: the old layout's runs moved into
// a new 272-byte record (revision 11 upgraded in place), an old table with
// a real geometry anchor and valid sizes set to recompute them (below
// revision 5), then the defaults of every later revision step; revision 12,
// bits 0 and 1 of the flags set. 1 for a record shorter than its revision
// or a refused allocation: the stored record is kept and the load fails.
TARVO_DB_API int CdTableRevise(intptr_t unused, JsOmObj* head);
// The sheet upgrade's callback for tables of sheets stored before the
// highlight anchor: a table without one gets a new null object. 0 also for
// an object of another class; 1 when the object or the touch fails (the
// table unchanged, nothing made left behind).
TARVO_DB_API int CdTableUpgHilite(JsObjHandle* h);
// The sheet upgrade's callback for tables of sheets stored before the
// format moved into the record: the old attribute object (class 137) read
// into the format fields, its texts and column-format group taken over (a
// none handed back keeps what is stored), the object deleted, the field
// -1. 0 also for another class or no old object; 1 when the read, the
// touch or the delete fails (the old-attribute field unchanged).
TARVO_DB_API int CdTableUpgOldAttr(JsObjHandle* h);
// The sheet upgrade's callback for bills of materials of sheets stored
// before bill-of-materials references: a table of kind 1 without a
// component whose source object names one gets a copy of that component
// (field component; its balloon list emptied, byte fmt7 cleared), a
// reference for each of its rows (CdBomTblGetCompLst with the show-shell
// flag and labels: each under the one made last a level above, labelled
// like its row), and each table reference its row (variable 105: the
// first row not yet taken whose path is its view reference's, a new empty
// reference under the top one when it has no view reference, -1 when no
// row matches); its balloons of type 64 become 65 and name the view
// reference; the source object names the table (variable 245). 0 also for
// another class or a table that has a component or no source; 0 when the
// component yields no rows. 1 on the first failing step (the changes made
// until then stay), and at the end when a row's reference could not be
// made (the rows below it are then skipped, the others made and bound).
TARVO_DB_API int CdTableUpgBom(JsObjHandle* h);
