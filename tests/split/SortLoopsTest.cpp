// The fixed order of a face split's outer loops: the key of a loop's uv box,
// the comparison by feature version, the sort that stays in range whatever
// the comparison answers, and the order by position of labelled documents.
#include <gtest/gtest.h>

#include <vector>

#include "table/TtBuild.h"
#include "isect/LoopOrder.h"
#include "split/FaceRebuildLps.h"
#include "split/FaceRebuildLpsInt.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

constexpr double kHalfPi = 1.57079632679489661923;

struct KeyCase {
  const char* name;
  double box[4];  // umin, umax, vmin, vmax
  double key;
  double size;
};

TEST(LoopSortKey, BoxMiddleAndSize) {
  const KeyCase cases[] = {
      {"square", {0, 2, 0, 4}, 2.0 * kHalfPi + 1.0, 8.0},
      {"zero width", {3, 3, 0, 2}, 1.0 * kHalfPi + 3.0, -2.0},
      {"zero height", {0, 4, 1, 1}, 1.0 * kHalfPi + 2.0, -4.0},
      {"point", {5, 5, 6, 6}, 6.0 * kHalfPi + 5.0, -1e20},
      {"below the threshold", {0, 1e-10, 0, 1}, 0.5 * kHalfPi + 0.5e-10, -1.0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const JkLoopSortKey k = LoopSortKeyOf(7, c.box);
    EXPECT_EQ(k.loop, 7);
    EXPECT_DOUBLE_EQ(k.key, c.key);
    EXPECT_DOUBLE_EQ(k.size, c.size);
  }
}

struct CmpCase {
  const char* name;
  int version;
  JkLoopSortKey a, b;
  bool before;
};

TEST(LoopSortKey, ComparisonByVersion) {
  const CmpCase cases[] = {
      {"equal keys, larger first", 1270, {0, 5.0, 1.0}, {1, 5.0, 4.0}, false},
      {"equal keys, larger first, other way", 1270, {1, 5.0, 4.0}, {0, 5.0, 1.0}, true},
      {"equal keys below 1270: not before", 1269, {1, 5.0, 4.0}, {0, 5.0, 1.0}, false},
      {"near keys within 0.001 of the larger size", 2300, {0, 5.0035, 1.0}, {1, 5.0, 4.0}, false},
      {"keys apart by more", 2300, {0, 5.005, 1.0}, {1, 5.0, 4.0}, false},
      {"keys apart by more, smaller key first", 2300, {1, 5.0, 4.0}, {0, 5.005, 1.0}, true},
      {"negative sizes never near", 2300, {0, 5.0, -2.0}, {1, 5.0, -1.0}, false},
      {"negative sizes by key", 2300, {0, 4.0, -2.0}, {1, 5.0, -1.0}, true},
  };
  for (const CmpCase& c : cases) {
    SCOPED_TRACE(c.name);
    FtrVersion v(c.version);
    EXPECT_EQ(LoopOrderCmp(&c.a, &c.b), c.before ? -1 : 1);
  }
}

class SortLoopsTest : public LoopListTest {
 protected:
  LblMethod unlabelled{2};
};

TEST_F(SortLoopsTest, OrdersByKeyAndNearKeysBySize) {
  FtrVersion v(2300);
  const int right = BoxLoop(6, 10, 0, 10);  // key 5 pi/2 + 8
  const int small = BoxLoop(0, 2, 4, 6);    // key 5 pi/2 + 1, size 4
  const int large = BoxLoop(-4, 6, 0, 10);  // key 5 pi/2 + 1, size 100
  const int low = BoxLoop(0, 10, 0, 2);     // key pi/2 + 5
  JsListObj* l = List({right, small, large, low});
  ASSERT_EQ(SortLoops(t.get(), l), 0);
  EXPECT_EQ(Ints(l), (std::vector<int>{low, large, small, right}));
}

TEST_F(SortLoopsTest, EqualKeysBelow1270KeepTheirOrder) {
  FtrVersion v(1260);
  const int small = BoxLoop(0, 2, 4, 6);
  const int large = BoxLoop(-4, 6, 0, 10);
  JsListObj* l = List({small, large});
  ASSERT_EQ(SortLoops(t.get(), l), 0);
  EXPECT_EQ(Ints(l), (std::vector<int>{small, large}));
}

TEST_F(SortLoopsTest, ZeroWidthBoxSortsByKey) {
  FtrVersion v(2300);
  const int line = BoxLoop(3, 3, 0, 10);   // key 5 pi/2 + 3, size -10
  const int box = BoxLoop(2, 4, 0, 10);    // key 5 pi/2 + 3, size 20
  const int first = BoxLoop(0, 1, 0, 10);  // key 5 pi/2 + 0.5
  JsListObj* l = List({line, box, first});
  ASSERT_EQ(SortLoops(t.get(), l), 0);
  EXPECT_EQ(Ints(l), (std::vector<int>{first, box, line}));
}

// Keys that near-compare in a cycle (a before b by size, b before c by size,
// c before a by key): the sort ends inside the list with every loop once.
TEST_F(SortLoopsTest, NonTransitiveComparisonStaysInRange) {
  FtrVersion v(2300);
  std::vector<int> loops;
  for (int i = 0; i < 40; ++i) {
    const double w = 1.0 + (i % 7) * 0.5, c = (i % 5) * 0.0004 + (i / 20) * 3.0;
    loops.push_back(BoxLoop(c - w / 2, c + w / 2, 0, 1));
  }
  JsListObj* l = List(loops);
  ASSERT_EQ(SortLoops(t.get(), l), 0);
  std::vector<int> got = Ints(l);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, loops);
}

TEST_F(SortLoopsTest, FewerThanTwoStay) {
  const int a = BoxLoop(0, 1, 0, 1);
  JsListObj* one = List({a});
  JsListObj* none = List({});
  EXPECT_EQ(SortLoops(t.get(), one), 0);
  EXPECT_EQ(Ints(one), (std::vector<int>{a}));
  EXPECT_EQ(SortLoops(t.get(), none), 0);
  EXPECT_EQ(none->count, 0);
}

TEST_F(SortLoopsTest, BadInput) {
  const int a = BoxLoop(0, 1, 0, 1);
  JsListObj* l = List({a, 99});
  JsListObj* refs = nullptr;
  AppendRef(refs, {0, 0});
  lists.push_back(refs);
  JkErrTestClear();
  EXPECT_EQ(SortLoops(nullptr, l), 1);
  EXPECT_EQ(SortLoops(t.get(), nullptr), 1);
  EXPECT_EQ(SortLoops(t.get(), refs), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 3);
  // A loop that cannot be read: the list is left as it was.
  EXPECT_NE(SortLoops(t.get(), l), 0);
  EXPECT_EQ(Ints(l), (std::vector<int>{a, 99}));
}

// The labelling method 3 or more orders the loops by position about the
// union box's centre: the loop to the right first (angle 0), then the one
// to the left (angle pi), where the key order puts the left one first.
TEST_F(SortLoopsTest, LabelMethodOrdersByPosition) {
  const int a = BoxLoop(6, 10, 0, 1), b = BoxLoop(0, 1, 0, 1);
  JsListObj* l = List({a, b});
  {
    LblMethod m(3);
    JkErrTestClear();
    EXPECT_EQ(SortLoops(t.get(), l), 0);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 0);
    EXPECT_EQ(Ints(l), (std::vector<int>{a, b}));
  }
  LblMethod m(2);
  EXPECT_EQ(SortLoops(t.get(), l), 0);
  EXPECT_EQ(Ints(l), (std::vector<int>{b, a}));
}

}  // namespace
