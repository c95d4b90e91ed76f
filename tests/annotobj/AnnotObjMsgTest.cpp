// The conventions the annotation classes share, seen through the dimension
// datum: the blank rule and the window rule of picking.
#include <gtest/gtest.h>

#include <cstdint>

#include "DatFixture.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

constexpr int kFloatDisplay = 74;  // the display object class a datum draws through

// The display object's pick answer for the next pick, and the primitives it
// counts as drawn and as inside the window.
int gAnswer = 0;
int gDrawn = 0;
int gInside = 0;
int StandInPick(JsObjHandle*, JsObjMsg*) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->pickCount[0] += gDrawn;
  pv->pickCount[1] += gInside;
  return gAnswer;
}

int gReported = 0;
int Report(JsObjHandle* h, void*) {
  gReported = h->idx;
  return 5;
}

class AnnotPickTest : public DatTest {
 protected:
  void SetUp() override {
    DatTest::SetUp();
    OmMethodSet(kFloatDisplay, kOmMethodPick, StandInPick);
    dat = MakeDatums(AddDim(1), 1, 4)[0];
    const float cmds[2] = {1, 2};
    int disp = -1;
    ASSERT_EQ(OmObjCreateDuringDisplay(&disp, kFloatDisplay, 0, sizeof(cmds), cmds), 0);
    Dat(dat)->disp = disp;
    tables[2] = selectable;
    selectable[kCdClsDimDat] = 1;
    rec.classTables = tables;
    rec.test = Report;
    savedBlanked = JgPickBlanked;
    savedEref = JgCdErefDisp;
    pv = YeDispPubVars::get(nullptr);
    savedMode = pv->pickMode;
    gAnswer = 99999;
    gDrawn = gInside = 0;
  }
  void TearDown() override {
    JgPickBlanked = savedBlanked;
    JgCdErefDisp = savedEref;
    pv->pickMode = savedMode;
    DatTest::TearDown();
  }
  // The pick's answer; gReported the object reported (0 none).
  int Pick() {
    gReported = 0;
    return Send(dat, kOmMethodPick, &rec, nullptr);
  }

  int dat = -1;
  uint8_t selectable[512] = {};
  uint8_t* tables[3] = {};
  JsPickRec rec{};
  int savedBlanked = 0, savedEref = 0, savedMode = 0;
  YeDispPubVars* pv = nullptr;
};

TEST_F(AnnotPickTest, BlankedObjectsFollowTheBlankRule) {
  struct Case {
    uint8_t mode;
    int blanked, eref;
    bool picked;
  };
  const Case cases[] = {
      {0, 0, 0, true},    {0, 0, 1, true},    // shown
      {254, 0, 0, true},  {254, 1, 0, true},  // -2: still drawn
      {254, 0, 1, false},                     // not while external references show
      {255, 0, 0, false}, {255, 1, 0, true},  // -1: only while blanked objects are picked
      {255, 1, 1, false},
  };
  for (const Case& c : cases) {
    Dat(dat)->at.last = c.mode;
    JgPickBlanked = c.blanked;
    JgCdErefDisp = c.eref;
    const int st = Pick();
    EXPECT_EQ(st, c.picked ? 5 : 0) << int(c.mode) << " " << c.blanked << c.eref;
    EXPECT_EQ(gReported, c.picked ? dat : 0);
    EXPECT_EQ(rec.path.count, 0);  // the path left again
  }
}

TEST_F(AnnotPickTest, AClassTheFilterDoesNotSelectIsNotPicked) {
  selectable[kCdClsDimDat] = 0;
  EXPECT_EQ(Pick(), 0);
  EXPECT_EQ(gReported, 0);
}

// A window pick takes an object all of whose primitives fell inside, but
// not one that drew none.
TEST_F(AnnotPickTest, WindowPickNeedsEveryPrimitiveInsideAndAtLeastOne) {
  gAnswer = 0;
  rec.cntCheck = 1;
  pv->pickMode = 1;
  struct Case {
    int drawn, inside;
    bool picked;
  };
  for (const Case c : {Case{3, 3, true}, Case{3, 2, false}, Case{0, 0, false}}) {
    gDrawn = c.drawn;
    gInside = c.inside;
    EXPECT_EQ(Pick(), c.picked ? 5 : 0) << c.drawn << " " << c.inside;
  }
  pv->pickMode = 0;
  gDrawn = gInside = 3;
  EXPECT_EQ(Pick(), 0);
}

}  // namespace
