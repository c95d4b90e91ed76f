// Expression evaluation with the unit rules of documents old and new.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "settings/CdExprEval.h"
#include "settings/CdUnit.h"
#include "startup/DbInit.h"

namespace {

// The library is started once for the suite, but the version, the unit and the variable callback
// are globals that tests change. SetUp therefore puts each test at version 2300 in inches, with no
// unit name set and an empty log, and TearDown restores the version and the callback and goes back
// to unit 1.
class CdExprEval : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }
  void SetUp() override {
    version_ = JgFtrVersion;
    // Remembered because one test installs its own variable callback, which must not reach the
    // tests after it.
    vars_ = JkCbVarGetValFcn();
    JgFtrVersion = 2300;
    JgNumUnitStr[0] = '\0';
    ASSERT_EQ(CdCfSetLin(4), 0);  // an inch document
    JkErrTestClear();
  }
  void TearDown() override {
    JgFtrVersion = version_;
    JkCbVarGetVal(vars_);
    JgNumUnitStr[0] = '\0';
    CdCfSetLin(1);
  }
  // The newest free-text entry of the log ("" when none).
  static std::string LastMsg() {
    // Walks from the newest entry down and skips those with a base other than 0, so a numbered
    // error logged after the text does not hide it.
    JkErrLogEntry e{};
    for (int i = JkErrTestCount() - 1; i >= 0; --i)
      if (JkErrTestEntry(i, &e) == 0 && e.base == 0) return e.text;
    return "";
  }
  int version_ = 0;
  JkSymFcn vars_ = nullptr;
};

// The constant field is what the evaluator reports: 0 for an expression such as "2*3", 1 for a
// plain number such as "2", 2 for a number with a unit suffix such as "2.in".
struct NumCase {
  const char* expr;
  int isLength;
  double value;
  int constant;
};

// N is deduced from the array, so a table can grow without a count to maintain. The outputs start
// at -1, a value no case expects, so an output left unwritten shows up as a failure.
template <size_t N>
void ExpectNums(const NumCase (&cases)[N]) {
  for (const NumCase& c : cases) {
    double v = -1.0;
    int k = -1;
    ASSERT_EQ(CdEvalNum(c.isLength, c.expr, &v, &k), 0) << c.expr;
    EXPECT_NEAR(v, c.value, 1e-12) << c.expr;
    EXPECT_EQ(k, c.constant) << c.expr;
  }
}

}  // namespace

// At version 2300 only a bare constant takes the current unit: "2" becomes 2 * 25.4 = 50.8, while
// "2*3" stays 6. With isLength 0 even the constant stays 2. Blank text reads as the constant 0,
// and the texts for not-a-number read as 0 but not as constants.
TEST_F(CdExprEval, NewDocumentsTakePlainConstantLengthsInTheCurrentUnit) {
  const NumCase cases[] = {
      {"2", 1, 50.8, 1},  {"2.in", 1, 50.8, 2}, {"2.mm", 1, 2.0, 2},    {"(2).in", 1, 50.8, 2},
      {"2*3", 1, 6.0, 0}, {"2", 0, 2.0, 1},     {"1.#QNAN", 1, 0.0, 0}, {"-1.#IND", 1, 0.0, 0},
      {"", 1, 0.0, 1},    {"   ", 1, 0.0, 1},   {"2.5", 1, 63.5, 1},
  };
  ExpectNums(cases);
  double v = 0.0;
  int k = 0;
  // A name in JgNumUnitStr goes before the document's unit: the same "2" that gave 50.8 in inches
  // now gives 2.
  std::strcpy(JgNumUnitStr, "mm");
  ASSERT_EQ(CdEvalNum(1, "2", &v, &k), 0);
  EXPECT_EQ(v, 2.0);
}

// At version 2000 an expression without a unit is scaled as well: 2*3 = 6, times 25.4, is 152.4.
TEST_F(CdExprEval, OldDocumentsScaleUnitlessLengthsAndRewriteThem) {
  JgFtrVersion = 2000;
  const NumCase cases[] = {{"2", 1, 50.8, 1}, {"2*3", 1, 152.4, 0}, {"2.mm", 1, 2.0, 2}, {"2", 0, 2.0, 1}};
  ExpectNums(cases);
  char buf[512] = "2";
  double v = 0.0;
  int k = 0;
  // CdEvalNum2 writes the unit back into the caller's buffer. A constant just gets the suffix;
  // "2*3" is bracketed first, so that the unit applies to the whole product and not to the 3
  // alone.
  ASSERT_EQ(CdEvalNum2(0, 1, 1, buf, &v, &k), 0);
  EXPECT_STREQ(buf, "2.in");
  std::strcpy(buf, "2*3");
  ASSERT_EQ(CdEvalNum2(0, 1, 1, buf, &v, &k), 0);
  EXPECT_STREQ(buf, "(2*3).in");
  std::string longer(248, '1');
  // 248 + 1 + 248 = 497 characters. Brackets and ".in" add five, and the resulting 502 still fit
  // the 512-byte buffer with the terminator.
  longer = longer + "+" + longer;  // 497 characters, not a constant
  std::strcpy(buf, longer.c_str());
  ASSERT_EQ(CdEvalNum2(0, 1, 1, buf, &v, &k), 0);
  EXPECT_EQ(std::string(buf), "(" + longer + ").in");
  // A text of 500 characters still evaluates, but the buffer comes back as it went in, without a
  // suffix.
  std::string tooLong(500, '0');
  std::strcpy(buf, tooLong.c_str());
  ASSERT_EQ(CdEvalNum2(0, 1, 1, buf, &v, &k), 0);
  EXPECT_EQ(std::string(buf), tooLong);
}

TEST_F(CdExprEval, BadExpressionsFail) {
  double v = 5.0;
  int k = 5;
  EXPECT_EQ(CdEvalNum(1, "2+", &v, &k), 1);
  EXPECT_EQ(CdEvalNum_Err(1, "2+", &v, &k), 1);
  EXPECT_EQ(CdEvalNum_Err(1, "2", &v, &k), 0);
  EXPECT_NEAR(v, 50.8, 1e-12);
  char buf[16] = "(1";
  EXPECT_EQ(CdEvalNum2(1, 0, 1, buf, &v, &k), 1);
  // A null value pointer is answered with 1, although the expression itself is good.
  EXPECT_EQ(CdEvalNum(1, "1", nullptr, &k), 1);
}

TEST_F(CdExprEval, ConstantsWithAndWithoutSuffix) {
  struct Case {
    const char* expr;
    int constant;
  } cases[] = {{"2", 1}, {"2.in", 1}, {"(2).in", 1}, {"2.zz", 0}, {"2*3", 0}, {"(2*3).in", 0}};
  // Both sides are reduced to yes or no, so another nonzero answer would also count as constant.
  // An unknown unit, as in "2.zz", makes even a plain number not constant.
  for (const Case& c : cases) EXPECT_EQ(CdEvalIsConstant(c.expr) != 0, c.constant != 0) << c.expr;
}

// The unit in angle brackets applies to all three coordinates and replaces JgNumUnitStr only for
// the length of the call. The old name must come back whole, after a failure too, or later
// evaluations would run in the wrong unit.
TEST_F(CdExprEval, PointsWithAUnitInAngleBrackets) {
  std::strcpy(JgNumUnitStr, "abcdefghijklmno");  // 15 characters: all of them come back
  double x = 0, y = 0, z = 0;
  int k = -1;
  ASSERT_EQ(CdEvalPnt("1,2,3<in>", &x, &y, &z, &k), 0);
  EXPECT_NEAR(x, 25.4, 1e-12);
  EXPECT_NEAR(y, 50.8, 1e-12);
  EXPECT_NEAR(z, 76.2, 1e-12);
  EXPECT_EQ(k, 1);
  EXPECT_STREQ(JgNumUnitStr, "abcdefghijklmno");
  JgNumUnitStr[0] = '\0';
  ASSERT_EQ(CdCfSetLin(1), 0);
  // An unknown unit is logged but does not fail the call: the coordinates are read in the
  // document's unit, here 1, which leaves them unscaled. The product 2*2 is what makes k 0.
  ASSERT_EQ(CdEvalPnt("1,2*2,3<zz>", &x, &y, &z, &k), 0);
  EXPECT_TRUE(JkErrIsLogged(JkDbErrID(), kDbErrUnitUnknown));
  EXPECT_EQ(x, 1.0);
  EXPECT_EQ(y, 4.0);
  EXPECT_EQ(z, 3.0);
  EXPECT_EQ(k, 0);
  std::strcpy(JgNumUnitStr, "in");
  EXPECT_EQ(CdEvalPnt("1,2+,3", &x, &y, &z, &k), 1);
  EXPECT_STREQ(JgNumUnitStr, "in");
}

TEST_F(CdExprEval, ValuesOfTheWrongKindLogTheMessage) {
  const std::string msg = JkMsg(JkDbMsgID(), kCdMsgEvalKind);
  ASSERT_FALSE(msg.empty());
  char out[8] = "x";
  EXPECT_EQ(CdEvalStr("2", sizeof(out), out), 1);
  EXPECT_EQ(LastMsg(), msg);
  EXPECT_STREQ(out, "x");
  // The text is cut to the buffer: seven characters and the terminator fill the eight bytes. The
  // failed call above left the buffer untouched.
  ASSERT_EQ(CdEvalStr("\"abcdefghij\"", sizeof(out), out), 0);
  EXPECT_STREQ(out, "abcdefg");
  EXPECT_EQ(CdEvalNumber("2"), 0);
  JkErrTestClear();
  EXPECT_EQ(CdEvalNumber("pnt(1,2,3)"), 1);
  EXPECT_EQ(LastMsg(), msg);
  EXPECT_EQ(CdEvalNumber("2+"), 1);
  double p[3] = {};
  JkErrTestClear();
  // The last argument decides whether a value of the wrong kind is logged; the call returns 1
  // either way. Kind 1 refuses a vector, while kind 2 takes one and refuses a point.
  EXPECT_EQ(CdEvalPntVecValue("vec(1,2,3)", 1, p, 0), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdEvalPntVecValue("vec(1,2,3)", 1, p, 1), 1);
  EXPECT_EQ(LastMsg(), msg);
  ASSERT_EQ(CdEvalPntVecValue("vec(1,2,3)", 2, p, 1), 0);
  EXPECT_EQ(p[1], 2.0);
  EXPECT_EQ(CdEvalPntVecValue("pnt(1,2,3)", 2, p, 0), 1);
}

namespace {
int gCalls = 0;
// Evaluates the variable "n" again from within its own lookup, so the recursion ends only when the
// evaluator refuses to go deeper. gCalls counts the lookups reached.
int Nested(const char*, double* v) {
  ++gCalls;
  char e[] = "n";
  int k = 0;
  return CdEvalNum2(0, 0, 0, e, v, &k);
}
}  // namespace

// Each evaluation that is let in calls Nested once, so 21 calls mean 21 evaluations ran and the
// 22nd was refused before its lookup. The second round must reach 21 again; a depth count left
// raised by the failure would stop it earlier.
TEST_F(CdExprEval, TheTwentySecondNestedEvaluationFailsAndTheCountRecovers) {
  JkCbVarGetVal(Nested);
  for (int round = 0; round < 2; ++round) {
    gCalls = 0;
    char e[] = "n";
    double v = 0.0;
    int k = 0;
    EXPECT_EQ(CdEvalNum2(0, 0, 0, e, &v, &k), 1);
    EXPECT_EQ(gCalls, 21) << round;
  }
  JkCbVarGetVal(vars_);
  double v = 0.0;
  int k = 0;
  EXPECT_EQ(CdEvalNum(0, "2", &v, &k), 0);
}

// The record outlives the single calls, so it is switched off at the end. Adding 3 a second time
// is no error, and switching off makes 3 unknown again.
TEST_F(CdExprEval, TheEvaluationRecord) {
  EXPECT_EQ(CdEvalRecordOn(), 0);
  EXPECT_EQ(CdEvalRecordFind(3), 0);
  EXPECT_EQ(CdEvalRecordAdd(3), 0);
  EXPECT_EQ(CdEvalRecordAdd(3), 0);
  EXPECT_EQ(CdEvalRecordFind(3), 1);
  EXPECT_EQ(CdEvalRecordOff(), 0);
  EXPECT_EQ(CdEvalRecordFind(3), 0);
}

TEST_F(CdExprEval, ARewriteWithALongUnitNameStaysWithin511Characters) {
  JgFtrVersion = 2000;
  const JsCfUnit saved = JgCfLin;
  JgCfLin = JsCfUnit{1.0, "abcdefghijklmno", 2, 99};  // a 15-character unit name
  // 249 + 1 + 249 = 499 characters. Two brackets, the dot and the 15-character name bring the
  // rewrite to 517, so the last six are cut to leave 511 and the terminator.
  std::string sum(249, '1');
  sum = sum + "+" + sum;  // 499 characters, not a constant
  char buf[512];
  std::strcpy(buf, sum.c_str());
  double v = 0.0;
  int k = 0;
  const int st = CdEvalNum2(0, 1, 1, buf, &v, &k);
  // Put back before the first ASSERT, which would leave the test and keep the made-up unit for
  // those that follow.
  JgCfLin = saved;
  ASSERT_EQ(st, 0);
  EXPECT_EQ(std::strlen(buf), 511u);
  EXPECT_EQ(std::string(buf), ("(" + sum + ").abcdefghijklmno").substr(0, 511));
}

// A null text is a logged bad argument that reads as not constant.
TEST_F(CdExprEval, ANullTextIsALoggedNo) {
  // Checked as a difference, so entries logged earlier do not matter.
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(CdEvalIsConstant(nullptr), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdEvalIsConstant"), std::string::npos);
}
