// List storage of the dimension evaluation records and the release of a
// dimension information record.
#include <gtest/gtest.h>

#include "core/JkMem.h"
#include "dimeval/JsDimInfo.h"

namespace {

// Drives the typed lists through growth, refusal and release, then frees a whole information
// record with lists nested in it. dmVLAlloc makes room for a number of elements beyond count, and
// the tests set count themselves as a user of the list does. A list also carries its kind and
// whether it owns its storage, and both must agree before it may grow.
TEST(DimVList, GrowsInStepsOfFiveZeroedElements) {
  JsDimVList list{};
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 7, &list), 0);
  EXPECT_EQ(list.capacity, 10);
  EXPECT_EQ(list.owned, 1);
  EXPECT_EQ(list.kind, kDmVLLine);
  list.count = 8;
  static_cast<char*>(list.data)[0] = 9;
  // Room is counted from count, not from capacity: 8 + 4 = 12 exceeds 10, so the capacity goes to
  // the next multiple of five, 15.
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 4, &list), 0);
  EXPECT_EQ(list.capacity, 15);
  EXPECT_EQ(static_cast<char*>(list.data)[0], 9);             // kept
  // An element takes 48 bytes here, so this is the very last byte of the fifteenth element.
  EXPECT_EQ(static_cast<char*>(list.data)[14 * 48 + 47], 0);  // new elements zeroed
  ASSERT_EQ(dmVLAlloc(kDmVLLine, 7, &list), 0);               // 8 + 7 fits
  EXPECT_EQ(list.capacity, 15);
  EXPECT_EQ(dmVLAlloc(kDmVLLine, 0, &list), 0);
  EXPECT_EQ(dmVLFree(&list), 0);
  EXPECT_EQ(list.capacity, 0);
  EXPECT_EQ(list.data, nullptr);
}

TEST(DimVList, RefusesKindsWithoutElementsAndForeignLists) {
  struct Case {
    const char* name;
    int kind;
    JsDimVList list;
  };
  int word = 0;
  // The last two lists are full, 4 of 4, so three more elements would need new storage. Their data
  // is a local variable, which must not be reallocated or freed.
  const Case cases[] = {
      {"kind 2", 2, {}},
      {"kind 3", 3, {}},
      {"kind 15", 15, {}},
      {"unowned", kDmVLPoint2, {0, kDmVLPoint2, 4, 4, &word}},
      {"other kind", kDmVLLine, {1, kDmVLPoint2, 4, 4, &word}},
  };
  for (const Case& c : cases) {
    JsDimVList list = c.list;
    EXPECT_EQ(dmVLAlloc(c.kind, 3, &list), 1) << c.name;
    EXPECT_EQ(list.capacity, c.list.capacity) << c.name;
  }
  EXPECT_EQ(dmVLAlloc(kDmVLLine, 3, nullptr), 1);
}

#ifdef TARVO_TEST_HOOKS
TEST(DimVList, AFailedAllocationLeavesTheListAsItWas) {
  JsDimVList empty{};
  // Makes the next allocation fail; 0 switches the failure off again before anything else
  // allocates.
  JkMemTestFailAt(1);
  EXPECT_EQ(dmVLAlloc(kDmVLLine, 3, &empty), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(empty.capacity, 0);
  EXPECT_EQ(empty.data, nullptr);

  JsDimVList list{};
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 5, &list), 0);
  list.count = 5;
  static_cast<JsPoint2*>(list.data)[4].u = 7.5;
  // A failed growth must leave the old block in place, so its address is compared as well as its
  // content.
  void* const before = list.data;
  JkMemTestFailAt(1);
  EXPECT_EQ(dmVLAlloc(kDmVLPoint2, 1, &list), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(list.capacity, 5);
  EXPECT_EQ(list.count, 5);
  EXPECT_EQ(list.data, before);
  EXPECT_EQ(static_cast<JsPoint2*>(list.data)[4].u, 7.5);
  dmVLFree(&list);
}
#endif

TEST(DimInfo, FreeReleasesMembersPointsAndLabels) {
  JsDimInfo info{};
  ASSERT_EQ(dmVLAlloc(kDmVLMember, 2, &info.members), 0);
  info.members.count = 2;
  // The only pointers to the nested lists lie inside this array, so they have to be released
  // before the array itself.
  auto* members = static_cast<JsPerDmAttr*>(info.members.data);
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 3, &members[0].points), 0);
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 1, &members[1].altPoints), 0);
  ASSERT_EQ(dmVLAlloc(kDmVLInfoObj, 1, &info.infoObjs), 0);
  ASSERT_EQ(JkMemAlloc(2 * sizeof(JsPoint2), &info.points), 0);
  info.pointCount = 2;
  ASSERT_EQ(JkMemAlloc(4 * sizeof(int32_t), &info.labels), 0);
  info.labelCount = 4;
  EXPECT_EQ(dmFreeDimInfo(&info), 0);  // the sanitizer reports what is left
  EXPECT_EQ(info.members.data, nullptr);
  EXPECT_EQ(info.points, nullptr);
  EXPECT_EQ(info.pointCount, 0);
  EXPECT_EQ(info.labelCount, 0);
  // The first call cleared the pointers and counts, which is what makes a second one harmless.
  EXPECT_EQ(dmFreeDimInfo(&info), 0);  // twice is harmless
  EXPECT_EQ(dmFreeDimInfo(nullptr), 0);
  EXPECT_EQ(dmFreePerDmAttr(3, nullptr), 0);
}

}  // namespace
