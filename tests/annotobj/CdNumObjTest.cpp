// The number object's dump, drawing, picking and label conversion.
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "entity/SmallClassFixture.h"
#include "annot/CdAnnotState.h"
#include "annot/CdNum.h"
#include "annotobj/CdNumObj.h"
#include "base/ApBase.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "pick/CdPickState.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;

// What reached the point's class and the application's functions.
struct Seen {
  std::vector<int> pointMsgs;  // the methods the point object got
  int hiFlag = 0;              // JgCdActHighLightFlag at the last point draw
  int drawMode = 0;            // the entity draw mode then
  std::vector<int> appData;    // the input data the application's draw or pick got
  int pickAnswer = 0;          // what the application's pick answers
  int pointPickAnswer = 0;     // what the point's pick answers
};
Seen seen;

int PointMsg(JsObjHandle*, JsObjMsg* msg) {
  seen.pointMsgs.push_back(static_cast<int>(msg->method));
  seen.hiFlag = JgCdActHighLightFlag;
  if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) seen.drawMode = pv->entityDrawMode;
  return msg->method == kOmMethodPick ? seen.pointPickAnswer : 0;
}
int AppDraw(int inData, JsObjMsg*) {
  seen.appData.push_back(inData);
  return 0;
}
int AppPick(int inData, JsObjMsg*) {
  seen.appData.push_back(inData);
  return seen.pickAnswer;
}
class NumObjTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdNumObjClassSetup();
    seen = Seen{};
    for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispEdges, kOmMethodPick})
      OmMethodSet(kCdClsPoint3, m, PointMsg);
    JgDataHasDim = 0;
  }
  void TearDown() override {
    Ap::Base::instance()->setFunction(78, static_cast<ApBaseFunc>(nullptr));
    Ap::Base::instance()->setFunction(79, static_cast<ApBaseFunc>(nullptr));
    JgDataHasDim = 0;
    SmallClassTest::TearDown();
  }
  // A length number of value v shown (or not) at point object `point`, with
  // input data inData.
  int Num(double v, int point, int inData, bool shown) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdNumCreate2(kCdNumDist, v, inData, -1, &h), 0);
    JsCdNum* r = Rec<JsCdNum>(h.idx);
    r->point = point;
    r->shown = shown ? 1 : 0;
    return h.idx;
  }
};

TEST_F(NumObjTest, DrawPassesToThePointAndTheApplicationOnlyWhileShown) {
  Ap::Base::instance()->setFunction(78, reinterpret_cast<ApBaseFunc>(AppDraw));
  const int p = Point(1, 2, 3).idx;
  struct Case {
    int point, inData;
    bool shown;
    std::vector<int> pointMsgs, appData;
  };
  const std::vector<Case> cases = {
      {p, 7, true, {kOmMethodDisp}, {7}},
      {p, -1, true, {kOmMethodDisp}, {}},  // no input data: no application draw
      {p, 7, false, {}, {}},               // not shown: nothing
      {-1, 7, true, {}, {7}},              // no point: nothing passed on
      {0, 0, true, {}, {}},
  };
  for (const Case& c : cases) {
    seen = Seen{};
    const int n = Num(2.0, c.point, c.inData, c.shown);
    EXPECT_EQ(Send(n, kOmMethodDisp), 0);
    EXPECT_EQ(seen.pointMsgs, c.pointMsgs) << c.point << " " << c.inData;
    EXPECT_EQ(seen.appData, c.appData) << c.point << " " << c.inData;
  }
  seen = Seen{};
  const int n = Num(2.0, p, -1, true);
  for (int m : {kOmMethodDispPass3, kOmMethodDispEdges}) EXPECT_EQ(Send(n, m), 0);
  EXPECT_EQ(seen.pointMsgs, (std::vector<int>{kOmMethodDispPass3, kOmMethodDispEdges}));
}

TEST_F(NumObjTest, ALabelledEntityIsDrawnWithoutTheActiveHighlight) {
  const int p = Point(1, 2, 3).idx;
  const int n = Num(2.0, -1, -1, false);
  const int label[] = {-2, p, 5, 0};
  JsObjHandle h{n, nullptr, 0};
  ASSERT_EQ(OmLblSet(&h, label), 0);
  JgCdActHighLightFlag = 4;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  pv->entityDrawMode = 1;
  EXPECT_EQ(Send(n, kOmMethodDisp), 0);
  EXPECT_EQ(seen.pointMsgs, (std::vector<int>{kOmMethodDisp}));
  EXPECT_EQ(seen.hiFlag, -1);
  EXPECT_EQ(seen.drawMode, 3);
  EXPECT_EQ(JgCdActHighLightFlag, 4);
  EXPECT_EQ(pv->entityDrawMode, 1);
  EXPECT_EQ(JgOm->activeBin, bin);
  JgCdActHighLightFlag = 0;
  // A label of one word names no entity.
  const int one[] = {p, 0};
  ASSERT_EQ(OmLblSet(&h, one), 0);
  seen = Seen{};
  EXPECT_EQ(Send(n, kOmMethodDisp), 0);
  EXPECT_TRUE(seen.pointMsgs.empty());
}

TEST_F(NumObjTest, PickAsksTheApplicationFirstThenThePoint) {
  Ap::Base::instance()->setFunction(79, reinterpret_cast<ApBaseFunc>(AppPick));
  const int p = Point(1, 2, 3).idx;
  struct Case {
    int inData;
    bool shown;
    int appAnswer, pointAnswer, want;
    size_t pointMsgs;
  };
  const std::vector<Case> cases = {
      {7, true, 99999, 5, 99999, 0},  // the application's answer stands
      {7, true, 0, 5, 5, 1},          // then the point's
      {-1, true, 99999, 5, 5, 1},     // no input data: the point alone
      {7, false, 99999, 5, 0, 0},     // not shown: no pick
  };
  for (const Case& c : cases) {
    seen = Seen{};
    seen.pickAnswer = c.appAnswer;
    seen.pointPickAnswer = c.pointAnswer;
    const int n = Num(2.0, p, c.inData, c.shown);
    EXPECT_EQ(Send(n, kOmMethodPick), c.want) << c.inData << " " << c.shown;
    EXPECT_EQ(seen.pointMsgs.size(), c.pointMsgs) << c.inData << " " << c.shown;
  }
}

TEST_F(NumObjTest, TheDumpShowsTheValueByKindAndTheLinks) {
  // The labels come from the message file, which this fixture does not load.
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdNumCreate(kCdNumPlain, 2.5, 9, 4, nullptr, -1, nullptr, &h), 0);
  JsCdNum* r = Rec<JsCdNum>(h.idx);
  r->inData = 12;
  r->dim = -3;
  const std::string cls = " (" + std::to_string(h.idx) + ")";
  const std::vector<std::string> lines = DumpLines(DumpOf(doc, h.idx));
  ASSERT_GE(lines.size(), 9u);
  EXPECT_EQ(lines[0], cls);
  EXPECT_EQ(lines[2], " = -1");  // text
  EXPECT_EQ(lines[3], " = -1");  // point
  EXPECT_EQ(lines[4], " = 9");   // reference
  EXPECT_EQ(lines[5], " : 4");   // reference parameter
  EXPECT_EQ(lines[6], " = 12");  // input data
  EXPECT_EQ(lines[7], " = -3");  // dimension
  EXPECT_EQ(lines[8], "");
  // The value line differs by kind: a length carries its unit, an angle its
  // degrees, a plain number neither.
  std::vector<std::string> values;
  for (int sub : {kCdNumPlain, kCdNumDist, kCdNumAng}) {
    Rec<JsCdNum>(h.idx)->subClass = sub;
    values.push_back(DumpLines(DumpOf(doc, h.idx))[1]);
  }
  // (The unit table names no length unit in this fixture.)
  EXPECT_EQ(values, (std::vector<std::string>{" :          2.5", " :          2.5 ()", " :          2.5 (deg)"}));
}

TEST_F(NumObjTest, TheLabelConversionNotesADimensionAndConverts) {
  const int p = Point(1, 2, 3).idx;
  const int bound = Num(1.0, -1, -1, false);
  Rec<JsCdNum>(bound)->dim = 4;
  const int free = Num(1.0, -1, -1, false);
  Rec<JsCdNum>(free)->dim = -4;
  const int path[] = {-1, p, 0};
  auto label = [](int n) {
    JsObjHandle h{n, nullptr, 0};
    const int* l = OmLblPtr(&h);
    return l ? std::vector<int>(l, l + OmLblLen(l) - 1) : std::vector<int>{};
  };
  for (int n : {bound, free}) {
    JsObjHandle h{n, nullptr, 0};
    ASSERT_EQ(OmLblSet(&h, path), 0);
  }
  // An empty argument makes the path a persistent label; a number bound to
  // a dimension notes that the data holds dimensions.
  const int32_t persist = 0, regen = 1;
  EXPECT_EQ(Send(free, kOmMethodCvtLbl, &persist), 0);
  EXPECT_EQ(JgDataHasDim, 0);
  EXPECT_EQ(label(free), (std::vector<int>{-181, p}));
  EXPECT_EQ(Send(bound, kOmMethodCvtLbl, &persist), 0);
  EXPECT_EQ(JgDataHasDim, 1);
  EXPECT_EQ(label(bound), (std::vector<int>{-181, p}));
  // A regeneration turns the label back into the path from the target's
  // file.
  EXPECT_EQ(Send(bound, kOmMethodCvtLbl, &regen), 0);
  EXPECT_EQ(label(bound), (std::vector<int>{-2, p}));
  // A label that cannot be read fails and stays.
  const int unreadable[] = {-181, -999, 0};
  JsObjHandle h{free, nullptr, 0};
  ASSERT_EQ(OmLblSet(&h, unreadable), 0);
  EXPECT_EQ(Send(free, kOmMethodCvtLbl, &regen), 1);
  EXPECT_EQ(label(free), (std::vector<int>{-181, -999}));
}

}  // namespace
