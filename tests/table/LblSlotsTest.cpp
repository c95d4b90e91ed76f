// The face-label slots switched off and on.
#include <gtest/gtest.h>

#include "common/DbCallbacks.h"

namespace {

int gNewCalls = 0;
int CountNew(JsApplTopTable*, int, int, int32_t*, int32_t*) { return ++gNewCalls, 7; }
int UidCache(int) { return 0; }

TEST(LblSlots, OffSilencesTheFaceLabellersAndOnPutsThemBack) {
  auto* savedNew = JkDbLblFaceNew;
  auto* savedCache = JkDbLblUidCache;
  JkDbLblFaceNew = CountNew;
  JkDbLblUidCache = UidCache;
  DbLblOff();
  ASSERT_NE(JkDbLblFaceNew, nullptr);
  ASSERT_NE(JkDbLblFaceSplit2, nullptr);
  ASSERT_NE(JkDbLblFaceMrg2, nullptr);
  EXPECT_EQ(JkDbLblFaceNew(nullptr, 0, 0, nullptr, nullptr), 0);
  EXPECT_EQ(JkDbLblFaceSplit2(nullptr, 0, 0, 0, nullptr), 0);
  int32_t* lbl = nullptr;
  int32_t flag = 0;
  EXPECT_EQ(JkDbLblFaceMrg2(1, nullptr, 0, 0, nullptr, &lbl, &flag), 0);
  EXPECT_EQ(gNewCalls, 0);
  EXPECT_EQ(JkDbLblUidCache, UidCache);
  // A second switch-off keeps the labellers of the first.
  DbLblOff();
  DbLblOn();
  EXPECT_EQ(JkDbLblFaceNew, CountNew);
  EXPECT_EQ(JkDbLblFaceSplit2, nullptr);
  EXPECT_EQ(JkDbLblFaceNew(nullptr, 0, 0, nullptr, nullptr), 7);
  // On without a preceding off changes nothing.
  DbLblOn();
  EXPECT_EQ(JkDbLblFaceNew, CountNew);
  JkDbLblFaceNew = savedNew;
  JkDbLblUidCache = savedCache;
}

}  // namespace
