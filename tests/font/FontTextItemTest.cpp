// The release of what text items own (fnTextItemsFree), by type; the text
// item growth (JkArr28Grow).
#include <gtest/gtest.h>

#include "core/JkMem.h"
#include "font/FontTextItem.h"

namespace {

TEST(FnTextItemsFree, ReleasesWhatEachTypeOwns) {
  const long live = JkMemTestLiveBlocks();
  JsFnTextItem items[5] = {};
  items[0].itemType = kFnItemLine;
  items[0].line = {1, 2, 3, 4};
  items[1].itemType = kFnItemPolyline;
  items[1].poly.count = 2;
  ASSERT_EQ(JkMemAlloc(sizeof(float) * 4, &items[1].poly.points), 0);
  items[2].itemType = kFnItemPolygon;
  items[2].polygon.loops = 1;
  ASSERT_EQ(JkMemAlloc(sizeof(uint16_t), &items[2].polygon.counts), 0);
  ASSERT_EQ(JkMemAlloc(sizeof(float) * 6, &items[2].polygon.points), 0);
  items[3].itemType = kFnItemImage;
  ASSERT_EQ(JkMemAlloc(8, &items[3].image.path), 0);
  items[3].image.width = 5;
  items[4].itemType = 77;  // unknown: untouched
  items[4].line = {9, 9, 9, 9};
  EXPECT_EQ(fnTextItemsFree(5, items), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(items[0].itemType, kFnItemLine);
  EXPECT_EQ(items[0].line.x1, 0.0f);
  EXPECT_EQ(items[0].line.y2, 0.0f);
  EXPECT_EQ(items[1].poly.points, nullptr);
  EXPECT_EQ(items[1].poly.count, 0);
  EXPECT_EQ(items[2].polygon.counts, nullptr);
  EXPECT_EQ(items[3].image.path, nullptr);
  EXPECT_EQ(items[3].image.width, 0.0f);
  EXPECT_EQ(items[4].line.x1, 9.0f);
  EXPECT_EQ(fnTextItemsFree(3, nullptr), 0);
}

// Line items appended one by one keep the earlier ones; when the array
// cannot grow, what its items own is released with it and the count is 0.
TEST(JkArr28Grow, AppendsLinesAndReleasesOnFailure) {
  const long live = JkMemTestLiveBlocks();
  int count = 0;
  JsFnTextItem* items = nullptr;
  ASSERT_EQ(JkArr28Grow(1, 2, 3, 4, &count, &items), 0);
  ASSERT_EQ(count, 1);
  ASSERT_EQ(JkArr28Grow(5, 6, 7, 8, &count, &items), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(items[0].itemType, kFnItemLine);
  EXPECT_EQ(items[0].line.x2, 3.0f);
  EXPECT_EQ(items[1].itemType, kFnItemLine);
  EXPECT_EQ(items[1].line.y2, 8.0f);
  // A polyline item owning its points, then a growth that fails.
  items[1] = JsFnTextItem{};
  items[1].itemType = kFnItemPolyline;
  items[1].poly.count = 2;
  ASSERT_EQ(JkMemAlloc(sizeof(float) * 4, &items[1].poly.points), 0);
  JkMemTestFailAt(1);
  const int st = JkArr28Grow(0, 0, 1, 1, &count, &items);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(items, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(JkArr28Grow(0, 0, 1, 1, nullptr, &items), 1);
}

}  // namespace
