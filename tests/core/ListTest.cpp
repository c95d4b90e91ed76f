// Lists of the core: the four kinds, growth, errors, allocation failures,
// iteration, conversions and the list algorithms.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkCoreAlert.h"
#include "core/JkList.h"
#include "core/JkListOwner.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"

namespace {

// Wider than the 4-byte elements used elsewhere and made of mixed types, so an element moved by
// the wrong stride shows up in a or c.
struct Rec {
  int32_t a;
  int32_t b;
  double c;
};

// Each test starts and ends with the same number of live blocks.
class ListTest : public ::testing::Test {
 protected:
  // Kept as a starting value, since only the difference matters: blocks that were already live
  // before the test do not disturb the check.
  void SetUp() override { live_ = JkMemTestLiveBlocks(); }
  void TearDown() override {
    // Disarmed first: a test that ended early with the failure hook still set would otherwise make
    // an allocation of the next test fail.
    JkMemTestFailAt(0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live_) << "blocks leaked";
  }
  long live_ = 0;
};

// Only for lists of 4-byte elements, as each one is copied into x. Any non-zero result ends the
// walk, so an iterator error shows as missing values in the caller's comparison.
std::vector<int32_t> Ints(JsListObj* l) {
  std::vector<int32_t> v;
  JsListItr it;
  JkListItrInit2(l, 0, &it);
  int32_t x = 0;
  while (JkListItr(&it, &x) == 0) v.push_back(x);
  return v;
}

// Passes a null result pointer because only it.pos is wanted, so it works for elements of any
// size. The position is the key in a keyed list and the index in an array. The cast settles the
// pointer type for the call.
std::vector<int32_t> Keys(JsListObj* l) {
  std::vector<int32_t> v;
  JsListItr it;
  JkListItrInit2(l, 0, &it);
  while (JkListItrPtr(&it, static_cast<void**>(nullptr)) == 0) v.push_back(it.pos);
  return v;
}

TEST_F(ListTest, HeaderWordsComeFirstInOrder) {
  // The order is pinned at compile time, and the raw 32-bit words are then read at run time, so
  // moving a header field breaks the build before the test runs.
  static_assert(offsetof(JsListObj, kind) == 0 && offsetof(JsListObj, elemSize) == 4 &&
                offsetof(JsListObj, count) == 8 && offsetof(JsListObj, capacity) == 12);
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(Rec), 5, 3, 0, &l), 0);
  const int32_t* w = reinterpret_cast<const int32_t*>(l);
  EXPECT_EQ(w[0], 2);
  EXPECT_EQ(w[1], static_cast<int32_t>(sizeof(Rec)));
  EXPECT_EQ(w[2], 0);
  EXPECT_EQ(w[3], 5);
  JkListDel(&l);
  EXPECT_EQ(l, nullptr);
}

TEST_F(ListTest, MkRejectsBadArguments) {
  JsListObj* l = nullptr;
  // Each call breaks one argument and keeps the rest valid: a kind above 3, a kind below 0, an
  // element size of zero, and no place for the result.
  EXPECT_EQ(JkListMk(4, 4, 1, 1, 0, &l), 1);
  EXPECT_EQ(JkListMk(-1, 4, 1, 1, 0, &l), 1);
  EXPECT_EQ(JkListMk(2, 0, 1, 1, 0, &l), 1);
  EXPECT_EQ(JkListMk(2, 4, 1, 1, 0, nullptr), 1);
  EXPECT_EQ(l, nullptr);
}

// Every array kind survives appends far past its capacity, inserts and
// deletes, with the values where they should be.
class ArrayKinds : public ListTest, public ::testing::WithParamInterface<int> {};

TEST_P(ArrayKinds, SurvivesGrowthInsertAndDelete) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(GetParam(), sizeof(Rec), 2, 1, 0, &l), 0);
  // Element i holds i, -i and i / 2, so a value tells at which index it was first stored. Setting
  // at index == count appends, and a starting capacity of 2 forces the list to grow on the way.
  for (int i = 0; i < 1000; ++i) {
    Rec r{i, -i, i * 0.5};
    ASSERT_EQ(JkListSet(l, l->count, &r), 0);
  }
  EXPECT_EQ(l->count, 1000);
  EXPECT_GE(l->capacity, 1000);
  Rec r{};
  ASSERT_EQ(JkListGet(l, 999, &r), 0);
  EXPECT_EQ(r.a, 999);
  EXPECT_EQ(r.c, 499.5);

  // The old element 10 moves to index 11 while 9 stays put; both neighbours are checked so that a
  // shift that is off by one cannot pass.
  Rec ins{-1, -1, -1.0};
  ASSERT_EQ(JkListIns(l, 10, &ins), 0);
  EXPECT_EQ(l->count, 1001);
  Rec* p = nullptr;
  ASSERT_EQ(JkListGetPtr(l, 10, &p), 0);
  EXPECT_EQ(p->a, -1);
  ASSERT_EQ(JkListGetPtr(l, 11, &p), 0);
  EXPECT_EQ(p->a, 10) << "elements from the insertion point move up";
  ASSERT_EQ(JkListGetPtr(l, 9, &p), 0);
  EXPECT_EQ(p->a, 9);

  // Both bounds are included: 10 to 20 is eleven elements, the inserted one and the old 10 to 19.
  // The count goes from 1001 to 990, and index 10 then holds the old 20.
  ASSERT_EQ(JkListDelElem(l, 10, 20), 0);
  EXPECT_EQ(l->count, 990);
  ASSERT_EQ(JkListGet(l, 10, &r), 0);
  EXPECT_EQ(r.a, 20) << "later elements move down";

  Rec over{7, 7, 7};
  ASSERT_EQ(JkListSet(l, 0, &over), 0);
  ASSERT_EQ(JkListGet(l, 0, &r), 0);
  EXPECT_EQ(r.a, 7);
  EXPECT_EQ(l->count, 990) << "setting below the count overwrites";
  JkListDel(&l);
}

TEST_P(ArrayKinds, AppendingKeepsEarlierElementsInPlaceWithinCapacity) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(GetParam(), 4, 10, 10, 0, &l), 0);
  int32_t v = 5;
  ASSERT_EQ(JkListSet(l, 0, &v), 0);
  int32_t* p0 = nullptr;
  ASSERT_EQ(JkListGetPtr(l, 0, &p0), 0);
  // With the element already set, v from 1 to 9 fills the list to exactly its capacity of 10. One
  // more append could move the storage and leave p0 dangling, so the loop must not go further.
  for (v = 1; v < 10; ++v) ASSERT_EQ(JkListIns(l, l->count, &v), 0);
  int32_t* again = nullptr;
  ASSERT_EQ(JkListGetPtr(l, 0, &again), 0);
  EXPECT_EQ(again, p0);
  EXPECT_EQ(*p0, 5);
  JkListDel(&l);
}

TEST_P(ArrayKinds, OutOfRangeAccessFailsAndIsLogged) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(GetParam(), 4, 4, 4, 0, &l), 0);
  int32_t v = 1;
  ASSERT_EQ(JkListSet(l, 0, &v), 0);
  int before = JkErrTestCount();
  void* p = nullptr;
  // With one element held, index 1 is the first bad one for reading, although the same index would
  // be accepted by JkListSet as an append.
  EXPECT_EQ(JkListGetPtr(l, 1, &p), 1);
  EXPECT_EQ(JkListGetPtr(l, -1, &p), 1);
  EXPECT_EQ(JkListGet(l, 5, &v), 1);
  EXPECT_EQ(JkListSet(l, 2, &v), 1) << "only index == count appends";
  EXPECT_EQ(JkListIns(l, -1, &v), 1);
  // The range 0 to 1 ends past the only element, and 1 to 0 runs backwards; neither is cut down to
  // what exists.
  EXPECT_EQ(JkListDelElem(l, 0, 1), 1);
  EXPECT_EQ(JkListDelElem(l, 1, 0), 1);
  // One log entry for each refused call above: two JkListGetPtr, one JkListGet, one JkListSet, one
  // JkListIns and two JkListDelElem. Adding a call to the group changes this number.
  EXPECT_EQ(JkErrTestCount(), before + 7);
  EXPECT_EQ(l->count, 1);
  JkListDel(&l);
}

TEST_P(ArrayKinds, FailedGrowthLeavesTheListUnchanged) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(GetParam(), sizeof(Rec), 2, 2, 0, &l), 0);
  Rec r{1, 2, 3};
  ASSERT_EQ(JkListSet(l, 0, &r), 0);
  r.a = 2;
  ASSERT_EQ(JkListSet(l, 1, &r), 0);
  // Storage pointer and block count are recorded while the list is full at 2 of 2, so the next
  // append has to allocate.
  void* data = l->data;
  long blocks = JkMemTestLiveBlocks();
  JkMemTestFailAt(1);
  r.a = 3;
  EXPECT_EQ(JkListSet(l, 2, &r), 1);
  EXPECT_EQ(l->count, 2);
  EXPECT_EQ(l->capacity, 2);
  EXPECT_EQ(l->data, data);
  EXPECT_EQ(JkMemTestLiveBlocks(), blocks);
  // The hook fires once, so it is armed again before each attempt; without this the insert and the
  // resize would find memory and succeed.
  JkMemTestFailAt(1);
  EXPECT_EQ(JkListIns(l, 0, &r), 1);
  JkMemTestFailAt(1);
  EXPECT_EQ(JkListResizeArr(l, 100), 1);
  EXPECT_EQ(l->capacity, 2);
  // Reading both elements back shows that the failed insert at 0 had not begun to shift them
  // before it found that there was no room.
  Rec got{};
  ASSERT_EQ(JkListGet(l, 0, &got), 0);
  EXPECT_EQ(got.a, 1);
  ASSERT_EQ(JkListGet(l, 1, &got), 0);
  EXPECT_EQ(got.a, 2);
  JkListDel(&l);
}

// Kind 0 stays out, because its index is a key and may leave gaps, which the range checks above
// forbid. The names become LinkedKind1, ArrayKind2 and ArrayKind3; the number keeps them unique,
// which gtest requires.
INSTANTIATE_TEST_SUITE_P(JkList, ArrayKinds, ::testing::Values(1, 2, 3), [](const ::testing::TestParamInfo<int>& info) {
  return (info.param == 1 ? std::string("Linked") : std::string("Array")) + "Kind" + std::to_string(info.param);
});

TEST_F(ListTest, ResizeArrMakesRoomBeyondTheCount) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &l), 0);
  int32_t v = 1;
  JkListSet(l, 0, &v);
  // The argument is room beyond the current count, not a total: 1 element held plus 50 asked for
  // gives a capacity of at least 51.
  ASSERT_EQ(JkListResizeArr(l, 50), 0);
  EXPECT_GE(l->capacity, 51);
  EXPECT_EQ(l->count, 1);
  EXPECT_EQ(JkListResizeArr(l, -1), 1);
  EXPECT_EQ(JkListResizeArr(nullptr, 1), 1);
  // Fresh room reads as zeros when a caller raises the count itself.
  l->count = 10;
  int32_t x = -1;
  ASSERT_EQ(JkListGet(l, 9, &x), 0);
  EXPECT_EQ(x, 0);
  JkListDel(&l);
}

TEST_F(ListTest, SetFromAnElementOfTheSameListSurvivesGrowth) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(Rec), 1, 1, 0, &l), 0);
  Rec r{42, 43, 44};
  ASSERT_EQ(JkListSet(l, 0, &r), 0);
  Rec* p = nullptr;
  // p points into the list's own storage, which is full at one element. The append below must read
  // the 42 before the old block goes, and p itself must not be used after that call.
  ASSERT_EQ(JkListGetPtr(l, 0, &p), 0);
  ASSERT_EQ(JkListSet(l, 1, p), 0) << "the storage moves while the element is read";
  Rec got{};
  ASSERT_EQ(JkListGet(l, 1, &got), 0);
  EXPECT_EQ(got.a, 42);
  EXPECT_EQ(got.c, 44);
  JkListDel(&l);
}

TEST_F(ListTest, NullListReadsAsEmpty) {
  JsListObj* none = nullptr;
  void* p = nullptr;
  int32_t v = 0;
  // On a null list, access to an element fails, while emptying, deleting, walking and converting
  // succeed with nothing to do. Callers can therefore clean up a list that was never made.
  EXPECT_EQ(JkListGetPtr(none, 0, &p), 1);
  EXPECT_EQ(JkListGet(none, 0, &v), 1);
  EXPECT_EQ(JkListSet(none, 0, &v), 1);
  EXPECT_EQ(JkListReset(none), 0);
  EXPECT_EQ(JkListDel(&none), 0);
  EXPECT_EQ(JkListDel(nullptr), 0);
  EXPECT_TRUE(Ints(none).empty());
  // Both results start out non-zero, so the 0 and the null below must have been written by the
  // call and are not left over.
  int n = 5;
  void* arr = &n;
  EXPECT_EQ(JkListCnvrtArr(-1, none, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(ListTest, DamagedHeaderIsRefused) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  l->count = 5;  // above the capacity
  int32_t v = 0;
  // Index 4 is below the damaged count of 5 but outside the capacity of 4; a check against the
  // count alone would read past the storage.
  EXPECT_EQ(JkListGet(l, 4, &v), 1);
  EXPECT_EQ(JkListSet(l, 5, &v), 1);
  // The count is put back so that JkListDel works on a consistent header.
  l->count = 0;
  JkListDel(&l);
}

TEST_F(ListTest, SizeErrorReportsAndFails) {
  int before = JkErrTestCount();
  EXPECT_EQ(JkListSizeError(), 1);
  ASSERT_EQ(JkErrTestCount(), before + 1);
  JkErrLogEntry e{};
  // Log entries are numbered from 0, so the entry just added stands at the earlier count.
  ASSERT_EQ(JkErrTestEntry(before, &e), 0);
  EXPECT_EQ(e.base, JkCoreErrID());
  EXPECT_EQ(e.number, kJkCoreListSize);
}

TEST_F(ListTest, ResetEmptiesAndKeepsStorage) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  int32_t v = 3;
  JkListSet(l, 0, &v);
  // Taken after the set and not assumed to be 4, since the test only claims that JkListReset
  // leaves the capacity as it was.
  int cap = l->capacity;
  ASSERT_EQ(JkListReset(l), 0);
  EXPECT_EQ(l->count, 0);
  EXPECT_EQ(l->capacity, cap);
  JkListDel(&l);
}

// Kind 0: entries exist only under the keys that were set.
TEST_F(ListTest, KeyedListHoldsOnlySetKeysInKeyOrder) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 2, 2, 0, &l), 0);
  // Each value is ten times its key. The keys come out of order and 3 comes twice, so five sets
  // leave four entries, and the walk below has to sort them itself.
  for (int32_t k : {50, 3, 1000, 7, 3}) {
    int32_t v = k * 10;
    ASSERT_EQ(JkListSet(l, k, &v), 0);
  }
  EXPECT_EQ(l->count, 4) << "setting a key twice keeps one entry";
  int32_t v = 0;
  ASSERT_EQ(JkListGet(l, 1000, &v), 0);
  EXPECT_EQ(v, 10000);
  int before = JkErrTestCount();
  // 4 lies between keys that exist and below 1000; an implementation that filled the gaps would
  // answer it. Arrays log a bad index, a keyed list stays silent.
  EXPECT_EQ(JkListGet(l, 4, &v), 1) << "a key never set";
  EXPECT_EQ(JkListGet(l, 0, &v), 1);
  EXPECT_EQ(JkErrTestCount(), before) << "a missing key is an answer, not an error";
  EXPECT_EQ(Keys(l), (std::vector<int32_t>{3, 7, 50, 1000}));
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{30, 70, 500, 10000}));
  v = 1;
  ASSERT_EQ(JkListIns(l, 2000, &v), 0) << "insertion far beyond the count sets that key";
  EXPECT_EQ(l->count, 5);
  // The bounds are keys, not positions, and need not exist themselves: 5 to 999 takes out 7 and 50
  // and leaves 3, 1000 and 2000.
  ASSERT_EQ(JkListDelElem(l, 5, 999), 0);
  EXPECT_EQ(Keys(l), (std::vector<int32_t>{3, 1000, 2000}));
  JkListDel(&l);
}

TEST_F(ListTest, KeyedListSurvivesGrowthInAnyKeyOrderAndFailedGrowth) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(0, sizeof(Rec), 1, 1, 0, &l), 0);
  for (int i = 0; i < 500; ++i) {
    // 1009 is prime and does not divide 7919, so keys repeat only after 1009 steps and these 500
    // are all different. The order jumps about: 0, 856, 703 and so on.
    int32_t key = (i * 7919) % 1009;  // scattered keys
    Rec r{key, i, 0};
    ASSERT_EQ(JkListSet(l, key, &r), 0);
  }
  EXPECT_EQ(l->count, 500);
  // The smallest key is 0, from i = 0, so -1 lets the first comparison pass; after that, strict
  // growth also rules out a key seen twice.
  int32_t prev = -1;
  JsListItr it;
  JkListItrInit2(l, 0, &it);
  Rec* p = nullptr;
  int seen = 0;
  while (JkListItrPtr(&it, &p) == 0) {
    EXPECT_GT(it.pos, prev);
    EXPECT_EQ(p->a, it.pos);
    prev = it.pos;
    ++seen;
  }
  EXPECT_EQ(seen, 500);

  // Fill to capacity, then make the growth fail: nothing changes.
  while (l->count < l->capacity) {
    Rec r{0, 0, 0};
    // The scattered keys stay below 1009 and the count rises with each set, so each key here is
    // new and the loop ends exactly at capacity.
    ASSERT_EQ(JkListSet(l, 5000 + l->count, &r), 0);
  }
  int count = l->count;
  long blocks = JkMemTestLiveBlocks();
  // Growth has to fail whether its first or its second allocation is refused, so this expects a
  // keyed list to make at least two when it grows. Merging them into one block would make the
  // second round succeed and the test fail.
  for (int failAt = 1; failAt <= 2; ++failAt) {
    JkMemTestFailAt(failAt);
    Rec r{1, 1, 1};
    EXPECT_EQ(JkListSet(l, -5, &r), 1);
    JkMemTestFailAt(0);
    EXPECT_EQ(l->count, count);
    EXPECT_EQ(JkMemTestLiveBlocks(), blocks);
    Rec got{};
    // The new key must not be findable either: a half-finished growth that entered it without
    // raising the count would show here.
    EXPECT_EQ(JkListGet(l, -5, &got), 1);
  }
  JkListDel(&l);
}

TEST_F(ListTest, IteratorStartsAtTheStartPositionAndStaysAtTheEnd) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  // v serves as index and value, so a value read by the iterator is also its position; five
  // elements take the list past its capacity of 4.
  for (int32_t v = 0; v < 5; ++v) JkListSet(l, v, &v);
  JsListItr it;
  ASSERT_EQ(JkListItrInit2(l, 3, &it), 0);
  // JkListItrInit2 only notes where to begin; started stays null until the first step, which then
  // yields the start position itself and not the one after it.
  EXPECT_EQ(it.started, nullptr);
  int32_t x = 0;
  ASSERT_EQ(JkListItr(&it, &x), 0);
  EXPECT_EQ(x, 3);
  EXPECT_NE(it.started, nullptr);
  ASSERT_EQ(JkListItr(&it, &x), 0);
  EXPECT_EQ(x, 4);
  // -1 means the end of the list, while 1 is a refused call, as for the negative start position
  // below. A loop that tests only for non-zero treats both alike.
  EXPECT_EQ(JkListItr(&it, &x), -1);
  EXPECT_EQ(JkListItr(&it, &x), -1) << "the end is sticky";
  EXPECT_EQ(JkListItrInit2(l, -1, &it), 1);
  EXPECT_EQ(JkListItrInit2(nullptr, 0, &it), 0);
  EXPECT_EQ(JkListItr(&it, &x), -1) << "a null list has nothing to walk";

  // A cleared iterator walks from position 0.
  JsListItr cleared{};
  int32_t* p = nullptr;
  std::vector<int32_t> got;
  while (JkLstGetNxtPtr(l, &cleared, &p) == 0) got.push_back(*p);
  EXPECT_EQ(got, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  JkListDel(&l);
}

TEST_F(ListTest, DelValRemovesEveryEqualElement) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  for (int32_t v : {1, 2, 1, 3, 1}) JkListSet(l, l->count, &v);
  int32_t one = 1;
  ASSERT_EQ(JkListDelVal(l, &one), 0);
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{2, 3}));
  int32_t* p = nullptr;
  JkListGetPtr(l, 0, &p);
  // p points at the 2 in slot 0. Once that is removed, 3 slides into the slot, and a comparison
  // that still read through p would match and delete it too, so the value has to be kept apart
  // from the storage.
  ASSERT_EQ(JkListDelVal(l, p), 0) << "the value may be one of the list's own";
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{3}));
  int32_t absent = 9;
  EXPECT_EQ(JkListDelVal(l, &absent), 0);
  JkListDel(&l);
}

TEST_F(ListTest, LinkedNodeOpsInsertAndRemoveByPosition) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(1, 4, 2, 2, 0, &l), 0);
  for (int32_t v : {1, 2, 3}) ASSERT_EQ(JkLnkLstInsNode(l, l->count, &v), 0);
  // Inserting at 0 gives 0, 1, 2, 3; deleting position 2 then takes out the value 2. Three nodes
  // are left, which makes position 3 the first invalid one below.
  int32_t z = 0;
  ASSERT_EQ(JkLnkLstInsNode(l, 0, &z), 0);
  ASSERT_EQ(JkLnkLstDelNode(l, 2), 0);
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{0, 1, 3}));
  EXPECT_EQ(JkLnkLstDelNode(l, 3), 1);
  JkListDel(&l);
}

TEST_F(ListTest, ListOfListsDeletesInnerListsToo) {
  JsListObj* outer = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsListObj*), 2, 2, 0, &outer), 0);
  // Each element is a list pointer, so JkListSet gets the address of inner and copies the pointer.
  // The outer list then holds the only reference, and an inner list left behind shows as a leak in
  // TearDown.
  for (int i = 0; i < 3; ++i) {
    JsListObj* inner = nullptr;
    ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &inner), 0);
    ASSERT_EQ(JkListSet(outer, i, &inner), 0);
  }
  ASSERT_EQ(JkListOfListDel(&outer), 0);
  EXPECT_EQ(outer, nullptr);
  JsListObj* wrong = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &wrong), 0);
  // Four bytes cannot hold a pointer on a 64-bit platform, so the call is refused before any
  // element is followed. The list stays with the caller, who deletes it in the plain way.
  EXPECT_EQ(JkListOfListDel(&wrong), 1) << "elements that cannot be lists";
  JkListDel(&wrong);
}

TEST_F(ListTest, ConvertKeyedToArrayGivesEachValueOnceInKeyOrder) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 5, 5, 0, &l), 0);
  for (int32_t k : {9, 2, 5, 2}) JkListSet(l, k, &k);
  // JkListConvert comes in two argument orders, kind first with the list, or the list's address
  // first; both are used here and both change the list in place.
  ASSERT_EQ(JkListConvert(2, l), 0);
  EXPECT_EQ(l->kind, 2);
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{2, 5, 9}));
  int32_t v = 11;
  ASSERT_EQ(JkListSet(l, 3, &v), 0) << "now an array: index = count appends";
  // Going back to keyed does not bring back the keys 2, 5 and 9. The array's positions become the
  // keys, so the four elements now stand under 0 to 3.
  ASSERT_EQ(JkListConvert(&l, 0), 0);
  EXPECT_EQ(Keys(l), (std::vector<int32_t>{0, 1, 2, 3}));
  ASSERT_EQ(JkListConvert(&l, 3), 0);
  EXPECT_EQ(l->kind, 3);
  EXPECT_EQ(JkListConvert(7, l), 1);
  EXPECT_EQ(JkListConvert(2, static_cast<JsListObj*>(nullptr)), 0);
  JkListDel(&l);
}

TEST_F(ListTest, ConvertToKeyedFailsCleanlyWithoutMemory) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  int32_t v = 1;
  JkListSet(l, 0, &v);
  JkMemTestFailAt(1);
  // The kind and the elements must both be as before: a header changed to kind 0 ahead of the
  // allocation would leave array data to be read as keyed.
  EXPECT_EQ(JkListConvert(0, l), 1);
  EXPECT_EQ(l->kind, 2);
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{1}));
  JkListDel(&l);
}

TEST_F(ListTest, CnvrtMakesANewListAndKeepsTheOld) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  for (int32_t v = 0; v < 3; ++v) JkListSet(l, v, &v);
  JsListObj* c = nullptr;
  // Unlike JkListConvert this leaves the source alone, so there are two lists to delete
  // afterwards.
  ASSERT_EQ(JkListCnvrt(l, 3, &c), 0);
  EXPECT_EQ(c->kind, 3);
  EXPECT_EQ(l->kind, 2);
  EXPECT_EQ(Ints(c), Ints(l));
  JkListDel(&l);
  JkListDel(&c);
}

TEST_F(ListTest, HashConvertListAppendsValuesOrMakesTheList) {
  JsListObj* h = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 5, 5, 0, &h), 0);
  for (int32_t k : {30, 10, 20, 10}) JkListSet(h, k, &k);
  JsListObj* out = nullptr;
  // A null out asks for a new list, which the caller then owns; a non-null one is added to, so the
  // second call raises the count from 3 to 6 without removing duplicates.
  ASSERT_EQ(HashConvertList(h, &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Ints(out), (std::vector<int32_t>{10, 20, 30}));
  ASSERT_EQ(HashConvertList(h, &out), 0);
  EXPECT_EQ(out->count, 6) << "appends to an existing list";
  JsListObj* wrong = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 1, 1, 0, &wrong), 0);
  // The target's 8-byte elements do not match the source's 4-byte values. Nothing may be appended
  // before that is noticed, hence the count of 0.
  EXPECT_EQ(HashConvertList(h, &wrong), 1);
  EXPECT_EQ(wrong->count, 0);
  JkListDel(&wrong);
  JkListDel(&h);
  JkListDel(&out);
}

TEST_F(ListTest, CnvrtArrMovesElementsOutAndWrapArrTakesThemBack) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(Rec), 2, 2, 0, &l), 0);
  for (int i = 0; i < 5; ++i) {
    Rec r{i, i, static_cast<double>(i)};
    JkListSet(l, i, &r);
  }
  int n = 0;
  Rec* arr = nullptr;
  // 4 is not the size of Rec, so the call fails and the elements stay in the list; with -1 in that
  // place the next call converts the same list.
  EXPECT_EQ(JkListCnvrtArr(4, l, &n, &arr), 1) << "the caller's record size is checked";
  ASSERT_EQ(JkListCnvrtArr(-1, l, &n, &arr), 0);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(arr[4].a, 4);
  EXPECT_EQ(l->count, 0) << "the elements left the list";
  JkListDel(&l);

  // The list takes over arr, which must not be freed or used by the caller from here on, because
  // growth may move it.
  ASSERT_EQ(JkListWrapArr(sizeof(Rec), n, 5, arr, &l), 0);
  EXPECT_EQ(l->count, 5);
  Rec r{9, 9, 9};
  ASSERT_EQ(JkListSet(l, 5, &r), 0) << "the wrapped array grows";
  Rec got{};
  ASSERT_EQ(JkListGet(l, 2, &got), 0);
  EXPECT_EQ(got.a, 2);
  // This form takes no record size. It hands the storage back, so array and list are released
  // separately below.
  ASSERT_EQ(JkListCnvrtArr(l, &n, &arr), 0);
  EXPECT_EQ(n, 6);
  JkMemFree(&arr);
  JkListDel(&l);
  // Three elements are claimed but no array is given.
  EXPECT_EQ(JkListWrapArr(4, 3, 1, nullptr, &l), 1);
}

TEST_F(ListTest, WrapArrFailureLeavesTheArrayWithTheCaller) {
  int32_t* arr = nullptr;
  ASSERT_EQ(JkMemAlloc(3 * sizeof(int32_t), &arr), 0);
  JsListObj* l = nullptr;
  JkMemTestFailAt(1);
  EXPECT_EQ(JkListWrapArr(4, 3, 1, arr, &l), 1);
  EXPECT_EQ(l, nullptr);
  // Freed here because a failed wrap has not taken the array over; were it released inside
  // JkListWrapArr as well, this would be a second free.
  JkMemFree(&arr);
}

TEST_F(ListTest, GetArrayGivesTheStorage) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &l), 0);
  // A non-null start value shows that the call writes null for an empty list and still reports
  // success.
  int32_t* arr = reinterpret_cast<int32_t*>(1);
  ASSERT_EQ(JkListGetArray(l, &arr), 0);
  EXPECT_EQ(arr, nullptr);
  for (int32_t k : {8, 4}) JkListSet(l, k, &k);
  ASSERT_EQ(JkListGetArray(l, &arr), 0);
  // The keys were set as 8, then 4, yet the storage has them in key order. The pointer belongs to
  // the list, so it is not freed here.
  EXPECT_EQ(arr[0], 4);
  EXPECT_EQ(arr[1], 8);
  JkListDel(&l);
}

int CmpInt(const void* a, const void* b) {
  int32_t x = *static_cast<const int32_t*>(a), y = *static_cast<const int32_t*>(b);
  // Two comparisons in place of x - y, which overflows when the values are far apart, such as
  // INT32_MIN and 1.
  return (x > y) - (x < y);
}
// Works because a is the first member of Rec, so a pointer to the record is also a pointer to its
// a.
int CmpRecA(const void* a, const void* b) { return CmpInt(a, b); }

TEST_F(ListTest, SortIsStableAndSearchFindsTheFirstMatch) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(Rec), 4, 4, 0, &l), 0);
  // b records the original index. The 5s stand at 0, 4 and 8 and the 1s at 1 and 3, so rising b
  // within equal a proves the sort stable.
  const int32_t keys[] = {5, 1, 4, 1, 5, 9, 2, 6, 5, 3};
  for (int i = 0; i < 10; ++i) {
    Rec r{keys[i], i, 0};
    JkListSet(l, i, &r);
  }
  ASSERT_EQ(JkListSort(l, CmpRecA), 0);
  Rec prev{-1, -1, 0};
  for (int i = 0; i < 10; ++i) {
    Rec r{};
    JkListGet(l, i, &r);
    EXPECT_LE(prev.a, r.a);
    if (prev.a == r.a) {
      EXPECT_LT(prev.b, r.b) << "equal keys keep their order";
    }
    prev = r;
  }
  Rec key{5, 0, 0};
  int pos = 0;
  // The list has just been sorted with the same comparison that the search uses. Of the three 5s
  // the one with b = 0 must be found, since it comes first after a stable sort.
  ASSERT_EQ(JkListSrch(l, nullptr, &key, CmpRecA, &pos), 0);
  Rec r{};
  JkListGet(l, pos, &r);
  EXPECT_EQ(r.a, 5);
  EXPECT_EQ(r.b, 0) << "first of the equal run";
  key.a = 7;
  // A key that is absent is no failure: the call returns 0 and reports the position -1, so callers
  // have to test the position too.
  ASSERT_EQ(JkListSrch(l, nullptr, &key, CmpRecA, &pos), 0);
  EXPECT_EQ(pos, -1);
  JkListDel(&l);
}

TEST_F(ListTest, SearchThroughASortIndex) {
  JsListObj* l = nullptr;
  JsListObj* idx = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &idx), 0);
  for (int32_t v : {30, 10, 20}) JkListSet(l, l->count, &v);
  for (int32_t p : {1, 2, 0}) JkListSet(idx, idx->count, &p);  // 10, 20, 30
  int pos = -5;
  int32_t key = 20;
  ASSERT_EQ(JkListSrch(l, idx, &key, CmpInt, &pos), 0);
  // The answer is the position in l, not in idx: 20 is second in sorted order, but idx[1] is 2,
  // where l holds it.
  EXPECT_EQ(pos, 2);
  key = 30;
  ASSERT_EQ(JkListSrch(l, idx, &key, CmpInt, &pos), 0);
  EXPECT_EQ(pos, 0);
  // Slot 1 now names position 7 in a list of three elements, which has to be caught before
  // anything is read there.
  int32_t bad = 7;
  JkListSet(idx, 1, &bad);
  EXPECT_EQ(JkListSrch(l, idx, &key, CmpInt, &pos), 1) << "a sort index naming no element";
  JkListDel(&l);
  JkListDel(&idx);
}

TEST_F(ListTest, SortFailureWithoutMemoryKeepsTheOrder) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  for (int32_t v : {3, 1, 2}) JkListSet(l, l->count, &v);
  JkMemTestFailAt(1);
  EXPECT_EQ(JkListSort(l, CmpInt), 1);
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{3, 1, 2}));
  JsListObj* keyed = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &keyed), 0);
  EXPECT_EQ(JkListSort(keyed, CmpInt), 1) << "a keyed list is ordered by its keys";
  JkListDel(&keyed);
  JkListDel(&l);
}

TEST_F(ListTest, CopyUniqueFillReverse) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &l), 0);
  // Five values offered, three kept: a value already present is dropped without an error, and the
  // first occurrence fixes the order.
  for (int32_t v : {1, 2, 1, 3, 2}) ASSERT_EQ(JkListSetUnique(l, &v), 0);
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{1, 2, 3}));
  JsListObj* c = nullptr;
  ASSERT_EQ(JkListCopy(l, &c), 0);
  ASSERT_EQ(JkListRvrs(l), 0);
  EXPECT_EQ(Ints(l), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(Ints(c), (std::vector<int32_t>{1, 2, 3})) << "the copy has its own storage";
  int32_t seven = 7;
  // The last argument becomes the new count, whatever the list held: 3 elements grow to 6, then
  // shrink to 2. A null value fills with zeros.
  ASSERT_EQ(JkListFill(c, &seven, 6), 0);
  EXPECT_EQ(Ints(c), (std::vector<int32_t>(6, 7)));
  ASSERT_EQ(JkListFill(c, nullptr, 2), 0);
  EXPECT_EQ(Ints(c), (std::vector<int32_t>{0, 0}));
  JsListObj* nc = reinterpret_cast<JsListObj*>(1);
  ASSERT_EQ(JkListCopy(nullptr, &nc), 0);
  EXPECT_EQ(nc, nullptr);
  JkListDel(&l);
  JkListDel(&c);
}

TEST_F(ListTest, CopyOfAKeyedListKeepsItsKeys) {
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 2, 2, 0, &l), 0);
  for (int32_t k : {4, 2}) JkListSet(l, k, &k);
  JsListObj* c = nullptr;
  ASSERT_EQ(JkListCopy(l, &c), 0);
  // A copy made by appending the values one by one would come out under 0 and 1; the keys 2 and 4
  // have to be carried over.
  EXPECT_EQ(Keys(c), (std::vector<int32_t>{2, 4}));
  JkListDel(&l);
  JkListDel(&c);
}

// Every allocation point of a sequence of list operations, failed in turn:
// each failure is reported, and nothing leaks.
TEST_F(ListTest, EveryAllocationFailureIsCleanInAWholeSequence) {
  auto run = [](bool* ok) {
    *ok = true;
    JsListObj* l = nullptr;
    JsListObj* c = nullptr;
    if (JkListMk(0, 300, 1, 1, 0, &l) != 0) return;  // elements larger than the inline copy
    char rec[300] = {};
    // Keys run down from 10 to 5, so each new entry sorts ahead of those already there; starting
    // at capacity 1, the list also grows along the way.
    for (int k = 0; k < 6 && *ok; ++k)
      if (JkListSet(l, 10 - k, rec) != 0) *ok = false;
    if (*ok && JkListCopy(l, &c) != 0) *ok = false;
    if (*ok && JkListConvert(2, c) != 0) *ok = false;
    if (*ok && JkListIns(c, 0, rec) != 0) *ok = false;
    if (*ok && JkListConvert(0, c) != 0) *ok = false;
    // Reached after any failure past the first JkListMk; c may still be null, which JkListDel
    // accepts.
    JkListDel(&l);
    JkListDel(&c);
  };
  long start = JkMemTestLiveBlocks();
  // A first run without failures counts the allocations, and the loop then refuses each in turn.
  // This needs run to allocate in the same sequence each time, so nothing in it may depend on an
  // earlier run.
  long n0 = JkMemTestAllocCount();
  bool ok = false;
  run(&ok);
  ASSERT_TRUE(ok);
  long points = JkMemTestAllocCount() - n0;
  ASSERT_GT(points, 3);
  for (long k = 1; k <= points; ++k) {
    JkMemTestFailAt(k);
    run(&ok);
    JkMemTestFailAt(0);
    EXPECT_EQ(JkMemTestLiveBlocks(), start) << "failing allocation " << k;
  }
}

// Global because the guards are given a plain function, which has nowhere else to keep a result.
// Adding up a instead of counting calls shows which records were visited.
int gPurged = 0;
int PurgeRec(Rec* r) {
  gPurged += r->a;
  return 0;
}

TEST_F(ListTest, OwnerGuardCleansThenDeletesOrEmpties) {
  gPurged = 0;
  {
    JsListObj* l = nullptr;
    ASSERT_EQ(JkListMk(2, sizeof(Rec), 2, 2, 0, &l), 0);
    for (int i = 1; i <= 3; ++i) {
      Rec r{i, 0, 0};
      JkListSet(l, l->count, &r);
    }
    // Declared after l so that it is destroyed first, while the address it was given is still
    // valid. Its clean-up sees 1, 2 and 3, hence the 6.
    JkListOwnerFree guard(&l, PurgeRec);
  }
  EXPECT_EQ(gPurged, 6);

  JsListObj* kept = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(Rec), 2, 2, 0, &kept), 0);
  Rec r{5, 0, 0};
  JkListSet(kept, 0, &r);
  { JkListOwnerFree496 guard(&kept, PurgeRec, 1); }
  // The 6 from the first block plus the 5 of this single record.
  EXPECT_EQ(gPurged, 11);
  ASSERT_NE(kept, nullptr) << "the keep flag only empties";
  EXPECT_EQ(kept->count, 0);
  JkListDel(&kept);

  gPurged = 0;
  int before = JkErrTestCount();
  {
    JsListObj* l = nullptr;
    ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &l), 0);
    int32_t v = 1;
    JkListSet(l, 0, &v);
    // The elements are 4 bytes wide and PurgeRec expects a whole Rec, so calling it would read
    // past each element. One error is logged, no clean-up runs, and TearDown still requires the
    // list to be gone.
    JkListOwnerFree guard(&l, PurgeRec);  // records of another size
  }
  EXPECT_EQ(gPurged, 0) << "a size mismatch ends the walk";
  EXPECT_EQ(JkErrTestCount(), before + 1);
  {
    JsListObj* l = nullptr;
    ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &l), 0);
    // Without a clean-up function the list is simply deleted; a guard given no list address has
    // nothing to do.
    JkListOwnerFree guard(&l, nullptr);
    JkListOwnerFree none(static_cast<JsListObj**>(nullptr));
  }
}

}  // namespace
