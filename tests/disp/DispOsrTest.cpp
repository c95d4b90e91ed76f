// Depth render targets: made, rendered into and destroyed, each call in the
// draw log; sizes outside the range and a target that cannot be made fail.
#include <gtest/gtest.h>

#include "disp/DispOsr.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

using YE::OSR::RTDepth;

namespace {

class DispOsr : public ::testing::Test {
 protected:
  void SetUp() override { DiTestReset(); }
  void TearDown() override { DiTestReset(); }
};

TEST_F(DispOsr, ATargetRendersBetweenBeginAndEnd) {
  RTDepth* t = RTDepth::make(4000, 3000);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 4000);
  EXPECT_EQ(t->height(), 3000);
  EXPECT_EQ(t->begin(), 0);
  EXPECT_TRUE(t->rendering());
  EXPECT_EQ(t->begin(), 1);
  EXPECT_EQ(t->end(), 0);
  EXPECT_EQ(t->end(), 1);
  RTDepth::destroy(t);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("RTDepth.make", 0), &e), 0);
  EXPECT_EQ(e.ints[0], 4000);
  EXPECT_EQ(e.ints[1], 3000);
  EXPECT_EQ(GlRecCountOf("RTDepth.begin"), 2);
  EXPECT_EQ(GlRecCountOf("RTDepth.end"), 2);
  EXPECT_EQ(GlRecCountOf("RTDepth.destroy"), 1);
}

TEST_F(DispOsr, SidesOutsideTheRangeAndARefusedTargetGiveNull) {
  for (int side : {0, -1, RTDepth::kMaxSide + 1}) {
    EXPECT_EQ(RTDepth::make(side, 10), nullptr) << side;
    EXPECT_EQ(RTDepth::make(10, side), nullptr) << side;
  }
  DiTestAnswers()->rtDepthFail = 1;
  EXPECT_EQ(RTDepth::make(10, 10), nullptr);
  RTDepth::destroy(nullptr);
  EXPECT_EQ(GlRecCountOf("RTDepth.destroy"), 0);
}

// The sanitizer reports the target should the reset not free it.
TEST_F(DispOsr, AReleasedRecordTakesItsTargetsAlong) {
  YeDispPriVars* pv = YeDispPriVars::get(nullptr);
  pv->rtDepth[0] = RTDepth::make(8, 8);
  ASSERT_NE(pv->rtDepth[0], nullptr);
  DiTestReset();
  EXPECT_EQ(YeDispPriVars::get(nullptr)->rtDepth[0], nullptr);
}

TEST_F(DispOsr, ModelLimitsStartEmpty) {
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  EXPECT_EQ(v->modelLim[0], kDiModelLimNone);
  EXPECT_EQ(v->drawDir[2], 1.0);
}

}  // namespace
