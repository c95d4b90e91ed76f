// The column catalogue: set numbers of the kinds, the lookups by attribute
// name, display name and id, the flag words and default positions of a
// build, the reset of a working set, bad arguments and a failure walk over
// the build.
#include <gtest/gtest.h>

#include <string>

#include "access/CdVersion.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "tablesym/CdTblCol.h"

namespace {

class TblColTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CdTblColInit(0);
    JkErrTestClear();
  }
  void TearDown() override {
    CdTblColFree(0);
    JgMacQaIsRunning = 0;
    MacQaVersionSet(0);
  }
  static int AttrId(int kind, const char* attr) {
    int id = -7;
    EXPECT_EQ(CdTblColAttrToIndex(kind, attr, &id), 0) << attr;
    return id;
  }
  static std::string Attr(int kind, int id) {
    char out[64] = "x";
    EXPECT_EQ(CdTblColIndexToAttr(kind, id, out, sizeof(out)), 0);
    return out;
  }
};

TEST_F(TblColTest, SetNumbersOfKinds) {
  const struct {
    int kind, working, set;
  } cases[] = {{5, 0, 1}, {6, 1, 9}, {7, 1, 10}, {2, 1, 7}, {1, 0, 1}, {3, 1, 8}, {6, 0, 4}, {7, 0, 5}};
  for (const auto& c : cases) EXPECT_EQ(CdTblColTypGet(c.kind, c.working), c.set) << c.kind << "," << c.working;
}

TEST_F(TblColTest, BuildFillsEverySetOfEveryKind) {
  const struct {
    int set, count;
  } sets[] = {{0, 0},  {1, 29}, {2, 40}, {3, 30}, {4, 7},  {5, 8}, {6, 29},
              {7, 40}, {8, 30}, {9, 7},  {10, 8}, {11, 0}, {12, 0}};
  for (const auto& s : sets) {
    EXPECT_EQ(JgzTbl[s.set].count, s.count) << s.set;
    EXPECT_EQ(JgzTbl[s.set].recs != nullptr, s.count > 0) << s.set;
    for (int i = 0; i < s.count; ++i) {
      EXPECT_EQ(JgzTbl[s.set].recs[i].id, i + 1) << s.set;
      EXPECT_EQ(JgzTbl[s.set].recs[i].defined, 1) << s.set;
    }
  }
  // The id-1 flag words; kind 7 leaves the third at 0.
  for (int set : {1, 2, 3, 4, 6, 7, 8, 9}) {
    const JsCdTblCol& r = JgzTbl[set].recs[0];
    EXPECT_EQ(r.flags[0], 0);
    EXPECT_EQ(r.flags[1], 1);
    EXPECT_EQ(r.flags[2], 1) << set;
  }
  for (int set : {5, 10}) {
    const JsCdTblCol& r = JgzTbl[set].recs[0];
    EXPECT_EQ(r.flags[0], 0);
    EXPECT_EQ(r.flags[1], 1);
    EXPECT_EQ(r.flags[2], 0);
  }
  EXPECT_EQ(JgzTbl[2].recs[1].flags[1], 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(TblColTest, AttributeLookups) {
  const struct {
    int kind;
    const char* attr;
    int id;
  } cases[] = {{1, "quantity", 9},    {2, "quantity", 36}, {1, "No Such Column", -1},
               {2, "X-center", 3},    {3, "ID", 6},        {3, "Stock Size", 26},
               {1, "Stock Size", 29}, {1, "Name", 2},      {1, "Material", 8},
               {1, "File Path", 22},  {5, "Quantity", 9},  {6, "Profile", 2},
               {7, "Symbol", 3},      {7, "Quantity", 7},  {2, "", 9},
               {0, "Index", -1},      {4, "Mass", 4},      {2, "Thread Class", 39}};
  for (const auto& c : cases) EXPECT_EQ(AttrId(c.kind, c.attr), c.id) << c.kind << " " << c.attr;
  // The marked columns carry the negative kind.
  EXPECT_EQ(JgzTbl[2].recs[2].kind, -2);
  EXPECT_EQ(JgzTbl[2].recs[0].kind, 2);
  EXPECT_EQ(JgzTbl[3].recs[15].kind, -3);
  // Attribute names by id, item names included, case as listed.
  EXPECT_EQ(Attr(1, 17), "Mass");
  EXPECT_EQ(Attr(1, 29), "Stock Size");
  EXPECT_EQ(Attr(3, 7), "length");
  EXPECT_EQ(Attr(2, 40), "Size");
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(TblColTest, DisplayNameLookups) {
  char name[64] = "x";
  ASSERT_EQ(CdTblColIndexToName(2, 9, name, sizeof(name)), 0);
  EXPECT_STREQ(name, "");
  // The display names are the message file's (loaded by the library's
  // start-up); a registration with a name of its own stands for it.
  char qty[64] = {};
  ASSERT_EQ(CdTblColIndexToName(1, 9, qty, sizeof(qty)), 0);
  EXPECT_STREQ(qty, JkMsg(JkDbMsgID(), 1397));
  ASSERT_EQ(CdTblColAdd(1, 9, 5, "Qty", "Quantity"), 0);
  int id = 0;
  EXPECT_EQ(CdTblColNameToIndex(1, "QTY", &id), 0);
  EXPECT_EQ(id, 9);
  char found[64] = {};
  EXPECT_EQ(CdTblColNameToAttr(5, "qty", found, sizeof(found)), 0);
  EXPECT_STREQ(found, "Quantity");
  // Registration fills the working set too; 6 names kind 6's default set.
  EXPECT_STREQ(JgzTbl[6].recs[8].name, "Qty");
  EXPECT_EQ(CdTblColIndexToName(6, 9, found, sizeof(found)), 1);
  char attr[64] = {};
  EXPECT_EQ(CdTblColNameToAttr(1, "Unheard Of", attr, sizeof(attr)), 0);
  EXPECT_STREQ(attr, "Unheard Of");
  EXPECT_EQ(CdTblColNameToIndex(1, "Unheard Of", &id), 0);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(JkErrTestCount(), 1);  // the id outside kind 6's set
}

TEST_F(TblColTest, BadArgumentsFailAndTouchNothing) {
  char out[16] = "keep";
  int id = 5;
  EXPECT_EQ(CdTblColIndexToName(2, 0, out, sizeof(out)), 1);
  EXPECT_EQ(CdTblColIndexToName(2, 41, out, sizeof(out)), 1);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(CdTblColIndexToAttr(13, 1, out, sizeof(out)), 1);
  EXPECT_EQ(CdTblColIndexToAttr(-1, 1, out, sizeof(out)), 1);
  EXPECT_EQ(CdTblColIndexToAttr(1, 1, nullptr, 16), 1);
  EXPECT_EQ(CdTblColAttrToIndex(1, nullptr, &id), 1);
  EXPECT_EQ(CdTblColAttrToIndex(13, "Index", &id), 1);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(CdTblColNameToAttr(1, nullptr, out, sizeof(out)), 1);
  EXPECT_EQ(CdTblColNameToAttr(1, "a", nullptr, 16), 1);
  EXPECT_EQ(CdTblColAlloc(13, 3), 1);
  EXPECT_EQ(CdTblColAlloc(-1, 3), 1);
  EXPECT_EQ(CdTblColAlloc(11, 0), 1);
  EXPECT_EQ(JgzTbl[11].count, 0);
  EXPECT_EQ(CdTblColAdd(4, 1, 1, "n", "a"), 1);
  EXPECT_EQ(CdTblColAdd(1, 30, 1, "n", "a"), 1);
  EXPECT_EQ(CdTblColAdd(2, 0, 1, "n", "a"), 1);
  EXPECT_EQ(CdTblColFree(13), 0);
  // Kinds outside the catalogue reset nothing (no write past the sets).
  JgzTbl[10].recs[0].defPos = 77;
  for (int kind : {-3, 4, 8, 12, 99}) CdTblColInit(kind);
  EXPECT_EQ(JgzTbl[10].recs[0].defPos, 77);
  EXPECT_EQ(JgzTbl[1].count, 29);
  EXPECT_EQ(JgzTbl[2].count, 40);
  EXPECT_GT(JkErrTestCount(), 0);
}

TEST_F(TblColTest, ResetRestoresTheWorkingSet) {
  JgzTbl[7].recs[0].defPos = 9;
  JgzTbl[7].recs[0].flags[2] = 0;
  JgzTbl[7].recs[11].defPos = 4;
  std::snprintf(JgzTbl[7].recs[11].name, 64, "%s", "Renamed");
  JgzTbl[10].recs[1].defPos = -1;
  CdTblColInit(2);
  EXPECT_EQ(JgzTbl[7].recs[0].defPos, 1);
  EXPECT_EQ(JgzTbl[7].recs[0].flags[2], 1);
  EXPECT_EQ(JgzTbl[7].recs[11].defPos, -1);
  EXPECT_STREQ(JgzTbl[7].recs[11].name, "Renamed");
  EXPECT_EQ(JgzTbl[10].recs[1].defPos, -1);
  CdTblColInit(7);
  EXPECT_EQ(JgzTbl[10].recs[1].defPos, 2);
}

TEST_F(TblColTest, NewBillOfMaterialsPositions) {
  const struct { int id, pos; } shown[] = {{1, 1}, {2, 2}, {6, 3}, {3, 4}, {9, 5}, {8, 6}};
  for (const auto& s : shown) EXPECT_EQ(JgzTbl[1].recs[s.id - 1].defPos, s.pos) << s.id;
  int visible = 0;
  for (int i = 0; i < 29; ++i) visible += JgzTbl[1].recs[i].defPos > 0;
  EXPECT_EQ(visible, 6);
  // Recorded before version 2000, a macro sees no material column.
  JgMacQaIsRunning = 1;
  MacQaVersionSet(1999);
  CdTblColInit(0);
  EXPECT_EQ(JgzTbl[1].recs[7].defPos, -1);
  EXPECT_EQ(JgzTbl[6].recs[7].defPos, -1);
}

TEST_F(TblColTest, FailedAllocationsDuringTheBuild) {
  CdTblColFree(0);
  const long live = JkMemTestLiveBlocks();
  for (long n = 1; n <= 12; ++n) {
    JkMemTestFailAt(n);
    CdTblColInit(0);
    JkMemTestFailAt(0);
    // Every set is whole: its count goes with its records.
    for (int s = 0; s < kCdTblColSets; ++s) {
      EXPECT_EQ(JgzTbl[s].count > 0, JgzTbl[s].recs != nullptr) << n << " " << s;
      if (JgzTbl[s].recs && s >= 1 && s <= 10) {
        EXPECT_EQ(JgzTbl[s].recs[0].flags[1], 1) << n << " " << s;
      }
    }
    CdTblColFree(0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  // The failed registration is only the first: the next column allocates
  // again, so every set of the kinds gets built.
  JkMemTestFailAt(1);
  CdTblColInit(0);
  JkMemTestFailAt(0);
  EXPECT_EQ(JgzTbl[1].count, 29);
  EXPECT_EQ(JgzTbl[1].recs[0].id, 0);  // the first column was lost
  EXPECT_EQ(JgzTbl[1].recs[1].id, 2);
  // Allocating over records frees them first.
  const long before = JkMemTestLiveBlocks();
  EXPECT_EQ(CdTblColAlloc(1, 3), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), before);
  EXPECT_EQ(JgzTbl[1].count, 3);
}

}  // namespace
