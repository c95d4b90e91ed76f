// The expression evaluator on arbitrary text, as equations and values typed
// by a user reach it: every answer is 0 or 1 and logs nothing (an exception
// the evaluator did not expect is logged), a value is finite, the numeric
// and the general evaluation agree, the variables named are those of a text
// that parses, and the text printed back with its variables renamed (or
// with none renamed) evaluates to the same status and value. Deep and long
// texts must come back as a status: a stack overflow is a finding.
// Seeds: the expressions the core's evaluator tests write to
// $TARVO_TEST_OUT/expr-seeds/.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkExpr.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"

namespace {

constexpr size_t kOut = 1024;  // JkParseVarReplace's result buffer
const char kRenamed[] = "R_";  // the prefix a renamed variable takes

[[noreturn]] void Fail(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "expr_fuzz: %s: \"%s\"\n", what.c_str(), text.c_str());
  std::abort();
}

// A few units, as the unit table would answer them; others are unknown.
int Units(const char* unit, double* f, void*, void*) {
  if (!unit[0]) return 0;
  static const struct {
    const char* name;
    double mm;
  } kUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"in", 25.4}, {"ft", 304.8}, {"m", 1000.0}};
  for (const auto& u : kUnits)
    if (std::strcmp(unit, u.name) == 0) {
      *f = u.mm;
      return 0;
    }
  return 1;
}

// A variable's value from its name with every renaming prefix taken off, so
// that a renamed variable reads as its original; names starting with 'u'
// are unknown.
int Vars(const char* name, double* v) {
  while (std::strncmp(name, kRenamed, sizeof kRenamed - 1) == 0) name += sizeof kRenamed - 1;
  if (name[0] == 'u') return 1;
  uint32_t h = 2166136261u;
  for (const char* c = name; *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 16777619u;
  *v = static_cast<double>(h % 2001) / 8.0 - 125.0;
  return 0;
}

struct Answer {
  int status;
  double value;
  int unitless;
};

Answer Numeric(const std::string& text) {
  Answer a{-1, 0.0, -1};
  a.status = JkCharExprEval(text.c_str(), "", &a.unitless, &a.value);
  if (a.status != 0 && a.status != 1) Fail("JkCharExprEval answered " + std::to_string(a.status), text);
  if (JkErrTestCount() != 0) Fail("JkCharExprEval logged an error", text);
  if (a.status == 0 && !(a.value - a.value == 0.0)) Fail("a value that is not finite", text);
  if (a.status == 0 && a.unitless != 0 && a.unitless != 1) Fail("unitless is neither 0 nor 1", text);
  return a;
}

// The general evaluation: its parse status (0 or 1) and, when that parses,
// whether a number came out that the numeric evaluation must match.
void General(const std::string& text, const Answer& num, int* parsed) {
  JsGenEx* tree = nullptr;
  int kind = 1;
  *parsed = JkParseGeEx(text.c_str(), &kind, &tree);
  if (*parsed != 0 && *parsed != 1) Fail("JkParseGeEx answered " + std::to_string(*parsed), text);
  if ((*parsed == 0) != (tree != nullptr)) Fail("JkParseGeEx's tree and status disagree", text);
  if (!tree) {
    if (num.status == 0) Fail("a text the numeric evaluation took does not parse", text);
    return;
  }
  double scale = 1.0;
  JsGenExVal v{};
  const int st = JkGenExEval(tree, &scale, &v);
  JkGenExFree(&tree);
  if (st != 0 && st != 1) Fail("JkGenExEval answered " + std::to_string(st), text);
  if (JkErrTestCount() != 0) Fail("the general evaluation logged an error", text);
  if (scale != 1.0) Fail("JkGenExEval changed the scale", text);
  const bool number = st == 0 && v.kind == kJkGenExNum;
  if (number != (num.status == 0)) Fail("the numeric and the general evaluation disagree", text);
  if (number && v.num != num.value) Fail("the general evaluation gave another number", text);
  if (st == 0 && v.kind == kJkGenExStr && strnlen(v.str, sizeof v.str) == sizeof v.str)
    Fail("a string value without its end", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  JgfGetUnitConv = Units;
  JkCbVarGetVal(Vars);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
  JkErrTestClear();
  const Answer num = Numeric(text);
  int parsed = 1;
  General(text, num, &parsed);

  const std::vector<std::string> names = JkParseVarInquire(text.c_str());
  if (parsed != 0 && !names.empty()) Fail("variables named in a text that does not parse", text);

  // Printed back with no variable changed, a text that fits is itself.
  char out[kOut];
  const std::string same = names.empty() ? std::string("pi") : names[0];
  const int kept = JkParseVarReplace(same.c_str(), same.c_str(), text.c_str(), out);
  if (kept != (text.size() < kOut ? 0 : 1)) Fail("JkParseVarReplace answered " + std::to_string(kept), text);
  if (kept == 0 && text != out) Fail("renaming a variable to itself changed the text", text);

  // Printed back with each variable renamed, one after the other, it reads
  // the same values and so evaluates the same.
  std::string renamed = text;
  for (const std::string& n : names) {
    const std::string to = kRenamed + n;
    if (JkParseVarReplace(n.c_str(), to.c_str(), renamed.c_str(), out) != 0) return 0;  // too long to print
    renamed = out;
  }
  if (JkErrTestCount() != 0) Fail("reading the variables logged an error", text);
  const Answer again = Numeric(renamed);
  if (again.status != num.status) Fail("the renamed text \"" + renamed + "\" gives another status", text);
  if (num.status == 0 && (again.value != num.value || again.unitless != num.unitless))
    Fail("the renamed text \"" + renamed + "\" gives another value", text);
  return 0;
}
