// Growable record arrays: zeroed room, growth that keeps the records, and a
// list header over an array the caller keeps.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/JkArr.h"

namespace {

// The tests make record arrays and list headers, write through their data pointer and check count,
// capacity and contents after each call. Capacity is checked as a lower bound, since a call may
// give more room than asked for.
TEST(JkArr, MakeGivesZeroedRoomAndCountZero) {
  JsListObj* a = nullptr;
  ASSERT_EQ(JkMkArr(12, 100, &a), 0);
  EXPECT_EQ(a->kind, 2);
  EXPECT_EQ(a->count, 0);
  EXPECT_GE(a->capacity, 100);
  const auto* bytes = static_cast<const unsigned char*>(a->data);
  // 100 records of 12 bytes each make 1200 bytes.
  for (int i = 0; i < 1200; ++i) ASSERT_EQ(bytes[i], 0);
  JkListDel(&a);
  EXPECT_EQ(JkMkArr(0, 10, &a), 1);
  EXPECT_EQ(a, nullptr);
}

TEST(JkArr, ResizeKeepsRecordsAndZeroesNewRoom) {
  JsListObj* a = nullptr;
  ASSERT_EQ(JkMkArr(sizeof(int32_t), 4, &a), 0);
  auto* v = static_cast<int32_t*>(a->data);
  for (int i = 0; i < 4; ++i) v[i] = i + 7;
  a->count = 4;
  ASSERT_EQ(JkResizeArr(a, 300), 0);
  EXPECT_GE(a->capacity, 300);
  EXPECT_EQ(a->count, 4);
  // Growth may move the records, so the data pointer is fetched again.
  v = static_cast<int32_t*>(a->data);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], i + 7);
  for (int i = 4; i < 300; ++i) ASSERT_EQ(v[i], 0);
  const int cap = a->capacity;
  // A smaller request succeeds and changes nothing: the array does not shrink.
  ASSERT_EQ(JkResizeArr(a, 10), 0);
  EXPECT_EQ(a->capacity, cap);
  EXPECT_EQ(JkResizeArr(nullptr, 10), 1);
  JkListDel(&a);
}

TEST(JkArr, ListHeaderWritesThroughToTheCallersArray) {
  int32_t own[3] = {1, 2, 3};
  JsListObj* l = nullptr;
  ASSERT_EQ(JkArrCnvrtList(sizeof(int32_t), 3, own, &l), 0);
  EXPECT_EQ(l->count, 3);
  EXPECT_EQ(l->data, static_cast<void*>(own));
  static_cast<int32_t*>(l->data)[1] = 9;
  EXPECT_EQ(own[1], 9);
  // Only the header may be freed here, as the records are on the stack.
  EXPECT_EQ(JkArrListFree(&l), 0);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ(JkArrCnvrtList(sizeof(int32_t), 3, nullptr, &l), 1);
  EXPECT_EQ(l, nullptr);
}

}  // namespace
