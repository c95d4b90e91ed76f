// The configuration store: file reading, typed reads, defaults, write-back.
#include <gtest/gtest.h>

#include <string>

#include "core/JkConfig.h"
#include "core/JkCoreAlert.h"
#include "core/JkMsg.h"
#include "core/CoreTestDirs.h"

namespace {

using coretest::CoreAlertCount;
using coretest::ScopedEnv;
using coretest::ScratchDir;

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
  ScopedEnv env("TARVO_CONFIG", nullptr);
  JkConfigTestReload();
  int i = 42;
  double d = 2.5;
  char s[8] = "keep";
  int r = 1, g = 2, b = 3;
  EXPECT_NE(JkConfigInt("Jk.EdgeThickness", &i), 0);
  EXPECT_EQ(i, 42);
  EXPECT_NE(JkConfigVal("Jk.CrvTol", &d), 0);
  EXPECT_EQ(d, 2.5);
  EXPECT_NE(JkConfigString("Jk.Units", sizeof s, s), 0);
  EXPECT_STREQ(s, "keep");
  EXPECT_EQ(JkConfigYes("Jk.AutoRegen"), 0);
  EXPECT_EQ(JkConfigNo("Jk.AutoRegen"), 0);
  EXPECT_NE(JkConfigYesOrNo("Jk.AssyMode", &i), 0);
  EXPECT_EQ(JkConfigOpt("Jk.GridStyle", "off,point,line"), 0);
  EXPECT_EQ(JkConfigColor("Jk.PartColor"), kJkConfigDefaultColor);
  EXPECT_EQ(JkConfigVuColor("Jk.GhostingColor"), 255);
  EXPECT_NE(JkConfigRGB("Jk.EchoFaceColor", &r, &g, &b), 0);
  EXPECT_EQ(r, 1);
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
  EXPECT_EQ(JkConfigInt("Jk.EdgeThickness", &i), 0);
  EXPECT_EQ(i, 4);
  EXPECT_EQ(JkConfigVal("Jk.CrvTol", &d), 0);
  EXPECT_DOUBLE_EQ(d, 0.05);
  EXPECT_EQ(JkConfigString("Jk.Units", sizeof s, s), 0);
  EXPECT_STREQ(s, "inch");
  char cut[3];
  EXPECT_EQ(JkConfigString("Jk.Units", sizeof cut, cut), 0);
  EXPECT_STREQ(cut, "in");
  EXPECT_EQ(JkConfigYes("Jk.AutoRegen"), 1);
  EXPECT_EQ(JkConfigNo("Jk.LogBlank"), 1);
  EXPECT_EQ(JkConfigYesOrNo("Jk.LogBlank", &i), 0);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(JkConfigOpt("Jk.DwgStd", "ansi,iso,din,jis,GB"), 3);
  EXPECT_EQ(JkConfigColor("Jk.PartColor"), 8);
  EXPECT_EQ(JkConfigColor("Jk.DimColor"), 200);
  EXPECT_EQ(JkConfigVuColor("Jk.GhostingColor"), 255);
  EXPECT_EQ(JkConfigVuColor("Jk.FreezeColor"), 10);
  int r = 0, g = 0, b = 0;
  EXPECT_EQ(JkConfigRGB("Jk.EchoFaceColor", &r, &g, &b), 0);
  EXPECT_EQ(r, 160);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 160);
  EXPECT_EQ(JkConfigString("Jk.Empty", sizeof s, s), 0);
  EXPECT_STREQ(s, "");
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(Config, MalformedLinesAreReportedAndSkipped) {
  ScratchDir dir("cfg-bad");
  const auto file = dir.Write("bad.cfg",
                              "Jk.Good = 1\n"
                              "just words\n"          // line 2
                              "= 5\n"                 // line 3
                              "Jk.Quote = \"open\n"   // line 4
                              "Jk Spaced = 2\n"       // line 5
                              "Jk.After = 7\n");
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  EXPECT_NE(JkConfigTestReload(), 0);
  EXPECT_EQ(CoreAlertCount(kJkCoreCfgLineBad), 4);
  int i = 0;
  EXPECT_EQ(JkConfigInt("Jk.After", &i), 0);
  EXPECT_EQ(i, 7);
  EXPECT_NE(JkConfigInt("Jk.Quote", &i), 0);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_NE(std::string(e.text).find("bad.cfg, line 2"), std::string::npos) << e.text;
}

TEST_F(Config, UnreadableValuesAreReportedAndTheDefaultKept) {
  const struct {
    const char* value;
  } ints[] = {{"abc"}, {"3.5"}, {"99999999999"}, {""}};
  for (const auto& c : ints) {
    JkErrTestClear();
    JkConfigTestSet("Jk.LineThickness", c.value);
    int v = 2;
    EXPECT_NE(JkConfigInt("Jk.LineThickness", &v), 0) << c.value;
    EXPECT_EQ(v, 2);
    EXPECT_EQ(CoreAlertCount(kJkCoreCfgValueBad), 1) << c.value;
  }
  JkErrTestClear();
  double d = 1.0;
  JkConfigTestSet("Jk.ProxTol", "nan");
  EXPECT_NE(JkConfigVal("Jk.ProxTol", &d), 0);
  JkConfigTestSet("Jk.ProxTol", "1e999");
  EXPECT_NE(JkConfigVal("Jk.ProxTol", &d), 0);
  EXPECT_EQ(d, 1.0);
  JkConfigTestSet("Jk.PartColor", "ultraviolet");
  EXPECT_EQ(JkConfigColor("Jk.PartColor"), kJkConfigDefaultColor);
  JkConfigTestSet("Jk.PartColor", "300");
  EXPECT_EQ(JkConfigColor("Jk.PartColor"), kJkConfigDefaultColor);
  int r = 9, g = 9, b = 9;
  JkConfigTestSet("Jk.DragDimArrowColor", "0,256,0");
  EXPECT_NE(JkConfigRGB("Jk.DragDimArrowColor", &r, &g, &b), 0);
  JkConfigTestSet("Jk.DragDimArrowColor", "1,2");
  EXPECT_NE(JkConfigRGB("Jk.DragDimArrowColor", &r, &g, &b), 0);
  EXPECT_EQ(r, 9);
  JkConfigTestSet("Jk.AssyMode", "maybe");
  int yn = 5;
  EXPECT_NE(JkConfigYesOrNo("Jk.AssyMode", &yn), 0);
  EXPECT_EQ(yn, 5);
  JkConfigTestSet("Jk.GridStyle", "dotted");
  EXPECT_EQ(JkConfigOpt("Jk.GridStyle", "off,point,line"), 0);
  EXPECT_EQ(CoreAlertCount(kJkCoreCfgValueBad), 8);
}

TEST_F(Config, TestSettersSetUnsetAndClear) {
  ASSERT_EQ(JkConfigTestSet("Jk.GridStyle", "LINE"), 0);
  EXPECT_EQ(JkConfigOpt("Jk.GridStyle", "off,point,line"), 3);
  ASSERT_EQ(JkConfigTestSet("Jk.GridStyle", nullptr), 0);
  EXPECT_EQ(JkConfigOpt("Jk.GridStyle", "off,point,line"), 0);
  JkConfigTestSet("Jk.A", "1");
  JkConfigTestClear();
  int v = 0;
  EXPECT_NE(JkConfigInt("Jk.A", &v), 0);
  EXPECT_NE(JkConfigTestSet("bad key", "1"), 0);
}

TEST_F(Config, AcmModWritesTheStoreAndTheFileAtomically) {
  ScratchDir dir("cfg-write");
  const auto file = dir.Write("w.cfg", "# keep me\nJk.DispMode = 1\nJk.Other = x\nJk.DispMode = 9\n");
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  JkConfigTestReload();
  ASSERT_EQ(JkAcmMod("Jk.DispMode", "3"), 0);
  ASSERT_EQ(JkAcmMod("Jk.Font", "Sans Serif"), 0);
  int v = 0;
  EXPECT_EQ(JkConfigInt("Jk.DispMode", &v), 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(coretest::ReadAll(file),
            "# keep me\nJk.DispMode = \"3\"\nJk.Other = x\nJk.Font = \"Sans Serif\"\n");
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
  EXPECT_NE(JkAcmMod("Jk.Bad", "two\nlines"), 0);
  EXPECT_NE(JkAcmMod("", "x"), 0);
  EXPECT_NE(JkAcmMod(nullptr, "x"), 0);
}

TEST_F(Config, AcmModReportsAFileThatCannotBeWritten) {
  ScratchDir dir("cfg-ro");
  const std::string file = (dir.path() / "missing-folder" / "x.cfg").string();
  ScopedEnv env("TARVO_CONFIG", file.c_str());
  JkConfigTestReload();
  JkErrTestClear();
  EXPECT_NE(JkAcmMod("Jk.DispMode", "2"), 0);
  EXPECT_EQ(CoreAlertCount(kJkCoreWriteError), 1);
  int v = 0;
  EXPECT_EQ(JkConfigInt("Jk.DispMode", &v), 0);  // the running store has it
  EXPECT_EQ(v, 2);
}

}  // namespace
