// The evaluator wrappers and the body protocol: whole dimensions, member
// by member, interactive evaluations into the chain output, colour
// overrides and what failures leave.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"

namespace {

// Runs dmEvalWrapRun with a small body whose results show which member it was called for. The
// wrapper calls Body, which passes Geometry and its list sizes to dmEvalBodyRun; Geometry draws
// one line, reports a measured value and can be made to fail. The tests then look at out, at the
// chain output and at the work lists in the private variables. Body and the tests share three
// globals, which SetUp resets, so call numbers start at 1 in each test.
int gFailAt = 0;  // the body fails at this call (0 never)
int gCalls = 0;
std::vector<int> gColours;  // member k's first colour as its body saw it

// A line whose x1 is the member count the body sees, and a grip.
int Geometry(const JsDimTextPlace*, JsDimInfo* info, JsDimAttr*, JsDimWork* w, double* measured) {
  // Element 0 can be written without a check because kSizes in Body asks for one line and one
  // critical point.
  auto* l = static_cast<JsDmLine*>(w->lines.data);
  l[0].words[kDmLineFlag] = kDmElemShown;
  l[0].x1 = info->members.count;
  static_cast<JsDmCritPnt*>(w->crits.data)[0].visible = kDmElemShown;
  *measured = 10.0 * info->members.count;
  const auto* m = static_cast<const JsPerDmAttr*>(info->members.data);
  // Reads the last member of the current count, so the count must be at least 1; a set without
  // members never gets here.
  gColours.push_back(m[info->members.count - 1].attr.extLnColor);
  // The call is counted before the comparison, so failed calls count too and gFailAt == 0 never
  // matches.
  return ++gCalls == gFailAt ? 1 : 0;
}

int Body(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  static constexpr JsDmEvalSizes kSizes{1, 0, 0, 0, 0, 0, 1};
  return dmEvalBodyRun(info, attr, work, &kSizes, Geometry, 1);
}

class EvalWrap : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &attr), 0);
    attr.charHgt = 2.0;
    gFailAt = 0;
    gCalls = 0;
    gColours.clear();
  }
  void TearDown() override {
    // Disarmed first, in case a test stopped early with a failing allocation still set.
    JkMemTestFailAt(0);
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  YeDimenPriVars& Pv() { return *dmPriVarsGet(nullptr); }
  // The default mode 3 stores measured values in the members, which the set test relies on.
  void Members(int type, int n, int mode = 3) {
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    info.evalMode = mode;
    if (n == 0) return;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, n, &info.members), 0);
    info.members.count = n;
    for (int i = 0; i < n; ++i) {
      JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[i];
      m.attr = attr;
      // Each member gets its own colour, 100, 101 and so on, so gColours tells whose attributes
      // the body saw.
      m.attr.extLnColor = 100 + i;
      ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 3, &m.points), 0);
      m.points.count = 3;
      auto* p = static_cast<JsPoint2*>(m.points.data);
      p[0] = {0.0, 0.0};
      p[1] = {10.0 + i, 0.0};
      p[2] = {5.0, 5.0};
    }
  }
  JsPerDmAttr& Member(int i) { return static_cast<JsPerDmAttr*>(info.members.data)[i]; }
  // The x1 of each line of an output, -99 for a group end.
  static std::vector<double> Xs(const JsDimOut& o) {
    std::vector<double> v;
    const auto* l = static_cast<const JsDmLine*>(o.lines.data);
    // Geometry sets x1 to a member count of 1 or more, so -99 cannot be mistaken for a line.
    for (int i = 0; i < o.lines.count; ++i) v.push_back(l[i].words[kDmLineFlag] == kDmElemGroupEnd ? -99 : l[i].x1);
    return v;
  }
  static bool Empty(const JsDimWork& w) {
    static const JsDimWork zero{};
    return std::memcmp(&w, &zero, sizeof w) == 0;
  }
  JsDimAttr attr{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST_F(EvalWrap, ASetWithoutMembersLeavesTheOutputEmpty) {
  Members(2, 0);
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  const JsDimOut zero{};
  EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
  EXPECT_EQ(Pv().members, 0);
  EXPECT_EQ(gCalls, 0);
}

TEST_F(EvalWrap, EachMemberIsEvaluatedAsTheLastOfItsSetIntoAGroup) {
  Members(2, 3);
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  // The wrapper shows the body 1, then 2, then 3 members, and the body's line records that count;
  // a group end closes each group.
  EXPECT_EQ(Xs(out), (std::vector<double>{1, -99, 2, -99, 3, -99}));
  EXPECT_EQ(out.groups, 3);
  EXPECT_EQ(out.type, 2);
  // Three groups of two entries: the grip and the group end.
  EXPECT_EQ(out.crits.count, 6);
  EXPECT_EQ(Pv().members, 0);
  EXPECT_TRUE(Empty(Pv().work));
  // Mode 3 stores each member's measured value in it.
  EXPECT_EQ(Member(0).value, 10.0);
  // Member 2 spans 12, but the value is Geometry's 10 * 3, taken while three members were visible.
  EXPECT_EQ(Member(2).value, 30.0);
  // The texts went to the output, one bundle a group.
  EXPECT_EQ(out.texts.count, 6);
  EXPECT_EQ(static_cast<const JsDimTextBndl*>(out.texts.data)[0].visible, kDmElemShown);
}

TEST_F(EvalWrap, ADimensionEvaluatedTwiceInteractivelyKeepsOneGroup) {
  Members(1, 1, kDmEvalInteractive);
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  EXPECT_EQ(Pv().chainOut.groups, 1);
  // The text stands as its box: its size kept, its lines gone.
  EXPECT_GT(Pv().firstPt[0], 0.0);
  const JsDimTextBndl& t = static_cast<const JsDimTextBndl*>(Pv().chainOut.texts.data)[0];
  EXPECT_EQ(t.frameType, 1);
  EXPECT_EQ(t.lines.count, 0);
  out = JsDimOut{};  // the driver clears its copy of the chain output
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  EXPECT_EQ(Pv().chainOut.groups, 1);
  EXPECT_EQ(Xs(Pv().chainOut), (std::vector<double>{1, -99}));
  // As the pointers are shared, out is reset by assignment between runs and not released, which
  // would reach the chain output's lists.
  EXPECT_EQ(out.lines.data, Pv().chainOut.lines.data);  // a plain copy
  // Mode 2 takes the kept size without formatting.
  const double w = Pv().firstPt[0];
  info.evalMode = kDmEvalDrag;
  out = JsDimOut{};
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  const JsDimTextBndl& d = static_cast<const JsDimTextBndl*>(Pv().chainOut.texts.data)[0];
  EXPECT_EQ(d.width, w);
  EXPECT_EQ(d.visible, kDmElemShown);
  EXPECT_EQ(Pv().chainOut.groups, 1);
  // TearDown passes out to dmFreeDimOut, so the shared pointers are dropped here beforehand.
  out = JsDimOut{};
  dmEvalDimInit();
}

TEST_F(EvalWrap, AFailureLeavesNothingAndTheNextEvaluationStartsClean) {
  Members(2, 3);
  // Member 1 is already evaluated when the second call fails, so there is a finished group that
  // has to be dropped again.
  gFailAt = 2;
  EXPECT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 1);
  EXPECT_EQ(Pv().members, 0);
  EXPECT_TRUE(Empty(Pv().work));
  EXPECT_EQ(out.lines.count, 0);
  EXPECT_EQ(out.lines.data, nullptr);
  gFailAt = 0;
  Members(1, 1);
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  EXPECT_EQ(Xs(out), (std::vector<double>{1, -99}));
}

TEST_F(EvalWrap, InteractiveFailuresZeroTheCopyAndReleaseTheChainByTheTable) {
  struct Case {
    int type, mode;
    bool chainKept;
  } cases[] = {
      {48, kDmEvalInteractive, true},  // the chain output goes only in mode 2
      {48, kDmEvalDrag, false},
      {1, kDmEvalInteractive, false},  // in mode 1 or 2
  };
  for (const Case& c : cases) {
    // Type and mode in one number: 481, 482 and 11 for the three cases.
    SCOPED_TRACE(c.type * 10 + c.mode);
    // The first case leaves its group in the chain output, so each case starts by clearing it.
    dmEvalDimInit();
    Members(c.type, 1, kDmEvalInteractive);
    out = JsDimOut{};
    // A good run first puts one group into the chain output; otherwise the failure would have
    // nothing to keep or release.
    ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
    info.evalMode = c.mode;
    // Aims at the next call whatever ran before: 2 in the first case, 4 in the second, since
    // failed calls are counted as well.
    gFailAt = gCalls + 1;
    out = JsDimOut{};
    EXPECT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 1);
    const JsDimOut zero{};
    EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0);
    EXPECT_EQ(Pv().chainOut.groups == 1, c.chainKept);
    EXPECT_TRUE(Empty(Pv().work));
    EXPECT_EQ(Pv().members, 0);
    gFailAt = 0;
  }
  dmEvalDimInit();
}

TEST_F(EvalWrap, TheColourOverrideLastsForItsMemberOnly) {
  Members(3, 2);
  info.refStatus = -2;
  // 7 differs from the members' 100 and 101, so the colours seen prove the override and the checks
  // after it prove the members' own came back.
  attr.extLnColor = 7;
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  EXPECT_EQ(gColours, (std::vector<int>{7, 7}));
  EXPECT_EQ(Member(0).attr.extLnColor, 100);
  EXPECT_EQ(Member(1).attr.extLnColor, 101);
  // Centre lines take no override; a normal reference none either.
  gColours.clear();
  dmFreeDimOut(&out);
  out = JsDimOut{};
  // refStatus is still -2, so the members' own colours come through because of the type alone.
  info.type = 79;
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  EXPECT_EQ(gColours, (std::vector<int>{100, 101}));
}

TEST_F(EvalWrap, FailedAllocationsLeaveNothingBehind) {
  Members(2, 2);
  // A complete run first, so that blocks allocated once and kept are already in the live count
  // taken below.
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  dmFreeDimOut(&out);
  out = JsDimOut{};
  const long live = JkMemTestLiveBlocks();
  // Fails the first allocation, then the second, and so on, until the number exceeds what one run
  // needs and the run succeeds.
  for (long fail = 1;; ++fail) {
    SCOPED_TRACE(fail);
    JkMemTestFailAt(fail);
    const int st = dmEvalWrapRun(Body, &info, &attr, &out);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Xs(out), (std::vector<double>{1, -99, 2, -99}));
      // Reaching success only past 5 shows that at least five different allocations were made to
      // fail.
      EXPECT_GT(fail, 5);
      break;
    }
    EXPECT_EQ(out.lines.count, 0);
    EXPECT_TRUE(Empty(Pv().work));
    EXPECT_EQ(Pv().members, 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
}

TEST_F(EvalWrap, TheWrapperOfEachType) {
  struct Case {
    // chain says in which modes a failure releases the chain output: kDmChainFree12 in mode 1 or
    // 2, kDmChainFree2 only in mode 2, as types 1 and 48 show above.
    int type, form, chain, flags;
  } cases[] = {
      {1, kDmWrapSingle, kDmChainFree12, 0},
      {9, kDmWrapSingle, kDmChainFree12, 0},
      {5, kDmWrapSingle, kDmChainFree12, 0},
      {21, kDmWrapSingle, kDmChainFree12, 0},
      {90, kDmWrapSingle, kDmChainFree12, 0},
      {65, kDmWrapSingle, kDmChainFree2, 0},
      {60, kDmWrapSingle, kDmChainFree2, 0},
      {18, kDmWrapLoop, kDmChainFree12, kDmLoopColour},
      {83, kDmWrapLoop, kDmChainFree12, kDmLoopColour},
      {91, kDmWrapLoop, kDmChainFree12, kDmLoopColour | kDmLoopClearFrame},
      {86, kDmWrapLoop, kDmChainFree2, 0},
      {66, kDmWrapOnce, kDmChainFree2, 0},
      {4, kDmWrapLoop, kDmChainFree12, kDmLoopColour},
      {88, kDmWrapLoop, kDmChainFree12, kDmLoopColour},
      {31, kDmWrapSingle, kDmChainFree12, 0},
      {22, kDmWrapNone, kDmChainFree2, 0},
      {0, kDmWrapNone, kDmChainFree2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const JsDmEvalWrap w = dmEvalWrapOf(c.type);
    EXPECT_EQ(w.form, c.form);
    EXPECT_EQ(w.chain, c.chain);
    EXPECT_EQ(w.flags, c.flags);
  }
  Members(22, 1);
  // Type 22 has the form kDmWrapNone, so the run fails even though a working body is passed.
  EXPECT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 1);
  EXPECT_EQ(dmEvalWrapRun(Body, nullptr, &attr, &out), 1);
  // Type 91 clears its first member's text frame.
  Members(91, 1);
  Member(0).attr.tolFrame = 2;
  ASSERT_EQ(dmEvalWrapRun(Body, &info, &attr, &out), 0);
  // Unlike the colour override, this change stays in the caller's member after the run.
  EXPECT_EQ(Member(0).attr.tolFrame, 0);
}

}  // namespace
