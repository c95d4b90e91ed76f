// Centre marks: the cross, the extension lines and dashes of its arms, the
// grips at their ends and the count of lines they take.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dimcalc/DmCtrMark.h"

namespace {

struct Seg {
  double x1, y1, x2, y2;
  bool operator==(const Seg&) const = default;
};

// Size 4, gap 1, scale 1: H 2, G 1.
JsDimAttr Mark(int type, double ext) {
  JsDimAttr a{};
  a.cenMarkType = type;
  a.cenMarkSize = 4.0;
  a.gapLen = 1.0;
  a.overrun = ext;
  a.scale = 1.0;
  return a;
}

class CtrMark : public ::testing::Test {
 protected:
  void TearDown() override { dmWorkFree(1, &work); }
  void Room(int lines, int crits) {
    dmWorkFree(1, &work);
    ASSERT_EQ(dmVLAlloc(kDmVLLine, lines, &work.ctrLines), 0);
    if (crits > 0) {
      ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, crits, &work.crits), 0);
      work.crits.count = crits;
    }
  }
  std::vector<Seg> Lines() const {
    std::vector<Seg> v;
    const auto* l = static_cast<const JsDmLine*>(work.ctrLines.data);
    for (int i = 0; i < work.ctrLines.count; ++i) {
      EXPECT_EQ(l[i].words[kDmLineFlag], kDmElemShown);
      auto r = [](double d) { return std::round(d * 1e9) / 1e9 + 0.0; };
      v.push_back({r(l[i].x1), r(l[i].y1), r(l[i].x2), r(l[i].y2)});
    }
    return v;
  }
  const JsDmCritPnt& Crit(int i) const { return static_cast<const JsDmCritPnt*>(work.crits.data)[i]; }
  JsDimWork work{};
};

TEST_F(CtrMark, TheCrossAlone) {
  Room(2, 4);
  const JsDimAttr a = Mark(1, 10.0);
  ASSERT_EQ(dmCtrMarkLines(&a, nullptr, {0, 0}, 5.0, 0.0, &work), 0);
  EXPECT_EQ(Lines(), (std::vector<Seg>{{-2, 0, 2, 0}, {0, -2, 0, 2}}));
  // The grips sit at the cross's ends.
  EXPECT_EQ(Crit(0).x, -2.0);
  EXPECT_EQ(Crit(1).x, 2.0);
  EXPECT_EQ(Crit(3).y, 2.0);
  EXPECT_EQ(Crit(3).index, 1);
}

TEST_F(CtrMark, OneExtensionPerArmReachesPastTheCircle) {
  Room(6, 4);
  const JsDimAttr a = Mark(2, 10.0);
  ASSERT_EQ(dmCtrMarkLines(&a, nullptr, {0, 0}, 5.0, 0.0, &work), 0);
  EXPECT_EQ(
      Lines(),
      (std::vector<Seg>{{-2, 0, 2, 0}, {0, -2, 0, 2}, {-3, 0, -15, 0}, {3, 0, 15, 0}, {0, -3, 0, -15}, {0, 3, 0, 15}}));
  const uint8_t codes[4] = {25, 25, 26, 26};
  const double ends[4][2] = {{-15, 0}, {15, 0}, {0, -15}, {0, 15}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(Crit(k).code, codes[k]);
    EXPECT_EQ(Crit(k).flag, k % 2);
    EXPECT_EQ(Crit(k).index, 2 + k);
    EXPECT_EQ(Crit(k).visible, kDmElemShown);
    EXPECT_NEAR(Crit(k).x, ends[k][0], 1e-12);
    EXPECT_NEAR(Crit(k).y, ends[k][1], 1e-12);
  }
  // A radius below G + H: the extension starts after the gap and is X long.
  Room(6, 0);
  ASSERT_EQ(dmCtrMarkLines(&a, nullptr, {0, 0}, 2.5, 0.0, &work), 0);
  EXPECT_EQ(Lines()[3], (Seg{3, 0, 13, 0}));
}

TEST_F(CtrMark, BrokenArmsAlternateLongAndShortDashes) {
  Room(14, 4);
  const JsDimAttr a = Mark(3, 30.0);
  ASSERT_EQ(dmCtrMarkLines(&a, nullptr, {0, 0}, 0.0, 0.0, &work), 0);
  const std::vector<Seg> l = Lines();
  ASSERT_EQ(l.size(), 14u);
  // Arm +a: 12 long, then 4, then what is left of 30.
  EXPECT_EQ((std::vector<Seg>(l.begin() + 5, l.begin() + 8)),
            (std::vector<Seg>{{3, 0, 15, 0}, {16, 0, 20, 0}, {21, 0, 33, 0}}));
  EXPECT_EQ(Crit(1).index, 7);
  EXPECT_EQ(Crit(1).x, 33.0);
  // An arm shorter than a long dash is one dash.
  Room(6, 0);
  const JsDimAttr shortArm = Mark(3, 5.0);
  ASSERT_EQ(dmCtrMarkLines(&shortArm, nullptr, {0, 0}, 0.0, 0.0, &work), 0);
  EXPECT_EQ(Lines()[3], (Seg{3, 0, 8, 0}));
}

TEST_F(CtrMark, TheArmsFollowTheAngleAndTheViewScale) {
  Room(6, 0);
  JsDimAttr a = Mark(2, 10.0);
  JsDimTextPlace tp{};
  tp.cenMark = 1;
  tp.sizeFactor = 0.5;  // H 1, G 0.5, X 5
  ASSERT_EQ(dmCtrMarkLines(&a, &tp, {1, 1}, 0.0, M_PI / 2, &work), 0);
  EXPECT_EQ(
      Lines(),
      (std::vector<Seg>{
          {1, 0, 1, 2}, {2, 1, 0, 1}, {1, -0.5, 1, -5.5}, {1, 2.5, 1, 7.5}, {2.5, 1, 7.5, 1}, {-0.5, 1, -5.5, 1}}));
  // Individual lengths with the dimension's flag bit 0.
  a.objFlags = 1;
  tp.reals[0] = 2.0;
  tp.reals[1] = 4.0;
  tp.reals[2] = 6.0;
  tp.reals[3] = 8.0;
  Room(6, 0);
  ASSERT_EQ(dmCtrMarkLines(&a, &tp, {0, 0}, 0.0, 0.0, &work), 0);
  const std::vector<Seg> l = Lines();
  EXPECT_EQ(l[2], (Seg{-1.5, 0, -2.5, 0}));
  EXPECT_EQ(l[5], (Seg{0, 1.5, 0, 5.5}));
}

TEST_F(CtrMark, TheListsRoomBoundsTheLines) {
  const JsDimAttr a = Mark(3, 30.0);
  Room(5, 0);  // room for the cross and three dashes
  ASSERT_EQ(dmCtrMarkLines(&a, nullptr, {0, 0}, 0.0, 0.0, &work), 0);
  EXPECT_EQ(work.ctrLines.count, 5);
  // A pattern without length draws the cross only.
  JsDimAttr none = Mark(3, 30.0);
  none.cenMarkSize = 0.0;
  none.gapLen = 0.0;
  Room(20, 0);
  ASSERT_EQ(dmCtrMarkLines(&none, nullptr, {0, 0}, 0.0, 0.0, &work), 0);
  EXPECT_EQ(work.ctrLines.count, 2);
  // No room for the cross.
  dmWorkFree(1, &work);
  EXPECT_EQ(dmCtrMarkLines(&a, nullptr, {0, 0}, 0.0, 0.0, &work), 1);
  EXPECT_EQ(dmCtrMarkLines(nullptr, nullptr, {0, 0}, 0.0, 0.0, &work), 1);
}

TEST_F(CtrMark, TheCountOfLines) {
  struct Case {
    int type;
    double ext, r;
    int count;
  } cases[] = {
      {1, 10, 5, 2},  {2, 10, 5, 6}, {3, 10, 5, 10},  // d = 5 + 10 - 2 = 13 over 2 + 16: one pattern per arm
      {3, 30, 0, 18},                                 // d = 3 + 30 - 2 = 31: two
      {3, -10, 0, 2},                                 // no length: the cross
      {0, 10, 5, 1},  {4, 10, 5, 1}, {3, 1e9, 0, kDmCtrMarkMaxLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const JsDimAttr a = Mark(c.type, c.ext);
    JsDimTextPlace tp{};
    tp.ang[0] = c.r;
    EXPECT_EQ(dmCtrMarkLineCount(&tp, &a), c.count);
  }
  JsDimAttr flat = Mark(3, 10);
  flat.cenMarkSize = 0;
  flat.gapLen = 0;
  EXPECT_EQ(dmCtrMarkLineCount(nullptr, &flat), 2);
  // Type 66 with individual lengths: 1 + 2 per pattern of each positive arm, + 2.
  JsDimAttr ind = Mark(3, 10);
  ind.objFlags = 1;
  JsDimTextPlace tp{};
  tp.type = 66;
  tp.reals[0] = 1.0;   // 1 + 3 - 2 = 2: one pattern
  tp.reals[1] = 20.0;  // 21: two
  tp.reals[2] = -5.0;  // none
  tp.reals[3] = 0.0;   // 1: one
  EXPECT_EQ(dmCtrMarkLineCount(&tp, &ind), 1 + 2 + 4 + 0 + 2 + 2);
  EXPECT_EQ(dmCtrMarkLineCount(&tp, nullptr), 1);
}

}  // namespace
