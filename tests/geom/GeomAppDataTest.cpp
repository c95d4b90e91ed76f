// The size of an owned application-data block (JkAppDataSize): the block's
// size for the owned kind, "not found" for every other kind.
#include <gtest/gtest.h>

#include "core/JkMem.h"
#include "geom/GeomAppData.h"

namespace {

TEST(GeomAppData, OwnedBlocksAnswerTheirSizeOtherKindsNotFound) {
  void* blk = nullptr;
  ASSERT_EQ(JkMemAlloc(24, &blk), 0);
  int word = 5;
  struct Case {
    JsAppData app;
    int status;
    size_t size;
  };
  const Case cases[] =
      {
          {{JK_APPDATA_OWNED, blk}, 0, 24},      {{JK_APPDATA_OWNED, nullptr}, 0, 0},
          {{-1, nullptr}, JK_GEOM_NOT_FOUND, 0}, {{0, nullptr}, JK_GEOM_NOT_FOUND, 0},
          {{3, &word}, JK_GEOM_NOT_FOUND, 0},  // not a block of the allocator: never asked about
      };
  for (const Case& c : cases) {
    size_t n = 99;
    EXPECT_EQ(JkAppDataSize(&c.app, &n), c.status) << c.app.kind;
    EXPECT_EQ(n, c.size) << c.app.kind;
  }
  JkMemFree(&blk);
  size_t n = 99;
  EXPECT_EQ(JkAppDataSize(nullptr, &n), JK_GEOM_FAIL);
  EXPECT_EQ(n, 0u);
  const JsAppData none{-1, nullptr};
  EXPECT_EQ(JkAppDataSize(&none, nullptr), JK_GEOM_FAIL);
}

}  // namespace
