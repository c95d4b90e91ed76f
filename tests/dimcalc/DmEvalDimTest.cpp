// The evaluation driver: the attribute record made current and restored,
// its repairs, the output modes, the replay of a set's members, the entry
// of each type and the chain output handed over without its ownership.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dimcalc/DmCopious.h"
#include "dimcalc/DmEvalDim.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimeval/DimenInit.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/YeDimenVars.h"
#include "core/JkSym.h"
#include "display/CdDispAttr.h"
#include "om/OmGlobals.h"

namespace {

// Runs dmEvalDim on small dimensions built in the fixture and checks the return code, the output
// lists and the state that outlives a call. That state is the global record JgCdDimAttr, the
// current type in YeDimenPubVars, and the member count and chain output reached through Pv().
// SetUp copies the global record right after JkDimenInit, and later checks compare against that
// copy. Tests fill info with Dim, adjust a field or two, evaluate, and release out before it is
// filled again.
class EvalDim : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &attr), 0);
    attr.charHgt = 2.0;
    attr.scale = 1.0;
    attr.leaderType = 0;
    saved = JgCdDimAttr;
  }
  void TearDown() override {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  YeDimenPriVars& Pv() { return *dmPriVarsGet(nullptr); }
  // A dimension of n members of the horizontal type: member i from (0, 0)
  // to (3 + i, 4), located at (1, 8).
  void Dim(int type, int n, int mode = 0) {
    // Releasing the old members first lets a test call Dim repeatedly; with n == 0 the record then
    // stays zeroed, with no member list.
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    info.evalMode = mode;
    info.layer = 7;
    if (n == 0) return;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, n, &info.members), 0);
    info.members.count = n;
    for (int i = 0; i < n; ++i) {
      JsPerDmAttr& m = Member(i);
      // The member takes a copy of attr as it is now, so a test that changes attr afterwards has
      // to call Dim again for its members to follow.
      m.attr = attr;
      ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 3, &m.points), 0);
      m.points.count = 3;
      auto* p = static_cast<JsPoint2*>(m.points.data);
      p[0] = {0.0, 0.0};
      p[1] = {3.0 + i, 4.0};
      p[2] = {1.0, 8.0};
    }
  }
  JsPerDmAttr& Member(int i) { return static_cast<JsPerDmAttr*>(info.members.data)[i]; }
  // Compares bytes, so a change in any field of the record shows without the fields being named.
  static bool SameAttr(const JsDimAttr& a, const JsDimAttr& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  JsDimAttr attr{};
  JsDimAttr saved{};
  JsDimInfo info{};
  JsDimOut out{};
};

TEST_F(EvalDim, TheCurrentAttributesAndTypeComeBackOnEveryPath) {
  // 42 is neither of the types evaluated here (1 and 89), so finding it afterwards means the old
  // value was put back.
  YeDimenPubVars::get(JgOm).curDimType = 42;
  Dim(1, 1);
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_TRUE(SameAttr(JgCdDimAttr, saved));
  EXPECT_EQ(YeDimenPubVars::get(JgOm).curDimType, 42);
  EXPECT_EQ(out.type, 1);
  EXPECT_EQ(out.layer, 7);
  EXPECT_EQ(out.groups, 1);
  dmFreeDimOut(&out);
  // A member with too few points fails its evaluator.
  Member(0).points.count = 1;
  EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1);
  EXPECT_TRUE(SameAttr(JgCdDimAttr, saved));
  EXPECT_EQ(YeDimenPubVars::get(JgOm).curDimType, 42);
  // A count left above 0 would make a later call with fewer members look like a set to be
  // replayed.
  EXPECT_EQ(Pv().members, 0);
  // A type whose evaluator is not built yet fails the same way.
  Dim(89, 1);
  EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1);
  EXPECT_TRUE(SameAttr(JgCdDimAttr, saved));
  EXPECT_EQ(dmEvalDim(nullptr, &attr, &out), 1);
  EXPECT_EQ(dmEvalDim(&info, &attr, nullptr), 1);
}

TEST_F(EvalDim, AZeroCharacterHeightIsEvaluatedAsTheSmallest) {
  attr.charHgt = 0.0001;
  Dim(1, 1);
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  const auto* b = static_cast<const JsDimTextBndl*>(out.texts.data);
  ASSERT_GE(out.texts.count, 1);
  // b points into out.texts, which is released before the second run, so the numbers to compare
  // are copied out first.
  const double height = b[0].height;
  const double width = b[0].width;
  const double x = static_cast<const JsDmLine*>(out.lines.data)[0].x1;
  dmFreeDimOut(&out);
  attr.charHgt = 0.0;
  // Rebuilt because the member still carries the height 0.0001 from the first Dim.
  Dim(1, 1);
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  b = static_cast<const JsDimTextBndl*>(out.texts.data);
  EXPECT_EQ(b[0].height, height);
  EXPECT_EQ(b[0].width, width);
  EXPECT_EQ(static_cast<const JsDmLine*>(out.lines.data)[0].x1, x);
  EXPECT_EQ(attr.charHgt, 0.0);  // the caller's record is not changed
}

TEST_F(EvalDim, AReferenceStateColoursEveryElement) {
  // Both colours are globals that outlast this test, so their values are kept here and put back at
  // the end.
  const int dang = JgDangDimColor, mod = JgModDimColor;
  JgDangDimColor = 11;
  JgModDimColor = 12;
  // The symbol is set to 0x10D (269) but the last case expects 0x0D (13): the 0x100 bit does not
  // reach the element colour.
  ASSERT_EQ(JkSymLogInt("JgDmNotToScaleColor", 0x10D), 0);
  struct Case {
    int status, colour;
  } cases[] = {{-1, 11}, {-2, 12}, {-3, 0x0D}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    dmFreeDimOut(&out);
    Dim(1, 1);
    info.refStatus = c.status;
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
    const auto* l = static_cast<const JsDmLine*>(out.lines.data);
    int drawn = 0;
    for (int i = 0; i < out.lines.count; ++i) {
      // Entries that are not shown, such as group ends, are not required to carry the colour.
      if (l[i].words[kDmLineFlag] != kDmElemShown) continue;
      ++drawn;
      EXPECT_EQ(l[i].words[kDmLineColor], c.colour) << i;
    }
    // Without this the loop would also pass on an output with no shown line at all.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(static_cast<const JsDimTextBndl*>(out.texts.data)[0].color, c.colour);
    EXPECT_TRUE(SameAttr(JgCdDimAttr, saved));
  }
  JgDangDimColor = dang;
  JgModDimColor = mod;
  JkSymDel("JgDmNotToScaleColor");
}

TEST_F(EvalDim, OutputModeOneKeepsOnlyTheStreams) {
  Dim(1, 1);
  info.outMode = 1;
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(out.state, 1);
  EXPECT_EQ(out.lines.data, nullptr);
  EXPECT_EQ(out.texts.data, nullptr);
  EXPECT_EQ(out.crits.data, nullptr);
  EXPECT_GT(out.dispStream.count, 0);
  EXPECT_GT(out.pickStream.count, 0);
  // A type without an evaluator: the streams hold the header only.
  JsDimOut empty{};
  empty.layer = 7;
  // The reference is an output with nothing but the same layer 7, so its streams are exactly the
  // header the loop below expects.
  ASSERT_EQ(dmCopious(0, 0, &empty), 0);
  for (int type : {22, 49}) {
    SCOPED_TRACE(type);
    dmFreeDimOut(&out);
    Dim(type, 1);
    info.outMode = 1;
    // Succeeds although dmEvalBodyOf(22) has no body: with outMode 1 the missing evaluator yields
    // an empty picture, while dmEvalDimByType returns 1 for the same type.
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
    EXPECT_EQ(out.state, 1);
    EXPECT_EQ(out.type, type);
    ASSERT_EQ(out.dispStream.count, empty.dispStream.count);
    // The stream count is in four-byte words, hence the factor 4.
    EXPECT_EQ(std::memcmp(out.dispStream.data, empty.dispStream.data, 4u * empty.dispStream.count), 0);
    EXPECT_EQ(out.pickStream.count, empty.pickStream.count);
  }
  dmFreeDimOut(&empty);
}

TEST_F(EvalDim, InteractiveOutputIsTheChainOutputOwningNothing) {
  // The last argument is evalMode 1, the interactive evaluation, not the outMode 1 of the test
  // above.
  Dim(1, 1, 1);
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(out.state, 1);
  EXPECT_GT(out.dispStream.count, 0);
  // A plain type keeps only the chain output's critical points, unowned.
  EXPECT_EQ(out.lines.data, nullptr);
  EXPECT_EQ(out.texts.data, nullptr);
  // The same pointer, not a copy: the list belongs to the chain output, and owned == 0 keeps
  // dmFreeDimOut from releasing it through out.
  EXPECT_EQ(out.crits.data, Pv().chainOut.crits.data);
  EXPECT_EQ(out.crits.owned, 0);
  const int lines = Pv().chainOut.lines.count;
  EXPECT_GT(lines, 0);
  // Releasing the output as if it held its lists frees none of the chain
  // output's.
  out.state = 0;
  dmFreeDimOut(&out);
  EXPECT_EQ(Pv().chainOut.lines.count, lines);
  EXPECT_NE(Pv().chainOut.crits.data, nullptr);
  // The same member again replaces its group.
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(Pv().chainOut.groups, 1);
  EXPECT_EQ(Pv().chainOut.lines.count, lines);
  EXPECT_EQ(dmEvalDimInit(), 0);
}

TEST_F(EvalDim, FewerMembersThanEvaluatedReplayTheMembers) {
  Dim(1, 2, 2);
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(Pv().members, 2);
  dmFreeDimOut(&out);
  // One member now: the chain state starts again and member 1 is
  // evaluated interactively.
  info.members.count = 1;
  // One member against the two already evaluated is what starts the replay.
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(info.members.count, 1);
  // The replay changes the caller's record: evalMode went in as 2 and comes back as 1.
  EXPECT_EQ(info.evalMode, 1);
  EXPECT_EQ(Pv().members, 1);
  EXPECT_EQ(Pv().chainOut.groups, 1);
  EXPECT_EQ(out.state, 1);
  EXPECT_TRUE(SameAttr(JgCdDimAttr, saved));
  dmFreeDimOut(&out);
  // A replay that fails restores the member count.
  info.members.count = 2;
  // Evaluates both members again, so that the single member set below is once more fewer than
  // those evaluated.
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  dmFreeDimOut(&out);
  info.members.count = 1;
  Member(0).points.count = 1;
  EXPECT_EQ(dmEvalDim(&info, &attr, &out), 1);
  EXPECT_EQ(info.members.count, 1);
  EXPECT_EQ(Pv().members, 0);
  EXPECT_TRUE(SameAttr(JgCdDimAttr, saved));
  // No members: nothing replayed.
  Member(0).points.count = 3;
  info.members.count = 0;
  // Set by hand so that a count of 0 is still fewer than the members evaluated; the chain output
  // must then end up without groups.
  Pv().members = 1;
  EXPECT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(Pv().chainOut.groups, 0);
  info.members.count = 2;  // both members' lists released at tear-down
}

TEST_F(EvalDim, TheEntryOfEachType) {
  for (int type : {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 25, 90, 64, 4, 8, 12, 16, 20, 88})
    EXPECT_NE(dmEvalBodyOf(type), nullptr) << type;
  for (int type : {31, 35, 39, 43, 76, 87, 48, 52, 56, 74, 60}) EXPECT_NE(dmEvalBodyOf(type), nullptr) << type;
  EXPECT_EQ(dmEvalBodyOf(22), nullptr);
  Dim(22, 1);
  EXPECT_EQ(dmEvalDimByType(&info, &attr, &out), 1);
  EXPECT_EQ(dmEvalDimByType(nullptr, &attr, &out), 1);
  Dim(5, 1);
  ASSERT_EQ(dmEvalDimByType(&info, &attr, &out), 0);
  EXPECT_EQ(out.groups, 1);
  EXPECT_EQ(Pv().members, 0);
  // Types 1, 5, 9, 13, 17 and 21 stand four apart and are single dimensions; the tested types
  // between them, such as 2, 3, 4 and 20, are sets.
  for (int type : {2, 3, 4, 88, 20}) EXPECT_TRUE(dmEvalIsSetType(type)) << type;
  for (int type : {1, 5, 9, 13, 17, 21, 89}) EXPECT_FALSE(dmEvalIsSetType(type)) << type;
}

TEST_F(EvalDim, PlacingModesWriteTheMeasuredOrTheFixedValueBack) {
  for (int mode : {3, 4}) {
    SCOPED_TRACE(mode);
    // Rebuilt for each mode, so the fixed flag set in the pass for mode 3 does not carry into mode
    // 4.
    Dim(1, 1, mode);
    Member(0).value = 7.5;
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
    // The horizontal distance from (0, 0) to (3, 4) is 3, which replaces the 7.5; with fixed set,
    // the 7.5 stays.
    EXPECT_EQ(Member(0).value, 3.0);
    dmFreeDimOut(&out);
    Member(0).value = 7.5;
    Member(0).fixed = 1;
    ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
    EXPECT_EQ(Member(0).value, 7.5);
    dmFreeDimOut(&out);
  }
  // A plain evaluation writes nothing back.
  Dim(1, 1, 0);
  Member(0).value = 7.5;
  ASSERT_EQ(dmEvalDim(&info, &attr, &out), 0);
  EXPECT_EQ(Member(0).value, 7.5);
}

}  // namespace
