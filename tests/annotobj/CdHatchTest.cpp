// The hatch (class 111): its record, attributes, inside point and lists,
// the reader, writer and upgrade, its messages, creation from boundary
// curves, hatching, the boundary update, regeneration and the update of
// its sources.
#include <gtest/gtest.h>

#include "OmTestAdd.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "HatchFixture.h"
#include "access/CdDispIdx.h"
#include "access/CdPathAct.h"
#include "access/JsObjGenAt.h"
#include "access/CdTarg.h"
#include "annotobj/CdHatch.h"
#include "drawview/JsView3.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "curve/CdGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPrfMk.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"

namespace {

// Creates hatches over line squares and checks the stored record, the list of source curves, the
// hatch's own boundary group and the line commands of its display object. The helpers turn each of
// these into a plain vector or count, so that tests can compare them before and after a call. Many
// cases rest on one picture: a 10 by 10 square with spacing 1 and origin y 0.5 gives ten lines.
// Changing attributes discards the display, and a display message builds it again. The failure
// tests refuse one allocation after another and compare object counts.
class HatchTest : public HatchFixture {
 protected:
  HatchTest() : HatchFixture("hatch") {}
  // The sides run head to tail: bottom, right, top, left. They are made in that order, and the
  // tests rely on the indices ascending when they compare a sorted list with this one.
  std::vector<int> Square(double x, double y, double s) {
    return {Line(x, y, x + s, y), Line(x + s, y, x + s, y + s), Line(x + s, y + s, x, y + s), Line(x, y + s, x, y)};
  }
  // The origin at y 0.5 keeps the lines off sides that lie on whole y. The wire bytes are colour
  // 3, line type 2, width 1 and a last byte of 0.
  static JsHatAtInfo At(double spacing = 1.0, double angle = 0.0) {
    JsHatAtInfo at{};
    at.styleId = 7;
    at.pattern = 0;
    at.angle = angle;
    at.spacing = spacing;
    at.originX = 0.0;
    at.originY = 0.5;
    at.wire = JsWireAt{3, 2, 1, 0};
    return at;
  }
  // The boundary info merely points at the caller's ids, which must live through the call. An
  // inside point is passed only when in is given, and a negative layer selects the active one.
  int Create(const std::vector<int>& ids, const JsHatAtInfo& at, JsObjHandle* h, int direct = 0,
             const double* in = nullptr, int layer = -1) {
    JsHatchBndInfo bnd{};
    bnd.count = static_cast<int>(ids.size());
    bnd.ids = ids.data();
    bnd.direct = direct;
    if (in) {
      bnd.hasInPt = 1;
      bnd.inPt[0] = in[0];
      bnd.inPt[1] = in[1];
    }
    return CdHatchCreate(&bnd, &at, layer, h);
  }
  // The live objects of the bin.
  int Live() {
    // Counts indices 1 to 399; an object beyond that range would not be seen.
    int n = 0;
    for (int i = 1; i < 400; ++i) n += Head(i) != nullptr;
    return n;
  }
  int Hatches() {
    int n = 0;
    for (int i = 1; i < 400; ++i) {
      JsOmObj* o = Head(i);
      if (o && o->classId == kCdClsHatch) ++n;
    }
    return n;
  }
  // The call hands over an array that the caller frees, so the ids are copied out first. Their
  // order is that of the stored list.
  std::vector<int> AssIds(int idx) {
    int n = 0;
    int* ids = nullptr;
    EXPECT_EQ(CdHatchAssCrvsGet(idx, &n, &ids), 0);
    std::vector<int> v(ids, ids + n);
    JkMemFree(&ids);
    return v;
  }
  int BndCount(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    int n = 0;
    int* ids = nullptr;
    EXPECT_EQ(CdHatchBndIdxGet(&h, &n, &ids), 0);
    JkMemFree(&ids);
    return n;
  }
  // The line commands of the hatch's display object.
  std::vector<std::vector<float>> Segments(int idx) {
    // Stays empty when there is no display object or when it is of another class, such as a
    // placeholder. The tests use an empty result as the sign that the display was discarded.
    std::vector<std::vector<float>> out;
    JsOmObj* d = Head(Rec(idx)->disp);
    if (!d || d->classId != kCdCop2Class) return out;
    const float* f = static_cast<const float*>(d->record);
    const int n = d->size / static_cast<int>(sizeof(float));
    // A line takes five floats, the command and two points, so the bound of i + 4 keeps the read
    // inside the record. Skipping the four coordinates stops one of them from being read as a
    // command.
    for (int i = 0; i + 4 < n; ++i)
      if (f[i] == static_cast<float>(kCop2Line)) {
        out.push_back({f[i + 1], f[i + 2], f[i + 3], f[i + 4]});
        i += 4;
      }
    return out;
  }
  // Arguments travel as integers, so a caller passes addresses, and results come back through the
  // objects they point to. Only the status is returned; the message itself is local and its
  // changes are lost.
  int Msg(int idx, int method, uintptr_t a1 = 0, uintptr_t a2 = 0) {
    JsObjHandle h{idx, nullptr, 0};
    JsObjMsg m{};
    m.method = static_cast<uint32_t>(method);
    m.arg1 = a1;
    m.arg2 = a2;
    m.end = -1;
    return OmDocObjMsg(JgOm, Bin(), &h, &m);
  }
};

TEST_F(HatchTest, CreationHatchesTheSquareAndKeepsItsCurvesAndSources) {
  const std::vector<int> sq = Square(0, 0, 10);
  JsObjHandle h{};
  ASSERT_EQ(Create(sq, At(), &h, 0, nullptr, -5), 0);
  ASSERT_GE(h.idx, 1);
  JsOmObj* o = Head(h.idx);
  // The constant class word must agree with the one composed from class and revision, since both
  // forms are used to name the type.
  EXPECT_EQ(OmClassWord(kCdClsHatch, kCdHatchRevision), static_cast<uint32_t>(kCdHatchClassWord));
  EXPECT_EQ(o->classId, kCdClsHatch);
  EXPECT_EQ(o->revision, kCdHatchRevision);
  EXPECT_EQ(o->size, kCdHatchSize);
  // A copy rather than a pointer, so the checks do not depend on where the record lies later.
  const JsCdHatch r = *Rec(h.idx);
  EXPECT_EQ(r.owner, -1);
  EXPECT_EQ(r.plane, -1);
  EXPECT_EQ(r.styleId, 7);
  EXPECT_EQ(r.tol, JgTolPoint);
  EXPECT_EQ(r.at.color, 3);
  // The wire attributes passed in had line type 2, but creation stores 0.
  EXPECT_EQ(r.at.lineType, 0);
  // A negative layer: the active one.
  EXPECT_EQ(r.layer, CdLayerActiveGet());
  EXPECT_EQ(BndCount(h.idx), 4);
  std::vector<int> ass = AssIds(h.idx);
  // The order of the source list is not part of the promise here, so it is sorted before the
  // comparison.
  std::sort(ass.begin(), ass.end());
  EXPECT_EQ(ass, sq);
  // Lines y = 0.5 .. 9.5 across the square.
  const auto seg = Segments(h.idx);
  ASSERT_EQ(seg.size(), 10u);
  // The absolute value accepts a line drawn in either direction.
  for (const auto& s : seg) EXPECT_FLOAT_EQ(std::fabs(s[2] - s[0]), 10.0F);
}

// Every refused allocation of a creation answers 1 and leaves no object
// behind; the source curves stay.
TEST_F(HatchTest, AFailedCreationLeavesNothing) {
  const std::vector<int> sq = Square(0, 0, 10);
  // Counted after the square is made, so the four sources belong to the number that each failed
  // attempt must return to.
  const int before = Live();
  bool failed = false;
  // Refuses the first allocation, then the second and so on, until n lies beyond what creation
  // needs and the call succeeds.
  for (long n = 1; n < 400; ++n) {
    JkMemTestFailAt(n);
    JsObjHandle h{};
    const int st = Create(sq, At(), &h);
    JkMemTestFailAt(0);
    if (st == 0) {
      ASSERT_GE(h.idx, 1) << n;
      break;
    }
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(h.idx, -1) << n;
    EXPECT_EQ(Live(), before) << n;
    EXPECT_EQ(Hatches(), 0) << n;
  }
  // Without a single failure the loop would have proved nothing.
  EXPECT_TRUE(failed);
  for (int id : sq) EXPECT_NE(Head(id), nullptr);
}

// Every refused allocation of a boundary update answers 1 and leaves the
// hatch's boundary and sources as they were, with nothing left over.
TEST_F(HatchTest, AFailedBoundaryUpdateLeavesTheHatch) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(), &h), 0);
  // The new sources are made before the count, so they are not mistaken for leftovers.
  const std::vector<int> big = Square(0, 0, 20);
  const int before = Live();
  const int grp = Rec(h.idx)->bndGrp;
  const std::vector<int> ass = AssIds(h.idx);
  bool failed = false;
  for (long n = 1; n < 400; ++n) {
    // Filled anew in each round because the update writes the hatch's own mode and inside point
    // flag back into it.
    JsHatchBndInfo bnd{};
    bnd.count = 4;
    bnd.ids = big.data();
    JkMemTestFailAt(n);
    const int st = CdHatchBndCrvsUpd(&h, &bnd);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(Rec(h.idx)->bndGrp, grp) << n;
    EXPECT_EQ(BndCount(h.idx), 4) << n;
    EXPECT_EQ(AssIds(h.idx), ass) << n;
    EXPECT_EQ(Live(), before) << n;
  }
  EXPECT_TRUE(failed);
  EXPECT_NE(Rec(h.idx)->bndGrp, grp);
  // The new group and its four curves replace the old group and its four, so the total is
  // unchanged even after success.
  EXPECT_EQ(Live(), before);
}

TEST_F(HatchTest, AngleIsTakenInDegrees) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(1.0, 45.0), &h), 0);
  const auto seg = Segments(h.idx);
  ASSERT_FALSE(seg.empty());
  // 45 degrees is 0.7853981 radians. The check fixes the direction too: a line drawn from upper
  // right to lower left would give about -2.356.
  for (const auto& s : seg) EXPECT_NEAR(std::atan2(s[3] - s[1], s[2] - s[0]), 0.7853981633974483, 1e-5);
}

TEST_F(HatchTest, CreationThatFindsNoRegionOrNoLineMakesNoHatch) {
  JsObjHandle h{};
  // An open chain encloses nothing: 1.
  EXPECT_EQ(Create({Line(0, 0, 5, 0), Line(5, 0, 5, 5)}, At(), &h), 1);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(Hatches(), 0);
  // A spacing whose lines all miss the square: 0, no hatch.
  JsHatAtInfo wide = At(1000.0);
  // The lines would lie at y = -500, 500, 1500 and so on, none of them between 0 and 10.
  wide.originY = 500.0;
  EXPECT_EQ(Create(Square(0, 0, 10), wide, &h), 0);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(Hatches(), 0);
  // No curves: 1.
  EXPECT_EQ(Create({}, At(), &h), 1);
}

TEST_F(HatchTest, TwoEntriesOfOneSourceAreListedOnce) {
  const std::vector<int> sq = Square(0, 0, 10);
  JsObjHandle h{};
  // With direct set, the five entries are taken as they come. The boundary therefore has five
  // curves, while the source list names sq[0] once and holds four.
  ASSERT_EQ(Create({sq[0], sq[1], sq[2], sq[3], sq[0]}, At(), &h, 1), 0);
  ASSERT_GE(h.idx, 1);
  EXPECT_EQ(BndCount(h.idx), 5);
  EXPECT_EQ(AssIds(h.idx).size(), 4u);
}

TEST_F(HatchTest, InsidePointHatchesOnlyTheLoopsAroundIt) {
  // Three nested squares spanning 0 to 10, 2 to 8 and 4 to 6; the point (1,1) lies between the
  // first and the second.
  std::vector<int> all = Square(0, 0, 10), hole = Square(2, 2, 6), core = Square(4, 4, 2);
  all.insert(all.end(), hole.begin(), hole.end());
  all.insert(all.end(), core.begin(), core.end());
  JsObjHandle h{};
  const double in[2] = {1, 1};
  ASSERT_EQ(Create(all, At(), &h, 0, in), 0);
  ASSERT_GE(h.idx, 1);
  // The outer square and its hole; the core stays out.
  EXPECT_EQ(BndCount(h.idx), 8);
  double pt[2] = {0, 0};
  EXPECT_EQ(CdHatchInPtGet(h.idx, pt), 0);
  EXPECT_EQ(pt[0], 1.0);
  // y = 0.5, 1.5 and 8.5, 9.5 across; 2.5 to 7.5 in two pieces each.
  EXPECT_EQ(Segments(h.idx).size(), 4u + 6u * 2u);
}

TEST_F(HatchTest, AttributesByMaskWithTheLineTypeAlwaysReadAsZero) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(), &h), 0);
  ASSERT_FALSE(Segments(h.idx).empty());
  JsHatAtInfo in = At(2.0, 30.0);
  in.pattern = 3;
  in.styleId = 9;
  in.wire = JsWireAt{5, 4, 3, 0};
  // The mask names line type and angle, so spacing 2.0 and pattern 3 are ignored and the old 1.0
  // and 0 remain. The style has no bit in this mask and is taken all the same.
  ASSERT_EQ(CdHatchAtSet(&h, kCdHatchAtLineType | kCdHatchAtAngle, &in), 0);
  // The record does hold the new line type; it is the getter that reports 0.
  EXPECT_EQ(Rec(h.idx)->at.lineType, 4);
  JsHatAtInfo got{};
  ASSERT_EQ(CdHatchAtGet(&h, &got), 0);
  EXPECT_EQ(got.wire.lineType, 0);
  EXPECT_EQ(got.angle, 30.0);
  EXPECT_EQ(got.spacing, 1.0);
  EXPECT_EQ(got.pattern, 0);
  EXPECT_EQ(got.styleId, 9);
  EXPECT_EQ(got.reserved, 0.0);
  // The display is discarded, to be rebuilt at the next drawing.
  EXPECT_TRUE(Segments(h.idx).empty());
  // The display message rebuilds what the attribute change discarded, so the next step has
  // something to discard again.
  EXPECT_EQ(Msg(h.idx, kOmMethodDisp), 0);
  ASSERT_FALSE(Segments(h.idx).empty());
  // Mask 0: the style alone, and the display goes.
  in.styleId = 11;
  ASSERT_EQ(CdHatchAtSet(&h, 0, &in), 0);
  EXPECT_EQ(Rec(h.idx)->styleId, 11);
  EXPECT_EQ(Rec(h.idx)->angle, 30.0);
  EXPECT_TRUE(Segments(h.idx).empty());
  // A wrong class.
  JsObjHandle line{Line(0, 0, 1, 1), nullptr, 0};
  EXPECT_EQ(CdHatchAtGet(&line, &got), 1);
  // The class is checked even with a full mask, and an object that is no hatch gives 1.
  EXPECT_EQ(CdHatchAtSet(&line, 0xFF, &in), 1);
}

TEST_F(HatchTest, InsidePointOnlyWhereTheHatchHasOne) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(), &h), 0);
  const double p[2] = {3, 4};
  // The value -7 shows whether the getter writes to the output: for a hatch without an inside
  // point it must answer -1 and leave it alone.
  double got[2] = {-7, -7};
  const JsCdHatch before = *Rec(h.idx);
  // Setting a point does not give one to a hatch made without it; the call is refused and the
  // record stays identical.
  EXPECT_EQ(CdHatchInPtSet(&h, p), 1);
  EXPECT_EQ(std::memcmp(Rec(h.idx), &before, sizeof before), 0);
  EXPECT_EQ(CdHatchInPtGet(h.idx, got), -1);
  EXPECT_EQ(got[0], -7.0);
  JsObjHandle h2{};
  const double in2[2] = {21, 1};
  ASSERT_EQ(Create(Square(20, 0, 10), At(), &h2, 0, in2), 0);
  const double p2[2] = {25, 5};
  EXPECT_EQ(CdHatchInPtSet(&h2, p2), 0);
  EXPECT_EQ(CdHatchInPtGet(h2.idx, got), 0);
  EXPECT_EQ(got[0], 25.0);
  // A wrong class answers 1, distinct from the -1 of a hatch that simply has no point.
  EXPECT_EQ(CdHatchInPtGet(Line(0, 0, 1, 0), got), 1);
}

TEST_F(HatchTest, SourceListSetAndTheSpacingFix) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(8.0), &h), 0);
  const std::vector<int> before = AssIds(h.idx);
  // A count of 0 leaves the list as it is; it is not a way to empty it.
  EXPECT_EQ(CdHatchAssCrvsSet(h.idx, 0, nullptr), 0);
  EXPECT_EQ(AssIds(h.idx), before);
  // The ids are given in reverse to show that the stored list keeps the caller's order.
  const int two[2] = {before[1], before[0]};
  ASSERT_EQ(CdHatchAssCrvsSet(h.idx, 2, two), 0);
  EXPECT_EQ(AssIds(h.idx), (std::vector<int>{before[1], before[0]}));
  // With reserved set to 5.0, the fix replaces the spacing of 8.0 by 1.0 and clears reserved.
  Rec(h.idx)->reserved = 5.0;
  ASSERT_EQ(CdHatchSpacingFix(&h), 0);
  EXPECT_EQ(Rec(h.idx)->spacing, 1.0);
  EXPECT_EQ(Rec(h.idx)->reserved, 0.0);
  JsObjHandle line{before[0], nullptr, 0};
  // The handle was built from an index alone; this fills in its object pointer before the fix is
  // called.
  ASSERT_EQ(OmUpdHandle(&line), 0);
  // An object that is no hatch is passed over with 0, unlike the attribute calls, which answer 1.
  EXPECT_EQ(CdHatchSpacingFix(&line), 0);
}

TEST_F(HatchTest, MessagesOfSizeDimensionAndDisplayVariable) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(), &h), 0);
  JsObjHandle hh{h.idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hh), 0);
  JsObjMsg m{};
  m.method = kOmMethodSize;
  EXPECT_EQ(OmDocObjMsg(JgOm, Bin(), &hh, &m), 0);
  EXPECT_EQ(static_cast<int>(m.method), kCdHatchSize);
  // The revision is altered by hand to get the size of the old layout and is put back below, so
  // that later messages see a current record.
  hh.obj->revision = 0;
  // The answer overwrote the method field, so it has to be set again before the message is sent a
  // second time.
  m.method = kOmMethodSize;
  EXPECT_EQ(OmDocObjMsg(JgOm, Bin(), &hh, &m), 0);
  EXPECT_EQ(static_cast<int>(m.method), kCdHatchSize0);
  hh.obj->revision = kCdHatchRevision;
  int32_t dim = 0;
  EXPECT_EQ(Msg(h.idx, kOmMethodDim, 0, reinterpret_cast<uintptr_t>(&dim)), 0);
  EXPECT_EQ(dim, 2);
  // A plane index other than -1 makes the hatch three-dimensional; the field is reset afterwards
  // because no such plane was set up.
  Rec(h.idx)->plane = 1;
  EXPECT_EQ(Msg(h.idx, kOmMethodDim, 0, reinterpret_cast<uintptr_t>(&dim)), 0);
  EXPECT_EQ(dim, 3);
  Rec(h.idx)->plane = -1;
  // A negative key reads the variable. The answer is a count of 1 followed by the index of the
  // display object.
  int32_t key = -kCdHatchVarDisp;
  int32_t block[2] = {0, 0};
  EXPECT_EQ(Msg(h.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&key), reinterpret_cast<uintptr_t>(block)), 0);
  EXPECT_EQ(block[0], 1);
  EXPECT_EQ(block[1], Rec(h.idx)->disp);
  // A key that the hatch does not hold is set to 0, while the status remains 0.
  key = 12345;
  EXPECT_EQ(Msg(h.idx, kOmMethodVar, reinterpret_cast<uintptr_t>(&key), reinterpret_cast<uintptr_t>(block)), 0);
  EXPECT_EQ(key, 0);
}

TEST_F(HatchTest, MessagesOfOwnerAttributesTransformAndDisplayMaintenance) {
  JsObjHandle h{};
  const double in[2] = {1, 1};
  ASSERT_EQ(Create(Square(0, 0, 10), At(), &h, 0, in), 0);
  // Owner: set, read back as the first of three words.
  JsObjHandle owner{42, nullptr, 0}, got{7, reinterpret_cast<JsOmObj*>(1), 7};
  EXPECT_EQ(Msg(h.idx, kOmMethodSetParent, reinterpret_cast<uintptr_t>(&owner)), 0);
  // got begins with junk in all three words, so the checks show that the handler also clears the
  // object pointer and the last word.
  EXPECT_EQ(Msg(h.idx, kOmMethodParent, 0, reinterpret_cast<uintptr_t>(&got)), 0);
  EXPECT_EQ(got.idx, 42);
  EXPECT_EQ(got.obj, nullptr);
  EXPECT_EQ(got.z, 0u);
  // General attributes: a set takes the wire bytes and layer and discards
  // the display.
  JsObjGenAt g{};
  // A dir of 1 asks for a set, and the valid flags mark which of the values are to be taken.
  g.dir = 1;
  g.wire = JsWireAt{9, 0, 2, 0};
  g.validWire = 1;
  g.layer = 4;
  g.validLayer = 1;
  ASSERT_FALSE(Segments(h.idx).empty());
  EXPECT_EQ(Msg(h.idx, kOmMethodGenAt, reinterpret_cast<uintptr_t>(&g)), 0);
  EXPECT_EQ(Rec(h.idx)->at.color, 9);
  EXPECT_EQ(Rec(h.idx)->layer, 4);
  EXPECT_TRUE(Segments(h.idx).empty());
  // A transform moves the inside point.
  JsMat3 m{};
  m.m[0][0] = m.m[1][1] = m.m[2][2] = 1.0;
  // The fourth column holds the shift, here 5 in x over an identity matrix, so (1,1) becomes
  // (6,1).
  m.m[0][3] = 5.0;
  EXPECT_EQ(Msg(h.idx, kOmMethodXform, reinterpret_cast<uintptr_t>(&m)), 0);
  EXPECT_EQ(Rec(h.idx)->inPt[0], 6.0);
  EXPECT_EQ(Rec(h.idx)->inPt[1], 1.0);
  // Display maintenance: -3 a placeholder in place of a cleared index, -6
  // the display object deleted, -2 the index cleared.
  const int disp = Rec(h.idx)->disp;
  int code = -6;
  EXPECT_EQ(Msg(h.idx, kOmMethodZeroDisp, reinterpret_cast<uintptr_t>(&code)), 0);
  EXPECT_EQ(Head(disp), nullptr);
  EXPECT_EQ(Rec(h.idx)->disp, kCdDispIdxCleared);
  // This code follows -6 on purpose: the placeholder is made where the index is in the cleared
  // state.
  code = -3;
  EXPECT_EQ(Msg(h.idx, kOmMethodZeroDisp, reinterpret_cast<uintptr_t>(&code)), 0);
  ASSERT_GE(Rec(h.idx)->disp, 1);
  EXPECT_EQ(Head(Rec(h.idx)->disp)->classId, kOmClassNull);
  code = -2;
  EXPECT_EQ(Msg(h.idx, kOmMethodZeroDisp, reinterpret_cast<uintptr_t>(&code)), 0);
  EXPECT_EQ(Rec(h.idx)->disp, kCdDispIdxCleared);
}

TEST_F(HatchTest, SaveAndLoadKeepTheRecord) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(), &h), 0);
  const JsCdHatch before = *Rec(h.idx);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(Bin(), &bytes, &size), 0);
  JsObjBin* back = nullptr;
  // The open bin is renamed once the bytes are taken, so it no longer bears the name it had at the
  // save when the copy is loaded.
  std::strcat(Bin()->name, "~");
  ASSERT_EQ(OmBinLoadMem(bytes, size, "hatch.bin", &back), 0);
  // The bytes are freed before the loaded bin is read, so the copy must stand on its own.
  JkMemFree(&bytes);
  JsObjHandle b{h.idx, nullptr, 0};
  // Objects keep their indices through a save and load, so the hatch is found under the same
  // number.
  ASSERT_EQ(OmBinObjGet(back, h.idx, &b), 0);
  const auto* r = static_cast<const JsCdHatch*>(b.obj->record);
  EXPECT_EQ(r->styleId, 7);
  EXPECT_EQ(r->bndGrp, before.bndGrp);
  EXPECT_EQ(r->spacing, before.spacing);
  EXPECT_EQ(r->origin[1], before.origin[1]);
  EXPECT_EQ(r->at.color, before.at.color);
  OmBinClose(&back);
}

TEST_F(HatchTest, RevisionZeroIsGrownWithNoStyle) {
  uint8_t old[kCdHatchSize0] = {};
  JsCdHatch r{};
  r.owner = r.plane = r.assCrvs = r.bndGrp = r.disp = -1;
  r.spacing = 2.5;
  r.pattern = 2;
  // The old layout is the front part of the present one, so a current record cut to kCdHatchSize0
  // bytes serves as a revision 0 record.
  std::memcpy(old, &r, kCdHatchSize0);
  JsOmAddHead head = TestAddHead(old, kCdHatchSize0, OmClassWord(kCdClsHatch, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(JgOm, Bin(), &head, &idx), 0);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(Bin(), &bytes, &size), 0);
  JsObjBin* back = nullptr;
  std::strcat(Bin()->name, "~");
  ASSERT_EQ(OmBinLoadMem(bytes, size, "hatch0.bin", &back), 0);
  JkMemFree(&bytes);
  JsObjHandle b{idx, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(back, idx, &b), 0);
  // No upgrade is called here: loading the bin has already brought the record to the current
  // revision and size.
  EXPECT_EQ(b.obj->revision, kCdHatchRevision);
  EXPECT_EQ(b.obj->size, kCdHatchSize);
  const auto* g = static_cast<const JsCdHatch*>(b.obj->record);
  // The test's own record had style 0, so the -1 comes from the upgrade.
  EXPECT_EQ(g->styleId, -1);
  EXPECT_EQ(g->spacing, 2.5);
  EXPECT_EQ(g->pattern, 2);
  OmBinClose(&back);
}

TEST_F(HatchTest, BoundaryUpdateKeepsTheHatchsModeAndInsidePointFlag) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(), &h), 0);
  const std::vector<int> big = Square(0, 0, 20);
  JsHatchBndInfo bnd{};
  // The hatch was created with mode 0 and no inside point. The update ignores what is asked for
  // here and writes the hatch's own values back into bnd.
  bnd.bndMode = 1;
  bnd.hasInPt = 1;
  // x = 50 lies outside the new square of side 20, so the update would find no loop around this
  // point if it were used.
  bnd.inPt[0] = 50;
  bnd.count = 4;
  bnd.ids = big.data();
  ASSERT_EQ(CdHatchBndCrvsUpd(&h, &bnd), 0);
  EXPECT_EQ(bnd.bndMode, 0);
  EXPECT_EQ(bnd.hasInPt, 0);
  std::vector<int> ass = AssIds(h.idx);
  std::sort(ass.begin(), ass.end());
  EXPECT_EQ(ass, big);
  EXPECT_EQ(BndCount(h.idx), 4);
  // Curves that close nothing: 0 and nothing changes.
  const int grp = Rec(h.idx)->bndGrp;
  const std::vector<int> open{Line(0, 0, 1, 0)};
  bnd.count = 1;
  bnd.ids = open.data();
  // A boundary that closes no loop is not an error for the update, whereas creation answers 1 for
  // an open chain.
  EXPECT_EQ(CdHatchBndCrvsUpd(&h, &bnd), 0);
  EXPECT_EQ(Rec(h.idx)->bndGrp, grp);
  EXPECT_EQ(AssIds(h.idx).size(), 4u);
}

TEST_F(HatchTest, SourceUpdateDropsDeletedSourcesAndRegenerationDeletesAnOrphan) {
  const std::vector<int> sq = Square(0, 0, 10);
  JsObjHandle h{};
  ASSERT_EQ(Create(sq, At(), &h), 0);
  const int idx = h.idx;
  // The answer is 0 while all the sources exist and -1 once deleted ones have been dropped from
  // the list.
  EXPECT_EQ(CdHatchAssCrvsUpd(0, idx), 0);
  ASSERT_EQ(OmDocObjDelIdx(JgOm, Bin(), sq[2]), 0);
  EXPECT_EQ(CdHatchAssCrvsUpd(0, idx), -1);
  std::vector<int> ass = AssIds(idx);
  std::sort(ass.begin(), ass.end());
  EXPECT_EQ(ass, (std::vector<int>{sq[0], sq[1], sq[3]}));
  // The three left close no loop: regeneration deletes the hatch.
  JsObjHandle hh{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hh), 0);
  // Regeneration answers 0 even though it removes the hatch, so a caller cannot tell from the
  // status that the object is gone.
  EXPECT_EQ(CdHatchRegen(&hh), 0);
  EXPECT_EQ(Hatches(), 0);
}

TEST_F(HatchTest, EverySourceDeletedEmptiesTheListAndTheHatchGoes) {
  const std::vector<int> sq = Square(0, 0, 10);
  JsObjHandle h{};
  ASSERT_EQ(Create(sq, At(), &h), 0);
  const int idx = h.idx;
  for (int id : sq) ASSERT_EQ(OmDocObjDelIdx(JgOm, Bin(), id), 0);
  EXPECT_EQ(CdHatchAssCrvsUpd(0, idx), -1);
  EXPECT_TRUE(AssIds(idx).empty());
  JsObjHandle hh{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hh), 0);
  EXPECT_EQ(CdHatchRegen(&hh), 0);
  // The handle is set to -1 with the deletion, which is how the caller learns of it.
  EXPECT_EQ(hh.idx, -1);
  EXPECT_EQ(Hatches(), 0);
}

TEST_F(HatchTest, RegenerationRebuildsFromMovedSources) {
  const std::vector<int> sq = Square(0, 0, 10);
  JsObjHandle h{};
  ASSERT_EQ(Create(sq, At(), &h), 0);
  const int grp = Rec(h.idx)->bndGrp;
  auto ofClass = [&](int cls) {
    int n = 0;
    for (int i = 1; i < 400; ++i) n += Head(i) && Head(i)->classId == cls;
    return n;
  };
  const int lineCls = Head(sq[0])->classId;
  // Four sources and the hatch's own four copies of them.
  ASSERT_EQ(ofClass(lineCls), 8);
  ASSERT_EQ(CdHatchRegen(&h), 0);
  // The old boundary curves went with their group.
  EXPECT_EQ(ofClass(lineCls), 8);
  EXPECT_GE(Rec(h.idx)->bndGrp, 1);
  EXPECT_NE(Rec(h.idx)->bndGrp, grp);
  EXPECT_EQ(BndCount(h.idx), 4);
  // A source that is no curve: the build fails and the hatch stays.
  JsObjHandle null{};
  // An object of the null class exists, so it is not dropped as a deleted source, but it yields no
  // curve.
  ASSERT_EQ(OmDocNullCreate(JgOm, Bin(), 0, 0, &null), 0);
  const int ids[2] = {sq[0], null.idx};
  ASSERT_EQ(CdHatchAssCrvsSet(h.idx, 2, ids), 0);
  const int grp2 = Rec(h.idx)->bndGrp;
  // This failure differs from sources that merely close no loop: there the hatch is deleted with
  // status 0, here the status is 1 and both hatch and boundary stay.
  EXPECT_EQ(CdHatchRegen(&h), 1);
  EXPECT_EQ(Hatches(), 1);
  EXPECT_EQ(Rec(h.idx)->bndGrp, grp2);
}

TEST_F(HatchTest, DisplayRebuildsAPlaceholder) {
  JsObjHandle h{};
  ASSERT_EQ(Create(Square(0, 0, 10), At(), &h), 0);
  JsHatAtInfo at = At(2.0);
  ASSERT_EQ(CdHatchAtSet(&h, kCdHatchAtSpacing, &at), 0);
  ASSERT_TRUE(Segments(h.idx).empty());
  EXPECT_EQ(Msg(h.idx, kOmMethodDisp), 0);
  // Lines now lie at y = 0.5, 2.5, 4.5, 6.5 and 8.5.
  EXPECT_EQ(Segments(h.idx).size(), 5u);
}

// A stand-in of the view's projection: the curve's ends into a 2D line
// (a curve ending at x = 99 is dropped).
TEST_F(HatchTest, ThreeDimensionalCurvesOfAViewTableAreBroughtIntoTheViewsPlane) {
  // Makes a three-dimensional line at z = 5. The curve is released once the geometry object is
  // made, and the object's index is what the test goes on with.
  auto line3 = [&](double x0, double y0, double x1, double y1) {
    const JsPoint a{x0, y0, 5}, b{x1, y1, 5};
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(MakeLine(&a, &b, 3, &c), 0);
    int idx = -1;
    EXPECT_EQ(CdGeomCreate(kCdGeomCurve, c, &JgCdWireAt, &idx), 0);
    JkCrvFree(&c);
    return idx;
  };
  const std::vector<int> ids{line3(0, 0, 4, 0), line3(4, 0, 4, 4), line3(4, 4, 0, 4), line3(0, 4, 0, 0)};
  // Curves of an object that is no drawing view cannot be brought into its
  // plane: nothing is made.
  auto add = [&](void* rec, size_t bytes) {
    JsOmAddHead head = TestAddHead(rec, bytes, OmClassWord(kCdView3Class, kCdView3Revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
    return idx;
  };
  // The object gets the class word of a view, but its record is one word long instead of a
  // JsView3.
  int32_t word = 0;
  const int notView = add(&word, sizeof word);
  // The table runs parallel to the ids, with one view index for each curve.
  int32_t views[4] = {notView, notView, notView, notView};
  JsHatchBndInfo bnd{};
  bnd.count = 4;
  bnd.ids = ids.data();
  bnd.views = views;
  const JsHatAtInfo at = At();
  JsObjHandle h{};
  EXPECT_EQ(CdHatchCreate(&bnd, &at, -1, &h), 1);
  EXPECT_EQ(Hatches(), 0);
  // A view at z 0 takes the square at z 5 into its plane.
  JsView3 view{};
  view.type = kCdV3TypeProjFirst;
  view.scale = 1.0;
  const int v = add(&view, sizeof view);
  // bnd already points at this table, so rewriting the entries is enough for the second creation
  // to use the real view.
  for (int32_t& w : views) w = v;
  ASSERT_EQ(CdHatchCreate(&bnd, &at, -1, &h), 0);
  ASSERT_GE(h.idx, 1);
  EXPECT_EQ(AssIds(h.idx).size(), 4u);
  // The square has side 4, so the lines lie at y = 0.5, 1.5, 2.5 and 3.5.
  EXPECT_EQ(Segments(h.idx).size(), 4u);
}

}  // namespace
