// Configuration suppression state and key items: items made, read, changed
// and deleted through the configuration hooks (a test item class here), the
// integer lists of keys they replace, and the ring search.
#include <cstring>
#include <string>
#include <vector>

#include "AccessFixture.h"
#include "CfgItemStub.h"
#include "OmTestAdd.h"
#include "feature/CdCfgKeyItem.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"

using namespace access_test;
using namespace cfg_item_stub;

namespace {

constexpr int kStateCls = 499;  // answers method 124 from and into its record

// Copies the three state values between the message and the record, in the direction the message
// asks for. The configuration is added to s1 on reading only, so a caller can tell that its
// configuration number arrived: a record starting with 10, read with configuration 5, gives 15.
// Writing stores s1 as it is.
int State124(JsObjHandle* h, JsObjMsg* m) {
  auto* b = reinterpret_cast<JsCfgSuppState*>(m->arg1);
  auto* r = static_cast<int32_t*>(h->obj->record);
  if (b->dir == 0) {
    b->s1 = r[0] + b->cfg;
    b->s2 = r[1];
    b->s3 = r[2];
  } else {
    r[0] = b->s1;
    r[1] = b->s2;
    r[2] = b->s3;
  }
  return 0;
}

// Installs the stub's item hooks and the two test methods around each test. The hooks and the
// stub's counters are globals, so whatever SetUp changes must be put back or reset, or one test
// would see the effects of another.
class KeyItems : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    OmMethodSet(kItemCls, 27, Item27);
    OmMethodSet(kStateCls, 124, State124);
    // The copy has to be taken before the first hook is overwritten, because TearDown writes the
    // whole structure back.
    saved = JgDbCfgCalls;
    JgDbCfgCalls.itemCreate = Create;
    JgDbCfgCalls.itemGet = Get;
    JgDbCfgCalls.itemSet = Set;
    gVar372Reads = 0;
    gCreateFailAt = 0;
    gCreates = 0;
    owner = JsObjHandle{Add(kVarCls), nullptr, 0};
  }
  void TearDown() override {
    JgDbCfgCalls = saved;
    // The cast gives the null pointer the method type. Without these two calls the test methods
    // would stay registered for later tests.
    OmMethodSet(kItemCls, 27, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kStateCls, 124, static_cast<JfOmMethodFn>(nullptr));
    AccessTest::TearDown();
  }
  // Makes an integer list in the test bin and returns its index. EXPECT is used because ASSERT
  // cannot appear in a function that returns a value; a failed creation shows up as a failed
  // expectation.
  int List(const std::vector<int>& keys) {
    int idx = -1;
    EXPECT_EQ(OmDocIntegerCreate(JgOm, bin, 0, static_cast<int>(keys.size()), keys.data(), &idx), 0);
    return idx;
  }
  std::vector<int> ListKeys(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    // A missing object or one that is no integer list yields the single key -999, so a comparison
    // fails instead of taking it for an empty list.
    if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kOmClassInteger) return {-999};
    const auto* w = static_cast<const int32_t*>(h.obj->record);
    // The record size is in bytes and a key takes four, so a 12-byte record gives three keys.
    return std::vector<int>(w, w + h.obj->size / 4);
  }
  // The keys and values of the group, in ring order.
  std::vector<std::pair<int, double>> Group(int head) {
    std::vector<std::pair<int, double>> out;
    int count = 0;
    int* members = nullptr;
    // A head below 1 means that there is no group, which reads as an empty result, the same as a
    // group that cannot be listed.
    if (head < 1 || OmDocGrpList(JgOm, bin, head, &count, &members) != 0) return out;
    for (int i = 0; i < count; ++i)
      if (ItemRec* r = Item(members[i])) out.emplace_back(r->key, r->value);
    // The member array is handed to the caller by the listing, so it is released here once the
    // items have been read.
    JkMemFree(&members);
    return out;
  }
  bool Alive(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj;
  }
  JsDbCfgCalls saved{};
  JsObjHandle owner{};
};

TEST_F(KeyItems, SuppFlagIsSetAboveOneHalfInMagnitude) {
  int group = -1;
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 1, 1, "half"), 0);
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 2, 1, nullptr), 0);
  // The values the Part gives: 0.5 and -0.6, set through the item hook.
  Item(CdObjCfgItemFind(group, 1))->value = 0.5;
  // The magnitude counts and the bound is exclusive: -0.6 has magnitude 0.6 and sets the flag,
  // while exactly 0.5 does not.
  Item(CdObjCfgItemFind(group, 2))->value = -0.6;
  // Neither 7 nor "x" is an expected result, so the checks below prove that both outputs are
  // written.
  int flag = 7;
  const char* text = "x";
  EXPECT_EQ(CdObjCfgSuppFlagGet(group, 1, &flag, &text), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_STREQ(text, "half");
  EXPECT_EQ(CdObjCfgSuppFlagGet(group, 2, &flag, &text), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(CdObjCfgSuppFlagGet(group, 5, &flag, &text), 0);
  EXPECT_EQ(flag, 0);
  flag = 7;
  // Unlike a key missing from an existing group, which is status 0, a missing group is status 1.
  // The flag is still reset from 7 to 0.
  EXPECT_EQ(CdObjCfgSuppFlagGet(group, -1, &flag, &text), 1);
  EXPECT_EQ(flag, 0);
}

TEST_F(KeyItems, SetMakesChangesAndDeletesItems) {
  int group = -1;
  // Value 0 asks for deletion. With no item to delete, nothing is made and the holder stays at -1.
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 4, 0, ""), 0);
  EXPECT_EQ(group, -1);
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 4, 3, nullptr), 0);
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 6, 1, nullptr), 0);
  // The second value for key 4 replaces the 3 in the existing item, so the ring keeps its order
  // and holds no second item for that key.
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 4, 2, nullptr), 0);
  EXPECT_EQ(Group(group), (std::vector<std::pair<int, double>>{{4, 2.0}, {6, 1.0}}));
  const int first = group;
  // Key 4 is the group's head, the item the holder points to. Its deletion must move the holder on
  // to the item of key 6, or the holder would name a dead object.
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 4, 0, nullptr), 0);
  EXPECT_FALSE(Alive(first));
  EXPECT_EQ(Group(group), (std::vector<std::pair<int, double>>{{6, 1.0}}));
}

TEST_F(KeyItems, FindWalksTheRingOnceWithoutTheKey) {
  int group = -1;
  for (int k : {1, 2, 3}) ASSERT_EQ(CdObjKeyItemSet(&owner, &group, k, 1, nullptr), 0);
  // Making the items may itself read keys, so the counter is reset to count the search alone.
  // Three items then cost three reads, which shows that the search stops when the ring closes.
  gVar372Reads = 0;
  EXPECT_EQ(CdObjCfgItemFind(group, 9), -1);
  EXPECT_EQ(gVar372Reads, 3);
  EXPECT_EQ(CdObjCfgItemFind(0, 1), -1);
  EXPECT_EQ(CdObjCfgItemFind(-4, 1), -1);
  EXPECT_EQ(Item(CdObjCfgItemFind(group, 2))->key, 2);
}

TEST_F(KeyItems, IntSetRemovesTheKeyFromAList) {
  // Removing the last key deletes the list object itself and sets the holder to -1, so its old
  // index is kept here to check that the object is gone.
  int single = List({7});
  const int singleIdx = single;
  ASSERT_EQ(CdObjKeyItemIntSet(&owner, &single, 7), 0);
  EXPECT_EQ(single, -1);
  EXPECT_FALSE(Alive(singleIdx));
  int three = List({3, 7, 9});
  ASSERT_EQ(CdObjKeyItemIntSet(&owner, &three, 7), 0);
  EXPECT_EQ(ListKeys(three), (std::vector<int>{3, 9}));
  // A key that the list lacks is no error and leaves the list as it was.
  ASSERT_EQ(CdObjKeyItemIntSet(&owner, &three, 5), 0);
  EXPECT_EQ(ListKeys(three), (std::vector<int>{3, 9}));
  int none = -1;
  EXPECT_EQ(CdObjKeyItemIntSet(&owner, &none, 7), 0);
}

TEST_F(KeyItems, IntSetOnAGroupDeletesTheKeysItem) {
  int group = -1;
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 1, 1, nullptr), 0);
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 2, 1, nullptr), 0);
  ASSERT_EQ(CdObjKeyItemIntSet(&owner, &group, 2), 0);
  EXPECT_EQ(Group(group), (std::vector<std::pair<int, double>>{{1, 1.0}}));
}

TEST_F(KeyItems, ItemsUpdTurnsAListIntoOneItemPerKeyAscending) {
  // The duplicate 9 yields one item, and the keys come out ascending: {9, 3, 9} becomes 3 and 9,
  // each with the value 1. The holder then names the group in place of the deleted list.
  int holder = List({9, 3, 9});
  const int list = holder;
  ASSERT_EQ(CdPartKeyItemsUpd(&owner, &holder), 0);
  EXPECT_FALSE(Alive(list));
  EXPECT_EQ(Group(holder), (std::vector<std::pair<int, double>>{{3, 1.0}, {9, 1.0}}));
  // A holder that is no list is left alone.
  const int group = holder;
  ASSERT_EQ(CdPartKeyItemsUpd(&owner, &holder), 0);
  EXPECT_EQ(holder, group);
}

TEST_F(KeyItems, ItemsUpdThatCannotMakeAnItemKeepsTheList) {
  int holder = List({9, 3, 9});
  const int list = holder;
  // The list has two distinct keys, so a failure at the second creation comes when one item
  // already exists. That item must be removed again and the holder must still name the untouched
  // list.
  gCreateFailAt = 2;
  EXPECT_EQ(CdPartKeyItemsUpd(&owner, &holder), 1);
  EXPECT_EQ(holder, list);
  EXPECT_EQ(ListKeys(holder), (std::vector<int>{9, 3, 9}));
  int count = 0;
  // The index of a leftover item would not be known, so the first 63 indices are searched for one.
  for (int i = 1; i < 64; ++i) count += Item(i) ? 1 : 0;
  EXPECT_EQ(count, 0);
}

TEST_F(KeyItems, ItemsNeedTheHooks) {
  // Empties the whole table, including the hooks SetUp installed; TearDown restores it from the
  // saved copy.
  JgDbCfgCalls = JsDbCfgCalls{};
  int group = -1;
  EXPECT_EQ(CdObjKeyItemSet(&owner, &group, 1, 1, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

TEST_F(KeyItems, SuppressionStateReadsAndWritesThroughMethod124) {
  int32_t rec[3] = {10, 20, 30};
  JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(kStateCls), 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(JgOm, bin, &head, &idx), 0);
  int s1 = 0, s2 = 0, s3 = 0;
  // The returned value is the third state, 30, which is also written to s3. Only s1 shows the
  // configuration: 10 + 5 = 15.
  EXPECT_EQ(CdObjCfgSuppStateGet(idx, 5, &s1, &s2, &s3), 30);
  EXPECT_EQ(s1, 15);
  EXPECT_EQ(s2, 20);
  EXPECT_EQ(s3, 30);
  ASSERT_EQ(CdObjCfgSuppStateSet(idx, 5, 1, 2, 3), 0);
  // Outputs that are not wanted may be null. The 3 read back shows that the set reached the
  // record.
  EXPECT_EQ(CdObjCfgSuppStateGet(idx, 0, nullptr, nullptr, &s3), 3);
  EXPECT_EQ(s3, 3);
}

}  // namespace
