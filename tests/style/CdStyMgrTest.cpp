// The style manager: finds by name, identifiers and unique names, the
// name-conflict question, storing a style read from a file, merging and
// importing slots of another manager, the sorted list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "startup/DbInit.h"
#include "style/CdStyFamily.h"
#include "style/CdStyFind.h"
#include "style/CdStyId.h"
#include "style/CdStyMgr.h"

namespace {

using Halvern::Tarvo::Ap::Base;

// A second manager, as the standard style library is one.
YsStdStyMgr gOther;

void Clear(YsStdStyMgr& m) { std::memset(static_cast<void*>(&m), 0, sizeof m); }

void Put(YsDimLnrSty* array, int id, const char* name, uint8_t state = 0) {
  YsDimLnrSty& r = array[id - 1];
  CdStyRecClear(r);
  r.ID = id;
  r.state = state;
  std::strcpy(r.Style_Name, name);
}

// What the host's functions were called with.
std::vector<int> gCalls;
std::vector<std::string> gAsked;
int gReply = 0;
int Fn102() {
  gCalls.push_back(102);
  return 0;
}
int Fn73() {
  gCalls.push_back(73);
  return 0;
}
int Ask(const char* text, int kind) {
  gAsked.push_back(std::string(text) + "|" + std::to_string(kind));
  return gReply;
}

class StyMgr : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  void SetUp() override {
    Clear(YgStyMgr);
    Clear(gOther);
    Base::instance()->reset();
    gCalls.clear();
    gAsked.clear();
    gReply = 0;
    YgStyLoadInLocalFlg = 0;
    JkErrTestClear();
    JkTimeTestSet(1000);
  }
  void TearDown() override {
    Base::instance()->reset();
    JkTimeTestSet(0);
    Clear(YgStyMgr);
  }
};

TEST_F(StyMgr, AnEmptyManagerFindsNothingOfAnyTypeNotEvenTheEmptyName) {
  ASSERT_EQ(YgStyExistsMap.size(), 35u);
  for (const auto& [type, exists] : YgStyExistsMap) {
    EXPECT_EQ(exists("Std", 0, YgStyMgr), 0) << type;
    EXPECT_EQ(exists("", 0, YgStyMgr), 0) << type;
    EXPECT_EQ(exists(nullptr, 0, YgStyMgr), 0) << type;
  }
  EXPECT_EQ(CdStyExistsOf(0), nullptr);
  EXPECT_EQ(CdStyExistsOf(36), nullptr);
  EXPECT_EQ(CdStyExistsOf(kStyLnr), &CdLnrStyExists);
}

TEST_F(StyMgr, FindsMatchCaseAndTheMaskAndPassOverFreeSlots) {
  Put(YgStyMgr.lnr, 3, "Std", kStyUsed);
  Put(YgStyMgr.lnr, 5, "std", kStyUsed | kStyLibrary);
  // A free slot that keeps an old name hides no used one.
  Put(YgStyMgr.lnr, 1, "Old");
  YgStyMgr.lnr[0].ID = 0;
  Put(YgStyMgr.lnr, 7, "Old");
  EXPECT_EQ(CdLnrStyExists("Std", 0, YgStyMgr), 3);
  EXPECT_EQ(CdLnrStyExists("std", 0, YgStyMgr), 5);
  EXPECT_EQ(CdLnrStyExists("STD", 0, YgStyMgr), 0);
  EXPECT_EQ(CdLnrStyExists("Std", kStyLibrary, YgStyMgr), 0);
  EXPECT_EQ(CdLnrStyExists("std", kStyLibrary, YgStyMgr), 5);
  EXPECT_EQ(CdLnrStyExists("Old", 0, YgStyMgr), 7);
  // Another type with the same name is another style.
  EXPECT_EQ(CdAngStyExists("Std", 0, YgStyMgr), 0);
  YgStyMgr.std[1].ID = 2;
  std::strcpy(YgStyMgr.std[1].Standard_Name, "ISO");
  EXPECT_EQ(CdStandardExists("ISO", 0, YgStyMgr), 2);
  EXPECT_EQ(CdStandardExists("iso", 0, YgStyMgr), 0);
  // A name longer than a name field matches nothing.
  EXPECT_EQ(CdLnrStyExists(std::string(300, 'a').c_str(), 0, YgStyMgr), 0);
}

TEST_F(StyMgr, GenIdGivesTheLowestFreeSlotAndReportsAFullType) {
  Base::instance()->setFunction(kStyFnNoIdA, Fn102);
  Base::instance()->setFunction(kStyFnNoIdB, Fn73);
  int id = -5;
  EXPECT_EQ(CdStyGenId(kStyLnr, id, YgStyMgr), 0);
  EXPECT_EQ(id, 1);
  Put(YgStyMgr.lnr, 1, "a");
  Put(YgStyMgr.lnr, 3, "c");
  EXPECT_EQ(CdStyGenId(kStyLnr, id, YgStyMgr), 0);
  EXPECT_EQ(id, 2);
  for (int i = 1; i <= kStyRecMax; ++i) Put(YgStyMgr.lnr, i, "x");
  EXPECT_EQ(CdStyGenId(kStyLnr, id, YgStyMgr), 1);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoStyleId), 1);
  EXPECT_EQ(gCalls, (std::vector<int>{102, 73}));
  // A free slot is used again, lowest first.
  YgStyMgr.lnr[99].ID = 0;
  YgStyMgr.lnr[40].ID = -1;
  EXPECT_EQ(CdStyGenId(kStyLnr, id, YgStyMgr), 0);
  EXPECT_EQ(id, 41);
  // Standards have 64 slots.
  for (YsDftStd& s : YgStyMgr.std) s.ID = 1;
  EXPECT_EQ(CdStyGenId(kStyStd, id, YgStyMgr), 1);
  // Codes outside 1 to 35: 1 at once, nothing reported.
  gCalls.clear();
  JkErrTestClear();
  for (int code : {0, 36, -1}) {
    id = 9;
    EXPECT_EQ(CdStyGenId(code, id, YgStyMgr), 1);
    EXPECT_EQ(id, 0);
  }
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_TRUE(gCalls.empty());
}

struct NameCase {
  const char* taken;  // a name of YgStyMgr, asked for again
  const char* also;   // a second name taken, "" for none
  const char* result;
};

class StyNameAutoExt : public StyMgr, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StyNameAutoExt, CountsOnFromTheSuffix) {
  const NameCase& c = GetParam();
  Put(YgStyMgr.lnr, 1, c.taken);
  if (*c.also) Put(YgStyMgr.lnr, 2, c.also);
  char name[256];
  std::strcpy(name, c.taken);
  CdStyleNameAutoExt(name, CdLnrStyExists);
  EXPECT_STREQ(name, c.result);
}

INSTANTIATE_TEST_SUITE_P(Cases, StyNameAutoExt,
                         ::testing::Values(NameCase{"Std", "", "Std_1"}, NameCase{"Std", "Std_1", "Std_2"},
                                           NameCase{"Std_7", "", "Std_8"}, NameCase{"Std_007", "", "Std_008"},
                                           NameCase{"Std_000", "", "Std_001"}, NameCase{"Std_x", "", "Std_x_1"},
                                           NameCase{"Std_", "", "Std_1"}, NameCase{"Std_99", "", "Std_100"},
                                           NameCase{"Std_2147483647", "", "Std_2147483648"}));

TEST_F(StyMgr, AFreeNameStaysAndALongNameKeeps255Characters) {
  char name[256] = "Free";
  CdStyleNameAutoExt(name, CdLnrStyExists);
  EXPECT_STREQ(name, "Free");
  const std::string longName(255, 'n');
  Put(YgStyMgr.lnr, 1, longName.c_str());
  std::strcpy(name, longName.c_str());
  CdStyleNameAutoExt(name, CdLnrStyExists);
  EXPECT_EQ(std::strlen(name), 255u);
  EXPECT_EQ(std::string(name), std::string(253, 'n') + "_1");
}

TEST_F(StyMgr, TheQuestionIsAskedOnlyForAClashAndMapsTheReply) {
  int answer = 0;
  EXPECT_EQ(CdStyAskReplace(&answer, 4), 0);  // no host function: unchanged
  EXPECT_EQ(answer, 0);
  Base::instance()->setFunction(kStyFnAsk, Ask);
  struct {
    int reply, answer;
  } cases[] = {{-1, -1}, {-7, -7}, {0, 1}, {1, 2}, {2, 2}};
  for (const auto& c : cases) {
    gReply = c.reply;
    answer = 0;
    EXPECT_EQ(CdStyAskReplace(&answer, 4), 0);
    EXPECT_EQ(answer, c.answer) << c.reply;
  }
  EXPECT_EQ(gAsked.back(), std::string(JkMsg(JkDbMsgID(), kStyMsgNameClash)) + "|3");
  gAsked.clear();
  answer = 2;  // answered already
  EXPECT_EQ(CdStyAskReplace(&answer, 4), 0);
  answer = 0;
  EXPECT_EQ(CdStyAskReplace(&answer, 0), 0);  // no clash
  EXPECT_EQ(CdStyAskReplace(nullptr, 4), 0);
  EXPECT_TRUE(gAsked.empty());
}

// A linear style as an element reader leaves it.
YsDimLnrSty Read(const char* name, int id = 0) {
  YsDimLnrSty r;
  CdStyRecClear(r);
  std::strcpy(r.Style_Name, name);
  r.ID = id;
  r.Default = 1;
  r.Ref_Num = 6;
  r.Create_Time = 55;
  r.Precision = 3;
  return r;
}

TEST_F(StyMgr, StoringWithIdsKeepsTheIdAndEntersTheFirstNameOnly) {
  YgStyLoadInLocalFlg = kStyUsed;
  CdStyNameMap names;
  int counter = 0;
  YsDimLnrSty r = Read("A", 9);
  EXPECT_EQ(CdStyStoreRead(r, kStyLnr, 1, counter, names, nullptr, -1), 0);
  EXPECT_EQ(YgStyMgr.lnr[8].ID, 9);
  EXPECT_EQ(YgStyMgr.lnr[8].state, kStyUsed);
  EXPECT_EQ(YgStyMgr.lnr[8].Ref_Num, 6);
  r = Read("A", 10);
  EXPECT_EQ(CdStyStoreRead(r, kStyLnr, 1, counter, names, nullptr, -1), 0);
  EXPECT_EQ(names, (CdStyNameMap{{"A", 9}}));
  // An id outside the table is refused and nothing is written.
  for (int bad : {0, -3, 129, 100000}) {
    JkErrTestClear();
    r = Read("B", bad);
    EXPECT_EQ(CdStyStoreRead(r, kStyLnr, 1, counter, names, nullptr, -1), 1) << bad;
    EXPECT_EQ(DbLoggedCount(kDbErrStyIdRange), 1);
  }
  EXPECT_EQ(CdLnrStyExists("B", 0, YgStyMgr), 0);
  // A record of another type's structure is refused.
  EXPECT_EQ(CdStyStoreRead(r, kStyAng, 1, counter, names, nullptr, -1), 1);
}

TEST_F(StyMgr, StoringWithACounterNumbersInReadOrderAndTakesNameMessages) {
  CdStyNameMap names;
  int counter = 5;
  const int ids[] = {77, 2, 0};
  for (int k = 0; k < 3; ++k) {
    YsDimLnrSty r = Read(k == 2 ? "Named" : ("S" + std::to_string(k)).c_str(), ids[k]);
    EXPECT_EQ(CdStyStoreRead(r, kStyLnr, 0, counter, names, nullptr, k == 2 ? kStyMsgNoFreeId : -1), 0);
  }
  EXPECT_EQ(counter, 8);
  EXPECT_STREQ(YgStyMgr.lnr[4].Style_Name, "S0");
  EXPECT_EQ(YgStyMgr.lnr[4].ID, 5);
  EXPECT_EQ(YgStyMgr.lnr[4].Ref_Num, 0);
  EXPECT_EQ(YgStyMgr.lnr[5].ID, 6);
  EXPECT_STREQ(YgStyMgr.lnr[6].Style_Name, JkMsg(JkDbMsgID(), kStyMsgNoFreeId));
  EXPECT_EQ(names, (CdStyNameMap{{"S0", 5}, {"S1", 6}, {"Named", 7}}));
  // A counter past the table stores nothing.
  counter = 129;
  YsDimLnrSty r = Read("Late");
  EXPECT_EQ(CdStyStoreRead(r, kStyLnr, 0, counter, names, nullptr, -1), 1);
  EXPECT_EQ(counter, 129);
  EXPECT_EQ(DbLoggedCount(kDbErrStyIdRange), 1);
}

// The existing style a clash meets: id 4, default, 2 references, old time,
// used and from the library.
void PutExisting() {
  Put(YgStyMgr.lnr, 4, "Std", kStyUsed | kStyLibrary);
  YgStyMgr.lnr[3].Default = 1;
  YgStyMgr.lnr[3].Ref_Num = 2;
  YgStyMgr.lnr[3].Create_Time = 300;
  Put(YgStyMgr.lnr, 1, "Other");
}

TEST_F(StyMgr, AClashIsAnsweredOnceForTheWholeRead) {
  Base::instance()->setFunction(kStyFnAsk, Ask);
  YgStyLoadInLocalFlg = kStyUsed;
  struct {
    int reply;   // the host's reply
    int status;  // of the store
    int id;      // the style of the read name got
    const char* name;
  } cases[] = {{-1, -1, 0, ""}, {0, 0, 2, "Std_1"}, {2, 0, 4, "Std"}};
  for (const auto& c : cases) {
    Clear(YgStyMgr);
    PutExisting();
    gAsked.clear();
    gReply = c.reply;
    CdStyNameMap names;
    int counter = 0, answer = 0;
    YsDimLnrSty r = Read("Std");
    EXPECT_EQ(CdStyStoreRead(r, kStyLnr, 0, counter, names, &answer, -1), c.status) << c.reply;
    ASSERT_EQ(gAsked.size(), 1u);
    if (c.status < 0) {
      EXPECT_TRUE(names.empty());
      EXPECT_EQ(YgStyMgr.lnr[1].ID, 0);
      EXPECT_EQ(YgStyMgr.lnr[3].Precision, 0);
      continue;
    }
    EXPECT_EQ(names, (CdStyNameMap{{"Std", c.id}}));
    const YsDimLnrSty& s = YgStyMgr.lnr[c.id - 1];
    EXPECT_STREQ(s.Style_Name, c.name);
    EXPECT_EQ(s.Precision, 3);
    if (c.reply == 2) {  // replaced, keeping the old bookkeeping
      EXPECT_EQ(s.Default, 1);
      EXPECT_EQ(s.Ref_Num, 2);
      EXPECT_EQ(s.Create_Time, 300);
      EXPECT_EQ(s.state, kStyUsed | kStyLibrary);
      EXPECT_EQ(s.replaced, kStyReplaced);
    } else {  // added beside it
      EXPECT_EQ(s.Default, 0);
      EXPECT_EQ(s.Ref_Num, 0);
      EXPECT_EQ(s.Create_Time, 1000);
      EXPECT_EQ(s.state, kStyUsed);
      EXPECT_EQ(YgStyMgr.lnr[3].Precision, 0);  // the existing one stays
    }
    // The answer serves the rest of the read: no second question.
    YsDimLnrSty again = Read("Other");
    EXPECT_EQ(CdStyStoreRead(again, kStyLnr, 0, counter, names, &answer, -1), 0);
    EXPECT_EQ(gAsked.size(), 1u);
  }
}

TEST_F(StyMgr, WithoutAQuestionAClashReplacesWithFreshBookkeeping) {
  PutExisting();
  CdStyNameMap names;
  int counter = 0, answer = 0;
  YsDimLnrSty r = Read("Std");
  r.replaced = 0;
  EXPECT_EQ(CdStyStoreRead(r, kStyLnr, 0, counter, names, &answer, -1), 0);
  const YsDimLnrSty& s = YgStyMgr.lnr[3];
  EXPECT_EQ(s.ID, 4);
  EXPECT_EQ(s.Precision, 3);
  EXPECT_EQ(s.Default, 0);
  EXPECT_EQ(s.Ref_Num, 0);
  EXPECT_EQ(s.Create_Time, 1000);
  EXPECT_EQ(s.replaced, 0);
  EXPECT_EQ(answer, 0);
  // A new name takes the lowest free id; a full type gives 1.
  YsDimLnrSty n = Read("New");
  EXPECT_EQ(CdStyStoreRead(n, kStyLnr, 0, counter, names, &answer, -1), 0);
  EXPECT_EQ(YgStyMgr.lnr[1].ID, 2);
  for (int i = 1; i <= kStyRecMax; ++i)
    if (YgStyMgr.lnr[i - 1].ID < 1) Put(YgStyMgr.lnr, i, ("f" + std::to_string(i)).c_str());
  YsDimLnrSty full = Read("Full");
  EXPECT_EQ(CdStyStoreRead(full, kStyLnr, 0, counter, names, &answer, -1), 1);
  EXPECT_EQ(names.count("Full"), 0u);
}

TEST_F(StyMgr, MergingMapsANameFoundAndMovesATakenId) {
  CdStyIdMap maps[kStyRefUsed];
  Put(YgStyMgr.lnr, 2, "Shared");
  Put(YgStyMgr.lnr, 5, "Mine");
  Put(gOther.lnr, 7, "Shared", kStyUsed);
  Put(gOther.lnr, 5, "Theirs", kStyUsed);
  gOther.lnr[4].Ref_Num = 3;
  gOther.lnr[4].Precision = 4;
  Put(gOther.lnr, 9, "Free");
  // A name present: bit 1 on the existing style, source mapped to it.
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, 6, 6, kStyLnr, maps), 0);
  EXPECT_EQ(YgStyMgr.lnr[1].state, kStyLibrary);
  EXPECT_EQ(maps[6], (CdStyIdMap{{7, 2}}));
  // Its id taken by another name: the lowest free id, mapped.
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, 4, 6, kStyLnr, maps), 0);
  EXPECT_EQ(maps[6].at(5), 1);
  const YsDimLnrSty& moved = YgStyMgr.lnr[0];
  EXPECT_EQ(moved.ID, 1);
  EXPECT_STREQ(moved.Style_Name, "Theirs");
  EXPECT_EQ(moved.Precision, 4);
  EXPECT_EQ(moved.Ref_Num, 0);
  EXPECT_EQ(moved.state, kStyUsed);
  // Its own id free: kept.
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, 8, 6, kStyLnr, maps), 0);
  EXPECT_EQ(YgStyMgr.lnr[8].ID, 9);
  EXPECT_EQ(maps[6].at(9), 9);
  // A free slot merges nothing; an index of 32 or more maps nothing.
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, 0, 6, kStyLnr, maps), 0);
  Put(gOther.lnr, 11, "Unmapped");
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, 10, 40, kStyLnr, maps), 0);
  EXPECT_EQ(maps[6].size(), 3u);
  EXPECT_EQ(YgStyMgr.lnr[10].ID, 11);
}

TEST_F(StyMgr, MergingRefusesIdsOutsideTheTable) {
  CdStyIdMap maps[kStyRefUsed];
  Put(gOther.lnr, 3, "Odd");
  gOther.lnr[2].ID = 500;  // a slot that carries an id past the table
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, 2, 6, kStyLnr, maps), 1);
  Put(gOther.lnr, 4, "Points elsewhere");
  gOther.lnr[3].ID = 6;  // slot 6 of the source is free
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, 3, 6, kStyLnr, maps), 1);
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, 128, 6, kStyLnr, maps), 1);
  EXPECT_EQ(CdStyMergeSlot(gOther.lnr, YgStyMgr.lnr, -1, 6, kStyLnr, maps), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrStyIdRange), 4);
  EXPECT_EQ(CdLnrStyExists("Odd", 0, YgStyMgr), 0);
  EXPECT_TRUE(maps[6].empty());
}

TEST_F(StyMgr, ImportingPointsTheReferenceAtTheStyleInTheWorkingSet) {
  gOther.std[1].ID = 2;
  gOther.std[1].refs[6] = 5;
  Put(gOther.lnr, 5, "Lib", kStyLibrary);
  gOther.lnr[4].Precision = 4;
  gOther.lnr[4].Create_Time = 7;
  gOther.lnr[4].Ref_Num = 9;
  // Not in the working set: copied to the lowest free id.
  Put(YgStyMgr.lnr, 1, "Mine");
  EXPECT_EQ(CdStyImportStdRef(gOther, gOther.lnr, YgStyMgr.lnr, 2, 6, kStyLnr, 0), 0);
  EXPECT_EQ(gOther.std[1].refs[6], 2);
  EXPECT_EQ(YgStyMgr.lnr[1].Precision, 4);
  EXPECT_EQ(YgStyMgr.lnr[1].Ref_Num, 0);
  // Present: kept without overwrite...
  gOther.std[1].refs[6] = 5;
  YgStyMgr.lnr[1].Precision = 1;
  EXPECT_EQ(CdStyImportStdRef(gOther, gOther.lnr, YgStyMgr.lnr, 2, 6, kStyLnr, 0), 0);
  EXPECT_EQ(YgStyMgr.lnr[1].Precision, 1);
  // ... and with it takes the library's fields but its own bookkeeping.
  YsDimLnrSty& mine = YgStyMgr.lnr[1];
  mine.Ref_Num = 3;
  mine.Create_Time = 44;
  mine.Default = 1;
  mine.state = kStyUsed;
  gOther.std[1].refs[6] = 5;
  EXPECT_EQ(CdStyImportStdRef(gOther, gOther.lnr, YgStyMgr.lnr, 2, 6, kStyLnr, 1), 0);
  EXPECT_EQ(mine.ID, 2);
  EXPECT_STREQ(mine.Style_Name, "Lib");
  EXPECT_EQ(mine.Precision, 4);
  EXPECT_EQ(mine.Ref_Num, 3);
  EXPECT_EQ(mine.Create_Time, 44);
  EXPECT_EQ(mine.Default, 1);
  EXPECT_EQ(mine.state, kStyUsed);
  // No reference: nothing to do; references and standards out of range.
  gOther.std[1].refs[7] = 0;
  EXPECT_EQ(CdStyImportStdRef(gOther, gOther.lnr, YgStyMgr.lnr, 2, 7, kStyLnr, 0), 0);
  for (int bad : {129, -2, 9}) {  // 9 names a free slot of the source
    gOther.std[1].refs[6] = bad;
    EXPECT_EQ(CdStyImportStdRef(gOther, gOther.lnr, YgStyMgr.lnr, 2, 6, kStyLnr, 0), 1) << bad;
    EXPECT_EQ(gOther.std[1].refs[6], bad);
  }
  EXPECT_EQ(CdStyImportStdRef(gOther, gOther.lnr, YgStyMgr.lnr, 65, 6, kStyLnr, 0), 1);
  EXPECT_EQ(CdStyImportStdRef(gOther, gOther.lnr, YgStyMgr.lnr, 2, 32, kStyLnr, 0), 1);
  EXPECT_EQ(CdStyImportStdRef(gOther, gOther.lnr, YgStyMgr.lnr, 2, 6, 99, 0), 1);
}

TEST_F(StyMgr, InitSlotReplacesAStyleOfTheNameAndMakesItTheDefault) {
  YsDimLnrSty r;
  CdStyRecClear(r);
  r.ID = 3;
  r.Precision = 2;
  EXPECT_EQ(CdStyInitSlot("Local", YgStyMgr.lnr, r, 6, 1, CdLnrStyExists), 3);
  EXPECT_EQ(YgStyMgr.lnr[2].state, kStyUsed);
  EXPECT_EQ(YgStyMgr.lnr[2].Create_Time, 1000);
  EXPECT_EQ(YgStyMgr.defStyle[6], 3);
  r.ID = 8;
  EXPECT_EQ(CdStyInitSlot("Local", YgStyMgr.lnr, r, 6, 0, CdLnrStyExists), 3);
  EXPECT_EQ(YgStyMgr.lnr[2].state, kStyUsed | kStyLibrary);
  EXPECT_EQ(YgStyMgr.lnr[7].ID, 0);
  r.ID = 129;
  EXPECT_EQ(CdStyInitSlot("Another", YgStyMgr.lnr, r, 6, 1, CdLnrStyExists), -1);
  EXPECT_EQ(CdLnrStyExists("Another", 0, YgStyMgr), 0);
}

TEST_F(StyMgr, TheSortedListFoldsCaseAndOwnsItsNames) {
  int count = -1, ids[kStyRecMax];
  char* names = reinterpret_cast<char*>(1);
  EXPECT_EQ(CdStyListSorted(YgStyMgr.lnr, &count, ids, &names), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(names, nullptr);
  Put(YgStyMgr.lnr, 1, "beta");
  EXPECT_EQ(CdStyListSorted(YgStyMgr.lnr, &count, ids, &names), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(ids[0], 1);
  EXPECT_STREQ(names, "beta");
  JkMemFree(&names);
  Put(YgStyMgr.lnr, 4, "Alpha");
  Put(YgStyMgr.lnr, 9, "alpha2");
  Put(YgStyMgr.lnr, 2, "Gamma");
  Put(YgStyMgr.lnr, 3, "_under");
  EXPECT_EQ(CdStyListSorted(YgStyMgr.lnr, &count, ids, &names), 0);
  ASSERT_EQ(count, 5);
  std::vector<std::string> got;
  for (int i = 0; i < count; ++i) got.emplace_back(names + i * 256);
  // Folded to lower case, '_' sorts before the letters.
  EXPECT_EQ(got, (std::vector<std::string>{"_under", "Alpha", "alpha2", "beta", "Gamma"}));
  EXPECT_EQ(std::vector<int>(ids, ids + count), (std::vector<int>{3, 4, 9, 1, 2}));
  JkMemFree(&names);
  // The names block cannot be made.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdStyListSorted(YgStyMgr.lnr, &count, ids, &names), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(names, nullptr);
}

TEST_F(StyMgr, KeepOnReplaceCarriesTheOldBookkeepingOnlyWhenAsked) {
  YsDimLnrSty old = Read("Old");
  old.state = kStyUsed | kStyLibrary;
  YsDimLnrSty rec = Read("New");
  rec.Default = 0;
  rec.Ref_Num = 0;
  rec.Create_Time = 0;
  EXPECT_EQ(CdStyKeepOnReplace(1, rec, old), 0);
  EXPECT_EQ(rec.Default, 1);
  EXPECT_EQ(rec.Ref_Num, 6);
  EXPECT_EQ(rec.Create_Time, 55);
  EXPECT_EQ(rec.state, old.state);
  EXPECT_EQ(rec.replaced, kStyReplaced);
  rec = Read("New");
  EXPECT_EQ(CdStyKeepOnReplace(0, rec, old), 0);
  EXPECT_EQ(rec.Default, 0);
  EXPECT_EQ(rec.Ref_Num, 0);
  EXPECT_EQ(rec.Create_Time, 1000);
  EXPECT_EQ(rec.replaced, 0);
  // A point style has no reference count to carry.
  YsPointSty p, q;
  CdStyRecClear(p);
  CdStyRecClear(q);
  q.Create_Time = 8;
  EXPECT_EQ(CdStyKeepOnReplace(1, p, q), 0);
  EXPECT_EQ(p.Create_Time, 8);
}

}  // namespace
