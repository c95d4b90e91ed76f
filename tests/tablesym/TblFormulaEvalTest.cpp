// Formula evaluation: a table of formula, the cells it reads and its
// result, then the bounds on nesting and on the cells one evaluation
// reads, bad arguments and memory failures.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TestOut.h"

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "tablesym/CdTblFormula.h"
#include "tablesym/CdTblList.h"
#include "tablesym/TblFormula.h"

namespace {

// A cell given by its reference (base 3: A1 is grid cell (0, 0)).
struct Cell {
  const char* ref;
  const char* text;
};

// Reads the column letters at *i as base 26 digits with A as 1, and leaves *i on the first
// character after them, so the caller finds the row number there. The result counts from 0: "J10"
// gives 9 with *i at 1, "AA1" gives 26. References must be in upper case, since the digit is taken
// relative to 'A'.
int ColOf(const std::string& ref, size_t* i) {
  int c = 0;
  while (*i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[*i]))) c = c * 26 + (ref[(*i)++] - 'A' + 1);
  return c - 1;
}

// Owns a table and its cell list, made in the constructor and freed in the destructor. Cells lie
// row by row, so grid cell (row, col) has the index row * cols + col.
class Table {
 public:
  Table(int kind, int rows, int cols) {
    t_.kind = kind;
    t_.rows = rows;
    t_.cols = cols;
    // The caption setting decides which grid cell a reference means. With 3, the row and column
    // that Set works out from a reference are the ones the evaluator reads for it.
    t_.at.caption = 3;
    EXPECT_EQ(CdTblListCrt(kCdTblCells, &t_), 0);
  }
  ~Table() { CdTblFree(&t_); }
  // The assertions leave only this method: a bad index marks the test as failed and the cell keeps
  // its text, but the calling test goes on.
  void Set(int row, int col, const char* text) {
    void* p = nullptr;
    ASSERT_EQ(CdTblListInq(kCdTblCells, row * t_.cols + col, &t_, &p), 0);
    JsCdCell* c = static_cast<JsCdCell*>(p);
    // The old text is freed first, so a test may set the same cell again, as ColumnTotal does,
    // without upsetting the count of live blocks.
    JkMemFree(&c->text);
    c->text = JkStrDup(text);
  }
  // Turns the one-based row of the reference into a grid row: "B7" gives column 1 and row 6.
  void Set(const char* ref, const char* text) {
    size_t i = 0;
    const std::string r(ref);
    const int col = ColOf(r, &i);
    Set(std::stoi(r.substr(i)) - 1, col, text);
  }
  // Expects status 0 even where the result is an error such as #DIV/0!, because formula errors
  // come back as text. A null result becomes "(null)" to keep it apart from an empty one, and the
  // evaluation stack must be empty after each call, whatever the result.
  std::string Eval(int row, int col, const char* formula) {
    char* out = nullptr;
    EXPECT_EQ(CdTblCellFormulaEval(&t_, row, col, formula, &out), 0) << formula;
    std::string s = out ? out : "(null)";
    JkMemFree(&out);
    EXPECT_EQ(TblEvalStackDepth(), 0);
    return s;
  }
  JsCdTbl* Tbl() { return &t_; }

 private:
  JsCdTbl t_{};
};

// A case as an input of the formula fuzz target: offsets (1, 1), a 4 x 4
// user table of base 3, the formula, then the cells A1..D4 row by row.
void WriteSeed(const char* formula, const std::vector<Cell>& cells) {
  std::vector<std::string> grid(16);
  for (const Cell& c : cells) {
    size_t i = 0;
    const std::string ref(c.ref);
    const int col = ColOf(ref, &i);
    const int row = std::stoi(ref.substr(i)) - 1;
    // Cells outside the 4 x 4 grid are left out: A5 is row 4, so a case using it gives a seed
    // without that cell. Cells not named stay as empty lines, which keeps the later ones in place.
    if (row < 4 && col < 4) grid[static_cast<size_t>(row * 4 + col)] = c.text;
  }
  std::string seed = std::string("\x01\x01\x3f") + formula;
  for (const std::string& g : grid) seed += "\n" + g;
  const std::string dir = TarvoTestOutDir() + "/formula-seeds";
  std::filesystem::create_directories(dir);
  // The name is a hash of the whole seed, so equal seeds share one file within a run. Binary mode
  // keeps each separator a single newline byte.
  std::ofstream(dir + "/" + std::to_string(std::hash<std::string>{}(seed)), std::ios::binary) << seed;
}

TEST(TblFormulaEval, FormulasCellsAndResults) {
  // Made by the formatter itself, so the SQRT(-1) case does not depend on how a NaN is spelled.
  const std::string nan = JkStrDbl(std::sqrt(-1.0));
  const struct {
    // Equal operators group from the left and a prefix minus binds tighter than a power: 2^3^2 is
    // 8^2 = 64, and -2^2 is (-2)^2 = 4. A formula that is one number keeps its spelling (10E+3),
    // while arithmetic converts it (10E+3+0 is 10000). Incomplete formulas such as "=1+" come back
    // as their own text, though a missing closing parenthesis is accepted.
    const char* formula;
    // Cells not listed are empty and read as 0 or as empty text, depending on use. COUNT takes
    // every cell of its ranges, while AVERAGE skips those without a number: 1, x, 3 count as 3 but
    // average (1 + 3) / 2 = 2. A blank between ranges takes their common cells: A1:C3 and B2:D4
    // share B2:C3, so D4 is not in the sum.
    std::vector<Cell> cells;
    // Matters when a range stands where one value is wanted: the cell in the formula's own row or
    // column is taken. From C5, A1:A9 gives A5; from B7, A1:C1 gives B1; from C12 no row matches
    // and the result is #VALUE!.
    const char* at;  // the formula's own cell
    std::string result;
  } cases[] = {
      {"=1+2*3", {}, "J10", "7"},
      {"=(1+2)*3", {}, "J10", "9"},
      {"=2^3^2", {}, "J10", "64"},
      {"=-2^2", {}, "J10", "4"},
      {"=50%", {}, "J10", "0.5"},
      {"=10/0", {}, "J10", "#DIV/0!"},
      {"=1/1e-13", {}, "J10", "#DIV/0!"},
      {"=1/1e-12", {}, "J10", "1000000000000"},
      {"=\"a\"&\"b\"", {}, "J10", "ab"},
      {"=1+\"a\"", {}, "J10", "#VALUE!"},
      {"=1+\"\"", {}, "J10", "1"},
      {"=TRUE+1", {}, "J10", "2"},
      {"=FALSE*5", {}, "J10", "0"},
      {"=\"10%\"*2", {}, "J10", "0.2"},
      {"=10E+3", {}, "J10", "10E+3"},
      {"=10E+3+0", {}, "J10", "10000"},
      {"=IF(1>2,\"yes\",\"no\")", {}, "J10", "no"},
      {"=IF(2>1,\"yes\",\"no\")", {}, "J10", "yes"},
      {"=IF(0,5)", {}, "J10", "0"},
      {"=IF(1,2,3,4)", {}, "J10", "#FUNC!"},
      {"=IF(\"x\",1,2)", {}, "J10", "#VALUE!"},
      {"=SUM(A1:A3)", {{"A1", "1"}, {"A2", "x"}, {"A3", "3"}}, "J10", "4"},
      {"=AVERAGE(A1:A3)", {{"A1", "1"}, {"A2", "x"}, {"A3", "3"}}, "J10", "2"},
      {"=COUNT(A1:A3)", {{"A1", "1"}, {"A2", "x"}, {"A3", "3"}}, "J10", "3"},
      {"=AVERAGE(A1:A3)", {{"A1", "p"}, {"A2", "q"}, {"A3", "r"}}, "J10", "#DIV/0!"},
      {"=MAX(B1:B2)", {{"B1", "p"}, {"B2", "q"}}, "J10", "0"},
      {"=MIN(B1:B2,7)", {{"B1", "9"}, {"B2", "8"}}, "J10", "7"},
      {"=MAX(B1:B2,7)", {{"B1", "9"}, {"B2", "8"}}, "J10", "9"},
      {"=COUNT(A1:A3,B1:B2)", {}, "J10", "5"},
      {"=COUNT(10,20)", {}, "J10", "2"},
      {"=AVERAGE(A1:A2,B1:B2)", {{"A1", "2"}, {"A2", "4"}, {"B1", "6"}, {"B2", "8"}}, "J10", "5"},
      {"=SUM(A1:A2,B1:B2,10)", {{"A1", "2"}, {"A2", "4"}, {"B1", "6"}, {"B2", "8"}}, "J10", "30"},
      {"=A1:A9", {{"A5", "five"}}, "C5", "five"},
      {"=A1:A9", {{"A5", "five"}}, "C12", "#VALUE!"},
      {"=A1:C1", {{"B1", "bee"}}, "B7", "bee"},
      {"=SUM(A1:A9)", {{"A1", "1"}, {"A5", "2"}, {"A9", "3"}}, "C5", "6"},
      {"=A1:B5 C1:D5", {}, "J10", "#NULL!"},
      {"=A1:B5 B2:C2", {{"B2", "hit"}}, "J10", "hit"},
      {"=A1:B5 B2:C3", {}, "J10", "#VALUE!"},
      {"=SUM(A1:C3 B2:D4)", {{"B2", "1"}, {"C3", "2"}, {"D4", "4"}}, "J10", "3"},
      {"=A1 2", {}, "J10", "#FUNC!"},
      {"=SQRT(16,99)", {}, "J10", "4"},
      {"=SQRT(-1)", {}, "J10", nan},
      {"=ABS(-2)+ROUND(2.5)+LN(EXP(1))", {}, "J10", "6"},
      {"=FOO(1)", {}, "J10", "#NAME?"},
      {"=sum(1,2)", {}, "J10", "3"},
      {"=A5", {}, "J10", "0"},
      {"=A5&\"\"", {}, "J10", ""},
      {"=1 2", {}, "J10", "#N/A"},
      {"=", {}, "J10", "="},
      {"=1+", {}, "J10", "=1+"},
      {"=SUM()", {}, "J10", "=SUM()"},
      {"=--1", {}, "J10", "=--1"},
      {"=(1", {}, "J10", "1"},
      {"=(1 2", {}, "J10", "#N/A"},
      {"=SUM(1 2", {}, "J10", "#FUNC!"},
      {"=#REF!", {}, "J10", "#REF!"},
      {"=#NUM!+1", {}, "J10", "#NUM!"},
      {"=A1+1", {{"A1", "#DIV/0!"}}, "J10", "#VALUE!"},
      {"=Z1", {}, "J10", "#REF!"},
      {"=Qty", {}, "J10", "#REF!"},
      {"=___", {}, "J10", "___"},
      {"=foo_bar", {}, "J10", "#REF!"},
      {"=___+1", {}, "J10", "#NAME?"},
      {"=___&1", {}, "J10", "___1"},
      {"=A1:A2+1", {}, "J10", "#VALUE!"},
      {"=SUM(A1:A2+1)", {}, "J10", "#NAME?"},
      // Texts compare by their letters, ignoring case.
      {"=\"10\"<\"9\"", {}, "J10", "TRUE"},
      {"=\"abc\"=\"ABC\"", {}, "J10", "TRUE"},
      {"=\"ab\"<\"abc\"", {}, "J10", "TRUE"},
      {"=1<>1.0", {}, "J10", "TRUE"},
      {"=A1*2", {{"A1", "=B1+1"}, {"B1", "4"}}, "J10", "10"},
      {"=A1", {{"A1", "="}}, "J10", "="},
      {"=A1&\"!\"", {{"A1", "[$NoSuchVar]"}}, "J10", "[$NoSuchVar]!"},
      {"=<TC_Quantity>+1", {}, "J10", "1"},
      {"=<TV_Len>&\"x\"", {}, "J10", "x"},
      {"=INF+1", {}, "J10", "#REF!"},
      {"=0x10", {}, "J10", "0x10"},
      {"=0x10+1", {}, "J10", "#VALUE!"},
      {"=1e400*0", {}, "J10", JkStrDbl(HUGE_VAL * 0.0)},
      {"=1e400", {}, "J10", "1e400"},
  };
  for (const auto& c : cases) {
    // Written before the evaluation, so a case that crashes still leaves its seed behind.
    WriteSeed(c.formula, c.cells);
    // A new table for each case keeps cells of one case out of the next. With 12 rows and 10
    // columns J is the last column, which is why Z1 gives #REF!.
    Table t(kCdTableUser, 12, 10);
    for (const Cell& cell : c.cells) t.Set(cell.ref, cell.text);
    size_t i = 0;
    const std::string at(c.at);
    const int col = ColOf(at, &i);
    EXPECT_EQ(t.Eval(std::stoi(at.substr(i)) - 1, col, c.formula), c.result) << c.formula;
  }
}

// Evaluating A1 reads B1, whose formula reads A1 again. The cycle must end in an empty value,
// shown as 0, from either side, and not in endless recursion or an error.
TEST(TblFormulaEval, CircularReferencesReadAsEmpty) {
  Table t(kCdTableUser, 3, 3);
  t.Set("A1", "=B1");
  t.Set("B1", "=A1");
  EXPECT_EQ(t.Eval(0, 0, "=B1"), "0");
  EXPECT_EQ(t.Eval(0, 1, "=A1"), "0");
  // A covered cell reads as empty too.
  t.Set("C1", "7");
  void* p = nullptr;
  // Index 2 is C1: row 0 * 3 columns + column 2. The cell keeps its text "7", so a result of 1 and
  // not 8 shows that the covered flag decides.
  ASSERT_EQ(CdTblListInq(kCdTblCells, 2, t.Tbl(), &p), 0);
  static_cast<JsCdCell*>(p)->covered = 1;
  EXPECT_EQ(t.Eval(2, 2, "=C1+1"), "1");
}

TEST(TblFormulaEval, ColumnTotal) {
  Table t(kCdTableBom, 8, 3);
  const char* kg[] = {"2 kg", "3 kg", "4 kg", "1 kg"};
  for (int r = 2; r <= 5; ++r) t.Set(r, 1, kg[r - 2]);
  t.Set(1, 1, "99 kg");  // the heading row is not counted
  // Adds the rows from grid row 2 to the one above the formula: 2 + 3 + 4 + 1 = 10. The unit stays
  // because all four cells share it.
  EXPECT_EQ(t.Eval(6, 1, "=TOTAL()"), "10 kg");
  t.Set(3, 1, "3 lb");
  // The sum is still 10, but kg and lb differ, so the unit is dropped.
  EXPECT_EQ(t.Eval(6, 1, "=TOTAL()"), "10");
  EXPECT_EQ(t.Eval(6, 1, "=TOTAL(1,2)"), "3");
  // Row 2 is the first row counted, so nothing lies above the formula to add.
  EXPECT_EQ(t.Eval(2, 1, "=TOTAL()"), "0");
  // Other kinds count from grid row 1; a prefix kept while it is common.
  Table u(kCdTableUser, 5, 1);
  u.Set(0, 0, "$100");
  u.Set(1, 0, "$5");
  // An exponent belongs to the number: 5 + 15 = 20, with the $100 of row 0 left out.
  u.Set(2, 0, "$1.5e1");
  EXPECT_EQ(u.Eval(3, 0, "=TOTAL()"), "$20");
  // A cell without a number adds nothing but still ends the common prefix, so the result is 20
  // without the dollar sign.
  u.Set(3, 0, "$x");
  EXPECT_EQ(u.Eval(4, 0, "=TOTAL()"), "20");
  // The minus stands before the dollar sign and so is not part of the number: 5 + 15 + 30 = 50.
  u.Set(3, 0, "-$30");
  EXPECT_EQ(u.Eval(4, 0, "=TOTAL()"), "50");
}

TEST(TblFormulaEval, DeepNestingAndLongChainsEndInAnError) {
  Table t(kCdTableUser, 400, 2);
  // A chain of cells, each reading the one above.
  t.Set(0, 0, "1");
  // Grid row r is sheet row r + 1, so "A" + r names the cell just above. A1 is 1, A2 is 2, and A50
  // is 50.
  for (int r = 1; r < 400; ++r) t.Set(r, 0, ("=A" + std::to_string(r) + "+1").c_str());
  EXPECT_EQ(t.Eval(50, 1, "=A50"), "50");
  EXPECT_EQ(t.Eval(399, 1, "=A400"), "#NUM!");
  // Parentheses and calls.
  const std::string deep = "=" + std::string(5000, '(') + "1" + std::string(5000, ')');
  EXPECT_EQ(t.Eval(0, 1, deep.c_str()), "#NUM!");
  std::string calls = "=";
  for (int i = 0; i < 3000; ++i) calls += "ABS(";
  calls += "1" + std::string(3000, ')');
  EXPECT_EQ(t.Eval(0, 1, calls.c_str()), "#NUM!");
  // The bound must leave ordinary nesting alone: 50 levels still evaluate.
  const std::string fine = "=" + std::string(50, '(') + "1" + std::string(50, ')');
  EXPECT_EQ(t.Eval(0, 1, fine.c_str()), "1");
  // Each cell reading the two above it costs 2^n cell reads: the budget
  // ends it.
  Table f(kCdTableUser, 60, 2);
  f.Set(0, 0, "1");
  f.Set(1, 0, "1");
  for (int r = 2; r < 60; ++r) {
    // Fibonacci numbers: grid row 5 holds "=A4+A5", which is 3 + 5 = 8.
    f.Set(r, 0, ("=A" + std::to_string(r - 1) + "+A" + std::to_string(r)).c_str());
  }
  EXPECT_EQ(f.Eval(5, 1, "=A6"), "8");
  EXPECT_EQ(f.Eval(59, 1, "=A60"), "#NUM!");
  // The next evaluation starts afresh.
  EXPECT_EQ(f.Eval(5, 1, "=A6"), "8");
}

TEST(TblFormulaEval, BadArgumentsAndNoFormula) {
  Table t(kCdTableUser, 2, 2);
  // Starts as a pointer that is not null, so the later check for null proves that a refused call
  // clears it.
  char* out = reinterpret_cast<char*>(&t);
  JkErrTestClear();
  EXPECT_EQ(CdTblCellFormulaEval(nullptr, 0, 0, "=1", &out), 1);
  EXPECT_EQ(CdTblCellFormulaEval(t.Tbl(), 0, 0, "=1", nullptr), 1);
  // The null table and the null result pointer each report one error.
  EXPECT_EQ(JkErrTestCount(), 2);
  EXPECT_EQ(CdTblCellFormulaEval(t.Tbl(), 0, 0, "1", &out), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(CdTblCellFormulaEval(t.Tbl(), 0, 0, nullptr, &out), 1);
  // A blank before the equals sign means no formula here, although CdTblFormulaCopy does rewrite "
  // =A1".
  EXPECT_EQ(CdTblCellFormulaEval(t.Tbl(), 0, 0, " =1", &out), 1);
  // Cells outside the table read as empty.
  EXPECT_EQ(t.Eval(-5, 99, "=A1+1"), "1");
}

TEST(TblFormulaEval, MemoryFailuresGiveAStatusAndLeaveNothing) {
  Table t(kCdTableUser, 4, 2);
  t.Set("A1", "=B1*2");
  t.Set("B1", "3");
  // Taken after the cells are set, so it counts the table's own blocks and any difference comes
  // from the evaluation.
  const long live = JkMemTestLiveBlocks();
  int fails = 0;
  // Makes the first allocation fail, then the second, and so on, until a run needs fewer than n
  // and succeeds. A1 holds a formula itself, so failures also strike inside the nested evaluation.
  // The result is 3 * 2 + 3 + 1 = 10.
  for (long n = 1; n < 500; ++n) {
    char* out = nullptr;
    JkMemTestFailAt(n);
    const int st = CdTblCellFormulaEval(t.Tbl(), 3, 0, "=SUM(A1:B1)+1", &out);
    JkMemTestFailAt(0);
    EXPECT_EQ(TblEvalStackDepth(), 0);
    if (st == 0) {
      EXPECT_STREQ(out, "10");
      JkMemFree(&out);
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
      break;
    }
    ++fails;
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  // Without this, a failure switch that did nothing would pass: the first round would succeed with
  // no failure seen.
  EXPECT_GT(fails, 3);
}

// Text that is no value must also convert to 0. At most one percent sign is taken, blanks around a
// number are ignored, and the forms strtod would accept as inf, nan or hexadecimal are refused.
TEST(TblFormulaEval, ValuePredicates) {
  const struct {
    const char* text;
    bool value;
    double number;
  } cases[] = {{"12", true, 12},   {" -1.5e2 ", true, -150}, {"TRUE", true, 1}, {"true", true, 1}, {"False", true, 0},
               {"50%", true, 0.5}, {"5%%", false, 0},        {"abc", false, 0}, {"", false, 0},    {"inf", false, 0},
               {"0x1A", false, 0}, {"%", false, 0},          {"1e", false, 0},  {"nan", false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(TblIsValue(c.text), c.value) << c.text;
    EXPECT_EQ(TblToNumber(c.text), c.number) << c.text;
  }
  EXPECT_STREQ(TblFormulaErrorText(kTblErrNA), "#N/A");
  // An unknown code gives an empty text, and an unknown text gives code 0; the match is
  // case-sensitive.
  EXPECT_STREQ(TblFormulaErrorText(9), "");
  EXPECT_EQ(TblFormulaErrorCode("#FUNC!"), kTblErrFunc);
  EXPECT_EQ(TblFormulaErrorCode("#func!"), 0);
}

}  // namespace
