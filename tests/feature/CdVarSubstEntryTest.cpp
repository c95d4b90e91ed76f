// Variable references in texts replaced by the equations' values through
// the entry points: two variables, an unknown one, one at the end, a fixed
// buffer that cuts the text and a growing one; the variable texts.
#include <cstring>
#include <string>

#include "EqFixture.h"
#include "curve/CdVarSubst.h"
#include "curve/CdVarSubstEntry.h"
#include "feature/DbEqCalls.h"
#include "access/AccessHooks.h"

namespace {

class VarSubst : public EqTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it makes the document active, and the equations below
    // are created in that document.
    EqTest::SetUp();
    DbEqCallsInit();
    Eq("D1", "10");
    // With D1 at 10 this gives 10 * 2 + 1 = 21, the value the tests expect wherever D2 is put in.
    Eq("D2", "D1 * 2 + 1");
    Eq("Name", "\"Bracket\"");
    Eq("P", "pnt(1, 2, 3)");
    Eq("Long", "\"a much longer text\"");
  }
};

}  // namespace

TEST_F(VarSubst, StartUpHandsTheAccessLayerTheEquationSets) { EXPECT_EQ(JgDbTargCalls.eqnsTravEq, &CdEqnsTravEq); }

TEST_F(VarSubst, AFixedBufferTakesTheValuesAndNeverGrows) {
  struct Case {
    const char* text;
    int size;
    int status;
    const char* result;
    int truncated;
  };
  // An unknown reference stays in the text as written and turns the status to 1, yet the
  // references after it are still replaced. A cut text is no failure: size 12 leaves room for 11
  // characters and the terminator, so "x a much longer text" ends at "x a much lo" with status 0
  // and the truncated mark set.
  const Case cases[] = {
      {"W=[$D1] H=[$D2]", 64, 0, "W=10 H=21", 0},
      {"part [$Name]", 64, 0, "part Bracket", 0},
      {"at the end [$D2]", 64, 0, "at the end 21", 0},
      {"[$D1][$D2]", 64, 0, "1021", 0},
      {"unknown [$X] and [$D1]", 64, 1, "unknown [$X] and 10", 0},
      {"x [$Long]", 12, 0, "x a much lo", 1},
  };
  for (const Case& c : cases) {
    char buf[64] = {};
    std::strncpy(buf, c.text, sizeof(buf) - 1);
    // Starts at -1 so that an answer of 0 proves the call wrote it.
    int truncated = -1;
    EXPECT_EQ(CdVarSubstStr(c.size, buf, &truncated, -1, -1), c.status) << c.text;
    EXPECT_STREQ(buf, c.result) << c.text;
    EXPECT_EQ(truncated, c.truncated) << c.text;
  }
  char buf[16] = "[$D1]";
  JkErrTestClear();
  // The negative size and the null text are each refused with status 1 and one logged bad
  // argument, which makes the count of 2; the text stays as it was.
  EXPECT_EQ(CdVarSubstStr(-1, buf, nullptr, -1, -1), 1);
  EXPECT_STREQ(buf, "[$D1]");
  EXPECT_EQ(CdVarSubstStr(16, nullptr, nullptr, -1, -1), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2);
}

TEST_F(VarSubst, AGrowingTextTakesValuesLongerThanItsBuffer) {
  const std::string text = "[$Name] is [$D2] wide; [$Name]";
  char* s = nullptr;
  // The text lies in a JkMem block and is passed by the address of its pointer, so the block is
  // freed through that same pointer afterwards.
  ASSERT_EQ(JkMemAlloc(text.size() + 1, reinterpret_cast<void**>(&s)), 0);
  std::memcpy(s, text.c_str(), text.size() + 1);
  EXPECT_EQ(CdVarSubstStrRsz(&s), 0);
  EXPECT_STREQ(s, "Bracket is 21 wide; Bracket");
  JkMemFree(reinterpret_cast<void**>(&s));
}

TEST_F(VarSubst, VariablesAsTexts) {
  struct Case {
    const char* name;
    int size;
    int status;
    const char* text;
  };
  // A point is written as its bare coordinates. Size 2 holds one character and the terminator, so
  // "21" becomes "2", still with status 0. An unknown name replaces the old "junk" with an empty
  // text.
  const Case cases[] = {
      {"D2", 16, 0, "21"}, {"Name", 16, 0, "Bracket"}, {"P", 32, 0, "1, 2, 3"}, {"D2", 2, 0, "2"}, {"X", 16, 1, ""},
  };
  for (const Case& c : cases) {
    char out[32] = "junk";
    JkErrTestClear();
    EXPECT_EQ(CdVarGetStr(c.name, out, c.size, -1, -1), c.status) << c.name;
    EXPECT_STREQ(out, c.text) << c.name;
    EXPECT_EQ(JkErrTestCount(), 0) << c.name;  // an unknown name is an answer, not a fault
  }
  JsCdVarVal v{};
  ASSERT_EQ(CdVarGetVal("P", &v, -1, -1), 0);
  EXPECT_EQ(v.kind, kJkGenExPnt);
  EXPECT_EQ(v.pnt.z, 3.0);
}

TEST_F(VarSubst, TheNoValueFormPutsTheSwitchBack) {
  struct Case {
    int before;
  };
  // Both starting values are tried, since a form that merely cleared the switch would pass with 0
  // alone.
  for (const Case c : {Case{0}, Case{1}}) {
    CdVarSubstNoValSet(c.before);
    char buf[32] = "v=[$D2] [$X]";
    EXPECT_EQ(CdVarSubstStrWithNoVal(sizeof(buf), buf, nullptr, -1, -1), 1);
    EXPECT_STREQ(buf, "v=21 [$X]");
    EXPECT_EQ(CdVarSubstNoValGet(), c.before);
  }
  CdVarSubstNoValSet(0);
  // An equation is no equation set.
  JsObjHandle found{};
  ASSERT_EQ(CdObjFindEqns(nullptr, "D1", &found), 0);
  // Finding nothing is told by the index -1, not by the status, which is 0 here too.
  EXPECT_EQ(found.idx, -1);
  ASSERT_EQ(CdObjFindEq(nullptr, "D1", &found), 0);
  EXPECT_GE(found.idx, 1);
}
