// The escape poll, progress, time stamps, symbols and globals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkScope.h"
#include "core/JkSym.h"
#include "core/JkTime.h"

namespace {

// A long walk as the library writes it: poll once per unit of work.
int Walk(int units, int* done) {
  *done = 0;
  // The scope ends by itself on either return, so a walk that stops early leaves the same depth
  // behind as one that finishes.
  const JkEscScope esc(10);
  for (int i = 0; i < units; ++i) {
    // The poll comes before the unit is counted: an escape seen at poll 22 leaves *done at 21.
    if (JkEscPoll()) return 1;
    ++*done;
  }
  return 0;
}

class Escape : public ::testing::Test {
 protected:
  // The trigger, the open scopes and the disable flag outlive a test. Each is put back here so
  // that a test that stops halfway does not escape or silence the next one.
  void TearDown() override {
    JkEscTestTrigger(0);
    while (JkEscTestDepth() > 0) JkEscEnd();
    JgEscapeDisable = 0;
  }
};

TEST_F(Escape, AWalkWithoutEscapeRunsToTheEnd) {
  int done = 0;
  // The check counter is a running total, so only its difference is compared.
  const long before = JkEscTestChecks();
  EXPECT_EQ(Walk(100, &done), 0);
  EXPECT_EQ(done, 100);
  // With interval 10 the checks fall on polls 11, 22 and so on up to 99, which makes 9 in 100
  // polls.
  EXPECT_EQ(JkEscTestChecks() - before, 9);  // one check every 11 units
  EXPECT_EQ(JkEscTestDepth(), 0);
}

TEST_F(Escape, TheTriggeredCheckStopsTheWalkAndTheScopeCloses) {
  // Arms the second check from here, not the second poll.
  JkEscTestTrigger(2);
  int done = 0;
  EXPECT_EQ(Walk(100, &done), 1);
  EXPECT_EQ(done, 21);             // checks after units 11 and 22; the second escapes
  EXPECT_EQ(JgEscapeFlag, 0);      // cleared when the outermost scope closed
  EXPECT_EQ(Walk(100, &done), 0);  // the next run is not escaped
}

TEST_F(Escape, ScopesNestAndRestoreTheirInterval) {
  const int outside = JgEscMaxChk;
  JkEscStart(100);
  EXPECT_EQ(JgEscMaxChk, 100);
  // A scope opened with -1 gets the interval 20; it does not inherit the 100 of the scope around
  // it.
  JkEscStart(-1);
  EXPECT_EQ(JgEscMaxChk, 20);
  JkEscTestTrigger(1);
  EXPECT_EQ(JkEscCheck(), 1);
  EXPECT_EQ(JgEscNumChk, 0);
  JkEscEnd();
  // Closing the inner scope gives back the interval but not the flag, which stays set until the
  // outermost scope closes.
  EXPECT_EQ(JgEscMaxChk, 100);
  EXPECT_EQ(JgEscapeFlag, 1);  // an escape holds for the whole outer run
  // No second trigger was armed: this 1 comes from the escape the outer run still holds.
  EXPECT_EQ(JkEscCheck(), 1);
  JkEscEnd();
  EXPECT_EQ(JgEscMaxChk, outside);
  EXPECT_EQ(JgEscapeFlag, 0);
  EXPECT_EQ(JkEscEnd(), 1);  // nothing open
}

TEST_F(Escape, DisabledEscapeNeverReports) {
  JgEscapeDisable = 1;
  JkEscTestTrigger(1);
  // The disabled check does not use up the trigger, so the first check after enabling still
  // reports it.
  EXPECT_EQ(JkEscCheck(), 0);
  JgEscapeDisable = 0;
  EXPECT_EQ(JkEscCheck(), 1);
}

TEST(Progress, ValuesAreCheckedAndRemembered) {
  EXPECT_EQ(JkProgress(-1000), 0);
  EXPECT_EQ(JkProgressTestLast(), -1000);
  EXPECT_EQ(JkProgress(40), 0);
  EXPECT_EQ(JkProgressTestLast(), 40);
  EXPECT_EQ(JkProgress(-1), 0);
  // 101 and -5 are refused and leave the last accepted value, -1, in place. Negative values are
  // not refused as such: -1000 and -1 pass.
  EXPECT_EQ(JkProgress(101), 1);
  EXPECT_EQ(JkProgress(-5), 1);
  EXPECT_EQ(JkProgressTestLast(), -1);
}

// The trail keeps the accepted values in order, the first of them when
// there are more than it holds, and starts again when cleared.
TEST(Progress, TheTrailKeepsTheValuesInOrder) {
  JkProgressTestClear();
  EXPECT_EQ(JkProgress(0), 0);
  EXPECT_EQ(JkProgress(200), 1);
  EXPECT_EQ(JkProgress(33), 0);
  EXPECT_EQ(JkProgress(-1), 0);
  // The 7s show that entries past the returned count are left untouched.
  int got[4] = {7, 7, 7, 7};
  EXPECT_EQ(JkProgressTestTrail(got, 4), 3);
  EXPECT_EQ(std::vector<int>(got, got + 4), (std::vector<int>{0, 33, -1, 7}));
  // The result is the number of values recorded, even when the caller has room for fewer.
  EXPECT_EQ(JkProgressTestTrail(got, 1), 3);
  JkProgressTestClear();
  // One value more than the trail holds; the remainder keeps each within 0 to 100, so none is
  // refused.
  for (int k = 0; k <= kJkProgressTestTrailMax; ++k) JkProgress(k % 101);
  std::vector<int> all(kJkProgressTestTrailMax + 1, -7);
  // The count includes the value that found no room, while the last slot keeps its -7.
  EXPECT_EQ(JkProgressTestTrail(all.data(), kJkProgressTestTrailMax + 1), kJkProgressTestTrailMax + 1);
  EXPECT_EQ(all[kJkProgressTestTrailMax - 1], (kJkProgressTestTrailMax - 1) % 101);
  EXPECT_EQ(all[kJkProgressTestTrailMax], -7);
  JkProgressTestClear();
  EXPECT_EQ(JkProgressTestTrail(nullptr, 0), 0);
}

TEST(Time, TestClockOverridesAndReturns) {
  JkTimeTestSet(1000);
  EXPECT_EQ(JkTime(), 1000);
  JkTimeTestSet(1006);
  EXPECT_EQ(JkTime(), 1006);
  // Zero is not a time here: it hands JkTime back to the real clock.
  JkTimeTestSet(0);
  EXPECT_GT(JkTime(), 1600000000);
}

TEST(Time, StampsAndTexts) {
  const int t = JkTime();
  EXPECT_GT(t, 1600000000);
  const std::string asc = JkTimeToAsc(0);
  // The usual C time text has 24 characters before its newline, in every time zone.
  EXPECT_EQ(asc.size(), 24u) << asc;
  EXPECT_EQ(asc.find('\n'), std::string::npos);
  char out[32];
  // Mid-1971, a year in every time zone.
  ASSERT_EQ(JkTimeToFmt(86400 * 545, "%Y", out, sizeof out), 0);
  EXPECT_STREQ(out, "1971");
  EXPECT_NE(JkTimeToFmt(t, "", out, sizeof out), 0);
  // A four-digit year needs 5 bytes with its terminator.
  char tiny[3];
  EXPECT_NE(JkTimeToFmt(t, "%Y", tiny, sizeof tiny), 0);
  const double a = JkTimingGetWall();
  EXPECT_GT(a, 1.6e9);
  // Two readings may fall on the same tick, so equal is allowed.
  EXPECT_GE(JkTimingGetWall(), a);
}

int Twice(int x) { return 2 * x; }

TEST(Symbols, FunctionsAndValuesByName) {
  ASSERT_EQ(JkSymLog("dmEvalDimInit", Twice, 0.0), 0);
  ASSERT_EQ(JkSymLogFcn("DumpAsmCtx", Twice), 0);
  ASSERT_EQ(JkSymLogInt("JgAsAlnPitchDir", -1), 0);
  ASSERT_EQ(JkSymLogDbl("JgSymScale", 2.75), 0);
  // The table holds a generic function pointer; it must be cast back to the real type of Twice
  // before the call.
  auto fn = reinterpret_cast<int (*)(int)>(JkSymGetFcn("DumpAsmCtx"));
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(21), 42);
  EXPECT_EQ(JkSymGetInt("JgAsAlnPitchDir"), -1);
  EXPECT_DOUBLE_EQ(JkSymGetDbl("JgSymScale"), 2.75);
  // Reading a double as an int drops the fraction: 2.75 gives 2, not 3.
  EXPECT_EQ(JkSymGetInt("JgSymScale"), 2);
  // An unknown name reads like a stored 0; JkSymExists tells the two apart.
  EXPECT_EQ(JkSymGetInt("NoSuchSymbol"), 0);
  EXPECT_EQ(JkSymGetFcn("NoSuchSymbol"), nullptr);
  EXPECT_EQ(JkSymGetDbl("NoSuchSymbol"), 0.0);
  EXPECT_EQ(JkSymExists("dmEvalDimInit"), 1);
  EXPECT_EQ(JkSymDel("dmEvalDimInit"), 0);
  EXPECT_EQ(JkSymExists("dmEvalDimInit"), 0);
  EXPECT_EQ(JkSymLogInt("", 1), 1);
  EXPECT_EQ(JkSymLogInt(nullptr, 1), 1);
}

TEST(Symbols, VariableCallbacksAreStored) {
  EXPECT_EQ(JkCbVarGetVal(Twice), 0);
  EXPECT_EQ(reinterpret_cast<int (*)(int)>(JkCbVarGetValFcn())(4), 8);
  EXPECT_EQ(JkCbVarGetValObj(Twice), 0);
  EXPECT_NE(JkCbVarGetValObjFcn(), nullptr);
  // Storing a null function clears the callback.
  EXPECT_EQ(JkCbVarGetVal(static_cast<JkSymFcn>(nullptr)), 0);
  EXPECT_EQ(JkCbVarGetValFcn(), nullptr);
}

TEST(Globals, DefaultsAreTheCurrentOnes) {
  EXPECT_EQ(JgFtrVersion, kJkFtrVersionCurrent);
  // Pins the constant itself, so a new current version has to be changed here too.
  EXPECT_EQ(JgFtrVersion, 2300);
  EXPECT_EQ(JgLblMethod, 8);
  EXPECT_EQ(JgDefaultLblMethod, 8);
  EXPECT_EQ(JgQaReportTtErr, 0);
  EXPECT_GT(std::strlen(JgCompanyName), 0u);
  EXPECT_GT(std::strlen(JgPathTemp), 0u);
}

}  // namespace
