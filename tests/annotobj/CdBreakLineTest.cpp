// The break-line object (class 182): creation, the info and attribute
// accessors with their layer rule, the push onto the chains' curves, the
// stored form and the messages.
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "TestMat.h"
#include "access/CdObjAttr.h"
#include "access/CdObjVar.h"
#include "access/JsObjGenAt.h"
#include "TestGroup.h"
#include "annotobj/CdBreakLine.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "access/CdDispIdx.h"
#include "curve/CdLine2.h"
#include "entity/SmallClassFixture.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"

namespace {

constexpr int kViewCls = 87;  // a stand-in view answering its layer
uint8_t gViewLayer = 9;

// The view answers three read keys: -230 its layer as one byte, -8 its origin as doubles and -2
// its scale. Any other key is set to 0, the usual reply to an unknown one.
int ViewVar(JsObjHandle*, JsObjMsg* msg) {
  auto* n = reinterpret_cast<int32_t*>(msg->arg1);
  if (*n == -230) {
    *reinterpret_cast<uint8_t*>(msg->arg2) = gViewLayer;
  } else if (*n == -8) {
    auto* o = reinterpret_cast<double*>(msg->arg2);
    o[0] = 100, o[1] = 200, o[2] = 0;  // the view's origin
  } else if (*n == -2) {
    *reinterpret_cast<double*>(msg->arg2) = 2.0;  // its scale
  } else {
    *n = 0;
  }
  return 0;
}

class BreakLineTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdBreakLineClassSetup();
    CdLine2ClassSetup();
    OmReviseSet(kViewCls, nullptr, 0, 8);
    OmMethodSet(kViewCls, kOmMethodVar, ViewVar);
    savedLayer = JgCdLayer;
    // The active layer is 12, the layer in Info is 3 and the view's is 9. With three different
    // numbers a stored layer shows which source it came from.
    JgCdLayer = 12;
  }
  // The active layer and the entries of the view class are shared state, so they are put back
  // before the base fixture is taken down.
  void TearDown() override {
    JgCdLayer = savedLayer;
    OmMethodSet(kViewCls, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
    OmReviseSet(kViewCls, nullptr, 0, 0);
    SmallClassTest::TearDown();
  }
  // A complete set of values with only the layer left open, because the layer rule is what most
  // callers vary.
  static JsBreakLineInfo Info(int32_t layer = 3) {
    JsBreakLineInfo in{};
    in.wire = JsWireAt{4, 2, 1, 0};
    in.p1[0] = 10, in.p1[1] = 1;
    in.dir[0] = 0, in.dir[1] = 1;
    in.p2[0] = 30, in.p2[1] = 1;
    in.box[0] = -1, in.box[1] = 41, in.box[2] = -2, in.box[3] = 52;
    in.gap = 4.5;
    in.layer = layer;
    in.styleId = 7;
    in.orient = 1;
    in.style = 2;
    return in;
  }
  int Make(const JsBreakLineInfo& in) {
    int idx = -1;
    EXPECT_EQ(CdBreakLineCreate(&in, &idx), 0);
    return idx;
  }
  JsCdBreakLine* B(int idx) { return Rec<JsCdBreakLine>(idx); }
  // The modification count of the object's head tells a real change from a request that stored
  // nothing new or stored it silently.
  int Touches(int idx) { return Head(idx)->modCount; }
  // The lines run from (0, 0) to (1, 1), which gives the 1.0 in the box test and the shift from 0
  // to 10 in the transform test.
  int Line(uint8_t colour) {
    const double pts[4] = {0, 0, 1, 1};
    const JsWireAt at{colour, 1, 1, 0};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(pts, &at, 0, &idx), 0);
    return idx;
  }
  int Group(const std::vector<int>& members) { return TestGroup(doc, bin, members); }
  const JsCdLine2* L(int idx) { return Rec<JsCdLine2>(idx); }
  // Objects are counted by class over indices 1 to 199, skipping the empty ones, so a document
  // with higher indices would need a larger limit.
  int CountOfClass(int cls) {
    int n = 0;
    for (int i = 1; i < 200; ++i) {
      const JsOmObj* o = Head(i);
      if (o && o->classId == cls) ++n;
    }
    return n;
  }
  uint8_t savedLayer = 0;
};

TEST_F(BreakLineTest, CreateStoresTheInfoWithUnsetLinksAndTwoPlaceholders) {
  const JsBreakLineInfo in = Info();
  const int b = Make(in);
  ASSERT_GT(b, 0);
  const JsOmObj* head = Head(b);
  // The low byte 0xB6 is 182, the class number.
  EXPECT_EQ(OmClassWord(kCdClsBreakLine, kCdBreakLineRevision), 0x010000B6u);
  EXPECT_EQ(head->classId, kCdClsBreakLine);
  EXPECT_EQ(head->size, 264);
  EXPECT_EQ(StoredSize(b), 264);
  const JsCdBreakLine& r = *B(b);
  EXPECT_EQ(r.wire.color, 4);
  EXPECT_EQ(r.p1[0], 10.0);
  EXPECT_EQ(r.dir[1], 1.0);
  EXPECT_EQ(r.p2[0], 30.0);
  EXPECT_EQ(r.box[3], 52.0);
  EXPECT_EQ(r.gap, 4.5);
  // Some names differ between the info and the record: styleId is kept as style, orient as
  // creation, and the info's style as cutStyle.
  EXPECT_EQ(r.style, 7);
  EXPECT_EQ(r.creation, 1);
  EXPECT_EQ(r.cutStyle, 2);
  EXPECT_EQ(r.layer, 3);
  EXPECT_EQ(r.followView, 0);
  // A new break line has no owner and no groups; -1 marks an unset link. They are filled in later
  // by messages.
  for (int32_t w : {r.owner, r.grp1, r.grp2, r.grp3}) EXPECT_EQ(w, -1);
  EXPECT_EQ(Head(r.disp1)->classId, kCdClsNullDisp);
  EXPECT_EQ(Head(r.disp2)->classId, kCdClsNullDisp);
  // Each chain gets a placeholder of its own, so the two displays can be built and replaced
  // independently.
  EXPECT_NE(r.disp1, r.disp2);
  // A negative layer takes the active one; -3 also follows the view.
  struct Case {
    int32_t layer;
    uint8_t stored, follows;
  };
  // At creation a layer of 0 is taken as it is, unlike in CdBreakLineSetAt, where 0 selects the
  // active layer. For -3 the active layer 12 is stored too, since there is no owner whose layer
  // could be read yet.
  for (const Case& c : {Case{-3, 12, 1}, Case{-1, 12, 0}, Case{0, 0, 0}}) {
    const int k = Make(Info(c.layer));
    EXPECT_EQ(B(k)->layer, c.stored) << c.layer;
    EXPECT_EQ(B(k)->followView, c.follows) << c.layer;
  }
  // The info read back, the layer -3 while it follows.
  JsObjHandle h{Make(Info(-3)), nullptr, 0};
  JsBreakLineInfo out{};
  ASSERT_EQ(CdBreakLineGetInfo(&h, &out), 0);
  // The record holds layer 12 plus the follow flag, and reading turns the pair back into -3. The
  // result can therefore be passed to a setter again without losing the link to the view.
  EXPECT_EQ(out.layer, -3);
  EXPECT_EQ(std::memcmp(out.p1, in.p1, sizeof in.p1), 0);
  EXPECT_EQ(out.gap, 4.5);
  EXPECT_EQ(out.styleId, 7);
  EXPECT_EQ(out.orient, 1);
  EXPECT_EQ(out.style, 2);
}

TEST_F(BreakLineTest, AFailedCreationLeavesNoPlaceholder) {
  const JsBreakLineInfo in = Info();
  bool failed = false;
  for (long n = 1; n < 40; ++n) {
    // The count is taken in each round and compared after the failure, so a placeholder made
    // before the failing step must have been removed again.
    const int before = CountOfClass(kCdClsNullDisp);
    int idx = -1;
    JkMemTestFailAt(n);
    const int st = CdBreakLineCreate(&in, &idx);
    // Failing ends here, before the checks and the break on success, so it cannot reach
    // allocations outside the creation.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(CountOfClass(kCdClsNullDisp), before) << n;
    EXPECT_EQ(CountOfClass(kCdClsBreakLine), 0) << n;
  }
  // At least one round must really have failed, otherwise the loop has checked nothing.
  EXPECT_TRUE(failed);
  JkErrTestClear();
}

TEST_F(BreakLineTest, TheSettersTakeTheirFieldsAndTheLayerRule) {
  const int view = TestAddPlain(doc, kViewCls).idx;
  JsObjHandle h{Make(Info()), nullptr, 0};
  // The owner is set directly so that the layer -3 further down has a view to read from.
  B(h.idx)->owner = view;
  // SetInfo with keep set: the points stay, the rest is taken.
  JsBreakLineInfo in = Info(5);
  // Every one of these differs from the stored values, so a field that should be kept but is
  // overwritten shows at once.
  in.p1[0] = 99, in.p2[0] = 98, in.dir[0] = 7, in.box[0] = 70;
  in.wire = JsWireAt{6, 1, 2, 0};
  in.gap = 8.0, in.styleId = 2, in.style = 3;
  ASSERT_EQ(CdBreakLineSetInfo(&h, &in, 1), 0);
  EXPECT_EQ(B(h.idx)->p1[0], 10.0);
  EXPECT_EQ(B(h.idx)->p2[0], 30.0);
  EXPECT_EQ(B(h.idx)->wire.color, 6);
  EXPECT_EQ(B(h.idx)->gap, 8.0);
  EXPECT_EQ(B(h.idx)->style, 2);
  EXPECT_EQ(B(h.idx)->cutStyle, 3);
  EXPECT_EQ(B(h.idx)->layer, 5);
  ASSERT_EQ(CdBreakLineSetInfo(&h, &in, 0), 0);  // keep 0: the points, never direction or box
  EXPECT_EQ(B(h.idx)->p1[0], 99.0);
  EXPECT_EQ(B(h.idx)->p2[0], 98.0);
  // The values 7 and 70 given for direction and box are ignored in both modes, so these two can
  // only be set at creation or by other means.
  EXPECT_EQ(B(h.idx)->dir[0], 0.0);
  EXPECT_EQ(B(h.idx)->box[0], -1.0);
  // SetAt's layer rule, read back by GetAt.
  struct Case {
    int32_t layer;
    uint8_t stored, follows;
    int32_t read;
  };
  // The columns are the layer given, stored, the follow flag, and the layer read back. 0 and -2
  // take the active layer 12, -3 takes the view's 9 and follows it, and 20 is stored as given.
  // Only the following line reads back differently from what is stored.
  const Case cases[] = {{0, 12, 0, 12}, {-3, 9, 1, -3}, {-2, 12, 0, 12}, {20, 20, 0, 20}};
  for (const Case& c : cases) {
    JsBreakLineAt at{};
    at.wire = JsWireAt{2, 3, 1, 0};
    at.gapSize = 2.5;
    at.layer = c.layer;
    at.styleId = 11;
    at.cutStyle = 1;
    ASSERT_EQ(CdBreakLineSetAt(&h, &at), 0) << c.layer;
    EXPECT_EQ(B(h.idx)->layer, c.stored) << c.layer;
    EXPECT_EQ(B(h.idx)->followView, c.follows) << c.layer;
    JsBreakLineAt back{};
    // A stray value is placed in the output first, so the zero expected below can only come from
    // the call itself.
    back.bytes4[0] = 9;
    ASSERT_EQ(CdBreakLineGetAt(&h, &back), 0);
    EXPECT_EQ(back.layer, c.read) << c.layer;
    EXPECT_EQ(back.bytes4[0], 0);  // zero-filled first
    EXPECT_EQ(back.gapSize, 2.5);
    EXPECT_EQ(back.styleId, 11);
    EXPECT_EQ(back.cutStyle, 1);
    EXPECT_EQ(back.wire.lineType, 3);
  }
  // An unreadable view layer gives 0.
  B(h.idx)->owner = -1;
  JsBreakLineAt at{};
  at.layer = -3;
  // Without an owner there is no view to ask. The call still succeeds and stores layer 0 rather
  // than the active layer.
  ASSERT_EQ(CdBreakLineSetAt(&h, &at), 0);
  EXPECT_EQ(B(h.idx)->layer, 0);
}

TEST_F(BreakLineTest, WrongObjectsAreRefusedAndLeftAlone) {
  JsObjHandle line{Line(1), nullptr, 0};
  const JsCdLine2 before = *L(line.idx);
  JsBreakLineInfo in = Info();
  JsBreakLineAt at{};
  at.layer = 5;
  JkErrTestClear();
  // The output is filled beforehand because a refused read must clear it, so a caller that ignores
  // the status does not go on with old values.
  in.gap = 77;
  EXPECT_EQ(CdBreakLineGetInfo(&line, &in), 1);
  EXPECT_EQ(in.gap, 0.0);  // cleared
  EXPECT_EQ(CdBreakLineGetAt(&line, &at), 1);
  EXPECT_EQ(at.layer, 0);
  EXPECT_EQ(CdBreakLineSetInfo(&line, &in, 0), 1);
  EXPECT_EQ(CdBreakLineSetAt(&line, &at), 1);
  EXPECT_EQ(CdBreakLineUpGeomAttr(&line), 1);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodBox);
  EXPECT_EQ(CdBreakLineTravGeom(&line, &m), 1);
  // Comparing all bytes of the line shows that none of the refused setters wrote into a record of
  // another class.
  EXPECT_EQ(std::memcmp(L(line.idx), &before, sizeof before), 0);
  EXPECT_GT(JkErrTestCount(), 0);
  JkErrTestClear();
}

TEST_F(BreakLineTest, TheAttributesGoOntoTheTwoChainsCurves) {
  JsObjHandle h{Make(Info(6)), nullptr, 0};
  // Both chain links are still -1, so there is no curve to push to, and that is reported as 1.
  EXPECT_EQ(CdBreakLineUpGeomAttr(&h), 1);  // no chain curve yet
  const int a = Line(1), b = Line(1), c = Line(1);
  B(h.idx)->grp1 = Group({a});
  B(h.idx)->grp2 = Group({b});
  B(h.idx)->grp3 = Group({c});
  const int disp = B(h.idx)->disp1;
  ASSERT_EQ(CdBreakLineUpGeomAttr(&h), 0);
  // The curves had colour 1 before, and now carry the break line's colour 4, line type 2 and layer
  // 6.
  for (int k : {a, b}) {
    EXPECT_EQ(L(k)->at.color, 4);
    EXPECT_EQ(L(k)->at.lineType, 2);
    EXPECT_EQ(L(k)->layer, 6);
  }
  EXPECT_EQ(L(c)->at.color, 1);      // the group between the chains keeps its own
  // The display was built with the old attributes and has to be emptied, but the index stays the
  // same, so the link in the record remains valid.
  EXPECT_EQ(B(h.idx)->disp1, disp);  // the display emptied in place
  // The setters push too.
  JsBreakLineAt at{};
  at.wire = JsWireAt{8, 1, 1, 0};
  at.layer = 14;
  // No separate push is needed after this setter: colour 8 reaches the first chain and layer 14
  // the second.
  ASSERT_EQ(CdBreakLineSetAt(&h, &at), 0);
  EXPECT_EQ(L(a)->at.color, 8);
  EXPECT_EQ(L(b)->layer, 14);
  // The traversal reaches the two chains only.
  std::vector<int> seen;
  // The lambda below must capture nothing to serve as a method function, so it reaches the local
  // list through a static pointer.
  static std::vector<int>* gSeen = nullptr;
  gSeen = &seen;
  JfOmMethodFn saved = nullptr;
  // The line class's own box method is kept and put back before the result is checked, because the
  // method table is shared by all tests.
  ASSERT_EQ(OmMethodGet(kCdClsLine2, kOmMethodBox, &saved), 0);
  OmMethodSet(kCdClsLine2, kOmMethodBox, [](JsObjHandle* o, JsObjMsg*) {
    gSeen->push_back(o->idx);
    return 0;
  });
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodBox);
  EXPECT_EQ(CdBreakLineTravGeom(&h, &m), 0);
  OmMethodSet(kCdClsLine2, kOmMethodBox, saved);
  // The order matters as well: first chain, then second. The curve of the middle group is missing
  // from the list.
  EXPECT_EQ(seen, (std::vector<int>{a, b}));
}

TEST_F(BreakLineTest, VariablesOwnerAndGeneralAttributes) {
  const int b = Make(Info());
  // Groups, cut style, box, layer by number; an unknown number is answered with 0.
  const int32_t g = 41;
  // As with the balloon, a positive key stores and a negative one reads. The index 41 names no
  // object here and is stored all the same, because the message does not check it.
  int32_t key = kCdBrkLnVarGrp2;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, &g), 0);
  EXPECT_EQ(B(b)->grp2, 41);
  int32_t got = 0;
  key = -kCdBrkLnVarGrp2;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, &got), 0);
  EXPECT_EQ(got, 41);
  uint8_t cut = 0;
  key = -kCdBrkLnVarCut;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, &cut), 0);
  EXPECT_EQ(cut, 2);
  double box[4] = {};
  key = -kCdBrkLnVarBox;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, box), 0);
  EXPECT_EQ(box[1], 41.0);
  // The status of an unknown key is still 0, so the key being set to 0 is the only sign that
  // nothing was read.
  key = 999;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, &got), 0);
  EXPECT_EQ(key, 0);
  // Variable 371: read {2, first, second}; a count of 0 stores without a touch.
  int32_t disp[3] = {};
  key = -kCdBrkLnVarDisp;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, disp), 0);
  EXPECT_EQ(disp[0], 2);
  EXPECT_EQ(disp[1], B(b)->disp1);
  int touches = Touches(b);
  // The first number is a count, but both indices are taken even when it is 0. It then only
  // suppresses the touch, so the display links can change without marking the object as modified.
  const int32_t none[3] = {0, 55, 56};
  key = kCdBrkLnVarDisp;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, none), 0);
  EXPECT_EQ(B(b)->disp1, 55);
  EXPECT_EQ(B(b)->disp2, 56);
  EXPECT_EQ(Touches(b), touches);
  const int32_t two[3] = {2, 57, 58};
  EXPECT_EQ(Send(b, kOmMethodVar, &key, two), 0);
  EXPECT_EQ(B(b)->disp2, 58);
  // Exactly one touch for both indices together.
  EXPECT_EQ(Touches(b), touches + 1);
  // The owner: set once, the same owner again touches nothing.
  JsObjHandle view{33, nullptr, 0};
  EXPECT_EQ(Send(b, kOmMethodSetParent, &view), 0);
  EXPECT_EQ(B(b)->owner, 33);
  touches = Touches(b);
  // The owner is already 33, so the repeated request must leave the modification count where it
  // is.
  EXPECT_EQ(Send(b, kOmMethodSetParent, &view), 0);
  EXPECT_EQ(Touches(b), touches);
  JsObjHandle out{};
  EXPECT_EQ(Send(b, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, 33);
  // Method 35: a get marks all three; a new layer detaches from the style.
  B(b)->layer2 = 5;
  JsObjGenAt ga{};
  EXPECT_EQ(Send(b, kOmMethodGenAt, &ga), 0);
  EXPECT_EQ(ga.wire.color, 4);
  EXPECT_EQ(ga.layer, 3);
  EXPECT_EQ(ga.layer2, 5);
  // Each mark is 1, so the sum of 3 says that all three are set.
  EXPECT_EQ(ga.validWire + ga.validLayer + ga.validLayer2, 3);
  JsObjGenAt same{};
  // The direction field turns the request into a write, and only the layer is marked valid, so the
  // empty wire in this request is not meant to be taken.
  same.dir = kJsObjGenAtWrite;
  same.layer = 3;
  same.validLayer = 1;
  EXPECT_EQ(Send(b, kOmMethodGenAt, &same), 0);
  EXPECT_EQ(B(b)->style, 7);  // the same layer: still the style's
  // The flag is raised by hand so that the check below can see it being dropped: an explicit new
  // layer ends the following of the view.
  B(b)->followView = 1;
  JsObjGenAt set = same;
  set.layer = 8;
  EXPECT_EQ(Send(b, kOmMethodGenAt, &set), 0);
  EXPECT_EQ(B(b)->layer, 8);
  EXPECT_EQ(B(b)->followView, 0);
  // The layer no longer agrees with the style, so the link to it is removed. Writing the layer 3
  // that was already stored did not do this.
  EXPECT_EQ(B(b)->style, -1);
}

TEST_F(BreakLineTest, TheBoxIsTheChainsUnlessBlanked) {
  const int b = Make(Info());
  // Only the first chain is set. The missing second one must not keep the box from being found.
  B(b)->grp1 = Group({Line(1)});
  double box[6] = {1e30, -1e30, 1e30, -1e30, 1e30, -1e30};
  int32_t mode = 1;
  EXPECT_EQ(Send(b, kOmMethodBox, box, nullptr, &mode), 0);
  EXPECT_EQ(box[1], 1.0);  // the line from (0, 0) to (1, 1)
  B(b)->wire.last = 0xFF;  // blanked: nothing unless mode 4
  double none[6] = {1e30, -1e30, 1e30, -1e30, 1e30, -1e30};
  EXPECT_EQ(Send(b, kOmMethodBox, none, nullptr, &mode), 0);
  // The box is still inverted, so the blanked line added nothing, and the same array can serve for
  // the next call.
  EXPECT_EQ(none[1], -1e30);
  // Mode 4 asks for the box regardless of blanking, so the chain's maximum 1.0 appears now.
  mode = 4;
  EXPECT_EQ(Send(b, kOmMethodBox, none, nullptr, &mode), 0);
  EXPECT_EQ(none[1], 1.0);
}

TEST_F(BreakLineTest, DisplayRequestsActOnBothDisplayObjects) {
  const int b = Make(Info());
  const int d1 = B(b)->disp1, d2 = B(b)->disp2;
  // The code selects what happens to the display objects. After -6 both are gone, and the links
  // hold a special cleared value so that they do not name deleted objects.
  int32_t code = -6;  // deleted
  EXPECT_EQ(Send(b, kOmMethodZeroDisp, &code), 0);
  EXPECT_EQ(Head(d1), nullptr);
  EXPECT_EQ(Head(d2), nullptr);
  EXPECT_EQ(B(b)->disp1, kCdDispIdxCleared);
  EXPECT_EQ(B(b)->disp2, kCdDispIdxCleared);
  // The second request starts from the cleared links, so it has to create new placeholders and
  // store their indices.
  code = -3;  // placeholders again
  EXPECT_EQ(Send(b, kOmMethodZeroDisp, &code), 0);
  EXPECT_EQ(Head(B(b)->disp1)->classId, kCdClsNullDisp);
  EXPECT_EQ(Head(B(b)->disp2)->classId, kCdClsNullDisp);
}

TEST_F(BreakLineTest, TheRecordSurvivesSaveAndLoad) {
  // Layer -3 puts two things into the record, the active layer 12 and the follow flag. Both have
  // to survive the round trip.
  JsBreakLineInfo in = Info(-3);
  const int b = Make(in);
  B(b)->owner = 3, B(b)->grp1 = 4, B(b)->grp2 = 5, B(b)->grp3 = 6, B(b)->layer2 = 2;
  const JsCdBreakLine before = *B(b);
  JsObjBin* loaded = Reloaded("breaks");
  ASSERT_NE(loaded, nullptr);
  const JsOmObj* h = Head(b);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->size, 264);
  const auto& r = *static_cast<const JsCdBreakLine*>(h->record);
  // The 88 bytes from p1 on are eleven doubles: two each for p1, direction and p2, four for the
  // box and one for the gap. The check relies on them lying next to each other in the record.
  EXPECT_EQ(std::memcmp(r.p1, before.p1, 88), 0);  // points, direction, box and gap
  for (int32_t w : {r.owner, r.grp1, r.grp2, r.grp3}) EXPECT_GE(w, 3);
  EXPECT_EQ(r.grp3, 6);
  EXPECT_EQ(r.style, 7);
  EXPECT_EQ(r.layer, 12);
  EXPECT_EQ(r.layer2, 2);
  EXPECT_EQ(r.followView, 1);
  EXPECT_EQ(r.creation, 1);
  EXPECT_EQ(r.cutStyle, 2);
  EXPECT_EQ(r.wire.color, 4);
  // The original bin is made active again first, since the loaded bin is about to be closed.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

}  // namespace

namespace {

TEST_F(BreakLineTest, TransformCheckAndDump) {
  const int b = Make(Info());
  const int line = Line(1);
  B(b)->grp1 = Group({line});
  // The transform moves the box and the chains' curves.
  const JsMat3 m = TestTranslation(10, 0, 0);
  EXPECT_EQ(Send(b, kOmMethodXform, &m), 0);
  EXPECT_EQ(B(b)->box[0], 9.0);
  EXPECT_EQ(B(b)->box[1], 51.0);
  EXPECT_EQ(B(b)->box[2], -2.0);
  EXPECT_EQ(L(line)->p0[0], 10.0);
  // The integrity check drops an index that names nothing.
  B(b)->grp3 = 999;
  EXPECT_EQ(Send(b, kOmMethodIdxCheck), 0);
  EXPECT_EQ(B(b)->grp3, -1);
  EXPECT_EQ(B(b)->grp1 > 0, true);
  // The dump shows both points on the sheet when the owning view gives its
  // origin and scale: (10, 1) x 2 + (100, 200).
  const std::string alone = DumpOf(doc, b);
  ASSERT_FALSE(alone.empty());
  B(b)->owner = TestAddPlain(doc, kViewCls).idx;
  const std::string placed = DumpOf(doc, b);
  // One extra line per point, and these appear only once the owner can be asked for origin and
  // scale.
  EXPECT_EQ(DumpLines(placed).size(), DumpLines(alone).size() + 2) << placed;
  // The numbers searched for are the first point on the sheet: 10 x 2 + 100 = 120 and 1 x 2 + 200
  // = 202.
  EXPECT_NE(placed.find("120"), std::string::npos) << placed;
  EXPECT_NE(placed.find("202"), std::string::npos) << placed;
}

}  // namespace
