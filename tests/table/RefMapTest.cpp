// Reference maps and sets: storage, removal of emptied bases, iteration,
// listing, and their answers to bad input.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "core/JkMem.h"
#include "query/RefMap.h"
#include "query/RefSet.h"

namespace {

// Each test gets a fresh map of double values, and TearDown proves that nothing it allocated
// outlives the map. The tests work through the public calls and look inside the map with Inner,
// because a base is a list of its own that must come and go with its values.
class RefMap : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests may use map without checking
  // it for null.
  void SetUp() override { ASSERT_EQ(JkRefMapMk(sizeof(double), &map), 0); }
  void TearDown() override {
    EXPECT_EQ(JkRefMapDel(&map), 0);
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  // The ASSERT returns from this helper only, so a failed store is reported but the calling test
  // runs on.
  void Set(JsXRef2 k, double v) { ASSERT_EQ(JkRefMapSetUnsafe(map, &k, &v), 0); }
  // Gives the list held for a base, or null both when the base has no entry and when its entry
  // holds a null pointer. The list still belongs to the map, so callers must not free it.
  JsListObj* Inner(int base) {
    JsListObj* inner = nullptr;
    return JkListGet(map, base, &inner) == 0 ? inner : nullptr;
  }
  // The initializer runs before SetUp, so the baseline leaves out the map's own blocks. Taking it
  // after the map was made would break the comparison in TearDown.
  const long live = JkMemTestLiveBlocks();
  JsListObj* map = nullptr;
};

TEST(RefMapMk, ValueSizeBelowOneFailsAndLeavesNull) {
  for (int size : {0, -3}) {
    // The pointer starts out non-null, so finding null afterwards shows that the failing call
    // wrote it.
    JsListObj stale{};
    JsListObj* map = &stale;
    EXPECT_EQ(JkRefMapMk(size, &map), 1);
    EXPECT_EQ(map, nullptr);
  }
}

// A map is an ordinary list whose elements are pointers to per-base lists. The size of the stored
// values therefore cannot be in elemSize and is kept in extra, from where Set({3, 7}, ...) can
// give the list of base 3 elements of sizeof(double).
TEST_F(RefMap, OuterListIsKeyedOfPointersWithTheValueSize) {
  EXPECT_EQ(map->kind, 0);
  EXPECT_EQ(map->elemSize, static_cast<int>(sizeof(JsListObj*)));
  EXPECT_EQ(map->capacity, 5);
  EXPECT_EQ(map->extra, static_cast<int>(sizeof(double)));
}

TEST_F(RefMap, StoreGetAndOverwrite) {
  Set({3, 7}, 1.5);
  Set({3, 7}, 2.5);
  double v = 0;
  const JsXRef2 k{3, 7};
  ASSERT_EQ(JkRefMapGet(map, &k, &v), 0);
  EXPECT_EQ(v, 2.5);
  void* p = nullptr;
  ASSERT_EQ(JkRefMapGetPtr(map, &k, &p), 0);
  EXPECT_EQ(*static_cast<double*>(p), 2.5);
  ASSERT_NE(Inner(3), nullptr);
  EXPECT_EQ(Inner(3)->elemSize, static_cast<int>(sizeof(double)));
  EXPECT_EQ(Inner(3)->count, 1);
  // The two ways to miss: {3, 8} has a base but no such second index, while {4, 7} has no base at
  // all.
  const JsXRef2 absent[] = {{3, 8}, {4, 7}};
  for (const JsXRef2& a : absent) {
    EXPECT_EQ(JkRefMapGet(map, &a, &v), 1);
    // Pointed at v again before each call, so that null must come from the failed lookup and not
    // from the round before.
    p = &v;
    EXPECT_EQ(JkRefMapGetPtr(map, &a, &p), 1);
    EXPECT_EQ(p, nullptr);
  }
}

TEST_F(RefMap, LastValueRemovedTakesTheBaseWithIt) {
  Set({3, 7}, 1.0);
  const JsXRef2 k{3, 7};
  ASSERT_EQ(JkRefMapDelElem(map, &k), 0);
  EXPECT_EQ(JkRefMapContainsBase(map, 3), 0);
  EXPECT_EQ(Inner(3), nullptr);
  EXPECT_EQ(map->count, 0);
}

// The same inner pointer before and after shows that the list is edited in place. Only the removal
// of its last value drops it.
TEST_F(RefMap, RemovingOneOfSeveralValuesKeepsTheBase) {
  Set({3, 7}, 1.0);
  Set({3, 9}, 2.0);
  JsListObj* inner = Inner(3);
  const JsXRef2 k{3, 7};
  ASSERT_EQ(JkRefMapDelElem(map, &k), 0);
  EXPECT_EQ(Inner(3), inner);
  EXPECT_EQ(JkRefMapContainsBase(map, 3), 1);
  double v = 0;
  const JsXRef2 k9{3, 9};
  ASSERT_EQ(JkRefMapGet(map, &k9, &v), 0);
  EXPECT_EQ(v, 2.0);
}

TEST_F(RefMap, DelBaseDropsEveryValueOfTheBase) {
  Set({2, 1}, 1.0);
  Set({2, 4}, 2.0);
  Set({5, 0}, 3.0);
  ASSERT_EQ(JkRefMapDelBase(map, 2), 0);
  EXPECT_EQ(JkRefMapContainsBase(map, 2), 0);
  EXPECT_EQ(JkRefMapContainsBase(map, 5), 1);
  // The base went with the first call, so a second removal finds nothing and answers 1, the same
  // as for a null map.
  EXPECT_EQ(JkRefMapDelBase(map, 2), 1);
  EXPECT_EQ(JkRefMapDelBase(nullptr, 5), 1);
}

// A base counts as present only if its entry points to a list. Storing under {4, 2} has to replace
// the null pointer with a new list, not write through it.
TEST_F(RefMap, AnEntryWithoutAListIsTreatedAsAbsent) {
  JsListObj* none = nullptr;
  ASSERT_EQ(JkListSet(map, 4, &none), 0);
  EXPECT_EQ(JkRefMapContainsBase(map, 4), 0);
  Set({4, 2}, 6.0);
  EXPECT_EQ(JkRefMapContainsBase(map, 4), 1);
}

TEST_F(RefMap, IterationDeliversEachValueOnceThenEnds) {
  Set({5, 1}, 51.0);
  Set({2, 3}, 23.0);
  Set({2, 0}, 20.0);
  JsListObj* none = nullptr;
  ASSERT_EQ(JkListSet(map, 3, &none), 0);  // an entry without a list is passed over
  // Two cursors are needed, one over the bases and one over the values of the current base. They
  // have to be kept together from one step to the next.
  JsListItr outer{}, inner{};
  ASSERT_EQ(JkRefMapItrInit(map, JK_REF_ITR_FWD, &outer, &inner), 0);
  std::map<std::pair<int, int>, double> seen;
  JsXRef2 key{};
  double v = 0;
  int st = 0;
  // A step answers 0 when it delivered a value. The loop stops on any other answer, so the check
  // after it is what tells the end (negative) from an error (positive).
  while ((st = JkRefMapItr(&outer, &inner, &key, &v)) == 0) {
    EXPECT_TRUE(seen.insert({{key.a, key.b}, v}).second);
  }
  EXPECT_LT(st, 0);
  const std::map<std::pair<int, int>, double> want = {{{2, 0}, 20.0}, {{2, 3}, 23.0}, {{5, 1}, 51.0}};
  EXPECT_EQ(seen, want);
  // The step that finds the end leaves the last key alone. It is {5, 1} although that was stored
  // first, so bases are walked by index and not in order of insertion.
  EXPECT_EQ(key.a, 5);
  EXPECT_EQ(key.b, 1);
  // The end is answered again.
  void* p = &v;
  EXPECT_LT(JkRefMapItrPtr(&outer, &inner, &key, &p), 0);
  EXPECT_EQ(p, nullptr);
}

// When no value was ever delivered, the key becomes {-1, -1}, a pair that cannot be stored. A null
// map is a valid empty map to the iterator, whereas a null cursor is an error and answers 1.
TEST_F(RefMap, EmptyAndNullMapsEndAtTheFirstStep) {
  JsListItr outer{}, inner{};
  JsXRef2 key{};
  void* p = nullptr;
  ASSERT_EQ(JkRefMapItrInit(map, JK_REF_ITR_FWD, &outer, &inner), 0);
  EXPECT_LT(JkRefMapItrPtr(&outer, &inner, &key, &p), 0);
  EXPECT_EQ(key, (JsXRef2{-1, -1}));
  // Cleared between calls so that each one has to write the -1 pair itself.
  key = {};
  ASSERT_EQ(JkRefMapItrInit(nullptr, JK_REF_ITR_FWD, &outer, &inner), 0);
  EXPECT_EQ(JkRefMapItrPtr(&outer, &inner, &key, &p), -1);
  EXPECT_EQ(key, (JsXRef2{-1, -1}));
  key = {};
  EXPECT_EQ(JkRefMapItrPtr(nullptr, &inner, &key, &p), 1);
  EXPECT_EQ(key, (JsXRef2{-1, -1}));
  EXPECT_EQ(JkRefMapItrInit(map, 1, &outer, &inner), 1);
}

TEST_F(RefMap, NullArgumentsAnswerOneAndLookupsZero) {
  const JsXRef2 k{1, 1};
  const double v = 1;
  double out = 0;
  void* p = &out;
  EXPECT_EQ(JkRefMapSetUnsafe(nullptr, &k, &v), 1);
  EXPECT_EQ(JkRefMapSetUnsafe(map, nullptr, &v), 1);
  EXPECT_EQ(JkRefMapSetUnsafe(map, &k, nullptr), 1);
  EXPECT_EQ(JkRefMapGet(nullptr, &k, &out), 1);
  EXPECT_EQ(JkRefMapGet(map, nullptr, &out), 1);
  EXPECT_EQ(JkRefMapGetPtr(map, nullptr, &p), 1);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(JkRefMapDelElem(nullptr, &k), 1);
  EXPECT_EQ(JkRefMapDelElem(map, nullptr), 1);
  EXPECT_EQ(JkRefMapContainsBase(nullptr, 1), 0);
  // None of the refused stores may leave a base behind.
  EXPECT_EQ(map->count, 0);
}

TEST_F(RefMap, NegativeIndicesAreNotStored) {
  // The walk starts at index 0: a value under a negative index could never
  // be delivered.
  const double v = 1;
  // Each pair has one bad index. With {0, -2} the base itself is valid, so the count of 0 also
  // shows that no empty list was created for base 0.
  for (JsXRef2 k : {JsXRef2{-1, 0}, JsXRef2{0, -2}}) EXPECT_EQ(JkRefMapSetUnsafe(map, &k, &v), 1);
  EXPECT_EQ(map->count, 0);
}

TEST_F(RefMap, AFailedStoreLeavesTheMapAsItWas) {
  Set({1, 1}, 1.0);
  const double v = 2;
  // Round n makes the nth allocation fail, which moves the failure one step deeper into the store
  // each time. The base is new in every round (11, 12, ...), so each store needs a new inner list.
  // The first store that succeeds has fewer than n allocations and ends the loop.
  for (long n = 1; n <= 6; ++n) {
    const JsXRef2 k{static_cast<int>(10 + n), 1};
    JkMemTestFailAt(n);
    const int st = JkRefMapSetUnsafe(map, &k, &v);
    // Switched off before the checks, so that no later call meets the planned failure.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(JkRefMapContainsBase(map, k.a), 0) << n;
  }
  EXPECT_EQ(JkRefMapContainsBase(map, 1), 1);
}

// Holds the three lists a test may create, so that a test can stop at a failed ASSERT and still
// have them freed before the blocks are counted. The pair list stays with the fixture after a set
// is made from it.
class RefSet : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(JkRefSetDel(&set), 0);
    EXPECT_EQ(set, nullptr);
    JkListDel(&pairs);
    JkListDel(&refs);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  void Pairs(std::vector<JsXRef2> v) {
    ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 4, 4, 0, &pairs), 0);
    // Storing at index count appends, which keeps duplicates and negative pairs just as the test
    // wrote them.
    for (const JsXRef2& r : v) ASSERT_EQ(JkListSet(pairs, pairs->count, &r), 0);
  }
  // Copies the listing into a vector for comparison. A null list reads as empty.
  std::vector<JsXRef2> Refs() {
    std::vector<JsXRef2> v;
    for (int i = 0; refs && i < refs->count; ++i) v.push_back(static_cast<JsXRef2*>(refs->data)[i]);
    return v;
  }
  const long live = JkMemTestLiveBlocks();
  JsListObj* set = nullptr;
  JsListObj* pairs = nullptr;
  JsListObj* refs = nullptr;
};

// Of the six pairs two have a negative index and one is a repeat, which leaves {0, 0}, {1, 2} and
// {1, 4} under two bases. Hence count is 2: it counts bases, not members.
TEST_F(RefSet, MkTakesTheListAndSkipsNegativePairs) {
  Pairs({{1, 4}, {-1, 2}, {1, -3}, {0, 0}, {1, 2}, {1, 4}});
  ASSERT_EQ(JkRefSetMk(pairs, &set), 0);
  EXPECT_EQ(set->kind, 0);
  EXPECT_EQ(set->elemSize, 8);
  EXPECT_EQ(JkRefSetContains(set, 1, 4), 1);
  EXPECT_EQ(JkRefSetContains(set, 1, 2), 1);
  EXPECT_EQ(JkRefSetContains(set, 0, 0), 1);
  EXPECT_EQ(JkRefSetContains(set, 1, 3), 0);
  EXPECT_EQ(JkRefSetContains(set, 2, 0), 0);
  EXPECT_EQ(set->count, 2);
  // A base of -1 asks for the members of all bases. As refs is null, the call makes the list
  // itself.
  ASSERT_EQ(JkRefSetGetRefs(set, -1, JK_REF_ITR_FWD, &refs), 0);
  EXPECT_EQ(Refs(), (std::vector<JsXRef2>{{0, 0}, {1, 2}, {1, 4}}));
  EXPECT_EQ(refs->kind, 2);
  EXPECT_EQ(refs->capacity, 10);
}

TEST_F(RefSet, AddIgnoresNegativesAndReportsNewMembers) {
  ASSERT_EQ(JkRefSetMk(nullptr, &set), 0);
  // Starts at 7 so that the 0 expected next must have been written by the call.
  int added = 7;
  // Unlike a map store, which answers 1, adding a negative index succeeds and does nothing. Only
  // added tells the caller that no member came in.
  EXPECT_EQ(JkRefSetAdd(set, -1, 3, &added), 0);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(JkRefSetAdd(set, 3, -1, &added), 0);
  EXPECT_EQ(set->count, 0);
  EXPECT_EQ(JkRefSetAdd(set, 3, 5, &added), 0);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(JkRefSetAdd(set, 3, 5, &added), 0);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(JkRefSetAdd(nullptr, 3, 5, &added), 1);
}

TEST_F(RefSet, LastMemberRemovedTakesTheBase) {
  ASSERT_EQ(JkRefSetMk(nullptr, &set), 0);
  ASSERT_EQ(JkRefSetAdd(set, 2, 1), 0);
  ASSERT_EQ(JkRefSetAdd(set, 2, 6), 0);
  ASSERT_EQ(JkRefSetDelRef(set, 2, 1), 0);
  EXPECT_EQ(JkRefSetContainsBase(set, 2), 1);
  ASSERT_EQ(JkRefSetDelRef(set, 2, 6), 0);
  EXPECT_EQ(JkRefSetContainsBase(set, 2), 0);
  EXPECT_EQ(set->count, 0);
  EXPECT_EQ(JkRefSetDelRef(set, 2, 6), 1);
  EXPECT_EQ(JkRefSetDelBase(set, 2), 1);
}

TEST_F(RefSet, GetEntsMakesAnEmptySetThatContainsBaseIgnores) {
  ASSERT_EQ(JkRefSetMk(nullptr, &set), 0);
  JsIntSet* ents = nullptr;
  // Asking for the set of a base creates it when there is none, so this lookup changes the outer
  // count from 0 to 1.
  ASSERT_EQ(JkRefSetGetEnts(set, 4, &ents), 0);
  ASSERT_NE(ents, nullptr);
  EXPECT_EQ(set->count, 1);
  EXPECT_EQ(JkRefSetContainsBase(set, 4), 0);
  // An empty per-base set adds nothing to a listing.
  ASSERT_EQ(JkRefSetGetRefs(set, -1, JK_REF_ITR_FWD, &refs), 0);
  EXPECT_EQ(refs, nullptr);
  ASSERT_EQ(JkRefSetGetRefs(set, 4, JK_REF_ITR_FWD, &refs), 0);
  EXPECT_EQ(refs, nullptr);
  // The pointer is the set's own storage, not a copy: a member added through it shows up in
  // JkRefSetContains. It must not be used once the base has been deleted.
  ASSERT_EQ(JkIntSetAdd(ents, 9), 0);
  EXPECT_EQ(JkRefSetContains(set, 4, 9), 1);
  ASSERT_EQ(JkRefSetDelBase(set, 4), 0);
  EXPECT_EQ(set->count, 0);
  EXPECT_EQ(JkRefSetGetEnts(nullptr, 4, &ents), 1);
  EXPECT_EQ(ents, nullptr);
}

TEST_F(RefSet, GetRefsOfOneBaseAppendsToTheCallersList) {
  Pairs({{3, 8}, {3, 1}, {6, 2}});
  ASSERT_EQ(JkRefSetMk(pairs, &set), 0);
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 2, 2, 0, &refs), 0);
  const JsXRef2 first{9, 9};
  ASSERT_EQ(JkListSet(refs, 0, &first), 0);
  ASSERT_EQ(JkRefSetGetRefs(set, 3, JK_REF_ITR_FWD, &refs), 0);
  EXPECT_EQ(Refs(), (std::vector<JsXRef2>{{9, 9}, {3, 1}, {3, 8}}));
  // A base without members is not an error. The call answers 0 and the three entries stay.
  ASSERT_EQ(JkRefSetGetRefs(set, 5, JK_REF_ITR_FWD, &refs), 0);
  EXPECT_EQ(refs->count, 3);
}

TEST_F(RefSet, GetRefsOfANullOrEmptySetLeavesTheListNull) {
  EXPECT_EQ(JkRefSetGetRefs(nullptr, -1, JK_REF_ITR_FWD, &refs), 0);
  ASSERT_EQ(JkRefSetMk(nullptr, &set), 0);
  EXPECT_EQ(JkRefSetGetRefs(set, -1, JK_REF_ITR_FWD, &refs), 0);
  EXPECT_EQ(refs, nullptr);
  EXPECT_EQ(JkRefSetGetRefs(set, -1, JK_REF_ITR_FWD, nullptr), 1);
  EXPECT_EQ(JkRefSetDel(nullptr), 0);
}

// A failed listing must leave refs null. A partial list left behind would be appended to in the
// next round, and the final comparison would then see repeated members.
TEST_F(RefSet, AFailedListingHandsOutNothing) {
  Pairs({{0, 1}, {0, 2}, {1, 3}});
  ASSERT_EQ(JkRefSetMk(pairs, &set), 0);
  for (long n = 1; n <= 8; ++n) {
    JkMemTestFailAt(n);
    const int st = JkRefSetGetRefs(set, -1, JK_REF_ITR_FWD, &refs);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(refs, nullptr) << n;
  }
  EXPECT_EQ(Refs(), (std::vector<JsXRef2>{{0, 1}, {0, 2}, {1, 3}}));
}

TEST_F(RefSet, MkOfPairsOfAnotherSizeFails) {
  ASSERT_EQ(JkListMk(2, sizeof(int), 4, 4, 0, &pairs), 0);
  EXPECT_EQ(JkRefSetMk(pairs, &set), 1);
  // The set is handed out even though the call failed, so the caller still has to delete it, as
  // TearDown does here.
  ASSERT_NE(set, nullptr);
}

}  // namespace
