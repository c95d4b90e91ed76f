// The values of equations: evaluation through the expression evaluator, a
// failing expression and a cycle leaving the other values as they were, the
// limits of a set value, the guard of a solve and the simple mode.
#include <cmath>
#include <cstring>

#include "EqFixture.h"
#include "settings/CdExprEval.h"

namespace {

// Builds small sets of named equations and checks what evaluating them gives, down to the stored
// records. Most tests start from the same five linked equations, change D1 and read D2 to see
// whether the new value reached it. The solving flag and the simple mode count are global state,
// so the tests that raise them bring them back to 0 before they end.
class EqEval : public EqTest {
 protected:
  // D2 gives 10 * 2 + 1 = 21, D3 divides that by zero, and A and B name each other, so neither of
  // them can get a value.
  void MakeFive() {
    d1 = Eq("D1", "10");
    d2 = Eq("D2", "D1 * 2 + 1");
    d3 = Eq("D3", "D2 / 0");
    a = Eq("A", "B");
    b = Eq("B", "A");
  }
  int d1 = -1, d2 = -1, d3 = -1, a = -1, b = -1;
};

// The feature flag as the evaluator's variable callback sees it.
int gFlagSeen = -1;
int FlagSpy(const char* name, double* value) {
  gFlagSeen = CdFtrGlobalGet();
  return CdVarGetNumVal(name, value);
}

}  // namespace

TEST_F(EqEval, ValuesFollowTheirEquationsAndFailuresChangeNothing) {
  MakeFive();
  EXPECT_EQ(Val(d1), 10.0);
  EXPECT_EQ(Val(d2), 21.0);
  const JsCdEq d2Before = *Rec(d2);
  JkErrTestClear();
  JsObjHandle h3 = H(d3);
  // A start value that no equation here gives, so the 0.0 below shows that the output is written
  // even though the status is 1.
  double v = -5;
  EXPECT_EQ(CdEqGetVal(&h3, &v), 1);
  EXPECT_EQ(v, 0.0);  // the stored value: never evaluated
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_NE(DbLoggedText(kDbErrBadArg).find("D3"), std::string::npos);
  EXPECT_EQ(Rec(d3)->flags & kCdEqValKnown, 0);
  JkErrTestClear();
  JsObjHandle ha = H(a);
  EXPECT_EQ(CdEqGetVal(&ha, &v), kCdEqStCycle);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_NE(DbLoggedText(kDbErrBadArg).find("depends on itself"), std::string::npos);
  // Val hands back a failed status negated, which keeps a cycle apart from a plain failure.
  EXPECT_EQ(Val(b), -kCdEqStCycle);
  EXPECT_EQ(Rec(a)->flags & kCdEqValKnown, 0);
  EXPECT_EQ(Rec(b)->flags & kCdEqValKnown, 0);
  EXPECT_EQ(std::memcmp(Rec(d2), &d2Before, sizeof(JsCdEq)), 0);
  JsObjHandle h1 = H(d1);
  // The set value becomes the expression, as the text 20, and D2 follows with 20 * 2 + 1 = 41.
  ASSERT_EQ(CdEqSetVal(&h1, 20.0), 0);
  EXPECT_STREQ(Rec(d1)->expr, "20");
  EXPECT_EQ(Val(d2), 41.0);
  EXPECT_EQ(Rec(d2)->value, 41.0);
}

TEST_F(EqEval, ASetValueStaysWithinTheLimits) {
  struct Case {
    double value;
    int status;
    int error;  // the error raised, 0 none
  };
  // The tolerance lies between 5e-13, which passes at both limits, and 2e-12, which is refused at
  // both.
  const Case cases[] = {
      {5.0, 0, 0},
      {10.0 + 5e-13, 0, 0},
      {-5e-13, 0, 0},
      {10.0 + 2e-12, 1, kCdEqErrAbove},
      {-2e-12, 1, kCdEqErrBelow},
      {-3.0, 1, kCdEqErrBelow},
  };
  const int d1 = Eq("D1", "7");
  JsObjHandle h = H(d1);
  ASSERT_EQ(CdEqSetLimits(&h, kCdEqHasLower | kCdEqHasUpper, 0.0, 10.0), 0);
  for (const Case& c : cases) {
    // Back to 7 before each case, so a refused value leaves 7 and an accepted one reads back as
    // itself, not pulled onto the limit.
    ASSERT_EQ(CdEqSetExp(&h, "7"), 0);
    JkErrTestClear();
    EXPECT_EQ(CdEqSetVal(&h, c.value), c.status) << c.value;
    EXPECT_EQ(DbLoggedCount(kCdEqErrBelow), c.error == kCdEqErrBelow ? 1 : 0) << c.value;
    EXPECT_EQ(DbLoggedCount(kCdEqErrAbove), c.error == kCdEqErrAbove ? 1 : 0) << c.value;
    EXPECT_EQ(Val(d1), c.status == 0 ? c.value : 7.0) << c.value;
  }
  // Only the limit that holds is checked.
  ASSERT_EQ(CdEqSetLimits(&h, kCdEqHasUpper, 0.0, 10.0), 0);
  EXPECT_EQ(CdEqSetVal(&h, -50.0), 0);
  EXPECT_EQ(CdEqSetLimits(&h, kCdEqHasLower | kCdEqHasUpper, 3.0, 2.0), 1);
}

TEST_F(EqEval, ASolveEvaluatesEachEquationOnce) {
  MakeFive();
  ASSERT_EQ(Val(d2), 21.0);
  JgEqAllIsSolving = 1;
  ASSERT_EQ(CdEvalRecordOn(), 0);
  JsObjHandle h1 = H(d1);
  ASSERT_EQ(CdEqSetExp(&h1, "30"), 0);
  // 30 * 2 + 1 = 61. D1 is looked up on the way, so it is on the record as well, though only D2
  // was asked for.
  EXPECT_EQ(Val(d2), 61.0);
  EXPECT_EQ(CdEvalRecordFind(d1), 1);
  EXPECT_EQ(CdEvalRecordFind(d2), 1);
  ASSERT_EQ(CdEqSetExp(&h1, "40"), 0);
  EXPECT_EQ(Val(d2), 61.0);  // recorded: not evaluated again
  EXPECT_EQ(Val(d1), 40.0);  // its expression changed: evaluated anew
  ASSERT_EQ(CdEvalRecordOff(), 0);
  JgEqAllIsSolving = 0;
  // With the record off, D2 is evaluated again and takes up the 40: 40 * 2 + 1 = 81.
  EXPECT_EQ(Val(d2), 81.0);
}

TEST_F(EqEval, TheSimpleModeTakesStoredValuesAndTheFlagShowsALookUp) {
  MakeFive();
  ASSERT_EQ(Val(d2), 21.0);
  JsObjHandle h1 = H(d1);
  ASSERT_EQ(CdEqSetVal(&h1, 1.0), 0);
  // Turning the mode on answers the raised count, 1 then 2. Turning it off answers one more than
  // the count it found: 3, 2, then 1.
  EXPECT_EQ(CdVarSimpleEval(1), 1);
  EXPECT_EQ(CdVarSimpleEval(1), 2);
  EXPECT_EQ(Val(d2), 21.0);
  EXPECT_EQ(CdVarSimpleEval(0), 3);
  EXPECT_EQ(CdVarSimpleEval(0), 2);
  EXPECT_EQ(CdVarSimpleEval(0), 1);  // the count stays at 0
  EXPECT_EQ(Val(d2), 3.0);
  EXPECT_EQ(CdFtrGlobalGet(), 0);
  JkCbVarGetVal(FlagSpy);
  ASSERT_EQ(CdEqSetExp(&h1, "4"), 0);
  EXPECT_EQ(Val(d2), 9.0);
  EXPECT_EQ(gFlagSeen, 1);
  EXPECT_EQ(CdFtrGlobalGet(), 0);
  CdFtrGlobalFlagSet(5);
  EXPECT_EQ(CdFtrGlobalGet(), 1);
  CdFtrGlobalFlagSet(0);
  EXPECT_EQ(CdFtrGlobalGet(), 0);
}

TEST_F(EqEval, TheEvaluatorReadsEquationsAsVariables) {
  MakeFive();
  double v = 0;
  int constant = -1;
  ASSERT_EQ(CdEvalNum(0, "D2 + D1", &v, &constant), 0);
  EXPECT_EQ(v, 31.0);
  EXPECT_EQ(CdEvalNum(0, "D9 + 1", &v, &constant), 1);
  int obj = 0;
  EXPECT_EQ(CdVarGetValObj("D2", &obj), 0);
  EXPECT_EQ(obj, d2);
  EXPECT_EQ(CdVarGetValObj("D9", &obj), 1);
  EXPECT_EQ(obj, -1);
  char name[kCdEqNameSize] = {};
  ASSERT_EQ(CdEqGetData(d2, name, &v), 0);
  EXPECT_STREQ(name, "D2");
  EXPECT_EQ(v, 21.0);
  // Seven characters and the end fit, so the text stops after the second space that follows the
  // star, and the status is still 0.
  char exp[8] = {};
  JsObjHandle h2 = H(d2);
  ASSERT_EQ(CdEqGetExp(&h2, exp, sizeof(exp)), 0);
  EXPECT_STREQ(exp, "D1 * 2 ");  // cut to the buffer
}

TEST_F(EqEval, AHostsEquationsAreFoundThroughItsSets) {
  MakeFive();
  int set = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  const int s1 = Eq("S1", "D1 + 5");
  JsObjHandle hs = H(set);
  JsObjHandle he = H(s1);
  ASSERT_EQ(CdEqnsAddEq(&hs, &he), 0);
  struct Case {
    JsObjHandle* host;
    const char* name;
    int found;
  };
  JsObjHandle none{-1, nullptr, 0};
  const Case cases[] = {
      {&hs, "S1", s1}, {&hs, "D1", -1}, {&none, "D1", d1}, {nullptr, "S1", s1}, {nullptr, "s1", -1},
  };
  for (const Case& c : cases) {
    JsObjHandle out{7, nullptr, 0};
    ASSERT_EQ(CdObjFindEq(c.host, c.name, &out), 0) << c.name;
    EXPECT_EQ(out.idx, c.found) << c.name;
  }
  // Within the set D1 is unknown: S1 cannot be evaluated there.
  int found = -1;
  JsCdVarVal v{};
  // S1 itself is found, so found is 1, but its value fails. With no host the same look-up gives 10
  // + 5 = 15.
  EXPECT_EQ(CdVarFind(&hs, -1, "S1", 0, 1, 1, &found, &v), 1);
  EXPECT_EQ(found, 1);
  ASSERT_EQ(CdVarFind(&none, -1, "S1", 0, 1, 1, &found, &v), 0);
  EXPECT_EQ(v.num, 15.0);
  EXPECT_EQ(CdEqnsTravEq(&none, nullptr), 1);
  JsObjHandle below{0, nullptr, 0};
  JsObjMsg m{};
  EXPECT_EQ(CdEqnsTravEq(&below, &m), 0);
}
