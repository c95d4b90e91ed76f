// The configuration store: file reading, typed reads, defaults, write-back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/JkConfig.h"
#include "core/JkCoreAlert.h"
#include "core/JkMsg.h"
#include "core/CoreTestDirs.h"
#include "core/JkMem.h"
#include "core/TestFailingNew.h"

namespace {

using coretest::CoreAlertCount;
using coretest::ScopedEnv;
using coretest::ScratchDir;

// The tests point TARVO_CONFIG at a scratch file or set keys directly, then read them through the
// typed calls and check value, status and logged alerts. The store is shared by the whole process
// and follows the variable only at a reload, so a test sets the variable first and reloads after.
// SetUp and TearDown empty the log and reset the store around each test. Later tests write values
// back to the file and make writes or allocations fail, to show that the store then stays as it
// was.
class Config : public ::testing::Test {
 protected:
  void SetUp() override {
    JkErrTestClear();
    JkConfigTestReload();
  }
  void TearDown() override {
    JkConfigTestClear();
    JkErrTestClear();
  }
};

TEST_F(Config, WithoutAFileEveryKeyTakesItsDefault) {
  // A null value removes the variable, so no file is named even if the shell that runs the tests
  // has set one.
  ScopedEnv env("TARVO_CONFIG", nullptr);
  JkConfigTestReload();
  int i = 42;
  double d = 2.5;
  char s[8] = "keep";
  int r = 1, g = 2, b = 3;
  EXPECT_EQ(JkConfigInt("Jk.EdgeThickness", &i), 1);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(JkConfigVal("Jk.CrvTol", &d), 1);
  EXPECT_EQ(d, 2.5);
  // The buffer is left alone when the key is not set, so callers can put their default in it
  // beforehand.
  EXPECT_NE(JkConfigString("Jk.Units", sizeof s, s), 0);
  EXPECT_STREQ(s, "keep");
  // Yes and No both answer 0 for a key that is not set, so a 0 from one does not mean the other is
  // true.
  EXPECT_EQ(JkConfigYes("Jk.AutoRegen"), 0);
  EXPECT_EQ(JkConfigNo("Jk.AutoRegen"), 0);
  EXPECT_EQ(JkConfigYesOrNo("Jk.AssyMode", &i), 1);
  // Options are numbered from 1, which leaves 0 for "not set" or "no match".
  EXPECT_EQ(JkConfigOpt("Jk.GridStyle", "off,point,line"), 0);
  EXPECT_EQ(JkConfigColor("Jk.PartColor"), kJkConfigDefaultColor);
  EXPECT_EQ(JkConfigVuColor("Jk.GhostingColor"), 255);
  EXPECT_EQ(JkConfigRGB("Jk.EchoFaceColor", &r, &g, &b), 1);
  EXPECT_EQ(r, 1);
  // A key that is not set is normal and logs nothing, unlike a value that cannot be read.
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(Config, ReadsTheFileNamedByTarvoConfig) {
  ScratchDir dir("cfg-read");
  const auto file = dir.Write("tarvo.cfg",
                              "# settings\n"
                              "Jk.EdgeThickness = 3\n"
                              "Jk.CrvTol=0.05\n"
                              "  Jk.Units = \"inch\"  \n"
                              "Jk.AutoRegen = YES\n"
                              "Jk.LogBlank = no\n"
                              "Jk.DwgStd = din\n"
                              "Jk.PartColor = dark-blue\n"
                              "Jk.DimColor = 200\n"
                              "Jk.GhostingColor = none\n"
                              "Jk.FreezeColor = light-green\n"
                              "Jk.EchoFaceColor = 160, 255 160\n"
                              "Jk.Empty =\n"
                              "Jk.EdgeThickness = 4\n");  // a later line wins
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  ASSERT_EQ(JkConfigTestReload(), 0);
  int i = 0;
  double d = 0;
  char s[16];
  // The file sets this key twice, to 3 and then to 4.
  EXPECT_EQ(JkConfigInt("Jk.EdgeThickness", &i), 0);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(JkConfigVal("Jk.CrvTol", &d), 0);
  EXPECT_DOUBLE_EQ(d, 0.05);
  EXPECT_EQ(JkConfigString("Jk.Units", sizeof s, s), 0);
  EXPECT_STREQ(s, "inch");
  // Room for two characters and the terminator: "inch" is cut to "in", and the cut still counts as
  // success.
  char cut[3];
  EXPECT_EQ(JkConfigString("Jk.Units", sizeof cut, cut), 0);
  EXPECT_STREQ(cut, "in");
  EXPECT_EQ(JkConfigYes("Jk.AutoRegen"), 1);
  EXPECT_EQ(JkConfigNo("Jk.LogBlank"), 1);
  EXPECT_EQ(JkConfigYesOrNo("Jk.LogBlank", &i), 0);
  EXPECT_EQ(i, 0);
  // "din" is the third name in the list, so the answer is 3.
  EXPECT_EQ(JkConfigOpt("Jk.DwgStd", "ansi,iso,din,jis,GB"), 3);
  EXPECT_EQ(JkConfigColor("Jk.PartColor"), 8);
  EXPECT_EQ(JkConfigColor("Jk.DimColor"), 200);
  // "none" gives 255, the same answer as for a key that is not set.
  EXPECT_EQ(JkConfigVuColor("Jk.GhostingColor"), 255);
  EXPECT_EQ(JkConfigVuColor("Jk.FreezeColor"), 10);
  int r = 0, g = 0, b = 0;
  // Commas and blanks both separate the three parts, as in "160, 255 160".
  EXPECT_EQ(JkConfigRGB("Jk.EchoFaceColor", &r, &g, &b), 0);
  EXPECT_EQ(r, 160);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 160);
  // A key with nothing after the equals sign is set: the read succeeds and empties the buffer,
  // where a missing key would leave it alone.
  EXPECT_EQ(JkConfigString("Jk.Empty", sizeof s, s), 0);
  EXPECT_STREQ(s, "");
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(Config, MalformedLinesAreReportedAndSkipped) {
  ScratchDir dir("cfg-bad");
  const auto file = dir.Write("bad.cfg",
                              "Jk.Good = 1\n"
                              "just words\n"         // line 2
                              "= 5\n"                // line 3
                              "Jk.Quote = \"open\n"  // line 4
                              "Jk Spaced = 2\n"      // line 5
                              "Jk.After = 7\n");
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  // The status tells that some line was bad, though the good lines before and after the bad ones
  // are still stored.
  EXPECT_EQ(JkConfigTestReload(), 1);
  // One alert for each bad line: no equals sign, no key, a quote left open, and a blank inside the
  // key.
  EXPECT_EQ(CoreAlertCount(kJkCoreCfgLineBad), 4);
  int i = 0;
  EXPECT_EQ(JkConfigInt("Jk.After", &i), 0);
  EXPECT_EQ(i, 7);
  EXPECT_EQ(JkConfigInt("Jk.Quote", &i), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_NE(std::string(e.text).find("bad.cfg, line 2"), std::string::npos) << e.text;
}

TEST_F(Config, UnreadableValuesAreReportedAndTheDefaultKept) {
  // No number at all, a fraction, a number too large for an int, and an empty text. None is
  // rounded, cut or read as 0.
  const struct { const char* value; } ints[] = {{"abc"}, {"3.5"}, {"99999999999"}, {""}};
  for (const auto& c : ints) {
    // Emptied in each round, so that the count of 1 below belongs to this value alone.
    JkErrTestClear();
    JkConfigTestSet("Jk.LineThickness", c.value);
    int v = 2;
    EXPECT_EQ(JkConfigInt("Jk.LineThickness", &v), 1) << c.value;
    EXPECT_EQ(v, 2);
    EXPECT_EQ(CoreAlertCount(kJkCoreCfgValueBad), 1) << c.value;
  }
  // The alert count at the end of the test starts from here.
  JkErrTestClear();
  double d = 1.0;
  JkConfigTestSet("Jk.ProxTol", "nan");
  EXPECT_EQ(JkConfigVal("Jk.ProxTol", &d), 1);
  // Too large for a double. Like "nan" it is refused, so a caller does not get a value that is not
  // finite.
  JkConfigTestSet("Jk.ProxTol", "1e999");
  EXPECT_EQ(JkConfigVal("Jk.ProxTol", &d), 1);
  EXPECT_EQ(d, 1.0);
  JkConfigTestSet("Jk.PartColor", "ultraviolet");
  EXPECT_EQ(JkConfigColor("Jk.PartColor"), kJkConfigDefaultColor);
  JkConfigTestSet("Jk.PartColor", "300");
  EXPECT_EQ(JkConfigColor("Jk.PartColor"), kJkConfigDefaultColor);
  int r = 9, g = 9, b = 9;
  // The middle part is above 255. The first part is good by itself, yet r stays 9: nothing is
  // stored unless all three parts are good.
  JkConfigTestSet("Jk.DragDimArrowColor", "0,256,0");
  EXPECT_EQ(JkConfigRGB("Jk.DragDimArrowColor", &r, &g, &b), 1);
  JkConfigTestSet("Jk.DragDimArrowColor", "1,2");
  EXPECT_EQ(JkConfigRGB("Jk.DragDimArrowColor", &r, &g, &b), 1);
  EXPECT_EQ(r, 9);
  JkConfigTestSet("Jk.AssyMode", "maybe");
  int yn = 5;
  EXPECT_EQ(JkConfigYesOrNo("Jk.AssyMode", &yn), 1);
  EXPECT_EQ(yn, 5);
  JkConfigTestSet("Jk.GridStyle", "dotted");
  EXPECT_EQ(JkConfigOpt("Jk.GridStyle", "off,point,line"), 0);
  // Two each for the tolerance, the part color and the arrow color, and one each for "maybe" and
  // "dotted", make 8.
  EXPECT_EQ(CoreAlertCount(kJkCoreCfgValueBad), 8);
}

TEST_F(Config, TestSettersSetUnsetAndClear) {
  // Option names match without regard to case: "LINE" finds "line", the third name.
  ASSERT_EQ(JkConfigTestSet("Jk.GridStyle", "LINE"), 0);
  EXPECT_EQ(JkConfigOpt("Jk.GridStyle", "off,point,line"), 3);
  // A null value unsets the key, which is not the same as setting it to an empty text.
  ASSERT_EQ(JkConfigTestSet("Jk.GridStyle", nullptr), 0);
  EXPECT_EQ(JkConfigOpt("Jk.GridStyle", "off,point,line"), 0);
  JkConfigTestSet("Jk.A", "1");
  JkConfigTestClear();
  int v = 0;
  EXPECT_EQ(JkConfigInt("Jk.A", &v), 1);
  // A key with a blank in it is refused, as it is in a file.
  EXPECT_EQ(JkConfigTestSet("bad key", "1"), 1);
}

TEST_F(Config, AcmModWritesTheStoreAndTheFileAtomically) {
  ScratchDir dir("cfg-write");
  const auto file = dir.Write("w.cfg", "# keep me\nJk.DispMode = 1\nJk.Other = x\nJk.DispMode = 9\n");
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  JkConfigTestReload();
  // The file has this key on two lines. The first is rewritten in place and the second dropped;
  // otherwise the old 9 would win at the next reload, because a later line wins.
  ASSERT_EQ(JkAcmMod("Jk.DispMode", "3"), 0);
  // A key the file does not have yet is added at the end. Written values are quoted, and comments
  // and other keys keep their lines.
  ASSERT_EQ(JkAcmMod("Jk.Font", "Sans Serif"), 0);
  int v = 0;
  EXPECT_EQ(JkConfigInt("Jk.DispMode", &v), 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(coretest::ReadAll(file), "# keep me\nJk.DispMode = \"3\"\nJk.Other = x\nJk.Font = \"Sans Serif\"\n");
  // What was written reads back the same after a fresh start.
  ASSERT_EQ(JkConfigTestReload(), 0);
  char s[32];
  EXPECT_EQ(JkConfigString("Jk.Font", sizeof s, s), 0);
  EXPECT_STREQ(s, "Sans Serif");
  // No temporary file is left behind.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);
  // A line break inside a value would split it over two lines of the file, so it is refused.
  EXPECT_EQ(JkAcmMod("Jk.Bad", "two\nlines"), 1);
  EXPECT_EQ(JkAcmMod("", "x"), 1);
  EXPECT_EQ(JkAcmMod(nullptr, "x"), 1);
}

TEST_F(Config, AcmModReportsAFileThatCannotBeWritten) {
  ScratchDir dir("cfg-ro");
  // The folder does not exist, so no file can be created in it.
  const std::string file = (dir.path() / "missing-folder" / "x.cfg").string();
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  JkConfigTestReload();
  // Drops whatever the reload logged about the missing file, so that the count below covers the
  // write alone.
  JkErrTestClear();
  EXPECT_EQ(JkAcmMod("Jk.DispMode", "2"), 1);
  EXPECT_EQ(CoreAlertCount(kJkCoreWriteError), 1);
  int v = 0;
  EXPECT_EQ(JkConfigInt("Jk.DispMode", &v), 1) << "a failed write changes nothing, in the store either";
  EXPECT_EQ(v, 0);
}

TEST_F(Config, ALineHoldingANulByteIsReportedAndSkipped) {
  using namespace std::string_literals;  // keeps the NUL bytes
  ScratchDir dir("cfg-nul");
  // The text is joined from std::string literals because a plain C string would end at the first
  // NUL byte and the rest would not reach the file.
  const auto file = dir.Write("n.cfg",
                              "Jk.Before = 1\n"
                              "Jk.Zero = \0 7\n"s          // line 2: would read as the int 0
                                  + "Jk.Cut = 12\0 34\n"s  // line 3: would read as 12
                                  + "Jk.After = 2\n");
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  EXPECT_EQ(JkConfigTestReload(), 1);
  int v = -1;
  EXPECT_EQ(JkConfigInt("Jk.Zero", &v), 1);
  EXPECT_EQ(JkConfigInt("Jk.Cut", &v), 1);
  // Neither refused line left a shortened number behind: v still has its starting value, not 0 or
  // 12.
  EXPECT_EQ(v, -1);
  EXPECT_EQ(JkConfigInt("Jk.Before", &v), 0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(JkConfigInt("Jk.After", &v), 0);
  EXPECT_EQ(v, 2);
  EXPECT_EQ(CoreAlertCount(kJkCoreCfgLineBad), 2);
  // A write-back keeps the lines it does not understand as they were.
  ASSERT_EQ(JkAcmMod("Jk.After", "3"), 0);
  EXPECT_EQ(coretest::ReadAll(file), "Jk.Before = 1\nJk.Zero = \0 7\nJk.Cut = 12\0 34\nJk.After = \"3\"\n"s);
}

TEST_F(Config, AcmModThroughASymbolicLinkRewritesTheLinkedFile) {
  ScratchDir dir("cfg-link");
  const auto real = dir.Write("real/settings.cfg", "Jk.DispMode = 1\nJk.Other = x\n");
  const auto link = dir.path() / "tarvo.cfg";
  // The target is relative, so it is resolved from the link's own folder and not from the working
  // folder.
  std::filesystem::create_symlink("real/settings.cfg", link);
  ScopedEnv env("TARVO_CONFIG", link.c_str());
  JkConfigTestReload();
  ASSERT_EQ(JkAcmMod("Jk.DispMode", "4"), 0);
  // Renaming a new file over the link's path would turn the link into a plain file and leave the
  // real settings unchanged.
  EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(link))) << "the link is kept";
  EXPECT_EQ(coretest::ReadAll(real), "Jk.DispMode = \"4\"\nJk.Other = x\n");
  int entries = 0;
  // Folders are left out of the count. The walk goes into subfolders because the real file, and a
  // temporary beside it, would be in "real".
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) entries += e.is_directory() ? 0 : 1;
  EXPECT_EQ(entries, 2) << "the link and the file, no temporary left";
  ASSERT_EQ(JkConfigTestReload(), 0);
  int v = 0;
  EXPECT_EQ(JkConfigInt("Jk.DispMode", &v), 0);
  EXPECT_EQ(v, 4);
}

TEST_F(Config, AFailedWriteBackKeepsTheValueTheStoreHad) {
  ScratchDir dir("cfg-keep");
  const auto file = dir.Write("gone/k.cfg", "Jk.DispMode = 1\n");
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  // The store holds 1 from the file before writing becomes impossible, so this test covers a key
  // with an old value to keep, not one that was never set.
  ASSERT_EQ(JkConfigTestReload(), 0);
  std::filesystem::remove_all(dir.path() / "gone");  // nowhere to write now
  JkErrTestClear();
  EXPECT_EQ(JkAcmMod("Jk.DispMode", "2"), 1);
  EXPECT_EQ(CoreAlertCount(kJkCoreWriteError), 1);
  int v = 0;
  EXPECT_EQ(JkConfigInt("Jk.DispMode", &v), 0);
  EXPECT_EQ(v, 1);
}

// Disarms both failure switches before the base class cleans up, so that a switch still armed
// cannot make the clean-up itself fail. The tests built on it check that running out of memory is
// told apart from a key that is not set and leaves values and store untouched.
class ConfigFaults : public Config {
 protected:
  void TearDown() override {
    TestFailNewAt(0);
    JkMemTestFailAt(0);
    Config::TearDown();
  }
};

TEST_F(ConfigFaults, AReadThatRunsOutOfMemoryIsNotAKeyThatIsNotSet) {
  // Values past the short-text room, so that reading one allocates.
  ASSERT_EQ(JkConfigTestSet("Jk.Long.Int", "0000000000000000000000042"), 0);
  ASSERT_EQ(JkConfigTestSet("Jk.Long.Val", "0.00000000000000000000000125"), 0);
  ASSERT_EQ(JkConfigTestSet("Jk.Long.Text", "a text longer than the short room"), 0);
  // The same reads run once for each way an allocation can fail. The lambdas capture nothing, so
  // they convert to plain function pointers.
  const struct {
    const char* hook;
    void (*fail)();
  } hooks[] = {
      {"operator new", [] { TestFailNewAt(1); }},
      {"memory hook", [] { JkMemTestFailAt(1); }},
  };
  for (const auto& h : hooks) {
    SCOPED_TRACE(h.hook);
    int i = -1;
    double d = -1;
    char text[64] = "keep";
    int yn = -1;
    // A switch fires once, so it is armed again before each read.
    h.fail();
    EXPECT_EQ(JkConfigInt("Jk.Long.Int", &i), kJkConfigReadFailed);
    h.fail();
    EXPECT_EQ(JkConfigVal("Jk.Long.Val", &d), kJkConfigReadFailed);
    h.fail();
    EXPECT_EQ(JkConfigString("Jk.Long.Text", sizeof text, text), kJkConfigReadFailed);
    h.fail();
    EXPECT_EQ(JkConfigYesOrNo("Jk.Long.Text", &yn), kJkConfigReadFailed);
    // Disarmed before the checks, so that their own allocations cannot be hit.
    TestFailNewAt(0);
    JkMemTestFailAt(0);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(d, -1);
    EXPECT_STREQ(text, "keep");
    EXPECT_EQ(yn, -1);
    // One alert for each of the four failed reads.
    EXPECT_EQ(CoreAlertCount(kJkCoreNoMemory), 4);
    // The stored value survived the failures. Its leading zeros are read as decimal, giving 42.
    EXPECT_EQ(JkConfigInt("Jk.Long.Int", &i), 0);
    EXPECT_EQ(i, 42);
    // The next round expects four alerts again, so these must go.
    JkErrTestClear();
  }
}

TEST_F(ConfigFaults, AReloadThatRunsOutOfMemoryLeavesTheStoreAsItWas) {
  ScratchDir dir("cfg-reload");
  const auto before = dir.Write("a.cfg", "Jk.A = 1\n");
  const auto after = dir.Write("b.cfg", "Jk.A = 2\nJk.B = a value past the short text room\nJk.C = 3\n");
  ScopedEnv first("TARVO_CONFIG", before.c_str());
  ASSERT_EQ(JkConfigTestReload(), 0);
  // Objects go in reverse order: this one puts back the first path, then the other puts back what
  // the shell had.
  ScopedEnv second("TARVO_CONFIG", after.c_str());
  int failures = 0;
  // Fails the first allocation of a reload, then the second, and so on, until a reload needs fewer
  // than n allocations and succeeds. Each point where memory can run out is met once.
  for (long n = 1; n < 200; ++n) {
    SCOPED_TRACE(n);
    JkMemTestFailAt(n);
    const int st = JkConfigTestReload();
    // Disarmed at once, as an unspent count would otherwise go on into the reads below.
    JkMemTestFailAt(0);
    int a = 0;
    int c = 0;
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(JkConfigInt("Jk.A", &a), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(JkConfigInt("Jk.C", &c), 1) << "nothing of the new file";
  }
  // Without this the test would pass even if the first reload succeeded and no failure was ever
  // checked.
  EXPECT_GT(failures, 0) << "the walk reached the reading";
  int b = 0;
  // The last reload succeeded, so the new file has now replaced the old one.
  EXPECT_EQ(JkConfigInt("Jk.C", &b), 0);
  EXPECT_EQ(b, 3);
}

}  // namespace
