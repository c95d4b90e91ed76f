// The expression evaluator: a recursive-descent parser into a small tree,
// and its evaluation into numbers, points, vectors and strings.
#include "core/JkExpr.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <string_view>

#include "core/JkCoreAlert.h"
#include "core/JkStr.h"
#include "core/JkSym.h"

namespace {

// Nesting beyond this is refused, so that a deep text cannot exhaust the
// stack: the parser's recursion and the height of the tree it makes (a long
// chain of "1+1+..." is as deep to evaluate and to free as one of brackets).
constexpr int kMaxDepth = 200;
// A longer text is refused: every text the layer hands back (a string value,
// an expression with a variable renamed) fits 1024 bytes.
constexpr size_t kMaxText = 1023;

// Num, Var and Str are leaves, Neg and Unit hold one kid, and Call holds its arguments. The
// remaining operators need exactly two kids, because Eval sends them through its default case,
// which reads kids[0] and kids[1].
enum class Op { Num, Var, Str, Neg, Add, Sub, Mul, Div, Pow, Unit, Call };

struct Node {
  Op op = Op::Num;
  double num = 0.0;
  int height = 1;    // nodes on the longest path down from here, this one included
  std::string text;  // variable, string, unit or function name
  std::vector<std::unique_ptr<Node>> kids;
};

// Bytes from 0x80 up count as letters, so names in UTF-8 pass. The parameter is unsigned because
// isalpha is undefined for negative char values.
bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c) || c == ':'; }

struct SyntaxError {};

// Recursive descent from the loosest binding down: Expr, Term, Unary, Postfix, Primary. The text
// is borrowed and the ranges in vars are offsets into it, so it must outlive their use.
class Parser {
 public:
  explicit Parser(const char* s) : s_(s) {}

  std::unique_ptr<Node> Parse() {
    if (strnlen(s_, kMaxText + 1) > kMaxText) throw SyntaxError{};
    auto n = Expr();
    Skip();
    // Text left after a complete expression is an error: "2 3" stops at the 3.
    if (s_[pos_] != '\0') throw SyntaxError{};
    return n;
  }

  // Byte ranges of the variable names, in text order.
  std::vector<std::pair<size_t, size_t>> vars;

 private:
  void Skip() {
    while (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r' || s_[pos_] == '\n') ++pos_;
  }
  // Blanks are skipped even when c is not there, so pos_ may move on a false answer.
  bool Eat(char c) {
    Skip();
    if (s_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  struct Depth {
    explicit Depth(int& d) : d_(d) {
      // A throw here skips the destructor and leaves depth_ raised; the SyntaxError ends the
      // parse, so the count is not used again.
      if (++d_ > kMaxDepth) throw SyntaxError{};
    }
    ~Depth() { --d_; }
    int& d_;
  };

  // Adds kid k under n, refusing a tree that grows too deep.
  static void Adopt(Node* n, std::unique_ptr<Node> k) {
    // The height is kept up to date while building, so a long chain is refused without walking it.
    // "1+1+1" has height 3; 199 plus signs reach the limit of 200, and one more throws.
    if (k->height + 1 > n->height) n->height = k->height + 1;
    if (n->height > kMaxDepth) throw SyntaxError{};
    n->kids.push_back(std::move(k));
  }

  static std::unique_ptr<Node> Make(Op op, std::unique_ptr<Node> a, std::unique_ptr<Node> b = nullptr) {
    auto n = std::make_unique<Node>();
    n->op = op;
    Adopt(n.get(), std::move(a));
    if (b) Adopt(n.get(), std::move(b));
    return n;
  }

  // The loop makes chains lean left: "8-3-2" is (8-3)-2 = 3. A bracket level passes through both
  // Expr and Unary and so costs two of the depth count, which lets 99 plain nested brackets
  // through.
  std::unique_ptr<Node> Expr() {
    Depth d(depth_);
    auto n = Term();
    for (;;) {
      if (Eat('+'))
        n = Make(Op::Add, std::move(n), Term());
      else if (Eat('-'))
        n = Make(Op::Sub, std::move(n), Term());
      else
        return n;
    }
  }
  std::unique_ptr<Node> Term() {
    auto n = Unary();
    for (;;) {
      if (Eat('*'))
        n = Make(Op::Mul, std::move(n), Unary());
      else if (Eat('/'))
        n = Make(Op::Div, std::move(n), Unary());
      else
        return n;
    }
  }
  // The sign takes a whole Unary, power included, so "-2^2" is -(2^2) = -4. The exponent is a
  // Unary too, which makes powers lean right ("2^3^2" is 2^9 = 512) and allows "2^-1".
  std::unique_ptr<Node> Unary() {
    Depth d(depth_);
    if (Eat('-')) return Make(Op::Neg, Unary());
    if (Eat('+')) return Unary();
    auto n = Postfix();
    if (Eat('^')) n = Make(Op::Pow, std::move(n), Unary());
    return n;
  }
  // A unit suffix after a number or a parenthesised formula.
  std::unique_ptr<Node> Postfix() {
    bool unitable = false;
    auto n = Primary(&unitable);
    // The dot must touch the number or closing bracket, as no blanks are skipped here. The unit
    // binds tighter than "^", and a second suffix is left over as a syntax error.
    if (unitable && s_[pos_] == '.' && IsNameStart(static_cast<unsigned char>(s_[pos_ + 1]))) {
      ++pos_;
      size_t b = pos_;
      while (IsNameChar(static_cast<unsigned char>(s_[pos_])) && s_[pos_] != ':') ++pos_;
      auto u = Make(Op::Unit, std::move(n));
      u->text.assign(s_ + b, pos_ - b);
      return u;
    }
    return n;
  }
  std::unique_ptr<Node> Primary(bool* unitable) {
    Skip();
    const unsigned char c = static_cast<unsigned char>(s_[pos_]);
    if (std::isdigit(c) || (c == '.' && std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])))) {
      size_t b = pos_;
      while (std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      // A dot before a letter is left for Postfix: "10.mm" is 10 with unit mm, while "10.5" and
      // "10." keep the dot. By the same rule "1.e3" is 1 with unit e3, but "1.0e3" is 1000.
      if (s_[pos_] == '.' && !IsNameStart(static_cast<unsigned char>(s_[pos_ + 1]))) {
        ++pos_;
        while (std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      }
      if ((s_[pos_] == 'e' || s_[pos_] == 'E') &&
          (std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])) ||
           ((s_[pos_ + 1] == '+' || s_[pos_ + 1] == '-') && std::isdigit(static_cast<unsigned char>(s_[pos_ + 2]))))) {
        // Steps over the e and the sign or first digit behind it; the loop takes the remaining
        // digits.
        pos_ += 2;
        while (std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      }
      auto n = std::make_unique<Node>();
      // The copied slice stops strtod from reading further than the scan did, as it would with the
      // hexadecimal "0x10".
      n->num = std::strtod(std::string(s_ + b, pos_ - b).c_str(), nullptr);
      *unitable = true;
      return n;
    }
    if (c == '(') {
      ++pos_;
      auto n = Expr();
      if (!Eat(')')) throw SyntaxError{};
      *unitable = true;
      return n;
    }
    if (c == '"') {
      size_t b = ++pos_;
      // There are no escapes: a backslash is an ordinary character and the next quote ends the
      // string.
      while (s_[pos_] != '"') {
        if (s_[pos_] == '\0') throw SyntaxError{};
        ++pos_;
      }
      auto n = std::make_unique<Node>();
      n->op = Op::Str;
      n->text.assign(s_ + b, pos_ - b);
      ++pos_;
      return n;
    }
    if (IsNameStart(c)) {
      size_t b = pos_;
      while (IsNameChar(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      // The end is taken before Eat skips blanks, so the recorded range covers the name alone.
      // Function names are not recorded in vars, but "pi" is.
      const size_t e = pos_;
      auto n = std::make_unique<Node>();
      n->text.assign(s_ + b, e - b);
      if (Eat('(')) {
        n->op = Op::Call;
        if (!Eat(')')) {
          do Adopt(n.get(), Expr());
          while (Eat(','));
          if (!Eat(')')) throw SyntaxError{};
        }
        return n;
      }
      n->op = Op::Var;
      vars.emplace_back(b, e);
      return n;
    }
    throw SyntaxError{};
  }

  const char* s_;
  size_t pos_ = 0;
  int depth_ = 0;
};

struct EvalError {};

// Numbers use v[0] and leave the other two at zero, which lets Binary and Finite work on all three
// components whatever the kind.
struct Value {
  int kind = kJkGenExNum;
  double v[3] = {0.0, 0.0, 0.0};
  std::string str;
};

// Walks the tree once, bottom up. One evaluator serves one evaluation, since unitless is cleared
// by a unit or a host variable and never set again.
class Evaluator {
 public:
  explicit Evaluator(double scale) : scale_(scale != 0.0 ? scale : 1.0) {}
  bool unitless = true;

  Value Eval(const Node& n) {
    switch (n.op) {
      case Op::Num: return Num(n.num);
      case Op::Str: {
        Value r;
        r.kind = kJkGenExStr;
        r.str = n.text;
        return r;
      }
      case Op::Var: return Var(n.text);
      case Op::Neg: {
        Value a = Eval(*n.kids[0]);
        if (a.kind == kJkGenExStr) throw EvalError{};
        for (double& x : a.v) x = -x;
        return a;
      }
      case Op::Unit: {
        double f = 1.0;
        if (!JgfGetUnitConv || JgfGetUnitConv(n.text.c_str(), &f, nullptr, nullptr) != 0) throw EvalError{};
        Value a = Eval(*n.kids[0]);
        if (a.kind != kJkGenExNum) throw EvalError{};
        unitless = false;
        // Converts to the base unit, then to the caller's: 2 in a unit of factor 25.4 with scale
        // 10 gives 2 * 25.4 / 10 = 5.08.
        return Num(a.v[0] * f / scale_);
      }
      case Op::Call: return Call(n);
      default: return Binary(n.op, Eval(*n.kids[0]), Eval(*n.kids[1]));
    }
  }

 private:
  static Value Num(double x) {
    Value r;
    r.v[0] = x;
    return r;
  }
  Value Var(const std::string& name) {
    // Answered before the host is asked, so a host variable of this name is not consulted and the
    // result can stay unitless.
    if (name == "pi") return Num(std::numbers::pi);
    using Fn = int (*)(const char*, double*);
    // The registered function must really have this signature; the cast hides a mismatch from the
    // compiler.
    auto fn = reinterpret_cast<Fn>(JkCbVarGetValFcn());
    double x = 0.0;
    if (!fn || fn(name.c_str(), &x) != 0) throw EvalError{};
    unitless = false;
    return Num(x);
  }
  Value Call(const Node& n) {
    std::vector<double> a;
    for (const auto& k : n.kids) {
      Value v = Eval(*k);
      if (v.kind != kJkGenExNum) throw EvalError{};
      a.push_back(v.v[0]);
    }
    // Angles are in degrees: sin(30) is 0.5.
    const double rad = std::numbers::pi / 180.0;
    if ((n.text == "pnt" || n.text == "vec") && a.size() == 3) {
      Value r;
      r.kind = n.text == "pnt" ? kJkGenExPnt : kJkGenExVec;
      for (int i = 0; i < 3; ++i) r.v[i] = a[static_cast<size_t>(i)];
      return r;
    }
    if (a.size() != 1) throw EvalError{};
    // A negative argument gives NaN, which is not caught here but by the Finite test of the
    // callers.
    if (n.text == "sqrt") return Num(std::sqrt(a[0]));
    if (n.text == "abs") return Num(std::fabs(a[0]));
    if (n.text == "sin") return Num(std::sin(a[0] * rad));
    if (n.text == "cos") return Num(std::cos(a[0] * rad));
    if (n.text == "tan") return Num(std::tan(a[0] * rad));
    throw EvalError{};
  }
  static Value Binary(Op op, const Value& a, const Value& b) {
    const bool an = a.kind == kJkGenExNum;
    const bool bn = b.kind == kJkGenExNum;
    if (a.kind == kJkGenExStr || b.kind == kJkGenExStr) {
      if (op != Op::Add || a.kind != b.kind) throw EvalError{};
      Value r = a;
      r.str += b.str;
      return r;
    }
    Value r;
    switch (op) {
      case Op::Add:
      case Op::Sub: {
        const double s = op == Op::Add ? 1.0 : -1.0;
        const int ka = a.kind, kb = b.kind;
        // Points and vectors follow affine rules: point plus or minus vector is a point, point
        // minus point is a vector. Point plus point, vector minus point and a number mixed with
        // either are refused.
        if (ka == kb && ka != kJkGenExPnt)
          r.kind = ka;
        else if (ka == kJkGenExPnt && kb == kJkGenExVec)
          r.kind = kJkGenExPnt;
        else if (op == Op::Add && ka == kJkGenExVec && kb == kJkGenExPnt)
          r.kind = kJkGenExPnt;
        else if (op == Op::Sub && ka == kJkGenExPnt && kb == kJkGenExPnt)
          r.kind = kJkGenExVec;
        else
          throw EvalError{};
        for (int i = 0; i < 3; ++i) r.v[i] = a.v[i] + s * b.v[i];
        return r;
      }
      case Op::Mul:
        if (an && bn) return Num(a.v[0] * b.v[0]);
        if (an && b.kind == kJkGenExVec) return Scale(b, a.v[0]);
        if (bn && a.kind == kJkGenExVec) return Scale(a, b.v[0]);
        throw EvalError{};
      case Op::Div:
        if (!bn || b.v[0] == 0.0) throw EvalError{};
        if (an) return Num(a.v[0] / b.v[0]);
        if (a.kind == kJkGenExVec) return Scale(a, 1.0 / b.v[0]);
        throw EvalError{};
      case Op::Pow:
        if (!an || !bn) throw EvalError{};
        return Num(std::pow(a.v[0], b.v[0]));
      default: throw EvalError{};
    }
  }
  static Value Scale(Value v, double s) {
    for (double& x : v.v) x *= s;
    return v;
  }

  double scale_;
};

bool Finite(const Value& v) {
  return v.kind == kJkGenExStr || (std::isfinite(v.v[0]) && std::isfinite(v.v[1]) && std::isfinite(v.v[2]));
}

}  // namespace

// Owns a parsed tree between JkParseGeEx and JkGenExFree.
struct JsGenEx {
  std::unique_ptr<Node> root;
};

int JkCharExprEval(const char* expr, const char* unit, int* unitless, double* value) {
  if (!expr || !unitless || !value) return JkCoreAlert(kJkCoreBadArgument, "JkCharExprEval");
  try {
    double scale = 1.0;
    // Without a conversion hook the unit is passed over and the scale stays 1.
    if (unit && unit[0] && JgfGetUnitConv && JgfGetUnitConv(unit, &scale, nullptr, nullptr) != 0) return 1;
    Parser p(expr);
    auto root = p.Parse();
    Evaluator e(scale);
    Value v = e.Eval(*root);
    if (v.kind != kJkGenExNum || !Finite(v)) return 1;
    *value = v.v[0];
    *unitless = e.unitless ? 1 : 0;
    return 0;
  } catch (const SyntaxError&) {
    return 1;
  } catch (const EvalError&) {
    return 1;
  } catch (...) {
    return JkCoreCaught("JkCharExprEval");
  }
}

int JkParseGeEx(const char* expr, int* kind, JsGenEx** tree) {
  if (!expr || !tree) return JkCoreAlert(kJkCoreBadArgument, "JkParseGeEx");
  (void)kind;
  *tree = nullptr;
  try {
    // The tree is released to the caller only after the parse succeeds; until then a throw frees
    // it and the caller's pointer stays null.
    Parser p(expr);
    auto t = std::make_unique<JsGenEx>();
    t->root = p.Parse();
    *tree = t.release();
    return 0;
  } catch (const SyntaxError&) {
    return 1;
  } catch (...) {
    return JkCoreCaught("JkParseGeEx");
  }
}

// The tree is not changed, so it can be evaluated repeatedly, asking the host for its variables'
// values each time.
int JkGenExEval(JsGenEx* tree, double* scale, JsGenExVal* out) {
  if (!tree || !tree->root || !out) return JkCoreAlert(kJkCoreBadArgument, "JkGenExEval");
  try {
    Evaluator e(scale ? *scale : 1.0);
    Value v = e.Eval(*tree->root);
    if (!Finite(v)) return 1;
    *out = JsGenExVal{};
    out->kind = v.kind;
    out->num = v.v[0];
    // Both vec and pnt are filled whatever the result is; kind tells which member to read.
    out->vec = {v.v[0], v.v[1], v.v[2]};
    out->pnt = {v.v[0], v.v[1], v.v[2]};
    if (v.kind == kJkGenExStr && JkStrCpy(out->str, v.str.c_str(), sizeof(out->str)) != 0) return 1;
    return 0;
  } catch (const EvalError&) {
    return 1;
  } catch (...) {
    return JkCoreCaught("JkGenExEval");
  }
}

int JkGenExFree(JsGenEx** tree) {
  if (!tree) return 0;
  // Deleting null does nothing, so a second call on the same pointer is harmless.
  delete *tree;
  *tree = nullptr;
  return 0;
}

// Names come in order of first appearance without repeats: "x+pi*y+x" gives x, y. A text that does
// not parse gives an empty list, just like one without variables.
std::vector<std::string> JkParseVarInquire(const char* expr) {
  std::vector<std::string> names;
  if (!expr) return names;
  try {
    Parser p(expr);
    p.Parse();
    for (const auto& [b, e] : p.vars) {
      std::string n(expr + b, e - b);
      if (n == "pi") continue;
      bool seen = false;
      for (const auto& m : names) seen = seen || m == n;
      if (!seen) names.push_back(std::move(n));
    }
  } catch (...) {
    names.clear();
  }
  return names;
}

// out must hold 1024 bytes. Whole variable names are compared, so renaming x leaves x1, a function
// x(...) and the string "x" alone.
int JkParseVarReplace(const char* oldName, const char* newName, const char* expr, char* out) {
  constexpr int kOut = 1024;
  if (!oldName || !newName || !expr || !out) return JkCoreAlert(kJkCoreBadArgument, "JkParseVarReplace");
  try {
    Parser p(expr);
    p.Parse();
    std::string r;
    size_t at = 0;
    // Relies on the ranges being in text order. Renaming a to bb in "a+sin(a)" finds [0,1) and
    // [6,7), copies "+sin(" between them and ")" after, giving "bb+sin(bb)".
    for (const auto& [b, e] : p.vars) {
      if (std::string_view(expr + b, e - b) != oldName) continue;
      r.append(expr + at, b - at);
      r += newName;
      at = e;
    }
    r += expr + at;
    return JkStrCpy(out, r.c_str(), kOut) != 0 ? 1 : 0;
  } catch (const SyntaxError&) {
    // A text that does not parse is handed back unchanged with status 0, so 0 does not prove that
    // anything was renamed.
    return JkStrCpy(out, expr, kOut) != 0 ? 1 : 0;
  } catch (...) {
    return JkCoreCaught("JkParseVarReplace");
  }
}
