// The view conventions of the active standard: projection method, layout,
// thread style; the paired and the serving view style kinds.
#include <gtest/gtest.h>

#include <cstring>

#include "style/CdDftStd.h"
#include "style/CdStyMgr.h"
#include "style/CdStyViewStd.h"

namespace {

class ViewStdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clear();
    // The standard has ID 3 and sits in slot 2, so activeStd 3 fits it by ID as well as by slot
    // number plus one.
    YsDftStd& s = YgStyMgr.std[2];
    s.ID = 3;
    s.Projection_method = 2;
    // The centre holds a view code that is handed out as it is, while the other views are switches
    // whose codes depend on the projection method.
    s.Center_View = 9;
    s.Bottom_View = s.Right_View = s.Left_View = s.Back_View = s.ISO_View = s.Top_View = 1;
    s.view[kStdThreadSty] = 2;
    YgStyMgr.activeStd = 3;
  }
  void TearDown() override { Clear(); }
  static void Clear() {
    std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof YgStyMgr);
    std::memset(static_cast<void*>(JgCdV3Method), 0, sizeof JgCdV3Method);
  }
  static std::vector<int> Layout() {
    std::vector<int> v;
    for (const JsV3Method& m : JgCdV3Method) v.push_back(m.view);
    return v;
  }
};

TEST_F(ViewStdTest, TheActiveStandardGivesItsMethodCentreAndThreadStyle) {
  EXPECT_EQ(CdV3ActMethodGet(1), 2);
  EXPECT_EQ(CdV3ActMethodGet(2), 9);
  // Selector 1 asks for the method and 2 for the centre view; any other answers -1, as does having
  // no active standard.
  EXPECT_EQ(CdV3ActMethodGet(3), -1);
  EXPECT_EQ(CdV3ActThreadStyGet(), 2);
  YgStyMgr.activeStd = 0;
  EXPECT_EQ(CdV3ActMethodGet(1), -1);
  EXPECT_EQ(CdV3ActThreadStyGet(), 0);
}

TEST_F(ViewStdTest, TheLayoutTakesTheCodesOfTheMethod) {
  ASSERT_EQ(CdV3ActGetLayoutViewSet(1, JgCdV3Method), 0);
  EXPECT_EQ(Layout(), (std::vector<int>{14, 17, 9, 16, 16, 7, 15}));
  ASSERT_EQ(CdV3ActGetLayoutViewSet(2, JgCdV3Method), 0);
  EXPECT_EQ(Layout(), (std::vector<int>{11, 12, 9, 13, 13, 7, 10}));
  // Any other method: the standard's (2); a switch off gives 0.
  YgStyMgr.std[2].Right_View = 0;
  // Method 0 is neither 1 nor 2, so the standard's own method decides, which is 1 by now. The
  // codes of method 1 come back, with 0 in place of the 17 of the right view.
  YgStyMgr.std[2].Projection_method = 1;
  ASSERT_EQ(CdV3ActGetLayoutViewSet(0, JgCdV3Method), 0);
  EXPECT_EQ(Layout(), (std::vector<int>{14, 0, 9, 16, 16, 7, 15}));
  // Without an active standard nothing is set.
  YgStyMgr.activeStd = 5;
  // The array keeps the codes of the previous call, so a caller must look at the status before
  // using it.
  EXPECT_EQ(CdV3ActGetLayoutViewSet(1, JgCdV3Method), 1);
  EXPECT_EQ(Layout(), (std::vector<int>{14, 0, 9, 16, 16, 7, 15}));
  EXPECT_EQ(CdV3ActGetLayoutViewSet(1, nullptr), 1);
}

TEST_F(ViewStdTest, PairedKinds) {
  // The pairing works both ways: 3 with 7, 4 with 8 and 5 with 9. The other kinds tested have no
  // partner and give 0.
  const int want[] = {0, 0, 0, 7, 8, 9, 0, 3, 4, 5, 0};
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(CdV3PairStyType(k), want[k]) << k;
}

TEST_F(ViewStdTest, TheStyleKindOfEachViewKind) {
  // Each case covers the view kinds from..to, both ends included, with one aux value. For kinds 10
  // to 18 and 36 the aux value decides: 1 gives style kind 3, while 0 gives 2, as does -1 for kind
  // 36.
  struct Case {
    int from, to, aux, want;
  } cases[] = {{1, 7, 0, 1},    {28, 34, 1, 1}, {39, 39, 0, 1}, {18, 18, 1, 3}, {18, 18, 0, 2}, {36, 36, 1, 3},
               {36, 36, -1, 2}, {8, 8, 0, 2},   {10, 17, 0, 2}, {10, 17, 1, 3}, {20, 20, 0, 4}, {37, 38, 0, 4},
               {19, 19, 0, 5},  {22, 23, 0, 8}, {25, 25, 0, 8}, {27, 27, 0, 8}, {35, 35, 0, 8}, {26, 26, 0, 7},
               {21, 21, 0, 9},  {0, 0, 0, 0},   {9, 9, 0, 0},   {24, 24, 0, 0}, {40, 40, 0, 0}, {-1, -1, 0, 0}};
  for (const Case& c : cases)
    for (int k = c.from; k <= c.to; ++k) EXPECT_EQ(CdV3TypToStyTyp(k, c.aux), c.want) << k << " " << c.aux;
}

}  // namespace
