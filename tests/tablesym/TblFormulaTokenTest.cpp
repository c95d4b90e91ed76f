// The formula tokenizer: each formula's final tokens (text, type, subtype)
// as a table, the end token last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tablesym/TblFormula.h"

namespace {

// A copy of one token with a string of its own, so it outlives the formula object that made it.
struct T {
  std::string text;
  int type;
  int subtype;
  bool operator==(const T& o) const { return text == o.text && type == o.type && subtype == o.subtype; }
};

// GoogleTest finds this by argument lookup and prints tokens in this form when a comparison fails,
// in place of raw bytes.
void PrintTo(const T& t, std::ostream* os) { *os << "(\"" << t.text << "\", " << t.type << ", " << t.subtype << ")"; }

// Runs the two passes in the order they depend on: the first cuts the text into tokens, the second
// settles their types. No table is given, because neither pass reads a cell here.
std::vector<T> Tokens(const char* formula) {
  TblFormula f(formula, nullptr, 0, 0);
  f.TblFormulaTokenize();
  f.TblFormulaClassify();
  std::vector<T> out;
  // Copied out because the tokens belong to f, which is gone when the function returns.
  for (const TblFormulaToken& t : f.Tokens()) out.push_back(T{std::string(t.text.c_str()), t.type, t.subtype});
  return out;
}

constexpr int O = kTblOperand, F = kTblFunction, S = kTblSubexpression, A = kTblArgument, P = kTblOperatorPrefix,
              I = kTblOperatorInfix, X = kTblOperatorPostfix;
// Ends every token list, so text that yields no tokens, such as "abc" or "=)", still gives this
// one.
const T kEnd{"", kTblUnclassified, kTblNothing};

TEST(TblFormulaToken, FinalTokensOfFormulas) {
  const struct {
    // The same character can give different tokens. A comma separates arguments inside a call but
    // is a union inside plain parentheses. A minus is a prefix at the start or after an operator,
    // and infix after an operand, even across a blank. A prefix plus is dropped.
    const char* formula;
    // A blank becomes an intersection only between two operands; elsewhere it vanishes. Braces
    // turn into calls: {1,2;3,4} is an ARRAY holding two ARRAYROW calls, with the semicolon as an
    // argument separator between them. The closing token of a call carries the name of its
    // function. An operand not recognized as anything else, such as true or INF, is typed as a
    // range.
    std::vector<T> tokens;
  } cases[] = {
      {"=1.5E+3", {{"1.5E+3", O, kTblNumber}}},
      {"=2e-3*4", {{"2e-3", O, kTblNumber}, {"*", I, kTblMath}, {"4", O, kTblNumber}}},
      // The exponent sign needs a decimal mantissa from the start.
      {"=10E+3", {{"10E+3", O, kTblNumber}}},
      {"=A1E+3", {{"A1E", O, kTblRange}, {"+", I, kTblMath}, {"3", O, kTblNumber}}},
      {"=1.5E3+2", {{"1.5E3", O, kTblNumber}, {"+", I, kTblMath}, {"2", O, kTblNumber}}},
      {"=A1+3", {{"A1", O, kTblRange}, {"+", I, kTblMath}, {"3", O, kTblNumber}}},
      {"=-A1", {{"-", P, kTblNothing}, {"A1", O, kTblRange}}},
      {"=+A1", {{"A1", O, kTblRange}}},
      {"=2*-3", {{"2", O, kTblNumber}, {"*", I, kTblMath}, {"-", P, kTblNothing}, {"3", O, kTblNumber}}},
      {"=A1:B5 B2:C3", {{"A1:B5", O, kTblRange}, {"", I, kTblIntersection}, {"B2:C3", O, kTblRange}}},
      {"= A1 ", {{"A1", O, kTblRange}}},
      {"=1 +2", {{"1", O, kTblNumber}, {"+", I, kTblMath}, {"2", O, kTblNumber}}},
      {"=SUM(A1,B1)",
       {{"SUM", F, kTblStart},
        {"A1", O, kTblRange},
        {",", A, kTblNothing},
        {"B1", O, kTblRange},
        {"SUM", F, kTblStop}}},
      {"=(A1,B1)",
       {{"", S, kTblStart}, {"A1", O, kTblRange}, {",", I, kTblUnion}, {"B1", O, kTblRange}, {"", S, kTblStop}}},
      {"=\"say \"\"hi\"\"\"", {{"say \"hi\"", O, kTblText}}},
      {"=\"\"&\"b\"", {{"", O, kTblText}, {"&", I, kTblConcatenation}, {"b", O, kTblText}}},
      {"=<TC_Quantity>*<TC_Mass>", {{"Quantity", O, kTblColumnRef}, {"*", I, kTblMath}, {"Mass", O, kTblColumnRef}}},
      {"=<TV_Len>", {{"Len", O, kTblVariableRef}}},
      {"=<TC_", {{"<", I, kTblLogical}, {"TC_", O, kTblRange}}},
      {"={1,2;3,4}",
       {{"ARRAY", F, kTblStart},
        {"ARRAYROW", F, kTblStart},
        {"1", O, kTblNumber},
        {",", A, kTblNothing},
        {"2", O, kTblNumber},
        {"ARRAYROW", F, kTblStop},
        {",", A, kTblNothing},
        {"ARRAYROW", F, kTblStart},
        {"3", O, kTblNumber},
        {",", A, kTblNothing},
        {"4", O, kTblNumber},
        {"ARRAYROW", F, kTblStop},
        {"ARRAY", F, kTblStop}}},
      {"=@SUM(1)", {{"SUM", F, kTblStart}, {"1", O, kTblNumber}, {"SUM", F, kTblStop}}},
      {"=1:3", {{"1:3", O, kTblRange}}},
      {"=TRUE", {{"TRUE", O, kTblLogical}}},
      {"=true", {{"true", O, kTblRange}}},
      {"=INF", {{"INF", O, kTblRange}}},
      {"=0x10", {{"0x10", O, kTblNumber}}},
      {"=)", {}},
      {"abc", {}},
      {"=", {}},
      {"", {}},
      {"=#DIV/0!+1", {{"#DIV/0!", O, kTblError}, {"+", I, kTblMath}, {"1", O, kTblNumber}}},
      {"=#FUNC!", {{"#FUNC!", O, kTblRange}}},
      {"='my name'", {{"my name", O, kTblRange}}},
      {"=[a b]", {{"[a b]", O, kTblRange}}},
      {"=\"open", {{"open", O, kTblRange}}},
      {"=A1>=2", {{"A1", O, kTblRange}, {">=", I, kTblLogical}, {"2", O, kTblNumber}}},
      {"=1<>2", {{"1", O, kTblNumber}, {"<>", I, kTblLogical}, {"2", O, kTblNumber}}},
      {"=50%", {{"50", O, kTblNumber}, {"%", X, kTblNothing}}},
      {"=(1)  (2)",
       {{"", S, kTblStart},
        {"1", O, kTblNumber},
        {"", S, kTblStop},
        {"", I, kTblIntersection},
        {"", S, kTblStart},
        {"2", O, kTblNumber},
        {"", S, kTblStop}}},
      {"=1 -2", {{"1", O, kTblNumber}, {"-", I, kTblMath}, {"2", O, kTblNumber}}},
      {"=1^2/3-4",
       {{"1", O, kTblNumber},
        {"^", I, kTblMath},
        {"2", O, kTblNumber},
        {"/", I, kTblMath},
        {"3", O, kTblNumber},
        {"-", I, kTblMath},
        {"4", O, kTblNumber}}},
  };
  for (const auto& c : cases) {
    std::vector<T> want = c.tokens;
    // Added here so that the table lists only the tokens that differ from case to case.
    want.push_back(kEnd);
    EXPECT_EQ(Tokens(c.formula), want) << c.formula;
  }
  // Holds for unbalanced input too, such as the lone closing parenthesis and the string that never
  // ends.
  EXPECT_EQ(TblEvalStackDepth(), 0);
}

TEST(TblFormulaToken, LongAndDeepTextsAreCutLinearly) {
  // Nesting the scanner tracks costs no recursion.
  std::string deep = "=" + std::string(100000, '(') + "1" + std::string(100000, ')');
  const std::vector<T> t = Tokens(deep.c_str());
  // 100000 opening tokens, the number, 100000 closing tokens and the end token make 200002. The
  // size is asserted because the next line indexes into the list.
  ASSERT_EQ(t.size(), 200002u);
  // The opening tokens take indices 0 to 99999, so the number comes right after them.
  EXPECT_EQ(t[100000], (T{"1", O, kTblNumber}));
  std::string blanks = "=1" + std::string(50000, ' ') + "2";
  // The whole run of 50000 blanks gives a single intersection: 1, the intersection, 2 and the end
  // token.
  EXPECT_EQ(Tokens(blanks.c_str()).size(), 4u);
}

}  // namespace
