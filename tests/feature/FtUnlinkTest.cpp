// The objects a persist lets the feature tree unlink: enabled one by one
// (negated indices, as the persist gives them), each once, all forgotten
// when the persist ends.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "core/JkMsg.h"
#include "feature/FtUnlink.h"

TEST(FtUnlink, APersistEnablesItsObjectsOnceAndItsEndForgetsThem) {
  ASSERT_EQ(FtUnlinkEnable(0, 0), 0);
  EXPECT_EQ(FtUnlinkCount(), 0);
  for (int idx : {-5, -9, -5, 9}) EXPECT_EQ(FtUnlinkEnable(idx, 1), 0) << idx;
  EXPECT_EQ(FtUnlinkCount(), 2);
  EXPECT_EQ(FtUnlinkEnabled(5), 1);
  EXPECT_EQ(FtUnlinkEnabled(9), 1);
  EXPECT_EQ(FtUnlinkEnabled(6), 0);
  JkErrTestClear();
  EXPECT_EQ(FtUnlinkEnable(0, 7), 1);  // no object, and not the end
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(FtUnlinkCount(), 2);
  ASSERT_EQ(FtUnlinkEnable(0, 0), 0);
  EXPECT_EQ(FtUnlinkCount(), 0);
  EXPECT_EQ(FtUnlinkEnabled(5), 0);
}
