/*
 * Checks typed access through YeListWrapper over three lists: an array list of JsXRef2, an array
 * list whose elements have the wrong size, and a linked list. The fixture builds the lists before
 * each test with one element apiece and deletes them afterwards, so the wrappers in a test work on
 * lists that the fixture frees. Failures are told apart by the line a thrown JkException carries,
 * which ThrownLine turns into a plain number for comparison. The iterator tests rest on the same
 * lists and compare the end position of both list kinds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/JkList.h"
#include "common/JkException.h"
#include "table/TopTable.h"
#include "table/YeListWrapper.h"

namespace {

// The line of the JkException an access throws (-1: it did not throw).
int ThrownLine(const std::function<void()>& f) {
  // Only a JkException is caught; another type of exception passes through to the calling test.
  try {
    f();
  } catch (const JK::JkException& e) {
    EXPECT_EQ(e.file(), "tools/inc/YeListWrapper");
    return e.line();
  }
  return -1;
}

struct Lists : ::testing::Test {
  JsListObj* xrefs = nullptr;  // JsXRef2 elements
  JsListObj* ints = nullptr;   // int32 elements: the wrong size for JsXRef2
  JsListObj* linked = nullptr;
  void SetUp() override {
    // The first argument picks the kind of list, 2 for an array and 1 for a linked list; the
    // second is the element size in bytes.
    ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 4, 4, 0, &xrefs), 0);
    ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &ints), 0);
    ASSERT_EQ(JkListMk(1, sizeof(JsXRef2), 4, 4, 0, &linked), 0);
    JsXRef2 r{1, 2};
    ASSERT_EQ(JkListSet(xrefs, 0, &r), 0);
    ASSERT_EQ(JkListSet(linked, 0, &r), 0);
    int v = 7;
    ASSERT_EQ(JkListSet(ints, 0, &v), 0);
  }
  void TearDown() override {
    JkListDel(&xrefs);
    JkListDel(&ints);
    JkListDel(&linked);
  }
};

}  // namespace

TEST_F(Lists, TypedAccessReadsAndAppends) {
  YeListWrapper<JsXRef2> w(xrefs);
  EXPECT_EQ(w.size(), 1);
  EXPECT_EQ(w[0], (JsXRef2{1, 2}));
  w.append({3, 4});
  EXPECT_EQ(w.size(), 2);
  EXPECT_EQ(w.get(1), (JsXRef2{3, 4}));
  int n = 0;
  // Both elements count: 1 from SetUp and 3 from the append make 4.
  for (JsXRef2& r : w) n += r.a;
  EXPECT_EQ(n, 4);
}

TEST_F(Lists, EachFailureThrowsWithItsLine) {
  YeListWrapper<JsXRef2> none;
  YeListWrapper<JsXRef2> wrongSize(ints);
  YeListWrapper<JsXRef2> ok(xrefs);
  YeListWrapper<JsXRef2> lnk(linked);
  const JsXRef2 r{0, 0};
  // operator[] tells a missing list (196) from a bad element (198), while get answers 191 for
  // both. Dereferencing an iterator fails with the line of get.
  struct Case {
    const char* what;
    std::function<void()> f;
    int line;
  } cases[] = {
      {"element of a missing list", [&] { none[0]; }, 196},
      {"element of the wrong size", [&] { wrongSize[0]; }, 198},
      {"element past the end", [&] { ok[5]; }, 198},
      {"read-only element of the wrong size", [&] { wrongSize.get(0); }, 191},
      {"read-only element of a missing list", [&] { none.get(0); }, 191},
      {"advance on a missing list", [&] { ++YeListWrapper<JsXRef2>::iterator(nullptr, 0); }, 234},
      {"iterator dereference past the end", [&] { *ok.end(); }, 191},
      {"size of a missing list", [&] { none.size(); }, 159},
      {"append to a missing list", [&] { none.append(r); }, 216},
      {"append of the wrong size", [&] { wrongSize.append(r); }, 217},
      {"iterator on a missing list", [&] { none.begin(); }, 234},
      {"linked-list iterator at a bad position", [&] { lnk.itrAt(-1); }, 39},
  };
  for (const Case& c : cases) EXPECT_EQ(ThrownLine(c.f), c.line) << c.what;
}

TEST_F(Lists, FailedAppendChangesNothing) {
  YeListWrapper<JsXRef2> wrongSize(ints);
  EXPECT_EQ(ThrownLine([&] { wrongSize.append({1, 1}); }), 217);
  // The count is still that of the one element stored by SetUp.
  EXPECT_EQ(ints->count, 1);
}

TEST_F(Lists, AnIteratorBegunAtOrPastTheCountIsTheEnd) {
  YeListWrapper<JsXRef2> arr(xrefs);
  YeListWrapper<JsXRef2> lnk(linked);
  for (YeListWrapper<JsXRef2>* w : {&arr, &lnk}) {
    // Each list holds one element, so 1 is the count itself and 2 and 7 lie beyond it; pos() is
    // brought back to 1 for all three.
    for (int i : {1, 2, 7}) {
      EXPECT_EQ(w->itrAt(i), w->end()) << i;
      EXPECT_EQ(w->itrAt(i).pos(), 1) << i;
    }
    EXPECT_NE(w->itrAt(0), w->end());
  }
}

TEST_F(Lists, ALinkedListIsWalkedByNodeUpToItsHead) {
  // Elements 1 and 2 become {10, 1} and {20, 2}, so the walk from position 1 passes over the 1
  // that SetUp stored and sees 10 and 20.
  for (int i = 1; i < 3; ++i) {
    const JsXRef2 r{10 * i, i};
    ASSERT_EQ(JkListSet(linked, i, &r), 0);
  }
  YeListWrapper<JsXRef2> lnk(linked);
  std::vector<int> seen;
  for (auto it = lnk.itrAt(1); it != lnk.end(); ++it) {
    ASSERT_NE(it.node(), nullptr);
    EXPECT_EQ(it.node(), &lnk[it.pos()]);
    seen.push_back(it->a);
  }
  EXPECT_EQ(seen, (std::vector<int>{10, 20}));
  // Past the last node the walk is at the head again: the end, no node.
  auto it = lnk.itrAt(2);
  // Position 2 is the last of three elements, so one step reaches 3, the count.
  ++it;
  EXPECT_EQ(it.node(), nullptr);
  EXPECT_EQ(it.pos(), 3);
  EXPECT_EQ(it, lnk.end());
  // An array list's iterators have no node and compare by index.
  YeListWrapper<JsXRef2> arr(xrefs);
  auto a = arr.begin();
  EXPECT_EQ(a.node(), nullptr);
  ++a;
  EXPECT_EQ(a, arr.end());
}
