// The keys of a keyed list copied into a plain list.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkKeyList.h"
#include "core/JkList.h"

namespace {

// Owns one list for the length of a test, so an ASSERT that returns early still deletes it. EXPECT
// in the constructor records a failed JkListMk but lets the test body run on.
struct List {
  JsListObj* l = nullptr;
  List(int kind, int size) { EXPECT_EQ(JkListMk(kind, size, 2, 2, 0, &l), 0); }
  ~List() { JkListDel(&l); }
};

TEST(KeyList, KeysComeOutAscendingAfterWhatTheListHeld) {
  List keyed(0, 8), out(2, 4);
  const double v = 1.0;
  for (int key : {9, 2, 5}) ASSERT_EQ(JkListSet(keyed.l, key, &v), 0);
  const int32_t first = -4;
  ASSERT_EQ(JkListSet(out.l, 0, &first), 0);
  ASSERT_EQ(JkKeyListCnvrt(keyed.l, out.l), 0);
  std::vector<int32_t> got(out.l->count);
  for (int i = 0; i < out.l->count; ++i) ASSERT_EQ(JkListGet(out.l, i, &got[i]), 0);
  EXPECT_EQ(got, (std::vector<int32_t>{-4, 2, 5, 9}));
  EXPECT_EQ(JkKeyListCnvrt(nullptr, out.l), 0);
  EXPECT_EQ(out.l->count, 4);
}

TEST(KeyList, WrongListsAreRefused) {
  // The first two calls pass a good keyed source; wide differs from an accepted target only in its
  // 8-byte elements.
  List keyed(0, 8), plain(2, 4), wide(2, 8);
  EXPECT_EQ(JkKeyListCnvrt(keyed.l, nullptr), 1);
  EXPECT_EQ(JkKeyListCnvrt(keyed.l, wide.l), 1);
  EXPECT_EQ(JkKeyListCnvrt(plain.l, plain.l), 1);
}

}  // namespace
