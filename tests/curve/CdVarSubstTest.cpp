// Variable references in texts: the scan, values in fixed and growing
// buffers, references without a value on and off a sheet, and the switches
// that keep references in place.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "DbLogged.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdVarSubst.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"

namespace {

std::map<std::string, std::string> gVars;  // the variables the lookup knows
std::string gLeft;                          // what the lookup leaves when it finds nothing
int gSimple = 0;                            // the simple mode as the lookup saw it
int gSimpleCalls = 0;
int gFormatEdited = 0;
int gCtx[2] = {};

int VarGetStr(const char* name, char* buf, int size, int ctx1, int ctx2) {
  gCtx[0] = ctx1;
  gCtx[1] = ctx2;
  EXPECT_EQ(gSimple, 1);
  EXPECT_EQ(size, 1024);
  auto it = gVars.find(name);
  if (it == gVars.end()) {
    std::strncpy(buf, gLeft.c_str(), static_cast<size_t>(size) - 1);
    return 1;
  }
  std::strncpy(buf, it->second.c_str(), static_cast<size_t>(size));  // may leave no end: the core ends it
  return 0;
}
void SimpleEval(int on) {
  gSimple = on;
  ++gSimpleCalls;
}
int FormatState() { return gFormatEdited; }

class VarSubst : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc_), 0);
    JgOm = doc_;
    gVars = {{"D1", "12.5"}, {"Long", "abcdefghij"}, {"E", ""}};
    gLeft.clear();
    gSimple = 0;
    gSimpleCalls = 0;
    gFormatEdited = 0;
    JgCdVarSubstCalls = {&VarGetStr, &SimpleEval, &FormatState};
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
    JgOm = nullptr;
    OmDocFree(&doc_);
  }
  // Substitutes in a fixed buffer of cap bytes: result, text and flag.
  struct Out {
    int rc;
    std::string text;
    int flag;
  };
  static Out Fixed(const std::string& in, int cap) {
    std::string buf(static_cast<size_t>(cap), '#');
    std::memcpy(buf.data(), in.c_str(), in.size() + 1);
    char* p = buf.data();
    int flag = -1;
    const int rc = CdVarSubstStrCore(cap, &p, &flag, 3, 4);
    EXPECT_EQ(p, buf.data());
    return {rc, std::string(p), flag};
  }
  JsTargObj targ_{};
  JsObjDoc* doc_ = nullptr;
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
  EXPECT_EQ(gCtx[0], 3);
  EXPECT_EQ(gCtx[1], 4);
  EXPECT_EQ(gSimple, 0);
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
      {1, 0, 0, "a[$X]b", 1, "a[$X]b"},        // the no-value switch keeps it
      {0, 1, 0, "a[$X]b", 1, "a[$X]b"},        // so does an old macro's replay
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

TEST_F(VarSubst, OnASheetTheTextTheLookupLeftIsInserted) {
  targ_.cls = 90;
  gLeft = "?";
  EXPECT_EQ(Fixed("[$X]!", 16).text, "?!");
}

TEST_F(VarSubst, LongNamesAndValuesAreCut) {
  const std::string longName(300, 'n');
  gVars[longName.substr(0, 255)] = std::string(1500, 'v');
  const std::string in = "[$" + longName + "]";
  const Out o = Fixed(in, 4096);
  EXPECT_EQ(o.rc, 0);
  EXPECT_EQ(o.text, std::string(1023, 'v'));
}

TEST_F(VarSubst, AGrowingBufferMovesAndIsWrittenBack) {
  gVars["Big"] = std::string(200, 'b');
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
  gVars["Big"] = std::string(200, 'b');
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

TEST_F(VarSubst, BadInputAndAMissingLookup) {
  int flag = -1;
  EXPECT_EQ(CdVarSubstStrCore(8, nullptr, &flag, 0, 0), 1);
  EXPECT_EQ(flag, 0);
  char small[4] = {'a', 'b', 'c', 'd'};  // no end within its capacity
  char* p = small;
  EXPECT_EQ(CdVarSubstStrCore(4, &p, &flag, 0, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  // No variable evaluation installed: logged, the reference has no value.
  JgCdVarSubstCalls = {};
  EXPECT_EQ(Fixed("x[$D1]", 16).text, "x[$D1]");
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

TEST_F(VarSubst, WithoutAnActiveBinNothingIsReported) {
  JgCdVarSubstCalls = {};
  JgOm = nullptr;
  EXPECT_EQ(Fixed("x[$D1]", 16).rc, 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
  JgOm = doc_;
  EXPECT_EQ(Fixed("x[$D1]", 16).rc, 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

}  // namespace
