// The 2D point's dump, pick drawing (with the automatic origin point left
// out of counter-checked window picks), key point, unique id, remap and its
// layer on a drawing sheet.
#include <string>
#include <vector>

#include "entity/PointFixture.h"
#include "access/CdTarg.h"
#include "part/CdLyr.h"
#include "curve/CdCurveState.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "common/DbMsg.h"
#include "settings/CdPrt.h"

namespace {

// The index that the last accepted pick passed on, or -1 when none did. Tests that pick more than
// once reset it between picks.
int gPicked = -1;
// Stands in for the pick record's test callback. It only notes which object got through to it, so
// a skipped object leaves gPicked as it was.
int PickTest(JsObjHandle* h, void*) {
  gPicked = h->idx;
  return 0;
}

// Prepares a pick record in which only this point class is pickable and the display answers with a
// hit. A point that is not picked was therefore skipped by its own checks, unless a test changes
// this.
class Point2Msg : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    tables_.assign(3, nullptr);
    pickable_.assign(static_cast<size_t>(OmClassInqMax()), 0);
    pickable_[kCdPoint2Class] = 1;
    // The record holds plain pointers into these two vectors, so they must not be resized after
    // this and must live as long as the record.
    tables_[2] = pickable_.data();
    rec_ = JsPickRec{};
    rec_.classTables = tables_.data();
    rec_.test = PickTest;
    rec_.ftrDepth = -1;
    rec_.path.count = 1;
    rec_.path.ent[0] = -2;
    YeDispPubVars::get(nullptr)->pickMode = 1;
    DiTestAnswers()->pickHitCall = 1;
    gPicked = -1;
  }
  // These globals would otherwise carry over into the next test. The target pointer matters most,
  // because the sheet test points it at a local variable that is gone by now.
  void TearDown() override {
    JgPickBlanked = 0;
    JgCdErefDisp = 0;
    JgCdPntLayer = -1;
    JgTargObj = nullptr;
    PointTest::TearDown();
  }
  int Make(double x, double y, JsWireAt at = JsWireAt{2, 3, 1, 0}) {
    const double xy[2] = {x, y};
    int idx = -1;
    EXPECT_EQ(CdPoint2Create(xy, &at, &idx), 0);
    return idx;
  }
  // The automatic origin is recognised by a string object attached to the point, not by its
  // coordinates or a flag. This attaches that string to any point.
  void NameOrigin(int idx) {
    int s = -1;
    ASSERT_EQ(OmStringCreate("auto_origin", 71, &s), 0);
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmDocObjAddInh(doc, bin, &h, &s), 0);
  }
  int Pick(int idx) { return Send(idx, kOmMethodPick, &rec_); }
  std::vector<uint8_t*> tables_;
  std::vector<uint8_t> pickable_;
  JsPickRec rec_;
};

// The stored hit is the point itself with z = 0, since a 2D point has no third coordinate.
TEST_F(Point2Msg, AHitStoresThePointInThePlane) {
  const int p = Make(4, 5);
  rec_.wantPnt = 1;
  ASSERT_EQ(Pick(p), 0);
  EXPECT_EQ(gPicked, p);
  EXPECT_EQ(rec_.pntSet, 1);
  EXPECT_EQ(rec_.pnt[0], 4.0);
  EXPECT_EQ(rec_.pnt[1], 5.0);
  EXPECT_EQ(rec_.pnt[2], 0.0);
  EXPECT_EQ(rec_.path.count, 1);  // pushed and popped
  ASSERT_EQ(GlRecCountOf("entry.marker"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.marker", 0), &e), 0);
  EXPECT_EQ(e.ints[0], 1);  // pick drawing
}

// The origin is left out only when the counter check is on and the pick mode is 1 or 2. Mode 8
// with the check on still picks it, and so do modes 1 and 2 with the check off. The plain point is
// picked in all five cases, so the rule depends on the name.
TEST_F(Point2Msg, TheAutomaticOriginIsLeftOutOfCounterCheckedWindowPicks) {
  struct Case {
    int pickMode;
    uint8_t cntCheck;
    bool picked;
  };
  const Case cases[] = {
      {1, 1, false}, {2, 1, false}, {8, 1, true}, {1, 0, true}, {2, 0, true},
  };
  const int origin = Make(0, 0);
  NameOrigin(origin);
  const int plain = Make(1, 1);
  for (const Case& c : cases) {
    DiTestReset();
    GlRecClear();
    YeDispPubVars::get(nullptr)->pickMode = c.pickMode;
    DiTestAnswers()->pickHitCall = 1;
    rec_.cntCheck = c.cntCheck;
    gPicked = -1;
    ASSERT_EQ(Pick(origin), 0);
    EXPECT_EQ(gPicked, c.picked ? origin : -1) << c.pickMode << " " << int(c.cntCheck);
    // A point that is left out must not be drawn at all, so its marker is counted as well as its
    // pick.
    EXPECT_EQ(GlRecCountOf("entry.marker"), c.picked ? 1 : 0) << c.pickMode << " " << int(c.cntCheck);
    // The reset clears what was prepared for the display, so the mode and the hit answer are set
    // again before the second pick.
    DiTestReset();
    YeDispPubVars::get(nullptr)->pickMode = c.pickMode;
    DiTestAnswers()->pickHitCall = 1;
    gPicked = -1;
    ASSERT_EQ(Pick(plain), 0);
    EXPECT_EQ(gPicked, plain) << c.pickMode << " " << int(c.cntCheck);
  }
}

TEST_F(Point2Msg, HiddenUnpickableAndOutOfRangePointsAreSkipped) {
  // A last attribute byte of 255 hides the point. It becomes pickable with JgPickBlanked set, and
  // is skipped again once JgCdErefDisp is on as well.
  const int hidden = Make(1, 2, JsWireAt{2, 3, 1, 255});
  ASSERT_EQ(Pick(hidden), 0);
  EXPECT_EQ(gPicked, -1);
  JgPickBlanked = 1;
  ASSERT_EQ(Pick(hidden), 0);
  EXPECT_EQ(gPicked, hidden);
  JgCdErefDisp = 1;
  gPicked = -1;
  DiTestReset();
  YeDispPubVars::get(nullptr)->pickMode = 1;
  DiTestAnswers()->pickHitCall = 1;
  ASSERT_EQ(Pick(hidden), 0);
  EXPECT_EQ(gPicked, -1);
  JgCdErefDisp = 0;
  JgPickBlanked = 0;
  // 1e39 is finite as a double but beyond the largest float, about 3.4e38. Such a point is skipped
  // before any marker is drawn.
  const int far = Make(1e39, 0);
  GlRecClear();
  ASSERT_EQ(Pick(far), 0);
  EXPECT_EQ(gPicked, -1);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
  pickable_[kCdPoint2Class] = 0;
  const int p = Make(1, 1);
  GlRecClear();
  ASSERT_EQ(Pick(p), 0);
  EXPECT_EQ(gPicked, -1);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
}

// A point has no ends or middle, so all four messages give the same answer. The 9s and -1s put in
// before each send show that every value is really written, including z.
TEST_F(Point2Msg, EveryKeyPointMessageGivesThePointItself) {
  const int p = Make(3, -2);
  rec_.path.count = 4;
  for (int m : {kOmMethodSnap, kOmMethodSnapEnd, kOmMethodSnapEnd2, kOmMethodSnapMid}) {
    rec_.pnt[0] = rec_.pnt[1] = rec_.pnt[2] = 9.0;
    rec_.snap[0] = rec_.snap[1] = -1.0f;
    ASSERT_EQ(Send(p, m, &rec_), 0) << m;
    EXPECT_EQ(rec_.pnt[0], 3.0) << m;
    EXPECT_EQ(rec_.pnt[1], -2.0) << m;
    EXPECT_EQ(rec_.pnt[2], 0.0) << m;
    EXPECT_EQ(rec_.snap[0], 0.0f) << m;
    EXPECT_EQ(rec_.snap[1], 4.0f) << m;
  }
}

TEST_F(Point2Msg, DumpShowsIdentifierLayerPointAndAttribute) {
  const int p = Make(1.5, 2.5);
  JsObjHandle h{p, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // The record is copied by value, so the expected text does not depend on what the dump does with
  // the handle.
  const JsCdPoint2 r = *static_cast<JsCdPoint2*>(h.obj->record);
  const std::string got = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, p, m), 0); });
  // The expected text is built with the same print helpers, so this checks which parts appear and
  // in what order, not how each is formatted.
  const std::string want = Printed([&](JsObjMsg* m) {
    CdPrtClass(m, JkMsg(JkDbMsgID(), 159), p);
    const int version[3] = {r.uid.id0, r.uid.id1, r.uid.seq};
    CdPrtVersion(m, version);
    CdPrtLayer(m, r.layer);
    CdPrtPnt2Unit(m, r.p, JkMsg(JkDbMsgID(), 7));
    CdPrtWireAt(m, &r.at);
    CdPrtNewLine(m);
  });
  EXPECT_EQ(got, want);
}

TEST_F(Point2Msg, UniqueIdWithAGeneratorAndAnIdAlreadySetIsCopiedOut) {
  const int p = Make(0, 0);
  JsUid gen{11, 0, 5}, out{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUid);
  m.arg1 = reinterpret_cast<uintptr_t>(&gen);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, p, &m), 0);
  // The point took the generator's number 5 and moved the generator on to 6. The second send below
  // must not use up another number.
  EXPECT_EQ(gen.seq, 6);
  // Now set: the generator stays, the pair comes out.
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, p, &m), 0);
  EXPECT_EQ(gen.seq, 6);
  EXPECT_EQ(out.id0, 11);
  EXPECT_EQ(out.seq, 5);
}

TEST_F(Point2Msg, OnASheetAMissingPointLayerGivesTheActiveLayer) {
  JsTargObj targ{};
  targ.cls = kCdClsSheet;
  JgTargObj = &targ;
  JgCdPntLayer = 42;  // no layer object of that number
  const int p = Make(0, 0);
  JsObjHandle h{p, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  // The layer number is checked when the point is created: 42 has no layer object, so the active
  // layer is stored. The last check makes sure that the active layer isn't 42 itself, which would
  // make the comparison say nothing.
  EXPECT_EQ(static_cast<JsCdPoint2*>(h.obj->record)->layer, CdLayerActiveGet());
  EXPECT_NE(CdLayerActiveGet(), 42);
}

}  // namespace
