// Showing messages: the message line and the error-and-solution log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NamedClass.h"
#include "StartedLibrary.h"
#include "access/CdMsg.h"
#include "base/ApBase.h"
#include "base/Es.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "om/OmGlobals.h"

namespace access_test {
namespace {

namespace Ap = Halvern::Tarvo::Ap;

// The callbacks are plain functions without a context argument, so what they receive and answer is
// kept in namespace variables that SetUp resets.
std::vector<std::string> gLines;
int ShowLine(const char* text) {
  gLines.push_back(text);
  return 0;
}
// What function 53 answers. 0 lets log entries through and 1 stops them, the reverse of what the
// name suggests.
int gAllow = 0;
int Allow53() { return gAllow; }

// Puts ShowLine and Allow53 into a started library, so that a message can be followed to both
// places it may reach: the message line, collected in gLines, and the log, read back through
// Entries().
class Messages : public StartedTest {
 protected:
  void SetUp() override {
    StartedTest::SetUp();
    gLines.clear();
    gAllow = 0;
    Ap::Base::instance()->setFunction(71, ShowLine);
    Ap::Base::instance()->setFunction(53, Allow53);
  }
  void TearDown() override {
    // One test clears the printer; without this the tests after it would get "?" for their labels.
    JkDbLblPrint = saved_;
    StartedTest::TearDown();
  }
  std::vector<EsTestEntry> Entries() {
    std::vector<EsTestEntry> out(static_cast<size_t>(EsTestEntryCount()));
    for (size_t i = 0; i < out.size(); ++i) EsTestGetEntry(static_cast<int>(i), &out[i]);
    return out;
  }
  // Initialized when the fixture is constructed, so it holds the value from before SetUp.
  decltype(JkDbLblPrint) saved_ = JkDbLblPrint;
};

TEST_F(Messages, TheMessageLineTakesTextsForItsStringConversionsOnly) {
  ASSERT_EQ(CdMsgStr2(kMsgTwoTexts, "one", "two"), 0);
  // %% is a percent sign; a conversion other than %s is shown as written.
  EXPECT_EQ(gLines, std::vector<std::string>({"one and two, 50% %d"}));
  EXPECT_STREQ(JgOmBuf, "one and two, 50% %d");
  // A null text fills its own place with nothing and does not shift the next one: "two" still
  // follows "and".
  ASSERT_EQ(CdMsgStr2(kMsgTwoTexts, nullptr, "two"), 0);
  EXPECT_EQ(gLines.back(), " and two, 50% %d");
}

TEST_F(Messages, WithoutTheApplicationsMessageLineNothingIsShown) {
  // An application without function 71 is no failure: the call returns 0 and the line is dropped.
  Ap::Base::instance()->setFunction(71, static_cast<ApBaseFunc>(nullptr));
  EXPECT_EQ(CdMsgStr2(kMsgTwoTexts, "one", "two"), 0);
  EXPECT_TRUE(gLines.empty());
}

TEST_F(Messages, ObjectsAreShownByNameOrByClassAndName) {
  const int bolt = AddNamed(doc, bin, "Bolt");
  JsObjHandle h{bolt, nullptr, 0};
  CdMsgObjName(kMsgOneText, &h);
  CdMsgObjNameIdx(kMsgOneText, bolt);
  CdMsgClassAndName(kMsgOneText, &h);
  // The message itself is "name: %s", so CdMsgClassAndName puts "Named [Bolt]" together as a
  // single text.
  EXPECT_EQ(gLines, std::vector<std::string>({"name: Bolt", "name: Bolt", "name: Named [Bolt]"}));
}

TEST_F(Messages, LogEntriesOnlyWhenTheApplicationAllowsThem) {
  Ap::Base::instance()->setFunction(53, static_cast<ApBaseFunc>(nullptr));
  // A missing function 53 counts as a refusal, just like the answer 1 below.
  CdMsgStr(kMsgOneText, "x");
  EXPECT_EQ(EsTestEntryCount(), 0);
  Ap::Base::instance()->setFunction(53, Allow53);
  gAllow = 1;
  CdMsgStr(kMsgOneText, "x");
  EXPECT_EQ(EsTestEntryCount(), 0);
  gAllow = 0;
  CdMsgStr(kMsgOneText, "x");
  const std::vector<EsTestEntry> e = Entries();
  // One CdMsgStr makes two entries, general first and then control. The first keeps its %s
  // unfilled and carries the text in detail. CdConsoleMsgStr and CdControlMsgStr below each write
  // just one of the two.
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].channel, kEsGeneral);
  EXPECT_EQ(e[0].form, kEsFormName);
  EXPECT_EQ(e[0].level, kEsLevelMessage);
  EXPECT_EQ(e[0].text, "name: %s");  // the message as the file holds it
  EXPECT_EQ(e[0].detail, "x");
  EXPECT_EQ(e[1].channel, kEsControl);
  EXPECT_EQ(e[1].form, kEsFormForm);
  EXPECT_EQ(e[1].detail, "x");
  EsTestReset();
  CdConsoleMsgStr(kMsgOneText, "c");
  CdControlMsgStr(kMsgOneText, "d");
  const std::vector<EsTestEntry> f = Entries();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].channel, kEsGeneral);
  EXPECT_EQ(f[0].detail, "c");
  EXPECT_EQ(f[1].channel, kEsControl);
  EXPECT_EQ(f[1].detail, "d");
}

TEST_F(Messages, LabelsAreShownShortenedOrAsNoLabel) {
  // A label is a list of ints ended by 0. Printed whole, this one has 52 digits and 9 spaces, 61
  // characters. It is shortened by whole numbers: the last one goes and " ..." follows, which
  // makes 59.
  const int sixtyOne[] = {100000, 100000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 0};
  // A leading -1 means no label, whatever follows; the 5 must not be shown.
  const int noLabel[] = {-1, 5, 0};
  const struct {
    const int* label;
    const char* detail;
  } cases[] = {
      {nullptr, "No label"},
      {noLabel, "No label"},
      {sixtyOne, "100000 100000 10000 10000 10000 10000 10000 10000 10000 ..."},
  };
  for (const auto& c : cases) {
    EsTestReset();
    EXPECT_EQ(CdMsgLbl(kMsgOneText, c.label), 0);
    const std::vector<EsTestEntry> e = Entries();
    ASSERT_EQ(e.size(), 2u) << c.detail;
    EXPECT_EQ(e[0].detail, c.detail);
    EXPECT_EQ(e[1].detail, c.detail);
  }
  // Without a label printer the label cannot be printed: "?".
  JkDbLblPrint = nullptr;
  EsTestReset();
  CdMsgLbl(kMsgOneText, sixtyOne);
  const std::vector<EsTestEntry> e = Entries();
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].detail, "?");
}

}  // namespace
}  // namespace access_test
