// The number filler of the generic input record, alone and through the
// record's fill of an input.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "InputFixture.h"
#include "annot/CdNum.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "curve/CdPnt3.h"
#include "input/CdNumInpGen.h"
#include "input/InputHooks.h"
#include "input/JkInpEnt.h"
#include "om/OmHandle.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;

int refreshes = 0;
int Refresh(JsObjHandle* h) {
  ++refreshes;
  static_cast<JsCdNum*>(h->obj->record)->value += 1.0;  // the application recomputes the value
  return 0;
}

class NumInpGenTest : public input_test::InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    refreshes = 0;
  }
  void TearDown() override {
    Ap::Base::instance()->setFunction(189, static_cast<ApBaseFunc>(nullptr));
    InputFixture::TearDown();
  }
  // A length number of value v with reference ref and its parameter.
  JsObjHandle Num(double v, int ref, int refParam) {
    JsObjHandle h{};
    EXPECT_EQ(CdNumCreate(kCdNumDist, v, ref, refParam, nullptr, -1, nullptr, &h), 0);
    return h;
  }
  JsCdNum* R(JsObjHandle h) {
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return static_cast<JsCdNum*>(h.obj->record);
  }
  int Point(double x, double y, double z) {
    JsCdPnt3 p{};
    p.p[0] = x;
    p.p[1] = y;
    p.p[2] = z;
    p.owner = -1;
    int idx = -1;
    EXPECT_EQ(CdPnt3Create(&p, nullptr, &idx), 0);
    return idx;
  }
};

TEST_F(NumInpGenTest, ANumberFillsItsValueReferenceAndCode) {
  Ap::Base::instance()->setFunction(189, reinterpret_cast<ApBaseFunc>(Refresh));
  struct Case {
    int ref, refParam, inData;
    int object, code;
    float par0;
  };
  const Case cases[] = {
      {12, 3, -1, 12, 0, 3.0f},  // a reference: its parameter as a float, code 0
      {12, 3, 5, 12, 0, 3.0f},   // input data does not matter then
      {-1, 4, -1, -1, 4, 0.0f},  // no reference: the parameter is the code
      {0, 4, 5, 0, 7, 0.0f},     // and input data makes it 7
  };
  for (const Case& c : cases) {
    JsObjHandle h = Num(2.5, c.ref, c.refParam);
    R(h)->inData = c.inData;
    JsInpGen g{};
    refreshes = 0;
    ASSERT_EQ(CdNumInpGenFill(&h, &g), 0) << c.ref << " " << c.inData;
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(g.value, 3.5);  // after the refresh
    EXPECT_EQ(g.object, c.object);
    EXPECT_EQ(g.code, c.code);
    EXPECT_EQ(g.par[0], c.par0);
    EXPECT_EQ(g.isNum, 1);
    EXPECT_EQ(g.isPnt, 0);
    EXPECT_EQ(g.hasEnt, 0);
  }
}

TEST_F(NumInpGenTest, ANumberShownAtAPointFillsThePointPart) {
  JsObjHandle h = Num(2.5, -1, 0);
  const int p = Point(1, 2, 3);
  ASSERT_EQ(CdNumSetPntIdx(&h, p), 0);
  JsInpGen g{};
  ASSERT_EQ(CdNumInpGenFill(&h, &g), 0);
  EXPECT_EQ(g.value, 2.5);
  EXPECT_EQ(g.isNum, 1);
  EXPECT_EQ(g.isPnt, 1);
  EXPECT_EQ(g.pnt[0], 1.0);
  EXPECT_EQ(g.pnt[1], 2.0);
  EXPECT_EQ(g.pnt[2], 3.0);
  EXPECT_EQ(g.hasEnt, 0);  // a free point names no entity
  EXPECT_EQ(g.object, -1);
  // With the point filler missing: logged, 1, the number part stays.
  const auto saved = JkDbPnt3InqGen;
  JkDbPnt3InqGen = nullptr;
  JsInpGen g2{};
  EXPECT_EQ(CdNumInpGenFill(&h, &g2), 1);
  JkDbPnt3InqGen = saved;
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(g2.isNum, 1);
  EXPECT_EQ(g2.isPnt, 0);
}

TEST_F(NumInpGenTest, AnotherObjectFillsNothingAndANullArgumentIsRefused) {
  const int p = Point(1, 2, 3);
  JsObjHandle ph{p, nullptr, 0};
  JsInpGen g{};
  g.value = 9.0;
  EXPECT_EQ(CdNumInpGenFill(&ph, &g), 0);
  EXPECT_EQ(g.value, 9.0);
  EXPECT_EQ(g.isNum, 0);
  EXPECT_EQ(g.isPnt, 0);
  JsObjHandle h = Num(1.0, -1, 0);
  EXPECT_EQ(CdNumInpGenFill(nullptr, &g), 1);
  EXPECT_EQ(CdNumInpGenFill(&h, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}

TEST_F(NumInpGenTest, TheRecordOfAnInputTakesTheNumberOrThePoint) {
  JsObjHandle h = Num(4.0, 7, 2);
  JsInpGen g{};
  ASSERT_EQ(JkInpGen(h.idx, &g), 0);
  EXPECT_EQ(g.isNum, 1);
  EXPECT_EQ(g.value, 4.0);
  EXPECT_EQ(g.object, 7);
  EXPECT_EQ(g.par[0], 2.0f);
  // A free point input: the point part, and no entity to resolve.
  const int p = Point(5, 6, 7);
  JsInpGen q{};
  ASSERT_EQ(JkInpGen(p, &q), 0);
  EXPECT_EQ(q.isPnt, 1);
  EXPECT_EQ(q.isNum, 0);
  EXPECT_EQ(q.pnt[1], 6.0);
  EXPECT_EQ(q.pntKind, 0);
}

}  // namespace
