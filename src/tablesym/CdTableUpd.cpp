// The cell and balloon updates of a column-typed drawing table driven by
// its references.
#include "tablesym/CdTableUpd.h"

#include <string>
#include <vector>

#include "access/CdObjVar.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/CdCell.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "dimeval/JsDimInfo.h"
#include "display/CdDraw.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTblSize.h"
#include "tablesym/CdTref.h"

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

constexpr const char* kIndexColumn = "Index";
constexpr uint32_t kRefAttr = 1;  // the reference column's attribute id
// The attributes of the multi-part columns: hole tables 31 (two parts) and
// 3 (three), EDM tables 17 and 20 (three).
constexpr uint32_t kHoleAttr2 = 31;
constexpr uint32_t kHoleAttr3 = 3;
constexpr uint32_t kEdmAttrA = 17;
constexpr uint32_t kEdmAttrB = 20;

// An attribute id counts only together with the table kind: 3 is multi-part in a hole table but
// not in an EDM table.
bool MultiPart(int kind, uint32_t attr) {
  return (kind == kCdTableHole && (attr == kHoleAttr2 || attr == kHoleAttr3)) ||
         (kind == kCdTableEdm && (attr == kEdmAttrA || attr == kEdmAttrB));
}

// Gives 2 for hole attribute 31, 3 for the other multi-part columns and 1 for the rest.
// CdTableNoteUpd uses it to join cells, while CdTableCellUpd goes by the number of parts in the
// text.
int SpanOf(int kind, uint32_t attr) {
  if (kind == kCdTableHole && attr == kHoleAttr2) return 2;
  return MultiPart(kind, attr) ? 3 : 1;
}

// The class call must come first, as it fills h.obj. The result points into the stored record, not
// to a copy, and is null for a wrong class or a record too short to hold the fields read.
const JsCdCellRec* CellRec(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (OmBinObjClass(ActiveBin(), &h) != kCdClsCell || !h.obj->record ||
      h.obj->size < static_cast<int>(sizeof(JsCdCellRec)))
    return nullptr;
  return static_cast<const JsCdCellRec*>(h.obj->record);
}

// The reference column of a table: its format object, attribute id and
// name, and whether it was found by its attribute.
struct RefColumn {
  int index = -1;
  uint32_t attr = 0;
  std::string name;
  bool byAttr = false;
};

// With text2 set, only shown columns are compared, by name. Without it, a bill of materials falls
// back to attribute 1 and other kinds find nothing.
bool FindRefColumn(const JsCdTableRec& r, RefColumn* out) {
  std::vector<int> fmts;
  if (GroupMembers(r.colFmts, &fmts) != 0) return false;
  std::string name2;
  if (r.text2 > 0) {
    char* t = nullptr;
    if (OmBinStringInqStringMem(ActiveBin(), r.text2, &t) != 0) return false;
    name2 = t ? t : "";
    if (t) JkMemFree(&t);
  }
  for (int f : fmts) {
    JsObjHandle fh{f, nullptr, 0};
    JsCdColfmt c{};
    // A format that cannot be read is passed over, and the search goes on with the next.
    if (CdColfmtGet(&fh, &c) != 0) continue;
    bool hit = false;
    if (r.text2 > 0) {
      hit = c.shown && c.name && JkStrcasecmp(c.name, name2.c_str());
    } else if (r.kind == kCdTableBom) {
      hit = c.attrId == kRefAttr;
      out->byAttr = hit;
    }
    if (hit) {
      out->index = f;
      out->attr = c.attrId;
      // The name is copied because CdColfmtFree below releases the format's data.
      out->name = c.name ? c.name : "";
    }
    CdColfmtFree(&c);
    if (hit) return true;
  }
  return false;
}

// The result has at least one part, so callers may use parts[0]. "a\nb\n" gives "a", "b" and an
// empty third part, which blanks the third cell. Parts beyond the fifth are dropped. A text for a
// single-part column stays whole, line breaks included.
std::vector<std::string> Parts(const char* text, bool multi) {
  std::vector<std::string> parts;
  const std::string all = text ? text : "";
  if (!multi) {
    parts.push_back(all);
    return parts;
  }
  size_t at = 0;
  while (parts.size() < static_cast<size_t>(kCdTableCellParts)) {
    const size_t nl = all.find('\n', at);
    parts.push_back(all.substr(at, (nl == std::string::npos ? all.size() : nl) - at).substr(0, kCdTableCellPartMax));
    if (nl == std::string::npos) break;
    at = nl + 1;
  }
  return parts;
}

// A cell read for the update, with the texts it came with (freed after).
struct Changed {
  JsObjHandle h{-1, nullptr, 0};
  JsCdCell cell{};
  char* oldText = nullptr;
};

// On success the cell borrows the buffer of `part`, which must outlive the write, and oldText
// keeps the cell's own pointer for Release. On failure the cell is already freed, so the caller
// must drop the entry before Release could free it again.
bool Take(int index, const std::string& part, Changed* c) {
  c->h = JsObjHandle{index, nullptr, 0};
  if (CdCellGet(&c->h, &c->cell) != 0) {
    CdTblCellFree(&c->cell);
    return false;
  }
  c->oldText = c->cell.text;
  c->cell.text = const_cast<char*>(part.c_str());
  c->cell.flags = static_cast<uint8_t>(c->cell.flags & ~kCdCellOwnFormat);
  c->cell.type = 1;
  return true;
}

void Release(std::vector<Changed>* cells) {
  for (Changed& c : *cells) {
    // The cell's own text goes back first, so that CdTblCellFree does not free a buffer owned by a
    // std::string.
    c.cell.text = c.oldText;
    CdTblCellFree(&c.cell);
  }
}

// The text a cell shows: its display text, else its own, at most 80 bytes.
std::string CellText(const JsCdCell& c) {
  const char* t = c.dispText && *c.dispText ? c.dispText : c.text ? c.text : "";
  return std::string(t).substr(0, kCdTableCellPartMax);
}

}  // namespace

int CdTableCellUpd(JsObjHandle* h, JsCdTblCellReq* req) {
  constexpr const char* kOp = "CdTableCellUpd";
  if (!h || !req) return DbErrLog(kDbErrNullArg, kOp);
  // Declared outside the try block so that the handler can release the cells taken so far.
  std::vector<Changed> changed;
  try {
    if (!IsTable(h, false) || !CdTableKindTyped(TableRec(h)->kind) || req->ref < 0) return 0;
    // A copy, so the values used below do not change or move while the cells are written.
    const JsCdTableRec r = *TableRec(h);
    std::vector<int> cells;
    if (ListEntries(r.cells, &cells) != 0 || cells.empty()) return 0;
    RefColumn col;
    // cells.size() stands for "not found"; both loops stop at the first match.
    size_t target = cells.size();
    // On this path col keeps its defaults. With attr 0 the column is not multi-part, and the text
    // goes uncut into one cell.
    if (r.version < kCdTableColFmtVersion) {
      for (size_t i = 0; i < cells.size() && target == cells.size(); ++i) {
        const JsCdCellRec* c = CellRec(cells[i]);
        if (c && c->objRef == req->ref) target = i;
      }
    } else {
      if (!FindRefColumn(r, &col)) return 0;
      for (size_t i = 0; i < cells.size() && target == cells.size(); ++i) {
        const JsCdCellRec* c = CellRec(cells[i]);
        if (c && c->colFmt == col.index && c->tblRef == req->ref) target = i;
      }
    }
    if (target == cells.size()) return 0;
    // A bill-of-materials column found through text2 under another name still has its cell
    // updated, but the reference keeps its name.
    const bool rename = (r.kind == kCdTableBom && JkStrcasecmp(col.name.c_str(), kIndexColumn)) ||
                        (r.kind != kCdTableBom && col.attr == kRefAttr) || col.byAttr;
    const std::vector<std::string> parts = Parts(req->text, MultiPart(r.kind, col.attr));
    changed.emplace_back();
    if (!Take(cells[target], parts[0], &changed.back())) {
      changed.clear();
      return 0;
    }
    int st = 0;
    const int ref = changed.back().cell.tblRef;
    if (ref > 0 && OmBinObjClassIdx(ActiveBin(), ref) == kCdClsTref && rename) {
      JsObjHandle rh{ref, nullptr, 0};
      // A failed rename does not stop the cell update; its status is kept and returned at the end,
      // ahead of a write failure.
      st = CdTrefSetName(&rh, parts[0].c_str());
    }
    // The further parts go to the cells on the right, in the same row.
    const int cols = r.cols > 0 ? r.cols : 1;
    for (size_t k = 1; k < parts.size(); ++k) {
      const size_t at = target + k;
      // Keeps parts from running into the next row. With 4 columns and target 6, the column is 2:
      // part 1 goes to cell 7, and part 2 would need column 4, so the loop ends.
      if (static_cast<int>(target % cols) + static_cast<int>(k) >= cols || at >= cells.size()) break;
      // A skipped cell uses up its part; the next part still goes to its own column.
      if (OmBinObjClassIdx(ActiveBin(), cells[at]) != kCdClsCell) continue;
      changed.emplace_back();
      if (!Take(cells[at], parts[k], &changed.back())) changed.pop_back();
    }
    const bool shown = r.dispState >= 0;
    if (shown) CdErase(h);
    bool written = true;
    for (Changed& c : changed) {
      if (CdCellSet(&c.h, &c.cell) != 0) {
        written = false;
        break;
      }
    }
    if (written) {
      CdTblRCSizeUpdate(h);
      // A negative reference makes a repeated call with the same request return 0 at once. After a
      // failed write it is kept, so the request can be run again.
      req->ref = -1;
    }
    if (shown) CdDraw(h);
    Release(&changed);
    return st != 0 ? st : written ? 0 : 1;
  } catch (...) {
    Release(&changed);
    return DbErrCaught(kOp);
  }
}

void CdTableNoteUpd(JsCdTbl* tbl, const JsCdTblFmt* fmt) {
  constexpr const char* kOp = "CdTableNoteUpd";
  if (!tbl || !fmt) {
    DbErrLog(kDbErrNullArg, kOp);
    return;
  }
  try {
    // There is no fallback to the attribute here as in FindRefColumn: without text2 no balloon
    // changes.
    if (!fmt->text2 || !fmt->colFmts) return;
    int col = -1;
    uint32_t attr = 0;
    for (int k = 0; k < fmt->colFmtCount; ++k) {
      const JsCdColfmt& f = fmt->colFmts[k];
      if (f.shown && f.name && JkStrcasecmp(f.name, fmt->text2)) {
        // Format k describes grid column k + 1, as column 0 has no format. With 5 columns, k = 1
        // and row 3, the cell is 3 * 5 + 2 = 17.
        col = k + 1;
        attr = f.attrId;
        break;
      }
    }
    const JsListObj* l = tbl->cells;
    // The element size is checked because the list data is cast to an array of JsCdCell below.
    if (col < 0 || col >= tbl->cols || !l || !l->data || l->elemSize != static_cast<int>(sizeof(JsCdCell))) return;
    const int span = SpanOf(tbl->kind, attr);
    const auto* cells = static_cast<const JsCdCell*>(l->data);
    for (int row = 1; row < tbl->rows; ++row) {
      const int at = row * tbl->cols + col;
      // The index grows with the row, so once it passes the end of the list no later row can fit.
      if (at >= l->count) break;
      const JsCdCell& c = cells[at];
      if (c.tblRef <= 0) continue;
      JsObjHandle rh{c.tblRef, nullptr, 0};
      int count = 0;
      int* balloons = nullptr;
      if (OmBinObjClassIdx(ActiveBin(), c.tblRef) != kCdClsTref || !CdTrefHasBln(&rh, &count, &balloons)) continue;
      std::string text = CellText(c);
      for (int k = 1; k < span && col + k < tbl->cols; ++k) text += "\n" + CellText(cells[at + k]);
      for (int b = 0; b < count; ++b) {
        JsObjHandle bh{balloons[b], nullptr, 0};
        JsDimInfo info{};
        if (CdDimGet(0, &bh, &info) != 0 || info.members.count < 1 || !info.members.data) {
          dmFreeDimInfo(&info);
          continue;
        }
        JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[0];
        // The balloon's own text is set aside while the first member borrows the local string. It
        // must be put back before dmFreeDimInfo, which would otherwise be handed the string's
        // buffer to free.
        const JsDimVList own = m.text;
        const int n = static_cast<int>(text.size());
        // The size n + 1 counts the closing null: "M6\n10" gives 6 and 5.
        m.text = JsDimVList{0, kDmVLByte, n + 1, n, text.data()};
        CdErase(&bh);
        CdDimUpdInfo(&bh, &info);
        CdDraw(&bh);
        m.text = own;
        dmFreeDimInfo(&info);
      }
      JkMemFree(&balloons);
    }
  } catch (...) {
    DbErrCaught(kOp);
  }
}
