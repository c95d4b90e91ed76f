// The evaluation of table cell formulas: recursive descent over the final
// tokens with values carried as texts, ranges read from the table's cells
// (a cell whose formula is being computed reads as empty), the functions,
// the column total, error texts, and the bounds that end an evaluation
// nested too deep or reading too many cells.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "annotobj/CdCell.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "curve/CdVarSubstEntry.h"
#include "tablesym/CdTblFormula.h"
#include "tablesym/CdTblList.h"
#include "tablesym/TblFormula.h"
#include "tablesym/TblFormulaInt.h"

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

enum Func : int {
  kSum = 0,
  kAverage,
  kCount,
  kMax,
  kMin,
  kIf,
  kAbs,
  kAtan,
  kCos,
  kExp,
  kLn,
  kRound,
  kSin,
  kSqrt,
  kAcos,
  kAsin,
  kTan,
  kTotal,
};
constexpr const char* kFuncNames[] = {"SUM", "AVERAGE", "COUNT", "MAX", "MIN",  "IF",   "ABS",  "ATAN", "COS",
                                      "EXP", "LN",      "ROUND", "SIN", "SQRT", "ACOS", "ASIN", "TAN",  "TOTAL"};
constexpr int kFuncCount = static_cast<int>(sizeof(kFuncNames) / sizeof(kFuncNames[0]));

constexpr const char* kErrorTexts[] = {"",       "#NULL!", "#DIV/0!", "#VALUE!", "#REF!",
                                       "#NAME?", "#NUM!",  "#N/A",    "#FUNC!"};
constexpr int kErrorCount = static_cast<int>(sizeof(kErrorTexts) / sizeof(kErrorTexts[0]));

constexpr double kTiny = 1e-12;
constexpr double kNoValue = 1e20;  // the MAX, MIN accumulators before a value
constexpr int kCellTextSize = 2048;
constexpr size_t kPercentLook = 1024;

bool IsAggregate(int f) { return f >= kSum && f <= kMin; }

TblFormulaToken Value(double x, int type = kTblOperand, int subtype = kTblNumber) {
  return TblFormulaToken{JkString(JkStrDbl(x)), type, subtype};
}

int CompareNoCase(const JkString& a, const JkString& b) {
  const size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int ca = i < a.size() ? std::tolower(static_cast<unsigned char>(a[i])) : 0;
    const int cb = i < b.size() ? std::tolower(static_cast<unsigned char>(b[i])) : 0;
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return 0;
}

double ReadNumber(const char* s, size_t n) {
  double v = 0.0;
  size_t end = 0;
  return ReadDecimal(s, n, &v, &end) ? v : 0.0;
}

// The text before the last "%" when the text ends in one and that is a
// number (only the first 1024 bytes looked at).
bool PercentNumber(const char* text, double* v) {
  const size_t n = std::min(std::strlen(text), kPercentLook);
  if (n < 1 || text[n - 1] != '%') return false;
  const JkString before(text, n - 1);
  if (!JkStrIsConst(before.c_str())) return false;
  if (v) *v = ReadNumber(before.data(), before.size()) / 100.0;
  return true;
}

// A cell text cut at its number: everything before the first digit or ".",
// a decimal number with an optional exponent, the rest.
void TblSplitNumber(const JkString& s, JkString* prefix, double* number, JkString* suffix) {
  size_t i = 0;
  while (i < s.size() && !(s[i] == '.' || (s[i] >= '0' && s[i] <= '9'))) ++i;
  *prefix = JkString(s, 0, i);
  *number = 0.0;
  size_t end = 0;
  double v = 0.0;
  if (i < s.size() && ReadDecimal(s.data() + i, s.size() - i, &v, &end)) {
    *number = v;
    i += end;
  }
  *suffix = JkString(s, i);
}

}  // namespace

const char* TblFormulaErrorText(int code) { return code > 0 && code < kErrorCount ? kErrorTexts[code] : ""; }

int TblFormulaErrorCode(const char* text) {
  for (int i = 1; text && i < kErrorCount; ++i)
    if (std::strcmp(text, kErrorTexts[i]) == 0) return i;
  return 0;
}

bool TblIsValue(const char* text) {
  if (!text) return false;
  return JkStrIsConst(text) || JkStrSameI(text, "TRUE") || JkStrSameI(text, "FALSE") || PercentNumber(text, nullptr);
}

double TblToNumber(const char* text) {
  if (!text) return 0.0;
  if (JkStrIsConst(text)) return ReadNumber(text, std::strlen(text));
  if (JkStrSameI(text, "TRUE")) return 1.0;
  double v = 0.0;
  return PercentNumber(text, &v) ? v : 0.0;
}

const TblFormulaToken* TblFormula::Cur() const { return cur_ < tokens_.size() ? &tokens_[cur_] : nullptr; }

bool TblFormula::AtEnd() const {
  const TblFormulaToken* t = Cur();
  return !t || (t->type == kTblUnclassified && t->subtype == kTblNothing);
}

bool TblFormula::Nest() {
  TblEvalGuard& g = EvalGuard();
  if (g.over || g.nested >= kTblNestMax) {
    g.over = true;
    error_ = kTblErrNum;
    return false;
  }
  ++g.nested;
  ++nested_;
  return true;
}

void TblFormula::Unnest() {
  --EvalGuard().nested;
  --nested_;
}

bool TblFormula::TblExpectValue(const TblFormulaToken& t) {
  if (t.subtype == kTblRange) {
    error_ = kTblErrName;
    return false;
  }
  if (!t.text.empty() && !TblIsValue(t.text.c_str())) {
    error_ = kTblErrValue;
    return false;
  }
  return true;
}

bool TblFormula::BothValues(const TblFormulaToken& a, const TblFormulaToken& b) {
  if (a.subtype == kTblRange || b.subtype == kTblRange) {
    error_ = kTblErrName;
    return false;
  }
  return TblExpectValue(a) && TblExpectValue(b);
}

namespace {
bool IsOp(const TblFormulaToken* t, int type, int subtype) { return t && t->type == type && t->subtype == subtype; }
}  // namespace

bool TblFormula::TblEvalCompare(TblFormulaToken* out) {
  TblFormulaToken left;
  if (!TblEvalAdditive(&left) || error_) return false;
  while (IsOp(Cur(), kTblOperatorInfix, kTblLogical)) {
    const JkString op = Cur()->text;
    ++cur_;
    TblFormulaToken right;
    if (!TblEvalAdditive(&right) || error_) return false;
    const int c = CompareNoCase(left.text, right.text);
    bool r = false;
    if (op == "=") {
      r = c == 0;
    } else if (op == "<") {
      r = c < 0;
    } else if (op == "<=") {
      r = c <= 0;
    } else if (op == ">") {
      r = c > 0;
    } else if (op == ">=") {
      r = c >= 0;
    } else if (op == "<>") {
      r = c != 0;
    } else {
      error_ = kTblErrNA;
      return false;
    }
    left = TblFormulaToken{JkString(r ? "TRUE" : "FALSE"), kTblOperand, kTblLogical};
  }
  *out = std::move(left);
  return true;
}

bool TblFormula::TblEvalAdditive(TblFormulaToken* out) {
  TblFormulaToken left;
  if (!TblEvalMultiplicative(&left) || error_) return false;
  for (;;) {
    const TblFormulaToken* t = Cur();
    const bool sum = IsOp(t, kTblOperatorInfix, kTblMath) && (t->text == "+" || t->text == "-");
    if (!sum && !IsOp(t, kTblOperatorInfix, kTblConcatenation)) break;
    const bool plus = t->text == "+";
    ++cur_;
    TblFormulaToken right;
    if (!TblEvalMultiplicative(&right) || error_) return false;
    if (!sum) {
      left.text += right.text;
      continue;
    }
    if (!BothValues(left, right)) return false;
    const double a = TblToNumber(left.text.c_str());
    const double b = TblToNumber(right.text.c_str());
    left = Value(plus ? a + b : a - b);
  }
  *out = std::move(left);
  return true;
}

bool TblFormula::TblEvalMultiplicative(TblFormulaToken* out) {
  TblFormulaToken left;
  if (!TblEvalPower(&left) || error_) return false;
  for (;;) {
    const TblFormulaToken* t = Cur();
    if (!IsOp(t, kTblOperatorInfix, kTblMath) || (t->text != "*" && t->text != "/")) break;
    const bool times = t->text == "*";
    ++cur_;
    TblFormulaToken right;
    if (!TblEvalPower(&right) || error_) return false;
    if (!BothValues(left, right)) return false;
    const double a = TblToNumber(left.text.c_str());
    const double b = TblToNumber(right.text.c_str());
    if (!times && std::fabs(b) < kTiny) {
      error_ = kTblErrDiv0;
      return false;
    }
    left = Value(times ? a * b : a / b);
  }
  *out = std::move(left);
  return true;
}

bool TblFormula::TblEvalPower(TblFormulaToken* out) {
  TblFormulaToken left;
  if (!TblEvalUnary(&left) || error_) return false;
  for (;;) {
    const TblFormulaToken* t = Cur();
    if (!IsOp(t, kTblOperatorInfix, kTblMath) || t->text != "^") break;
    ++cur_;
    TblFormulaToken right;
    if (!TblEvalUnary(&right) || error_) return false;
    if (!BothValues(left, right)) return false;
    left = Value(std::pow(TblToNumber(left.text.c_str()), TblToNumber(right.text.c_str())));
  }
  *out = std::move(left);
  return true;
}

bool TblFormula::TblEvalUnary(TblFormulaToken* out) {
  bool negate = false;
  if (const TblFormulaToken* t = Cur(); t && t->type == kTblOperatorPrefix) {
    negate = t->text == "-";
    ++cur_;
  }
  TblFormulaToken value;
  if (IsOp(Cur(), kTblSubexpression, kTblStart)) {
    ++cur_;
    if (!Nest()) return false;
    const bool ok = TblEvalCompare(&value);
    Unnest();
    if (!ok || error_) return false;
    if (IsOp(Cur(), kTblSubexpression, kTblStop)) {
      ++cur_;
    } else if (!AtEnd()) {
      error_ = kTblErrNA;
      return false;
    }
  } else if (!TblEvalPrimary(&value) || error_) {
    return false;
  }
  if (const TblFormulaToken* t = Cur(); t && t->type == kTblOperatorPostfix && t->text == "%") {
    if (!TblExpectValue(value)) return false;
    value.text = JkStrDbl(TblToNumber(value.text.c_str()) * 0.01);
    ++cur_;
  }
  if (negate) {
    if (!TblExpectValue(value)) return false;
    value.text = JkStrDbl(-TblToNumber(value.text.c_str()));
  }
  *out = std::move(value);
  return true;
}

bool TblFormula::TblEvalPrimary(TblFormulaToken* out) {
  if (AtEnd()) return false;
  const TblFormulaToken& t = *Cur();
  if (t.type == kTblOperand) {
    switch (t.subtype) {
      case kTblNumber:
      case kTblText:
      case kTblLogical:
        *out = t;
        ++cur_;
        return true;
      case kTblError:
        error_ = TblFormulaErrorCode(t.text.c_str());
        *out = t;
        ++cur_;
        return true;
      case kTblRange: return EvalRange(out);
      case kTblColumnRef:
      case kTblVariableRef: {
        const bool column = t.subtype == kTblColumnRef;
        const JkString name = t.text;
        ++cur_;
        char value[kCellTextSize] = {};
        if (column) {
          TblColumnRefValue(name.c_str(), value, kCellTextSize);
        } else {
          TblVariableRefValue(name.c_str(), value, kCellTextSize);
        }
        *out = TblFormulaToken{JkString(value), kTblOperand, TblIsValue(value) ? kTblNumber : kTblText};
        return true;
      }
      default: return false;
    }
  }
  if (t.type == kTblFunction && t.subtype == kTblStart) return EvalFunction(out);
  return false;
}

bool TblFormula::EvalRange(TblFormulaToken* out) {
  const TblFormulaToken tok = *Cur();
  ++cur_;
  TblRect r{};
  TblRangeParse(tok, &r);
  while (error_ == kTblErrNone && IsOp(Cur(), kTblOperatorInfix, kTblIntersection)) {
    if (cur_ + 1 >= tokens_.size() || !IsOp(&tokens_[cur_ + 1], kTblOperand, kTblRange)) {
      error_ = kTblErrFunc;
      break;
    }
    TblRect other{};
    TblRangeParse(tokens_[cur_ + 1], &other);
    cur_ += 2;
    if (error_) break;
    r = TblRect{std::max(r.r0, other.r0), std::max(r.c0, other.c0), std::min(r.r1, other.r1), std::min(r.c1, other.c1)};
    if (r.r0 > r.r1 || r.c0 > r.c1) error_ = kTblErrNull;
  }
  if (error_ == kTblErrName && (func_ < 0 || func_ > kIf)) {
    // A name that is no reference stands for itself.
    error_ = kTblErrNone;
    *out = tok;
    return true;
  }
  if (error_) return false;
  if (!IsAggregate(func_)) {
    if (r.c0 == r.c1 && r.r1 > r.r0 && row_ >= r.r0 && row_ <= r.r1) r.r0 = r.r1 = row_;
    if (r.r0 == r.r1 && r.c1 > r.c0 && col_ >= r.c0 && col_ <= r.c1) r.c0 = r.c1 = col_;
  }
  if (r.r0 == r.r1 && r.c0 == r.c1) {
    JkString text = TblCellText(r.r0, r.c0);
    const int sub = TblIsValue(text.c_str()) ? kTblNumber : kTblText;
    *out = TblFormulaToken{std::move(text), kTblOperand, sub};
    return true;
  }
  if (!IsAggregate(func_)) {
    error_ = kTblErrValue;
    return false;
  }
  double acc = func_ == kMin ? kNoValue : (func_ == kMax ? -kNoValue : 0.0);
  for (long row = r.r0; row <= r.r1; ++row) {
    for (long col = r.c0; col <= r.c1; ++col) {
      const JkString text = TblCellText(static_cast<int>(row), static_cast<int>(col));
      if (EvalGuard().over) {
        error_ = kTblErrNum;
        return false;
      }
      const bool value = TblIsValue(text.c_str());
      const double x = TblToNumber(text.c_str());
      switch (func_) {
        case kSum:
          if (value) acc += x;
          ++count_;
          break;
        case kAverage:
          if (value) {
            acc += x;
            ++count_;
          }
          break;
        case kCount:
          acc += 1.0;
          ++count_;
          break;
        case kMax:
          if (value) acc = std::max(acc, x);
          ++count_;
          break;
        default:
          if (value) acc = std::min(acc, x);
          ++count_;
          break;
      }
    }
  }
  *out = Value(acc, kTblOperand, kTblRange);
  return true;
}

bool TblFormula::EvalFunction(TblFormulaToken* out) {
  int idx = -1;
  for (int i = 0; i < kFuncCount && idx < 0; ++i)
    if (JkStrcasecmp(Cur()->text.c_str(), kFuncNames[i])) idx = i;
  if (idx < 0) {
    error_ = kTblErrName;
    return false;
  }
  if (!Nest()) return false;
  ++cur_;
  // The caller's function and count come back on every way out.
  struct Restore {
    TblFormula* f;
    int func, count;
    int* funcRef;
    int* countRef;
    ~Restore() {
      *funcRef = func;
      *countRef = count;
      f->Unnest();
    }
  } restore{this, func_, count_, &func_, &count_};
  if (idx == kTotal && IsOp(Cur(), kTblFunction, kTblStop)) {
    ++cur_;
    func_ = -1;
    return TblEvalColumnTotal(out);
  }
  const int f = idx == kTotal ? kSum : idx;
  func_ = f;
  count_ = 0;
  TblFormulaToken first;
  if (!TblEvalCompare(&first) || error_) return false;
  const bool firstRange = first.subtype == kTblRange;
  double acc = TblToNumber(first.text.c_str());
  if (f == kCount && !firstRange) acc = 1.0;
  if (f == kAverage && !firstRange && TblIsValue(first.text.c_str())) ++count_;
  TblFormulaToken pending = first;  // IF's result
  bool holds = false;               // IF's condition
  int arg = 1;
  while (IsOp(Cur(), kTblArgument, kTblNothing)) {
    ++arg;
    if (f == kIf && arg > 3) {
      error_ = kTblErrFunc;
      return false;
    }
    ++cur_;
    TblFormulaToken next;
    if (!TblEvalCompare(&next) || error_) return false;
    const bool range = next.subtype == kTblRange;
    const bool value = TblIsValue(next.text.c_str());
    const double x = TblToNumber(next.text.c_str());
    switch (f) {
      case kSum:
        if (value) acc += x;
        break;
      case kAverage:
        if (value) {
          acc += x;
          if (!range) ++count_;
        }
        break;
      case kCount: acc += range ? x : 1.0; break;
      case kMax:
        if (value) acc = std::max(acc, x);
        break;
      case kMin:
        if (value) acc = std::min(acc, x);
        break;
      case kIf:
        if (arg == 2) {
          if (!TblExpectValue(first)) return false;
          holds = std::fabs(TblToNumber(first.text.c_str())) > kTiny;
          if (holds) pending = next;
        } else if (!holds) {
          pending = next;
        }
        break;
      default: break;
    }
    if (IsAggregate(f)) first.text = JkStrDbl(acc);
  }
  if (IsOp(Cur(), kTblFunction, kTblStop)) {
    ++cur_;
  } else if (!AtEnd()) {
    error_ = kTblErrFunc;
    return false;
  }
  if (f == kIf) {
    *out = std::move(pending);
    return true;
  }
  if (!TblIsValue(first.text.c_str()) && !JkStrIsBlank(first.text.c_str())) {
    error_ = kTblErrValue;
    return false;
  }
  double x = TblToNumber(first.text.c_str());
  switch (f) {
    case kAverage:
      if (count_ == 0) {
        error_ = kTblErrDiv0;
        return false;
      }
      x /= count_;
      break;
    case kMax:
    case kMin:
      if (std::fabs(x) == kNoValue) x = 0.0;
      break;
    case kAbs: x = std::fabs(x); break;
    case kAtan: x = std::atan(x); break;
    case kCos: x = std::cos(x); break;
    case kExp: x = std::exp(x); break;
    case kLn: x = std::log(x); break;
    case kRound: x = JkRndDbl(x); break;
    case kSin: x = std::sin(x); break;
    case kSqrt: x = std::sqrt(x); break;
    case kAcos: x = std::acos(x); break;
    case kAsin: x = std::asin(x); break;
    case kTan: x = std::tan(x); break;
    default: break;
  }
  *out = Value(x, first.type, kTblNumber);
  return true;
}

bool TblFormula::TblEvalColumnTotal(TblFormulaToken* out) {
  const int kind = tbl_ ? tbl_->kind : kCdTableUser;
  const bool typed = kind == 1 || kind == 2 || kind == 3 || kind == 6 || kind == 7;
  double sum = 0.0;
  JkString prefix, suffix;
  bool samePrefix = true, sameSuffix = true;
  for (int row = typed ? 2 : 1; row < row_; ++row) {
    const JkString text = TblCellText(row, col_);
    if (EvalGuard().over) {
      error_ = kTblErrNum;
      return false;
    }
    JkString p, s;
    double x = 0.0;
    TblSplitNumber(text, &p, &x, &s);
    sum += x;
    if (row == (typed ? 2 : 1)) {
      prefix = p;
      suffix = s;
    } else {
      samePrefix = samePrefix && p == prefix;
      sameSuffix = sameSuffix && s == suffix;
    }
  }
  JkString text;
  if (sum > 0.0) {
    if (samePrefix) text += prefix;
    text += JkStrDbl(sum);
    if (sameSuffix) text += suffix;
  } else {
    text = JkStrDbl(sum);
  }
  *out = TblFormulaToken{std::move(text), kTblOperand, kTblNumber};
  return true;
}

void TblFormula::TblFormulaCalc() {
  TblFormulaTokenize();
  TblFormulaClassify();
  cur_ = 0;
  func_ = -1;
  count_ = 0;
  error_ = kTblErrNone;
  hasResult_ = false;
  result_ = TblFormulaToken{};
  if (EvalGuard().over) {
    error_ = kTblErrNum;
  } else {
    TblFormulaToken value;
    if (TblEvalCompare(&value)) {
      result_ = std::move(value);
      hasResult_ = true;
      // Tokens after a whole value are left over; a formula that gives no
      // value shows itself.
      if (error_ == kTblErrNone && !AtEnd()) error_ = kTblErrNA;
    }
    if (EvalGuard().over) error_ = kTblErrNum;
  }
  if (error_ != kTblErrNone) {
    if (!hasResult_) result_ = TblFormulaToken{JkString(), kTblOperand, kTblError};
    result_.text = TblFormulaErrorText(error_);
    hasResult_ = true;
  } else if (hasResult_ && tokens_.size() == 2 && tokens_[0].type == kTblOperand && tokens_[0].subtype == kTblRange &&
             result_.text.empty()) {
    result_.text = "0";
  }
}

bool TblFormula::TblFormulaResult(JkString* out) {
  TblFormulaCalc();
  if (!hasResult_) return false;
  *out = result_.text;
  return true;
}

JkString TblFormula::TblCellText(int row, int col) {
  TblEvalGuard& g = EvalGuard();
  if (g.over) return JkString();
  if (++g.reads > kTblEvalBudget) {
    g.over = true;
    return JkString();
  }
  if (!tbl_ || row < 0 || col < 0 || row >= tbl_->rows || col >= tbl_->cols) return JkString();
  const long index = static_cast<long>(row) * tbl_->cols + col;
  if (index > INT_MAX) return JkString();
  void* p = nullptr;
  if (CdTblListInq(kCdTblCells, static_cast<int>(index), const_cast<JsCdTbl*>(tbl_), &p) != 0 || !p) {
    return JkString();
  }
  const JsCdCell* cell = static_cast<const JsCdCell*>(p);
  if (!cell->text || !cell->text[0] || cell->covered) return JkString();
  if (OnEvalStack(row, col)) return JkString();
  char buf[kCellTextSize];
  JkStrCpy(buf, cell->text, kCellTextSize);
  CdVarSubstStr(kCellTextSize, buf, nullptr, -1, -1);
  if (buf[0] != '=') return JkString(buf);
  TblFormula f(buf, tbl_, row, col);
  if (!f.Nest()) return JkString();
  JkString result;
  if (f.TblFormulaResult(&result)) return result;
  return JkString(buf);
}

int CdTblCellFormulaEval(JsCdTbl* tbl, int row, int col, const char* text, char** out) {
  if (!tbl || !out) return DbErrLog(kDbErrNullArg, "CdTblCellFormulaEval");
  *out = nullptr;
  try {
    if (!text || text[0] != '=') return 1;
    JkString result;
    {
      TblFormula f(text, tbl, row, col);
      if (!f.TblFormulaResult(&result)) result = text;
    }
    *out = JkStrDup(result.c_str());
    return *out ? 0 : 1;
  } catch (const JkMemRefused&) {
    return 1;
  } catch (...) {
    return DbErrCaught("CdTblCellFormulaEval");
  }
}
