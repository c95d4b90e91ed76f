// The values of the column ("<TC_") and variable ("<TV_") references of
// cell formulas: a column found by its catalogue id, its attribute name or
// its heading in the formula's row, else the component's own attribute
// through the row's bill-of-materials reference; a variable of the row's
// component by name.
#include <cmath>
#include <cstring>

#include "access/CdObjVar.h"
#include "annotobj/CdCell.h"
#include "annotobj/CdColfmt.h"
#include "assembly/CdBOMRef.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "drawview/CdV3ref.h"
#include "feature/CdVar.h"
#include "tablesym/CdBTAtVal.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTblCol.h"
#include "tablesym/CdTblList.h"
#include "tablesym/CdTref.h"
#include "tablesym/TblFormula.h"

namespace {

constexpr int kColIndex = 1;          // catalogue id of "Index"
constexpr int kColQuantity = 9;       // catalogue id of "Quantity"
constexpr int kTrefVarComp = 105;     // the table reference's component link
constexpr int kBomFlagCount = 2;      // flag bit 2: the instance count is the index list's
constexpr int kBomFlagKeep = 3;       // flag bit 3: the reference counts without instances
constexpr int kVarNameBytes = 1024;   // the variable name of a "<TV_" reference
constexpr int kNameProxyBytes = 256;  // the names handed to the shell lookup

// A bill-of-materials reference read by CdBOMRefGet; what the read owns is
// released with the record.
struct BomRef {
  JsBOMRefData d{};
  bool read = false;
  explicit BomRef(int index) { read = CdBOMRefGet(index, -1, &d) == 0; }
  ~BomRef() { JkMemFree(&d.list); }
  BomRef(const BomRef&) = delete;
  BomRef& operator=(const BomRef&) = delete;
};

// The cell of the grid position, null outside the table or unreadable.
const JsCdCell* CellAt(const JsCdTbl* tbl, int row, int col) {
  if (!tbl || row < 0 || col < 0 || row >= tbl->rows || col >= tbl->cols) return nullptr;
  const long index = static_cast<long>(row) * tbl->cols + col;
  if (index > INT32_MAX) return nullptr;
  void* p = nullptr;
  if (CdTblListInq(kCdTblCells, static_cast<int>(index), const_cast<JsCdTbl*>(tbl), &p) != 0) return nullptr;
  return static_cast<const JsCdCell*>(p);
}

void Put(char* out, int size, const char* text) { JkStrCpy(out, text ? text : "", size); }

}  // namespace

bool TblFormula::TblColumnRefValue(const char* name, char* out, int size) {
  if (!name || !out || size < 1) return false;
  out[0] = '\0';
  if (!tbl_) return false;
  int id = -1;
  if (CdTblColAttrToIndex(tbl_->kind, name, &id) != 0) return false;

  // The columns of the row whose format names the attribute; those whose
  // format has no attribute name are candidates for their heading.
  JkVector<int> candidates;
  for (int c = 1; c < tbl_->cols; ++c) {
    const JsCdCell* cell = CellAt(tbl_, row_, c);
    if (!cell || cell->colFmt <= 0) continue;
    JsObjHandle h{cell->colFmt, nullptr, 0};
    JsCdColfmt fmt{};
    if (CdColfmtGet(&h, &fmt) != 0) continue;
    bool take = false;
    if (id > 0) {
      take = fmt.attrId == static_cast<uint32_t>(id);
    } else if (id == -1) {
      if (fmt.name && fmt.name[0]) {
        take = std::strcmp(fmt.name, name) == 0;
      } else {
        candidates.push_back(c);
      }
    }
    CdColfmtFree(&fmt);
    if (take) {
      Put(out, size, TblCellText(row_, c).c_str());
      return true;
    }
  }

  // A bill of materials without such a column: the row's component.
  const JsCdCell* cur = CellAt(tbl_, row_, col_);
  if (tbl_->kind == kCdTableBom && cur && cur->tblRef > 0) {
    JsObjHandle rh{cur->tblRef, nullptr, 0};
    JsCdTref ref{};
    if (CdTrefInq(&rh, &ref) == 0 && ref.comp > 0) {
      BomRef bom(ref.comp);
      const JsBOMRefData& d = bom.d;
      const int quantity = static_cast<int>(std::lround(ref.value1));
      if (bom.read && (!d.flags[kBomFlagCount] || d.listCount >= 1 || d.flags[kBomFlagKeep])) {
        if (id == kColIndex) {
          Put(out, size, ref.name);
        } else if (id == kColQuantity) {
          Put(out, size, JkStrInt(quantity));
        } else {
          // The row handed to the lookup: the names, the row's quantity in
          // its value (as the component list's rows carry it) and, for a
          // shell, a path of the one shell the stored value's view label
          // names (a sub-item row); no path otherwise.
          JsBOMRefData row{};
          std::memcpy(row.name1, d.name1, sizeof row.name1);
          std::memcpy(row.name2, d.name2, sizeof row.name2);
          std::memcpy(row.name3, d.name3, sizeof row.name3);
          row.isShell = d.isShell;
          row.config = d.config;
          row.index = d.index;
          row.value = d.flags[kBomFlagCount] ? d.listCount : quantity;
          if (d.isShell) {
            char second[kNameProxyBytes];
            char first[kNameProxyBytes];
            JkStrCpy(second, d.name2, kNameProxyBytes);
            JkStrCpy(first, d.name1, kNameProxyBytes);
            JsObjHandle label{d.value, nullptr, 0};
            const int shellId = CdV3RefGetShellId(&label, first, second, d.config);
            if (shellId >= 1) {
              row.pathCount = 1;
              row.path[0] = shellId;
            }
          }
          char* text = nullptr;
          int kind = 0;
          if (CdBTAtValPartGet(ref.name, &row, nullptr, nullptr, nullptr, nullptr, name, &text, &kind) == 0 && text) {
            Put(out, size, text);
          }
          JkMemFree(&text);
        }
      }
    }
  }
  if (out[0] || candidates.empty() || tbl_->headRows < 1) return true;

  // The first candidate whose heading reads the name.
  for (int c : candidates) {
    const JsCdCell* head = CellAt(tbl_, 1, c);
    if (head && head->text && !JkStrIsBlank(head->text) && std::strcmp(head->text, name) == 0) {
      Put(out, size, TblCellText(row_, c).c_str());
      break;
    }
  }
  return true;
}

bool TblFormula::TblVariableRefValue(const char* name, char* out, int size) {
  if (!name || !out || size < 1) return false;
  out[0] = '\0';
  if (!tbl_ || tbl_->kind != kCdTableBom) return false;
  const JsCdCell* cur = CellAt(tbl_, row_, col_);
  if (!cur || cur->tblRef <= 0) return false;
  int32_t bomIdx = -1;
  if (CdObjVarGetIdx(cur->tblRef, kTrefVarComp, &bomIdx) != 0 || bomIdx <= 0) return false;
  BomRef bom(bomIdx);
  if (!bom.read || bom.d.flags[kBomFlagCount]) return false;
  char var[kVarNameBytes];
  if (bom.d.name2[0]) {
    JkSprintf(var, kVarNameBytes, "%s:%s", bom.d.name2, name);
  } else {
    JkStrCpy(var, name, kVarNameBytes);
  }
  if (!var[0]) return false;
  // "%n" is no format of JkSprintf: it is appended as text.
  JkStrCat(var, "%n", kVarNameBytes);
  JkErrOffScope quiet;
  return CdVarGetStr(var, out, size, -1, -1) == 0;
}
