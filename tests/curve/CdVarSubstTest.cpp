// Variable references in texts: the scan, values in fixed and growing
// buffers, references without a value on and off a sheet, the switches
// that keep references in place, and the look-up in the simple mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdVarSubst.h"
#include "feature/EqFixture.h"

namespace {

int gFormatEdited = 0;
int FormatState() { return gFormatEdited; }

// The equations of the active bin are the variables the references name.
class VarSubst : public EqTest {
 protected:
  void SetUp() override {
    EqTest::SetUp();
    d1_ = Eq("D1", "12.5");
    Eq("Long", "\"abcdefghij\"");
    Eq("E", "\"\"");
    gFormatEdited = 0;
    JgCdVarSubstCalls = {&FormatState};
    CdVarSubstNoValSet(0);
    targ_.cls = kCdTargNoClass;
    JgTargObj = &targ_;
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdVarSubstCalls = {};
    CdVarSubstNoValSet(0);
    JgTargObj = nullptr;
    JgMacQaIsRunning = 0;
    JkMemTestFailAt(0);
    EqTest::TearDown();
  }
  // Substitutes in a fixed buffer of cap bytes: result, text and flag.
  struct Out {
    int rc;
    std::string text;
    int flag;
  };
  static Out Fixed(const std::string& in, int cap, int ctx1 = -1, int ctx2 = -1) {
    std::string buf(static_cast<size_t>(cap), '#');
    std::memcpy(buf.data(), in.c_str(), in.size() + 1);
    char* p = buf.data();
    int flag = -1;
    const int rc = CdVarSubstStrCore(cap, &p, &flag, ctx1, ctx2);
    EXPECT_EQ(p, buf.data());
    return {rc, std::string(p), flag};
  }
  JsTargObj targ_{};
  int d1_ = -1;
};

TEST_F(VarSubst, FixedBuffers) {
  struct Case {
    const char* in;
    int cap;
    bool sheet;
    int rc;
    const char* out;
    int flag;
  };
  const Case cases[] = {
      {"no references", 64, false, 0, "no references", 0},
      {"d = [$D1] mm", 64, false, 0, "d = 12.5 mm", 0},
      {"[$D1][$D1]", 64, false, 0, "12.512.5", 0},
      {"[$E]x", 64, false, 0, "x", 0},
      // Not closed on its line: left, and the scan goes on to the next line.
      {"[$D1\n] [$D1]", 64, false, 0, "[$D1\n] 12.5", 0},
      {"[$D1\r]", 64, false, 0, "[$D1\r]", 0},
      {"[$D1", 64, false, 0, "[$D1", 0},
      // Unknown: left in place off a sheet, removed on one; result 1 both.
      {"a[$X]b[$D1]", 64, false, 1, "a[$X]b12.5", 0},
      {"a[$X]b[$D1]", 64, true, 1, "ab12.5", 0},
      // A value past the capacity is cut there, the rest lost.
      {"ab[$Long]", 10, false, 0, "ababcdefg", 1},
      {"[$Long]!", 9, false, 0, "abcdefgh", 1},
      // A value that fits with a rest that does not: the rest cut.
      {"[$Long]-tail", 13, false, 0, "abcdefghij-t", 1},
      // Shorter value in a full buffer: the rest moves left.
      {"[$D1]zz", 8, false, 0, "12.5zz", 0},
  };
  for (const Case& c : cases) {
    targ_.cls = c.sheet ? 90 : kCdTargNoClass;
    const Out o = Fixed(c.in, c.cap);
    EXPECT_EQ(o.rc, c.rc) << c.in;
    EXPECT_EQ(o.text, c.out) << c.in;
    EXPECT_EQ(o.flag, c.flag) << c.in;
  }
}

TEST_F(VarSubst, TheLookUpTakesTheHostAndRunsInTheSimpleMode) {
  // The host goes to the look-up: an empty equation set holds no D1.
  int set = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  EXPECT_EQ(Fixed("[$D1]", 16, set, -1).text, "[$D1]");
  EXPECT_EQ(Fixed("[$D1]", 16, set, -1).rc, 1);
  // A value already known is taken as stored while the text is substituted.
  const int d2 = Eq("D2", "D1 * 2 + 1");
  ASSERT_EQ(Val(d2), 26.0);
  JsObjHandle d1 = H(d1_);
  ASSERT_EQ(CdEqSetExp(&d1, "100"), 0);
  EXPECT_EQ(Fixed("[$D2]", 16).text, "26");
  char live[16] = {};
  ASSERT_EQ(CdVarGetStr("D2", live, sizeof(live), -1, -1), 0);
  EXPECT_STREQ(live, "201");
  // The simple mode is off again: raising it answers a count of none before.
  EXPECT_EQ(CdVarSimpleEval(1), 1);
  EXPECT_EQ(CdVarSimpleEval(0), 2);
}

TEST_F(VarSubst, TheSwitchesKeepReferencesInPlace) {
  targ_.cls = 90;
  struct Case {
    int noVal;
    int replay;
    int format;
    const char* in;
    int rc;
    const char* out;
  };
  const Case cases[] = {
      {1, 0, 0, "a[$X]b", 1, "a[$X]b"},            // the no-value switch keeps it
      {0, 1, 0, "a[$X]b", 1, "a[$X]b"},            // so does an old macro's replay
      {0, 0, 1, "a[$D1]b[$X]", 1, "a[$D1]b[$X]"},  // a drawing format being edited keeps all
  };
  for (const Case& c : cases) {
    CdVarSubstNoValSet(c.noVal);
    JgMacQaIsRunning = c.replay;
    MacQaVersionSet(c.replay ? 1600 : 2000);
    gFormatEdited = c.format;
    const Out o = Fixed(c.in, 64);
    EXPECT_EQ(o.rc, c.rc) << c.in;
    EXPECT_EQ(o.text, c.out) << c.in;
    EXPECT_EQ(o.flag, 0) << c.in;
  }
}

TEST_F(VarSubst, LongNamesAndValuesAreTakenSafely) {
  // A name past 255 bytes is cut and names no variable: the reference stays.
  const std::string longName(300, 'n');
  const std::string in = "[$" + longName + "]";
  Out o = Fixed(in, 4096);
  EXPECT_EQ(o.rc, 1);
  EXPECT_EQ(o.text, in);
  // The longest text a variable holds is replaced whole.
  Eq("Big", ("\"" + std::string(1020, 'v') + "\"").c_str());
  o = Fixed("<[$Big]>", 4096);
  EXPECT_EQ(o.rc, 0);
  EXPECT_EQ(o.text, "<" + std::string(1020, 'v') + ">");
}

TEST_F(VarSubst, AGrowingBufferMovesAndIsWrittenBack) {
  Eq("Big", ("\"" + std::string(200, 'b') + "\"").c_str());
  char* p = nullptr;
  ASSERT_EQ(JkMemAlloc(16, &p), 0);
  std::strcpy(p, "<[$Big]>[$D1]");
  int flag = -1;
  EXPECT_EQ(CdVarSubstStrCore(-1, &p, &flag, 0, 0), 0);
  EXPECT_EQ(std::string(p), "<" + std::string(200, 'b') + ">12.5");
  EXPECT_EQ(flag, 0);
  JkMemFree(&p);
}

TEST_F(VarSubst, AGrowthThatFailsAnswersOneWithTheTextWhole) {
  Eq("Big", ("\"" + std::string(200, 'b') + "\"").c_str());
  char* p = nullptr;
  ASSERT_EQ(JkMemAlloc(32, &p), 0);
  std::strcpy(p, "[$D1] [$Big]");
  char* before = p;
  JkMemTestFailAt(1);
  EXPECT_EQ(CdVarSubstStrCore(-1, &p, nullptr, 0, 0), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(p, before);
  EXPECT_EQ(std::string(p), "12.5 [$Big]");
  JkMemFree(&p);
}

TEST_F(VarSubst, BadInput) {
  int flag = -1;
  EXPECT_EQ(CdVarSubstStrCore(8, nullptr, &flag, 0, 0), 1);
  EXPECT_EQ(flag, 0);
  char small[4] = {'a', 'b', 'c', 'd'};  // no end within its capacity
  char* p = small;
  EXPECT_EQ(CdVarSubstStrCore(4, &p, &flag, 0, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(VarSubst, WithoutAnActiveBinNothingIsReported) {
  // An equation that cannot be evaluated is reported with a bin active...
  Eq("Bad", "1 / 0");
  EXPECT_EQ(Fixed("x[$Bad]", 16).rc, 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  // ...and a reference looked up without one reports nothing.
  JkErrTestClear();
  JgOm = nullptr;
  EXPECT_EQ(Fixed("x[$Bad]", 16).rc, 1);
  JgOm = doc;
  EXPECT_EQ(JkErrTestCount(), 0);
}

}  // namespace
