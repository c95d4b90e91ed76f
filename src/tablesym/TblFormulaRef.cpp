// Cell references in table formulas: a reference part and a range as grid
// indices of the formula's table, the shift of parts and column letters,
// and the rewrite of a formula's references when its cell is copied.
#include <climits>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "tablesym/CdTblFormula.h"
#include "tablesym/TblFormula.h"

namespace {

constexpr int kRowMax = 999999;
constexpr long kColMax = 702;  // ZZ
constexpr int kRectStart = 999999;

bool IsAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDigit19(char c) { return c >= '1' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The blank table formulas are copied against: reference base 0, 999999
// rows, 676 columns.
const JsCdTbl& BlankTable() {
  static const JsCdTbl blank = [] {
    JsCdTbl t{};
    t.rows = kRowMax;
    t.cols = 676;
    return t;
  }();
  return blank;
}

char At(const char* s, size_t n, size_t i) { return i < n ? s[i] : '\0'; }

// "\$?[A-Za-z]{1,2}\$?[1-9][0-9]{0,5}" somewhere in s.
bool HasCell(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (!IsAlpha(s[i])) continue;
    for (size_t j : {i + 1, i + 2}) {
      if (j == i + 2 && !IsAlpha(At(s, n, i + 1))) break;
      const size_t k = At(s, n, j) == '$' ? j + 1 : j;
      if (IsDigit19(At(s, n, k))) return true;
    }
  }
  return false;
}
// "\$?[A-Za-z]{1,2}" or "[1-9][0-9]{0,5}" somewhere in s.
bool HasLetterOrRow(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (IsAlpha(s[i]) || IsDigit19(s[i])) return true;
  return false;
}
bool HasRow(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (IsDigit19(s[i])) return true;
  return false;
}
bool HasLetter(const char* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (IsAlpha(s[i])) return true;
  return false;
}

JkString NoDollar(const JkString& s) {
  JkString out;
  for (char c : s)
    if (c != '$') out += c;
  return out;
}

// The decimal integer at the start of s (digits only), saturated; 0 when s
// starts with no digit.
long ReadRow(const char* s) {
  long v = 0;
  for (; IsDigit(*s); ++s) v = v > LONG_MAX / 20 ? LONG_MAX / 20 : v * 10 + (*s - '0');
  return v;
}
bool IsInteger(const JkString& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// The number of one or two column letters (A 1, Z 26, AA 27, ZZ 702).
long ColNumber(const char* s, size_t n) {
  const long first = Upper(s[0]) - 'A' + 1;
  return n < 2 ? first : first * 26 + (Upper(s[1]) - 'A' + 1);
}

int Clamp(long v) { return v > INT_MAX / 2 ? INT_MAX / 2 : (v < INT_MIN / 2 ? INT_MIN / 2 : static_cast<int>(v)); }

JkVector<JkString> SplitColons(const JkString& text) {
  JkVector<JkString> parts(1);
  for (char c : text) {
    if (c == ':') {
      parts.emplace_back();
    } else {
      parts.back() += c;
    }
  }
  return parts;
}

}  // namespace

bool TblColumnShift(JkString* letters, long count) {
  if (!letters || letters->empty()) return false;
  long n = 0;
  bool lower = true;
  for (char c : *letters) {
    if (!IsAlpha(c)) return false;
    lower = lower && c >= 'a';
    n = n > kColMax ? kColMax + 1 : n * 26 + (Upper(c) - 'A' + 1);
  }
  // Counts beyond the columns there are change nothing but the answer.
  if (count > kColMax || count < -kColMax - 1) return false;
  const long m = n + count;
  if (m < 1 || m > kColMax) return false;
  const char base = lower ? 'a' : 'A';
  JkString out;
  if (m > 26) out += static_cast<char>(base + (m - 1) / 26 - 1);
  out += static_cast<char>(base + (m - 1) % 26);
  *letters = out;
  return true;
}

bool TblRefShift(JkString* part, int rowOfs, int colOfs) {
  if (!part) return false;
  JkString& p = *part;
  if (!HasCell(p.data(), p.size())) {
    if (IsInteger(p) && rowOfs != 0) {
      const long row = ReadRow(p.c_str()) + rowOfs;
      if (row < 1 || row > kRowMax) return false;
      p = JkString(std::to_string(row).c_str());
    } else if (!p.empty() && IsAlpha(p[0]) && colOfs != 0) {
      return TblColumnShift(&p, colOfs);
    }
    return true;
  }
  const JkString bare = NoDollar(p);
  const size_t letters = bare.size() > 1 && IsAlpha(bare[1]) ? 2 : 1;
  size_t rowAt = letters;
  if (p[0] == '$') {
    rowAt = 1 + letters;
  } else if (colOfs != 0) {
    JkString cols(p, 0, letters);
    if (!TblColumnShift(&cols, colOfs)) return false;
    JkString shifted = cols + JkString(p, letters);
    p = shifted;
    rowAt = cols.size();
  }
  if (rowAt >= p.size() || p[rowAt] == '$' || rowOfs == 0) return true;
  const long row = ReadRow(p.c_str() + rowAt) + rowOfs;
  if (row < 1 || row > kRowMax) return false;
  p.replace(rowAt, JkString::npos, std::to_string(row).c_str());
  return true;
}

bool TblFormula::TblCellRefParse(const char* part, int* row, int* col) const {
  const size_t n = part ? std::strlen(part) : 0;
  if (!HasCell(part, n)) return false;
  const JkString bare = NoDollar(JkString(part, n));
  const size_t letters = bare.size() > 1 && IsAlpha(bare[1]) ? 2 : 1;
  const JsCdTbl& t = tbl_ ? *tbl_ : BlankTable();
  const int base = t.at.caption;
  const long c = ColNumber(bare.data(), letters);
  const long r = ReadRow(bare.c_str() + letters);
  *col = Clamp((base & 1) ? c - 1 : c);
  *row = Clamp((base & 2) ? r - 1 : r);
  return true;
}

void TblFormula::TblRangeParse(const TblFormulaToken& tok, TblRect* rect) {
  *rect = TblRect{kRectStart, kRectStart, 0, 0};
  if (tok.subtype != kTblRange) return;
  const JsCdTbl& t = tbl_ ? *tbl_ : BlankTable();
  const int base = t.at.caption;
  enum { kCells, kRows, kCols } mode = kCells;
  const JkVector<JkString> parts = SplitColons(tok.text);
  for (size_t i = 0; i < parts.size(); ++i) {
    const JkString& part = parts[i];
    int r0 = 0, r1 = 0, c0 = 0, c1 = 0;
    int r = 0, c = 0;
    if (TblCellRefParse(part.c_str(), &r, &c)) {
      if (mode != kCells) {
        error_ = kTblErrName;
        return;
      }
      r0 = r1 = r;
      c0 = c1 = c;
    } else {
      const JkString bare = NoDollar(part);
      const bool rows = i == 0 ? IsInteger(bare) : mode == kRows;
      if (i == 0 ? !HasLetterOrRow(part.data(), part.size())
                 : (i > 1 || mode == kCells ||
                    (rows ? !HasRow(part.data(), part.size()) || !IsInteger(bare)
                          : !HasLetter(part.data(), part.size()) || !IsAlpha(bare[0])))) {
        error_ = kTblErrName;
        return;
      }
      if (i == 0) mode = rows ? kRows : kCols;
      if (rows) {
        const long row = ReadRow(bare.c_str());
        r0 = r1 = Clamp((base & 2) ? row - 1 : row);
        c0 = 0;
        c1 = t.cols - 1;
      } else {
        const long col = ColNumber(bare.data(), bare.size() == 1 ? 1 : 2);
        c0 = c1 = Clamp((base & 1) ? col - 1 : col);
        r0 = 0;
        r1 = t.rows - 1;
      }
    }
    if (r0 < rect->r0) rect->r0 = r0;
    if (r1 > rect->r1) rect->r1 = r1;
    if (c0 < rect->c0) rect->c0 = c0;
    if (c1 > rect->c1) rect->c1 = c1;
  }
  if (rect->r0 < 0) rect->r0 = 0;
  if (rect->c0 < 0) rect->c0 = 0;
  if (rect->r1 > t.rows - 1) rect->r1 = t.rows - 1;
  if (rect->c1 > t.cols - 1) rect->c1 = t.cols - 1;
  if (rect->r1 < rect->r0 || rect->c1 < rect->c0) error_ = kTblErrRef;
}

bool TblFormula::TblFormulaShiftRefs(int rowOfs, int colOfs, JkString* out) {
  TblFormulaTokenize();
  TblFormulaClassify();
  if (tokens_.size() <= 1 || (rowOfs == 0 && colOfs == 0)) return false;
  JkString text = formula_;
  long delta = 0;  // how much longer the text has grown before the next token
  for (const TblFormulaToken& tok : tokens_) {
    if (tok.subtype != kTblRange || tok.pos < 0) continue;
    error_ = kTblErrNone;
    TblRect rect{};
    TblRangeParse(tok, &rect);
    if (error_ == kTblErrName) continue;
    const long at = tok.pos + delta;
    if (at < 0 || text.compare(static_cast<size_t>(at), tok.text.size(), tok.text) != 0) continue;
    JkString shifted;
    const JkVector<JkString> parts = SplitColons(tok.text);
    for (size_t i = 0; i < parts.size(); ++i) {
      JkString part = parts[i];
      if (!TblRefShift(&part, rowOfs, colOfs)) {
        shifted = "#REF!";
        break;
      }
      if (i > 0) shifted += ':';
      shifted += part;
    }
    text.replace(static_cast<size_t>(at), tok.text.size(), shifted);
    delta += static_cast<long>(shifted.size()) - static_cast<long>(tok.text.size());
  }
  error_ = kTblErrNone;
  *out = text;
  return true;
}

int CdTblFormulaCopy(int rowOfs, int colOfs, char** formula) {
  try {
    if (!formula || !*formula || (*formula)[0] != '=') return 0;
    JkString shifted;
    {
      TblFormula f(*formula, &BlankTable(), 0, 0);
      if (!f.TblFormulaShiftRefs(rowOfs, colOfs, &shifted)) return 0;
    }
    if (std::strcmp(shifted.c_str(), *formula) == 0) return 0;
    void* block = *formula;
    if (JkMemSmrtResize(shifted.size() + 1, &block) != 0) return 1;
    *formula = static_cast<char*>(block);
    std::memcpy(*formula, shifted.c_str(), shifted.size() + 1);
    return 0;
  } catch (const JkMemRefused&) {
    return 1;
  } catch (...) {
    return DbErrCaught("CdTblFormulaCopy");
  }
}
