// The release of what text items own (fnTextItemsFree), by type.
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

}  // namespace
