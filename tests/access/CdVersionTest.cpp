// Version and build-date comparisons, the reverse-engineering switch and the
// root count.
#include <gtest/gtest.h>

#include <cstring>

#include "NamedClass.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "core/JkConfig.h"
#include "core/JkGlobals.h"
#include "core/JkVersion.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmName.h"

namespace access_test {
namespace {

class Versions : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    NamedClassSetup();
  }
  void TearDown() override {
    JgFtrVersion = kJkFtrVersionCurrent;
    JgMacQaIsRunning = 0;
    MacQaVersionSet(0);
    MacBuildDate(nullptr);
    GetVerNumTestSet(nullptr);
    JkConfigTestClear();
    JgTargObj = nullptr;
    NamedClassRemove();
    AccessTest::TearDown();
  }
};

TEST_F(Versions, TheDocumentOrTheRunningMacroDecides) {
  const struct {
    int doc;
    int running;
    int macro;
    int asked;
    int less;
  } cases[] = {
      {2300, 1, 2100, 2200, 1},  // the macro was recorded before the change
      {2300, 0, 2100, 2200, 0},  // without the macro the document decides
      {2100, 0, 0, 2200, 1},    {2200, 0, 0, 2200, 0}, {2300, 1, 2200, 2200, 0},
  };
  for (const auto& c : cases) {
    JgFtrVersion = c.doc;
    JgMacQaIsRunning = c.running;
    EXPECT_EQ(MacQaVersionSet(c.macro), c.macro);
    EXPECT_EQ(MacQaVersionGet(), c.macro);
    EXPECT_EQ(CdVersionLessThan(c.asked), c.less) << c.doc << " " << c.running << " " << c.macro;
    EXPECT_EQ(MacQaVersionIsLessThan(c.asked), c.running && c.macro < c.asked ? 1 : 0);
  }
  JgMacQaIsWaiting = 1;
  EXPECT_EQ(MacQaIsWaiting(), 1);
  JgMacQaIsWaiting = 0;
  EXPECT_EQ(MacQaIsRunning(), JgMacQaIsRunning);
}

TEST_F(Versions, MacroDatesCompareYearFirstThenMonthThenDay) {
  const struct {
    const char* macro;
    const char* date;
    int earlier;
  } cases[] = {
      {"5/6/2019", "5/6/2019", 0},   {"5/5/2019", "5/6/2019", 1},   {"4/30/2020", "5/6/2019", 0},
      {"12/31/2018", "1/1/2019", 1}, {"05/06/2019", "5/6/2019", 0},
  };
  JgMacQaIsRunning = 1;
  for (const auto& c : cases) {
    MacBuildDate(c.macro);
    EXPECT_EQ(MacEarlierThan(c.date), c.earlier) << c.macro << " vs " << c.date;
  }
  // No macro date, or no date to compare with: earlier.
  MacBuildDate(nullptr);
  EXPECT_EQ(MacEarlierThan("5/6/2019"), 1);
  MacBuildDate("5/6/2019");
  EXPECT_EQ(MacEarlierThan(nullptr), 1);
  // No macro running: never earlier.
  JgMacQaIsRunning = 0;
  MacBuildDate("5/5/2019");
  EXPECT_EQ(MacEarlierThan("5/6/2019"), 0);
}

TEST_F(Versions, BuildDateIsTheTextBetweenTheColonAndTheParenthesis) {
  const struct {
    const char* version;
    const char* date;
  } cases[] = {
      {"Tarvo 2300: 05/06/2019 (Linux)", "05/06/2019"},
      {"Tarvo 2300:05/06/2019(Linux)", "05/06/2019"},
      {"Tarvo 2300 05/06/2019 (Linux)", "00/00/0000"},  // no ':'
      {"Tarvo 2300: 05/06/2019", "00/00/0000"},         // no '(' after it
      {"", "00/00/0000"},
  };
  for (const auto& c : cases) {
    GetVerNumTestSet(c.version);
    EXPECT_STREQ(GetBuildDate(), c.date) << c.version;
  }
  // The core's own text carries a date.
  GetVerNumTestSet(nullptr);
  EXPECT_STRNE(GetBuildDate(), "00/00/0000");
}

TEST_F(Versions, BuildEarlierThanUsesTheBuildsDateAndKeepsItAsTheMacroDate) {
  GetVerNumTestSet("Tarvo 2300: 05/06/2019 (Linux)");
  EXPECT_EQ(BuildEarlierThan("5/7/2019"), 1);
  EXPECT_EQ(JgMacQaIsRunning, 0);
  EXPECT_EQ(BuildEarlierThan("5/6/2019"), 0);
  // The build's date stays as the macro date for a macro that starts now.
  JgMacQaIsRunning = 1;
  EXPECT_EQ(MacEarlierThan("5/7/2019"), 1);
  // While a macro runs its own date decides.
  MacBuildDate("1/1/2030");
  EXPECT_EQ(BuildEarlierThan("5/7/2019"), 0);
}

TEST_F(Versions, NewReverseEngineeringSwitch) {
  const int on = AddNamed(doc, bin, "On", 1);
  const int off = AddNamed(doc, bin, "Off", 0);
  JsObjHandle hOn{on, nullptr, 0};
  JsObjHandle hOff{off, nullptr, 0};
  // Documents before 1800: off whatever the object or the configuration.
  JgFtrVersion = 1700;
  JkConfigTestSet("Jk.NewRevEng", "yes");
  EXPECT_EQ(NewRevEng(nullptr), 0);
  EXPECT_EQ(NewRevEng(&hOn), 0);
  // So is a macro recorded before 1800.
  JgFtrVersion = 2300;
  JgMacQaIsRunning = 1;
  MacQaVersionSet(1750);
  EXPECT_EQ(NewRevEng(&hOn), 0);
  JgMacQaIsRunning = 0;
  // The object's byte variable 268.
  EXPECT_EQ(NewRevEng(&hOn), 1);
  EXPECT_EQ(NewRevEng(&hOff), 0);
  // No object, no target: the configuration, yes unless it says no.
  JkConfigTestSet("Jk.NewRevEng", nullptr);
  EXPECT_EQ(NewRevEng(nullptr), 1);
  JkConfigTestSet("Jk.NewRevEng", "no");
  EXPECT_EQ(NewRevEng(nullptr), 0);
  // A target object: its variable, read in the target's slot.
  ASSERT_EQ(OmBinSetTarget("reveng", 4, 0), 0);
  JsObjBin* targBin = doc->bins[4];
  ASSERT_EQ(OmBinSetActive(0), 0);
  const int targ = AddNamed(doc, targBin, "Target", 1);
  JsTargObj rec{};
  rec.handle = {targ, nullptr, 0};
  JgTargObj = &rec;
  EXPECT_EQ(CdTargIdx(), targ);
  EXPECT_EQ(NewRevEng(nullptr), 1);
  EXPECT_EQ(doc->activeBin, bin);
  EXPECT_EQ(doc->activeSlot, 0);
  doc->bins[4] = nullptr;
  OmBinClose(&targBin);
}

TEST_F(Versions, RootCountHonoursTheRootClassesAndRemovesTheFilter) {
  EXPECT_EQ(CdRootCnt(), 0);  // the document's own bin has no name
  ASSERT_EQ(OmBinSetTarget("roots", 4, 0), 0);
  JsObjBin* roots = doc->bins[4];
  int rec[4] = {};
  int part1 = -1, part2 = -1, named = -1;
  JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(89, 0));
  ASSERT_EQ(OmDocObjAdd(doc, roots, &head, &part1), 0);
  ASSERT_EQ(OmDocObjAdd(doc, roots, &head, &part2), 0);
  named = AddNamed(doc, roots, "N");
  ASSERT_EQ(OmRootAdd("p1", part1), 0);
  ASSERT_EQ(OmRootAdd("p2", part2), 0);
  ASSERT_EQ(OmRootAdd("n", named), 0);
  EXPECT_EQ(CdRootCnt(), 2);
  int all = 0;
  ASSERT_EQ(OmRootListCnt(&all), 0);
  EXPECT_EQ(all, 3);  // the filter is gone
  doc->bins[4] = nullptr;
  doc->activeBin = bin;
  doc->activeSlot = 0;
  OmBinClose(&roots);
}

}  // namespace
}  // namespace access_test

namespace access_test {
namespace {

TEST(CdTarg, ClassTestsAnswerForTheTargetsClassOnly) {
  JgTargObj = nullptr;
  int (*const tests[])() = {CdTargIsPart, CdTargHasHist, CdTargIsProf, CdTargIsSheet,  CdTargIsProf3,
                            CdTargIsPlan, CdTargIsAnim,  CdTargIsGeom, CdTargHasLayers};
  for (auto t : tests) EXPECT_EQ(t(), 0);
  const struct {
    uint16_t cls;
    int expected[9];  // in the order of tests
  } cases[] = {
      {89, {1, 1, 0, 0, 0, 0, 0, 1, 1}},  {70, {0, 0, 1, 0, 0, 0, 0, 1, 0}},
      {90, {0, 0, 0, 1, 0, 0, 0, 1, 1}},  {192, {0, 0, 0, 0, 1, 0, 0, 1, 0}},
      {200, {0, 0, 0, 0, 0, 1, 0, 1, 0}}, {163, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
      {86, {0, 0, 0, 0, 0, 0, 0, 1, 0}},  {203, {0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {91, {0, 0, 0, 0, 0, 0, 0, 0, 0}},  {kCdTargNoClass, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  JsTargObj rec{};
  JgTargObj = &rec;
  for (const auto& c : cases) {
    rec.cls = c.cls;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(tests[i](), c.expected[i]) << c.cls << " test " << i;
  }
  JgTargObj = nullptr;
}

}  // namespace
}  // namespace access_test
