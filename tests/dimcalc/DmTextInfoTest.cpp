// The text information of a dimension member: the common copy, the
// placement of baseline, chain and ordinate members, the rewritten texts
// and the host's hole-callout texts and balloon numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/ApBase.h"
#include "core/JkMem.h"
#include "dimcalc/DmHostFn.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
namespace Ap = Halvern::Tarvo::Ap;

class TextInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    attr.baselnSpacing = 5.0;
    attr.scale = 2.0;
    attr.leaderType = 1;
  }
  void TearDown() override {
    dmFreeDimVLists(&tp);
    dmFreeDimInfo(&info);
    Ap::Base::instance()->reset();
    JkDimenExit();
  }
  // n members of a type, each with the points given (the same for each).
  void Members(int type, int n, const std::vector<JsPoint2>& pts) {
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    info.type = type;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, n, &info.members), 0);
    info.members.count = n;
    for (int i = 0; i < n; ++i) {
      JsPerDmAttr& m = Member(i);
      ASSERT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &m.points), 0);
      m.points.count = static_cast<int>(pts.size());
      std::memcpy(m.points.data, pts.data(), pts.size() * sizeof(JsPoint2));
    }
  }
  JsPerDmAttr& Member(int i) { return static_cast<JsPerDmAttr*>(info.members.data)[i]; }
  JsPoint2& P(int member, int k) { return static_cast<JsPoint2*>(Member(member).points.data)[k]; }
  void Text(int member, const char* text) {
    JsDimVList& l = Member(member).text;
    dmVLFree(&l);
    const int n = static_cast<int>(std::strlen(text));
    ASSERT_EQ(dmVLAlloc(kDmVLByte, n + 1, &l), 0);
    std::memcpy(l.data, text, static_cast<size_t>(n));
    l.count = n;
  }
  // Evaluates member k of the set (the member count is k).
  void Eval(int k) {
    dmFreeDimVLists(&tp);
    info.members.count = k;
    ASSERT_EQ(dmDimTextInfoGet(&info, &attr, &tp), 0);
  }
  std::string TpText() {
    const auto* c = static_cast<const char*>(tp.text.data);
    return c ? std::string(c, static_cast<size_t>(tp.text.count)) : "";
  }
  JsDimInfo info{};
  JsDimAttr attr{};
  JsDimTextPlace tp{};
};

TEST_F(TextInfo, BaselineMembersStandOneSpacingApart) {
  // Type 2: stacking up when P2 lies above P0.
  Members(2, 3, {{0, 0}, {10, 0}, {5, 4}, {0, 0}});
  Eval(1);
  EXPECT_DOUBLE_EQ(P(0, 2).v, 4.0);
  EXPECT_DOUBLE_EQ(P(0, 3).v, 4.0);  // the leader point follows an unset one
  EXPECT_EQ(dmPriVarsGet(nullptr)->members, 1);
  Eval(2);
  EXPECT_NEAR(P(1, 2).u, 5.0, 1e-12);
  EXPECT_NEAR(P(1, 2).v, 14.0, 1e-12);  // 4 + 5 x 2
  Eval(3);
  EXPECT_NEAR(P(2, 2).v, 24.0, 1e-12);
  Eval(3);  // evaluated again: the same row
  EXPECT_NEAR(P(2, 2).v, 24.0, 1e-12);
  // Stacking down when P2 lies below P0.
  dmPriVarsGet(nullptr)->members = 0;
  Members(2, 2, {{0, 0}, {10, 0}, {5, -4}, {0, 0}});
  Eval(1);
  Eval(2);
  EXPECT_NEAR(P(1, 2).v, -14.0, 1e-12);
}

TEST_F(TextInfo, AnAlignedBaselineGoesOnAsAnAngledOne) {
  Members(10, 2, {{0, 0}, {10, 10}, {0, 4}, {1, 1}});
  Eval(1);
  EXPECT_EQ(tp.type, 10);
  Eval(2);
  EXPECT_EQ(tp.type, 14);
  EXPECT_NEAR(tp.ang[0], 45.0, 1e-12);  // the direction of P0 to P1 in degrees
  // A member that keeps its location moves along the stacking direction only.
  dmPriVarsGet(nullptr)->members = 0;
  Members(6, 2, {{0, 0}, {0, 10}, {3, 5}, {1, 1}});
  Member(1).locKept = 1;
  P(1, 2) = JsPoint2{1.0, 7.0};
  Eval(1);
  Eval(2);
  EXPECT_NEAR(P(1, 2).u, 13.0, 1e-12);  // 3 + 10, along +x
  EXPECT_NEAR(P(1, 2).v, 7.0, 1e-12);
  EXPECT_EQ(attr.txtPosFlag, 1);
  EXPECT_NEAR(P(1, 3).u, 1.0, 1e-12);  // a set leader point stays
}

TEST_F(TextInfo, ChainMembersStayOnTheFirstMembersRow) {
  Members(3, 3, {{0, 0}, {10, 0}, {5, 4}, {0, 0}});
  P(1, 0) = JsPoint2{10, 0};
  P(1, 1) = JsPoint2{20, 0};
  P(1, 2) = JsPoint2{15, 9};
  P(2, 0) = JsPoint2{20, 0};
  P(2, 1) = JsPoint2{35, 0};
  P(2, 2) = JsPoint2{27, -3};
  for (int k = 1; k <= 3; ++k) Eval(k);
  EXPECT_NEAR(P(1, 2).v, 4.0, 1e-12);
  EXPECT_NEAR(P(2, 2).v, 4.0, 1e-12);
  EXPECT_NEAR(P(1, 2).u, 15.0, 1e-12);  // the foot of P0 + t (P1 - P0) at the first's parameter
  EXPECT_NEAR(P(2, 2).u, 27.5, 1e-12);
}

TEST_F(TextInfo, AnOrdinateWithoutItsLocationTakesTheFirst) {
  Members(4, 2, {{0, 0}, {10, 0}, {3, 7}, {0, 0}});
  P(1, 2) = JsPoint2{50, 50};
  Eval(1);
  Eval(2);
  EXPECT_EQ(P(1, 2).u, 3.0);
  EXPECT_EQ(P(1, 2).v, 7.0);
  // Kept: it stays, unless it was never placed.
  P(1, 2) = JsPoint2{50, 50};
  Member(1).locKept = 1;
  Eval(2);
  EXPECT_EQ(P(1, 2).u, 50.0);
  P(1, 2) = JsPoint2{1e30, 0};
  Eval(2);
  EXPECT_EQ(P(1, 2).u, 3.0);
  EXPECT_EQ(attr.txtPosFlag, 0);
  // Placed freely: it stays.
  Member(1).locKept = 0;
  attr.ordFlags = kDmOrdFree;
  P(1, 2) = JsPoint2{50, 50};
  Eval(2);
  EXPECT_EQ(P(1, 2).u, 50.0);
}

TEST_F(TextInfo, LabelTextsGetTheirValueMarkers) {
  Members(64, 1, {{0, 0}});
  Text(0, "D1 = D1 + L");
  info.flags[kDmInfoNumVals] = 1;
  ASSERT_EQ(dmVLAlloc(kDmVLInfoObj, 3, &info.infoObjs), 0);
  info.infoObjs.count = 3;
  auto* v = static_cast<JsDmNumVal*>(info.infoObjs.data);
  std::strcpy(v[0].name, "D1");
  v[0].number = 4;
  v[1].number = 9;  // an empty name is not looked for
  std::strcpy(v[2].name, "L");
  v[2].number = 2;
  Eval(1);
  EXPECT_EQ(TpText(), "[Val=4] = [Val=4] + [Val=2]");
  EXPECT_EQ(tp.owned, kDmTextOwned);
  EXPECT_EQ(tp.numVals.data, info.infoObjs.data);
  // No name found: the member's own text.
  Text(0, "plain");
  Eval(1);
  EXPECT_EQ(tp.owned, 0);
  EXPECT_EQ(tp.text.data, Member(0).text.data);
  // A failed allocation keeps the member's text.
  Text(0, "L");
  dmFreeDimVLists(&tp);
  JkMemTestFailAt(1);
  ASSERT_EQ(dmDimTextInfoGet(&info, &attr, &tp), 0);
  JkMemTestFailAt(0);
  EXPECT_EQ(TpText(), "L");
  EXPECT_EQ(tp.owned, 0);

  Members(91, 1, {{0, 0}});
  Text(0, "X<C_X> Y<C_Y> Z<C_Z>");
  Member(0).value2 = 2.5;
  Eval(1);
  EXPECT_EQ(TpText(), "X[Val=1] Y[Val=2] Z[Val=3]");
  EXPECT_EQ(tp.value2, 2.5);
}

TEST_F(TextInfo, DatumLettersTakeTheirFrame) {
  struct Case {
    int form;
    const char* text;
    const char* want;
    const char* stored;
  } cases[] = {
      {0, "A", "[Box]-A-", "A"},
      {2, "A", "[Box]A", "A"},
      {3, "[Box]B", "[Box]B", "[Box]B"},  // already framed: kept for 0 to 4
      {0, "[Box]B", "[Box]B", "[Box]B"},
      {5, "[Box]C", "C", "C"},  // unframed: the marker leaves the stored text too
      {6, "D", "D", "D"},
  };
  for (const Case& c : cases) {
    Members(70, 1, {{0, 0}});
    Text(0, c.text);
    attr.dtmSymType = c.form;
    Eval(1);
    EXPECT_EQ(TpText(), c.want) << c.form << " " << c.text;
    const JsDimVList& stored = Member(0).text;
    EXPECT_EQ(std::string(static_cast<const char*>(stored.data), static_cast<size_t>(stored.count)), c.stored);
  }
}

int gHostNumber = 1;
int BalloonHost(JsDimInfo*, JsDimAttr*, int* number, JsDimVList* text) {
  *number = gHostNumber;
  void* mem = nullptr;
  JkMemAlloc(2, &mem);
  std::memcpy(mem, "7", 2);
  *text = JsDimVList{1, kDmVLByte, 1, 1, mem};
  return 0;
}
int HoleHost(JsDimInfo*, JsDimAttr*, double* value, JsDimVList* text) {
  *value = 6.6;
  void* mem = nullptr;
  JkMemAlloc(4, &mem);
  std::memcpy(mem, "M5x", 4);
  *text = JsDimVList{1, kDmVLByte, 3, 3, mem};
  return 0;
}

TEST_F(TextInfo, TheHostNumbersBalloonsAndWritesHoleCallouts) {
  Members(65, 1, {{0, 0}});
  Member(0).value = 4.0;
  info.flags[kDmInfoBlnHost] = 1;
  Eval(1);
  EXPECT_EQ(tp.value, 1.0);  // without the host's numbering: 1
  gHostNumber = 7;
  Ap::Base::instance()->setFunction<DmHostBlnNumberFn>(kDmHostBlnNumber, BalloonHost);
  Member(0).startAngle = 0.25;
  Eval(1);
  EXPECT_EQ(tp.value, 7.0);
  EXPECT_EQ(tp.ang[1], 0.25);
  EXPECT_EQ(TpText(), "7");
  EXPECT_EQ(tp.owned, kDmTextOwned);
  info.flags[kDmInfoBlnHost] = 0;  // not the host's: the member's value
  Eval(1);
  EXPECT_EQ(tp.value, 4.0);

  Members(76, 1, {{0, 0}});
  info.appEntity = 1;
  Eval(1);  // no host function: nothing filled
  EXPECT_EQ(tp.owned, 0);
  Ap::Base::instance()->setFunction<DmHostHoleTextFn>(kDmHostHoleText, HoleHost);
  Eval(1);
  EXPECT_EQ(tp.value, 6.6);
  EXPECT_EQ(TpText(), "M5x");
  EXPECT_EQ(tp.owned, kDmTextOwned);
}

TEST_F(TextInfo, TheCopyFollowsTheType) {
  Members(26, 2, {{0, 0}});
  info.flags[kDmInfoFixed2] = 3;
  Eval(1);
  EXPECT_EQ(tp.type, 27);
  EXPECT_EQ(tp.fixed2, 3);  // the member's is 0: the information record's
  Eval(2);
  EXPECT_EQ(tp.type, 28);
  for (int type : {1, 66, 79, 86, 30}) {
    Members(type, 1, {{0, 0}});
    info.viewScale = 0.5;
    info.flags[kDmInfoCenMark] = 1;
    Eval(1);
    const bool mark = type == 66 || type == 79 || type == 86;
    EXPECT_EQ(tp.sizeFactor, mark ? 0.5 : 1.0) << type;
    EXPECT_EQ(tp.cenMark, mark ? 1 : 0) << type;
  }
  // The value and fields of the current member; the alternate points with
  // a fixed value of 2.
  Members(31, 1, {{1, 1}});
  Member(0).value = 12.0;
  Member(0).radius = 3.0;
  Member(0).altRadius = 4.0;
  Member(0).extLines1 = 2;
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 1, &Member(0).altPoints), 0);
  Member(0).altPoints.count = 1;
  info.flags[kDmInfoFixed] = 2;
  Eval(1);
  EXPECT_EQ(tp.value, 12.0);
  EXPECT_EQ(tp.fixed, 1);
  EXPECT_EQ(tp.breakA, 2);
  EXPECT_EQ(tp.ang[0], 4.0);
  EXPECT_EQ(tp.points.data, Member(0).altPoints.data);
  // An empty member list, a type not handled: zeroed.
  info.members.count = 0;
  ASSERT_EQ(dmDimTextInfoGet(&info, &attr, &tp), 0);
  EXPECT_EQ(tp.type, 0);
  EXPECT_EQ(tp.sizeFactor, 1.0);
  info.members.count = 1;  // its member released with it
  Members(22, 1, {{0, 0}});
  Eval(1);
  EXPECT_EQ(tp.type, 0);
  // Too few points for a placement: the copy without it.
  Members(2, 2, {{0, 0}, {1, 0}});
  Eval(1);
  Eval(2);
  EXPECT_EQ(tp.type, 2);
  EXPECT_EQ(P(1, 1).u, 1.0);
  EXPECT_EQ(dmDimTextInfoGet(nullptr, &attr, &tp), 1);
}

}  // namespace
