// Ordinate dimensions: the values and their flags, the leader's direction
// and the text's angle, the lists, the first instance's origin and
// terminator, the alignment of later instances and the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "dimcalc/DmEvalDim.h"
#include "dimcalc/DmOrdDim.h"
#include "dimeval/DimenInit.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/YeDimenVars.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Evaluates ordinate dimensions built in memory. Ord copies attr into each member, so a test sets
// its flags in attr before it calls Ord, then passes the same attr to dmEvalDim.
class OrdDim : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &attr), 0);
    attr.charHgt = 2.0;
    attr.scale = 1.0;
    attr.leaderType = 0;
    attr.txtPosMode = 1;
    // These two lengths enter the expected coordinates directly: with scale 1 a leader starts 1
    // past the feature point and ends 2 beyond its location.
    attr.gapLen = 1.0;
    attr.overrun = 2.0;
  }
  // The origin and the registry entries outlive a single evaluation, so they are reset here along
  // with the lists, before the module is shut down.
  void TearDown() override {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    dmOrdRegReset();
    JkDimenExit();
  }
  YeDimenPriVars& Pv() { return *dmPriVarsGet(nullptr); }
  // An ordinate dimension of the type from P0 to each feature point, each
  // located 10 above its feature point; breaks A (and B) per instance.
  void Ord(int type, const std::vector<JsPoint2>& features, double degrees = 0.0, int a = 0, int b = 0) {
    // Tests call Ord repeatedly, so the previous output and members are released before info is
    // cleared; clearing first would lose the pointers to them.
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    const int n = static_cast<int>(features.size());
    ASSERT_EQ(dmVLAlloc(kDmVLMember, n, &info.members), 0);
    info.members.count = n;
    for (int i = 0; i < n; ++i) {
      JsPerDmAttr& m = Member(i);
      m.attr = attr;
      m.radius = degrees;
      m.extLines1 = a;
      m.extLines2 = b;
      // Each member holds the datum (10, 5), the feature point and the location, then one point
      // per break. With a = 1 and b = 2 that makes 6 points, the breaks at heights 30, 31 and 32.
      const int np = 3 + a + b;
      ASSERT_EQ(dmVLAlloc(kDmVLPoint2, np, &m.points), 0);
      m.points.count = np;
      auto* p = static_cast<JsPoint2*>(m.points.data);
      p[0] = {10.0, 5.0};
      p[1] = features[static_cast<size_t>(i)];
      p[2] = {features[static_cast<size_t>(i)].u, features[static_cast<size_t>(i)].v + 10.0};
      for (int k = 0; k < a + b; ++k) p[3 + k] = {features[static_cast<size_t>(i)].u + 1.0, 30.0 + k};
    }
  }
  JsPerDmAttr& Member(int i) { return static_cast<JsPerDmAttr*>(info.members.data)[i]; }
  const JsDmLine& Line(int i) const { return static_cast<const JsDmLine*>(out.lines.data)[i]; }
  const JsDmTerm& Term(int i) const { return static_cast<const JsDmTerm*>(out.terms.data)[i]; }
  // The characters of text bundle k of the output.
  std::string Text(int k) const {
    // Joins the text lines in order with no separator and skips a line without characters, so a
    // search at position 0 tests the start of the first line that has any.
    std::string s;
    const JsDimTextBndl& b = static_cast<const JsDimTextBndl*>(out.texts.data)[k];
    for (int i = 0; i < b.lines.count; ++i) {
      const JsDmTextLine& l = static_cast<const JsDmTextLine*>(b.lines.data)[i];
      if (l.chars.data) s += static_cast<const char*>(l.chars.data);
    }
    return s;
  }
  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST_F(OrdDim, ValuesAlongTheirAxesAndTheirFlags) {
  struct Case {
    int type;
    JsPoint2 p1;
    double degrees;
    int flags;
    double v1, v2;  // stored (flag 4 writes them back)
  };
  // From the datum (10, 5) the point (35, 20) is 25 along u and 15 along v, and type 88 stores
  // both. Type 12 projects onto its angle: 25 cos 30 + 15 sin 30 = 29.15. The point at u = 4 gives
  // 4 - 10 = -6, stored as 6 by the positive flag.
  const Case cases[] = {
      {4, {35, 20}, 0, kDmOrdPositive, 25, 0},
      {8, {35, 20}, 0, kDmOrdPositive, 15, 0},
      {88, {35, 20}, 0, kDmOrdPositive, 25, 15},
      {4, {4, 20}, 0, kDmOrdPositive, 6, 0},
      {12, {35, 20}, 30, kDmOrdPositive, 29.150635094610966, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    attr.ordFlags = c.flags;
    Ord(c.type, {c.p1}, c.degrees);
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
    EXPECT_DOUBLE_EQ(Member(0).value, c.v1);
    EXPECT_DOUBLE_EQ(Member(0).value2, c.v2);
  }
  // Shown: the negative distance, its absolute value, its negation.
  attr.ordFlags = 0;
  Ord(4, {{4, 20}});
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(Text(0).find("-6"), 0u) << Text(0);
  EXPECT_EQ(Member(0).value, 0.0);  // nothing written back without flag 4
  for (int flags : {int{kDmOrdPositive}, int{kDmOrdNegate1}}) {
    attr.ordFlags = flags;
    Ord(4, {{4, 20}});
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
    EXPECT_EQ(Text(0).find('-'), std::string::npos) << flags << " " << Text(0);
    EXPECT_EQ(Text(0).find('6'), 0u) << Text(0);
  }
  // A zero negated is +0.
  attr.ordFlags = kDmOrdNegate1 | kDmOrdPositive;
  Ord(4, {{10, 20}});
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  // The sign bit is read because -0.0 compares equal to 0.0, so a value comparison could not tell
  // them apart.
  EXPECT_FALSE(std::signbit(Member(0).value));
}

TEST_F(OrdDim, LeaderDirectionAndTextAngle) {
  struct Case {
    int type;
    double degrees;
    int orientation;
    double leader, text;
    bool clearsAbove;
  };
  // Type 12 turns its leader 90 degrees from the given angle, so 30 gives 120. With orientation 2
  // the text follows the leader but is turned by a half circle in some cases: 120 becomes 300 and
  // 180 becomes 0, while 90 and 290 stay. Orientation 1 keeps the text at 0. Type 20 at 180 still
  // has its leader at 90 degrees.
  const Case cases[] = {
      {4, 0, 1, kPi / 2, 0, true},
      {4, 0, 2, kPi / 2, kPi / 2, false},
      {4, 0, 3, kPi / 2, 3 * kPi / 2, false},
      {8, 0, 1, 0, 0, false},
      {8, 0, 2, 0, 0, false},
      {12, 30, 2, 2 * kPi / 3, 5 * kPi / 3, false},
      {12, 30, 1, 2 * kPi / 3, 0, true},
      {16, 0, 2, kPi / 2, kPi / 2, false},
      {20, 180, 3, kPi / 2, 3 * kPi / 2, false},
      {12, 90, 2, kPi, 0, false},
      {12, 200, 2, dmAngNorm(290 * kPi / 180), dmAngNorm(290 * kPi / 180), false},
  };
  for (const Case& c : cases) {
    // The call may change txtOffset, so each case works on a copy. It starts at 1 to make the
    // clearing visible, which happens where level text meets a leader that is not level.
    JsDimAttr a = attr;
    a.txtPosMode = c.orientation;
    a.txtOffset = 1;
    double leader = -1, text = -1;
    ASSERT_EQ(dmOrdLeaderDir(c.type, c.degrees, &a, &leader, &text), 0);
    EXPECT_NEAR(leader, c.leader, 1e-12) << c.type << " " << c.degrees << " " << c.orientation;
    EXPECT_NEAR(text, c.text, 1e-12) << c.type << " " << c.degrees << " " << c.orientation;
    EXPECT_EQ(a.txtOffset, c.clearsAbove ? 0 : 1);
  }
  double l = 0, t = 0;
  EXPECT_EQ(dmOrdLeaderDir(4, 0, nullptr, &l, &t), 1);
}

TEST_F(OrdDim, ListsByTypeAndBreaks) {
  struct Case {
    int type, a, b;
    int lines, terms, crits;
  };
  // Each text brings two lines and two terminators, and each break adds one line. Type 88 has two
  // texts, so breaks 1 and 2 give 4 + 3 = 7 lines and 4 terminators.
  const Case cases[] = {{4, 0, 0, 2, 2, 4}, {4, 2, 0, 4, 2, 6}, {88, 1, 2, 7, 4, 11}, {88, 0, 0, 4, 4, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 100 + c.a * 10 + c.b);
    Ord(c.type, {{35, 20}}, 0, c.a, c.b);
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
    // One group: its elements and the end marker.
    EXPECT_EQ(out.lines.count, c.lines + 1);
    EXPECT_EQ(out.terms.count, c.terms + 1);
    EXPECT_EQ(out.texts.count, (c.type == 88 ? 2 : 1) + 1);
  }
}

TEST_F(OrdDim, TheFirstInstanceMarksTheOriginAndLaterOnesLineUp) {
  attr.ordFlags = kDmOrdArrows;
  Ord(4, {{10, 5}, {35, 2}, {50, 0}});
  // Later instances' own locations are ignored: their texts line up.
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(Term(0).type, 11);
  // Three groups of two lines and a marker.
  ASSERT_EQ(out.lines.count, 9);
  const double y0 = Line(1).y2;
  EXPECT_DOUBLE_EQ(y0, 5 + 10 + 2);  // the location's foot and the overrun
  EXPECT_DOUBLE_EQ(Line(4).y2, y0);
  EXPECT_DOUBLE_EQ(Line(7).y2, y0);
  EXPECT_DOUBLE_EQ(Line(4).x1, 35.0);
  EXPECT_DOUBLE_EQ(Line(4).y1, 3.0);  // a break length past the feature point
  JsPoint2 o{};
  // The stored origin is the first instance's location, (10, 5 + 10), and not the datum point.
  ASSERT_EQ(dmOrdOriginGet(0, &o), 0);
  EXPECT_DOUBLE_EQ(o.u, 10.0);
  EXPECT_DOUBLE_EQ(o.v, 15.0);
  // Own line: every text at its location.
  attr.ordFlags = kDmOrdOwnLine;
  Ord(4, {{10, 5}, {35, 2}});
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  // The second instance now ends at its own height, 14, instead of the first one's 17.
  EXPECT_DOUBLE_EQ(Line(4).y2, 2 + 10 + 2);
}

TEST_F(OrdDim, OriginTypeAndOriginDimension) {
  attr.ordFlags = kDmOrdOriginDot;
  Ord(4, {{10, 5}});
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(Term(0).type, 12);
  EXPECT_EQ(Line(1).words[kDmLineFlag], 1);
  attr.ordFlags = kDmOrdNoOrigin;
  // The first feature point coincides with the datum and the second does not, so the flag must
  // drop to 0 in the first group alone.
  Ord(4, {{10, 5}, {35, 20}});
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(Line(1).words[kDmLineFlag], 0);
  EXPECT_EQ(Line(4).words[kDmLineFlag], 1);
}

TEST_F(OrdDim, InteractiveInstancesGatherInTheChainOutput) {
  // Mode 1 instance by instance, then mode 2 over the last one: both texts
  // of type 88 keep their sizes for the drag.
  Ord(88, {{10, 5}, {35, 2}});
  info.evalMode = 1;
  // Both members are already allocated; the count alone decides how many instances a call sees,
  // which imitates adding them one at a time.
  info.members.count = 1;
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  dmFreeDimOut(&out);  // each call's streams are the caller's
  info.members.count = 2;
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  dmFreeDimOut(&out);
  EXPECT_EQ(Pv().chainOut.groups, 2);
  // Type 88 takes three text places per group, two texts and a marker, so index 4 is the second
  // text of the second instance. The copy is made before mode 2 works on the same list.
  const JsDimTextBndl saved = static_cast<const JsDimTextBndl*>(Pv().chainOut.texts.data)[4];
  info.evalMode = 2;
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  // Mode 2 redoes the last instance in place, so the number of groups must not grow to three.
  EXPECT_EQ(Pv().chainOut.groups, 2);
  const JsDimTextBndl& second = static_cast<const JsDimTextBndl*>(Pv().chainOut.texts.data)[4];
  EXPECT_GT(second.width, 0.0);
  EXPECT_EQ(second.width, saved.width);
  EXPECT_EQ(second.height, saved.height);
  EXPECT_EQ(second.frameType, 1);
  info.members.count = 2;
}

// Two breaks need 3 + 2 = 5 points. Only the count is lowered, so the refusal has to come from the
// count, and the instance counter must read 0 afterwards.
TEST_F(OrdDim, TooFewPointsFailAndLeaveNothing) {
  Ord(4, {{35, 20}}, 0, 2);
  Member(0).points.count = 3;  // two breaks asked, none given
  EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1);
  EXPECT_EQ(out.lines.data, nullptr);
  EXPECT_EQ(Pv().members, 0);
}

TEST_F(OrdDim, EachFailingAllocationFailsAndLeavesNothing) {
  attr.ordFlags = kDmOrdArrows;
  Ord(88, {{10, 5}, {35, 2}}, 0, 1, 1);
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);  // the fonts stay cached
  dmFreeDimOut(&out);
  // The baseline is taken with the output freed but the input members still held, so it counts
  // them on both sides of the comparison.
  const long live = JkMemTestLiveBlocks();
  // Makes the k-th allocation fail, one later on each pass, until a run needs fewer than k
  // allocations and succeeds. The failure is switched off right after the call so that it cannot
  // hit the checks or the next pass.
  for (int k = 1;; ++k) {
    JkMemTestFailAt(k);
    const int st = dmEvalDim(&info, &attr, &out);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(st, 1) << k;
      EXPECT_EQ(out.lines.data, nullptr) << k;
    }
    dmFreeDimOut(&out);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
    if (st == 0) break;
  }
}

// Drives the registry directly, without an evaluation. Pv().members stands for the current
// instance, counted from 1, and selects the entry that dmOrdRegAdd writes.
class OrdReg : public OrdDim {
 protected:
  // Entries at the distances (points (d, 0) on the normal at angle 0).
  void Entries(const std::vector<double>& ds) {
    // Old entries are dropped and the origin is put at (0, 0), so that at angle 0 a point's u is
    // its distance.
    dmOrdRegReset();
    const JsPoint2 zero{0, 0};
    ASSERT_EQ(dmOrdOriginSet(0, &zero), 0);
    for (size_t i = 0; i < ds.size(); ++i) {
      Pv().members = static_cast<int>(i) + 1;
      const JsPoint2 p{ds[i], 0};
      int side = 0;
      JsPoint2 nb{};
      dmOrdRegAdd(0.0, &p, 0, &side, &nb);
    }
    Pv().members = static_cast<int>(ds.size());
  }
  int Add(double d, int* side, JsPoint2* nb) {
    // Moving to the next instance number makes this a new entry behind those already there;
    // without it the last entry would be addressed again.
    ++Pv().members;
    const JsPoint2 p{d, 0};
    return dmOrdRegAdd(2 * kPi, &p, 0, side, nb);  // 2 pi is 0
  }
};

TEST_F(OrdReg, TheNeighbourOnTheSideOfTheNewPoint) {
  struct Case {
    std::vector<double> entries;
    double d;
    int st, side;
    double nb;
  };
  // On the positive side the answer is the next entry below: 40 gets 30, and a second 30 gets 0
  // because an equal entry is passed over. On the negative side it is the next one above: -20 gets
  // 0 and -200 gets -50. With no other entry the point itself returns, and 150 against -150 and
  // 150 is refused.
  const Case cases[] = {
      {{-50, 0, 30}, 40, 0, 1, 30},
      {{-50, 0, 30}, -20, 0, -1, 0},
      {{-50, 0, 30}, -200, 0, -1, -50},
      {{-150, 150}, 150, 1, 0, 0},
      {{}, 7, 0, 1, 7},
      {{-50, 0, 30}, 30, 0, 1, 0},
  };
  for (const Case& c : cases) {
    Entries(c.entries);
    int side = 0;
    JsPoint2 nb{};
    EXPECT_EQ(Add(c.d, &side, &nb), c.st) << c.d;
    if (c.st != 0) continue;
    EXPECT_EQ(side, c.side) << c.d;
    EXPECT_EQ(nb.u, c.nb) << c.d;
  }
}

TEST_F(OrdReg, AnInstanceAgainMeasuresFromItsOwnEntry) {
  Entries({-50, 0, 30});
  // Instance 2 is the entry at 0, and its neighbour below is -50. The new point at 25 does not
  // decide the answer, although 30 lies much nearer to it.
  Pv().members = 2;  // the entry at 0 again, from another point
  const JsPoint2 p{25, 0};
  int side = 0;
  JsPoint2 nb{};
  ASSERT_EQ(dmOrdRegAdd(0.0, &p, 0, &side, &nb), 0);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(nb.u, -50.0);
  // Bad calls.
  EXPECT_EQ(dmOrdRegAdd(0.0, &p, 2, &side, &nb), 1);
  // Instances count from 1, so 0 names no entry and the call is refused.
  Pv().members = 0;
  EXPECT_EQ(dmOrdRegAdd(0.0, &p, 0, &side, &nb), 1);
  EXPECT_EQ(dmOrdOriginSet(3, &p), 1);
}

}  // namespace
