// Message and alert files: lookup, bases, malformed lines, missing files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/JkCoreAlert.h"
#include "core/JkData.h"
#include "core/JkMsg.h"
#include "core/JkTools.h"
#include "core/CoreTestDirs.h"

namespace {

using coretest::CoreAlertCount;
using coretest::ScopedEnv;
using coretest::ScratchDir;

// Every test starts and ends with no message files loaded and an empty alert log. Both are shared
// by the whole process, so a file left loaded by one test would shift the bases that another
// asserts, such as 65536 for the first file. SetUp resets as well as TearDown, because tests
// outside this fixture may have loaded files or logged alerts before.
class MsgFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    JkMsgTestReset();
    JkErrTestClear();
  }
  void TearDown() override {
    JkMsgTestReset();
    JkErrTestClear();
  }
};

// TARVO_DATA_DIR is left as the test run has it here, so the real Core.ALERT is read. A base is a
// whole multiple of 65536, which leaves the lower part free for the entry number.
TEST_F(MsgFiles, LoadsTheShippedCoreAlertFromTheDataDirectory) {
  int base = 0;
  ASSERT_EQ(JkErrLoadFile("Core.ALERT", &base), 0);
  EXPECT_EQ(base % 65536, 0);
  EXPECT_GE(base, 65536);
  EXPECT_STREQ(JkMsg(base, 1), "The file %s cannot be found.");
  EXPECT_EQ(JkErrTestCount(), 0);
}

// Message and alert files draw their bases from one shared count, in load order: A.MSG gets 65536
// and B.ALERT gets 131072.
TEST_F(MsgFiles, BasesCountUpAndBothLookupFormsAgree) {
  ScratchDir dir("msg-bases");
  dir.Write("msg/A.MSG", "# first\n1\tone\n7\tseven %d\n");
  dir.Write("msg/B.ALERT", "1\tb-one\n");
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  int a = 0, b = 0, again = 0;
  ASSERT_EQ(JkMsgLoadFile("A.MSG", &a), 0);
  ASSERT_EQ(JkErrLoadFile("B.ALERT", &b), 0);
  // A second load of the same name must hand back the first base, not take 3 * 65536.
  ASSERT_EQ(JkMsgLoadFile("A.MSG", &again), 0);
  EXPECT_EQ(a, 65536);
  EXPECT_EQ(b, 2 * 65536);
  EXPECT_EQ(again, a);
  EXPECT_STREQ(JkMsg(a, 7), "seven %d");
  // The one-argument form takes module and number in a single int: 65536 + 7 = 65543 is entry 7 of
  // A.MSG.
  EXPECT_STREQ(JkMsg(a + 7), "seven %d");
  EXPECT_STREQ(JkMsg(b, 1), "b-one");
  EXPECT_STREQ(JkMsg(a, 2), "");          // number the file lacks
  EXPECT_STREQ(JkMsg(0, 1), "");          // no module
  EXPECT_STREQ(JkMsg(9 * 65536, 1), "");  // module never loaded
  EXPECT_STREQ(JkMsg(-5), "");
}

// With bases 65536 apart, a plain sum would run into the neighbouring file. Here a + 65537 and b +
// 1 are both 131073, the entry "b-one", while b - 1 and a + 65535 are both 131071, the entry
// "last". The number therefore has to be checked against its range before it is added to the base.
TEST_F(MsgFiles, NumbersOutsideAFileReadAsMissingNotAsTheNextFile) {
  ScratchDir dir("msg-range");
  dir.Write("msg/A.MSG", "1\tone\n65535\tlast\n");
  dir.Write("msg/B.MSG", "1\tb-one\n");
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  int a = 0, b = 0;
  ASSERT_EQ(JkMsgLoadFile("A.MSG", &a), 0);
  ASSERT_EQ(JkMsgLoadFile("B.MSG", &b), 0);
  EXPECT_STREQ(JkMsg(a, 65535), "last");
  EXPECT_STREQ(JkMsg(a, 65536 + 1), "") << "a number A.MSG cannot hold";
  EXPECT_STREQ(JkMsg(b, -1), "") << "a negative number";
  char buf[16] = "x";
  int level = -1;
  EXPECT_NE(JkErrGet(a, 65536 + 1, &level, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  // On failure the buffer is emptied but the level is not written, so the -1 from above is still
  // there.
  EXPECT_EQ(level, -1);
  EXPECT_STREQ(JkMsg(0, b + 1), "b-one") << "without a module the number is absolute";
}

// A number may carry its own level after a colon: "2:4" is entry 2 at level 4. Without one, an
// alert file gives level 2 and a message file level 0.
TEST_F(MsgFiles, LevelsDefaultByKindAndCanBeGivenPerEntry) {
  ScratchDir dir("msg-levels");
  dir.Write("msg/L.ALERT", "1\tplain\n2:4\twarning four\n");
  dir.Write("msg/L.MSG", "1\tmessage\n");
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  int alert = 0, msg = 0;
  ASSERT_EQ(JkErrLoadFile("L.ALERT", &alert), 0);
  ASSERT_EQ(JkMsgLoadFile("L.MSG", &msg), 0);
  int level = -1;
  char buf[128];
  ASSERT_EQ(JkErrGet(alert, 1, &level, buf, sizeof buf), 0);
  EXPECT_EQ(level, 2);
  EXPECT_STREQ(buf, "plain");
  ASSERT_EQ(JkErrGet(alert, 2, &level, buf, sizeof buf), 0);
  EXPECT_EQ(level, 4);
  EXPECT_STREQ(buf, "warning four");
  ASSERT_EQ(JkErrGet(msg, 1, &level, buf, sizeof buf), 0);
  EXPECT_EQ(level, 0);
  // The buffer still holds text from the lookup before, so the empty string below shows that a
  // failed lookup clears it.
  EXPECT_NE(JkErrGet(alert, 3, &level, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  // Five bytes take four characters and the terminator. A text that is cut short still counts as
  // success.
  char small[5];
  ASSERT_EQ(JkErrGet(alert, 2, &level, small, sizeof small), 0);
  EXPECT_STREQ(small, "warn");
}

TEST_F(MsgFiles, MalformedLinesAreReportedWithFileAndLineAndSkipped) {
  ScratchDir dir("msg-bad");
  // Copy the shipped Core.ALERT so the reports have their texts.
  dir.Write("msg/Core.ALERT", coretest::ReadAll(coretest::ShippedDataDir() + "/msg/Core.ALERT"));
  dir.Write("msg/Bad.MSG",
            "1\tgood\n"
            "no tab here\n"     // line 2
            "x3\tletters\n"     // line 3
            "70000\ttoo big\n"  // line 4
            "4\tfour\r\n"
            "1\tagain\n"      // line 6: duplicate
            "-2\tnegative\n"  // line 7
            "\n   \n# comment\n"
            "5\t\n");
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  int base = 0;
  ASSERT_EQ(JkMsgLoadFile("Bad.MSG", &base), 0);
  EXPECT_STREQ(JkMsg(base, 1), "good");
  EXPECT_STREQ(JkMsg(base, 4), "four");
  EXPECT_STREQ(JkMsg(base, 5), "");
  EXPECT_EQ(CoreAlertCount(kJkCoreMsgLineBad), 4);
  EXPECT_EQ(CoreAlertCount(kJkCoreMsgDuplicate), 1);
  bool sawLine3 = false;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(i, &e), 0);
    if (std::strstr(e.text, "Bad.MSG, line 3:")) sawLine3 = true;
  }
  EXPECT_TRUE(sawLine3);
}

TEST_F(MsgFiles, ALineHoldingANulByteIsReportedAndSkipped) {
  ScratchDir dir("msg-nul");
  dir.Write("msg/Core.ALERT", coretest::ReadAll(coretest::ShippedDataDir() + "/msg/Core.ALERT"));
  using namespace std::string_literals;  // keeps the NUL bytes
  // Each \0 must be followed by a character that is not an octal digit, or the escape would take
  // that digit in as well.
  dir.Write("msg/Nul.MSG",
            "1\tgood\n"
            "23\0junk\ttext\n"s                   // line 2: the number is not "23"
                + "24\tshown\0hidden\n"s          // line 3: the text is not "shown"
                + "\0# a comment after a NUL\n"s  // line 4
                + "25\tafter\n");
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  int base = 0;
  ASSERT_EQ(JkMsgLoadFile("Nul.MSG", &base), 0);
  EXPECT_STREQ(JkMsg(base, 1), "good");
  EXPECT_STREQ(JkMsg(base, 23), "");
  EXPECT_STREQ(JkMsg(base, 24), "");
  EXPECT_STREQ(JkMsg(base, 25), "after");
  EXPECT_EQ(CoreAlertCount(kJkCoreMsgLineBad), 3);
  std::string lines;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(i, &e), 0);
    // "Nul.MSG, line " is 14 characters long, so at[14] is the first digit of the line number. One
    // digit is enough while the file has fewer than ten lines. Joined up, "234" shows one report
    // for each bad line, in file order.
    if (const char* at = std::strstr(e.text, "Nul.MSG, line ")) lines += at[14];
  }
  EXPECT_EQ(lines, "234");
}

// A failed load returns 1 and leaves the caller's base as it was.
TEST_F(MsgFiles, MissingFileFailsAndIsLogged) {
  ScratchDir dir("msg-missing");
  // The data directory is about to point at the scratch folder, so the alert texts have to be
  // there too. Without them the search for the path in e.text below would fail.
  dir.Write("msg/Core.ALERT", coretest::ReadAll(coretest::ShippedDataDir() + "/msg/Core.ALERT"));
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  int base = 12345;
  EXPECT_EQ(JkErrLoadFile("Nothing.ALERT", &base), 1);
  EXPECT_EQ(base, 12345);
  ASSERT_EQ(CoreAlertCount(kJkCoreFileMissing), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  EXPECT_NE(std::strstr(e.text, "msg/Nothing.ALERT"), nullptr);
}

// Neither X.MSG nor Core.ALERT exists here, so the alert about the missing file has no text to
// look up. It must still be logged, with base 0 and its number.
TEST_F(MsgFiles, MissingCoreAlertStillLogsByNumber) {
  ScratchDir dir("msg-nocore");
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  int base = 0;
  EXPECT_EQ(JkMsgLoadFile("X.MSG", &base), 1);
  // This has to stop the test on an empty log, because the entry index below would otherwise be
  // -1.
  ASSERT_GE(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(JkErrTestCount() - 1, &e), 0);
  EXPECT_EQ(e.base, 0);
  EXPECT_EQ(e.number, kJkCoreFileMissing);
}

// A name must be a plain file name: an empty one, "..", and any with a slash or backslash are
// refused. Core.ALERT itself is a good name, so the last call fails for its null base pointer
// alone.
TEST_F(MsgFiles, NamesThatLeaveTheMessageFolderAreRefused) {
  int base = 0;
  for (const char* name : {"", "../Core.ALERT", "a/b", "..", "x\\y"}) {
    EXPECT_EQ(JkMsgLoadFile(name, &base), 1) << name;
  }
  EXPECT_EQ(JkMsgLoadFile(nullptr, &base), 1);
  EXPECT_EQ(JkMsgLoadFile("Core.ALERT", nullptr), 1);
}

// Names are taken relative to the data directory. An absolute name or one that climbs out with
// ".." fails, whether or not such a file exists.
TEST_F(MsgFiles, DataFindSearchesTheDataDirectoryOnly) {
  ScratchDir dir("data-find");
  dir.Write("supp/T.LIB", "x");
  ScopedEnv env("TARVO_DATA_DIR", dir.str().c_str());
  char out[512];
  ASSERT_EQ(JkDataFind("supp/T.LIB", out, sizeof out), 0);
  EXPECT_EQ(std::string(out), (dir.path() / "supp/T.LIB").string());
  EXPECT_NE(JkDataFind("supp/None.LIB", out, sizeof out), 0);
  EXPECT_NE(JkDataFind("../etc/passwd", out, sizeof out), 0);
  EXPECT_NE(JkDataFind("/etc/passwd", out, sizeof out), 0);
  // Four bytes cannot hold the full path. The call fails and leaves an empty string rather than
  // part of a path.
  char tiny[4];
  EXPECT_NE(JkDataFind("supp/T.LIB", tiny, sizeof tiny), 0);
  EXPECT_STREQ(tiny, "");
  ASSERT_EQ(JkDataDir(0, out, sizeof out), 0);
  EXPECT_EQ(std::string(out), dir.str());
}

// Asking twice must give the same base, so callers may fetch it whenever they need it. The empty
// log at the end shows that the set was loaded without a missing file or a bad line.
TEST_F(MsgFiles, ToolsErrorSetHasItsOwnBaseWithTheNameAndReplaceAlerts) {
  const int base = JkToolsErrID();
  ASSERT_GE(base, 65536);
  EXPECT_NE(base, JkCoreErrID());
  EXPECT_EQ(JkToolsErrID(), base);
  for (int n : {kJkToolsWrongClass, kJkToolsNameChar, kJkToolsNameReserved}) EXPECT_STRNE(JkMsg(base, n), "") << n;
  EXPECT_EQ(JkErrTestCount(), 0);
}

// The trailing arguments 2 and "a-b" fill the alert's text in that order. The literal 63 ties
// kJkToolsNameChar to its number in the shipped file, so renumbering one of them shows up here.
TEST_F(MsgFiles, ToolsErrorSetNameCharacterAlertTakesPositionAndText) {
  JkErrLogFmt(JkToolsErrID(), kJkToolsNameChar, "", 0, 2, "a-b");
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e;
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.base, JkToolsErrID());
  EXPECT_EQ(e.number, 63);
  EXPECT_NE(std::strstr(e.text, "Character 2 of \"a-b\""), nullptr) << e.text;
}

TEST_F(MsgFiles, TheMarkupTableHasItsOwnBase) {
  const int base = JkFennickMsgID();
  ASSERT_GE(base, 65536);
  EXPECT_EQ(JkFennickMsgID(), base);
  EXPECT_STREQ(JkMsg(base, 51), "Markup");
  EXPECT_STREQ(JkMsg(base, 52), "Markup comment");
  EXPECT_STREQ(JkMsg(base, 58), "Third field");
  // After a reset another file may take that base: the table is found anew.
  JkMsgTestReset();
  // Disp.MSG is now the first file loaded, so it gets the base the markup table had. An id kept
  // from before the reset would read texts from Disp.MSG, which is why JkFennickMsgID must return
  // a higher base afterwards.
  int other = 0;
  ASSERT_EQ(JkMsgLoadFile("Disp.MSG", &other), 0);
  ASSERT_EQ(other, base);
  EXPECT_GT(JkFennickMsgID(), base);
  EXPECT_STREQ(JkMsg(JkFennickMsgID(), 51), "Markup");
}

}  // namespace
