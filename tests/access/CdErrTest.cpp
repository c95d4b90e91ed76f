// Raising errors by number: the arguments each operation hands to the core
// error log, the error-and-solution log entries and the report rate limit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <cstring>
#include <string>
#include <vector>

#include "NamedClass.h"
#include "StartedLibrary.h"
#include "access/CdErr.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "base/Es.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "settings/CdErrDst.h"
#include "settings/CdUnit.h"

namespace access_test {
namespace {

namespace Ap = Halvern::Tarvo::Ap;

// Puts back the globals that these tests change: the length unit, the target, the QA-run switch
// and the logging switch. The target matters most, because tests point it at a local variable that
// is gone when they end.
class Errors : public StartedTest {
 protected:
  void TearDown() override {
    CdCfSetLin(1);
    JgTargObj = nullptr;
    JgMacQaIsRunning = 0;
    JerrLogInactive = 0;
    StartedTest::TearDown();
  }
};

TEST_F(Errors, PlainOperationsHandOnTheirValuesInOrder) {
  CdErrInt(kAlertInt, 7);
  EXPECT_STREQ(LastDbText(kAlertInt), "int 7");
  CdErrIntStr(kAlertIntText, 7, "abc");
  EXPECT_STREQ(LastDbText(kAlertIntText), "int 7 abc");
  CdErrLogFmt(kAlertTextInt, "Part", 3);
  EXPECT_STREQ(LastDbText(kAlertTextInt), "ti Part 3");
  CdErrStr2(kAlertTwoTexts, "a", "b");
  EXPECT_STREQ(LastDbText(kAlertTwoTexts), "texts a|b");
  // A null text is shown as an empty one, which leaves two bars next to each other.
  CdErrStr3(kAlertThreeTexts, "a", nullptr, "c");
  EXPECT_STREQ(LastDbText(kAlertThreeTexts), "texts a||c");
  CdErrVal(kAlertVal, 2.5);
  EXPECT_STREQ(LastDbText(kAlertVal), "val 2.5");
  CdErrVal2(kAlertTwoVals, 1.0, -2.0);
  EXPECT_STREQ(LastDbText(kAlertTwoVals), "vals 1 -2");
  // The equation's name is the first 32 bytes of its record.
  char eq[64] = {};
  // Nine bytes are the eight characters of the name and its terminating zero; the rest of the
  // record is zero already.
  std::memcpy(eq, "Length_1", 9);
  CdEqSetValErr(kAlertEq, 3.0, 2.0, eq);
  EXPECT_STREQ(LastDbText(kAlertEq), "eq 3 2 Length_1");
}

TEST_F(Errors, LengthsAreShownInTheCurrentUnitWithItsName) {
  ASSERT_EQ(CdCfSetLin(4), 0);  // inch
  // Values are passed in millimetres and converted for display: 25.4 gives 1 in, 50.8 gives 2 in
  // and 127 gives 5 in.
  CdErrDst(kAlertLength, 25.4);
  EXPECT_STREQ(LastDbText(kAlertLength), "len 1 in");
  CdFidDst(JkDbErrID(), kAlertLength, 50.8);
  EXPECT_STREQ(LastDbText(kAlertLength), "len 2 in");
  CdErrDst2(kAlertTwoLengths, 25.4, 127.0);
  EXPECT_STREQ(LastDbText(kAlertTwoLengths), "lens 1 in 5 in");
  // The tolerance is checked in millimetres, so the unit has to be switched back first.
  ASSERT_EQ(CdCfSetLin(1), 0);
  CdErrTol(kAlertText);
  EXPECT_STREQ(LastDbText(kAlertText), "text 1e-06 mm");
}

TEST_F(Errors, ToleranceCheckRaisesBelowAndAboveAndLetsNaNPass) {
  ASSERT_EQ(CdCfSetLin(4), 0);
  const double in = 25.4;
  // Every ordered comparison with NaN is false, so it is neither below the minimum nor above the
  // maximum and passes with status 0.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double value;
    int status;
    int alert;  // 0: nothing raised
    const char* text;
  } cases[] = {
      {5 * in, 0, 0, ""},
      {1 * in, 0, 0, ""},
      {10 * in, 0, 0, ""},
      {0.5 * in, 1, kDbErrBelowMin, "The value 0.5 in is below the minimum 1 in"},
      {11 * in, 1, kDbErrAboveMax, "The value 11 in is above the maximum 10 in"},
      {nan, 0, 0, ""},
  };
  for (const auto& c : cases) {
    // The log is emptied for each case, so a count of 0 or 1 speaks for that case alone.
    JkErrTestClear();
    EXPECT_EQ(CdErrChkTol(c.value, 1 * in, 10 * in), c.status) << c.value;
    if (c.alert == 0) {
      EXPECT_EQ(JkErrTestCount(), 0) << c.value;
    } else {
      EXPECT_EQ(JkErrTestCount(), 1) << c.value;
      EXPECT_STREQ(LastDbText(c.alert), c.text);
    }
  }
}

int gHook102Calls = 0;
// Answers 7, which differs from the 0 returned without a hook, so the result can be traced to this
// function.
int Hook102() {
  ++gHook102Calls;
  return 7;
}

TEST_F(Errors, ClassAndIndexThenTheFailureHookWhoseAnswerIsTheResult) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  JsObjHandle h{bolt, nullptr, 0};
  // Must come before the hook is set, because it checks the result without one.
  EXPECT_EQ(CdErrClassAndIdx(kAlertClassIdx, &h), 0);  // no hook: 0
  EXPECT_EQ(LastDbText(kAlertClassIdx), "obj Named " + std::to_string(bolt));
  gHook102Calls = 0;
  Ap::Base::instance()->setFunction(102, Hook102);
  EXPECT_EQ(CdFidClassAndIdx(JkDbErrID(), kAlertClassIdx, &h), 7);
  EXPECT_EQ(CdErrIntClassIdx(kAlertIntClassIdx, 4, &h), 7);
  EXPECT_EQ(LastDbText(kAlertIntClassIdx), "int 4 obj Named " + std::to_string(bolt));
  // Two of the three calls were made with the hook in place, and each called it once.
  EXPECT_EQ(gHook102Calls, 2);
}

TEST_F(Errors, ObjectsAreNamedByClassAndName) {
  const int a = AddNamed(doc, bin, "A");
  const int b = AddNamed(doc, bin, "B");
  JsObjHandle h{a, nullptr, 0};
  CdErrObjName(kAlertText, &h);
  EXPECT_STREQ(LastDbText(kAlertText), "text Named [A]");
  // This form takes bare indices instead of handles and names both objects in the same way, class
  // first and then the name in brackets.
  CdErrObjNames(kAlertTwoTexts, a, b);
  EXPECT_STREQ(LastDbText(kAlertTwoTexts), "texts Named [A]|Named [B]");
}

TEST_F(Errors, TargetNameIsEmptyWithoutATargetAndReadInTheTargetsBin) {
  CdErrTargName(kAlertText);
  EXPECT_STREQ(LastDbText(kAlertText), "text ");
  JsTargObj targ{};
  // A target without a class or an object also gives an empty name, just as a null target does.
  targ.cls = kCdTargNoClass;
  targ.handle = {0, nullptr, 0};
  JgTargObj = &targ;
  CdErrTargName(kAlertText);
  EXPECT_STREQ(LastDbText(kAlertText), "text ");
  // The target's object lives in the slot-4 bin, not the active one.
  ASSERT_EQ(OmBinSetTarget("errtarg", 4, 0), 0);
  JsObjBin* targBin = doc->bins[4];
  ASSERT_NE(targBin, nullptr);
  // Slot 0 is made active again, so that the name can be found only by switching to the target's
  // bin.
  ASSERT_EQ(OmBinSetActive(0), 0);
  const int other = AddNamed(doc, bin, "Other");
  const int part = AddNamed(doc, targBin, "Housing");
  // The check rests on this: if the indices differed, a lookup in the wrong bin could fail instead
  // of returning "Other", and the test would no longer show which bin was read.
  ASSERT_EQ(part, other);  // the same index names different objects in the two bins
  targ.handle = {part, nullptr, 0};
  ASSERT_EQ(doc->activeBin, bin);
  CdErrTargName(kAlertText);
  EXPECT_STREQ(LastDbText(kAlertText), "text Named [Housing]");
  // The operation must leave the active bin and slot as they were, or the caller would go on
  // working in the target's bin.
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(doc->activeSlot, 0);
  // The slot is emptied before the bin is closed, so the document does not keep a pointer to a
  // closed bin.
  doc->bins[4] = nullptr;
  OmBinClose(&targBin);
}

TEST_F(Errors, LabelsArePrintedAndLongOnesShortened) {
  // Ten words of 5 digits and blanks: 59 characters; two more digits make 61.
  const int sixty[] = {100000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 0};
  const int sixtyOne[] = {100000, 100000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 0};
  // A label is an array ended by 0. This one prints as 6 + 9 * 5 digits and 9 blanks, 60
  // characters in all, and is shown whole.
  CdLblErrLog(kAlertText, sixty);
  EXPECT_STREQ(LastDbText(kAlertText), "text 100000 10000 10000 10000 10000 10000 10000 10000 10000 10000");
  // At 61 characters the label is too long. Its last word gives way to three dots: nine words take
  // 55 characters, and the blank and the dots bring that to 59.
  CdLblErrLog(kAlertText, sixtyOne);
  EXPECT_STREQ(LastDbText(kAlertText), "text 100000 100000 10000 10000 10000 10000 10000 10000 10000 ...");
  EXPECT_EQ(std::string(LastDbText(kAlertText)).size(), 5u + 59u);
  // A label that cannot be printed: the error without arguments, its text
  // shown as the file holds it.
  const int none[] = {0};
  JkErrTestClear();
  CdLblErrLog(kAlertText, none);
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_STREQ(LastDbText(kAlertText), "text %s");
}

TEST_F(Errors, ErrorAndSolutionLogGetsTheLevelTextAndCallersText) {
  // One error makes two entries, first in the general log and then in the control log, each
  // written inside a bracket of its own channel.
  ASSERT_EQ(CdErrStr(kAlertLevel, "the detail"), 0);
  ASSERT_EQ(EsTestEntryCount(), 2);
  EsTestEntry general, control;
  ASSERT_EQ(EsTestGetEntry(0, &general), 0);
  ASSERT_EQ(EsTestGetEntry(1, &control), 0);
  EXPECT_EQ(general.channel, kEsGeneral);
  EXPECT_EQ(general.made, kEsGeneral);
  EXPECT_EQ(general.form, kEsFormForm);
  EXPECT_EQ(general.level, kEsLevelWarning);  // core level 1
  EXPECT_EQ(general.text, "warned");
  EXPECT_EQ(general.detail, "the detail");
  EXPECT_EQ(general.bracket, kEsGeneral);
  EXPECT_EQ(control.channel, kEsControl);
  EXPECT_EQ(control.made, kEsControl);
  EXPECT_EQ(control.level, kEsLevelWarning);
  EXPECT_EQ(control.bracket, kEsControl);
  // A depth of 0 shows that each bracket opened for an entry was closed again.
  EXPECT_EQ(EsTestDepth(), 0);
  // An error the file lacks: its text is empty; the default level an error.
  EsTestReset();
  ASSERT_EQ(CdErrStr(9999, "x"), 0);
  ASSERT_EQ(EsTestGetEntry(0, &general), 0);
  EXPECT_EQ(general.text, "");
  EXPECT_EQ(general.level, kEsLevelMessage);
  // Only the kinds the log admits are written.
  EsTestReset();
  // Shutting the general log must not hold back the control entry, which then moves up to position
  // 0.
  EsTestSetEnterAllowed(kEsGeneral, 0);
  ASSERT_EQ(CdErrStr(kAlertLevel, "x"), 0);
  ASSERT_EQ(EsTestEntryCount(), 1);
  ASSERT_EQ(EsTestGetEntry(0, &control), 0);
  EXPECT_EQ(control.channel, kEsControl);
}

TEST_F(Errors, NothingReachesTheErrorAndSolutionLogWhileLoggingIsInactive) {
  JerrLogInactive = 1;
  EXPECT_EQ(CdErrStr(kAlertLevel, "x"), 0);
  // Switched back on before the count is read, so a failed check does not leave logging off; the
  // call itself still returned 0.
  JerrLogInactive = 0;
  EXPECT_EQ(EsTestEntryCount(), 0);
}

// Collects the numbers of the application functions in the order they are called, so the tests can
// check both which ones ran and when.
std::vector<int> gAppCalls;
int App102() {
  gAppCalls.push_back(102);
  return 0;
}
// The answer function 33 gives. It decides whether function 35 is called afterwards.
int gAnswer33 = 0;
int App33() {
  gAppCalls.push_back(33);
  return gAnswer33;
}
int App35() {
  gAppCalls.push_back(35);
  return 0;
}

TEST_F(Errors, ReportsOutsideAQaRunAreRaisedAtMostOnceInTenSeconds) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  JsObjHandle h{bolt, nullptr, 0};
  // The time of the last report outlives a test, so it is reset; otherwise a report made shortly
  // before could suppress the first one here.
  CdErrObjClassReportTestReset();
  gAppCalls.clear();
  Ap::Base::instance()->setFunction(102, App102);
  EXPECT_EQ(CdErrObjClassReport(&h), 0);
  // Falls within ten seconds of the first call, so it returns 0 without a log entry and without
  // calling the failure hook.
  EXPECT_EQ(CdErrObjClassReport(&h), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrObjClassReport), 1);
  EXPECT_EQ(LastDbText(kDbErrObjClassReport),
            "Internal failure: Named " + std::to_string(bolt) + " cannot be processed");
  EXPECT_EQ(gAppCalls, std::vector<int>({102}));  // the failure hook of the one raised
}

TEST_F(Errors, ReportsDuringAQaRunAreAllRaisedWithTheApplicationsHooks) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  JsObjHandle h{bolt, nullptr, 0};
  CdErrObjClassReportTestReset();
  // During a QA run the ten-second limit does not apply, so both reports below are logged although
  // they follow each other at once.
  JgMacQaIsRunning = 1;
  gAppCalls.clear();
  Ap::Base::instance()->setFunction(102, App102);
  Ap::Base::instance()->setFunction(33, App33);
  Ap::Base::instance()->setFunction(35, App35);
  gAnswer33 = 0;
  CdErrObjClassReport(&h);
  gAnswer33 = 1;
  CdErrObjClassReport(&h);
  EXPECT_EQ(DbLoggedCount(kDbErrObjClassReport), 2);
  // The first report runs 102, then 33, whose answer 0 leads to 35. The second stops after 33,
  // because its answer is 1.
  EXPECT_EQ(gAppCalls, std::vector<int>({102, 33, 35, 102, 33}));
  // Without function 33 there is no answer of it: 35 is not called.
  Ap::Base::instance()->setFunction(33, static_cast<ApBaseFunc>(nullptr));
  gAppCalls.clear();
  CdErrObjClassReport(&h);
  EXPECT_EQ(gAppCalls, std::vector<int>({102}));
}

}  // namespace
}  // namespace access_test
