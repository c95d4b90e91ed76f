// Integer sets and unique-identifier helpers of the core.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/JkId.h"
#include "core/JkIntSet.h"
#include "core/JkList.h"
#include "core/JkMem.h"

namespace {

TEST(JkIntSet, AddContainsDeleteAndKeyList) {
  // Blocks are compared with this count, not with zero, as others may be live already.
  long start = JkMemTestLiveBlocks();
  JsIntSet s;
  ASSERT_EQ(JkIntSetInit(&s), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), start) << "an empty set allocates nothing";
  EXPECT_EQ(JkIntSetContains(&s, 3), 0);
  int added = -1;
  // The second 5 is accepted with status 0 and changes nothing.
  for (int v : {5, -2, 9, 5, 0}) ASSERT_EQ(JkIntSetAdd(&s, v), 0);
  // The optional output tells a new value (1) from one already held (0); the status is 0 for both.
  ASSERT_EQ(JkIntSetAdd(&s, 9, &added), 0);
  EXPECT_EQ(added, 0);
  ASSERT_EQ(JkIntSetAdd(&s, 7, &added), 0);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(JkIntSetContains(&s, -2), 1);
  EXPECT_EQ(JkIntSetContains(&s, 1), 0);
  ASSERT_EQ(JkIntSetDelVal(&s, 5), 0);
  ASSERT_EQ(JkIntSetDelVal(&s, 42), 0) << "an absent value is not an error";
  EXPECT_EQ(JkIntSetContains(&s, 5), 0);
  JsListObj* keys = nullptr;
  ASSERT_EQ(JkIntSetKeyList(&s, &keys), 0);
  // Of -2, 0, 5, 7 and 9 the 5 was deleted. The four left come out in ascending order, whatever
  // the order of adding.
  ASSERT_EQ(keys->count, 4);
  const int32_t want[] = {-2, 0, 7, 9};
  for (int i = 0; i < 4; ++i) {
    int32_t v = 0;
    JkListGet(keys, i, &v);
    EXPECT_EQ(v, want[i]);
  }
  JkListDel(&keys);
  ASSERT_EQ(JkIntSetOptimize(&s), 0);
  EXPECT_EQ(JkIntSetContains(&s, 7), 1);
  // Emptying drops the values; the purge below is what must bring the block count back.
  ASSERT_EQ(JkIntSetEmpty(&s), 0);
  EXPECT_EQ(JkIntSetContains(&s, 7), 0);
  ASSERT_EQ(JkIntSetPurge(&s), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
}

TEST(JkIntSet, ManyValuesInAnyOrder) {
  JsIntSet s;
  JkIntSetInit(&s);
  // 3001 is prime and does not divide 7919, so the 2000 values are distinct and jump about: 0,
  // 1917, 833 and so on.
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(JkIntSetAdd(&s, (i * 7919) % 3001), 0);
  for (int i = 0; i < 2000; ++i) EXPECT_NE(JkIntSetContains(&s, (i * 7919) % 3001), 0);
  // The remainders end at 3000, so this value was never added.
  EXPECT_EQ(JkIntSetContains(&s, 3001), 0);
  JkIntSetPurge(&s);
}

TEST(JkIntSet, FailedAddLeavesTheSetAsItWas) {
  long start = JkMemTestLiveBlocks();
  JsIntSet s;
  JkIntSetInit(&s);
  JkMemTestFailAt(1);
  int added = -1;
  EXPECT_NE(JkIntSetAdd(&s, 1, &added), 0);
  // A failed add overwrites the -1 with 0, so the output is valid on failure too.
  EXPECT_EQ(added, 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
  for (int v = 0; v < 8; ++v) ASSERT_EQ(JkIntSetAdd(&s, v), 0);  // fills the first block
  // The ninth value needs more room. When that allocation fails, the eight values already held
  // must survive.
  JkMemTestFailAt(1);
  EXPECT_NE(JkIntSetAdd(&s, 100), 0);
  EXPECT_EQ(JkIntSetContains(&s, 100), 0);
  for (int v = 0; v < 8; ++v) EXPECT_NE(JkIntSetContains(&s, v), 0);
  JkIntSetPurge(&s);
  EXPECT_EQ(JkMemTestLiveBlocks(), start);
}

TEST(JkIntSet, SetsCanBeElementsOfAKeyedList) {
  JsListObj* byBase = nullptr;
  ASSERT_EQ(JkListMk(0, sizeof(JsIntSet), 5, 5, 0, &byBase), 0);
  JsIntSet s;
  JkIntSetInit(&s);
  JkIntSetAdd(&s, 11);
  ASSERT_EQ(JkListSet(byBase, 3, &s), 0);
  JsIntSet* held = nullptr;
  ASSERT_EQ(JkListGetPtr(byBase, 3, &held), 0);
  EXPECT_EQ(JkIntSetContains(held, 11), 1);
  // The set is purged through the list's element, and before JkListDel, because held points into
  // the list.
  JkIntSetPurge(held);
  JkListDel(&byBase);
}

// The object manager's UID layout, as callers hold it.
struct Uid3 {
  int32_t id0, id1, seq;
};

TEST(JkId, UnsetNullAndSame) {
  Uid3 u{1, 2, 3};
  JsUid* id = reinterpret_cast<JsUid*>(&u);
  EXPECT_EQ(JkIdNull(id), 0);
  ASSERT_EQ(JkIdMinusOne(id), 0);
  EXPECT_EQ(u.id0, -1);
  EXPECT_EQ(u.id1, -1);
  EXPECT_EQ(u.seq, -1);
  EXPECT_EQ(JkIdNull(id), 1) << "the unset value names nothing";
  Uid3 zero{0, 0, 0};
  EXPECT_EQ(JkIdNull(reinterpret_cast<JsUid*>(&zero)), 1);
  // A single nonzero part is enough to name something; only all zeros, all -1 or a null pointer
  // count as null.
  Uid3 partial{0, 0, 1};
  EXPECT_EQ(JkIdNull(reinterpret_cast<JsUid*>(&partial)), 0);
  EXPECT_EQ(JkIdNull(nullptr), 1);
  // c differs from a in seq alone, so all three parts must take part in the comparison.
  Uid3 a{4, 5, 6}, b{4, 5, 6}, c{4, 5, 7};
  EXPECT_EQ(JkIdSame(reinterpret_cast<JsUid*>(&a), reinterpret_cast<JsUid*>(&b)), 1);
  EXPECT_EQ(JkIdSame(reinterpret_cast<JsUid*>(&a), reinterpret_cast<JsUid*>(&c)), 0);
  EXPECT_EQ(JkIdSame(reinterpret_cast<JsUid*>(&a), nullptr), 0);
  EXPECT_NE(JkMemTestLiveBlocks(), -1);
}

}  // namespace
