// The current viewport taking over its stored view block; the display
// device selected.
#include <gtest/gtest.h>

#include "disp/DispTest.h"
#include "disp/DispView.h"

namespace {

TEST(DispSetVu, CurrentViewTakesTheStoredMatrix) {
  DiTestReset();
  ASSERT_EQ(diSetVu(2), 0);
  JsDview3 b{};
  // The twelve values run row by row, so element (r, c) is 4r + c + 1; row 1, column 2 holds 7.
  for (int i = 0; i < 12; ++i) b.m[i] = i + 1;
  ASSERT_EQ(diSetVuParam(2, &b), 0);
  EXPECT_EQ(DspSetVu(), 0);
  DiViewRec v{};
  ASSERT_EQ(diInqVuDef(-1, &v), 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(v.frame.m[r][c], 4 * r + c + 1) << r << "," << c;
  // The frame must not be flagged as identity once it holds another matrix.
  EXPECT_EQ(v.frame.ident, 0);
}

// A block that was never set is no failure: DspSetVu answers 0 and must not copy an empty matrix
// over the frame.
TEST(DispSetVu, ABlockNeverSetLeavesTheFrame) {
  DiTestReset();
  ASSERT_EQ(diSetVu(1), 0);
  DiViewRec before{};
  ASSERT_EQ(diInqVuDef(-1, &before), 0);
  EXPECT_EQ(DspSetVu(), 0);
  DiViewRec after{};
  ASSERT_EQ(diInqVuDef(-1, &after), 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(after.frame.m[r][c], before.frame.m[r][c]);
}

// The selection is shared state, so the test resets it before and after.
TEST(DispSetVu, TheSelectedDeviceIsAnsweredUntilTheReset) {
  DiTestReset();
  EXPECT_EQ(diInqDspDev(), 0);
  ASSERT_EQ(diSetDspDev(5), 0);
  EXPECT_EQ(diInqDspDev(), 5);
  DiTestReset();
  EXPECT_EQ(diInqDspDev(), 0);
}

}  // namespace
