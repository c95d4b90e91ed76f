// The formula object's life (the evaluation stack of the cells whose
// formulas are being computed) and its two tokenizing passes: the scanner
// that cuts the text into raw tokens and tracks nesting, and the classifier
// that makes the final token list.
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "tablesym/TblFormula.h"
#include "tablesym/TblFormulaInt.h"

namespace Halvern::Tarvo::Db::TableSym {

namespace {

// Keeps the cells whose formulas are under evaluation on one shared stack, and turns a formula's
// text into typed tokens. Building a TblFormula pushes its cell and destroying it pops the last
// entry, so objects must go in the reverse of the order they were made. TblFormulaTokenize fills
// raw_ from formula_, using stack_ to pair openers with closers. TblFormulaClassify must run after
// it: it reads raw_ and leaves the final list in tokens_, with ReadDecimal telling numbers from
// references.
JkVector<std::pair<int, int>>& EvalStack() {
  static JkVector<std::pair<int, int>> stack;
  return stack;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TblEvalGuard& EvalGuard() {
  static TblEvalGuard guard;
  return guard;
}

// Reads a decimal after leading blanks and reports in *end where it stopped, so the caller judges
// any trailing text. On false neither *v nor *end is written.
bool ReadDecimal(const char* s, size_t len, double* v, size_t* end) {
  size_t i = 0;
  while (i < len && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool neg = false;
  if (i < len && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  const size_t body = i;
  int digits = 0;
  while (i < len && IsDigit(s[i])) ++i, ++digits;
  if (i < len && s[i] == '.') {
    ++i;
    while (i < len && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  // An exponent counts only when a digit follows: "2E+" reads as 2 with the end at 1, while "2E+3"
  // is taken whole.
  if (i < len && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < len && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < len && IsDigit(s[j])) {
      while (j < len && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  double x = 0.0;
  // from_chars does not accept a leading plus, so parsing starts past the sign, which is applied
  // to the result at the end.
  const auto r = std::from_chars(s + body, s + i, x, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Past the range: the size of the digits decides (an underflow is 0).
    size_t k = body;
    while (k < i && (s[k] == '0' || s[k] == '.')) ++k;
    const char* e = static_cast<const char*>(std::memchr(s + body, 'e', i - body));
    if (!e) e = static_cast<const char*>(std::memchr(s + body, 'E', i - body));
    // With an exponent its sign decides: "1e400" gives HUGE_VAL, "1e-400" gives 0.
    x = e && e + 1 < s + i && e[1] == '-' ? 0.0 : HUGE_VAL;
    if (k == i || (k < i && (s[k] == 'e' || s[k] == 'E'))) x = 0.0;
  }
  *v = neg ? -x : x;
  *end = i;
  return true;
}

}  // namespace Halvern::Tarvo::Db::TableSym

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

constexpr const char* kErrorLiterals[] = {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"};

// No literal is the beginning of another, so the scanner can test after each character and stop at
// the first match.
bool IsErrorLiteral(const JkString& s) {
  for (const char* e : kErrorLiterals)
    if (s == e) return true;
  return false;
}

// A decimal mantissa ending in its exponent's letter ("1.5E", "10e"): the
// pending text a sign after which belongs to the number.
bool IsMantissaE(const JkString& s) {
  // With "1.5E" pending, the minus of "1.5E-3" joins the number; with "A1E" pending the letter A
  // fails the test and the minus stays an operator.
  if (s.size() < 2 || (s.back() != 'E' && s.back() != 'e')) return false;
  int digits = 0;
  bool point = false;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') {
      ++digits;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0;
}

JkString Trimmed(const char* text) {
  const char* s = text ? text : "";
  size_t b = 0;
  size_t e = std::strlen(s);
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return JkString(s + b, e - b);
}

// Leaves the text position at its default; only tokens made from pending text, and the closers
// copied from them, carry one.
TblFormulaToken Tok(const char* text, int type, int subtype) { return TblFormulaToken{JkString(text), type, subtype}; }

// Unlike IsValueEnd this leaves out the postfix operator, so a blank after "%" does not become an
// intersection.
bool EndsValueBeforeBlank(const TblFormulaToken& t) {
  return t.type == kTblOperand || ((t.type == kTblFunction || t.type == kTblSubexpression) && t.subtype == kTblStop);
}
bool StartsValueAfterBlank(const TblFormulaToken& t) {
  return t.type == kTblOperand || ((t.type == kTblFunction || t.type == kTblSubexpression) && t.subtype == kTblStart);
}
bool IsValueEnd(const TblFormulaToken& t) {
  return t.type == kTblOperand || t.type == kTblOperatorPostfix ||
         ((t.type == kTblFunction || t.type == kTblSubexpression) && t.subtype == kTblStop);
}

}  // namespace

TblFormula::TblFormula(const char* text, const JsCdTbl* tbl, int row, int col)
    : formula_(Trimmed(text)), tbl_(tbl), row_(row), col_(col) {
  JkVector<std::pair<int, int>>& stack = EvalStack();
  // An empty stack means an outermost formula begins, so the shared guard starts afresh; formulas
  // built while others are alive go on with its current state.
  if (stack.empty()) EvalGuard() = TblEvalGuard{};
  stack.emplace_back(row, col);
}

TblFormula::~TblFormula() {
  JkVector<std::pair<int, int>>& stack = EvalStack();
  if (!stack.empty()) stack.pop_back();
  // Takes back only this object's own share of the shared count.
  EvalGuard().nested -= nested_;
}

int TblEvalStackDepth() { return static_cast<int>(EvalStack().size()); }

bool Halvern::Tarvo::Db::TableSym::OnEvalStack(int row, int col) {
  for (const auto& e : EvalStack())
    if (e.first == row && e.second == col) return true;
  return false;
}

// Replaces the text only: raw_ and tokens_ keep the earlier tokens until both passes run again.
void TblFormula::SetFormula(const char* text) { formula_ = Trimmed(text); }

void TblFormula::Add(JkString* pending, char c, size_t at) {
  // The position is that of the text's first character, as an index into the trimmed formula_ with
  // the "=" at 0.
  if (pending->empty()) pendAt_ = static_cast<int32_t>(at);
  *pending += c;
}

void TblFormula::Emit(JkString* pending, int type, int subtype) {
  // Empty pending text makes no token, so the scanner's branches can call this without testing
  // first.
  if (pending->empty()) return;
  raw_.push_back(TblFormulaToken{*pending, type, subtype, pendAt_});
  pending->clear();
}

void TblFormula::Push(const TblFormulaToken& opener) {
  raw_.push_back(opener);
  stack_.push_back(opener);
}

void TblFormula::Pop() {
  // A closer without an opener is ignored.
  if (stack_.empty()) return;
  // The closer is a copy of its opener, so a stop token carries the same function name and
  // position as its start.
  TblFormulaToken closer = std::move(stack_.back());
  stack_.pop_back();
  closer.subtype = kTblStop;
  raw_.push_back(std::move(closer));
}

void TblFormula::TblFormulaTokenize() {
  raw_.clear();
  stack_.clear();
  const JkString& f = formula_;
  const size_t n = f.size();
  // Text without a leading "=", or with nothing after it, leaves raw_ empty.
  if (n < 2 || f[0] != '=') return;
  enum Mode { kNone, kString, kName, kBracket, kErrorLit, kColumnRef, kVarRef } mode = kNone;
  JkString pend;
  for (size_t i = 1; i < n; ++i) {
    const char c = f[i];
    switch (mode) {
      case kString:
      case kName: {
        const char q = mode == kString ? '"' : '\'';
        if (c != q) {
          Add(&pend, c, i);
        } else if (i + 1 < n && f[i + 1] == q) {
          // A doubled quote stands for one character: "a""b" yields a"b. The extra step keeps the
          // second quote from ending the string.
          Add(&pend, q, i);
          ++i;
        } else {
          // A string becomes an operand at once, even when empty, which Emit would drop. A quoted
          // name stays pending so that what follows joins it: 'My Sheet'!A1 ends up as the single
          // text My Sheet!A1.
          if (mode == kString) {
            raw_.push_back(
                TblFormulaToken{pend, kTblOperand, kTblText, pend.empty() ? static_cast<int32_t>(i) : pendAt_});
            pend.clear();
          }
          mode = kNone;
        }
        continue;
      }
      case kBracket:
        // Bracketed text is kept whole with its brackets, so the minus in R[-1]C[2] is not cut off
        // as an operator.
        Add(&pend, c, i);
        if (c == ']') mode = kNone;
        continue;
      case kErrorLit:
        Add(&pend, c, i);
        if (IsErrorLiteral(pend)) {
          Emit(&pend, kTblOperand, kTblError);
          mode = kNone;
        }
        continue;
      case kColumnRef:
      case kVarRef:
        if (c == '>') {
          raw_.push_back(
              TblFormulaToken{pend, kTblOperand, mode == kColumnRef ? kTblColumnRef : kTblVariableRef, pendAt_});
          pend.clear();
          mode = kNone;
        } else {
          Add(&pend, c, i);
        }
        continue;
      case kNone: break;
    }
    if ((c == '+' || c == '-') && IsMantissaE(pend)) {
      Add(&pend, c, i);
    } else if (c == '"' || c == '\'') {
      Emit(&pend, kTblUnclassified, kTblNothing);
      mode = c == '"' ? kString : kName;
    } else if (c == '[') {
      Add(&pend, c, i);
      mode = kBracket;
    } else if (c == '#') {
      Emit(&pend, kTblUnclassified, kTblNothing);
      Add(&pend, c, i);
      mode = kErrorLit;
    } else if (c == '{') {
      Emit(&pend, kTblUnclassified, kTblNothing);
      // Arrays are rewritten as nested functions: {1,2;3,4} gives the tokens of
      // ARRAY(ARRAYROW(1,2),ARRAYROW(3,4)). Because the top of the stack is then a function, the
      // commas inside a row become argument separators.
      Push(Tok("ARRAY", kTblFunction, kTblStart));
      Push(Tok("ARRAYROW", kTblFunction, kTblStart));
    } else if (c == ';') {
      Emit(&pend, kTblOperand, kTblNothing);
      Pop();
      raw_.push_back(Tok(",", kTblArgument, kTblNothing));
      Push(Tok("ARRAYROW", kTblFunction, kTblStart));
    } else if (c == '}') {
      Emit(&pend, kTblOperand, kTblNothing);
      // The first Pop closes the row, the second the array.
      Pop();
      Pop();
    } else if (c == ' ') {
      Emit(&pend, kTblOperand, kTblNothing);
      // A run of blanks becomes one token, so the classifier can judge it by its direct
      // neighbours.
      raw_.push_back(Tok("", kTblWhitespace, kTblNothing));
      while (i + 1 < n && f[i + 1] == ' ') ++i;
    } else if (i + 4 < n && (f.compare(i, 4, "<TC_") == 0 || f.compare(i, 4, "<TV_") == 0)) {
      Emit(&pend, kTblUnclassified, kTblNothing);
      // This test comes before the comparison operators, which would otherwise take the "<". The
      // prefix and the closing ">" are dropped: "<TC_Qty>" gives a column reference with the text
      // Qty.
      mode = f[i + 2] == 'C' ? kColumnRef : kVarRef;
      i += 3;
    } else if (i + 2 <= n && (f.compare(i, 2, ">=") == 0 || f.compare(i, 2, "<=") == 0 || f.compare(i, 2, "<>") == 0)) {
      // Two-character comparisons must be taken before the single-character test, or ">=" would
      // become two operators.
      Emit(&pend, kTblOperand, kTblNothing);
      raw_.push_back(TblFormulaToken{JkString(f, i, 2), kTblOperatorInfix, kTblLogical});
      ++i;
    } else if (std::strchr("+-*/^&=><", c)) {
      Emit(&pend, kTblOperand, kTblNothing);
      raw_.push_back(TblFormulaToken{JkString(1, c), kTblOperatorInfix, kTblNothing});
    } else if (c == '%') {
      Emit(&pend, kTblOperand, kTblNothing);
      raw_.push_back(Tok("%", kTblOperatorPostfix, kTblNothing));
    } else if (c == '(') {
      if (!pend.empty()) {
        // Text directly before "(" names a function. A blank in between has already emitted it, so
        // "SUM (A1)" gives an operand and a subexpression instead.
        Push(TblFormulaToken{pend, kTblFunction, kTblStart, pendAt_});
        pend.clear();
      } else {
        Push(Tok("", kTblSubexpression, kTblStart));
      }
    } else if (c == ',') {
      Emit(&pend, kTblOperand, kTblNothing);
      // In SUM((A1,B1),C1) the first comma finds a subexpression on top of the stack and is a
      // union; the second finds SUM and separates arguments.
      if (!stack_.empty() && stack_.back().type == kTblFunction) {
        raw_.push_back(Tok(",", kTblArgument, kTblNothing));
      } else {
        raw_.push_back(Tok(",", kTblOperatorInfix, kTblUnion));
      }
    } else if (c == ')') {
      Emit(&pend, kTblOperand, kTblNothing);
      Pop();
    } else {
      Add(&pend, c, i);
    }
  }
  Emit(&pend, kTblOperand, kTblNothing);
}

void TblFormula::TblFormulaClassify() {
  tokens_.clear();
  TblTokenList work;
  work.reserve(raw_.size() + 1);
  for (size_t i = 0; i < raw_.size(); ++i) {
    if (raw_[i].type != kTblWhitespace) {
      work.push_back(raw_[i]);
    } else if (i > 0 && i + 1 < raw_.size() && EndsValueBeforeBlank(raw_[i - 1]) &&
               StartsValueAfterBlank(raw_[i + 1])) {
      // A blank between two values is the intersection operator, as in "A1:B3 B2:C4"; the blanks
      // in "A1 + B1" are dropped.
      work.push_back(Tok("", kTblOperatorInfix, kTblIntersection));
    }
  }
  tokens_.reserve(work.size() + 1);
  for (size_t i = 0; i < work.size(); ++i) {
    TblFormulaToken& t = work[i];
    // The previous entry's text has been moved out by now, but its type and subtype are still
    // readable and already reclassified. So in "--1" both signs become prefixes, while in "2-1"
    // the minus is math.
    const bool afterValue = i > 0 && IsValueEnd(work[i - 1]);
    if (t.type == kTblOperatorInfix && t.text == "-") {
      if (afterValue) {
        t.subtype = kTblMath;
      } else {
        t.type = kTblOperatorPrefix;
      }
    } else if (t.type == kTblOperatorInfix && t.text == "+") {
      if (!afterValue) continue;  // a unary plus
      t.subtype = kTblMath;
    } else if (t.type == kTblOperatorInfix && t.subtype == kTblNothing) {
      if (!t.text.empty() && std::strchr("<>=", t.text[0])) {
        t.subtype = kTblLogical;
      } else if (t.text == "&") {
        t.subtype = kTblConcatenation;
      } else {
        t.subtype = kTblMath;
      }
    } else if (t.type == kTblOperand && t.subtype == kTblNothing) {
      double v = 0.0;
      size_t end = 0;
      if (!ReadDecimal(t.text.data(), t.text.size(), &v, &end)) {
        t.subtype = t.text == "TRUE" || t.text == "FALSE" ? kTblLogical : kTblRange;
      } else {
        // "1:3" reads as 1 and stops at the colon, which makes it a range; "12" is a number.
        t.subtype = end < t.text.size() && t.text[end] == ':' ? kTblRange : kTblNumber;
      }
    } else if (t.type == kTblFunction && !t.text.empty() && t.text[0] == '@') {
      // Start and stop tokens both carry the name, so both lose the "@".
      t.text.erase(0, 1);
    }
    tokens_.push_back(std::move(t));
  }
  // Marks the end of the list. Emit makes no token without text, so an empty unclassified token
  // occurs only here, and the list is not empty even for an empty formula.
  tokens_.push_back(Tok("", kTblUnclassified, kTblNothing));
}
