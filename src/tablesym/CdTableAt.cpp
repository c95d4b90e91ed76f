// The attributes and the format of a drawing table: read from and written
// into its record, its first cell (or all of them) and its text objects.
#include <cstring>
#include <vector>

#include "access/CdObjVar.h"
#include "annotobj/CdCell.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdObjDisp.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTableGrp.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTblList.h"

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

using R = JsCdTableRec;

// The attribute word of a cell (its border word) as the table's fourth
// line word.
JsWireAt WordToWire(int32_t word) {
  // Copies the four bytes as they stand, with no conversion, so WireToWord gives back exactly the
  // word that went in.
  JsWireAt w{};
  std::memcpy(&w, &word, sizeof w);
  return w;
}
int32_t WireToWord(const JsWireAt& w) {
  int32_t word = 0;
  std::memcpy(&word, &w, sizeof word);
  return word;
}

// A new text object for a text, replacing the one of *field (which is
// deleted once the new one stands); null leaves the field.
int ReplaceText(const char* text, int32_t* field) {
  // A null text means "leave as is", so a caller changes one text by passing null for the others.
  if (!text) return 0;
  int made = -1;
  // A text object that cannot be made counts as success: the field and its old object stay.
  if (OmStringCreate(text, kCdClsTable, &made) != 0) return 0;
  int old = *field;
  *field = made;
  // Indices 0 and -1 both mean no object. The field already names the new text here, so a failed
  // delete reports an error but does not lose the new text.
  return old > 0 ? OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) : 0;
}

// An index below 1 yields a null text and success; otherwise the copy in *out belongs to the
// caller.
int CopyText(int index, char** out) {
  *out = nullptr;
  if (index < 1) return 0;
  return OmBinStringInqStringMem(ActiveBin(), index, out);
}

}  // namespace

int CdTableAtGet(JsObjHandle* h, JsCdTblAt* out) {
  constexpr const char* kOp = "CdTableAtGet";
  if (!h || !out) return DbErrLog(kDbErrNullArg, kOp);
  *out = JsCdTblAt{};
  if (!IsTable(h, true)) return 1;
  try {
    // Works on a copy of the record, so the cell calls below cannot disturb the values being read.
    const R r = *TableRec(h);
    out->caption = r.caption;
    out->origin = r.origin;
    out->orientation = r.orientation;
    out->styleId = r.styleId;
    out->layer = r.layer;
    out->scale = r.scale;
    out->hMargin = r.hMargin;
    out->vMargin = r.vMargin;
    out->border = r.border;
    out->hGrid = r.hGrid;
    out->vGrid = r.vGrid;
    std::vector<int> cells;
    if (ListEntries(r.cells, &cells) != 0) return 1;
    // A table without cells still succeeds; precision, zero suppression, fourth line and text
    // attributes then stay as cleared above.
    if (cells.empty()) return 0;
    JsObjHandle first{cells[0], nullptr, 0};
    JsCdCell c{};
    if (CdCellAtGet(&first, &c) != 0) return 1;
    out->precision = static_cast<uint8_t>(c.precision);
    out->zeroSupp = static_cast<uint8_t>(c.zeroSupp);
    out->line4 = WordToWire(c.border);
    out->text = c.textAt;
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableAtSet(JsObjHandle* h, const JsCdTblAt* at, int mode) {
  constexpr const char* kOp = "CdTableAtSet";
  if (!h || !at) return DbErrLog(kDbErrNullArg, kOp);
  try {
    if (!TouchTable(h)) return 1;
    R* r = TableRec(h);
    r->caption = static_cast<uint8_t>(at->caption);
    r->origin = static_cast<uint8_t>(at->origin);
    r->orientation = at->orientation;
    r->styleId = at->styleId;
    r->layer = static_cast<uint8_t>(at->layer);
    r->scale = static_cast<float>(at->scale);
    r->hMargin = static_cast<float>(at->hMargin);
    r->vMargin = static_cast<float>(at->vMargin);
    r->border = at->border;
    r->hGrid = at->hGrid;
    r->vGrid = at->vGrid;
    std::vector<int> cells;
    if (ListEntries(r->cells, &cells) != 0) return 1;
    // Example with four cells, of which cell 2 has its own format: mode 1 writes cell 0, mode 0
    // writes cells 0, 1 and 3, mode -1 writes all four. A mode above 1 acts like 0.
    const size_t take = mode == 1 ? (cells.empty() ? 0 : 1) : cells.size();
    for (size_t i = 0; i < take; ++i) {
      JsObjHandle ch{cells[i], nullptr, 0};
      JsCdCell c{};
      // The whole cell is read first, so that c carries its present values wherever the lines
      // below set nothing. A failure here leaves the table attributes and the earlier cells
      // already written.
      if (CdCellGet(&ch, &c) != 0) {
        CdTblCellFree(&c);
        return 1;
      }
      CdTblCellFree(&c);
      if (i != 0 && mode >= 0 && (c.flags & kCdCellOwnFormat) != 0) continue;
      c.textAt = at->text;
      c.border = WireToWord(at->line4);
      c.precision = static_cast<int8_t>(at->precision);
      c.zeroSupp = static_cast<int8_t>(at->zeroSupp);
      c.hMargin = at->hMargin;
      c.vMargin = at->vMargin;
      // With the bit cleared the cell follows the table again, so a later call with mode 0 reaches
      // it too. The flags go through their own variable, apart from the attributes.
      uint8_t flags = static_cast<uint8_t>(c.flags & ~kCdCellOwnFormat);
      if (CdObjVarSet(&ch, kCdCellVarFlags, &flags) != 0 || CdCellAtSet(&ch, &c) != 0) return 1;
    }
    return CdObjZeroDisp(h);
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableFmtGet(JsObjHandle* h, JsCdTblFmt* out) {
  constexpr const char* kOp = "CdTableFmtGet";
  if (!h || !out) return DbErrLog(kDbErrNullArg, kOp);
  *out = JsCdTblFmt{};
  if (!IsTable(h, false)) return 1;
  try {
    const R r = *TableRec(h);
    RecToFmt(r, out);
    // From here each step runs only while st is 0; the first failure skips the rest and everything
    // gathered is freed at the end.
    int st = CopyText(r.text1, &out->text1);
    if (st == 0) st = CopyText(r.text2, &out->text2);
    if (st == 0) st = CopyText(r.text3, &out->text3);
    std::vector<int> fmts;
    if (st == 0) st = GroupMembers(r.colFmts, &fmts);
    if (st == 0 && !fmts.empty()) {
      const size_t bytes = fmts.size() * sizeof(JsCdColfmt);
      if (JkMemAlloc(bytes, &out->colFmts) != 0) {
        st = 1;
      } else {
        // Zeroed, and the count set before the loop, because CdTableFmtFree walks all entries: if
        // the second of three formats fails, the third is still blank memory when it is freed.
        std::memset(static_cast<void*>(out->colFmts), 0, bytes);
        out->colFmtCount = static_cast<int32_t>(fmts.size());
        for (size_t k = 0; st == 0 && k < fmts.size(); ++k) {
          JsObjHandle fh{fmts[k], nullptr, 0};
          st = CdColfmtGet(&fh, &out->colFmts[k]);
        }
      }
    }
    if (r.kind == kCdTableBom) {
      out->showShell = (r.flags & kCdTableShowShell) != 0 ? 1 : 0;
      if (st == 0) st = CdTableGrpTextRead(r.grpText, out);
    } else {
      // Only a bill of materials has a grouping text; for other kinds -1 says none, as 0 could be
      // read as a group number.
      out->stdGroup = -1;
      out->purGroup = -1;
    }
    if (st != 0) CdTableFmtFree(out);
    return st;
  } catch (...) {
    CdTableFmtFree(out);
    return DbErrCaught(kOp);
  }
}

int CdTableFmtSet(const JsCdTblFmt* fmt, JsObjHandle* h) {
  constexpr const char* kOp = "CdTableFmtSet";
  if (!h || !fmt) return DbErrLog(kDbErrNullArg, kOp);
  try {
    if (OmBinObjClass(ActiveBin(), h) != kCdClsTable || !IsTable(h, false)) return 1;
    R* r = TableRec(h);
    // The stored kind decides, since the format record carries none.
    const bool bom = r->kind == kCdTableBom;
    FmtToRec(*fmt, r);
    r->version = fmt->version;
    if (bom) {
      r->flags = static_cast<uint8_t>(fmt->showShell ? r->flags | kCdTableShowShell : r->flags & ~kCdTableShowShell);
    }
    // The texts are replaced through local copies, because creating and deleting objects may move
    // the record that r points into.
    int32_t t1 = r->text1, t2 = r->text2, t3 = r->text3;
    int st = ReplaceText(fmt->text1, &t1);
    if (st == 0) st = ReplaceText(fmt->text2, &t2);
    if (st == 0 && bom) st = ReplaceText(fmt->text3, &t3);
    // Refreshes the handle and fetches the record again before the indices go in. They are stored
    // even when st is not 0, as a text replaced before the failure must still be named by its
    // field.
    if (OmUpdHandle(h) != 0) return 1;
    r = TableRec(h);
    r->text1 = t1;
    r->text2 = t2;
    r->text3 = t3;
    if (st != 0) return st;
    // For other kinds grp stays -1, so a grouping text still stored there is dropped and deleted
    // below.
    int grp = -1;
    if (bom && CdTableGrpTextWrite(fmt, &grp) != 0) return 1;
    int old = r->grpText;
    r->grpText = grp;
    return old > 0 ? OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) : 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

// Also clears up after a CdTableFmtGet that stopped halfway, so any member may still be null.
void CdTableFmtFree(JsCdTblFmt* fmt) {
  if (!fmt) return;
  for (char** t : {&fmt->text1, &fmt->text2, &fmt->text3}) {
    if (*t) JkMemFree(t);
  }
  if (fmt->colFmts) {
    // What each column format owns goes first, while the array holding the pointers still exists.
    for (int k = 0; k < fmt->colFmtCount; ++k) CdColfmtFree(&fmt->colFmts[k]);
    JkMemFree(&fmt->colFmts);
  }
  fmt->colFmtCount = 0;
  JkListDel(&fmt->groups);
}
