// Entry 0 of an index list: the kept entry beside the numbered ones, stored
// after them only while it is set, and carried through the object file.
#include <gtest/gtest.h>

#include <vector>

#include "OmCoreFixture.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmFile.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"

using namespace omcore;

namespace {
int Entry(JsObjBin* bin, int list, int entry) {
  JsObjHandle lh{list, nullptr, 0};
  int got = -99;
  EXPECT_EQ(OmBinIdxListGet(bin, &lh, entry, &got), 0);
  return got;
}
int Size(int list) {
  JsObjHandle h{list, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&h), 0);
  return h.obj ? h.obj->size : -1;
}
}  // namespace

TEST_F(OmCoreTest, KeptEntryStartsEmptyAndLeavesTheNumberedEntries) {
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(0, 2, &list), 0);
  EXPECT_EQ(Entry(bin, list, 0), -1);
  EXPECT_EQ(Size(list), 16);
  int a = Add(kRec, {}), b = Add(kRec, {});
  JsObjHandle lh{list, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&lh, a, 0, 2), 0);
  ASSERT_EQ(OmIdxListSet(&lh, b, 1, 2), 0);
  EXPECT_EQ(Entry(bin, list, 0), a);
  EXPECT_EQ(Entry(bin, list, 1), b);
  EXPECT_EQ(Entry(bin, list, 2), -1);
  EXPECT_EQ(Size(list), 20);
  int n = -1;
  ASSERT_EQ(OmBinIdxListCount(bin, &lh, &n), 0);
  EXPECT_EQ(n, 2);
  int* arr = nullptr;
  ASSERT_EQ(OmIdxListGetAll(list, &n, &arr), 0);
  EXPECT_EQ(std::vector<int>(arr, arr + n), std::vector<int>{b});  // entry 0 is not a field
  JkMemFree(&arr);
  // Growing the list keeps entry 0 after the new entries.
  ASSERT_EQ(OmIdxListSet(&lh, b, 4, 2), 0);
  EXPECT_EQ(Entry(bin, list, 0), a);
  EXPECT_EQ(Entry(bin, list, 4), b);
  ASSERT_EQ(OmIdxListSet(&lh, 0, 0, 1), 0);
  EXPECT_EQ(Entry(bin, list, 0), -1);
  EXPECT_EQ(Size(list), 8 + 4 * 4);
  EXPECT_NE(OmBinIdxListGet(bin, &lh, -1, &n), 0);
  EXPECT_NE(OmBinIdxListCount(bin, &lh, nullptr), 0);
}

TEST_F(OmCoreTest, KeptEntryGroupLosesAMemberAndSurvivesTheFile) {
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(0, 1, &list), 0);
  int field = -1;
  std::vector<int> m;
  for (int i = 0; i < 3; ++i) {
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(OmStringCreate("kept", 0, &h.idx), 0);  // a class the file knows
    m.push_back(h.idx);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
  }
  JsObjHandle lh{list, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&lh, field, 0, 2), 0);
  ASSERT_EQ(OmIdxListRmObj(&lh, 0, m[0]), 0);
  EXPECT_EQ(Entry(bin, list, 0), m[1]);
  ASSERT_EQ(OmIdxListSet(&lh, 0, 0, 1), 0);
  EXPECT_NE(OmIdxListRmObj(&lh, 0, m[1]), 0);  // an empty entry 0 holds no group
  ASSERT_EQ(OmIdxListSet(&lh, m[1], 0, 2), 0);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "kept", &back), 0);
  JkMemFree(&bytes);
  EXPECT_EQ(Entry(back, list, 0), m[1]);
  EXPECT_EQ(Entry(back, list, 1), -1);
  OmBinClose(&back);
}

// Positions count the numbered entries from 0; entry 0, the kept one, is
// never reached, and positions outside the entries fail with -1.
TEST_F(OmCoreTest, PositionsReadTheNumberedEntriesFromZero) {
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(0, 0, &list), 0);
  const int a = Add(kRec, {}), b = Add(kRec, {});
  ASSERT_EQ(OmIdxListAdd(list, a, 1), 0);
  ASSERT_EQ(OmIdxListAdd(list, b, 1), 0);
  JsObjHandle lh{list, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&lh, b, 0, 2), 0);
  int got = -99;
  ASSERT_EQ(OmIdxListGetInd(list, 0, &got), 0);
  EXPECT_EQ(got, a);
  ASSERT_EQ(OmIdxListGetInd(list, 1, &got), 0);
  EXPECT_EQ(got, b);
  for (int pos : {-1, 2}) {
    got = -99;
    EXPECT_EQ(OmIdxListGetInd(list, pos, &got), 1) << pos;
    EXPECT_EQ(got, -1) << pos;
  }
  EXPECT_EQ(OmIdxListGetInd(a, 0, &got), 1);  // not an index list
}
