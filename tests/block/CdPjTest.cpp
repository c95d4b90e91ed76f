// Placed reference objects: the stored record, the reference description
// of each kind, the drawing of each kind through the recorded entries, the
// pick rules, the matrix and attribute messages and what their failures
// leave.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "access/CdMatrix.h"
#include "om/OmUndo.h"
#include "access/CdPathAct.h"
#include "access/JsObjGenAt.h"
#include "block/CdPj.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "entity/PointFixture.h"
#include "gl/GlRec.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "OmTestAdd.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

namespace {

// A frame turned a quarter about z and moved to (1, 2, 3).
JsMat3 Frame() {
  // Starts from zeros, so the entries not named below are 0 and the matrix is not flagged as the
  // identity. The columns are the axes and column 3 is the origin: the point (1, 0, 0) turns to
  // (0, 1, 0) and lands at (1, 3, 3).
  JsMat3 m{};
  m.m[0][1] = -1.0;
  m.m[1][0] = 1.0;
  m.m[2][2] = 1.0;
  m.m[0][3] = 1.0;
  m.m[1][3] = 2.0;
  m.m[2][3] = 3.0;
  return m;
}

// What the frame hook saw.
int gTests = 0;
// Serves as the pick record's test callback. It counts its calls and returns 0.
int CountTest(JsObjHandle*, void*) {
  ++gTests;
  return 0;
}

// A parent that sends every transform it gets to the member given.
int gMember = -1;
// ParentOf hands this index out as the parent. It stays at -1 until a test has added the parent
// object.
int gParentIdx = -1;
int gParentGot = 0;
// Passes the very message it was given on to gMember, so the object meets the same transform a
// second time. The count shows whether the object sends it up again instead of applying it.
int ParentXform(JsObjHandle*, JsObjMsg* msg) {
  ++gParentGot;
  return OmDocObjMsgIdx(JgOm, JgOm->activeBin, gMember, msg);
}
int ParentOf(JsObjHandle*, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  // The index alone names the parent in this handle. A caller that gives no place for the answer
  // gets status 0 and no write.
  if (out) *out = JsObjHandle{gParentIdx, nullptr, 0};
  return 0;
}

// Adds the class of placed references to the point fixture's document and keeps the display
// globals as they were. Objects are made by Make and then driven through messages sent with Send.
class Pj : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdPjClassSetup();
    savedLabels = JgVisualEnv.showLabels;
    savedScale = JgCdFrameScale;
    // A half is exact in a float, so the tests can compare the scale for equality after each draw.
    JgCdFrameScale = 0.5f;
    gTests = 0;
  }
  void TearDown() override {
    JgVisualEnv.showLabels = savedLabels;
    JgCdFrameScale = savedScale;
    // These globals and the display device are set by single tests and returned to 0 here, also
    // when a test stops early on a failed ASSERT.
    JgPickBlanked = 0;
    JgCdErefDisp = 0;
    diSetDspDev(0);
    PointTest::TearDown();
  }
  // The defaults a = 2, b = 4, sub = 7 and colour 5 are the numbers that many expected values
  // below rest on.
  int Make(uint8_t kind, double a = 2.0, double b = 4.0, uint8_t sub = 7) {
    const JsMat3 m = Frame();
    const JsWireAt at{5, 1, 2, 0};
    int idx = -1;
    // An EXPECT and not an ASSERT, because an ASSERT can only be used in a function returning
    // void. After a failed create the caller gets -1.
    EXPECT_EQ(CdPjCreate(kind, &m, a, b, sub, &at, &idx), 0);
    return idx;
  }
  // The live placed references of the bin.
  int CountPj() {
    int n = 0;
    // Looks at indices 1 to 255 of the bin, which is enough for the few objects a test makes. It
    // compares the class of each slot, so other objects do not count.
    for (int i = 1; i < 256; ++i) n += OmBinObjClassIdx(bin, i) == kCdPjClass ? 1 : 0;
    return n;
  }
  // Points at the stored record itself. A write through it changes the object directly, without a
  // message or a touch, which some tests use to set a state.
  JsCdPj* R(int idx) { return static_cast<JsCdPj*>(Head(idx)->record); }
  static std::vector<double> Pts(const GlRecEntry& e) {
    return std::vector<double>(e.points, e.points + e.nPoints * e.dim);
  }
  // A record with one path entry and a counting callback. Tests that expect a pick point set
  // wantPnt themselves.
  JsPickRec PickRec() {
    JsPickRec rec{};
    rec.test = CountTest;
    rec.ftrDepth = -1;
    rec.path.count = 1;
    return rec;
  }
  uint8_t savedLabels = 0;
  float savedScale = 0.0f;
};

TEST_F(Pj, CreationStoresEveryFieldOfThe128ByteRecord) {
  JgCdLayer = 9;
  // The negative b checks that a signed length is stored as given. Each value differs from the
  // defaults of Make, so a field filled from the wrong argument shows.
  const int idx = Make(kCdPjKindRect, 2.5, -4.0, 11);
  ASSERT_GE(idx, 1);
  EXPECT_EQ(Head(idx)->classId, kCdPjClass);
  EXPECT_EQ(Head(idx)->revision, 0);
  EXPECT_EQ(Head(idx)->size, 128);
  EXPECT_EQ(StoredSize(idx), 128);
  EXPECT_EQ(OmClassWord(kCdPjClass, kCdPjRevision), 0x01000084u);
  const JsCdPj& r = *R(idx);
  const JsMat3 m = Frame();
  EXPECT_EQ(std::memcmp(&r.mat, &m, sizeof(m)), 0);
  EXPECT_EQ(r.a, 2.5);
  EXPECT_EQ(r.b, -4.0);
  EXPECT_EQ((std::vector<int>{r.at.color, r.at.lineType, r.at.width, r.at.last}), (std::vector<int>{5, 1, 2, 0}));
  // The record takes the active layer at the time of creation, which is why JgCdLayer is set
  // before Make.
  EXPECT_EQ(r.layer, CdLayerActiveGet());
  EXPECT_EQ(r.layer2, 0);
  EXPECT_EQ(r.sub, 11);
  EXPECT_EQ(r.kind, kCdPjKindRect);
  // Without a matrix or an attribute: the identity and the document default.
  JgCdWireAt = JsWireAt{3, 0, 1, 0};
  int plain = -1;
  ASSERT_EQ(CdPjCreate(kCdPjKindPoint, nullptr, 0, 0, 0, nullptr, &plain), 0);
  EXPECT_EQ(std::memcmp(&R(plain)->mat, &JgIdentMat3, sizeof(JsMat3)), 0);
  EXPECT_EQ(R(plain)->at.color, 3);
  JgCdWireAt = JsWireAt{};
  JgCdLayer = 0;
  // Without a place for the new index the call is refused with 1.
  EXPECT_EQ(CdPjCreate(kCdPjKindPoint, nullptr, 0, 0, 0, nullptr, nullptr), 1);
}

TEST_F(Pj, AFailedAddLeavesNoObject) {
  const int before = CountPj();
  int failures = 0;
  // Fails the first allocation, then the second and so on, until a create gets through. The limit
  // of 20 stops the loop if none ever does.
  for (long n = 1; n < 20; ++n) {
    int idx = -1;
    JkMemTestFailAt(n);
    const int st = CdPjCreate(kCdPjKindLine, nullptr, 1, 1, 0, nullptr, &idx);
    // Switched off before the checks, so that the count and the test library can allocate again.
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failures;
    EXPECT_EQ(st, 1) << n;
    // A failure at a late allocation must undo the earlier steps too, otherwise a half-made object
    // would be counted here.
    EXPECT_EQ(CountPj(), before) << n;
  }
  EXPECT_EQ(failures, 4);  // each allocation of the object manager's add
}

TEST_F(Pj, TheReferenceDescriptionOfEachKind) {
  // Each row gives the kind, then the code and flag expected in the answer. Just kind 1 sets the
  // flag.
  const struct {
    uint8_t kind;
    int code, flag;
  } cases[] = {{1, 4, 1}, {2, 2, 0}, {3, 6, 0}, {4, 3, 0}, {5, 5, 0}};
  // b, a, the origin, the y column, the x column of Frame().
  const std::vector<double> values = {4, 2, 1, 2, 3, -1, 0, 0, 0, 1, 0};
  for (const auto& c : cases) {
    const int idx = Make(c.kind);
    JsCdPjRefGeom g{};
    // The origin (1, 2, 3) and the axes (-1, 0, 0) and (0, 1, 0) are the columns of Frame(), read
    // straight out of the stored matrix.
    ASSERT_EQ(Send(idx, kCdPjMethodRefGeom, &g), 0);
    EXPECT_EQ((std::vector<int>{g.code, g.flag, g.valid, g.sub}), (std::vector<int>{c.code, c.flag, 1, 7})) << +c.kind;
    EXPECT_EQ(std::vector<double>(g.v, g.v + 11), values) << +c.kind;
  }
  // Another kind answers nothing.
  const int other = Make(6);
  JsCdPjRefGeom g{};
  // A marker value: if it survives, the handler did not write the code. The message still returns
  // 0, so a caller has to look at valid and not at the status.
  g.code = -9;
  ASSERT_EQ(Send(other, kCdPjMethodRefGeom, &g), 0);
  EXPECT_EQ(g.code, -9);
  EXPECT_EQ(g.valid, 0);
}

TEST_F(Pj, EachKindDrawsInItsFrameWithTheFrameScaleHalved) {
  // The coordinate frame is the display's frame label: its axes show while
  // labels do, in the edge phase, the frame scale (halved) times the view
  // size long.
  JgVisualEnv.showLabels = 1;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // Labels on and phase 2 are both needed before the frame kind draws its axes. Without them its
  // count of three lines could not be met.
  pv->drawPhase = 2;
  pv->vports[0].view.size = 100.0;
  const JsMat3 m = Frame();
  for (uint8_t kind = 1; kind <= 6; ++kind) {
    const int idx = Make(kind);
    GlRecClear();
    ASSERT_EQ(Send(idx, kOmMethodDisp, nullptr), 0) << +kind;
    // The scale is halved for the drawing in the global itself, so it must be back at 0.5 after
    // each object.
    EXPECT_EQ(JgCdFrameScale, 0.5f) << +kind;
    // A point gives one marker, a line one polyline with two end planes, a rectangle one polyline
    // and a frame three lines. The remaining kinds add none of these.
    EXPECT_EQ(GlRecCountOf("entry.marker"), kind == kCdPjKindPoint ? 1 : 0) << +kind;
    EXPECT_EQ(GlRecCountOf("entry.polyline"), kind == kCdPjKindLine || kind == kCdPjKindRect ? 1 : 0) << +kind;
    EXPECT_EQ(GlRecCountOf("entry.plane"), kind == kCdPjKindLine ? 2 : 0) << +kind;
    EXPECT_EQ(GlRecCountOf("entry.line"), kind == kCdPjKindFrame ? 3 : 0) << +kind;
    if (kind == kCdPjKindFrame) {
      GlRecEntry x{};
      for (int i = 0; i < GlRecCount(); ++i) {
        GlRecGet(i, &x);
        // Stops at the first axis, so x holds that entry after the loop.
        if (std::strcmp(x.call, "entry.line") == 0) break;
      }
      // The second point of the first axis: 0.5 halved is 0.25, times the view size 100 is 25,
      // along the object's own x. The points are not transformed; the matrix in force carries the
      // frame.
      EXPECT_EQ((std::vector<float>(x.points + 3, x.points + 6)), (std::vector<float>{25.0f, 0.0f, 0.0f}));
    }
    // Whatever was drawn was drawn in the object's frame, and the frame popped.
    for (int i = 0; i < GlRecCount(); ++i) {
      GlRecEntry e{};
      GlRecGet(i, &e);
      // Just the entries that draw are compared. Setting the wire attribute is not a primitive and
      // may happen before the frame is pushed.
      if (std::strncmp(e.call, "entry.", 6) != 0 || std::strcmp(e.call, "entry.wireAt") == 0) continue;
      EXPECT_EQ(std::memcmp(e.state.matrix.m, m.m, sizeof(m.m)), 0) << +kind << " " << e.call;
    }
    // The current matrix must be the identity again, or the next object would be drawn inside this
    // one's frame.
    EXPECT_EQ(std::memcmp(YeDispPubVars::get(nullptr)->curMat.m, JgIdentMat3.m, sizeof(m.m)), 0) << +kind;
  }
}

TEST_F(Pj, APointIsAMarkerInTheActiveColour) {
  const int idx = Make(kCdPjKindPoint);
  ASSERT_EQ(Send(idx, kOmMethodDisp, nullptr), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFindLast("entry.marker"), &e), 0);
  EXPECT_EQ(std::vector<int>(e.ints + 4, e.ints + 6), (std::vector<int>{3, 5}));
  // The object's colour 5 is the one in force.
  const DiColor c5 = JgColorEnv.color[5];
  EXPECT_EQ(std::vector<int>(e.ints + 1, e.ints + 4), (std::vector<int>{c5.r, c5.g, c5.b}));
  // The marker sits at the object's own origin. Its place in the model, (1, 2, 3), comes from the
  // matrix and does not appear in the points.
  EXPECT_EQ(Pts(e), (std::vector<double>{0, 0, 0}));
}

TEST_F(Pj, TheLineAndTheRectangleOutline) {
  const int line = Make(kCdPjKindLine, 2.0, -4.0);
  GlRecClear();
  ASSERT_EQ(Send(line, kOmMethodDisp, nullptr), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.polyline", 0), &e), 0);
  // The line runs along the object's z by b, sign included, so -4 ends at (0, 0, -4). The length a
  // = 2 does not appear.
  EXPECT_EQ(Pts(e), (std::vector<double>{0, 0, 0, 0, 0, -4}));
  // The two ends, each |b| / 8 across, the second at the line's end.
  std::vector<double> sizes, centres;
  // Gathers size and centre of both end planes in the order they were drawn, going on from i + 1
  // to reach the second.
  for (int i = GlRecFind("entry.plane", 0); i != kGlRecNone; i = GlRecFind("entry.plane", i + 1)) {
    GlRecGet(i, &e);
    sizes.push_back(e.reals[0]);
    for (double v : Pts(e)) centres.push_back(v);
  }
  // With b = -4 the size is 4 / 8 = 0.5. The magnitude is used, so a line pointing down does not
  // give a negative size.
  EXPECT_EQ(sizes, (std::vector<double>{0.5, 0.5}));
  EXPECT_EQ(centres, (std::vector<double>{0, 0, 0, 0, 0, -4}));

  const int rect = Make(kCdPjKindRect, 2.0, 3.0);
  GlRecClear();
  ASSERT_EQ(Send(rect, kOmMethodDispPass3, nullptr), 0);
  ASSERT_EQ(GlRecGet(GlRecFind("entry.polyline", 0), &e), 0);
  // a = 2 runs along x and b = 3 along y. The fifth point repeats the first to close the outline.
  // This time another display message is sent, which must draw the same way.
  EXPECT_EQ(Pts(e), (std::vector<double>{0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, 0, 0, 0, 0}));
}

TEST_F(Pj, WhatIsNotDrawn) {
  const int idx = Make(kCdPjKindPoint);
  // A hidden object, the measuring device, a frame without its routine.
  R(idx)->at.last = 200;
  GlRecClear();
  // The message itself succeeds: a hidden object returns 0 and simply draws nothing.
  ASSERT_EQ(Send(idx, kOmMethodDispEdges, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
  // Shown again before the device is changed, so that the device alone can be the reason for the
  // missing marker.
  R(idx)->at.last = 0;
  diSetDspDev(5);
  GlRecClear();
  ASSERT_EQ(Send(idx, kOmMethodDisp, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker"), 0);
  diSetDspDev(0);
  // A frame while labels are off: the frame label draws nothing.
  const int frame = Make(kCdPjKindFrame);
  // The phase in which a frame does draw its axes, so their absence here is due to the labels
  // alone.
  YeDispPubVars::get(nullptr)->drawPhase = 2;
  JgVisualEnv.showLabels = 0;
  GlRecClear();
  ASSERT_EQ(Send(frame, kOmMethodDisp, nullptr), 0);
  EXPECT_EQ(GlRecCountOf("entry.line"), 0);
  // The scale must also be back when the label draws nothing.
  EXPECT_EQ(JgCdFrameScale, 0.5f);
  // A record shorter than 128 bytes is refused.
  JsCdPj body{};
  body.kind = kCdPjKindPoint;
  // The same class but a stored size of 100 bytes. The handler has to check the size before it
  // reads fields that lie beyond the end.
  JsOmAddHead head = TestAddHead(&body, 100, OmClassWord(kCdPjClass, 0));
  int shortIdx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &shortIdx), 0);
  JsCdPjRefGeom g{};
  // Refused with 1 and nothing written, unlike an unknown kind, which returns 0.
  EXPECT_EQ(Send(shortIdx, kCdPjMethodRefGeom, &g), 1);
  EXPECT_EQ(g.valid, 0);
}

TEST_F(Pj, APickFollowsTheBlankedRules) {
  YeDispPubVars::get(nullptr)->pickMode = 1;
  // Columns are the state byte, JgPickBlanked, JgCdErefDisp and whether a pick is expected. State
  // 0 is picked either way, 200 needs the first switch on and the second off, and 254 is picked
  // while the second is off.
  const struct {
    uint8_t state;
    int blanked, eref;
    int picked;
  } cases[] = {
      {0, 0, 0, 1}, {0, 0, 1, 1}, {200, 0, 0, 0}, {200, 1, 0, 1}, {200, 1, 1, 0}, {254, 0, 0, 1}, {254, 0, 1, 0},
  };
  for (const auto& c : cases) {
    const int idx = Make(kCdPjKindPoint);
    R(idx)->at.last = c.state;
    JgPickBlanked = c.blanked;
    JgCdErefDisp = c.eref;
    JsPickRec rec = PickRec();
    rec.wantPnt = 1;
    gTests = 0;
    // The pick mode and the prepared answer are set after this reset, so that it cannot take them
    // away. It comes before the message so that the log holds this case alone.
    DiTestReset();
    YeDispPubVars::get(nullptr)->pickMode = 1;
    DiTestAnswers()->pickHitCall = 1;
    ASSERT_EQ(Send(idx, kOmMethodPick, &rec), 0);
    EXPECT_EQ(gTests, c.picked) << +c.state << c.blanked << c.eref;
    // An object that may not be picked is not even tested: there is no markerPick entry, not just
    // an ignored hit.
    EXPECT_EQ(GlRecCountOf("entry.markerPick"), c.picked) << +c.state;
    EXPECT_EQ(rec.pntSet, c.picked) << +c.state;
    // The path must be back at one entry, whether or not the object was picked.
    EXPECT_EQ(rec.path.count, 1);
  }
}

TEST_F(Pj, ALinePickRecordsThePointOnTheLine) {
  YeDispPubVars::get(nullptr)->pickMode = 1;
  DiTestAnswers()->pickHitCall = 1;
  const int idx = Make(kCdPjKindLine);
  JsPickRec rec = PickRec();
  // Asks for the pick point, which is then reported through pntSet and pnt.
  rec.wantPnt = 1;
  ASSERT_EQ(Send(idx, kOmMethodPick, &rec), 0);
  EXPECT_EQ(gTests, 1);
  EXPECT_EQ(rec.pntSet, 1);
  EXPECT_EQ(GlRecCountOf("entry.pick"), 1);
  // A point set already stays; a miss calls nothing.
  rec.pnt[0] = 42.0;
  // With this at 0 the pick finds no hit. The callback must stay silent and the 42 put into the
  // record must remain.
  DiTestAnswers()->pickHitCall = 0;
  gTests = 0;
  ASSERT_EQ(Send(idx, kOmMethodPick, &rec), 0);
  EXPECT_EQ(gTests, 0);
  EXPECT_EQ(rec.pnt[0], 42.0);
  // A frame is hit when one of its axes is.
  JgVisualEnv.showLabels = 1;
  // Labels, phase and pick mode together make the frame draw its axes for picking. The phase and
  // mode are set after the reset for the same reason as above.
  DiTestReset();
  YeDispPubVars::get(nullptr)->pickMode = 1;
  YeDispPubVars::get(nullptr)->drawPhase = 2;
  DiTestAnswers()->pickHitCall = 1;
  const int frame = Make(kCdPjKindFrame);
  ASSERT_EQ(Send(frame, kOmMethodPick, &rec), 0);
  EXPECT_EQ(gTests, 1);
}

TEST_F(Pj, TheMatrixMessages) {
  const int idx = Make(kCdPjKindPoint);
  JsMat3 out{};
  ASSERT_EQ(Send(idx, kOmMethodGetMat, nullptr, &out), 0);
  const JsMat3 m = Frame();
  EXPECT_EQ(std::memcmp(&out, &m, sizeof(m)), 0);
  // Leaves the object's matrix in force as the current one. The sender has to take it off again,
  // which CdPopMat does below.
  ASSERT_EQ(Send(idx, kOmMethodUpdPath, nullptr), 0);
  EXPECT_EQ(std::memcmp(YeDispPubVars::get(nullptr)->curMat.m, m.m, sizeof(m.m)), 0);
  CdPopMat();
  // Replace, then transform by a shift of (10, 0, 0).
  const int mods = Head(idx)->modCount;
  ASSERT_EQ(Send(idx, kOmMethodSetMat, &JgIdentMat3), 0);
  EXPECT_EQ(std::memcmp(&R(idx)->mat, &JgIdentMat3, sizeof(JsMat3)), 0);
  JsMat3 shift = JgIdentMat3;
  // The copy starts with the identity flag set. It is cleared because the translation added next
  // makes the matrix something else.
  shift.ident = 0;
  shift.m[0][3] = 10.0;
  ASSERT_EQ(Send(idx, kOmMethodXform, &shift), 0);
  // The matrix was replaced by the identity just before, so the shift alone remains: 0 + 10.
  // Without the replacement the 1 of Frame() would still be in it.
  EXPECT_EQ(R(idx)->mat.m[0][3], 10.0);
  // One count for the replacement and one for the transform. Reading the matrix and the path
  // message are sent before the mark is taken.
  EXPECT_EQ(Head(idx)->modCount, mods + 2);
}

TEST_F(Pj, ATransformGoesToTheParentOnceAndMultipliesOnce) {
  constexpr int kParentCls = 250;
  // The test class answers transforms and nothing else, by handing them down to the member.
  OmMethodSet(kParentCls, kOmMethodXform, ParentXform);
  const int idx = Make(kCdPjKindPoint);
  int32_t body[2] = {0, 0};
  JsOmAddHead head = TestAddHead(body, sizeof(body), OmClassWord(kParentCls, 0));
  int parent = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &parent), 0);
  gParentIdx = parent;
  gMember = idx;
  gParentGot = 0;
  // From here on a placed reference reports a parent, so a transform sent to it goes up first and
  // comes back down through ParentXform.
  OmMethodSet(kCdPjClass, kOmMethodParent, ParentOf);
  JsMat3 shift = JgIdentMat3;
  shift.ident = 0;
  shift.m[2][3] = 5.0;
  ASSERT_EQ(Send(idx, kOmMethodXform, &shift), 0);
  EXPECT_EQ(gParentGot, 1);
  // The z of Frame() is 3 and the shift is 5, so one multiplication gives 8. Applying it both on
  // the way up and on the way back would give 13.
  EXPECT_EQ(R(idx)->mat.m[2][3], 8.0);
  // The method tables are shared by all tests. With ParentOf left in place, later transforms would
  // be sent to an object of a finished test.
  OmMethodSet(kCdPjClass, kOmMethodParent, static_cast<JfOmMethodFn>(nullptr));
  OmMethodSet(kParentCls, kOmMethodXform, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Pj, AttributesAndWhatAFailedTouchLeaves) {
  const int idx = Make(kCdPjKindPoint);
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(idx, kOmMethodGenAt, &g), 0);
  // A read fills the values and sets the valid flag of each part, also for layer2, which is 0.
  EXPECT_EQ((std::vector<int>{g.wire.color, g.layer, g.layer2, g.validWire, g.validLayer, g.validLayer2}),
            (std::vector<int>{5, R(idx)->layer, 0, 1, 1, 1}));
  // The valid flags choose what is written: here the wire attribute and layer2. The first layer is
  // left unflagged.
  JsObjGenAt set{};
  set.dir = 1;
  set.wire = JsWireAt{8, 2, 3, 0};
  set.validWire = 1;
  set.layer2 = 6;
  set.validLayer2 = 1;
  ASSERT_EQ(Send(idx, kOmMethodGenAt, &set), 0);
  EXPECT_EQ(R(idx)->at.color, 8);
  EXPECT_EQ(R(idx)->layer2, 6);

  // With undo on the touch images the record: a failed image fails each
  // changing message with 1 and leaves the record as it was.
  doc->undoOn = 1;
  const JsMat3 shift = [] {
    JsMat3 s = JgIdentMat3;
    s.m[0][3] = 1.0;
    return s;
  }();
  // Colour 9 differs from the 5 that Make stores, so a write that slipped through would change the
  // record.
  set.wire.color = 9;
  // The three messages that change a record. Each of them would alter the matrix or the attribute
  // of a fresh object if it went ahead.
  const struct {
    int method;
    const void* arg;
  } changes[] = {{kOmMethodGenAt, &set}, {kOmMethodSetMat, &JgIdentMat3}, {kOmMethodXform, &shift}};
  for (const auto& c : changes) {
    // A new object for each message, so that one case cannot hide or cause a change in the next.
    const int fresh = Make(kCdPjKindPoint);
    OmXnOpCnt();  // a mark after its making: a touch images it
    const JsCdPj before = *R(fresh);
    // Fails the very next allocation, which is the one for the undo image. The image must be taken
    // before the record is written, otherwise the failure would leave a changed record that cannot
    // be undone.
    JkMemTestFailAt(1);
    EXPECT_EQ(Send(fresh, c.method, c.arg), 1) << c.method;
    JkMemTestFailAt(0);
    EXPECT_EQ(std::memcmp(R(fresh), &before, sizeof(before)), 0) << c.method;
  }
  // Undo is on for this part alone and is switched off before the fixture is torn down.
  doc->undoOn = 0;
}

TEST_F(Pj, TheDumpNamesTheKind) {
  const int idx = Make(kCdPjKindLine);
  const std::string got = DumpOf(doc, idx);
  const JsMat3 m = Frame();
  // Builds the expected text with the same print routines in the same order: title, kind, a, b,
  // matrix and a blank line. The test thus fixes the content and order of the dump, not the layout
  // of each line.
  const std::string want = Printed([&](JsObjMsg* msg) {
    CdPrtClass(msg, JkMsg(JkDbMsgID(), 468), idx);
    CdPrtLine(msg, JkMsg(JkDbMsgID(), 466));
    CdPrtVal(msg, "a", 2.0);
    CdPrtVal(msg, "b", 4.0);
    CdPrtMat(msg, &m);
    CdPrtNewLine(msg);
  });
  EXPECT_EQ(got, want);
  JsObjMsg name;
  JsObjMsgInit(&name, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &name), 0);
  // The answer comes back as a pointer in arg2. It is the same message text that heads the dump,
  // number 468.
  EXPECT_STREQ(reinterpret_cast<const char*>(name.arg2), JkMsg(JkDbMsgID(), 468));
}

}  // namespace
