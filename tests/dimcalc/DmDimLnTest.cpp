// The dimension line between two feet: terminators inside or outside, the
// pieces around the text box and their cut points, the text above the
// line, at the middle or beyond a foot, suppressed terminators, the leader
// to a moved text and the coincident feet.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "DmFailAt.h"
#include "DmLinFixture.h"
#include "dimcalc/DmDimLn.h"
#include "dimcalc/DmDimLnPlace.h"
#include "dimcalc/DmExtLn.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/YeDimenVars.h"

namespace {

constexpr double kPi = std::numbers::pi;

class DimLn : public DmLinWork {
 protected:
  void SetUp() override {
    DmLinWork::SetUp();
    attr.trmType1 = attr.trmType2 = 1;  // arrows of size 2: extension 2
    attr.trmSize1 = attr.trmSize2 = 2.0;
    Room(0, 0, 2);
    Text(4, 2);
  }
  int Make(JsPoint2 f2, JsPoint2 loc, int openEnd = 0) {
    const JsPoint2 f1{0, 0};
    return dmDimLnGeomMk(&attr, &f1, &f2, &loc, nullptr, 0.0, openEnd, &work);
  }
  // Where the terminator's first barb lies: behind its tip on the line
  // (x below the tip: it points along +x).
  double Barb(int i) const { return DmRound(Term(i).pts[0].u - Term(i).pts[1].u); }
  std::vector<JsPoint2> Leader() const {
    const auto& l = static_cast<const JsDmPline*>(work.leaders.data)[0];
    const auto* p = static_cast<const JsPoint2*>(l.points.data);
    std::vector<JsPoint2> v;
    for (int i = 0; i < l.points.count; ++i) v.push_back({DmRound(p[i].u), DmRound(p[i].v)});
    return v;
  }
};

TEST_F(DimLn, CoincidentFeetArePlacedFromTheOnePoint) {
  const JsPoint2 f1{0, 0}, f2{0, 5e-7}, loc{10, 0};
  ASSERT_EQ(dmDimLnGeomMk(&attr, &f1, &f2, &loc, nullptr, 0.0, 0, &work), 0);
  const DmSeg l1 = Line(1), l2 = Line(2);
  const double tx = work.text1.x;
  JsDmLnText place{};
  place.given = loc;
  ASSERT_EQ(dmDimLnTextPlace(&attr, &f1, &f2, &place, 0.0, &work), 0);
  EXPECT_EQ(Line(1), l1);
  EXPECT_EQ(Line(2), l2);
  EXPECT_EQ(work.text1.x, tx);
  EXPECT_EQ(DmRound(tx), 2.0);  // beyond by the extension 2 and half the width
}

TEST_F(DimLn, ATextAboveKeepsTheTerminatorsInsideALongLine) {
  attr.txtOffset = 1;
  attr.aboveDimln = 1.0;
  ASSERT_EQ(Make({20, 0}, {15, 3}), 0);
  EXPECT_EQ(Line(0), (DmSeg{0, 0, 20, 0, 1}));
  EXPECT_EQ(Line(1).flag, 0);
  EXPECT_EQ(Line(2).flag, 0);
  // Inside: the arrows point outward, their barbs towards the middle.
  EXPECT_EQ(Barb(0), 2.0);
  EXPECT_EQ(Barb(1), -2.0);
  // At the middle, lifted by 1 + 2 / 2.
  EXPECT_EQ(work.text1.x, 8.0);
  EXPECT_EQ(work.text1.y, 1.0);
  EXPECT_EQ(work.text1.angle, 0.0);
  // No cut points with the text off the line.
  EXPECT_EQ(Crit(3).visible, 0);
}

TEST_F(DimLn, ShortLinesAndTheFlipPutTheTerminatorsOutside) {
  attr.txtOffset = 1;
  attr.aboveDimln = 1.0;
  struct Case {
    double len;
    int flip, aux, kept, open;
    bool outside;
    double textX, textY;  // the text centre
  };
  const Case cases[] = {
      {3, 0, 0, 0, 0, true, 9, 2},     // 3 < 2 + 2: beyond foot 2 by 2 + 2 + 2
      {4, 0, 0, 0, 0, false, 2, 2},    // 4 fits both terminators
      {20, 1, 0, 0, 0, true, 26, 2},   // the flip on a long line
      {3, 0, 1, 0, 0, true, 1.5, 2},   // the outside flag keeps the middle
      {3, 0, 0, 1, 0, true, 2.4, 5},   // a kept location stays
      {3, 0, 0, 0, 1, false, 1.5, 2},  // an open end is never too short
  };
  for (const Case& c : cases) {
    Room(0, 0, 2);
    attr.dimlnFlip = c.flip;
    attr.lnrAux = c.aux;
    attr.txtPosFlag = c.kept;
    ASSERT_EQ(Make({c.len, 0}, {c.len * 0.8, 3}, c.open), 0);
    EXPECT_EQ(Barb(0), c.outside ? -2.0 : 2.0) << c.len << " " << c.flip;
    EXPECT_EQ(Barb(1), c.outside ? 2.0 : -2.0);
    EXPECT_EQ(DmRound(work.text1.x + 2), c.textX) << c.len << " " << c.aux << " " << c.kept;
    EXPECT_EQ(DmRound(work.text1.y + 1), c.textY);
    EXPECT_EQ(Line(0), (DmSeg{0, 0, c.len, 0, 1}));
    if (c.outside) {
      EXPECT_EQ(Line(1), (DmSeg{0, 0, -2, 0, 1}));
      EXPECT_EQ(Line(2), (DmSeg{c.len, 0, c.len + 2, 0, 1}));
    }
  }
  // Beyond foot 1 when the location lies nearer it.
  Room(0, 0, 2);
  attr.dimlnFlip = attr.lnrAux = attr.txtPosFlag = 0;
  ASSERT_EQ(Make({3, 0}, {0.5, 3}), 0);
  EXPECT_EQ(DmRound(work.text1.x + 2), -6.0);
  // No outside line: the outside pieces are not drawn.
  attr.suppOdLine = 1;
  ASSERT_EQ(Make({3, 0}, {2.5, 3}), 0);
  EXPECT_EQ(Line(1).flag, 0);
  EXPECT_EQ(Line(2).flag, 0);
  EXPECT_EQ(Line(0).flag, 1);
}

TEST_F(DimLn, TheTextBoxCutsTheLineAtTheCriticalPoints) {
  attr.trmType1 = attr.trmType2 = 0;
  ASSERT_EQ(Make({20, 0}, {15, 0}), 0);
  EXPECT_EQ(Line(0).flag, 0);
  EXPECT_EQ(Line(1), (DmSeg{0, 0, 8, 0, 1}));
  EXPECT_EQ(Line(2), (DmSeg{20, 0, 12, 0, 1}));
  EXPECT_EQ(Crit(3).x, 8.0);
  EXPECT_EQ(Crit(3).code, kDmCritCodeCut1);
  EXPECT_EQ(Crit(3).visible, 1);
  EXPECT_EQ(Crit(7).x, 12.0);
  EXPECT_EQ(Crit(7).code, kDmCritCodeCut2);
  EXPECT_EQ(Term(0).visible, 0);  // type 0 draws nothing
  // A line too short for the text and its arrows sends the text beyond
  // the nearer foot, where the piece runs on to its box.
  attr.trmType1 = attr.trmType2 = 1;
  Room(0, 0, 2);
  ASSERT_EQ(Make({3, 0}, {1, 0}), 0);
  EXPECT_EQ(DmRound(work.text1.x + 2), -6.0);
  EXPECT_EQ(Line(0), (DmSeg{0, 0, 3, 0, 1}));
  EXPECT_EQ(Line(1), (DmSeg{0, 0, -4, 0, 1}));
  EXPECT_EQ(Line(2), (DmSeg{3, 0, 5, 0, 1}));
  EXPECT_EQ(Crit(3).x, -8.0);
  EXPECT_EQ(Crit(7).x, -4.0);
  // The same lists again with the text above the line: no cut, no grips.
  attr.txtOffset = 1;
  ASSERT_EQ(Make({3, 0}, {1, 3}), 0);
  EXPECT_EQ(Crit(3).visible, 0);
  EXPECT_EQ(Crit(7).visible, 0);
}

TEST_F(DimLn, ASuppressedTerminatorIsBuiltButNotShown) {
  attr.txtOffset = 1;
  attr.suppTrm2 = 1;
  ASSERT_EQ(Make({20, 0}, {15, 3}), 0);
  EXPECT_EQ(Term(1).type, 1);
  EXPECT_EQ(Term(1).visible, 0);
  EXPECT_EQ(Term(0).visible, 1);
  // The line stands as its two halves, the suppressed one hidden.
  EXPECT_EQ(Line(0).flag, 0);
  EXPECT_EQ(Line(1), (DmSeg{0, 0, 10, 0, 1}));
  EXPECT_EQ(Line(2), (DmSeg{20, 0, 10, 0, 0}));
}

TEST_F(DimLn, TheLeaderAlignmentMovesAnInLineText) {
  work.text1.lowerMargin = 0.5;
  attr.txtAlign = 1;
  ASSERT_EQ(Make({20, 0}, {15, 0}), 0);
  EXPECT_EQ(work.text1.y, -1.5);
  dmPriVarsGet(nullptr)->chainFlag = 1;
  ASSERT_EQ(Make({20, 0}, {15, 0}), 0);
  EXPECT_EQ(work.text1.y, -1.0);
  dmPriVarsGet(nullptr)->chainFlag = 0;
}

TEST_F(DimLn, LeadersRunFromTheLineToAMovedText) {
  struct Case {
    int type;
    std::vector<JsPoint2> want;
  };
  const double run = 20 * std::cos(kPi / 6), knee = DmRound(10 + run), knee4 = DmRound(20 + run);
  const Case cases[] = {
      {2, {{10, 0}, {40, 10}}},
      {3, {{10, 0}, {knee, 10}, {40, 10}}},
      {4, {{20, 0}, {knee4, 10}, {40, 10}}},
  };
  for (const Case& c : cases) {
    Room(0, 0, 2);
    attr.leaderType = c.type;
    ASSERT_EQ(Make({20, 0}, {40, 10}), 0);
    const std::vector<JsPoint2> got = Leader();
    ASSERT_EQ(got.size(), c.want.size()) << c.type;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].u, c.want[i].u) << c.type << " " << i;
      EXPECT_EQ(got[i].v, c.want[i].v);
    }
    EXPECT_EQ(static_cast<const JsDmPline*>(work.leaders.data)[0].visible, 1);
    // The leader carries the text: it stands at the location.
    EXPECT_EQ(work.text1.x, 38.0);
  }
  // A knee past the text would turn back: the leader runs straight.
  Room(0, 0, 2);
  attr.leaderType = 3;
  ASSERT_EQ(Make({20, 0}, {15, 10}), 0);
  ASSERT_EQ(Leader().size(), 2u);
  EXPECT_EQ(Leader()[1].u, 15.0);
  // Leader type 1 builds nothing and needs no leader list.
  Room();
  attr.leaderType = 1;
  ASSERT_EQ(Make({20, 0}, {30, 10}), 0);
  EXPECT_EQ(work.leaders.data, nullptr);
}

TEST_F(DimLn, AFailedLeaderAllocationFailsTheLine) {
  attr.leaderType = 3;
  bool reached = true;
  for (int fail = 1; reached; ++fail) {
    Room(0, 0, 2);
    const int st = DmFailAt(fail, &reached, [&] { return Make({20, 0}, {30, 10}); });
    if (!reached) {
      EXPECT_EQ(st, 0);
      break;
    }
    EXPECT_EQ(st, 1) << fail;
    EXPECT_EQ(static_cast<const JsDmPline*>(work.leaders.data)[0].points.data, nullptr);
  }
}

TEST_F(DimLn, ALandingHoldsTheText) {
  attr.txtOffset = 0;
  const JsPoint2 f1{0, 0}, f2{3, 0}, loc{10, 5}, land{20, 5};
  ASSERT_EQ(dmDimLnGeomMk(&attr, &f1, &f2, &loc, &land, 0.0, 0, &work), 0);
  EXPECT_EQ(DmRound(work.text1.x + 2), 9.0);  // no landing in slot 3: beyond foot 2
  static_cast<JsDmLine*>(work.lines.data)[kDmSlotLanding].words[kDmLineFlag] = kDmElemShown;
  attr.txtPosFlag = 0;
  ASSERT_EQ(dmDimLnGeomMk(&attr, &f1, &f2, &loc, &land, 0.0, 0, &work), 0);
  EXPECT_EQ(work.text1.x, 18.0);
  EXPECT_EQ(work.text1.y, 4.0);
}

TEST_F(DimLn, BadArgumentsAndShortListsFail) {
  const JsPoint2 f1{0, 0}, f2{20, 0}, loc{10, 0};
  EXPECT_EQ(dmDimLnGeomMk(nullptr, &f1, &f2, &loc, nullptr, 0.0, 0, &work), 1);
  EXPECT_EQ(dmDimLnGeomMk(&attr, &f1, &f2, nullptr, nullptr, 0.0, 0, &work), 1);
  work.terms.count = 1;
  EXPECT_EQ(Make({20, 0}, {10, 0}), 1);
  work.terms.count = 2;
  attr.leaderType = 3;
  dmVLFree(&work.leaders);
  EXPECT_EQ(Make({20, 0}, {30, 10}), 1);
}

}  // namespace
