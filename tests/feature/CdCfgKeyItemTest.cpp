// Configuration suppression state and key items: the configuration items
// (class 194) made, read, changed and deleted for an object, the integer
// lists of keys they replace, and the ring search.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "EqFixture.h"
#include "OmTestAdd.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "feature/CdCfgKeyItem.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"

namespace {

// Checks how suppression keys are kept for an owner object, either as an integer list or as a ring
// of configuration items with a key, a value and an optional text. The caller holds one index, the
// list or the ring's head, and passes its address, because the calls replace it when the head goes
// or the last key is removed. CdPartKeyItemsUpd turns the first form into the second. The fixture
// swaps in two method handlers, one that counts key reads and one that answers method 124 from a
// plain record.
constexpr int kOwnerCls = 498;  // a plain object that keeps the items
constexpr int kStateCls = 499;  // answers method 124 from and into its record

// Direction 0 reads the record into the block, any other writes it back. Reading adds the
// configuration number to s1, so a test can see that it arrived: 10 stored and configuration 5
// give 15.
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

// The items' own variable handler, counting the reads of their key.
JfOmMethodFn gItemVar = nullptr;
int gKeyReads = 0;
// The variable number is the first word behind arg1; the negated key number marks a read of the
// key. Every call is passed on, so the items behave as usual.
int CountingVar(JsObjHandle* h, JsObjMsg* m) {
  if (*reinterpret_cast<int32_t*>(m->arg1) == -kCdEqCfgVarKey) ++gKeyReads;
  return gItemVar(h, m);
}

class KeyItems : public EqTest {
 protected:
  void SetUp() override {
    EqTest::SetUp();
    OmMethodSet(kStateCls, 124, State124);
    // The original handler has to be fetched before it is replaced, or CountingVar would have
    // nothing to pass its calls on to.
    ASSERT_EQ(OmMethodGet(kCdEqCfgClass, kOmMethodVar, &gItemVar), 0);
    ASSERT_NE(gItemVar, nullptr);
    OmMethodSet(kCdEqCfgClass, kOmMethodVar, CountingVar);
    gKeyReads = 0;
    owner = TestAddPlain(doc, kOwnerCls);
    ASSERT_GE(owner.idx, 1);
    // Drops the object pointer, so the tests hand over the owner by index alone.
    owner.obj = nullptr;
  }
  void TearDown() override {
    // Takes the handler off class 499 while the base set-up still stands; the cast gives the null
    // its function type.
    OmMethodSet(kStateCls, 124, static_cast<JfOmMethodFn>(nullptr));
    EqTest::TearDown();
  }
  int List(const std::vector<int>& keys) {
    int idx = -1;
    EXPECT_EQ(OmDocIntegerCreate(JgOm, bin, 0, static_cast<int>(keys.size()), keys.data(), &idx), 0);
    return idx;
  }
  std::vector<int> ListKeys(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    // -999 stands for "not an integer list", so a comparison with expected keys fails instead of
    // reading a foreign record.
    if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kOmClassInteger) return {-999};
    const auto* w = static_cast<const int32_t*>(h.obj->record);
    // The size is in bytes: 12 bytes make three keys.
    return std::vector<int>(w, w + h.obj->size / 4);
  }
  // The keys and values of the group, in ring order.
  std::vector<std::pair<int, double>> Group(int head) {
    std::vector<std::pair<int, double>> out;
    int count = 0;
    int* members = nullptr;
    if (head < 1 || OmDocGrpList(JgOm, bin, head, &count, &members) != 0) return out;
    for (int i = 0; i < count; ++i)
      if (JsCdEqCfgItem* r = Item(members[i])) out.emplace_back(r->key, r->value);
    // OmDocGrpList allocates the member array and the caller has to free it.
    JkMemFree(&members);
    return out;
  }
  // The configuration items among the first two hundred indices.
  int Items() {
    int n = 0;
    for (int i = 1; i <= 200; ++i) n += OmBinObjClassIdx(bin, i) == kCdEqCfgClass;
    return n;
  }
  bool Alive(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj;
  }
  JsObjHandle owner{};
};

TEST_F(KeyItems, SuppFlagIsSetAboveOneHalfInMagnitude) {
  int group = -1;
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 1, 1, "half"), 0);
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 2, 1, nullptr), 0);
  // Exactly 0.5 does not set the flag, while -0.6 does: the comparison is strict and ignores the
  // sign.
  ASSERT_EQ(CdEqCfgSetVal(CdObjCfgItemFind(group, 1), 0.5, -1), 0);
  ASSERT_EQ(CdEqCfgSetVal(CdObjCfgItemFind(group, 2), -0.6, -1), 0);
  // Values no call should answer, so that an output left unwritten shows up.
  int flag = 7;
  const char* text = "x";
  EXPECT_EQ(CdObjCfgSuppFlagGet(group, 1, &flag, &text), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_STREQ(text, "half");
  EXPECT_EQ(CdObjCfgSuppFlagGet(group, 2, &flag, &text), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(text, nullptr);
  // A key without an item is no error: status 0 and a clear flag.
  EXPECT_EQ(CdObjCfgSuppFlagGet(group, 5, &flag, &text), 0);
  EXPECT_EQ(flag, 0);
  flag = 7;
  // Without a group the status is 1, but the flag is still cleared from 7 to 0.
  EXPECT_EQ(CdObjCfgSuppFlagGet(group, -1, &flag, &text), 1);
  EXPECT_EQ(flag, 0);
}

TEST_F(KeyItems, SetMakesChangesAndDeletesItems) {
  int group = -1;
  // Value 0 means delete, so with no group yet nothing is made and the index stays -1.
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 4, 0, ""), 0);
  EXPECT_EQ(group, -1);
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 4, 3, nullptr), 0);
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 6, 1, nullptr), 0);
  // Key 4 already has an item, which is changed in place: it keeps its position before 6 and takes
  // the new value and text.
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 4, 2, "two"), 0);
  EXPECT_EQ(Group(group), (std::vector<std::pair<int, double>>{{4, 2.0}, {6, 1.0}}));
  int flag = 0;
  const char* text = nullptr;
  ASSERT_EQ(CdObjCfgSuppFlagGet(group, 4, &flag, &text), 0);
  EXPECT_STREQ(text, "two");
  // The item for key 4 is the head, so deleting it has to move the caller's index on to the item
  // for key 6.
  const int first = group;
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 4, 0, nullptr), 0);
  EXPECT_FALSE(Alive(first));
  EXPECT_EQ(Group(group), (std::vector<std::pair<int, double>>{{6, 1.0}}));
}

TEST_F(KeyItems, FindWalksTheRingOnceWithoutTheKey) {
  int group = -1;
  for (int k : {1, 2, 3}) ASSERT_EQ(CdObjKeyItemSet(&owner, &group, k, 1, nullptr), 0);
  // Reset after the ring is built, so that reads made while building it do not count.
  gKeyReads = 0;
  EXPECT_EQ(CdObjCfgItemFind(group, 9), -1);
  // Three items, three reads: the walk ends on coming back to the head.
  EXPECT_EQ(gKeyReads, 3);
  EXPECT_EQ(CdObjCfgItemFind(0, 1), -1);
  EXPECT_EQ(CdObjCfgItemFind(-4, 1), -1);
  EXPECT_EQ(Item(CdObjCfgItemFind(group, 2))->key, 2);
}

TEST_F(KeyItems, IntSetRemovesTheKeyFromAList) {
  int single = List({7});
  const int singleIdx = single;
  // Removing the only key deletes the list object too and sets the caller's index to -1.
  ASSERT_EQ(CdObjKeyItemIntSet(&owner, &single, 7), 0);
  EXPECT_EQ(single, -1);
  EXPECT_FALSE(Alive(singleIdx));
  int three = List({3, 7, 9});
  ASSERT_EQ(CdObjKeyItemIntSet(&owner, &three, 7), 0);
  EXPECT_EQ(ListKeys(three), (std::vector<int>{3, 9}));
  // A key that is not in the list changes nothing and still answers 0.
  ASSERT_EQ(CdObjKeyItemIntSet(&owner, &three, 5), 0);
  EXPECT_EQ(ListKeys(three), (std::vector<int>{3, 9}));
  int none = -1;
  EXPECT_EQ(CdObjKeyItemIntSet(&owner, &none, 7), 0);
}

TEST_F(KeyItems, IntSetOnAGroupDeletesTheKeysItem) {
  int group = -1;
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 1, 1, nullptr), 0);
  ASSERT_EQ(CdObjKeyItemSet(&owner, &group, 2, 1, nullptr), 0);
  // The same call accepts a ring's head, and then deletes the item instead of shortening a list.
  ASSERT_EQ(CdObjKeyItemIntSet(&owner, &group, 2), 0);
  EXPECT_EQ(Group(group), (std::vector<std::pair<int, double>>{{1, 1.0}}));
}

TEST_F(KeyItems, ItemsUpdTurnsAListIntoOneItemPerKeyAscending) {
  int holder = List({9, 3, 9});
  const int list = holder;
  ASSERT_EQ(CdPartKeyItemsUpd(&owner, &holder), 0);
  EXPECT_FALSE(Alive(list));
  // The doubled 9 gives one item, the keys come out sorted, and each item starts with the value 1.
  EXPECT_EQ(Group(holder), (std::vector<std::pair<int, double>>{{3, 1.0}, {9, 1.0}}));
  // A holder that is no list is left alone.
  const int group = holder;
  ASSERT_EQ(CdPartKeyItemsUpd(&owner, &holder), 0);
  EXPECT_EQ(holder, group);
}

// Every allocation of the update failing in turn: a run that cannot make
// its items answers 1 with the list kept and no item left.
TEST_F(KeyItems, ItemsUpdThatCannotMakeAnItemKeepsTheList) {
  int failed = 0;
  bool through = false;
  // Round k makes the k-th allocation fail. The loop ends with the first round that needs fewer
  // than k allocations, since no failure was met there.
  for (long k = 1; k < 500 && !through; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k));
    int holder = List({9, 3, 9});
    const int list = holder;
    // Taken after the list is made, so only the update's own allocations are counted.
    const long calls = JkMemTestAllocCount();
    JkErrDisable();
    JkMemTestFailAt(k);
    const int rc = CdPartKeyItemsUpd(&owner, &holder);
    // If the update needs 12 allocations, round 13 finds 12 < 13 and is the clean run.
    through = JkMemTestAllocCount() - calls < k;
    // Switched off before the checks and the clearing up, which may allocate as well.
    JkMemTestFailAt(0);
    JkErrEnable();
    if (through) {
      EXPECT_EQ(rc, 0);
      break;
    }
    if (rc == 0) {
      // A step that makes up for the failure: the items stand, the list goes.
      EXPECT_FALSE(Alive(list));
      // Removes both items again, because a later failing round expects to find none in the bin.
      ASSERT_EQ(CdObjKeyItemIntSet(&owner, &holder, 3), 0);
      ASSERT_EQ(CdObjKeyItemIntSet(&owner, &holder, 9), 0);
      continue;
    }
    ++failed;
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(holder, list);
    EXPECT_EQ(ListKeys(holder), (std::vector<int>{9, 3, 9}));
    EXPECT_EQ(Items(), 0);
    ASSERT_EQ(CdObjKeyItemIntSet(&owner, &holder, 9), 0);
    ASSERT_EQ(CdObjKeyItemIntSet(&owner, &holder, 3), 0);
    // EXPECT does not stop the loop, so this ends it at the first bad round instead of repeating
    // the report.
    if (::testing::Test::HasFailure()) return;
  }
  EXPECT_TRUE(through);
  // Shows that at least one round really took the failing path, so its checks were not skipped.
  EXPECT_GT(failed, 0);
}

TEST_F(KeyItems, SuppressionStateReadsAndWritesThroughMethod124) {
  int32_t rec[3] = {10, 20, 30};
  JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(kStateCls), 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(JgOm, bin, &head, &idx), 0);
  int s1 = 0, s2 = 0, s3 = 0;
  // The return value is the third state, here 30, the same number that s3 receives.
  EXPECT_EQ(CdObjCfgSuppStateGet(idx, 5, &s1, &s2, &s3), 30);
  EXPECT_EQ(s1, 15);
  EXPECT_EQ(s2, 20);
  EXPECT_EQ(s3, 30);
  ASSERT_EQ(CdObjCfgSuppStateSet(idx, 5, 1, 2, 3), 0);
  // Unwanted outputs may be null. The record now holds 1, 2, 3, so the third state reads back as
  // 3.
  EXPECT_EQ(CdObjCfgSuppStateGet(idx, 0, nullptr, nullptr, &s3), 3);
  EXPECT_EQ(s3, 3);
}

}  // namespace
