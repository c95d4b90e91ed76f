// The expression evaluator: numbers with units and variables, general
// values, variable names and their replacement.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "TestOut.h"
#include "core/JkExpr.h"
#include "core/JkSym.h"

namespace {

// Keeps an expression as a seed of the evaluator's fuzz target
// (expr-seeds/ of the tests' output folder).
void Seed(const std::string& expr) {
  const std::filesystem::path seeds = std::filesystem::path(TarvoTestOutDir()) / "expr-seeds";
  std::filesystem::create_directories(seeds);
  // The name comes from a hash of the text, so repeated runs rewrite the same file instead of
  // adding new ones. Binary mode keeps the bytes exactly as given.
  std::ofstream(seeds / ("expr-" + std::to_string(std::hash<std::string>{}(expr)) + ".txt"), std::ios::binary) << expr;
}

// Gives the factor of a unit in *f and returns 0, or 1 for an unknown unit. An empty unit succeeds
// and leaves *f as the caller set it.
int Units(const char* unit, double* f, void*, void*) {
  if (!unit[0]) return 0;
  if (std::strcmp(unit, "in") == 0) {
    *f = 25.4;
    return 0;
  }
  if (std::strcmp(unit, "mm") == 0) {
    *f = 1.0;
    return 0;
  }
  return 1;
}

// Knows one variable under a plain and a qualified name; every other name fails, which is what
// makes "x1" a bad expression below.
int Vars(const char* name, double* v) {
  if (std::strcmp(name, "d0") == 0 || std::strcmp(name, "Part1:d0") == 0) {
    *v = 10.0;
    return 0;
  }
  return 1;
}

class JkExpr : public ::testing::Test {
 protected:
  // Both hooks are global. The unit hook is saved and put back, while the variable callback is
  // cleared afterwards.
  void SetUp() override {
    saved_ = JgfGetUnitConv;
    JgfGetUnitConv = Units;
    JkCbVarGetVal(Vars);
  }
  void TearDown() override {
    JgfGetUnitConv = saved_;
    JkCbVarGetVal(JkSymFcn{});
  }
  JkUnitConvFcn saved_ = nullptr;
};

}  // namespace

TEST_F(JkExpr, NumbersUnitsAndVariables) {
  // The unit is the one the result is wanted in: "2.in" gives 2 * 25.4 = 50.8 without one and 2
  // with "in". A plain "2" stays 2 and is reported as unitless, but a variable is not. Powers
  // group from the right, so 2^3^2 is 2^9 = 512, and cos takes degrees.
  struct Case {
    const char* expr;
    const char* unit;
    double value;
    int unitless;
  } cases[] = {
      {"2", "", 2.0, 1},         {"2*3", "", 6.0, 1},
      {"1+2*3^2", "", 19.0, 1},  {"2^3^2", "", 512.0, 1},
      {"-(1+2)", "", -3.0, 1},   {"2.5e1", "", 25.0, 1},
      {"2.in", "", 50.8, 0},     {"2.5.in", "", 63.5, 0},
      {"(1+1).in", "", 50.8, 0}, {"2.in", "in", 2.0, 0},
      {"2", "in", 2.0, 1},       {"d0*2", "", 20.0, 0},
      {"Part1:d0", "", 10.0, 0}, {"sqrt(16)+abs(-1)", "", 5.0, 1},
      {"cos(60)", "", 0.5, 1},
  };
  for (const Case& c : cases) {
    Seed(c.expr);
    int unitless = -1;
    double v = -1.0;
    ASSERT_EQ(JkCharExprEval(c.expr, c.unit, &unitless, &v), 0) << c.expr;
    // The tolerance is for results such as cos(60), which need not be exactly 0.5.
    EXPECT_NEAR(v, c.value, 1e-12) << c.expr;
    EXPECT_EQ(unitless, c.unitless) << c.expr;
  }
}

TEST_F(JkExpr, BadExpressionsFail) {
  for (const char* e : {"", "2+", "(1", "1/0", "x1", "2.ft", "pnt(1,2,3)", "\"a\"", "1 2", "sin(1,2)"}) {
    Seed(e);
    int unitless = 0;
    // A value no case would produce; it has to survive, as a failed evaluation must not touch the
    // output.
    double v = 7.0;
    EXPECT_EQ(JkCharExprEval(e, "", &unitless, &v), 1) << e;
    EXPECT_EQ(v, 7.0) << e;
  }
  std::string deep(300, '(');
  deep += "1" + std::string(300, ')');
  int u = 0;
  double v = 0.0;
  EXPECT_EQ(JkCharExprEval(deep.c_str(), "", &u, &v), 1);
  EXPECT_EQ(JkCharExprEval(nullptr, "", &u, &v), 1);
}

// Nesting is bounded both as brackets and as a chain of operators (each
// level is a level of the tree to evaluate and to free), and a text longer
// than the layer's 1024-byte texts is refused; just inside each bound the
// expression evaluates.
TEST_F(JkExpr, DeepAndLongExpressionsAreRefused) {
  // Builds n ones joined by n - 1 operators, so a chain of "+" is worth n and one of "*" or "^" is
  // worth 1.
  auto chain = [](int n, const char* op) {
    std::string e = "1";
    for (int i = 1; i < n; ++i) e += std::string(op) + "1";
    return e;
  };
  auto brackets = [](int n) {
    return std::string(static_cast<size_t>(n), '(') + "1" + std::string(static_cast<size_t>(n), ')');
  };
  struct Case {
    std::string expr;
    int status;
    double value;
  };
  // The last accepted length is 1 + 1022 = 1023 characters, which fills 1024 bytes with the
  // terminator; one more space is refused.
  const Case cases[] = {
      {chain(150, "+"), 0, 150.0},
      {chain(250, "+"), 1, 0.0},
      {chain(150, "*"), 0, 1.0},
      {chain(250, "*"), 1, 0.0},
      {chain(150, "^"), 0, 1.0},
      {chain(250, "^"), 1, 0.0},
      {brackets(30), 0, 1.0},
      {brackets(300), 1, 0.0},
      {"1" + std::string(1022, ' '), 0, 1.0},
      {"1" + std::string(1023, ' '), 1, 0.0},
      {chain(20000, "+"), 1, 0.0},
  };
  for (const Case& c : cases) {
    // Only the start of the text is shown, as the longest case has 39999 characters.
    SCOPED_TRACE(c.expr.substr(0, 20) + " (" + std::to_string(c.expr.size()) + " bytes)");
    int unitless = 0;
    double v = 0.0;
    EXPECT_EQ(JkCharExprEval(c.expr.c_str(), "", &unitless, &v), c.status);
    EXPECT_EQ(v, c.value);
    JsGenEx* t = nullptr;
    int kind = 1;
    // The general parser has to keep the same bounds as the numeric one, and must hand out no tree
    // when it refuses.
    EXPECT_EQ(JkParseGeEx(c.expr.c_str(), &kind, &t), c.status);
    EXPECT_EQ(t == nullptr, c.status != 0);
    JkGenExFree(&t);
  }
}

TEST_F(JkExpr, GeneralValues) {
  // The kind follows from the operands: a point minus a point is a vector, and a point plus a
  // vector is a point. A number uses x alone.
  struct Case {
    const char* expr;
    int kind;
    double x, y, z;
  } cases[] = {{"pnt(1,2,3)", kJkGenExPnt, 1, 2, 3},
               {"vec(1,2,3)*2", kJkGenExVec, 2, 4, 6},
               {"pnt(1,2,3)-pnt(1,1,1)", kJkGenExVec, 0, 1, 2},
               {"pnt(1,2,3)+vec(1,1,1)", kJkGenExPnt, 2, 3, 4},
               {"4/2", kJkGenExNum, 2, 0, 0}};
  for (const Case& c : cases) {
    Seed(c.expr);
    JsGenEx* t = nullptr;
    int kind = 1;
    ASSERT_EQ(JkParseGeEx(c.expr, &kind, &t), 0) << c.expr;
    double s = 1.0;
    JsGenExVal v{};
    ASSERT_EQ(JkGenExEval(t, &s, &v), 0) << c.expr;
    EXPECT_EQ(v.kind, c.kind) << c.expr;
    if (c.kind == kJkGenExNum) {
      EXPECT_EQ(v.num, c.x);
    } else if (c.kind == kJkGenExPnt) {
      EXPECT_EQ(v.pnt.x, c.x);
      EXPECT_EQ(v.pnt.y, c.y);
      EXPECT_EQ(v.pnt.z, c.z);
    } else {
      EXPECT_EQ(v.vec.x, c.x);
      EXPECT_EQ(v.vec.y, c.y);
      EXPECT_EQ(v.vec.z, c.z);
    }
    // Freeing takes the address of the pointer and sets it to null.
    EXPECT_EQ(JkGenExFree(&t), 0);
    EXPECT_EQ(t, nullptr);
  }
  JsGenEx* t = nullptr;
  int kind = 1;
  ASSERT_EQ(JkParseGeEx("\"ab\"+\"c\"", &kind, &t), 0);
  JsGenExVal v{};
  double s = 1.0;
  ASSERT_EQ(JkGenExEval(t, &s, &v), 0);
  EXPECT_EQ(v.kind, kJkGenExStr);
  EXPECT_STREQ(v.str, "abc");
  JkGenExFree(&t);
  EXPECT_EQ(JkParseGeEx("pnt(1,2", &kind, &t), 1);
  EXPECT_EQ(t, nullptr);
  // Adding two points parses but has no value, so the error appears only on evaluation and the
  // tree must still be freed.
  ASSERT_EQ(JkParseGeEx("pnt(1,2,3)+pnt(1,1,1)", &kind, &t), 0);
  EXPECT_EQ(JkGenExEval(t, &s, &v), 1);
  JkGenExFree(&t);
}

TEST_F(JkExpr, VariableNamesAndTheirReplacement) {
  Seed("a_1 + b:c * a_1 + pi + \"s t\"");
  // Each name is listed once, in order of first use; pi and the quoted text are not variables.
  EXPECT_EQ(JkParseVarInquire("a_1 + b:c * a_1 + pi + \"s t\""), (std::vector<std::string>{"a_1", "b:c"}));
  EXPECT_TRUE(JkParseVarInquire("1 +").empty());
  char out[1024];
  // Only whole names are replaced: a_12 stays, and so does the a_1 inside quotes.
  ASSERT_EQ(JkParseVarReplace("a_1", "x_1", "a_1 + a_12 * a_1 + \"a_1\"", out), 0);
  EXPECT_STREQ(out, "x_1 + a_12 * x_1 + \"a_1\"");
  EXPECT_EQ(JkParseVarReplace(nullptr, "x", "a", out), 1);
  // The new name alone is longer than the 1024 bytes of out, so the replacement must fail.
  const std::string longName(1100, 'n');
  EXPECT_EQ(JkParseVarReplace("a", longName.c_str(), "a", out), 1);
}
