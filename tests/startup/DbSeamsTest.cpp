// The operations start-up installs in the slots of lower folders.
#include <gtest/gtest.h>

#include "common/DbCallbacks.h"
#include "edit/CoinEdgMerge.h"
#include "sew/ShlMerge.h"

namespace {

TEST(DbSeams, TheCoinEdgeMergeJoinsShellsThroughTheShellMerge) {
  const JsCoinEdgOps saved = JgCoinEdgOps;
  JgCoinEdgOps.shlMerge = nullptr;
  DbInitCb();
  EXPECT_EQ(JgCoinEdgOps.shlMerge, &JkShlMerge);
  JgCoinEdgOps = saved;
}

}  // namespace
