// The line classes (56, 57, 58): creating, upgrading every older revision,
// key points, stretching, variables, attributes, boxes, unique ids, the
// NURBS form and length (drawing and the rest: CdLineDrawTest.cpp).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "LineFixture.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "access/CdNrb.h"
#include "curve/CdObjTtAddGeom.h"
#include "curve/CdPntList.h"
#include "entity/CdVertexEdge.h"
#include "core/JkList.h"
#include "table/TopTable.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "display/CdSetWireAt.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "om/OmTypes.h"
#include "om/OmUndo.h"
#include "pick/CdLayer.h"
#include "om/OmName.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

namespace {

// ---- upgrading ----------------------------------------------------------------

TEST_F(LineTest, TwoDimensionalLinesOfEveryOlderRevisionAreUpgraded) {
  // Revision 1: the layer at 39, the second byte at 38, the uid at 40.
  uint8_t r1[56] = {};
  const double pts[4] = {1, 2, 3, 4};
  std::memcpy(r1, pts, sizeof(pts));
  // The attributes follow the 32 bytes of points. The 3 in second place is what is read back as
  // the line type after the upgrade.
  const JsWireAt at{2, 3, 1, 0};
  std::memcpy(r1 + 32, &at, 4);
  // Byte 36 comes back as the dependency word, 17. Each field has its own value, so a field copied
  // from the wrong offset shows up.
  r1[36] = 17;
  r1[38] = 3;
  r1[39] = 7;
  const JsUid uid1{11, 12, 13};
  std::memcpy(r1 + 40, &uid1, sizeof(uid1));
  // Revision 0: 40 bytes of the present layout.
  JsCdLine2 r0{};
  // Only values inside the first 40 bytes are set. The uid, the creator and the net lie beyond
  // them and must be supplied by the upgrade.
  r0.p1[0] = 9;
  r0.layer = 7;
  r0.layer2 = 3;
  // Revisions 2 and 3: a prefix of 56 bytes, and the whole record.
  JsCdLine2 r2{};
  r2.uid = JsUid{21, 22, 23};
  r2.net = 77;  // revision 2 kept no net
  JsCdLine2 r3 = r2;
  r3.uid = JsUid{31, 32, 33};
  r3.net = 55;
  JsCdLine2 r5 = r3;
  // AddRaw stores the bytes under a chosen revision and size, which the create functions can't do
  // because they write the present revision.
  const int i0 = AddRaw(kCdLine2Class, 0, &r0, 40);
  const int i1 = AddRaw(kCdLine2Class, 1, r1, 56);
  const int i2 = AddRaw(kCdLine2Class, 2, &r2, 56);
  const int i3 = AddRaw(kCdLine2Class, 3, &r3, 64);
  const int i5 = AddRaw(kCdLine2Class, 5, &r5, 64);
  const struct {
    int idx;
    int size;
  } sizes[] = {{i0, 40}, {i1, 56}, {i2, 56}, {i3, 64}, {i5, 64}};
  // The sizes are checked before the reload, to be sure that the old layouts were stored as such
  // and not upgraded on adding.
  for (const auto& s : sizes) EXPECT_EQ(StoredSize(s.idx), s.size) << s.idx;
  // A revision above the present one is left as stored.
  JsOmObj* h5 = Head(i5);
  void* const rec5 = h5->record;
  EXPECT_EQ(CdLine2Revise(0, h5), 0);
  EXPECT_EQ(h5->record, rec5);
  EXPECT_EQ(h5->revision, 5);

  // Loading is what triggers the upgrade. The objects keep their indexes, so the same numbers are
  // used to look at them afterwards.
  JsObjBin* loaded = Reloaded("lines2");
  ASSERT_NE(loaded, nullptr);
  for (int idx : {i0, i1, i2, i3}) {
    EXPECT_EQ(Head(idx)->revision, 4);
    EXPECT_EQ(Head(idx)->size, 64);
    // An upgraded line has both low flag bits set, while a newly created one has only the first.
    EXPECT_EQ(Head(idx)->flags & 0x3, 0x3);
  }
  const JsCdLine2* u1 = L2(i1);
  EXPECT_EQ(u1->layer, 7);
  EXPECT_EQ(u1->layer2, 3);
  EXPECT_EQ(u1->uid.id0, 11);
  EXPECT_EQ(u1->uid.id1, 12);
  EXPECT_EQ(u1->uid.seq, 13);
  // Revision 1 had neither creator nor net, so they get the values for none: 0 and -1. The uid it
  // did have is kept.
  EXPECT_EQ(u1->creator, 0);
  EXPECT_EQ(u1->net, -1);
  EXPECT_EQ(u1->dep, 17);
  EXPECT_EQ(u1->p1[1], 4.0);
  EXPECT_EQ(u1->at.lineType, 3);
  const JsCdLine2* u0 = L2(i0);
  EXPECT_GE(u0->uid.seq, 1);  // a fresh uid
  EXPECT_EQ(u0->creator, 0);
  EXPECT_EQ(u0->net, -1);
  EXPECT_EQ(u0->layer, 7);
  EXPECT_EQ(u0->p1[0], 9.0);
  EXPECT_EQ(L2(i2)->uid.seq, 23);
  EXPECT_EQ(L2(i2)->net, -1);
  EXPECT_EQ(L2(i3)->uid.seq, 33);
  // Revision 3 already has the full 64 bytes, so its net of 55 survives where revision 2 gets -1.
  EXPECT_EQ(L2(i3)->net, 55);
  EXPECT_EQ(Head(i5)->revision, 5);
  // The document must point to the fixture's own bin again before the loaded one is closed, or its
  // active bin would be one that no longer exists.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(LineTest, ThreeDimensionalLinesOfEveryOlderRevisionAreUpgraded) {
  JsCdLine3 r{};
  r.p1[2] = 5;
  r.layer = 4;
  r.ftr = 17;
  // The same record is stored twice, cut at 56 and at 64 bytes. Only the longer one includes the
  // feature, so 17 survives from revision 1 and revision 0 gets -1.
  const int i0 = AddRaw(kCdLine3Class, 0, &r, 56);
  const int i1 = AddRaw(kCdLine3Class, 1, &r, 64);
  const double p[6] = {0, 0, 0, 1, 1, 1};
  // A line of the present revision goes through the same reload as a control, and must come back
  // byte for byte.
  const int cur = Line3(p);
  const JsCdLine3 current = *L3(cur);
  EXPECT_EQ(StoredSize(i0), 56);
  EXPECT_EQ(StoredSize(i1), 64);
  EXPECT_EQ(StoredSize(cur), 80);
  JsObjBin* loaded = Reloaded("lines3");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(L3(i0)->ftr, -1);
  EXPECT_EQ(L3(i1)->ftr, 17);
  // Neither old layout held a uid, so both lines are given a fresh one on loading.
  EXPECT_GE(L3(i0)->uid.seq, 1);
  EXPECT_GE(L3(i1)->uid.seq, 1);
  EXPECT_EQ(L3(i0)->p1[2], 5.0);
  for (int idx : {i0, i1}) {
    EXPECT_EQ(Head(idx)->revision, 2);
    EXPECT_EQ(Head(idx)->size, 80);
    EXPECT_EQ(Head(idx)->flags & 0x3, 0x3);
  }
  EXPECT_EQ(std::memcmp(L3(cur), &current, sizeof(current)), 0);
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(LineTest, ASinglePrecisionLineIsReloadedAsStored) {
  const float p[6] = {1, 2, 3, 4, 5, 6};
  const int idx = Line57(p);
  const JsCdLine3F stored = *L57(idx);
  // Six floats take 24 of the 32 bytes. This class is still at revision 0, so loading has nothing
  // to convert.
  EXPECT_EQ(StoredSize(idx), 32);
  JsObjBin* loaded = Reloaded("lines57");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::memcmp(L57(idx), &stored, sizeof(stored)), 0);
  EXPECT_EQ(Head(idx)->revision, 0);
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(LineTest, AFailedUpgradeKeepsTheOldRecordSizeAndRevision) {
  JsCdLine2 r2{};
  JsCdLine3 r3{};
  const struct {
    int cls;
    int rev;
    const void* rec;
    int size;
    // The upgrade function is called directly on the stored object, without a reload, so that its
    // return value can be seen.
    int (*revise)(intptr_t, JsOmObj*);
  } cases[] = {{kCdLine2Class, 0, &r2, 40, CdLine2Revise},
               {kCdLine2Class, 1, &r2, 56, CdLine2Revise},
               {kCdLine3Class, 0, &r3, 56, CdLine3Revise},
               {kCdLine3Class, 1, &r3, 64, CdLine3Revise}};
  for (const auto& c : cases) {
    const int idx = AddRaw(c.cls, c.rev, c.rec, c.size);
    JsOmObj* h = Head(idx);
    void* const old = h->record;
    // Armed only after AddRaw, which would otherwise use up the failure itself. The upgrade has to
    // get its new record before it changes the object, so on failure pointer, size and revision
    // still belong together.
    JkMemTestFailAt(1);
    EXPECT_EQ(c.revise(0, h), 1);
    EXPECT_EQ(h->record, old);
    EXPECT_EQ(h->size, c.size);
    EXPECT_EQ(h->revision, c.rev);
  }
  // A record shorter than its revision's size is refused.
  const int shortRec = AddRaw(kCdLine2Class, 1, &r2, 40);
  JkErrTestClear();
  EXPECT_EQ(CdLine2Revise(0, Head(shortRec)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(Head(shortRec)->size, 40);
}

// ---- creating ------------------------------------------------------------------

TEST_F(LineTest, ThreeDimensionalLineOfCoincidentPointsIsRefusedQuietly) {
  const int before = Count();
  const double tol = JgTolPoint;
  // The points are half the tolerance apart and count as one. The caller gets a code of its own,
  // with no object added and no error logged; at twice the tolerance, as in q below, the line is
  // made.
  const double p[6] = {1, 1, 1, 1 + tol / 2, 1, 1};
  int idx = 99;
  JkErrTestClear();
  EXPECT_EQ(CdLine3Create(p, nullptr, &idx), kCdLine3Coincide);
  EXPECT_EQ(Count(), before);
  EXPECT_EQ(JkErrTestCount(), 0);
  const double q[6] = {1, 1, 1, 1 + 2 * tol, 1, 1};
  // A 3D line takes the current layer directly. The global is set back right after the call.
  JgCdLayer = 6;
  ASSERT_EQ(CdLine3Create(q, nullptr, &idx), 0);
  JgCdLayer = 0;
  EXPECT_EQ(Count(), before + 1);
  EXPECT_EQ(Head(idx)->revision, 2);
  EXPECT_EQ(Head(idx)->size, 80);
  EXPECT_EQ(Head(idx)->flags, 1);
  EXPECT_EQ(L3(idx)->ftr, -1);
  EXPECT_EQ(L3(idx)->layer, 6);
  // A new line has no uid yet. Message 15 gives it one later, and a sequence of 0 stands for none.
  EXPECT_EQ(L3(idx)->uid.seq, 0);
  EXPECT_EQ(L3(idx)->at.color, 0);
}

TEST_F(LineTest, TwoDimensionalLinesTakeTheirLayerAndConstructionFromTheTarget) {
  // The wire layer replaces the current layer 3 only for a sheet whose object can be reached, and
  // only if it isn't -1. The construction flag is taken over for a sheet and both sketch classes,
  // but not for a part or without a target.
  const struct {
    uint16_t cls;   // the target's class (0: none)
    int targIdx;    // the target's object (0: its bin cannot be reached)
    int wireLayer;  // JgCdWireLayer
    int construct;  // JgCdConstruct
    int layer;      // expected layer
    int cnstr;      // expected construction flag
  } cases[] = {
      {kCdClsSheet, 1, -1, 0, 3, 0}, {kCdClsSheet, 1, 5, 0, 5, 0},
      {kCdClsSheet, 0, 5, 0, 3, 0},  {kCdClsSketch, 1, 5, 1, 3, 1},
      {kCdClsSheet, 1, -1, 1, 3, 1}, {kCdClsSketch3, 1, -1, 1, 3, 1},
      {kCdClsPart, 1, 5, 1, 3, 0},   {0, 0, 5, 1, 3, 0},
  };
  JsTargObj targ{};
  for (const auto& c : cases) {
    targ.cls = c.cls;
    targ.handle = JsObjHandle{c.targIdx, nullptr, 0};
    JgTargObj = c.cls ? &targ : nullptr;
    JgCdWireLayer = c.wireLayer;
    JgCdConstruct = c.construct;
    JgCdLayer = 3;
    const double p[4] = {0, 0, 1, 1};
    int idx = -1;
    ASSERT_EQ(CdLine2Create(p, nullptr, 9, &idx), 0);
    // Whatever the target was, the active bin must be the same after the call, since the next
    // object is added to it.
    EXPECT_EQ(doc->activeBin, bin);
    const JsCdLine2* r = L2(idx);
    EXPECT_EQ(r->layer, c.layer) << c.cls << " " << c.wireLayer;
    EXPECT_EQ(r->cnstr, c.cnstr) << c.cls << " " << c.construct;
    EXPECT_EQ(r->net, -1);
    EXPECT_EQ(r->uid.seq, 0);
    EXPECT_EQ(r->creator, 9);
    EXPECT_EQ(Head(idx)->revision, 4);
    EXPECT_EQ(Head(idx)->size, 64);
  }
  // The target is a local object, so the global pointer has to be cleared before it goes out of
  // scope.
  JgTargObj = nullptr;
  JgCdWireLayer = -1;
  JgCdConstruct = 0;
  JgCdLayer = 0;
}

// ---- key points, stretching, point lists ------------------------------------------

TEST_F(LineTest, KeyPointsByNumber) {
  const double p[6] = {0, 0, 0, 2, 4, 6};
  const int l3 = Line3(p);
  const int l2 = Line2(1, 2, 3, 6);
  const float f[6] = {1, 1, 1, 3, 3, 3};
  const int l57 = Line57(f);
  // Number 0 is the start, 1 the end and 2 the midpoint: (0, 0, 0) to (2, 4, 6) gives (1, 2, 3).
  // Only the 3D line also answers 100000, with its end, and the single precision line has no
  // midpoint. A number a class doesn't know is turned into -1 while the message still returns 0.
  const struct {
    int idx;
    int number;
    int answer;       // the number after the message
    double point[3];  // the point written (9, 9, 9: untouched)
  } cases[] = {
      {l3, 0, 0, {0, 0, 0}},       {l3, 1, 1, {2, 4, 6}},  {l3, 2, 2, {1, 2, 3}},   {l3, 100000, 100000, {2, 4, 6}},
      {l3, 3, -1, {9, 9, 9}},      {l2, 0, 0, {1, 2, 0}},  {l2, 1, 1, {3, 6, 0}},   {l2, 2, 2, {2, 4, 0}},
      {l2, 100000, -1, {9, 9, 9}}, {l57, 1, 1, {3, 3, 3}}, {l57, 2, -1, {9, 9, 9}},
  };
  for (const auto& c : cases) {
    int number = c.number;
    // The nines show whether the point was written. A 2D line writes all three values, with z = 0.
    double pt[3] = {9, 9, 9};
    ASSERT_EQ(Send(c.idx, 30, &number, pt), 0);
    EXPECT_EQ(number, c.answer) << c.idx << " " << c.number;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(pt[k], c.point[k]) << c.idx << " " << c.number << " " << k;
  }
}

TEST_F(LineTest, StretchingAThreeDimensionalLine) {
  const double p[6] = {0, 0, 0, 10, 10, 10};
  const uint8_t none[2] = {0, 0}, start[2] = {1, 0}, end[2] = {0, 1}, both[2] = {1, 1};
  // Code 0 adds the vector to the ends that are flagged, so 10 becomes 11, 12 and 13. Codes -11
  // and -12 replace the end by the vector, and -10 acts on the start; these three work with no
  // flag set. Any other code, like 5, changes nothing even with both flags.
  const struct {
    int code;
    const uint8_t* flags;
    bool touched;
    double p0[3];
    double p1[3];
  } cases[] = {
      {0, none, false, {0, 0, 0}, {10, 10, 10}},  {0, start, true, {1, 2, 3}, {10, 10, 10}},
      {0, end, true, {0, 0, 0}, {11, 12, 13}},    {0, both, true, {1, 2, 3}, {11, 12, 13}},
      {-10, none, true, {1, 2, 3}, {10, 10, 10}}, {-11, none, true, {0, 0, 0}, {1, 2, 3}},
      {-12, none, true, {0, 0, 0}, {1, 2, 3}},    {5, both, false, {0, 0, 0}, {10, 10, 10}},
  };
  for (const auto& c : cases) {
    const int idx = Line3(p);
    // The modification count tells whether the line was touched. A request that moves nothing must
    // not count as a change.
    const int touches = Head(idx)->modCount;
    JsCdLineStrch req{c.code, 0, c.flags, {1, 2, 3}};
    JsObjMsg m;
    JsObjMsgInit(&m, 11);
    m.arg1 = reinterpret_cast<uintptr_t>(&req);
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(CdLine3Strch(&h, &m), 0);
    EXPECT_EQ(Head(idx)->modCount != touches, c.touched) << c.code;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(L3(idx)->p0[k], c.p0[k]) << c.code;
      EXPECT_EQ(L3(idx)->p1[k], c.p1[k]) << c.code;
    }
  }
}

TEST_F(LineTest, AStretchThatCannotTouchOrOfAnotherClassChangesNothing) {
  const double p[6] = {0, 0, 0, 10, 10, 10};
  const int idx = Line3(p);
  const JsCdLine3 before = *L3(idx);
  doc->undoOn = 1;
  // With undo on and a transaction open, touching the line has to save an image of it. That is the
  // allocation made to fail below, and the points may only be changed after it has succeeded.
  ASSERT_EQ(OmXnStart(0), 0);
  JsCdLineStrch req{-10, 0, nullptr, {1, 2, 3}};
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg1 = reinterpret_cast<uintptr_t>(&req);
  JsObjHandle h{idx, nullptr, 0};
  JkMemTestFailAt(1);
  EXPECT_EQ(CdLine3Strch(&h, &m), 1);
  EXPECT_EQ(std::memcmp(L3(idx), &before, sizeof(before)), 0);
  doc->undoOn = 0;
  // The same request is sent to a 2D line. The handler must check the class first, since the two
  // records have different layouts.
  JsObjHandle other{Line2(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdLine3Strch(&other, &m), 1);
  EXPECT_EQ(L2(other.idx)->p0[0], 0.0);
}

TEST_F(LineTest, PointListsOfTwoOrThreeCoordinates) {
  const double p[6] = {1, 2, 3, 4, 5, 6};
  JsObjHandle l3{Line3(p), nullptr, 0};
  JsObjHandle l2{Line2(1, 2, 3, 4), nullptr, 0};
  // The dimension of the list decides, not that of the line: a 3D line drops its z for a list of
  // two, and a 2D line gets z = 0 for a list of three.
  const struct {
    JsObjHandle* h;
    int (*fill)(JsObjHandle*, JsCdPntArr*);
    int dim;
    double want[6];
  } cases[] = {{&l3, CdEdgeFillDblList, 3, {1, 2, 3, 4, 5, 6}},
               {&l3, CdEdgeFillDblList, 2, {1, 2, 4, 5}},
               {&l2, CdEdgeFillPnt2List, 3, {1, 2, 0, 3, 4, 0}},
               {&l2, CdEdgeFillPnt2List, 2, {1, 2, 3, 4}}};
  for (const auto& c : cases) {
    // The caller sets the dimension, the call fills in count and points, and the caller frees the
    // points.
    JsCdPntArr list{c.dim, 0, nullptr};
    ASSERT_EQ(c.fill(c.h, &list), 0);
    EXPECT_EQ(list.count, 2);
    for (int k = 0; k < 2 * c.dim; ++k) EXPECT_EQ(list.pts[k], c.want[k]) << c.dim << " " << k;
    JkMemFree(&list.pts);
  }
  JsCdPntArr list{3, 0, nullptr};
  JkMemTestFailAt(1);
  EXPECT_EQ(CdEdgeFillDblList(&l3, &list), 1);
  // A failed fill leaves the list empty, with a count of 0 and no pointer, so it can be dropped
  // without freeing.
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(list.pts, nullptr);
  EXPECT_EQ(CdEdgeFillDblList(&l2, &list), 1);  // not a 3D line
  EXPECT_EQ(CdEdgeFillPnt2List(&l3, &list), 1);
}

// ---- variables, attributes, dependency words ------------------------------------

TEST_F(LineTest, VariablesOfTheLines) {
  const double p[6] = {0, 0, 0, 1, 1, 1};
  const float f[6] = {0, 0, 0, 1, 1, 1};
  // Variable 75 is derived from the last attribute byte and is 1 for 253 alone. The hidden mode
  // 255 and its neighbour 254 both give 0.
  const struct {
    uint8_t mode;
    uint8_t want;
  } modes[] = {{0, 0}, {253, 1}, {255, 0}, {254, 0}};
  for (const auto& m : modes) {
    const int l3 = Line3(p, JsWireAt{2, 1, 1, m.mode});
    const int l57 = Line57(f, JsWireAt{2, 1, 1, m.mode});
    for (int idx : {l3, l57}) {
      // A negative code reads the variable and a positive one stores it, as with 9 and -9 below.
      int32_t code = -75;
      uint8_t v = 9;
      ASSERT_EQ(Send(idx, 27, &code, &v), 0);
      EXPECT_EQ(v, m.want) << int(m.mode);
    }
  }
  const int l3 = Line3(p);
  int32_t code = 9;
  uint8_t v = 0;  // the stored flag
  int touches = Head(l3)->modCount;
  ASSERT_EQ(Send(l3, 27, &code, &v), 0);
  // Storing the value that is already there must not touch the line, or it would count as modified
  // for nothing.
  EXPECT_EQ(Head(l3)->modCount, touches);
  v = 1;
  ASSERT_EQ(Send(l3, 27, &code, &v), 0);
  EXPECT_EQ(L3(l3)->cnstr, 1);
  code = -9;
  v = 0;
  ASSERT_EQ(Send(l3, 27, &code, &v), 0);
  EXPECT_EQ(v, 1);
  // A code the class does not know, and 75 written.
  for (int32_t unknown : {42, 75, 251}) {
    code = unknown;
    ASSERT_EQ(Send(l3, 27, &code, &v), 0);
    EXPECT_EQ(code, 0) << unknown;
  }
}

TEST_F(LineTest, StoringTheNetATwoDimensionalLineHasKeepsIt) {
  const int line = Line2(0, 0, 1, 1);
  int rec[4] = {};
  // Two plain objects of class 430 serve as nets. They must really exist, because replacing a net
  // deletes the old one.
  JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(430, 0));
  int first = -1, second = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &first), 0);
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &second), 0);
  int32_t code = 251;
  int32_t net = first;
  ASSERT_EQ(Send(line, 27, &code, &net), 0);
  EXPECT_EQ(L2(line)->net, first);
  const int touches = Head(line)->modCount;
  ASSERT_EQ(Send(line, 27, &code, &net), 0);
  // The line already has this net, so nothing may happen. Treated as a replacement, it would
  // delete the very net the line goes on using.
  EXPECT_EQ(Head(line)->modCount, touches);
  EXPECT_NE(Head(first), nullptr);
  net = second;
  ASSERT_EQ(Send(line, 27, &code, &net), 0);
  EXPECT_EQ(L2(line)->net, second);
  // Storing another net takes the line over to it and deletes the first one.
  EXPECT_EQ(Head(first), nullptr);
  code = -251;
  net = 0;
  ASSERT_EQ(Send(line, 27, &code, &net), 0);
  EXPECT_EQ(net, second);
  // The network message goes along the net.
  EXPECT_EQ(Send(line, 5), 0);
}

TEST_F(LineTest, TheDependencyWordIsStoredOnlyWhenItChanges) {
  const double p[6] = {0, 0, 0, 1, 1, 1};
  const float f[6] = {0, 0, 0, 1, 1, 1};
  for (int idx : {Line3(p), Line2(0, 0, 1, 1), Line57(f)}) {
    int32_t in = 0, out = -1;
    const int touches = Head(idx)->modCount;
    ASSERT_EQ(Send(idx, 53, &in, &out), 0);
    // The dependency word starts at 0, so storing 0 is no change.
    EXPECT_EQ(Head(idx)->modCount, touches);
    EXPECT_EQ(out, 0);
    in = 12;
    ASSERT_EQ(Send(idx, 53, &in, &out), 0);
    EXPECT_EQ(out, 12);
    // Without an input the message only reads.
    ASSERT_EQ(Send(idx, 53, nullptr, &out), 0);
    EXPECT_EQ(out, 12);
  }
}

TEST_F(LineTest, WireAttributesKeepTheConstraintStatusInASketch) {
  JsTargObj targ{};
  targ.cls = kCdClsSketch;
  targ.handle = JsObjHandle{1, nullptr, 0};
  JgTargObj = &targ;
  // In a sketch the colour byte holds two things: the constraint status in the upper three bits
  // and the colour in the lower five. Here 3 * 32 + 5 = 101 is status 3 with colour 5.
  const uint8_t stored = 3 * 32 + 5;
  const double p[6] = {0, 0, 0, 1, 1, 1};
  const float f[6] = {0, 0, 0, 1, 1, 1};
  const int l2 = Line2(0, 0, 1, 1, JsWireAt{stored, 1, 1, 0});
  const int l3 = Line3(p, JsWireAt{stored, 1, 1, 0});
  const int l57 = Line57(f, JsWireAt{stored, 1, 1, 0});
  // The status passes through the decode and encode tables on its way back, so the expected byte
  // is built the same way and doesn't assume that 3 comes out as 3.
  const uint8_t rebuilt = static_cast<uint8_t>(EncodeClrTable[DecodeClrTable[3]] * 32 + 9);
  const struct {
    int idx;
    uint8_t written;  // the stored colour after writing 9
    uint8_t read;     // what a read gives before the write
  } cases[] = {{l2, rebuilt, 5}, {l3, rebuilt, 5}, {l57, 9, stored}};
  // The 2D and the double precision 3D line read as plain colour 5 and keep their status when 9 is
  // written. The single precision line knows no status: it reads the whole 101 and stores a bare
  // 9.
  for (const auto& c : cases) {
    JsObjGenAt g{};
    g.dir = kJsObjGenAtRead;
    ASSERT_EQ(Send(c.idx, 35, &g), 0);
    EXPECT_EQ(g.wire.color, c.read);
    EXPECT_EQ(g.validWire, 1);
    JsObjGenAt w{};
    w.dir = kJsObjGenAtWrite;
    // Only the parts marked valid are written, so attributes and layer each need their flag.
    w.validWire = 1;
    w.wire = JsWireAt{9, 2, 3, 0};
    w.validLayer = 1;
    w.layer = 8;
    ASSERT_EQ(Send(c.idx, 35, &w), 0);
    // Message 64 gives the stored colour byte whole, status included, which makes it fit to check
    // what was written.
    JsObjWire sum{};
    ASSERT_EQ(Send(c.idx, 64, nullptr, &sum), 0);
    EXPECT_EQ(sum.at.color, c.written) << c.idx;
    EXPECT_EQ(sum.at.lineType, 2);
    EXPECT_EQ(sum.layer, 8);
  }
  JgTargObj = nullptr;
}

TEST_F(LineTest, AFailedTouchLeavesEveryWrittenRecordUnchanged) {
  const double p[6] = {0, 0, 0, 1, 1, 1};
  const int l3 = Line3(p);
  const int l2 = Line2(0, 0, 1, 1);
  // Made before the transaction, so that a touch images it (one added in it
  // needs no image: rolling back takes it away).
  const float f[6] = {0, 0, 0, 1, 1, 1};
  const int l57 = Line57(f);
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  JsObjGenAt w{};
  w.dir = kJsObjGenAtWrite;
  w.validLayer = 1;
  w.layer = 9;
  JsMat3 move = JgIdentMat3;
  move.ident = 0;
  move.m[0][3] = 5;
  // Each value differs from what the line holds. An equal value would be skipped without a touch,
  // and the message would succeed instead of failing.
  int32_t dep = 4;
  int32_t ftr = 12;
  int32_t code9 = 9;
  uint8_t one = 1;
  int32_t code251 = 251;
  int32_t net = 3;
  struct CaseT {
    int idx;
    uint32_t method;
    const void* a1;
    const void* a2;
  };
  const CaseT cases[] = {{l3, 35, &w, nullptr},    {l3, 77, &move, nullptr}, {l3, 53, &dep, nullptr},
                         {l3, 68, &ftr, nullptr},  {l3, 27, &code9, &one},   {l2, 35, &w, nullptr},
                         {l2, 77, &move, nullptr}, {l2, 27, &code251, &net}, {l2, 2, nullptr, nullptr}};
  const CaseT more[] = {{l57, 35, &w, nullptr}, {l57, 53, &dep, nullptr}};
  std::vector<CaseT> all(std::begin(cases), std::end(cases));
  all.insert(all.end(), std::begin(more), std::end(more));
  for (const auto& c : all) {
    // The record is compared as raw bytes, so its length has to follow the class of the line.
    const size_t size = c.idx == l3 ? sizeof(JsCdLine3) : c.idx == l57 ? sizeof(JsCdLine3F) : sizeof(JsCdLine2);
    std::string before(static_cast<const char*>(Head(c.idx)->record), size);
    // The failure is armed again for each message. The touch must come before the write in each
    // handler, so that an error leaves the record as it was.
    JkMemTestFailAt(1);
    EXPECT_EQ(Send(c.idx, c.method, c.a1, c.a2), 1) << c.method;
    EXPECT_EQ(std::string(static_cast<const char*>(Head(c.idx)->record), size), before) << c.method;
  }
  doc->undoOn = 0;
}

// ---- boxes, limits, ids, geometry --------------------------------------------------

TEST_F(LineTest, BoxesLeaveHiddenLinesOutUnlessAllAreAsked) {
  const double p[6] = {1, 2, 3, -1, 5, 0};
  const int shown = Line3(p);
  const int hidden = Line3(p, JsWireAt{2, 1, 1, 255});
  const int l2 = Line2(1, 2, -1, 5);
  const int32_t all = 4, plain = 0;
  // The box is ordered min, max for each axis: (1, 2, 3) and (-1, 5, 0) give x -1 to 1, y 2 to 5
  // and z 0 to 3. Option 4 takes hidden lines in as well, and a null option acts like 0 for a
  // visible line.
  const struct {
    int idx;
    const int32_t* option;
    int dim;
    double want[6];
  } cases[] = {{shown, &plain, 3, {-1, 1, 2, 5, 0, 3}},
               {hidden, &plain, 3, {1e20, -1e20, 1e20, -1e20, 1e20, -1e20}},
               {hidden, &all, 3, {-1, 1, 2, 5, 0, 3}},
               {l2, nullptr, 2, {-1, 1, 2, 5}}};
  for (const auto& c : cases) {
    double box[6];
    // An empty box starts inverted, with min 1e20 and max -1e20, so the first point added sets
    // both. A hidden line that is left out leaves it just so.
    ASSERT_EQ(JkBndBoxInit(c.dim, box), 0);
    ASSERT_EQ(Send(c.idx, 73, box, nullptr, c.option), 0);
    for (int k = 0; k < 2 * c.dim; ++k) EXPECT_EQ(box[k], c.want[k]) << c.idx << " " << k;
  }
  double lim[6] = {};
  // Message 62 writes the limits outright and needs no initialised box.
  ASSERT_EQ(Send(shown, 62, nullptr, lim), 0);
  const double wantLim[6] = {-1, 1, 2, 5, 0, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(lim[k], wantLim[k]);
}

TEST_F(LineTest, UniqueIdsAreGivenOnceAndClearedOnlyWithoutArguments) {
  const double p[6] = {0, 0, 0, 1, 1, 1};
  for (int idx : {Line3(p), Line2(0, 0, 1, 1)}) {
    // The first argument is a generator: the line takes 5, 6, 7 and the sequence moves on to 8.
    // Offered again, it stays at 8, because the line already has its uid.
    JsUid gen{5, 6, 7};
    ASSERT_EQ(Send(idx, 15, &gen), 0);
    JsUid out{};
    ASSERT_EQ(Send(idx, 15, nullptr, &out), 0);
    EXPECT_EQ(out.id0, 5);
    EXPECT_EQ(out.id1, 6);
    EXPECT_EQ(out.seq, 7);
    EXPECT_EQ(gen.seq, 8);
    ASSERT_EQ(Send(idx, 15, &gen), 0);
    EXPECT_EQ(gen.seq, 8);
    ASSERT_EQ(Send(idx, 15, nullptr, &out), 0);
    EXPECT_EQ(out.seq, 7);
    // With neither a generator nor an output the message clears the uid, so leaving out both by
    // mistake loses it.
    ASSERT_EQ(Send(idx, 15), 0);
    ASSERT_EQ(Send(idx, 15, nullptr, &out), 0);
    EXPECT_EQ(out.id0, 0);
    EXPECT_EQ(out.id1, 0);
    EXPECT_EQ(out.seq, 0);
  }
}

TEST_F(LineTest, TheNurbsFormAndTheLength) {
  const double p[6] = {0, 0, 0, 3, 4, 0};
  const float f[6] = {0, 0, 0, 3, 4, 0};
  const struct {
    int idx;
    int dim;
  } cases[] = {{Line3(p), 3}, {Line2(0, 0, 3, 4), 2}, {Line57(f), 3}};
  for (const auto& c : cases) {
    JsGeomEnt g{};
    int32_t copy = 1;
    ASSERT_EQ(Send(c.idx, 21, &copy, &g), 0);
    EXPECT_EQ(g.kind, 1);
    ASSERT_NE(g.crv, nullptr);
    EXPECT_EQ(g.crv->ncp, 2);
    // The stride includes the weight when the curve is rational. Taking that off leaves the number
    // of coordinates, 2 or 3.
    EXPECT_EQ(g.crv->stride - g.crv->rational, c.dim);
    EXPECT_EQ(g.id, -1);
    EXPECT_EQ(g.id2, -1);
    // The curve was asked for as a copy, so it belongs to the caller.
    JkCrvFree(&g.crv);
  }
  // The length is asked only of the two double precision classes. The sides 3 and 4 give exactly
  // 5.
  for (const auto& c : {cases[0], cases[1]}) {
    JsObjNumRec num{};
    ASSERT_EQ(Send(c.idx, 41, nullptr, &num), 0);
    EXPECT_EQ(num.value, 5.0);
    EXPECT_EQ(num.kind, 2);
  }
}

TEST_F(LineTest, KindDimensionAndNames) {
  const double p[6] = {0, 0, 0, 1, 1, 1};
  const float f[6] = {0, 0, 0, 1, 1, 1};
  const int l3 = Line3(p), l2 = Line2(0, 0, 1, 1), l57 = Line57(f);
  // Message 75 answers 1 for all three classes, 76 only for the 2D line, and 54 gives the number
  // of coordinates.
  const struct {
    int idx;
    uint32_t method;
    int want;
  } cases[] = {{l3, 75, 1}, {l2, 75, 1}, {l57, 75, 1}, {l2, 76, 1},
               {l3, 76, 0}, {l3, 54, 3}, {l2, 54, 2},  {l57, 54, 3}};
  for (const auto& c : cases) {
    int answer = 0;
    Send(c.idx, c.method, nullptr, &answer);
    EXPECT_EQ(answer, c.want) << c.idx << " " << c.method;
  }
  JsOmName name{};
  ASSERT_EQ(Send(l3, 32, nullptr, &name), 0);
  // A line without a name of its own is called L followed by its object index.
  EXPECT_EQ(std::string(OmNameGet(&name)), "L" + std::to_string(l3));
  OmNameDel(&name);
}

TEST_F(LineTest, TheOwningFeatureOfAThreeDimensionalLine) {
  const double p[6] = {0, 0, 0, 1, 1, 1};
  const int l3 = Line3(p);
  int32_t out = -1;
  ASSERT_EQ(Send(l3, 63, nullptr, &out), 0);
  // A line without a feature is no error: the message returns 0 and writes -1.
  EXPECT_EQ(out, -1);  // no feature and no label
  int32_t ftr = 12;
  ASSERT_EQ(Send(l3, 68, &ftr), 0);
  const int touches = Head(l3)->modCount;
  ASSERT_EQ(Send(l3, 68, &ftr), 0);
  // Storing the feature the line already has must not touch it a second time.
  EXPECT_EQ(Head(l3)->modCount, touches);
  ASSERT_EQ(Send(l3, 63, nullptr, &out), 0);
  EXPECT_EQ(out, 12);
}

// Asked for their feature without an output, both lines fail apart from
// "none found" (1), logged by the handler that found it.
TEST_F(LineTest, TheFeatureWithoutAnOutputFailsApartFromNone) {
  const double p[6] = {0, 0, 0, 1, 1, 1};
  // Each text names the place that must log the error: the shared label lookup for the 2D line,
  // the line's own message 63 for the 3D one.
  const struct {
    const char* what;
    int idx;
  } cases[] = {{"CdObjLblHasFtrIdx", Line2(0, 0, 1, 1)}, {"CdLine3 method 63", Line3(p)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps the entries of earlier cases, so the check is for one more than before and not
    // for a fixed number.
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(Send(c.idx, 63, nullptr, nullptr), kCdObjLblHasFtrIdxFailed);
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
    EXPECT_NE(DbLoggedText(kDbErrNullArg).find(c.what), std::string::npos);
  }
}

}  // namespace
