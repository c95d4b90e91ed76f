// The error log: formatting, suppression, counts and read-back.
#include <gtest/gtest.h>

#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkList.h"
#include "core/JkMsg.h"
#include "core/CoreTestDirs.h"

namespace {

using coretest::ScopedEnv;
using coretest::ScratchDir;

class ErrLog : public ::testing::Test {
 protected:
  void SetUp() override {
    JkMsgTestReset();
    JkErrTestClear();
    JgErrOccurred = 0;
    dir_.Write("msg/T.ALERT",
               "1\tPlain text.\n"
               "2\tFile %s is bad.\n"
               "3:5\tValue %d of %s is %.2f.\n"
               "4\tHundred %% sure.\n"
               "5\tDangerous %n here.\n"
               "6\tTwo %s and %s.\n");
    ASSERT_EQ(JkErrLoadFile("T.ALERT", &base_), 0);
  }
  void TearDown() override {
    JkMsgTestReset();
    JkErrTestClear();
  }
  static JkErrLogEntry Last() {
    JkErrLogEntry e{};
    EXPECT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
    return e;
  }

  ScratchDir dir_{"errlog"};
  ScopedEnv env_{"TARVO_DATA_DIR", dir_.str().c_str()};
  int base_ = 0;
};

TEST_F(ErrLog, NumberedEntriesCarryBaseNumberLevelAndText) {
  JkErrLogNum(base_, 1, "", 0);
  JkErrLogFmt(base_, 3, "", 0, 7, "width", 2.5);
  ASSERT_EQ(JkErrTestCount(), 2);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.base, base_);
  EXPECT_EQ(e.number, 1);
  EXPECT_EQ(e.level, 2);
  EXPECT_STREQ(e.text, "Plain text.");
  ASSERT_EQ(JkErrTestEntry(1, &e), 0);
  EXPECT_EQ(e.number, 3);
  EXPECT_EQ(e.level, 5);
  EXPECT_STREQ(e.text, "Value 7 of width is 2.50.");
  EXPECT_NE(JkErrTestEntry(2, &e), 0);
  EXPECT_NE(JkErrTestEntry(-1, &e), 0);
  EXPECT_NE(JkErrTestEntry(0, nullptr), 0);
}

TEST_F(ErrLog, OneNumberFormsTakeTheAbsoluteNumber) {
  JkErrLogNum(base_ + 2, "x.jk");
  EXPECT_EQ(Last().base, base_);
  EXPECT_EQ(Last().number, 2);
  EXPECT_STREQ(Last().text, "File x.jk is bad.");
  JkErrLogFmt(base_ + 6, "", 0, "a", "b");
  EXPECT_STREQ(Last().text, "Two a and b.");
}

TEST_F(ErrLog, DetailTextFillsASingleStringOrIsAppended) {
  const struct {
    int number;
    const char* detail;
    const char* expected;
  } cases[] = {
      {2, "p.jk", "File p.jk is bad."},
      {1, "more", "Plain text.: more"},
      {1, "", "Plain text."},
      {1, nullptr, "Plain text."},
      {6, "z", "Two %s and %s.: z"},  // two conversions: not a format here
      {4, "", "Hundred % sure."},
      {99, "", "Error 99"},
  };
  for (const auto& c : cases) {
    JkErrLogNum(base_, c.number, c.detail, 0);
    EXPECT_STREQ(Last().text, c.expected) << c.number;
  }
}

TEST_F(ErrLog, UnsafeFormatsAreShownWithoutFormatting) {
  int target = 0;
  JkErrLogFmt(base_, 5, "", 0, &target);
  EXPECT_STREQ(Last().text, "Dangerous %n here.");
  EXPECT_EQ(target, 0);
  JkErrLogFmt(base_, 4, "", 0);
  EXPECT_STREQ(Last().text, "Hundred % sure.");
  JkErrLogFmt(base_, 2, "detail", 0, "f");
  EXPECT_STREQ(Last().text, "File f is bad.: detail");
}

TEST_F(ErrLog, LongTextsAreBoundedInTheReadBack) {
  const std::string longName(3000, 'n');
  JkErrLogNum(base_, 2, longName.c_str(), 0);
  const JkErrLogEntry e = Last();
  EXPECT_EQ(std::string(e.text).size(), sizeof e.text - 1);
}

TEST_F(ErrLog, DisableNestsAndStillSetsErrOccurred) {
  JkErrDisable();
  JkErrDisable();
  JkErrLogNum(base_, 1, "", 0);
  JkErrEnable();
  JkErrLogNum(base_, 1, "", 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(JkErrCnt(), 0);
  EXPECT_EQ(JgErrOccurred, 1);
  JkErrEnable();
  JkErrLogNum(base_, 1, "", 0);
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_NE(JkErrEnable(), 0);  // unbalanced
}

TEST_F(ErrLog, InactiveFlagSuppressesRecording) {
  JerrLogInactive = 1;
  JkErrLogFmt(base_, 2, "", 0, "q");
  JerrLogInactive = 0;
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(JgErrOccurred, 1);
}

TEST_F(ErrLog, CountAndLoggedOnceFollowTheCommand) {
  EXPECT_EQ(JkErrIsLogged(base_, 2), 0);
  JkErrLogNum(base_, 2, "a", 0);
  JkErrLogNum(base_, 2, "b", 0);
  EXPECT_EQ(JkErrCnt(), 2);
  EXPECT_NE(JkErrIsLogged(base_, 2), 0);
  EXPECT_NE(JkErrIsLogged(0, base_ + 2), 0);
  EXPECT_EQ(JkErrIsLogged(base_, 1), 0);
  JkErrCntReset();
  EXPECT_EQ(JkErrCnt(), 0);
  EXPECT_EQ(JkErrIsLogged(base_, 2), 0);
  EXPECT_EQ(JkErrTestCount(), 2);  // the entries stay readable
}

TEST_F(ErrLog, FreeMessagesHaveLevelAndTitle) {
  JkErrLogMsg(0, 5, "", 0, "text only");
  EXPECT_EQ(Last().base, 0);
  EXPECT_EQ(Last().level, 5);
  EXPECT_STREQ(Last().text, "text only");
  JkErrLogMsg(0, 1, "Title", 0, "body");
  EXPECT_STREQ(Last().text, "Title: body");
  JkErrLogMsg(0, 1, "Title", 0, nullptr);
  EXPECT_STREQ(Last().text, "Title");
}

TEST_F(ErrLog, StrLookupAndStrReport) {
  EXPECT_STREQ(JkErrStr(base_, 2), "File %s is bad.");
  EXPECT_STREQ(JkErrStr(base_, 77), "");
  JkErrStr(base_, 2, "w.jk");
  EXPECT_STREQ(Last().text, "File w.jk is bad.");
}

TEST_F(ErrLog, FileWriteErrorUsesTheCoreAlert) {
  dir_.Write("msg/Core.ALERT", "5\tThe file %s cannot be written.\n");
  JkFileWriteError("/ro/out.jk");
  EXPECT_EQ(Last().base, JkCoreErrID());
  EXPECT_EQ(Last().number, kJkCoreWriteError);
  EXPECT_STREQ(Last().text, "The file /ro/out.jk cannot be written.");
}

TEST_F(ErrLog, ModuleAlertBasesAreKeptUntilAReset) {
  dir_.Write("msg/Mod.ALERT", "1\tModule fault %s.\n");
  const int first = JkErrFileBase("Mod.ALERT");
  EXPECT_EQ(first, 2 * 65536) << "T.ALERT was loaded first";
  EXPECT_EQ(JkErrFileBase("Mod.ALERT"), first);
  JkMsgTestReset();
  // Loaded afresh the module file comes first; the base kept from before the
  // reset would name no file now.
  EXPECT_EQ(JkErrFileBase("Mod.ALERT"), 65536);
  JkErrLogNum(JkErrFileBase("Mod.ALERT"), 1, "x", 0);
  EXPECT_STREQ(Last().text, "Module fault x.");
  // A file that cannot be loaded is tried once, until the next reset.
  EXPECT_EQ(JkErrFileBase("Late.ALERT"), 0);
  dir_.Write("msg/Late.ALERT", "1\tlate\n");
  EXPECT_EQ(JkErrFileBase("Late.ALERT"), 0);
  JkMsgTestReset();
  EXPECT_EQ(JkErrFileBase("Late.ALERT"), 65536);
  EXPECT_EQ(JkErrFileBase(nullptr), 0);
}

TEST_F(ErrLog, CoreListErrorsFindTheirAlertTextAfterAReset) {
  dir_.Write("msg/Core.ALERT", "15\tList index fault.\n");
  dir_.Write("msg/Other.ALERT", "15\tsomething else\n");
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &l), 0);
  void* p = nullptr;
  for (int round = 0; round < 2; ++round) {
    EXPECT_NE(JkListGetPtr(l, 5, &p), 0);
    EXPECT_EQ(Last().base, JkCoreErrID()) << round;
    EXPECT_EQ(Last().number, kJkCoreListIndex) << round;
    EXPECT_EQ(std::string(Last().text).rfind("List index fault.", 0), 0u) << round << ": " << Last().text;
    // Two files loaded before it move Core.ALERT to a base of its own:
    // the one it had names T.ALERT now.
    JkMsgTestReset();
    int other = 0;
    ASSERT_EQ(JkErrLoadFile("Other.ALERT", &other), 0);
    ASSERT_EQ(JkErrLoadFile("T.ALERT", &other), 0);
  }
  JkListDel(&l);
}

}  // namespace
