// The stencil modes and the filled shapes of stencil areas: recorded with
// their points, and refused with a logged alert for what cannot be drawn.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMsg.h"
#include "disp/DispPick.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

namespace {

// The log is emptied after the reset, so the alerts counted in a test are its own.
class DispStencil : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    JkErrTestClear();
  }
  // Fetches the newest entry of a call, so a test may make the same call several times and check
  // each in turn.
  static GlRecEntry Last(const char* call) {
    GlRecEntry e{};
    GlRecGet(GlRecFindLast(call), &e);
    return e;
  }
};

TEST_F(DispStencil, ModesAndShapesAreRecorded) {
  EXPECT_EQ(diStencilMode(kDiStencilWrite), 0);
  const double lim[4] = {1, 3, 2, 5};
  EXPECT_EQ(diFillRect2(lim), 0);
  GlRecEntry e = Last("diFillRect2");
  ASSERT_EQ(e.nPoints, 4);
  // The limits are x min, x max, y min, y max, so {1, 3, 2, 5} becomes the corners (1, 2), (3, 2),
  // (3, 5), (1, 5), in order around the rectangle.
  EXPECT_EQ(std::vector<double>(e.points, e.points + 8), (std::vector<double>{1, 2, 3, 2, 3, 5, 1, 5}));
  EXPECT_EQ(diFillCircle2(4, 5, 2), 0);
  e = Last("diFillCircle2");
  EXPECT_EQ(std::vector<double>(e.reals, e.reals + 3), (std::vector<double>{4, 5, 2}));
  const double tri[6] = {0, 0, 1, 0, 0, 1};
  // The count is of triangles: one takes three points of two coordinates, six values.
  EXPECT_EQ(diFillTris2(tri, 1), 0);
  e = Last("diFillTris2");
  EXPECT_EQ(e.ints[0], 1);
  EXPECT_EQ(e.nPoints, 3);
  EXPECT_EQ(diStencilMode(kDiStencilExclude), 0);
  EXPECT_EQ(Last("diStencilMode").ints[0], kDiStencilExclude);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(DispStencil, WhatCannotBeDrawnIsRefused) {
  EXPECT_EQ(diStencilMode(0), 1);
  EXPECT_EQ(diStencilMode(4), 1);
  EXPECT_EQ(diFillRect2(nullptr), 1);
  EXPECT_EQ(diFillCircle2(0, 0, -1), 1);
  EXPECT_EQ(diFillTris2(nullptr, 1), 1);
  const double tri[6] = {};
  EXPECT_EQ(diFillTris2(tri, -1), 1);
  // Each of the six refused calls logs exactly one alert.
  EXPECT_EQ(JkErrTestCount(), 6);
  // Refused shapes are turned away before they are recorded, so none reaches the draw log.
  EXPECT_EQ(GlRecCountOf("diFillRect2") + GlRecCountOf("diFillCircle2") + GlRecCountOf("diFillTris2"), 0);
}

}  // namespace
