// The hidden-line settings of a view written by an older version brought
// to the present form: the display mode, the 2D lines of the hidden lists
// and the hidden line categories, each change clearing show hidden lines.
#include <gtest/gtest.h>

#include <vector>

#include "View3Fixture.h"
#include "access/CdObjAttr.h"
#include "core/JkMem.h"
#include "curve/CdLine2.h"
#include "drawview/CdView3ContentUpg.h"

namespace {

using view3_test::View3Test;

// Each test starts from a raw projected view with hiddenLines and dispMode both 1, so a cleared
// flag or another mode afterwards can only come from the upgrade.
class View3Upg : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    CdLine2ClassSetup();
    v = RawView(kCdV3TypeProjFirst);
    V(v)->hiddenLines = 1;
    V(v)->dispMode = 1;
  }
  int Line(uint8_t type) {
    const double pts[4] = {0, 0, 1, 1};
    const JsWireAt at{1, type, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(pts, &at, 0, &idx), 0);
    return idx;
  }
  uint8_t Type(int line) {
    JsObjHandle h{line, nullptr, 0};
    JsObjGenAt g{};
    g.dir = kJsObjGenAtRead;
    EXPECT_EQ(CdObjGenAt(&h, 0, &g), 0);
    return g.wire.lineType;
  }
  int Upg() {
    JsObjHandle h = H(v);
    return CdView3ContentUpg14(&h, nullptr);
  }
  // One marked line in each of the seven hidden lists; the lines by list.
  std::vector<int> HiddenLists() {
    std::vector<int> lines;
    // The order matters: the line type test compares by position, and the first five lists take
    // type 2 while the last two, grp13 and grp20, take type 3.
    for (int32_t JsView3::*g : {&JsView3::grp3, &JsView3::grp5, &JsView3::grp11, &JsView3::grp14, &JsView3::grp12,
                                &JsView3::grp13, &JsView3::grp20}) {
      lines.push_back(Line(255));
      V(v)->*g = Group({lines.back()});
    }
    return lines;
  }
  int v = -1;
};

TEST_F(View3Upg, ADisplayModeAboveThreeBecomesOne) {
  V(v)->dispMode = 4;
  const int t = Touches(v);
  ASSERT_EQ(Upg(), 0);
  EXPECT_EQ(V(v)->dispMode, 1);
  EXPECT_EQ(V(v)->hiddenLines, 0);
  EXPECT_EQ(Touches(v), t + 1);
}

TEST_F(View3Upg, MarkedHiddenListsTakeTheirLineTypes) {
  const std::vector<int> lines = HiddenLists();
  const int skip = TestAddPlain(doc, 509).idx;  // not a 2D line: left
  ASSERT_EQ(OmGrpAdd(V(v)->grp3, skip), 0);
  ASSERT_EQ(Upg(), 0);
  std::vector<int> types;
  for (int l : lines) types.push_back(Type(l));
  EXPECT_EQ(types, (std::vector<int>{2, 2, 2, 2, 2, 3, 3}));
  EXPECT_EQ(V(v)->hiddenLines, 0);
  EXPECT_EQ(V(v)->dispMode, 1);
}

TEST_F(View3Upg, OneDrawnHiddenLineKeepsThemAll) {
  const std::vector<int> lines = HiddenLists();
  // A single line of type 4 among the seven marked with 255 stops the whole change. The touch
  // count must stay too, so the view isn't marked as modified for nothing.
  ASSERT_EQ(OmGrpAdd(V(v)->grp20, Line(4)), 0);
  const int t = Touches(v);
  ASSERT_EQ(Upg(), 0);
  for (int l : lines) EXPECT_EQ(Type(l), 255);
  EXPECT_EQ(V(v)->hiddenLines, 1);
  EXPECT_EQ(Touches(v), t);
}

TEST_F(View3Upg, HiddenCategoriesAllUndrawnTakeTheirLineTypes) {
  // Category 5 is the control: it also starts at 255 but isn't one of the hidden categories, so it
  // must keep 255 while the other six get 2 or 3.
  for (int c : {1, 9, 10, 11, 14, 12, 5}) V(v)->lines[c].lineType = 255;
  const int t = Touches(v);
  ASSERT_EQ(Upg(), 0);
  std::vector<int> types;
  for (int c : {1, 9, 10, 11, 14, 12, 5}) types.push_back(V(v)->lines[c].lineType);
  EXPECT_EQ(types, (std::vector<int>{2, 2, 2, 3, 3, 2, 255}));
  EXPECT_EQ(V(v)->hiddenLines, 0);
  EXPECT_EQ(Touches(v), t + 1);
  // One of them drawn: nothing changes.
  for (int c : {1, 9, 10, 11, 14}) V(v)->lines[c].lineType = 255;
  // Category 12 isn't reset with the others and still holds the 2 from the first upgrade. That
  // makes it the drawn one that blocks the second.
  V(v)->hiddenLines = 1;
  ASSERT_EQ(Upg(), 0);
  EXPECT_EQ(V(v)->lines[1].lineType, 255);
  EXPECT_EQ(V(v)->hiddenLines, 1);
}

TEST_F(View3Upg, AnotherClassAnswersZeroAndAFailedMarkOne) {
  JsObjHandle other = TestAddPlain(doc, 509);
  EXPECT_EQ(CdView3ContentUpg14(&other, nullptr), 0);
  EXPECT_EQ(CdView3ContentUpg14(nullptr, nullptr), 0);
  V(v)->dispMode = 6;
  doc->undoOn = 1;
  bool failed = false;
  // The failure moves one allocation further each round until the upgrade succeeds. A failed round
  // must leave mode 6 and the flag as they were, which also gives the next round the same start.
  for (long n = 1; n < 20; ++n) {
    JkMemTestFailAt(n);
    const int st = Upg();
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(V(v)->dispMode, 6);
    EXPECT_EQ(V(v)->hiddenLines, 1);
  }
  // Without this check the test would pass even if no allocation had failed.
  EXPECT_TRUE(failed);
  doc->undoOn = 0;
  EXPECT_EQ(V(v)->dispMode, 1);
}

}  // namespace
