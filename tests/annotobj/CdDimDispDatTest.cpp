// What a dimension gives the display and pick layers: application-value
// texts, name displays, bundle centres, the nearby-text rule and the
// streams of an evaluated dimension with what they must leave as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "ClassObjFixture.h"
#include "annot/JsCdDim.h"
#include "common/DbClasses.h"
#include "om/OmDoc.h"
#include "annotobj/CdDimClass.h"
#include "annotobj/CdDimDispDat.h"
#include "core/JkMem.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "settings/CdUnit.h"
#include "access/AccessHooks.h"
#include "feature/CdEq.h"

namespace {

// Copies JgCfLin when constructed and writes it back when destroyed. An ASSERT that returns early
// from the test therefore still leaves the next test the old factor.
struct LinGuard {
  JsCfUnit saved = JgCfLin;
  ~LinGuard() { JgCfLin = saved; }
};

TEST(CdDimAppValText, TextsByType) {
  LinGuard guard;
  // Lengths are divided by this factor: 10 of type -5 gives "Off5", 8 of type -10 gives "R4" and
  // 20 of type -2 gives "<10>". Types -6, -7, -9, -1 and -13 show their number as it stands, so 20
  // of type -1 stays "<20>".
  JgCfLin.factor = 2.0;
  struct Case {
    int type;
    double v;
    int flags;
    const char* want;
  } cases[] = {
      {-6, 0.5, 0, "A0.5"},     {-5, 10, 0, "Off5"}, {-7, 2, 1, "Sx 2"},  {-7, 2, 0, "S 2"},   {-7, 2, 3, "Sz 2"},
      {-9, 90, 0, "Or 90 deg"}, {-10, 8, 0, "R4"},   {-2, 20, 0, "<10>"}, {-1, 20, 0, "<20>"}, {-13, 1.5, 0, "<1.5>"},
  };
  // The brackets show which types take the prefix and suffix: in the table these are -2, -1 and
  // -13, while the others bring their own lettering.
  JsDimAttr at{};
  std::strcpy(at.prefix, "<");
  std::strcpy(at.suffix, ">");
  for (const Case& c : cases) {
    JsDimInfo info{};
    info.type = c.type;
    info.numbers[0] = c.v;
    // Matters for type -7, where it picks the axis letter: 1 gives "Sx", 3 gives "Sz" and 0 gives
    // a plain "S".
    info.flags[kDmInfoBlnHost] = static_cast<uint8_t>(c.flags);
    char text[kCdDimAppTextSize] = "x";
    ASSERT_EQ(CdDimAppValText(&info, &at, text), 0) << c.type;
    EXPECT_STREQ(text, c.want) << c.type;
  }
  // A zero factor divides by 1; a value text in use is the text.
  JgCfLin.factor = 0.0;
  JsDimInfo info{};
  info.type = -5;
  info.numbers[0] = 10;
  char text[kCdDimAppTextSize];
  ASSERT_EQ(CdDimAppValText(&info, &at, text), 0);
  EXPECT_STREQ(text, "Off10");
  // The type is still -5 and the number still 10, so getting "given" proves that the text wins
  // over the computed value.
  std::strcpy(info.text, "given");
  info.flags[kDmInfoUseText] = 1;
  ASSERT_EQ(CdDimAppValText(&info, &at, text), 0);
  EXPECT_STREQ(text, "given");
  // Type 1 is no application type. It is refused even with the text flag still set, and the
  // "given" left in the buffer is emptied.
  info.type = 1;
  EXPECT_EQ(CdDimAppValText(&info, &at, text), 1);
  EXPECT_STREQ(text, "");
}

TEST(CdDimNameText, Modes) {
  struct Case {
    int mode;
    const char* expr;
    const char* want;  // null: no text
  } cases[] = {
      {2, "d0*2", "D1"}, {3, "d0*2", "D1=d0*2=[Val]"}, {3, nullptr, "D1=[Val]"}, {3, "", "D1=[Val]"}, {1, "x", nullptr},
  };
  for (const Case& c : cases) {
    // A non-null start value, so that a null afterwards proves the call wrote the output. The
    // pointer must not be read or freed before that.
    char* text = reinterpret_cast<char*>(1);
    ASSERT_EQ(CdDimNameText(c.mode, "D1", c.expr, &text), 0);
    if (!c.want) {
      EXPECT_EQ(text, nullptr);
      continue;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, c.want);
    // The text is allocated for the caller, who has to free it with JkMemFree.
    JkMemFree(&text);
  }
  char* text = nullptr;
  // Without a name there is no text, even in mode 3 with an expression, and that is no error.
  ASSERT_EQ(CdDimNameText(3, "", "e", &text), 0);
  EXPECT_EQ(text, nullptr);
}

TEST(CdDimBndlCentre, TurnedAboutTheOrigin) {
  JsDimTextBndl b{};
  b.x = 1;
  b.y = 2;
  b.width = 4;
  b.height = 2;
  double p[3] = {9, 9, 9};
  // With no angle the centre is the corner plus half the size: (1 + 4/2, 2 + 2/2) = (3, 3). The 9
  // in p[2] must become 0.
  CdDimBndlCentre(&b, p);
  EXPECT_DOUBLE_EQ(p[0], 3.0);
  EXPECT_DOUBLE_EQ(p[1], 3.0);
  EXPECT_DOUBLE_EQ(p[2], 0.0);
  // A quarter turn about the bundle's own corner (1, 2), not about (0, 0): the half size (2, 1)
  // turns to (-1, 2), which puts the centre at (0, 4). The cosine of this angle is not exactly
  // zero in floating point, hence the tolerance.
  b.angle = std::acos(-1.0) / 2;
  CdDimBndlCentre(&b, p);
  EXPECT_NEAR(p[0], 0.0, 1e-12);
  EXPECT_NEAR(p[1], 4.0, 1e-12);
}

class TxtNear : public ::testing::Test {
 protected:
  void SetUp() override { DiTestReset(); }
  void TearDown() override {
    // The nearby-text state outlives a test, so the begin left open by the first two tests is
    // ended here. The last test has already ended both of its begins, so for it this is one end
    // more than needed.
    CdDimTxtNearSet(0);
    DiTestReset();
  }
  // The current view shows height world units over its 600 pixels.
  static void ViewHeight(double height) {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    pv->vports[pv->curVport].view.size = height;
  }
};

TEST_F(TxtNear, SevenNearTheFirstDrawOne) {
  ViewHeight(600.0);  // one pixel a unit: tolerance 24
  CdDimTxtNearSet(1);
  const double first[3] = {0, 0, 0};
  EXPECT_EQ(CdDimTxtNearSkip(first), 0);
  for (int i = 1; i < 7; ++i) {
    // The farthest point, i = 6, is (18, -12), about 21.6 units from the first and so still inside
    // the tolerance of 24.
    const double p[3] = {i * 3.0, -i * 2.0, 0};
    EXPECT_EQ(CdDimTxtNearSkip(p), 1) << i;
  }
}

TEST_F(TxtNear, OnlySixAreRemembered) {
  ViewHeight(600.0);
  CdDimTxtNearSet(1);
  // The points lie 100 units apart, well beyond the tolerance, so all seven are drawn. The six
  // remembered ones are at x = 0 to 500; the seventh, at 600, finds no room.
  for (int i = 0; i < 7; ++i) {
    const double p[3] = {i * 100.0, 0, 0};
    EXPECT_EQ(CdDimTxtNearSkip(p), 0) << i;
  }
  // One unit from the seventh point, but that one was not remembered, and the nearest remembered
  // point is 101 units away: drawn.
  const double eighth[3] = {601.0, 0, 0};
  EXPECT_EQ(CdDimTxtNearSkip(eighth), 0);
  // One unit from the sixth point at x = 500, which is remembered: skipped.
  const double nearSixth[3] = {501.0, 0, 0};
  EXPECT_EQ(CdDimTxtNearSkip(nearSixth), 1);
}

TEST_F(TxtNear, OffOrWithoutAScaleSkipsNothing) {
  const double p[3] = {0, 0, 0};
  EXPECT_EQ(CdDimTxtNearSkip(p), 0);
  // A view of height 0 gives no scale to turn pixels into units, so even the same point asked
  // twice is not skipped.
  ViewHeight(0.0);
  CdDimTxtNearSet(1);
  EXPECT_EQ(CdDimTxtNearSkip(p), 0);
  EXPECT_EQ(CdDimTxtNearSkip(p), 0);
  // Counted: a second begin needs a second end.
  ViewHeight(600.0);
  CdDimTxtNearSet(1);
  // Two begins and one end leave the rule on. The first call with p draws and remembers it, the
  // second skips it, and the second end turns the rule off.
  CdDimTxtNearSet(0);
  EXPECT_EQ(CdDimTxtNearSkip(p), 0);
  EXPECT_EQ(CdDimTxtNearSkip(p), 1);
  CdDimTxtNearSet(0);
  EXPECT_EQ(CdDimTxtNearSkip(p), 0);
}

class DimDispDat : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdDimClassSetup();
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    // The module's blocks are the global document's.
    doc->owner = Halvern::Tarvo::Ds::System::instance()->globalDocument();
    // Starts from a filled attribute block, then fixes the three values the tests must not leave
    // to the defaults.
    ASSERT_EQ(dmAttrSet(6, &attr), 0);
    attr.charHgt = 2.0;
    attr.scale = 1.0;
    attr.leaderType = 0;
  }
  void TearDown() override {
    // The streams and the dimension's lists are released before JkDimenExit, and the borrowed
    // owner is taken off the document before the base fixture tears it down.
    JkMemFree(&disp);
    JkMemFree(&pickData);
    dmFreeDimInfo(&info);
    JkDimenExit();
    doc->owner = nullptr;
    OmClassesClear();
    ClassObjTest::TearDown();
  }
  // A horizontal dimension from (0, 0) to (3, 4), its line at y = 8.
  void Dim(int type) {
    info.type = type;
    // The allocation leaves the count to the caller, so it is set by hand here and again for the
    // points. Member() reads entry 0 of this list and must not be called before.
    ASSERT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    info.members.count = 1;
    JsPerDmAttr& m = Member();
    m.attr = attr;
    ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 3, &m.points), 0);
    m.points.count = 3;
    auto* p = static_cast<JsPoint2*>(m.points.data);
    p[0] = {0.0, 0.0};
    p[1] = {3.0, 4.0};
    p[2] = {1.0, 8.0};
  }
  // Valid only after Dim(), because without it the member list has no data.
  JsPerDmAttr& Member() { return static_cast<JsPerDmAttr*>(info.members.data)[0]; }
  // Frees the streams of the previous call first, since the call overwrites both pointers.
  // Anything a test still needs from disp must be copied before the next Get.
  int Get(JsObjHandle* h, int pick) {
    JkMemFree(&disp);
    JkMemFree(&pickData);
    return CdDimGetDispDat(h, pick, &info, &attr, 0, &dispCount, &disp, &pickCount, &pickData, nullptr);
  }
  JsDimAttr attr{};
  JsDimInfo info{};
  // Started at -1 so that a 0 after a refusal shows the counts were really written.
  int dispCount = -1, pickCount = -1;
  float* disp = nullptr;
  float* pickData = nullptr;
};

TEST_F(DimDispDat, StreamsOfAnEvaluatedDimension) {
  Dim(1);
  // Evaluation works through these globals, so their values are copied beforehand to show that
  // they are put back.
  const JsDimAttr before = JgCdDimAttr;
  const int typeBefore = YeDimenPubVars::get(JgOm).curDimType;
  ASSERT_EQ(Get(nullptr, 1), 0);
  ASSERT_NE(disp, nullptr);
  EXPECT_GT(dispCount, 1);
  EXPECT_GE(disp[0], 1.0f);
  ASSERT_NE(pickData, nullptr);
  EXPECT_GT(pickCount, 1);
  EXPECT_EQ(std::memcmp(&before, &JgCdDimAttr, sizeof before), 0);
  EXPECT_EQ(YeDimenPubVars::get(JgOm).curDimType, typeBefore);
  // The colour override adds the first text's frame point after the count.
  JkMemFree(&pickData);
  // disp[0] holds the number of records as a float, while dispCount counts words. Both are kept
  // because the next Get frees this stream.
  const int records = static_cast<int>(disp[0]);
  const int words = dispCount;
  info.reserved = 1;
  ASSERT_EQ(Get(nullptr, 1), 0);
  ASSERT_NE(disp, nullptr);
  EXPECT_EQ(static_cast<int>(disp[0]), records + 1);
  // The added record takes three words and begins at disp[1], right behind the count.
  EXPECT_EQ(dispCount, words + 3);
  EXPECT_EQ(disp[1], 15.0f);
}

TEST_F(DimDispDat, ANegativeFeatureValueIsEvaluatedWithTheUnitNegated) {
  Dim(1);
  info.numbers[0] = -5.0;
  info.ftrLink = 3;
  // A reference to the live variables, so the factor and code are copied by value before the call.
  // Comparing through pv alone would compare them with themselves.
  YeDimenPriVars& pv = *dmPriVarsGet(JgOm);
  const double factor = pv.linFactor;
  const int code = pv.linCode;
  ASSERT_EQ(Get(nullptr, 0), 0);
  EXPECT_EQ(pv.linFactor, factor);
  EXPECT_EQ(pv.linCode, code);
}

TEST_F(DimDispDat, RefusalsLeaveTheOutputsEmpty) {
  // No members: refused.
  info.type = 1;
  EXPECT_EQ(Get(nullptr, 1), 1);
  EXPECT_EQ(disp, nullptr);
  EXPECT_EQ(dispCount, 0);
  EXPECT_EQ(pickData, nullptr);
  EXPECT_EQ(pickCount, 0);
  EXPECT_EQ(CdDimGetDispDat(nullptr, 0, nullptr, &attr, 0, &dispCount, &disp, nullptr, nullptr, nullptr), 1);
  // A type without an evaluator body answers its failure; the attributes stay.
  Dim(89);
  const JsDimAttr before = JgCdDimAttr;
  EXPECT_EQ(Get(nullptr, 1), 1);
  EXPECT_EQ(disp, nullptr);
  EXPECT_EQ(std::memcmp(&before, &JgCdDimAttr, sizeof before), 0);
}

TEST_F(DimDispDat, NameDisplayAndStateOfTheObject) {
  Dim(1);
  JsCdDim r{};
  // These words refer to other objects. In the zeroed record they would name index 0, whereas -1
  // means no object.
  for (int32_t* w : {&r.mat, &r.disp, &r.pnts, &r.datGrp, &r.ftr, &r.ftr2, &r.link95, &r.text, &r.styleId, &r.infoGrp,
                     &r.link251, &r.stack, &r.assocDim})
    *w = -1;
  r.type = 1;
  r.nameMode = 3;
  // Any value but 0 would do: the call has to reset the state of the stored object to 0.
  r.state = -2;
  std::memcpy(r.name, "D1", 3);
  JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kCdClsDim, static_cast<uint8_t>(kCdDimRevision)));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  ASSERT_EQ(Get(&h, 0), 0);
  // The count leaves out a terminating null: "D1=" and "[Val]" make 8 characters, hence the string
  // built with an explicit length.
  ASSERT_EQ(Member().text.count, 8);
  EXPECT_EQ(std::string(static_cast<const char*>(Member().text.data), 8), "D1=[Val]");
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(static_cast<JsCdDim*>(h.obj->record)->state, 0);
  // A value text in use is member 0's text, shared.
  dmVLFree(&Member().text);
  std::strcpy(info.text, "12.5");
  info.flags[kDmInfoUseText] = 1;
  ASSERT_EQ(Get(&h, 0), 0);
  EXPECT_EQ(Member().text.data, static_cast<void*>(info.text));
  EXPECT_EQ(Member().text.count, 4);
  EXPECT_EQ(Member().text.owned, 0);
  // The list points into info.text itself, so it is emptied here and TearDown's dmFreeDimInfo
  // meets no shared pointer.
  Member().text = JsDimVList{};
}

TEST_F(DimDispDat, ApplicationTextsMakeATextStream) {
  // Dim() is not called: an application type does without members, where type 1 without them is
  // refused.
  info.type = -6;
  info.numbers[0] = 0.5;
  info.numbers[4] = 2.0;
  // Stream mode 1: the text alone, no stream.
  ASSERT_EQ(CdDimGetDispDat(nullptr, 0, &info, &attr, 1, &dispCount, &disp, &pickCount, &pickData, nullptr), 0);
  EXPECT_EQ(disp, nullptr);
  EXPECT_EQ(dispCount, 0);
}

// Method 40: the dimension on the pick path for the name check, the path
// as it was afterwards.
TEST_F(DimDispDat, PickNameCheckLeavesThePath) {
  JsCdDim r{};
  r.type = 1;
  JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kCdClsDim, static_cast<uint8_t>(kCdDimRevision)));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
  auto* rec = new JsPickRec{};
  // Two entries are taken to be on the path already. The method may add its own while checking but
  // has to bring the count back to 2.
  rec->path.count = 2;
  std::strcpy(rec->wantName, "none");
  EXPECT_EQ(Send(idx, kOmMethodFindName, rec, nullptr), 0);
  EXPECT_EQ(rec->path.count, 2);
  delete rec;
  EXPECT_EQ(Send(idx, kOmMethodFindName, nullptr, nullptr), 1);
}

}  // namespace

namespace {

// Name display mode 3 with the expression of the equation of its name
// among its host's equations; a constant shows none.
TEST_F(DimDispDat, NameModeThreeShowsTheExpressionBehindTheValue) {
  CdEqClassSetup();
  CdEqnsClassSetup();
  // The equations of a host are reached through this global hook, so it is set for the test and
  // put back at the end.
  const JfDbTargTrav saved = JgDbTargCalls.eqnsTravEq;
  JgDbTargCalls.eqnsTravEq = CdEqnsTravEq;
  int set = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  JsObjHandle s{set, nullptr, 0};
  for (const auto& [name, expr] : {std::pair{"D1", "d0*2"}, std::pair{"D2", "5"}}) {
    int eq = -1;
    ASSERT_EQ(CdEqCreate(name, expr, &eq), 0);
    JsObjHandle e{eq, nullptr, 0};
    ASSERT_EQ(CdEqnsAddEq(&s, &e), 0);
  }
  Dim(1);
  for (const auto& [name, shown] : {std::pair{"D1", "D1=d0*2=[Val]"}, std::pair{"D2", "D2=[Val]"}}) {
    JsCdDim r{};
    for (int32_t* w : {&r.mat, &r.disp, &r.pnts, &r.datGrp, &r.ftr, &r.ftr2, &r.link95, &r.text, &r.styleId, &r.infoGrp,
                       &r.link251, &r.stack, &r.assocDim})
      *w = -1;
    r.type = 1;
    r.nameMode = 3;
    r.host = set;
    std::memcpy(r.name, name, 3);
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(kCdClsDim, static_cast<uint8_t>(kCdDimRevision)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    // Both rounds share one info, so the text made for D1 is freed before the call for D2 stores
    // its own.
    dmVLFree(&Member().text);
    ASSERT_EQ(Get(&h, 0), 0);
    const std::string want = shown;
    ASSERT_EQ(Member().text.count, static_cast<int>(want.size()));
    EXPECT_EQ(std::string(static_cast<const char*>(Member().text.data), want.size()), want);
  }
  JgDbTargCalls.eqnsTravEq = saved;
}

}  // namespace
