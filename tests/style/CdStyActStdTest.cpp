// The active standard: activation with the import of the library's styles,
// the fallbacks when the library lacks the configured standard, the marks
// and defaults it sets, its failures; the user standards' names and the
// last-saved memory the start-up resets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "base/ApBase.h"
#include "core/JkConfig.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "startup/DbInit.h"
#include "style/CdStyActStd.h"
#include "style/CdStyFamily.h"
#include "style/CdStyMgr.h"

namespace {

using Halvern::Tarvo::Ap::Base;

void Clear(YsStdStyMgr& m) { std::memset(static_cast<void*>(&m), 0, sizeof m); }

YsDftStd& PutStd(YsStdStyMgr& m, int id, const char* name, int base = 1) {
  YsDftStd& s = m.std[id - 1];
  s = YsDftStd{};
  s.ID = id;
  s.Base = base;
  std::strcpy(s.Standard_Name, name);
  return s;
}

template <class R>
R& PutSty(R* array, int id, const char* name) {
  R& r = array[id - 1];
  CdStyRecClear(r);
  r.ID = id;
  std::strcpy(r.Style_Name, name);
  return r;
}

class ActStdTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  void SetUp() override {
    Clear(YgStyMgr);
    Clear(YgOrigStdSty);
    Clear(YgDefStdSty);
    Base::instance()->reset();
    JkConfigTestClear();
    JkErrTestClear();
    JkTimeTestSet(3000);
    JgCdDwgStd = 2;  // "ISO"
  }
  void TearDown() override {
    JkMemTestFailAt(0);
    JkConfigTestClear();
    JkTimeTestSet(0);
    JgCdDwgStd = 0;
    Clear(YgStyMgr);
    Clear(YgOrigStdSty);
    Clear(YgDefStdSty);
  }
  // The library: standard 2 "ISO" naming text style 1 "T" and linear style
  // 3 "L"; the default set: standard 1 "ANSI" and standard 4 "ISO" (created
  // at 55, state 2), the text style "T" at id 5 (its own bookkeeping, other
  // content) naming nothing of the library.
  void Library() {
    YsDftStd& lib = PutStd(YgOrigStdSty, 2, "ISO", 2);
    lib.refs[kStyText - 2] = 1;
    lib.refs[kStyLnr - 2] = 3;
    lib.Projection_method = 1;
    lib.Create_Time = 11;
    PutSty(YgOrigStdSty.text, 1, "T").Layer = 42;
    PutSty(YgOrigStdSty.lnr, 3, "L").Precision = 4;
    PutStd(YgDefStdSty, 1, "ANSI");
    YsDftStd& own = PutStd(YgDefStdSty, 4, "ISO", 2);
    own.Create_Time = 55;
    own.state = kStyLibrary;
    YsTextSty& t = PutSty(YgDefStdSty.text, 5, "T");
    t.Layer = 7;
    t.Ref_Num = 2;
    t.Create_Time = 66;
    t.Default = 1;
    t.state = kStyLibrary;
  }
};

TEST_F(ActStdTest, TheLibrarysStandardIsBroughtInWithItsStyles) {
  Library();
  ASSERT_EQ(CdStyDefStdActSet(1), 0);
  EXPECT_EQ(CdStyActStdGet(), 4);
  // The standard of the name takes the library's content, keeps its id,
  // create time and state (marked used now).
  const YsDftStd& s = YgStyMgr.std[3];
  EXPECT_EQ(s.ID, 4);
  EXPECT_EQ(s.Create_Time, 55);
  EXPECT_EQ(s.state, kStyLibrary | kStyUsed);
  EXPECT_EQ(s.Projection_method, 1);
  // Its references point at the working set's ids.
  EXPECT_EQ(s.refs[kStyText - 2], 5);
  EXPECT_EQ(s.refs[kStyLnr - 2], 1);
  // The text style of the name: the library's content, its own name,
  // reference count (one more binding now), time, default flag and state.
  const YsTextSty& t = YgStyMgr.text[4];
  EXPECT_EQ(t.Layer, 42);
  EXPECT_STREQ(t.Style_Name, "T");
  EXPECT_EQ(t.Ref_Num, 3);
  EXPECT_EQ(t.Create_Time, 66);
  EXPECT_EQ(t.Default, 1);
  EXPECT_EQ(t.state, kStyLibrary | kStyUsed);
  // The missing linear style: added at the lowest free id, bound once.
  const YsDimLnrSty& l = YgStyMgr.lnr[0];
  EXPECT_EQ(l.ID, 1);
  EXPECT_STREQ(l.Style_Name, "L");
  EXPECT_EQ(l.Precision, 4);
  EXPECT_EQ(l.Ref_Num, 1);
  EXPECT_EQ(l.state, kStyUsed);
  // The library and the default set are left as they were.
  EXPECT_EQ(YgOrigStdSty.std[1].refs[kStyText - 2], 1);
  EXPECT_EQ(YgDefStdSty.text[4].Layer, 7);
}

TEST_F(ActStdTest, ANewStandardOfTheLibraryGetsTheLowestFreeId) {
  Library();
  YgDefStdSty.std[3] = YsDftStd{};
  ASSERT_EQ(CdStyDefStdActSet(1), 0);
  EXPECT_EQ(CdStyActStdGet(), 2);
  EXPECT_STREQ(YgStyMgr.std[1].Standard_Name, "ISO");
  EXPECT_EQ(YgStyMgr.std[1].ID, 2);
  EXPECT_EQ(YgStyMgr.std[1].Create_Time, 11);
}

// Without the wanted name in the library nothing is imported: the working
// set's standard of the name (exact), else its first standard.
TEST_F(ActStdTest, WithoutTheLibrarysStandardTheWorkingSetChooses) {
  struct Case {
    const char* configured;  // "Jk.DwgStd", null: not set
    int want;                // the active standard
  } cases[] = {
      {"Nope", 1},   // no standard of the name: the first
      {"MyStd", 3},  // a user standard of the working set only
      {"iso", 1},    // activation compares names exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configured);
    Clear(YgStyMgr);
    Clear(YgDefStdSty);
    Library();
    PutStd(YgDefStdSty, 3, "MyStd");
    ASSERT_EQ(JkConfigTestSet("Jk.DwgStd", c.configured), 0);
    ASSERT_EQ(CdStyDefStdActSet(1), 0);
    EXPECT_EQ(CdStyActStdGet(), c.want);
    EXPECT_EQ(YgStyMgr.lnr[0].ID, 0);  // nothing imported
    EXPECT_EQ(YgStyMgr.std[c.want - 1].state & kStyUsed, kStyUsed);
  }
}

TEST_F(ActStdTest, ModeZeroWorksOnTheWorkingSetAndRebindsOnlyTheActive) {
  PutStd(YgStyMgr, 1, "A").refs[kStyText - 2] = 2;
  PutStd(YgStyMgr, 2, "ISO").refs[kStyHat - 2] = 1;
  YsTextSty& t = PutSty(YgStyMgr.text, 2, "T");
  t.Ref_Num = 1;  // bound by A
  PutSty(YgStyMgr.hat, 1, "H");
  PutStd(YgDefStdSty, 1, "Other");
  ASSERT_EQ(CdStyDefStdActSet(0), 0);
  EXPECT_EQ(CdStyActStdGet(), 2);
  EXPECT_STREQ(YgStyMgr.std[0].Standard_Name, "A");  // not replaced by the default set
  EXPECT_EQ(YgStyMgr.text[1].Ref_Num, 0);
  EXPECT_EQ(YgStyMgr.text[1].state, 0);
  EXPECT_EQ(YgStyMgr.hat[0].Ref_Num, 1);
  EXPECT_EQ(YgStyMgr.hat[0].state, kStyUsed);
}

// A reference of 0 or above 128, or naming a free slot, marks nothing.
TEST_F(ActStdTest, ReferencesOutsideTheStylesMarkNothing) {
  YsDftStd& s = PutStd(YgStyMgr, 1, "ISO");
  s.refs[kStyText - 2] = 200;
  s.refs[kStyHat - 2] = 3;
  PutSty(YgStyMgr.hat, 1, "H");
  ASSERT_EQ(CdStyDefStdActSet(0), 0);
  EXPECT_EQ(YgStyMgr.hat[0].state, 0);
  EXPECT_EQ(YgStyMgr.hat[2].state, 0);
}

TEST_F(ActStdTest, ModeOneMakesTheFirstPointAndLineOfTheDefaultSetDefaults) {
  PutStd(YgDefStdSty, 1, "ISO");
  PutSty(YgDefStdSty.point, 1, "P1");
  PutSty(YgDefStdSty.point, 2, "P2").Default = 1;
  PutSty(YgDefStdSty.point, 3, "P3").Default = 1;
  PutSty(YgDefStdSty.line, 4, "L4").Default = 1;
  ASSERT_EQ(CdStyDefStdActSet(1), 0);
  EXPECT_EQ(YgStyMgr.defStyle[kStyPoint - 2], 2);
  EXPECT_EQ(YgStyMgr.point[1].state, kStyUsed);
  EXPECT_EQ(YgStyMgr.point[2].state, 0);
  EXPECT_EQ(YgStyMgr.defStyle[kStyLine - 2], 4);
  // Mode 2 leaves the defaults as the default set has them.
  ASSERT_EQ(CdStyDefStdActSet(2), 0);
  EXPECT_EQ(YgStyMgr.defStyle[kStyPoint - 2], 0);
}

TEST_F(ActStdTest, FailuresAnswerOne) {
  const long live = JkMemTestLiveBlocks();
  // No standard at all: nothing active, and said.
  EXPECT_EQ(CdStyDefStdActSet(1), 1);
  EXPECT_EQ(CdStyActStdGet(), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrStyleLibrary), 1);
  // No memory for the library's copy: the working set is the default set's
  // copy, unbound, nothing active.
  Library();
  JkMemTestFailAt(1);
  EXPECT_EQ(CdStyDefStdActSet(1), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(CdStyActStdGet(), 0);
  EXPECT_EQ(YgStyMgr.text[4].Layer, 7);
  // A library standard naming a free slot: the import fails, the styles
  // imported before it stay, nothing active.
  YgOrigStdSty.std[1].refs[kStyBln - 2] = 9;
  EXPECT_EQ(CdStyDefStdActSet(1), 1);
  EXPECT_EQ(CdStyActStdGet(), 0);
  EXPECT_EQ(YgStyMgr.text[4].Layer, 42);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(ActStdTest, TheUserStandardsAreNamedAfterACommaEach) {
  PutStd(YgDefStdSty, 1, "ANSI");
  PutStd(YgDefStdSty, 6, "Mine");
  PutStd(YgDefStdSty, 7, "");
  PutStd(YgDefStdSty, 9, "Theirs");
  PutStd(YgDefStdSty, 10, "Mine").ID = 0;  // free
  char list[32] = "X";
  EXPECT_EQ(CdStyGetStdNames(sizeof list, list), 0);
  EXPECT_STREQ(list, "X,Mine,Theirs");
  char shortList[8] = "";
  EXPECT_EQ(CdStyGetStdNames(sizeof shortList, shortList), 0);
  EXPECT_STREQ(shortList, ",Mine,T");
}

TEST_F(ActStdTest, AUserStandardNamesItsBase) {
  PutStd(YgDefStdSty, 3, "DIN", 3);
  PutStd(YgDefStdSty, 8, "Werk", 3);
  EXPECT_EQ(CdStyGetStdIdByName("werk"), 3);
  EXPECT_EQ(CdStyGetStdIdByName("din"), 3);
  EXPECT_EQ(CdStyGetStdIdByName("none"), 0);
}

TEST_F(ActStdTest, EveryStartUpForgetsTheLastSavedSheet) {
  YgStyLastSaveSheet = 12;
  CdStyStartUp("ansi");
  EXPECT_EQ(YgStyLastSaveSheet, -1);
  YgStyLastSaveSheet = 13;
  CdStyStartUp("ansi");
  EXPECT_EQ(YgStyLastSaveSheet, -1);
}

}  // namespace
