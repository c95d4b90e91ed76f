// The point object (class 64): create, read, change, upgrade, and the
// handlers of its messages.
#include <cmath>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "PointFixture.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "geom/GeomBox.h"
#include "om/OmFile.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

using Points = PointTest;

TEST_F(Points, CreateFillsTheRecordAndReplacesTypesWithoutAMarker) {
  JgCdLayer = 7;
  const struct {
    // The second value is the type expected in the record: 8, 9, 10, 19 and 255 turn into 3, while
    // 0, 7, 12 and 18 are kept.
    uint8_t type;
    uint8_t stored;
  } cases[] = {{9, 3}, {12, 12}, {8, 3}, {10, 3}, {18, 18}, {19, 3}, {255, 3}, {0, 0}, {7, 7}};
  for (const auto& c : cases) {
    const JsObjHandle h = Point(1, 2, 3, JsWireAt{5, c.type, 2, 0});
    const JsCdPoint3* r = P3(h);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->at.lineType, c.stored) << int(c.type);
    EXPECT_EQ(r->at.color, 5);
    EXPECT_EQ(r->at.width, 2);
    EXPECT_EQ(r->layer, 7);
    EXPECT_EQ(r->ftr, -1);
    EXPECT_EQ(r->uid.seq, 0);
    EXPECT_EQ(r->p[2], 3.0);
    const JsOmObj* head = Head(h.idx);
    EXPECT_EQ(head->classId, kCdPoint3Class);
    EXPECT_EQ(head->revision, 2);
    EXPECT_EQ(head->size, 56);
  }
  // Without an attribute the default point attribute applies.
  JgCdPntAt = JsWireAt{4, 9, 1, 0};
  const double p[3] = {0, 0, 0};
  JsObjHandle h{-1, nullptr, 0};
  // The default goes through the same replacement as a given attribute, so its type 9 is also
  // stored as 3.
  ASSERT_EQ(CdPoint3Create(p, nullptr, &h), 0);
  EXPECT_EQ(P3(h)->at.color, 4);
  EXPECT_EQ(P3(h)->at.lineType, 3);
  // Layer and default attribute are globals that every later creation reads, so they are put back
  // before the case ends.
  JgCdLayer = 0;
  JgCdPntAt = JsWireAt{};
}

TEST_F(Points, GetAndSetCheckTheClass) {
  JsObjHandle h = Point(1, 2, 3);
  double p[3] = {};
  ASSERT_EQ(CdPoint3GetPnt(&h, p), 0);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[2], 3.0);
  const double q[3] = {4, 5, 6};
  ASSERT_EQ(CdPoint3SetPnt(&h, q), 0);
  ASSERT_EQ(CdPoint3GetPnt(&h, p), 0);
  EXPECT_EQ(p[1], 5.0);
  // An object of another class is refused and left alone.
  const double xy[2] = {1, 1};
  int p2 = -1;
  // A 2D point is a close relative with its own class, which makes it a good test that the class
  // is checked and not just the presence of coordinates.
  ASSERT_EQ(CdPoint2Create(xy, nullptr, &p2), 0);
  JsObjHandle other{p2, nullptr, 0};
  JkErrTestClear();
  // 99 is a marker value: if it is still there after the refused read, the output was not written.
  p[0] = 99;
  EXPECT_EQ(CdPoint3GetPnt(&other, p), 1);
  EXPECT_EQ(p[0], 99.0);
  // The count is taken before the refused write, so it covers the read alone.
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(CdPoint3SetPnt(&other, q), 1);
  EXPECT_EQ(P2(p2)->p[0], 1.0);
}

TEST_F(Points, AFailedTouchLeavesTheRecordUnchanged) {
  JsObjHandle h = Point(1, 2, 3);
  // With undo on and a transaction started, a change must first save a before-image. That
  // allocation is the one made to fail, so each change has to stop before it writes to the record.
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  const JsCdPoint3 before = *P3(h);
  const double q[3] = {4, 5, 6};
  JkMemTestFailAt(1);  // the before-image
  EXPECT_EQ(CdPoint3SetPnt(&h, q), 1);
  EXPECT_EQ(std::memcmp(P3(h), &before, sizeof(before)), 0);
  const JsCdStrch to{-10, 0, {7, 8, 9}};
  // The failure is armed again before each call, because it applies to one allocation, counted
  // from here.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdPoint3Strch(&h, &to), 1);
  EXPECT_EQ(std::memcmp(P3(h), &before, sizeof(before)), 0);
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  // The layer is marked valid and differs from the stored one, so the write would show in the
  // comparison if it were made before the touch.
  g.validLayer = 1;
  g.layer = 9;
  JkMemTestFailAt(1);
  EXPECT_EQ(Send(h.idx, 35, &g), 1);
  EXPECT_EQ(std::memcmp(P3(h), &before, sizeof(before)), 0);
  doc->undoOn = 0;
}

TEST_F(Points, StretchMovesByOrToThePoint) {
  JsObjHandle h = Point(1, 2, 3);
  // The first value is a code, the second a switch and the third a vector. Code 0 adds the vector
  // if the switch is on, code -10 moves the point to the vector whatever the switch says, and
  // other codes such as 3 do nothing. So x goes from 1 to 2, stays at 2 for the next two calls and
  // ends at 7.
  const JsCdStrch by{0, 1, {1, 1, 1}};
  const JsCdStrch byOff{0, 0, {1, 1, 1}};
  const JsCdStrch to{-10, 0, {7, 8, 9}};
  const JsCdStrch other{3, 1, {5, 5, 5}};
  ASSERT_EQ(CdPoint3Strch(&h, &by), 0);
  EXPECT_EQ(P3(h)->p[0], 2.0);
  ASSERT_EQ(CdPoint3Strch(&h, &byOff), 0);
  ASSERT_EQ(CdPoint3Strch(&h, &other), 0);
  EXPECT_EQ(P3(h)->p[0], 2.0);
  ASSERT_EQ(CdPoint3Strch(&h, &to), 0);
  EXPECT_EQ(P3(h)->p[2], 9.0);
}

TEST_F(Points, PointArraysOfTwoOrThreeCoordinates) {
  JsObjHandle h = Point(1, 2, 3);
  for (int dim : {2, 3}) {
    // The array goes in with only its dimension set. The call allocates the coordinates, and the
    // caller must free them with JkMemFree.
    JsCdPntArr arr{dim, 0, nullptr};
    ASSERT_EQ(CdPntToPntArr3(&h, &arr), 0);
    EXPECT_EQ(arr.count, 1);
    EXPECT_EQ(arr.pts[0], 1.0);
    EXPECT_EQ(arr.pts[1], 2.0);
    if (dim == 3) {
      EXPECT_EQ(arr.pts[2], 3.0);
    }
    JkMemFree(&arr.pts);
  }
  JsCdPntArr bad{4, 0, nullptr};
  EXPECT_EQ(CdPntToPntArr3(&h, &bad), 1);
  EXPECT_EQ(bad.pts, nullptr);
  JsCdPntArr arr{3, 0, nullptr};
  // When the allocation fails the array must stay empty, with count 0 and a null pointer, so a
  // caller has nothing to free.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdPntToPntArr3(&h, &arr), 1);
  EXPECT_EQ(arr.pts, nullptr);
  EXPECT_EQ(arr.count, 0);
}

// ---- upgrading ----------------------------------------------------------------

// An object of class 64 stored at an older revision: the first bytes of a
// revision-2 record.
int AddOld(JsObjDoc* doc, JsObjBin* bin, int revision, int size, int32_t ftr) {
  // The record is filled in the current layout and the head then passes on only its first size
  // bytes. This works because the older layouts are prefixes of the current one.
  JsCdPoint3 r{};
  r.p[0] = 1;
  r.p[1] = 2;
  r.p[2] = 3;
  r.at = JsWireAt{2, 3, 1, 0};
  r.layer = 4;
  r.ftr = ftr;
  // The revision travels in the class word beside the class number, so the stored object looks
  // like one written by older code.
  JsOmAddHead head =
      TestAddHead(&r, static_cast<size_t>(size), OmClassWord(kCdPoint3Class, static_cast<uint8_t>(revision)));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  return idx;
}

TEST_F(Points, OlderRevisionsAreUpgradedOnLoad) {
  const int rev0 = AddOld(doc, bin, 0, 32, 0);
  const int rev1 = AddOld(doc, bin, 1, 40, 17);
  const int rev2 = Point(5, 5, 5).idx;
  // The old sizes are checked before the reload to show that adding does not upgrade: the objects
  // are stored with 32 and 40 bytes and become 56 only when loaded.
  EXPECT_EQ(StoredSize(rev0), 32);
  EXPECT_EQ(StoredSize(rev1), 40);
  EXPECT_EQ(StoredSize(rev2), 56);
  // A copy of the record is taken, not a pointer, to have a value that the reload cannot affect.
  const JsCdPoint3 current = *P3(JsObjHandle{rev2, nullptr, 0});
  JsObjBin* loaded = Reloaded("points");
  ASSERT_NE(loaded, nullptr);
  const JsOmObj* h0 = Head(rev0);
  const JsOmObj* h1 = Head(rev1);
  ASSERT_NE(h0, nullptr);
  ASSERT_NE(h1, nullptr);
  for (const JsOmObj* h : {h0, h1}) {
    EXPECT_EQ(h->size, 56);
    EXPECT_EQ(h->revision, 2);
    EXPECT_EQ(h->flags & 0x3, 0x3);
  }
  const auto* r0 = static_cast<const JsCdPoint3*>(h0->record);
  const auto* r1 = static_cast<const JsCdPoint3*>(h1->record);
  EXPECT_EQ(r0->ftr, -1);  // revision 0 had no feature
  EXPECT_EQ(r1->ftr, 17);  // revision 1 keeps its feature
  // The older layouts hold no unique identifier, so the upgrade has to give one to each record,
  // and the two must differ.
  EXPECT_GE(r0->uid.seq, 1);
  EXPECT_GE(r1->uid.seq, 1);
  EXPECT_FALSE(r0->uid.id0 == r1->uid.id0 && r0->uid.id1 == r1->uid.id1 && r0->uid.seq == r1->uid.seq);
  EXPECT_EQ(r0->p[2], 3.0);
  EXPECT_EQ(r0->layer, 4);
  EXPECT_EQ(r0->var78, 0);
  // The current revision is read as it was stored.
  EXPECT_EQ(std::memcmp(Head(rev2)->record, &current, sizeof(current)), 0);
  // The document goes back to the original bin before the loaded one is closed, so it is not left
  // with a closed bin as its active one.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(Points, AFailedUpgradeKeepsTheOldRecord) {
  const int idx = AddOld(doc, bin, 0, 32, 0);
  JsOmObj* h = Head(idx);
  // The address is kept because a failed upgrade must leave the very same block in the head, along
  // with its size and revision.
  void* const old = h->record;
  JkMemTestFailAt(1);
  EXPECT_EQ(CdPoint3Revise(0, h), 1);
  EXPECT_EQ(h->record, old);
  EXPECT_EQ(h->size, 32);
  EXPECT_EQ(h->revision, 0);
  // A record shorter than its revision's size is refused.
  const int shortRec = AddOld(doc, bin, 1, 32, 0);
  JkErrTestClear();
  // Revision 1 needs 40 bytes and this record has 32. It is refused before any byte past its end
  // would be read.
  EXPECT_EQ(CdPoint3Revise(0, Head(shortRec)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(Head(shortRec)->size, 32);
  // A current record is left.
  const int cur = Point(1, 1, 1).idx;
  void* const rec = Head(cur)->record;
  EXPECT_EQ(CdPoint3Revise(0, Head(cur)), 0);
  // The same address shows that a record of revision 2 is neither copied nor reallocated.
  EXPECT_EQ(Head(cur)->record, rec);
}

// ---- messages -------------------------------------------------------------------

TEST_F(Points, VariablesConstructionAnd78WithoutTouchingForTheSameValue) {
  // The last attribute byte holds the mode. 253 is what makes code -75 answer 1 for this point,
  // while the plain point at the end, with 0, answers 0.
  JsObjHandle h = Point(1, 2, 3, JsWireAt{2, 3, 1, 253});
  int32_t code = -75;
  uint8_t v = 9;
  ASSERT_EQ(Send(h.idx, 27, &code, &v), 0);
  EXPECT_EQ(v, 1);
  // modCount rises with each touch of the object. Writing the value that is already there must not
  // raise it, and writing 6 must raise it by exactly one.
  const int touches = Head(h.idx)->modCount;
  code = 78;
  v = 0;  // the byte the point already has
  ASSERT_EQ(Send(h.idx, 27, &code, &v), 0);
  EXPECT_EQ(Head(h.idx)->modCount, touches);
  v = 6;
  ASSERT_EQ(Send(h.idx, 27, &code, &v), 0);
  EXPECT_EQ(Head(h.idx)->modCount, touches + 1);
  code = -78;
  v = 0;
  ASSERT_EQ(Send(h.idx, 27, &code, &v), 0);
  EXPECT_EQ(v, 6);
  code = 12;  // not a variable of points
  ASSERT_EQ(Send(h.idx, 27, &code, &v), 0);
  EXPECT_EQ(code, 0);
  JsObjHandle plain = Point(0, 0, 0);
  // The code is set again because the unknown code 12 was answered by overwriting it with 0.
  code = -75;
  ASSERT_EQ(Send(plain.idx, 27, &code, &v), 0);
  EXPECT_EQ(v, 0);
}

TEST_F(Points, AttributesReadStrippedAndWrittenWithThePlainMarker) {
  // The colour byte packs two values: 100 is 3 * 32 + 4, status group 3 with base colour 4.
  // Readers get only the 4.
  JsObjHandle h = Point(1, 2, 3, JsWireAt{100, 5, 2, 0});
  JsObjGenAt g{};
  ASSERT_EQ(Send(h.idx, 35, &g), 0);
  EXPECT_EQ(g.wire.color, 100 % 32);  // the constraint status stays inside
  EXPECT_EQ(g.wire.lineType, 5);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.validLayer, 1);
  EXPECT_EQ(g.validLayer2, 1);
  EXPECT_EQ(g.colorMode, 0);
  JsObjGenAt c{};
  // A colour-only read is answered with colorMode 256, and the last attribute byte comes back in
  // extra.
  c.colorOnly = 1;
  P3(h)->at.last = 7;
  ASSERT_EQ(Send(h.idx, 35, &c), 0);
  EXPECT_EQ(c.colorMode, 256);
  EXPECT_EQ(c.extra, 7);

  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.validWire = 1;
  w.wire = JsWireAt{6, 12, 3, 0};
  // Each part of a write has its own valid flag. Only layer2 is flagged here, so layer keeps its
  // 0.
  w.validLayer2 = 1;
  w.layer2 = 44;
  ASSERT_EQ(Send(h.idx, 35, &w), 0);
  EXPECT_EQ(P3(h)->at.lineType, 3);  // 12 has no marker of its own here
  EXPECT_EQ(P3(h)->at.color, 6);     // outside a sketch the new code as given
  EXPECT_EQ(P3(h)->layer2, 44);
  EXPECT_EQ(P3(h)->layer, 0);  // not valid: kept
  // Colour only: the colour byte alone.
  JsObjGenAt co{};
  co.dir = kJsObjGenAtWrite;
  co.colorOnly = 1;
  co.validWire = 1;
  // The type, width and last byte differ from the stored ones on purpose: a colour-only write must
  // ignore them and take just the 9.
  co.wire = JsWireAt{9, 17, 9, 9};
  ASSERT_EQ(Send(h.idx, 35, &co), 0);
  EXPECT_EQ(P3(h)->at.color, 9);
  EXPECT_EQ(P3(h)->at.lineType, 3);
  EXPECT_EQ(P3(h)->at.width, 3);
}

TEST_F(Points, InASketchTheStoredStatusStaysWithANewColour) {
  JsObjHandle h = Point(1, 2, 3, JsWireAt{100, 3, 1, 0});  // group 3, base 4
  JsTargObj targ{};
  targ.cls = 70;
  // The global points at a local object, so it must be set back to null before the case returns.
  JgTargObj = &targ;
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.validWire = 1;
  w.wire = JsWireAt{6, 3, 1, 0};
  ASSERT_EQ(Send(h.idx, 35, &w), 0);
  // The base colour 4 gives way to 6, while the status group 3 is taken from the stored 100,
  // passed through the decode and encode tables and put back in the upper part of the byte.
  EXPECT_EQ(P3(h)->at.color, EncodeClrTable[DecodeClrTable[3]] * 32 + 6);
  JgTargObj = nullptr;
}

TEST_F(Points, HiddenPointsAreNotDrawnPickedOrBoxed) {
  JsObjHandle shown = Point(1, 2, 3, JsWireAt{2, 3, 1, 0});
  JsObjHandle hidden = Point(4, 5, 6, JsWireAt{2, 3, 1, 255});  // state -1
  JsObjMsg draw;
  JsObjMsgInit(&draw, 6);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, hidden.idx, &draw), 0);
  EXPECT_EQ(GlRecCountOf("diVBOPoint_Draw"), 0);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, shown.idx, &draw), 0);
  EXPECT_EQ(GlRecCountOf("diVBOPoint_Draw"), 1);
  // While buffer drawing is on, the marker entry is not used.
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);

  double box[6];
  // An empty box starts with its minimum above its maximum, so the first point added sets both.
  // The array holds minimum and maximum in pairs: x, y, then z.
  JkBndBoxInit(3, box);
  ASSERT_EQ(Send(hidden.idx, 73, box), 0);
  EXPECT_GT(box[0], box[1]);  // still empty
  // The third argument with 4 makes the box message count hidden points too.
  const int32_t all = 4;
  ASSERT_EQ(Send(hidden.idx, 73, box, nullptr, &all), 0);
  EXPECT_EQ(box[0], 4.0);
  EXPECT_EQ(box[5], 6.0);
  ASSERT_EQ(Send(shown.idx, 73, box), 0);
  // The box still holds the hidden point (4, 5, 6). Adding (1, 2, 3) lowers the x minimum to 1 and
  // leaves the z maximum at 6.
  EXPECT_EQ(box[0], 1.0);
  EXPECT_EQ(box[5], 6.0);
}

// Holds the index last offered to PickTest, or -1 if none was. The pick record takes a plain
// function, which cannot reach the fixture, hence the variable at file level.
int gPicked = -1;
int PickTest(JsObjHandle* h, void*) {
  gPicked = h->idx;
  return 0;
}

// Prepares a pick record that accepts points and a display double that reports a hit, so a case
// has only to send the pick message and look at gPicked and the record.
class PointPick : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    tables_.assign(3, nullptr);
    // One byte for each class number. The record keeps a raw pointer to this storage, so the
    // vector must not be resized after SetUp.
    pickable_.assign(static_cast<size_t>(OmClassInqMax()), 0);
    pickable_[kCdPoint3Class] = 1;
    tables_[2] = pickable_.data();
    rec_ = JsPickRec{};
    rec_.classTables = tables_.data();
    rec_.test = PickTest;
    rec_.ftrDepth = -1;
    // The path starts with one entry, so a count of 1 after a pick shows that the handler took off
    // whatever it pushed.
    rec_.path.count = 1;
    rec_.path.ent[0] = -2;
    YeDispPubVars::get(nullptr)->pickMode = 1;
    // Names the marker call that is answered with a hit, here the first one.
    DiTestAnswers()->pickHitCall = 1;
    gPicked = -1;
  }
  // Both switches are global and change which points can be picked, so they are cleared even if a
  // case stopped halfway.
  void TearDown() override {
    JgPickBlanked = 0;
    JgCdErefDisp = 0;
    PointTest::TearDown();
  }
  int Pick(int idx) { return Send(idx, 25, &rec_); }

  std::vector<uint8_t*> tables_;
  std::vector<uint8_t> pickable_;
  JsPickRec rec_;
};

TEST_F(PointPick, AHitStoresThePointAndOffersTheObject) {
  JsObjHandle h = Point(1, 2, 3);
  ASSERT_EQ(Pick(h.idx), 0);
  EXPECT_EQ(gPicked, h.idx);
  EXPECT_EQ(rec_.pntSet, 1);
  EXPECT_EQ(rec_.pnt[1], 2.0);
  EXPECT_EQ(rec_.path.count, 1);  // pushed and popped
  EXPECT_EQ(rec_.ftrDepth, -1);
  ASSERT_EQ(GlRecCountOf("entry.marker"), 1);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.marker", 0), &e), 0);
  EXPECT_EQ(e.ints[0], 1);  // pick drawing
}

TEST_F(PointPick, HiddenPointsAndPointsThatAreNotPickableAreSkipped) {
  JsObjHandle hidden = Point(1, 2, 3, JsWireAt{2, 3, 1, 255});
  ASSERT_EQ(Pick(hidden.idx), 0);
  EXPECT_EQ(gPicked, -1);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
  // Blanked points may be picked when asked for ...
  JgPickBlanked = 1;
  ASSERT_EQ(Pick(hidden.idx), 0);
  EXPECT_EQ(gPicked, hidden.idx);
  // ... but not while external references show.
  gPicked = -1;
  JgCdErefDisp = 1;
  ASSERT_EQ(Pick(hidden.idx), 0);
  EXPECT_EQ(gPicked, -1);
  JgCdErefDisp = 0;
  JgPickBlanked = 0;
  // An external reference's point (254) is picked without either switch.
  JsObjHandle eref = Point(1, 2, 3, JsWireAt{2, 3, 1, 254});
  // The blanked point drew one marker above when its pick succeeded, and the skipped picks drew
  // none, so this point's marker is the second call.
  DiTestAnswers()->pickHitCall = 2;  // the second entry call of the pass
  ASSERT_EQ(Pick(eref.idx), 0);
  EXPECT_EQ(gPicked, eref.idx);
  // Points not pickable in the record: nothing drawn.
  gPicked = -1;
  pickable_[kCdPoint3Class] = 0;
  JsObjHandle shown = Point(1, 2, 3);
  // Earlier picks have left markers in the log, so the check compares counts and does not expect
  // zero.
  const int before = GlRecCountOf("entry.marker");
  ASSERT_EQ(Pick(shown.idx), 0);
  EXPECT_EQ(gPicked, -1);
  EXPECT_EQ(GlRecCountOf("entry.marker"), before);
}

TEST_F(Points, DrawnInTheWireAttributeInForceThroughBuffersOrTheMarker) {
  JsObjHandle h = Point(1, 2, 3, JsWireAt{2, 5, 4, 0});
  JsObjMsg draw;
  JsObjMsgInit(&draw, 117);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &draw), 0);
  // The stored colour 2 is an index into the colour table; the drawing calls receive the red,
  // green and blue values found there.
  const DiColor red = JgColorEnv.color[2];
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOPoint_Draw", 0), &e), 0);
  EXPECT_EQ(e.ints[0], red.r);
  EXPECT_EQ(e.ints[1], red.g);
  EXPECT_EQ(e.ints[2], red.b);
  ASSERT_EQ(e.nPoints, 1);
  EXPECT_EQ(e.points[2], 3.0);
  // Without buffer drawing the marker entry draws, with the point's type
  // and size.
  JgVBODisp = 0;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &draw), 0);
  ASSERT_EQ(GlRecGet(GlRecFind("entry.marker", 0), &e), 0);
  EXPECT_EQ(e.ints[0], 0);  // drawing, not picking
  EXPECT_EQ(e.ints[1], red.r);
  // The marker call carries the pick flag first, then the colour, then the type 5 and width 4 from
  // the point's attribute.
  EXPECT_EQ(e.ints[4], 5);
  EXPECT_EQ(e.ints[5], 4);
  EXPECT_EQ(e.points[0], 1.0);
  // The wire attribute went to the display first.
  EXPECT_GE(GlRecFind("entry.wireAt", 0), 0);
  // The attribute has to reach the display before the marker does, or the point would be drawn
  // with whatever attribute was in force before.
  EXPECT_LT(GlRecFind("entry.wireAt", 0), GlRecFind("entry.marker", 0));
}

TEST_F(Points, TheDrawingGoesOnToTheAttachedObject) {
  JsObjHandle owner = Point(1, 2, 3);
  JsObjHandle attached = Point(4, 5, 6);
  int idx = attached.idx;
  ASSERT_EQ(OmDocObjAddInh(doc, bin, &owner, &idx), 0);
  // With buffers off, each point makes one marker call, so the order of the two can be read from
  // the log.
  JgVBODisp = 0;
  JsObjMsg draw;
  JsObjMsgInit(&draw, 6);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, owner.idx, &draw), 0);
  ASSERT_EQ(GlRecCountOf("entry.marker"), 2);
  GlRecEntry first{}, second{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.marker", 0), &first), 0);
  // The second search starts one past the first match; otherwise it would find the same entry
  // again.
  ASSERT_EQ(GlRecGet(GlRecFind("entry.marker", GlRecFind("entry.marker", 0) + 1), &second), 0);
  EXPECT_EQ(first.points[0], 4.0);  // the attached point, reached first
  EXPECT_EQ(second.points[0], 1.0);
}

TEST_F(Points, UniqueIdentifierTakenOnceFromASource) {
  JsObjHandle h = Point(1, 2, 3);
  // The point takes the source's values as they are, with sequence 5, and the source then moves on
  // to 6 so that the next object gets a different identifier.
  JsUid source{11, 22, 5};
  ASSERT_EQ(Send(h.idx, 15, &source), 0);
  EXPECT_EQ(P3(h)->uid.id0, 11);
  EXPECT_EQ(P3(h)->uid.seq, 5);
  EXPECT_EQ(source.seq, 6);
  ASSERT_EQ(Send(h.idx, 15, &source), 0);  // it has one: unchanged
  EXPECT_EQ(P3(h)->uid.seq, 5);
  EXPECT_EQ(source.seq, 6);
  JsUid out{};
  ASSERT_EQ(Send(h.idx, 15, nullptr, &out), 0);
  EXPECT_EQ(out.id1, 22);
  EXPECT_EQ(out.seq, 5);
  // With neither a source nor an output the message clears the identifier, after which the point
  // could take a new one.
  ASSERT_EQ(Send(h.idx, 15), 0);
  EXPECT_EQ(P3(h)->uid.seq, 0);
  EXPECT_EQ(P3(h)->uid.id0, 0);
}

TEST_F(Points, CriticalPointNameDimensionLimitsAndFeature) {
  JsObjHandle h = Point(1, 2, 3);
  int counter = 0;
  double p[3] = {};
  ASSERT_EQ(Send(h.idx, 30, &counter, p), 0);
  EXPECT_EQ(p[2], 3.0);
  // A point has a single critical point, at counter 0. Counter 1 is answered with -1, which ends
  // the caller's loop.
  counter = 1;
  ASSERT_EQ(Send(h.idx, 30, &counter, p), 0);
  EXPECT_EQ(counter, -1);

  char text[64] = {};
  JsOmName name;
  OmNameProxy(&name, text, sizeof(text));
  ASSERT_EQ(Send(h.idx, 32, nullptr, &name), 0);
  EXPECT_EQ(std::string(text), "P" + std::to_string(h.idx));

  int dim = 0;
  ASSERT_EQ(Send(h.idx, 54, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);

  double box[6] = {};
  // The second argument asks for the limits, and for a point the minimum and maximum of each axis
  // are equal. The first argument applies new limits.
  ASSERT_EQ(Send(h.idx, 62, nullptr, box), 0);
  EXPECT_EQ(box[0], 1.0);
  EXPECT_EQ(box[1], 1.0);
  EXPECT_EQ(box[4], 3.0);
  // These are pairs too, so the maximum corner is (11, 21, 31), and the point ends there.
  const double apply[6] = {10, 11, 20, 21, 30, 31};
  ASSERT_EQ(Send(h.idx, 62, apply), 0);
  EXPECT_EQ(P3(h)->p[0], 11.0);  // the maximum corner remains
  EXPECT_EQ(P3(h)->p[2], 31.0);

  int32_t ftr = 0;
  ASSERT_EQ(Send(h.idx, 63, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, -1);
  const int touches = Head(h.idx)->modCount;
  const int32_t none = -1;
  // The point already has feature -1, so this write must not count as a touch.
  ASSERT_EQ(Send(h.idx, 68, &none), 0);
  EXPECT_EQ(Head(h.idx)->modCount, touches);
  const int32_t f = 8;
  ASSERT_EQ(Send(h.idx, 68, &f), 0);
  ASSERT_EQ(Send(h.idx, 63, nullptr, &ftr), 0);
  EXPECT_EQ(ftr, 8);

  JsObjWire w{};
  ASSERT_EQ(Send(h.idx, 64, nullptr, &w), 0);
  EXPECT_EQ(w.cls, 64);
  EXPECT_EQ(w.at.color, 2);
  // The x of 11 comes from the limits applied above, not from creation.
  EXPECT_EQ(w.v[0], 11.0);
}

// Records the index passed to the display hook; -1 means that the hook was not called.
int gDispUpd = -1;
int DispUpd(int idx) {
  gDispUpd = idx;
  return 0;
}

TEST_F(Points, TransformMovesThePointAfterTellingTheDisplay) {
  JsObjHandle h = Point(1, 2, 3);
  JsMat3 m = JgIdentMat3;
  // The matrix was copied from the identity, so its identity mark must be cleared along with the
  // change to the translation.
  m.ident = 0;
  m.m[0][3] = 10;
  OmDispUpdFn = DispUpd;
  gDispUpd = -1;
  ASSERT_EQ(Send(h.idx, 77, &m), 0);
  // The hook is global, so it is removed right after the message, before any check or later case
  // can run into it.
  OmDispUpdFn = nullptr;
  EXPECT_EQ(gDispUpd, h.idx);
  EXPECT_EQ(P3(h)->p[0], 11.0);
  EXPECT_EQ(P3(h)->p[1], 2.0);
  // The identity moves nothing.
  ASSERT_EQ(Send(h.idx, 77, &JgIdentMat3), 0);
  EXPECT_EQ(P3(h)->p[0], 11.0);
}

TEST_F(Points, ModeWithAnUndoStep) {
  JsObjHandle h = Point(1, 2, 3);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  // Marks where the transaction stands, so that only operations recorded after this point are
  // counted.
  const int pos = OmXnOpCnt();
  const uint8_t blanked = 255;
  ASSERT_EQ(Send(h.idx, 91, &blanked), 0);
  EXPECT_EQ(P3(h)->at.last, 255);
  int count = 0;
  int codes[8] = {};
  ASSERT_EQ(OmXnOpCodes(pos, &count, codes, 8), 0);
  EXPECT_EQ(count, 1);
  // The mode change is recorded as a single operation with its own code.
  EXPECT_EQ(codes[0], -27);
  // The same mode again records nothing.
  ASSERT_EQ(Send(h.idx, 91, &blanked), 0);
  // The count still runs from pos, so 1 means that the repeated mode added no second step.
  ASSERT_EQ(OmXnOpCodes(pos, &count, codes, 8), 0);
  EXPECT_EQ(count, 1);
  doc->undoOn = 0;
}

}  // namespace
