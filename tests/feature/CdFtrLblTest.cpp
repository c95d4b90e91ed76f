// The feature-label version and the label operations while labels cannot
// be made.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "access/CdFtrLbl.h"
#include "feature/CdLblOps.h"

namespace {

TEST(FtrLblVersion, CodesSetSaveAndRestoreTheVersion) {
  JsFtrLblState start{};
  const int first = CdFtrLblVersion(5, &start);
  EXPECT_EQ(first, 5);
  EXPECT_EQ(CdFtrLblLevel(), 2);
  EXPECT_EQ(CdFtrLblVersion(kCdFtrLblAsk, nullptr), 5);
  JsFtrLblState saved{};
  EXPECT_EQ(CdFtrLblVersion(12, &saved), 12);
  EXPECT_EQ(saved.version, 5);
  EXPECT_EQ(CdFtrLblLevel(), 3);
  EXPECT_EQ(CdFtrLblVersion(kCdFtrLblRestore, &saved), 5);
  EXPECT_EQ(CdFtrLblLevel(), 2);
  // The default version: 252 makes it 11, 247 makes it 9; 255 selects it.
  EXPECT_EQ(CdFtrLblVersion(kCdFtrLblDefault9, nullptr), 5);
  EXPECT_EQ(CdFtrLblVersion(kCdFtrLblDefault, nullptr), 9);
  EXPECT_EQ(CdFtrLblVersion(kCdFtrLblDefault11, nullptr), 9);
  EXPECT_EQ(CdFtrLblVersion(kCdFtrLblDefault, nullptr), 11);
  // Values outside the codes change nothing.
  for (int v : {128, 200, 253, -1, 1000}) EXPECT_EQ(CdFtrLblVersion(v, nullptr), 11) << v;
  CdFtrLblVersion(kCdFtrLblRestore, &start);
}

}  // namespace
