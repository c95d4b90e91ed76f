// The display text of a table cell: the text it shows, its line breaks,
// its computed value and the number format.
#include "tablesym/CdTblCellText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "access/CdObjVar.h"
#include "annotobj/CdColfmt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmArray.h"
#include "tablesym/CdTableInt.h"
#include "tablesym/CdTblFormula.h"

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

constexpr int kFmtWhole = 1;
constexpr int kFmtDecimal = 2;
constexpr int kFmtPercent = 4;
constexpr int kBufSize = 2048;     // the formatted result
constexpr int kFieldSize = 80;     // one field of a size triple
constexpr int kColTotalMass = 19;  // bill-of-materials column ids
constexpr int kColSize = 23;
constexpr const char* kTotalMass = "=<TC_Quantity>*<TC_Mass>";

// "%.*f" of the value rounded half away from zero first (the C library
// rounds a tie to even); false when it does not fit size bytes.
bool PrintFixed(double v, int decimals, char* out, int size) {
  const int d = std::max(decimals, 0);
  const int n = std::snprintf(out, static_cast<size_t>(size), "%.*f", d, JkRndDbl(v, d));
  return n >= 0 && n < size;
}

// A number printed to the decimals, zero-trimmed when it has decimals.
std::string Fixed(double v, int decimals, int zeroSupp) {
  char buf[kBufSize];
  if (!PrintFixed(v, decimals, buf, kBufSize)) return {};
  if (decimals != 0) CdTblNumZeroTrim(zeroSupp, buf, kBufSize);
  return buf;
}

// Each field of a size triple that is wholly a number printed again.
std::string SizeTriple(const std::string& text, int decimals, int zeroSupp) {
  char fields[3][kFieldSize] = {};
  int count = 0;
  if (JkStrParse80(text.c_str(), "*", 3, fields, &count) != 0 || count != 3) return text;
  for (auto& f : fields) {
    char* end = nullptr;
    const double v = std::strtod(f, &end);
    if (!f[0] || !end || *end) continue;
    char buf[kFieldSize];
    if (!PrintFixed(v, decimals, buf, kFieldSize)) continue;  // kept as it was
    if (decimals > 0) CdTblNumZeroTrim(zeroSupp, buf, kFieldSize);
    std::memcpy(f, buf, sizeof buf);
  }
  char joined[kBufSize];
  std::snprintf(joined, sizeof joined, "%s*%s*%s", fields[0], fields[1], fields[2]);
  return joined;
}

// The text formatted by the cell's number format (the first rule that
// applies).
std::string Format(const std::string& text, const JsCdCell& c, bool sizeCell) {
  const int dec = c.precision, zs = c.zeroSupp;
  const bool isConst = JkStrIsConst(text.c_str()) != 0;
  if (c.numFormat == kFmtWhole && isConst) return Fixed(std::strtod(text.c_str(), nullptr), 0, 0);
  if ((c.numFormat == kFmtDecimal || c.numFormat == kFmtPercent) && isConst) {
    std::string s = Fixed(std::strtod(text.c_str(), nullptr), dec, zs);
    return c.numFormat == kFmtPercent ? s + "%" : s;
  }
  if (c.numFormat == kFmtPercent && JkStrLastChar(text.c_str()) == '%') {
    std::string rest = text;
    JkStrRem(rest.data());
    rest.resize(std::strlen(rest.c_str()));
    if (!rest.empty()) rest.pop_back();
    if (!JkStrIsConst(rest.c_str())) return text;
    return Fixed(std::strtod(rest.c_str(), nullptr), dec, zs) + "%";
  }
  if (sizeCell) return SizeTriple(text, dec, zs);
  return text;
}

// The text the cell shows from its bill-of-materials column: *text the
// column's formula or the total mass; *sizeCell for the size column.
// false when the column's formula cannot be read (nothing changes).
bool ColumnText(const JsCdTbl& t, const JsCdCell& c, const char** text, bool* sizeCell) {
  if (c.type != 0 || c.colFmt < 1 || c.tblRef < 1 || t.kind != kCdTableBom) return true;
  int32_t formula = 0;
  if (CdObjVarGetIdx(c.colFmt, kCdColfmtVarFormula, &formula) == 0 && formula > 0) {
    char* s = nullptr;
    if (OmBinStringInqStringPtr(ActiveBin(), formula, &s) != 0 || !s) return false;
    *text = s;
    return true;
  }
  int32_t id = 0;
  if (CdObjVarGetIdx(c.colFmt, kCdColfmtVarAttr, &id) != 0) return true;
  if (id == kColTotalMass) *text = kTotalMass;
  *sizeCell = id == kColSize;
  return true;
}

}  // namespace

void CdTblNumZeroTrim(int mode, char* text, int size) {
  if (!text || size < 2) return;
  const bool lead = mode == 2 || mode == 4, trail = mode == 3 || mode == 4;
  if (!lead && !trail) return;
  const int n = static_cast<int>(std::strlen(text));
  int i = 0, k = n - 1;
  if (lead && text[0] == '0')
    while (i < n && text[i] == '0') ++i;
  if (trail && k >= 0) {
    if (text[k] == '0')
      while (k > 0 && text[k] == '0') --k;
    if (text[k] == '.') --k;
  }
  if (i <= k) {
    std::memmove(text, text + i, static_cast<size_t>(k - i + 1));
    text[k - i + 1] = '\0';
  } else {
    JkStrCpy(text, "0", size);
  }
}

int CdTblCellTextDisp(JsCdTbl* tbl, int index, JsCdCell* cell) {
  constexpr const char* kOp = "CdTblCellTextDisp";
  if (!tbl || !cell) return DbErrLog(kDbErrNullArg, kOp);
  try {
    const char* given = nullptr;
    bool sizeCell = false;
    if (!ColumnText(*tbl, *cell, &given, &sizeCell)) return 0;
    const bool fromColumn = given != nullptr;
    std::string own;
    if (!fromColumn) {
      if (JkStrIsBlank(cell->text)) return 0;
      own = cell->text;
      for (size_t at = own.find("\\n"); at != std::string::npos; at = own.find("\\n", at + 1)) own.replace(at, 2, "\n");
      given = own.c_str();
    }
    const int cols = tbl->cols > 0 ? tbl->cols : 1;
    const int row = index / cols, col = index % cols;
    std::string text = given;
    char* value = nullptr;
    char* source = nullptr;  // a column's value, the new source text
    // A text that is no formula is its own value.
    const bool computed = given[0] != '=' || (CdTblCellFormulaEval(tbl, row, col, given, &value) == 0 && value);
    if (computed) {
      if (value) text = value;
      JkMemFree(&value);
      if (fromColumn && !(source = JkStrDup(text.c_str()))) return 1;
      if (JkStrIsConst(text.c_str()) && cell->numFormat == kFmtPercent) {
        char buf[kBufSize];
        if (PrintFixed(std::strtod(text.c_str(), nullptr) * 100.0, cell->precision, buf, kBufSize)) text = buf;
      }
    }
    char* shown = JkStrDup(Format(text, *cell, sizeCell).c_str());
    if (!shown) {
      JkMemFree(&source);
      return 1;
    }
    if (source) {
      JkMemFree(&cell->text);
      cell->text = source;
    }
    JkMemFree(&cell->dispText);
    cell->dispText = shown;
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}
