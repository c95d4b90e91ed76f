// The error log: formatting, suppression, counts and read-back.
#include <gtest/gtest.h>

#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkList.h"
#include "core/JkMsg.h"
#include "core/CoreTestDirs.h"
#include "core/TestFailingNew.h"

namespace {

using coretest::ScopedEnv;
using coretest::ScratchDir;

// The tests log through the different entry calls and read the entries back to compare base,
// number, level and text. SetUp writes a small alert file into a scratch data folder and loads it;
// its base is added to an alert's number to name that alert across all files. Loaded files, log,
// counters and flags are shared by the whole process, so SetUp resets them before it loads and
// TearDown clears up after. Bases depend on the order of loading, which the later tests use to
// catch a base kept too long.
class ErrLog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forgets files loaded by earlier tests, so T.ALERT is loaded first and gets the base 65536.
    JkMsgTestReset();
    JkErrTestClear();
    // The suppression tests wait for this flag to become 1, so it has to start at 0.
    JgErrOccurred = 0;
    // Each line has a number, an optional colon and level, a tab, and the text. Alert 3 has level
    // 5; those without a level get 2.
    dir_.Write("msg/T.ALERT",
               "1\tPlain text.\n"
               "2\tFile %s is bad.\n"
               "3:5\tValue %d of %s is %.2f.\n"
               "4\tHundred %% sure.\n"
               "5\tDangerous %n here.\n"
               "6\tTwo %s and %s.\n"
               "7\tSix %s %s %s %s %s %s.\n");
    ASSERT_EQ(JkErrLoadFile("T.ALERT", &base_), 0);
  }
  void TearDown() override {
    JkMsgTestReset();
    JkErrTestClear();
  }
  // With an empty log the index is -1, which is refused, so the check fails here instead of an old
  // entry being compared.
  static JkErrLogEntry Last() {
    JkErrLogEntry e{};
    EXPECT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
    return e;
  }

  // Must stay above env_, which takes its path from it. Members are also destroyed in reverse
  // order, so the variable is put back before the folder goes.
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
  // Two entries have the indexes 0 and 1; 2 and -1 are refused, and so is a null target.
  EXPECT_EQ(JkErrTestEntry(2, &e), 1);
  EXPECT_EQ(JkErrTestEntry(-1, &e), 1);
  EXPECT_EQ(JkErrTestEntry(0, nullptr), 1);
}

TEST_F(ErrLog, TheNewestEntryIsReadWithoutTheTestHooks) {
  JkErrTestClear();
  JkErrLogEntry e{};
  // An empty log has no newest entry, so the call reports 1.
  EXPECT_EQ(JkErrLast(&e), 1);
  JkErrLogNum(base_, 1, "", 0);
  JkErrLogFmt(base_, 3, "", 0, 7, "width", 2.5);
  ASSERT_EQ(JkErrLast(&e), 0);
  EXPECT_EQ(e.number, 3);
  EXPECT_STREQ(e.text, "Value 7 of width is 2.50.");
  EXPECT_EQ(JkErrLast(nullptr), 1);
}

TEST_F(ErrLog, OneNumberFormsTakeTheAbsoluteNumber) {
  // Bases are multiples of 65536, so one number holds both parts: 65538 splits into base 65536 and
  // alert 2.
  JkErrLogNum(base_ + 2, "x.jk");
  EXPECT_EQ(Last().base, base_);
  EXPECT_EQ(Last().number, 2);
  EXPECT_STREQ(Last().text, "File x.jk is bad.");
  JkErrLogFmt(base_ + 6, "", 0, "a", "b");
  EXPECT_STREQ(Last().text, "Two a and b.");
}

TEST_F(ErrLog, DetailTextFillsASingleStringOrIsAppended) {
  // A detail fills the text only when it has a single %s. With none or several it is added after
  // ": ", and an empty or null detail adds nothing. Alert 99 is not in the file and is shown by
  // its number.
  const struct {
    int number;
    const char* detail;
    const char* expected;
  } cases[] = {
      {2, "p.jk", "File p.jk is bad."}, {1, "more", "Plain text.: more"},
      {1, "", "Plain text."},           {1, nullptr, "Plain text."},
      {6, "z", "Two %s and %s.: z"},  // two conversions: not a format here
      {4, "", "Hundred % sure."},       {99, "", "Error 99"},
  };
  for (const auto& c : cases) {
    JkErrLogNum(base_, c.number, c.detail, 0);
    EXPECT_STREQ(Last().text, c.expected) << c.number;
  }
}

TEST_F(ErrLog, UnsafeFormatsAreShownWithoutFormatting) {
  int target = 0;
  // A %n would make the formatter write through the pointer. The text is shown as it is, and
  // target stays 0.
  JkErrLogFmt(base_, 5, "", 0, &target);
  EXPECT_STREQ(Last().text, "Dangerous %n here.");
  EXPECT_EQ(target, 0);
  // A doubled percent sign takes no argument and is printed as one, even with no arguments passed.
  JkErrLogFmt(base_, 4, "", 0);
  EXPECT_STREQ(Last().text, "Hundred % sure.");
  // The argument fills the %s, and the detail is still added after it.
  JkErrLogFmt(base_, 2, "detail", 0, "f");
  EXPECT_STREQ(Last().text, "File f is bad.: detail");
}

TEST_F(ErrLog, ATextAskingForMoreArgumentsThanPassedIsLoggedUnformatted) {
  // One argument for six conversions: formatting would read five that were never passed.
  JkErrLogFmt(base_, 7, "", 0, "one");
  EXPECT_EQ(Last().number, 7);
  EXPECT_STREQ(Last().text, "Six %s %s %s %s %s %s.");
  // The int and the text fit, but the double is missing. The whole text then stays unformatted,
  // not just its last part.
  JkErrLogFmt(base_, 3, "", 0, 7, "width");
  EXPECT_STREQ(Last().text, "Value %d of %s is %.2f.");
  JkErrLogNum(base_, 7, "detail", 0);
  EXPECT_STREQ(Last().text, "Six %s %s %s %s %s %s.: detail");
}

TEST_F(ErrLog, TheCoresOwnAlertTextsAreCheckedAgainstTheirArguments) {
  // A damaged Core.ALERT whose "file missing" text wants six texts where the
  // loader passes one.
  dir_.Write("msg/Core.ALERT", "1\tThe file %s %s %s %s %s %s cannot be found.\n");
  int base = 0;
  // The failing load makes the core log its own "file missing" alert, with the file name as the
  // only argument.
  EXPECT_EQ(JkErrLoadFile("Absent.ALERT", &base), 1);
  EXPECT_EQ(Last().base, JkCoreErrID());
  EXPECT_EQ(Last().number, kJkCoreFileMissing);
  EXPECT_STREQ(Last().text, "The file %s %s %s %s %s %s cannot be found.");
}

TEST_F(ErrLog, EachConversionMustTakeAnArgumentOfItsKind) {
  dir_.Write("msg/K.ALERT",
             "1\tint %d\n2\ttext %s\n3\tlong %ld\n4\tdouble %f\n5\twide %ls\n6\twide char %lc\n"
             "7\tstar %*d\n8\tpositional %1$s\n9\tpointer %p\n10\tcut %.*s\n11\tlong double %Lf\n"
             "12\tsize %zu\n13\tchar %c\n14\tfirst %s only\n15\tunknown %m\n");
  const int k = JkErrFileBase("K.ALERT");
  ASSERT_NE(k, 0);
  // Each lambda fixes the argument types at compile time. Where kinds and conversions agree, the
  // expected text is formatted; otherwise it is the alert text unchanged. Size counts as well as
  // kind: a long for %d and an int for %ld are both refused, while a float passes for %f because
  // it is widened to double. A star takes an int of its own, so "%*d" with 4 and 7 prints 7 in a
  // field of four.
  const struct {
    const char* name;
    void (*log)(int);
    // Null for the %p case, since an address differs from run to run.
    const char* text;
  } cases[] = {
      {"int for %d", [](int b) { JkErrLogFmt(b, 1, "", 0, 42); }, "int 42"},
      {"text for %d", [](int b) { JkErrLogFmt(b, 1, "", 0, "42"); }, "int %d"},
      {"long for %d", [](int b) { JkErrLogFmt(b, 1, "", 0, 42L); }, "int %d"},
      {"text for %s", [](int b) { JkErrLogFmt(b, 2, "", 0, "t"); }, "text t"},
      {"int for %s", [](int b) { JkErrLogFmt(b, 2, "", 0, 5); }, "text %s"},
      {"null pointer for %s", [](int b) { JkErrLogFmt(b, 2, "", 0, nullptr); }, "text %s"},
      {"long for %ld", [](int b) { JkErrLogFmt(b, 3, "", 0, 1L << 40); }, "long 1099511627776"},
      {"int for %ld", [](int b) { JkErrLogFmt(b, 3, "", 0, 7); }, "long %ld"},
      {"double for %f", [](int b) { JkErrLogFmt(b, 4, "", 0, 0.5); }, "double 0.500000"},
      {"float for %f", [](int b) { JkErrLogFmt(b, 4, "", 0, 0.5f); }, "double 0.500000"},
      {"int for %f", [](int b) { JkErrLogFmt(b, 4, "", 0, 1); }, "double %f"},
      {"%ls", [](int b) { JkErrLogFmt(b, 5, "", 0, L"w"); }, "wide %ls"},
      {"%lc", [](int b) { JkErrLogFmt(b, 6, "", 0, 65); }, "wide char %lc"},
      {"star and value", [](int b) { JkErrLogFmt(b, 7, "", 0, 4, 7); }, "star    7"},
      {"star without value", [](int b) { JkErrLogFmt(b, 7, "", 0, 4); }, "star %*d"},
      {"positional", [](int b) { JkErrLogFmt(b, 8, "", 0, "p"); }, "positional %1$s"},
      {"text for %p", [](int b) { JkErrLogFmt(b, 9, "", 0, "p"); }, nullptr},
      {"int for %p", [](int b) { JkErrLogFmt(b, 9, "", 0, 9); }, "pointer %p"},
      {"precision and text", [](int b) { JkErrLogFmt(b, 10, "", 0, 3, "abcdef"); }, "cut abc"},
      {"text for the precision", [](int b) { JkErrLogFmt(b, 10, "", 0, "abcdef", 3); }, "cut %.*s"},
      {"double for %Lf", [](int b) { JkErrLogFmt(b, 11, "", 0, 1.5); }, "long double %Lf"},
      {"long double for %Lf", [](int b) { JkErrLogFmt(b, 11, "", 0, 1.5L); }, "long double 1.500000"},
      {"size_t for %zu", [](int b) { JkErrLogFmt(b, 12, "", 0, sizeof(int)); }, "size 4"},
      {"char for %c", [](int b) { JkErrLogFmt(b, 13, "", 0, 'c'); }, "char c"},
      {"more arguments than used", [](int b) { JkErrLogFmt(b, 14, "", 0, "a", 5, 2.0); }, "first a only"},
      {"a conversion the core does not know", [](int b) { JkErrLogFmt(b, 15, "", 0); }, "unknown %m"},
  };
  for (const auto& c : cases) {
    c.log(k);
    if (c.text) {
      EXPECT_STREQ(Last().text, c.text) << c.name;
    } else {
      // Searching backwards from position 0 can match only at the start, so this checks the
      // prefix.
      EXPECT_EQ(std::string(Last().text).rfind("pointer 0x", 0), 0u) << c.name << ": " << Last().text;
    }
  }
}

TEST_F(ErrLog, AHugeWidthInAnAlertTextIsCut) {
  dir_.Write("msg/W.ALERT", "1\t%900000000d|\n");
  JkErrLogFmt(JkErrFileBase("W.ALERT"), 1, "", 0, 5);
  const std::string text = Last().text;
  // The width asks for 900000000 characters, nearly all of them leading blanks. The entry holds
  // only the first ones, so the digit and the bar are cut off.
  EXPECT_EQ(text, std::string(sizeof(JkErrLogEntry{}.text) - 1, ' '));
}

TEST_F(ErrLog, LongTextsAreBoundedInTheReadBack) {
  const std::string longName(3000, 'n');
  JkErrLogNum(base_, 2, longName.c_str(), 0);
  const JkErrLogEntry e = Last();
  // The 3000-character name is longer than the entry's text field, so the text fills it up to the
  // terminator.
  EXPECT_EQ(std::string(e.text).size(), sizeof e.text - 1);
}

// An entry that cannot be stored is counted as lost, so that a caller that
// reported a fault and carried on can tell the report went nowhere.
TEST_F(ErrLog, AnEntryLostForLackOfMemoryIsCounted) {
  const std::string detail(200, 'x');  // long enough to need the heap
  const long lost = JkErrLostCnt();
  const int entries = JkErrTestCount();
  // Armed only now, so that the failure hits the logging call and not the setup above.
  TestFailNewAt(1);
  EXPECT_EQ(JkErrLogNum(base_, 2, detail.c_str(), 0), 1);
  TestFailNewAt(0);
  EXPECT_EQ(JkErrLostCnt(), lost + 1);
  // The lost report left no half-made entry behind.
  EXPECT_EQ(JkErrTestCount(), entries);

  EXPECT_EQ(JkErrLogNum(base_, 2, detail.c_str(), 0), 0);
  // The lost count is a running total: a later success does not take it back.
  EXPECT_EQ(JkErrLostCnt(), lost + 1);
  EXPECT_EQ(JkErrTestCount(), entries + 1);
}

TEST_F(ErrLog, DisableNestsAndStillSetsErrOccurred) {
  JkErrDisable();
  JkErrDisable();
  JkErrLogNum(base_, 1, "", 0);
  // Two disables need two enables, so the next report is still suppressed.
  JkErrEnable();
  JkErrLogNum(base_, 1, "", 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(JkErrCnt(), 0);
  // Suppressing keeps a report out of the log and the count, but code that reads this flag still
  // learns that an error happened.
  EXPECT_EQ(JgErrOccurred, 1);
  JkErrEnable();
  JkErrLogNum(base_, 1, "", 0);
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(JkErrEnable(), 1);  // unbalanced
}

TEST_F(ErrLog, InactiveFlagSuppressesRecording) {
  JerrLogInactive = 1;
  JkErrLogFmt(base_, 2, "", 0, "q");
  // Put back right after the call, so that the flag covers this one report.
  JerrLogInactive = 0;
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(JgErrOccurred, 1);
}

TEST_F(ErrLog, CountAndLoggedOnceFollowTheCommand) {
  EXPECT_EQ(JkErrIsLogged(base_, 2), 0);
  JkErrLogNum(base_, 2, "a", 0);
  JkErrLogNum(base_, 2, "b", 0);
  // Both reports count, although they have the same number and differ only in detail.
  EXPECT_EQ(JkErrCnt(), 2);
  EXPECT_EQ(JkErrIsLogged(base_, 2), 1);
  // With a base of 0 the second argument is the full number, so this asks for the same alert as
  // the line before.
  EXPECT_EQ(JkErrIsLogged(0, base_ + 2), 1);
  EXPECT_EQ(JkErrIsLogged(base_, 1), 0);
  // Starts a new command: the count and the marks of what was logged go, while the log itself
  // stays.
  JkErrCntReset();
  EXPECT_EQ(JkErrCnt(), 0);
  EXPECT_EQ(JkErrIsLogged(base_, 2), 0);
  EXPECT_EQ(JkErrTestCount(), 2);  // the entries stay readable
}

TEST_F(ErrLog, FreeMessagesHaveLevelAndTitle) {
  // A free message belongs to no alert file, so its base is 0 and its level comes from the caller.
  JkErrLogMsg(0, 5, "", 0, "text only");
  EXPECT_EQ(Last().base, 0);
  EXPECT_EQ(Last().level, 5);
  EXPECT_STREQ(Last().text, "text only");
  JkErrLogMsg(0, 1, "Title", 0, "body");
  EXPECT_STREQ(Last().text, "Title: body");
  // With no body the title stands alone, without a trailing colon.
  JkErrLogMsg(0, 1, "Title", 0, nullptr);
  EXPECT_STREQ(Last().text, "Title");
}

TEST_F(ErrLog, StrLookupAndStrReport) {
  // The form with two arguments only looks the text up and returns it unformatted; an unknown
  // number gives an empty text. The form with a detail logs an entry.
  EXPECT_STREQ(JkErrStr(base_, 2), "File %s is bad.");
  EXPECT_STREQ(JkErrStr(base_, 77), "");
  JkErrStr(base_, 2, "w.jk");
  EXPECT_STREQ(Last().text, "File w.jk is bad.");
}

TEST_F(ErrLog, FileWriteErrorUsesTheCoreAlert) {
  // Nothing has needed the core's alerts since the reset, so a file written now is the one that is
  // loaded.
  dir_.Write("msg/Core.ALERT", "5\tThe file %s cannot be written.\n");
  JkFileWriteError("/ro/out.jk");
  EXPECT_EQ(Last().base, JkCoreErrID());
  EXPECT_EQ(Last().number, kJkCoreWriteError);
  EXPECT_STREQ(Last().text, "The file /ro/out.jk cannot be written.");
}

TEST_F(ErrLog, ModuleAlertBasesAreKeptUntilAReset) {
  dir_.Write("msg/Mod.ALERT", "1\tModule fault %s.\n");
  const int first = JkErrFileBase("Mod.ALERT");
  // The second file loaded gets 131072. Asking again returns the same base and does not load the
  // file twice.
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
  // The file exists by now, but the earlier failure is remembered, so the answer is still 0 and
  // the disk is not tried at each report.
  EXPECT_EQ(JkErrFileBase("Late.ALERT"), 0);
  JkMsgTestReset();
  EXPECT_EQ(JkErrFileBase("Late.ALERT"), 65536);
  EXPECT_EQ(JkErrFileBase(nullptr), 0);
}

TEST_F(ErrLog, CoreListErrorsFindTheirAlertTextAfterAReset) {
  dir_.Write("msg/Core.ALERT", "15\tList index fault.\n");
  // The same number stands in another file with a different text, so a lookup through the wrong
  // base would show.
  dir_.Write("msg/Other.ALERT", "15\tsomething else\n");
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &l), 0);
  void* p = nullptr;
  // In round 0 T.ALERT has 65536 and Core.ALERT follows with 131072. In round 1 Other.ALERT and
  // T.ALERT take these two, and Core.ALERT comes third with 196608. A base kept from round 0 would
  // find T.ALERT, which has no alert 15.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(JkListGetPtr(l, 5, &p), 1);
    EXPECT_EQ(Last().base, JkCoreErrID()) << round;
    EXPECT_EQ(Last().number, kJkCoreListIndex) << round;
    // Only the start is compared, so details added after the alert text do not matter.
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
