// Broken views: the clip object of a view's breaks, the limits a view keeps
// after a break and after all of them, its unbroken limits, the carry of a
// point over one break, the outline points and the location offset of an
// older-form broken view. The view of most cases has one vertical break
// from x 40 to x 60 (scale 1, origin 0), gap 4, limits box 0..200 x 0..100.
#include <gtest/gtest.h>

#include <vector>

#include "V3BrkFixture.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "curve/CdLine2.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3BrkClip.h"
#include "drawview/CdV3BrkLim.h"
#include "drawview/CdViewClip.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"

namespace {

using namespace v3brk_test;

using Box = std::vector<double>;

// Everything here follows one rule: closing a break moves what lies beyond it towards the near
// side by the strip's width less the gap. The first tests check it on bare arrays, where a break
// is its line's points followed by the offset to the far line. The fixture's tests then check it
// on views, through stored limits, clip objects, cut curves and outlines. Limits are x min, x max,
// y min, y max, compared within 1e-9. Clip contexts, lists and point arrays handed back by a call
// are released by the test.
void ExpectBox(const double* got, const Box& want) {
  for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << "entry " << k;
}

TEST(CdV3BrkLnGetClipLim, TheFarSideClosesToTheGapOfAtLeastOne) {
  // The line x = 0 with its copy 5 to the right, so the strip is 5 wide.
  const double st[2] = {0, 0}, ed[2] = {0, 10}, off[2] = {5, 0};
  struct Case {
    double gap;
    Box want;
  } cases[] = {{1.0, {-10, 16, 0, 10}}, {0.5, {-10, 16, 0, 10}}, {3.0, {-10, 18, 0, 10}}};
  // The far side 20 moves in by 5 less the gap: 20 - 4 = 16 for gap 1 and 20 - 2 = 18 for gap 3. A
  // gap of 0.5 is raised to 1 and gives 16 again.
  for (const Case& c : cases) {
    double lim[4] = {};
    ASSERT_EQ(CdV3BrkLnGetClipLim(st, ed, off, c.gap, 0.0, -10, 20, 0, 10, lim), 0) << c.gap;
    ExpectBox(lim, c.want);
  }
  double lim[4] = {7, 7, 7, 7};
  // st is (0, 0), so as an offset it gives a strip without width or direction; the call fails and
  // the sevens have to survive.
  EXPECT_EQ(CdV3BrkLnGetClipLim(st, ed, st, 1.0, 0.0, -10, 20, 0, 10, lim), 1);
  ExpectBox(lim, {7, 7, 7, 7});
}

// Two points could be a line without its offset. The point stays as it was, but the strip flag is
// still reset to 0.
TEST(CdV3BrkLim, APointNeedsABreakOfThreePoints) {
  const double pts[] = {0, 0, 5, 0}, gv[2] = {1, 0}, s[2] = {-4, 0};
  double p[2] = {8, 3};
  int in = 5;
  EXPECT_EQ(CdV3BrkPntToBroken(0, 2, pts, gv, s, 1, p, &in), 1);
  EXPECT_EQ(p[0], 8.0);
  EXPECT_EQ(in, 0);
}

TEST(CdV3BrkLim, APointCarriedIntoTheBrokenViewAndBack) {
  // The break x = 0 from (0, 0) to (0, 10), offset (5, 0), gap 1.
  const double pts[] = {0, 0, 0, 10, 5, 0}, gv[2] = {1, 0}, s[2] = {-4, 0};
  struct Case {
    double x, y;
    double wx;  // after the carry
    // Beyond the strip 8 becomes 4, and before the line -1 stays. Inside it 2 is held at the gap's
    // edge 1 and flagged, while 0.5 lies within the gap and stays unflagged.
    int inStrip;
  } cases[] = {{8, 3, 4, 0}, {-1, 3, -1, 0}, {2, 3, 1, 1}, {0.5, 3, 0.5, 0}};
  for (const Case& c : cases) {
    double p[2] = {c.x, c.y};
    int in = -1;
    ASSERT_EQ(CdV3BrkPntToBroken(0, 3, pts, gv, s, 1, p, &in), 0) << c.x;
    EXPECT_NEAR(p[0], c.wx, 1e-9) << c.x;
    EXPECT_EQ(p[1], c.y) << c.x;
    EXPECT_EQ(in, c.inStrip) << c.x;
  }
  double p[2] = {4, 3};
  // No shift is passed here, so the 4 has to come from the offset 5 less the gap vector's 1: 4
  // goes back to 8.
  ASSERT_EQ(CdV3BrkPntFromBroken(0, 3, pts, gv, p), 0);
  EXPECT_NEAR(p[0], 8.0, 1e-9);
  double before[2] = {-1, 3};
  ASSERT_EQ(CdV3BrkPntFromBroken(0, 3, pts, gv, before), 0);
  EXPECT_EQ(before[0], -1.0);
}

TEST(CdV3BrkLim, ABoxCarriedBackOverABreak) {
  const double pts[] = {0, 0, 0, 10, 5, 0};
  // The result of the gap 1 case of the limits test above; undoing the break has to give x max 20
  // again.
  const double box[4] = {-10, 16, 0, 10};
  double out[4] = {};
  ASSERT_EQ(CdV3BrkUndoLim(3, pts, 1.0, box, out), 0);
  ExpectBox(out, {-10, 20, 0, 10});
  EXPECT_EQ(CdV3BrkUndoLim(2, pts, 1.0, box, out), 1);
}

TEST(CdV3BrkRayIsect, CrossesTheBreakLine) {
  const double pts[] = {0, 0, 0, 10, 5, 0}, a[2] = {-5, 3}, b[2] = {5, 3};
  int n = 0;
  double *ts = nullptr, *ps = nullptr;
  ASSERT_EQ(CdV3BrkRayIsect(a, b, 0, 3, pts, &n, &ts, &ps), 0);
  // An ASSERT, because the arrays are read at index 0 next.
  ASSERT_EQ(n, 1);
  // The ray runs from x -5 to 5 and meets the line x = 0 half way, so the parameter is 0.5 of its
  // length.
  EXPECT_NEAR(ts[0], 0.5, 1e-9);
  EXPECT_NEAR(ps[0], 0.0, 1e-9);
  EXPECT_NEAR(ps[1], 3.0, 1e-9);
  // The call allocates both arrays, and the caller frees them.
  JkMemFree(&ts);
  JkMemFree(&ps);
}

class BrkClip : public V3Brk {
 protected:
  void SetUp() override {
    V3Brk::SetUp();
    CdPnt3ClassSetup();
  }
  // xs holds two x values for each break, its near and far line, so four values make two breaks.
  int Broken(const std::vector<double>& xs = {40, 60}) {
    const int v = View(1.0, 0, 0, xs);
    V(v)->lim[0] = 0, V(v)->lim[1] = 200, V(v)->lim[2] = 0, V(v)->lim[3] = 100;
    return v;
  }
  // Four different limits, so that a swapped pair shows up in the result.
  int Plain() {
    const int v = RawView(kCdV3TypeProjFirst);
    V(v)->scale = 1.0;
    V(v)->lim[0] = 1, V(v)->lim[1] = 2, V(v)->lim[2] = 3, V(v)->lim[3] = 4;
    return v;
  }
  int Pnt3(double x, double y) {
    JsCdPnt3 d{};
    d.p[0] = x, d.p[1] = y;
    int idx = -1;
    EXPECT_EQ(CdPnt3Create(&d, nullptr, &idx), 0);
    return idx;
  }
};

TEST_F(BrkClip, TheUnbrokenLimitsAreTheFirstBreaksBox) {
  JsObjHandle plain = H(Plain()), broken = H(Broken());
  double box[4];
  // None of the four nines comes back: a view without breaks answers with its own limits.
  ASSERT_EQ(CdV3GetOrgLim(&plain, 9, 9, 9, 9, box), 0);
  ExpectBox(box, {1, 2, 3, 4});
  // Now the first break's box says 150 while the view's own limit still says 200, which shows
  // where the result is taken from.
  B(Members(V(broken.idx)->brkGrp)[0])->box[1] = 150;
  ASSERT_EQ(CdV3GetOrgLim(&broken, 9, 9, 9, 9, box), 0);
  ExpectBox(box, {0, 150, 0, 100});
}

TEST_F(BrkClip, EachBreakStoresTheLimitsInForceBeforeIt) {
  JsObjHandle v = H(Broken({40, 60, 120, 140}));
  const std::vector<int> b = Members(V(v.idx)->brkGrp);
  ASSERT_EQ(CdV3UpdBrkLim(&v, 0, 200, 0, 100), 0);
  ExpectBox(B(b[0])->box, {0, 200, 0, 100});
  // 200 - (20 - 4) = 184: the second break starts from limits that the first has already
  // shortened, so the boxes depend on the order of the breaks.
  ExpectBox(B(b[1])->box, {0, 184, 0, 100});  // the first strip of 20 closed to 4
  JsObjHandle plain = H(Plain());
  EXPECT_EQ(CdV3UpdBrkLim(&plain, 0, 200, 0, 100), 0);
}

TEST_F(BrkClip, TheLimitsAfterTheBreaks) {
  JsObjHandle plain = H(Plain()), v = H(Broken());
  double box[4];
  // Without breaks the call still returns 0, but minimum lies above maximum; a caller has to check
  // for that before using the box.
  ASSERT_EQ(CdV3CalViewLim(&plain, 0, 200, 0, 100, box), 0);
  EXPECT_GT(box[0], box[1]);  // empty
  EXPECT_GT(box[2], box[3]);
  ASSERT_EQ(CdV3CalViewLim(&v, 0, 200, 0, 100, box), 0);
  ExpectBox(box, {0, 184, 0, 100});
}

TEST_F(BrkClip, TheClipObjectHasABoundaryPerBreak) {
  JsObjHandle plain = H(Plain()), v = H(Broken({40, 60, 120, 140}));
  JsClipCtx clip{};
  // No breaks, no clip object: the call returns 1 and leaves the context without a boundary list.
  EXPECT_EQ(CdV3GetBrkClipObj(&plain, 0, 0, 3, kCdV3BrkLimNone, nullptr, &clip), 1);
  EXPECT_EQ(clip.first, nullptr);
  ASSERT_EQ(CdV3GetBrkClipObj(&v, 1, 0, 3, kCdV3BrkLimNone, nullptr, &clip), 0);
  // Mode and noOwn are the 3 and the 1 passed in, carried over unchanged.
  EXPECT_EQ(clip.mode, 3);
  EXPECT_EQ(clip.viewWord, v.idx);
  EXPECT_EQ(clip.noOwn, 1);
  ASSERT_NE(clip.first, nullptr);
  ASSERT_EQ(clip.first->count, 2);
  const auto* b = static_cast<const JsClipBnd*>(clip.first->data);
  EXPECT_EQ(b[0].kind, kCdClipBrkStrip);
  // The size is the gap left open, not the strip's width of 20.
  EXPECT_EQ(b[0].size, 4.0);
  EXPECT_EQ(b[0].ncrv, 2);
  EXPECT_NE(b[0].isects, nullptr);
  // A point beyond both breaks moves back by both closed strips (the second
  // break lies where the first leaves it: 150 lands in its strip).
  double p[2] = {170, 50};
  int r = 0;
  ASSERT_EQ(CdClipPntTest(p, &clip, &r), 0);
  EXPECT_EQ(r, 1);
  // Each strip closes by 20 - 4 = 16, so 170 - 32 = 138. The test writes the moved point back into
  // p.
  EXPECT_NEAR(p[0], 138, 1e-9);
  double cut[2] = {150, 50};
  // 150 moves to 134 past the first break, which lies between 120 and 140, so it is cut.
  ASSERT_EQ(CdClipPntTest(cut, &clip, &r), 0);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(CdClipPurge(&clip), 0);
}

TEST_F(BrkClip, CurvesAreCutAtTheBreaksOrKeptWithoutThem) {
  JsObjHandle plain = H(Plain()), v = H(Broken());
  JsListObj* list = nullptr;
  EXPECT_EQ(CdV3BrkClipCrvs(&v, &list, nullptr), 1);  // an empty list
  // A level line from x 10 to 100, right across the strip from 40 to 60.
  const double e[6] = {10, 50, 0, 100, 50, 0};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, e, 0.0, &c), 0);
  ASSERT_EQ(JkListSet(list, 0, &c), 0);
  EXPECT_EQ(CdV3BrkClipCrvs(&plain, &list, nullptr), 1);
  ASSERT_EQ(list->count, 1);
  // On status 1 the list keeps the very same curve, so the next call can still cut it.
  EXPECT_EQ(static_cast<JsNurbCurv**>(list->data)[0], c);  // kept
  ASSERT_EQ(CdV3BrkClipCrvs(&v, &list, nullptr), 0);
  ASSERT_EQ(list->count, 2);
  auto** pieces = static_cast<JsNurbCurv**>(list->data);
  JsPoint a{}, b{};
  ASSERT_EQ(JkCrvEvalPnt(pieces[1], pieces[1]->kv.t0, &a), 0);
  ASSERT_EQ(JkCrvEvalPnt(pieces[1], pieces[1]->kv.t1, &b), 0);
  // The part from 60 to 100 is moved by 16, to 44 and 84.
  EXPECT_NEAR(a.x, 44, 1e-9);
  EXPECT_NEAR(b.x, 84, 1e-9);
  // The list holds pointers to the curves, so these are freed first, while its data can still be
  // read.
  for (int i = 0; i < list->count; ++i) JkCrvFree(&pieces[i]);
  JkListDel(&list);
}

TEST_F(BrkClip, ThePointsOfABreakLineGroup) {
  int a = -1, b = -1;
  // The lines meet at (0, 5), which has to appear once in the result: three points, not four.
  const double l1[4] = {0, 0, 0, 5}, l2[4] = {0, 5, 0, 10};
  ASSERT_EQ(CdLine2Create(l1, nullptr, 0, &a), 0);
  ASSERT_EQ(CdLine2Create(l2, nullptr, 0, &b), 0);
  const int g = Group({a, b});
  int n = 0;
  double* p = nullptr;
  ASSERT_EQ(CdV3BrkLnGetBrkLnPnts(g, nullptr, &n, &p), 0);
  EXPECT_EQ(std::vector<double>(p, p + 2 * n), (std::vector<double>{0, 0, 0, 5, 0, 10}));
  JkMemFree(&p);
  const double off[2] = {5, 0};
  ASSERT_EQ(CdV3BrkLnGetBrkLnPnts(g, off, &n, &p), 0);
  // The offset comes last, which gives the layout of line points and offset that the array
  // functions above take.
  EXPECT_EQ(std::vector<double>(p, p + 2 * n), (std::vector<double>{0, 0, 0, 5, 0, 10, 5, 0}));
  JkMemFree(&p);
  EXPECT_EQ(CdV3BrkLnGetBrkLnPnts(Group({}), nullptr, &n, &p), 1);
  // Nothing is allocated for an empty group, so there is nothing to free.
  EXPECT_EQ(p, nullptr);
}

TEST_F(BrkClip, TheOutlineOfAViewWithoutBreaksIsItsBoxWidened) {
  JsObjHandle plain = H(Plain());
  JsListObj* list = nullptr;
  ASSERT_EQ(CdV3BrkEdgePnts(&plain, &list), 0);
  ASSERT_EQ(list->count, 4);
  const auto* p = static_cast<const double*>(list->data);
  // The box 1..2 by 3..4 widened by 20 on each side, as corners anticlockwise from the lower left.
  EXPECT_EQ(std::vector<double>(p, p + 8), (std::vector<double>{-19, -17, 22, -17, 22, 24, -19, 24}));
  JkListDel(&list);
  JsObjHandle v = H(Broken());
  ASSERT_EQ(CdV3BrkEdgePnts(&v, &list), 0);
  // Two halves each for top and bottom and two whole sides are six segments, stored by both ends:
  // 12 points, not a ring of corners as before.
  EXPECT_EQ(list->count, 12);  // the top and bottom edges cut in two, the sides whole
  JkListDel(&list);
}

TEST_F(BrkClip, TheLocationOffsetOfAnOlderBrokenView) {
  const int v = RawView(kCdV3TypeDetail);
  V(v)->bndKind = 4;
  V(v)->scale = 1.0;
  // The mean of the three points is (2, 2), whereas the middle of their box would be (2, 3); the
  // expected offset is thus the mean.
  V(v)->defGrp = Group({Pnt3(0, 0), Pnt3(4, 0), Pnt3(2, 6)});
  JsObjHandle h = H(v);
  struct Case {
    int version;
    // The version decides: 1704 still takes the offset, 1705 has none.
    double x, y;
  } cases[] = {{1705, 0, 0}, {1704, 2, 2}};
  for (const Case& c : cases) {
    V(v)->version = c.version;
    double off[2] = {9, 9};
    ASSERT_EQ(CdV3LocOffSet(&h, off), 0);
    EXPECT_DOUBLE_EQ(off[0], c.x) << c.version;
    EXPECT_DOUBLE_EQ(off[1], c.y) << c.version;
  }
  JsObjHandle plain = H(Plain());
  double off[2] = {9, 9};
  ASSERT_EQ(CdV3LocOffSet(&plain, off), 0);
  // A view of another form gets a written zero, not the 9 left in place.
  EXPECT_EQ(off[0], 0.0);
}

TEST_F(BrkClip, AGroupClippedByARectangleIsReplacedByThePieces) {
  int a = -1, b = -1, c = -1;
  // Against the rectangle 0..20 by 0..10 the first line is cut at both ends, the second fits whole
  // and the third misses it.
  const double across[4] = {-10, 5, 30, 5}, inside[4] = {2, 2, 4, 4}, outside[4] = {40, 0, 50, 0};
  ASSERT_EQ(CdLine2Create(across, nullptr, 0, &a), 0);
  ASSERT_EQ(CdLine2Create(inside, nullptr, 0, &b), 0);
  ASSERT_EQ(CdLine2Create(outside, nullptr, 0, &c), 0);
  const int old = Group({a, b, c});
  // The group index is passed in and out, so the old one is kept to check that the group is gone.
  int g = old;
  JsObjHandle v = H(Broken());
  ASSERT_EQ(CdV3BrkLnClipByBond(&v, 0, 20, 0, 10, &g), 0);
  EXPECT_NE(g, old);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), old), -1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), a), -1);  // the old members go with their group
  const std::vector<int> m = Members(g);
  // The line outside leaves no piece. The ASSERT guards m[1] below.
  ASSERT_EQ(m.size(), 2u);
  JsObjHandle h0 = H(m[0]), h1 = H(m[1]);
  const auto* l0 = static_cast<const JsCdLine2*>(h0.obj->record);
  const auto* l1 = static_cast<const JsCdLine2*>(h1.obj->record);
  EXPECT_NEAR(l0->p0[0], 0, 1e-9);
  EXPECT_NEAR(l0->p1[0], 20, 1e-9);
  EXPECT_NEAR(l1->p0[0], 2, 1e-9);
}

TEST_F(BrkClip, TheRegionOfTheEarlierBreaksIsTheirGaps) {
  JsObjHandle v = H(Broken({40, 60, 120, 140}));
  JsListObj* list = nullptr;
  ASSERT_EQ(CdV3BrkLnList(&v, kCdV3BrkSheet, &list), 0);
  JsClipCtx clip{};
  EXPECT_EQ(CdV3BrkPrevBnd(list, 0, &clip), 1);  // the first break has none before it
  // Only the breaks before the given index count, so index 1 gives one boundary, and it goes into
  // the second list, not the first.
  ASSERT_EQ(CdV3BrkPrevBnd(list, 1, &clip), 0);
  ASSERT_NE(clip.second, nullptr);
  ASSERT_EQ(clip.second->count, 1);
  const auto* b = static_cast<const JsClipBnd*>(clip.second->data);
  EXPECT_EQ(b->kind, kCdClipOutline);
  EXPECT_EQ(b->ncrv, 4);  // the line, its copy at the gap and the two ends
  struct Case {
    double x;
    // The gap runs from 40 to 44, so 42 is refused. 50 was inside the open strip but lies beyond
    // the closed gap, and passes.
    int res;
  } cases[] = {{42, -1}, {39, 1}, {50, 1}};
  for (const Case& c : cases) {
    double p[2] = {c.x, 50};
    int r = 0;
    ASSERT_EQ(CdClipPntTest(p, &clip, &r), 0);
    EXPECT_EQ(r, c.res) << c.x;
    // Unlike a strip, an outline only tests the point and does not move it.
    EXPECT_EQ(p[0], c.x) << c.x;
  }
  CdClipPurge(&clip);
  JkListDel(&list);
}

TEST_F(BrkClip, AnOlderBrokenViewTakesItsBreakFromItsBoundaryPoints) {
  // An unbroken base of scale 2 at (10, 0) and the older-form view on it.
  const int base = RawView(kCdV3TypeProjFirst);
  V(base)->scale = 2.0;
  V(base)->origin[0] = 10.0;
  V(base)->lim[0] = 10, V(base)->lim[1] = 210, V(base)->lim[2] = 0, V(base)->lim[3] = 100;
  const int v = RawView(kCdV3TypeDetail, base);
  V(v)->bndKind = 4;
  V(v)->scale = 1.0;
  V(v)->version = 2000;
  V(v)->lim[0] = 0, V(v)->lim[1] = 100, V(v)->lim[2] = 0, V(v)->lim[3] = 50;
  JsObjHandle h = H(v);
  double box[4];
  // There are no boundary points yet, hence no break, and the view's own limits come back, not
  // those of its base.
  ASSERT_EQ(CdV3GetOrgLim(&h, 9, 9, 9, 9, box), 0);
  ExpectBox(box, {0, 100, 0, 50});
  // Two points sharing y: vertical break lines at x 40 and 60, the strip
  // their distance wide.
  V(v)->defGrp = Group({Pnt3(40, 0), Pnt3(60, 0)});
  JsClipCtx clip{};
  ASSERT_EQ(CdV3GetBrkClipObj(&h, 0, 0, 0, kCdV3BrkLimNone, nullptr, &clip), 0);
  ASSERT_EQ(clip.first->count, 1);
  const auto* b = static_cast<const JsClipBnd*>(clip.first->data);
  EXPECT_EQ(b->kind, kCdClipBrkStrip);
  // The strip is 60 - 40 = 20 wide and the gap is just as wide, so the shift is 20 - 20 = 0.
  EXPECT_DOUBLE_EQ(b->size, 20.0);
  double in[2] = {50, 25}, out[2] = {70, 25};
  int r = 0;
  ASSERT_EQ(CdClipPntTest(in, &clip, &r), 0);
  EXPECT_EQ(r, -1);
  ASSERT_EQ(CdClipPntTest(out, &clip, &r), 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(out[0], 70.0);  // the strip keeps its width: nothing moves
  CdClipPurge(&clip);
  // Points that share neither x nor y, or a single point, make no break.
  for (std::vector<int> pts : {std::vector<int>{Pnt3(40, 0), Pnt3(60, 5)}, std::vector<int>{Pnt3(40, 0)}}) {
    V(v)->defGrp = Group(pts);
    // The context was purged above, so a null list shows that the failed call put nothing into it.
    EXPECT_EQ(CdV3GetBrkClipObj(&h, 0, 0, 0, kCdV3BrkLimNone, nullptr, &clip), 1);
    EXPECT_EQ(clip.first, nullptr);
  }
}

}  // namespace
