// The wire attribute in force.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdSetWireAt.h"
#include "gl/GlRec.h"

namespace {

class WireAt : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    GlRecClear();
    JgActiveWireAt = DiWireAttr{};
  }
  void TearDown() override {
    DiTestReset();
    GlRecClear();
  }
};

TEST_F(WireAt, ThePaletteColourOfThePlainOrTheStatusCode) {
  const JsWireAt plain{5, 2, 3, 0};
  ASSERT_EQ(CdSetWireAt(&plain, 0), 0);
  const DiColor c5 = JgColorEnv.color[5];
  EXPECT_EQ(JgActiveWireAt.flag, 0);
  EXPECT_EQ(JgActiveWireAt.rgb[0], c5.r);
  EXPECT_EQ(JgActiveWireAt.rgb[2], c5.b);
  EXPECT_EQ(JgActiveWireAt.style, 2);
  EXPECT_EQ(JgActiveWireAt.width, 3);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFindLast("entry.wireAt"), &e), 0);
  EXPECT_EQ(e.ints[1], c5.r);
  // A code carrying a status is drawn in the status colour.
  const JsWireAt status{3 * 32 + 5, 0, 1, 0};
  ASSERT_EQ(CdSetWireAt_Xor(&status, 0), 0);
  const DiColor cs = JgColorEnv.color[DecodeClrTable[3]];
  EXPECT_EQ(JgActiveWireAt.rgb[0], cs.r);
  EXPECT_EQ(JgActiveWireAt.rgb[1], cs.g);
}

TEST_F(WireAt, HighlightedTheHighlightColourAndOneWider) {
  DiTestAnswers()->hilite = 1;
  const JsWireAt at{5, 0, 1, 0};
  ASSERT_EQ(CdSetWireAt(&at, 0), 0);
  DiColor hi{};
  diHiliteColorWire(&hi);
  EXPECT_EQ(JgActiveWireAt.rgb[0], hi.r);
  EXPECT_EQ(JgActiveWireAt.width, 2);
  const JsWireAt wide{5, 0, 3, 0};
  ASSERT_EQ(CdSetWireAt(&wide, 0), 0);
  EXPECT_EQ(JgActiveWireAt.width, 3);
}

TEST_F(WireAt, NoColourOrTheForcedWireframePassChangesNothing) {
  const JsWireAt none{0, 4, 4, 0};
  ASSERT_EQ(CdSetWireAt(&none, 0), 0);
  EXPECT_EQ(JgActiveWireAt.width, 0);
  YeDispPubVars::get(nullptr)->drawKind = 5;
  const JsWireAt at{5, 4, 4, 0};
  ASSERT_EQ(CdSetWireAt(&at, 0), 0);
  EXPECT_EQ(JgActiveWireAt.width, 0);
  EXPECT_EQ(GlRecCountOf("entry.wireAt"), 0);
  JkErrTestClear();
  EXPECT_EQ(CdSetWireAt(nullptr, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

}  // namespace
