// Groups: rings, heads, navigation, removal, repair, index lists.
#include <gtest/gtest.h>

#include "OmCoreFixture.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"

using namespace omcore;

class OmGrp : public OmCoreTest {
 protected:
  std::vector<int> Members(int group) {
    int n = 0;
    int* a = nullptr;
    EXPECT_EQ(OmDocGrpList(doc, bin, group, &n, &a), 0);
    std::vector<int> v(a, a + n);
    JkMemFree(&a);
    return v;
  }
  int Group(int n, std::vector<int>* mem) {
    int field = -1;
    for (int i = 0; i < n; ++i) {
      JsObjHandle h{Add(kRec, {i, 0, 0, 0}), nullptr, 0};
      mem->push_back(h.idx);
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
    }
    return field;
  }
};

TEST_F(OmGrp, AddListCountNavigate) {
  std::vector<int> m;
  int g = Group(4, &m);
  EXPECT_EQ(g, m[0]);
  EXPECT_EQ(Members(g), m);
  int n = 0;
  ASSERT_EQ(OmGrpCntIdx(g, &n), 0);
  EXPECT_EQ(n, 4);
  int x = 0;
  ASSERT_EQ(OmGrpNext(m[1], &x), 0);
  EXPECT_EQ(x, m[2]);
  ASSERT_EQ(OmGrpNext(m[3], &x), 0);
  EXPECT_LT(x, 1);
  ASSERT_EQ(OmGrpPrev(m[0], &x), 0);
  EXPECT_LT(x, 1);
  ASSERT_EQ(OmGrpLast(g, &x), 0);
  EXPECT_EQ(x, m[3]);
  ASSERT_EQ(OmGrpGet(g, 3, &x), 0);
  EXPECT_EQ(x, m[2]);
  EXPECT_NE(OmGrpGet(g, 9, &x), 0);
  ASSERT_EQ(OmGrpElemPos(g, m[3], &x), 0);
  EXPECT_EQ(x, 4);
  ASSERT_EQ(OmGrpElemPos(g, 9999, &x), 0);
  EXPECT_EQ(x, 0);
  ASSERT_EQ(OmGrpHead(m[2], &x), 0);
  EXPECT_EQ(x, g);
  ASSERT_EQ(OmObjInGrpIdx(m[2], g, &x), 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(OmBinGrpHasObj(bin, g), 1);
  EXPECT_EQ(OmBinGrpHasObj(bin, -1), 0);
  // Insertion after a member and at the end.
  int extra = Add(kRec, {});
  ASSERT_EQ(OmDocGrpIns(doc, bin, g, extra, m[1]), 0);
  EXPECT_EQ(Members(g), (std::vector<int>{m[0], m[1], extra, m[2], m[3]}));
  int tail = Add(kRec, {});
  ASSERT_EQ(OmDocGrpIns(doc, bin, g, tail, -2), 0);
  EXPECT_EQ(Members(g).back(), tail);
}

TEST_F(OmGrp, RemovingTheFirstMemberMovesTheField) {
  std::vector<int> m;
  int g = Group(3, &m);
  JsObjHandle h0{m[0], nullptr, 0};
  ASSERT_EQ(OmGrpRmFrom(nullptr, &h0, &g), 0);
  EXPECT_EQ(g, m[1]);
  EXPECT_EQ(Members(g), (std::vector<int>{m[1], m[2]}));
  EXPECT_EQ(OmBinObjClassIdx(bin, m[0]), kRec);  // kept alive
  int x = 0;
  ASSERT_EQ(OmGrpHead(m[2], &x), 0);
  EXPECT_EQ(x, m[1]);
  JsObjHandle h2{m[2], nullptr, 0};
  ASSERT_EQ(OmGrpDelFrom(nullptr, &h2, &g), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, m[2]), -1);  // deleted
  // Deleting an object also takes it out of its ring.
  JsObjHandle h1{m[1], nullptr, 0};
  int keep = Add(kRec, {});
  JsObjHandle hk{keep, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &hk, &g), 0);
  ASSERT_EQ(OmDocObjDel(doc, bin, &h1), 0);
  EXPECT_EQ(Members(keep), std::vector<int>{keep});
}

TEST_F(OmGrp, HeadObjectsAreCountedAndFlagged) {
  JsObjHandle head{};
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, head.idx), kOmClassHead);
  int flag = 0;
  ASSERT_EQ(OmBinObjIsGrp(bin, &head, &flag), 0);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(OmGrpAdd(head.idx, Add(kRec, {})), 0);
  ASSERT_EQ(OmGrpAdd(head.idx, Add(kRec, {})), 0);
  int n = 0;
  ASSERT_EQ(OmBinGrpCnt(bin, &head, &n), 0);
  EXPECT_EQ(n, 3);
}

TEST_F(OmGrp, DamagedRingIsReportedNotWalkedForever) {
  std::vector<int> m;
  int g = Group(3, &m);
  // Make the last member point back at the second: a ring without an end.
  JsObjHandle h{m[2], nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->grpNext = m[1];
  int n = 0;
  EXPECT_NE(OmGrpCntIdx(g, &n), 0);
  EXPECT_TRUE(Logged(kOmErrEndlessGroup));
  // Repair drops links to deleted objects.
  h.obj->grpNext = 99999;
  int field = g;
  ASSERT_EQ(OmGrpFix(&field), 0);
  EXPECT_EQ(Members(field), m);
}

TEST_F(OmGrp, ManagerListsGrow) {
  JsOmList l{0, 0, nullptr};
  for (int i = 0; i < 100; ++i) ASSERT_EQ(OmAddToList(&l, i), 0);
  EXPECT_EQ(l.count, 100);
  EXPECT_EQ(l.array[99], 99);
  JkMemFree(&l.array);
  JsOmList bad{1, 5, nullptr};
  EXPECT_NE(OmAddToList(&bad, 1), 0);
}

TEST_F(OmGrp, IndexListsStoreNumberedEntries) {
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(253, 2, &list), 0);
  int a = Add(kRec, {}), b = Add(kRec, {});
  JsObjHandle lh{list, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&lh, a, 2, 2), 0);
  int got = 0;
  ASSERT_EQ(OmBinIdxListGet(bin, &lh, 2, &got), 0);
  EXPECT_EQ(got, a);
  ASSERT_EQ(OmBinIdxListGet(bin, &lh, 1, &got), 0);
  EXPECT_EQ(got, -1);
  EXPECT_NE(OmBinIdxListGet(bin, &lh, 3, &got), 0);
  ASSERT_EQ(OmIdxListAdd(list, b, 1), 0);
  int n = 0;
  int* arr = nullptr;
  ASSERT_EQ(OmIdxListGetAll(list, &n, &arr), 0);
  EXPECT_EQ(std::vector<int>(arr, arr + n), (std::vector<int>{a, b}));
  JkMemFree(&arr);
  ASSERT_EQ(OmIdxListRem(list, a), 0);
  ASSERT_EQ(OmIdxListGetAll2(1, list, &n, &arr), 0);
  EXPECT_EQ(std::vector<int>(arr, arr + n), std::vector<int>{b});
  JkMemFree(&arr);
  ASSERT_EQ(OmIdxListRemAll(list), 0);
  ASSERT_EQ(OmIdxListGetAll(list, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_NE(OmIdxListGetAll(a, &n, &arr), 0);  // not a list
}
