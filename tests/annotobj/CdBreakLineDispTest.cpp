// The break line's float command lists, the crossing of a chain by a line
// and the critical point between the chains.
#include <vector>

#include "TestGroup.h"
#include "annotobj/CdBreakLine.h"
#include "annotobj/CdBreakLineDisp.h"
#include "core/JkMem.h"
#include "curve/CdLine2.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdDispTol.h"
#include "entity/SmallClassFixture.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"

namespace {

// Break lines get their groups by direct assignment to the record here, which lets a test give
// each chain exactly the curves it needs.
class BreakLineDispTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdBreakLineClassSetup();
    CdLine2ClassSetup();
  }
  // The wire and layer values come back in the command lists below: layer 3, then colour 5, line
  // type 1 and width 2. The base points stay zero, so lines crossing the chains start at the
  // origin.
  int Make(double dx, double dy) {
    JsBreakLineInfo in{};
    in.wire = JsWireAt{5, 1, 2, 0};
    in.dir[0] = dx, in.dir[1] = dy;
    in.layer = 3;
    int idx = -1;
    EXPECT_EQ(CdBreakLineCreate(&in, &idx), 0);
    return idx;
  }
  int Line(double x0, double y0, double x1, double y1) {
    const double pts[4] = {x0, y0, x1, y1};
    const JsWireAt at{1, 1, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(pts, &at, 0, &idx), 0);
    return idx;
  }
  int Group(const std::vector<int>& members) { return TestGroup(doc, bin, members); }
  JsCdBreakLine* B(int idx) { return Rec<JsCdBreakLine>(idx); }
  // Count and pointer are preset to recognisable values so that a failed call can be seen to leave
  // both alone. On success the buffer belongs to the caller, so it is copied before it is freed.
  std::vector<float> List(int b, int group, int* status) {
    JsObjHandle h{b, nullptr, 0};
    int n = -7;
    float* f = nullptr;
    *status = CdBreakLineDispList(&h, group, &n, &f);
    std::vector<float> out;
    if (*status == 0) out.assign(f, f + n);
    if (*status != 0) {
      EXPECT_EQ(n, -7);
      EXPECT_EQ(f, nullptr);
    }
    JkMemFree(&f);
    return out;
  }
};

TEST_F(BreakLineDispTest, AChainBecomesItsCommandsAndTheMiddleGroupIsJoined) {
  const int b = Make(1, 0);
  B(b)->grp1 = Group({Line(0, 0, 10, 0)});
  B(b)->grp3 = Group({Line(0, 0, 1, 0), Line(2, 0, 3, 0)});
  // The tolerance is narrowed to float first because the list holds floats, and the comparison is
  // exact.
  const float t = static_cast<float>(CdTolCrvDsp());
  int st = -1;
  // The leading 4 counts the commands: 11 with the tolerance, 14 with the layer, 12 with the three
  // wire values, and 2 with the ends of one line. The count and the first three commands take 9
  // floats, and each line adds 5.
  EXPECT_EQ(List(b, kCdBrkLnChain1, &st), (std::vector<float>{4, 11, t, 14, 3, 12, 5, 1, 2, 2, 0, 0, 10, 0}));
  EXPECT_EQ(st, 0);
  // The count is 6: three attribute commands, two lines, and an added line from (1, 0) to (2, 0)
  // that closes the gap between them.
  EXPECT_EQ(List(b, kCdBrkLnMiddle, &st),
            (std::vector<float>{6, 11, t, 14, 3, 12, 5, 1, 2, 2, 0, 0, 1, 0, 2, 1, 0, 2, 0, 2, 2, 0, 3, 0}));
  EXPECT_EQ(st, 0);
  // The chains are never joined: two lines in the first chain stand apart.
  B(b)->grp1 = Group({Line(0, 0, 1, 0), Line(2, 0, 3, 0)});
  // Two lines after the 9 leading floats make 19. A joint would have made it 24.
  EXPECT_EQ(List(b, kCdBrkLnChain1, &st).size(), 9u + 10u);
}

TEST_F(BreakLineDispTest, MembersThatDrawNothingAreNotCounted) {
  const int b = Make(1, 0);
  // A break line is no curve: it writes nothing and is not counted.
  const int other = Make(0, 1);
  // The break line sits between the two curves on purpose. It must neither raise the count nor
  // prevent the joint from the first line to the second.
  B(b)->grp3 = Group({Line(0, 0, 1, 0), other, Line(2, 0, 3, 0)});
  int st = -1;
  const std::vector<float> l = List(b, kCdBrkLnMiddle, &st);
  ASSERT_EQ(st, 0);
  ASSERT_EQ(l.size(), 24u);
  EXPECT_EQ(l[0], 6);  // three, two lines and one joint
}

TEST_F(BreakLineDispTest, BadGroupsPassNothingBack) {
  const int b = Make(1, 0);
  B(b)->grp1 = Group({});
  int st = -1;
  // Four ways to fail: 3 and -1 name no group, the first chain is a group without members, and the
  // second chain was not set and still has index -1.
  for (int g : {3, -1, int{kCdBrkLnChain1}, int{kCdBrkLnChain2}}) {
    List(b, g, &st);
    EXPECT_EQ(st, 1) << g;
  }
  const int line = Line(0, 0, 1, 1);  // no break line
  List(line, kCdBrkLnChain1, &st);
  EXPECT_EQ(st, 1);
}

TEST_F(BreakLineDispTest, CriticalPointLiesOnTheMiddleGroupOrBetweenTheChains) {
  struct Case {
    double x0, y0, x1, y1;  // the middle group's line
    double px, py;          // the critical point
  };
  // The chains run at y = -5 and y = 5, and the line x = 0, at right angles to the direction (1,
  // 0), crosses them at (0, -5) and (0, 5). In the first case it also meets the middle group at
  // (0, 2). In the second the middle group lies off at x = 10 to 12, so the result is (0, 0),
  // halfway between the chains.
  for (const Case& c : {Case{-3, 2, 3, 2, 0, 2}, Case{10, 10, 12, 10, 0, 0}}) {
    const int b = Make(1, 0);
    B(b)->grp1 = Group({Line(-5, -5, 5, -5)});
    B(b)->grp2 = Group({Line(-5, 5, 5, 5)});
    B(b)->grp3 = Group({Line(c.x0, c.y0, c.x1, c.y1)});
    JsObjHandle h{b, nullptr, 0};
    double p[2] = {99, 99};
    ASSERT_EQ(CdBreakLineCritPnt(&h, p), 0);
    EXPECT_DOUBLE_EQ(p[0], c.px);
    EXPECT_DOUBLE_EQ(p[1], c.py);
  }
}

TEST_F(BreakLineDispTest, CriticalPointFailsForAZeroDirectionOrAnUncrossedChain) {
  double p[2] = {99, 99};
  // A zero direction gives no line to cross the chains with, so the call fails even though both
  // chains have curves.
  const int zero = Make(0, 0);
  B(zero)->grp1 = Group({Line(-5, -5, 5, -5)});
  B(zero)->grp2 = Group({Line(-5, 5, 5, 5)});
  JsObjHandle hz{zero, nullptr, 0};
  EXPECT_EQ(CdBreakLineCritPnt(&hz, p), 1);
  const int empty = Make(1, 0);
  B(empty)->grp1 = Group({Line(-5, -5, 5, -5)});
  B(empty)->grp2 = Group({});
  JsObjHandle he{empty, nullptr, 0};
  EXPECT_EQ(CdBreakLineCritPnt(&he, p), 1);
  // The preset 99 is still there, so a failure does not write the point.
  EXPECT_EQ(p[0], 99);
}

TEST_F(BreakLineDispTest, AGapBetweenTwoCurvesIsCrossedLikeACurve) {
  // The chain has a hole from x = -1 to x = 1, and the test line x = 0 goes right through it. It
  // still counts as crossed, at (0, 0), as if a curve closed the hole.
  const int grp = Group({Line(-5, 0, -1, 0), Line(1, 0, 5, 0)});
  const double base[2] = {0, -3};
  // The direction does not have to be of unit length: from y = -3 the crossing lies 1.5 steps of 2
  // away.
  const double dir[2] = {0, 2};
  int found = 0;
  double p[2];
  ASSERT_EQ(CdBreakLineGrpCross(grp, base, dir, &found, p), 0);
  EXPECT_EQ(found, 1);
  EXPECT_DOUBLE_EQ(p[0], 0);
  EXPECT_DOUBLE_EQ(p[1], 0);
  // A line passing beside the chain finds nothing; the point is the base.
  const double beside[2] = {20, -3};
  // Missing the chain is not an error. The status is 0 and only the found flag, still 1 from the
  // call before, is set to 0, so callers must test the flag.
  ASSERT_EQ(CdBreakLineGrpCross(grp, beside, dir, &found, p), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(p[0], 20);
  EXPECT_EQ(p[1], -3);
}

}  // namespace

namespace {

// The highlight word is only raised while the display objects are drawn, so it has to be sampled
// inside their display method. A plain method function cannot carry state, hence the global.
std::vector<int> gHiliteSeen;
int SeeHilite(JsObjHandle*, JsObjMsg*) {
  gHiliteSeen.push_back(JgCdHiAt[0].flag);
  return 0;
}

TEST_F(BreakLineDispTest, PlaceholdersAreBuiltAtTheFirstDisplay) {
  const int b = Make(1, 0);
  B(b)->grp1 = Group({Line(-5, -5, 5, -5)});
  B(b)->grp2 = Group({Line(-5, 5, 5, 5)});
  // The indices are taken before the display because the built objects replace the placeholders
  // under the same index.
  const int d1 = B(b)->disp1, d2 = B(b)->disp2;
  ASSERT_EQ(Head(d1)->classId, kCdClsNullDisp);
  JsObjMsg msg{};
  msg.method = kOmMethodDisp;
  msg.depth = 250;
  msg.end = -1;
  JsObjHandle h{b, nullptr, 0};
  EXPECT_EQ(OmDocObjMsg(JgOm, JgOm->activeBin, &h, &msg), 0);
  for (int d : {d1, d2}) {
    EXPECT_NE(Head(d)->classId, kCdClsNullDisp);
    EXPECT_GT(Head(d)->size, 0);
  }
  // Built at the current tolerance, they are kept at the next display,
  // drawn with the highlight word raised, which is put back after.
  const JsOmObj* before = Head(d1);
  JgCdHiAt[0].flag = 0;
  gHiliteSeen.clear();
  // Replacing the method of the built objects' class records each draw and its highlight word
  // instead of drawing.
  OmMethodSet(Head(d1)->classId, kOmMethodDisp, SeeHilite);
  EXPECT_EQ(OmDocObjMsg(JgOm, JgOm->activeBin, &h, &msg), 0);
  // The same object pointer as before means the display was not built a second time.
  EXPECT_EQ(Head(d1), before);
  // One entry for each of the two chains, both seen with the word raised to 1.
  EXPECT_EQ(gHiliteSeen, (std::vector<int>{1, 1}));
  EXPECT_EQ(JgCdHiAt[0].flag, 0);
}

}  // namespace

namespace {

DiMarker2Rec gMark{};
int gMarks = 0;
// The answer 7 is an arbitrary non-zero value, so the test can tell that it is handed through
// unchanged.
int TakeMark(const DiMarker2Rec* m) {
  gMark = *m;
  ++gMarks;
  return 7;
}

TEST_F(BreakLineDispTest, TheCriticalPointIsHighlightedAsARedMarker) {
  const int b = Make(1, 0);
  B(b)->grp1 = Group({Line(-5, -5, 5, -5)});
  B(b)->grp2 = Group({Line(-5, 5, 5, 5)});
  B(b)->grp3 = Group({Line(-3, 2, 3, 2)});
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  // The marker entry and the active wire attributes are shared by all tests, so both are saved
  // here and put back at the end.
  const auto saved = pv->fn.marker2;
  const DiWireAttr savedAt = JgActiveWireAt;
  JgActiveWireAt.rgb[0] = 0, JgActiveWireAt.rgb[1] = 0, JgActiveWireAt.rgb[2] = 255;  // far from red
  pv->fn.marker2 = TakeMark;
  gMarks = 0;
  JsObjHandle h{b, nullptr, 0};
  EXPECT_EQ(CdBreakLineHiCritPnt(&h), 7);  // the marker entry's answer
  EXPECT_EQ(gMarks, 1);
  EXPECT_EQ(gMark.flag, 0);
  EXPECT_EQ(gMark.rgb[0], 255);
  EXPECT_EQ(gMark.rgb[1], 0);
  EXPECT_EQ(gMark.rgb[2], 0);
  EXPECT_EQ(gMark.kind, 3);
  EXPECT_EQ(gMark.width, 1);
  // The marker sits at (0, 2), where the line x = 0 crosses the middle group, which is the
  // critical point.
  EXPECT_EQ(gMark.x, 0.0f);
  EXPECT_EQ(gMark.y, 2.0f);
  // No break line: 1, nothing drawn.
  const int line = Line(0, 0, 1, 1);
  JsObjHandle hl{line, nullptr, 0};
  EXPECT_EQ(CdBreakLineHiCritPnt(&hl), 1);
  EXPECT_EQ(gMarks, 1);
  pv->fn.marker2 = saved;
  JgActiveWireAt = savedAt;
}

}  // namespace

namespace {

// The display object that takes a pick (answers 99999), 0 none.
int gTaker = 0;
// The method check shows that a snap request is passed on to the display objects as a pick. The
// answer 99999 means that this object took it.
int TakePick(JsObjHandle* h, JsObjMsg* msg) {
  EXPECT_EQ(msg->method, static_cast<uint32_t>(kOmMethodPick));
  return h->idx == gTaker ? 99999 : 0;
}

class BreakLineSnap : public BreakLineDispTest {
 protected:
  void SetUp() override {
    BreakLineDispTest::SetUp();
    // The display objects are still placeholders in these tests, so a pick method on the
    // placeholder class reaches both without building any display.
    OmMethodSet(kCdClsNullDisp, kOmMethodPick, TakePick);
    b = Make(1, 0);
    B(b)->grp1 = Group({Line(-5, -5, 5, -5)});
    B(b)->grp2 = Group({Line(-5, 5, 5, 5)});
    B(b)->grp3 = Group({Line(-3, 2, 3, 2)});
    // The table is indexed by class number, so it must be longer than 182, and an entry of 1 makes
    // that class selectable. The record only points to it, so the vector has to live as long as
    // the fixture.
    pickable.assign(600, 0);
    pickable[kCdClsBreakLine] = 1;
    tables[2] = pickable.data();
    rec.classTables = tables;
    // The path count is what the second snap value must show, hence the 4.0 in the tests below.
    rec.path.count = 4;
    rec.snap[0] = rec.snap[1] = 77.0F;
  }
  void TearDown() override {
    // The method table is shared between tests, so the placeholder class loses its pick method
    // again before the base fixture is taken down.
    OmMethodSet(kCdClsNullDisp, kOmMethodPick, static_cast<JfOmMethodFn>(nullptr));
    gTaker = 0;
    BreakLineDispTest::TearDown();
  }
  int Send(int method) {
    JsObjMsg msg{};
    msg.method = static_cast<uint32_t>(method);
    msg.arg1 = reinterpret_cast<uintptr_t>(&rec);
    msg.end = -1;
    JsObjHandle h{b, nullptr, 0};
    const int st = OmDocObjMsg(JgOm, JgOm->activeBin, &h, &msg);
    // While the request runs its method is changed to a pick, and the caller must find the
    // original number again afterwards.
    EXPECT_EQ(msg.method, static_cast<uint32_t>(method));  // the request is put back
    return st;
  }
  int b = -1;
  std::vector<uint8_t> pickable;
  uint8_t* tables[3] = {nullptr, nullptr, nullptr};
  JsPickRec rec{};
};

TEST_F(BreakLineSnap, TheChainThatTakesThePickGivesTheSnapValue) {
  struct Case {
    int taker;  // 1 the first display object, 2 the second, 0 none
    // The chains are told apart by negative values, -1 for the first and -2 for the second. If
    // neither takes the pick, both snap values keep the preset 77.
    float value;
  } cases[] = {{1, -1.0F}, {2, -2.0F}, {0, 77.0F}};
  for (const Case& c : cases) {
    gTaker = c.taker == 1 ? B(b)->disp1 : c.taker == 2 ? B(b)->disp2 : 0;
    rec.snap[0] = rec.snap[1] = 77.0F;
    EXPECT_EQ(Send(kOmMethodSnap), 0);
    EXPECT_EQ(rec.snap[0], c.value) << c.taker;
    EXPECT_EQ(rec.snap[1], c.taker ? 4.0F : 77.0F) << c.taker;
  }
}

TEST_F(BreakLineSnap, TheCriticalPointIsTheKeyPointOfTheOtherSnaps) {
  for (int method : {kOmMethodSnapEnd2, kOmMethodSnapMid}) {
    rec.snap[0] = rec.snap[1] = 77.0F;
    EXPECT_EQ(Send(method), 0);
    // Zero is the number of the point within the offered ones, as the critical point is the only
    // one. The negative chain values belong to the plain snap.
    EXPECT_EQ(rec.snap[0], 0.0F) << method;  // the one point offered
    EXPECT_EQ(rec.snap[1], 4.0F) << method;
  }
  // A chain that is not crossed: the critical point's failure.
  B(b)->grp2 = Group({});
  rec.snap[0] = 77.0F;
  // Here the status is 1 because the critical point cannot be found, unlike a pick that merely
  // misses, which answers 0.
  EXPECT_EQ(Send(kOmMethodSnapMid), 1);
  EXPECT_EQ(rec.snap[0], 77.0F);
}

TEST_F(BreakLineSnap, AnUnpickableBreakLineIsPassedOver) {
  // The first display object would take the pick, so an unchanged snap value proves that the
  // request was stopped before it got there.
  gTaker = B(b)->disp1;
  pickable[kCdClsBreakLine] = 0;  // not in the class table
  for (int method : {kOmMethodSnap, kOmMethodSnapMid}) {
    EXPECT_EQ(Send(method), 0);
    EXPECT_EQ(rec.snap[0], 77.0F) << method;
  }
  pickable[kCdClsBreakLine] = 1;
  // The top bit alone is enough to blank the line, although the class is selectable again.
  B(b)->wire.last = 0x80;  // blanked
  EXPECT_EQ(Send(kOmMethodSnap), 0);
  EXPECT_EQ(rec.snap[0], 77.0F);
  JsObjMsg none{};
  none.method = kOmMethodSnap;
  none.end = -1;
  JsObjHandle h{b, nullptr, 0};
  // This message carries no pick record, so it is refused with 1 instead of being passed over with
  // 0.
  EXPECT_EQ(OmDocObjMsg(JgOm, JgOm->activeBin, &h, &none), 1);
}

}  // namespace
