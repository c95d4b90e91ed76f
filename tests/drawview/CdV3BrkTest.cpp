// The breaks of a broken view: the points of a break by orientation and
// style, the lines stretched over the view's box, the break list in sheet
// and view units, the shifts an operation causes for the later breaks,
// modify, delete and rescale, and the break lines generated into geometry
// groups, on the break-line objects of the annotation folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "V3BrkFixture.h"
#include "View3Fixture.h"
#include "table/TtBuild.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "curve/CdLine2.h"
#include "curve/CdNcurv.h"
#include "geom/GeomTol.h"
#include "annotobj/CdBreakLine.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3BrkPnts.h"
#include "drawview/CdV3GenBrkln.h"
#include "feature/CdId.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"

namespace {

using view3_test::View3Test;
using namespace v3brk_test;

JsBreakLineInfo Vertical(double x1, double x2, uint8_t style, double gap) {
  JsBreakLineInfo in{};
  in.p1[0] = x1;
  in.p2[0] = x2;
  in.orient = kBrkOrientVertical;
  in.style = style;
  in.gap = gap;
  return in;
}

std::vector<double> Pnts(const JsBreakLineInfo& in, double ymax = 50.0) {
  int n = 0;
  double* p = nullptr;
  EXPECT_EQ(CdV3BrkLnPnts(in, 0.0, 100.0, 0.0, ymax, &n, &p), 0);
  std::vector<double> out(p, p + 2 * n);
  JkMemFree(&p);
  return out;
}

void ExpectPts(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-12) << "coordinate " << k;
}

// The points of a vertical break at x 40 and 60 in the box 0..100 x 0..50,
// by style: the first line from its top to its bottom, then the offset point.
TEST(V3BrkPnts, EachStyleGivesItsExactPoints) {
  struct Case {
    uint8_t style;
    double gap, ymax;
    std::vector<double> want;
  };
  const Case cases[] = {
      {0, 4.0, 50.0, {40, 55, 40, -5, 60, 55}},
      {1, 4.0, 50.0, {40, 55, 40, 27, 41, 26, 39, 24, 40, 23, 40, -5, 60, 55}},
      {2, 6.0, 50.0, {40, 55,   40,   39,   41.5, 37.5, 38.5, 34.5, 40, 33, 40,
                      17, 41.5, 15.5, 38.5, 12.5, 40,   11,   40,   -5, 60, 55}},
      {3, 4.0, 50.0, {40, 55, 37, 40, 40, 25, 43, 10, 40, -5, 60, 55}},
      // The line (20 long) no longer than the gap: the small zig-zag.
      {1, 20.0, 10.0, {40, 15, 45, 10, 35, 0, 40, -5, 60, 15}},
      // Two zig-zags asked on a line shorter than twice the gap: one.
      {2, 12.0, 10.0, {40, 15, 40, 11, 43, 8, 37, 2, 40, -1, 40, -5, 60, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " gap " << c.gap);
    ExpectPts(Pnts(Vertical(40, 60, c.style, c.gap), c.ymax), c.want);
  }
}

TEST(V3BrkPnts, HorizontalAndObliqueBreaksRunOverTheBox) {
  JsBreakLineInfo h = Vertical(0, 0, 0, 4.0);
  h.orient = kBrkOrientHorizontal;
  h.p1[1] = 10.0;
  h.p2[1] = 30.0;
  ExpectPts(Pnts(h), {-5, 10, 105, 10, -5, 30});
  // Along the direction (1, 1) from (10, 0), removing (10, -10): the line
  // through the box, its ends where the line or its offset leaves the box.
  JsBreakLineInfo o = Vertical(0, 0, 0, 4.0);
  o.orient = 2;
  o.p1[0] = 10.0;
  o.dir[0] = o.dir[1] = 1.0;
  o.p2[0] = 20.0;
  o.p2[1] = -10.0;
  ExpectPts(Pnts(o), {75, 65, 5, -5, 85, 55});
  o.dir[0] = o.dir[1] = 0.0;  // no direction: no points
  int n = 7;
  double* p = nullptr;
  EXPECT_EQ(CdV3BrkLnPnts(o, 0, 100, 0, 50, &n, &p), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(p, nullptr);
}

TEST(V3BrkPnts, ALineCrossesTheEnlargedBox) {
  double f[2], s[2];
  const double a[2] = {10, 20}, right[2] = {30, 20}, up[2] = {10, 40};
  ASSERT_EQ(CdV3BrkLnIsctLine(0, 100, 0, 50, 5, a, right, f, s), 0);  // along the top edge: left, right
  EXPECT_EQ(f[0], -5.0);
  EXPECT_EQ(f[1], 20.0);
  EXPECT_EQ(s[0], 105.0);
  ASSERT_EQ(CdV3BrkLnIsctLine(0, 100, 0, 50, 5, a, up, f, s), 0);  // along the left edge: top, bottom
  EXPECT_EQ(f[1], 55.0);
  EXPECT_EQ(s[1], -5.0);
  // Through the corners: each corner once, the first two distinct.
  const double o[2] = {0, 0}, diag[2] = {100, 100};
  ASSERT_EQ(CdV3BrkLnIsctLine(0, 100, 0, 100, 0, o, diag, f, s), 0);
  EXPECT_EQ(f[0], 100.0);
  EXPECT_EQ(f[1], 100.0);
  EXPECT_EQ(s[0], 0.0);
  EXPECT_EQ(s[1], 0.0);
  const double far[2] = {500, 0}, far2[2] = {500, 10};
  EXPECT_EQ(CdV3BrkLnIsctLine(0, 100, 0, 50, 5, far, far2, f, s), 1);  // misses
  EXPECT_EQ(CdV3BrkLnIsctLine(0, 100, 0, 50, 5, a, a, f, s), 1);       // no line
}

TEST(V3BrkPnts, ZigZagsAndCurvesRefuseWhatTheyCannotShape) {
  double* p = nullptr;
  int n = 0;
  EXPECT_EQ(CdV3BrkAddZigZagPts(1, 4.0, &n, &p), 1);
  const double flat[] = {1, 1, 1, 1, 5, 1};
  ASSERT_EQ(JkMemDup(sizeof(flat), flat, &p), 0);
  n = 3;
  ASSERT_EQ(CdV3BrkAddZigZagPts(1, 4.0, &n, &p), 0);  // a line without length keeps its points
  EXPECT_EQ(n, 3);
  EXPECT_EQ(p[4], 5.0);
  JkMemFree(&p);
  const double s[2] = {3, 3};
  EXPECT_EQ(CdV3BrkCrvPnts(s, s, &n, &p), 1);
  EXPECT_EQ(p, nullptr);
  JsV3BrkCtrPnts ctr{};
  const double e[2] = {3, 13};
  ASSERT_EQ(CdV3BrkCrvGetCtrPnt(s, e, &ctr), 0);
  EXPECT_EQ(ctr.count, 5);
  EXPECT_EQ(ctr.dim, 2);
  EXPECT_NEAR(ctr.pts[2], 3.5, 1e-12);  // start + 0.25 L u + 0.05 L (u.y, -u.x)
  EXPECT_NEAR(ctr.pts[3], 5.5, 1e-12);
  JkMemFree(&ctr.pts);
  JsBreakLineInfo c = Vertical(40, 60, kBrkStyleCurved, 4.0);
  EXPECT_EQ(CdV3BrkLnPnts(c, 0, 100, 0, 50, nullptr, &p), 1);
}

TEST(V3BrkPnts, ALineBesideTheBoxDoesNotCrossIt) {
  const double beside[] = {140, 55, 140, -5, 150, 55};
  const double across[] = {40, 55, 40, -5, 60, 55};
  EXPECT_EQ(CdV3ChkLim(3, beside, 0, 100, 0, 50), 1);
  EXPECT_EQ(CdV3ChkLim(3, across, 0, 100, 0, 50), 0);
}

// View units (40, 0) to (60, 0), scale 2, gap 4 on the sheet.
TEST_F(V3Brk, TheShiftOfEachOperation) {
  const int v = View(2.0, 0.0, 0.0, {40, 60});
  JsObjHandle b = H(Members(V(v)->brkGrp)[0]);
  struct Case {
    int mode, op;
    double value, sx;
  };
  const Case cases[] = {{1, 0, 0, -18}, {1, 4, 10, -3}, {1, 5, 0, 18}, {1, 1, 3, -3},
                        {1, 2, 3, 3},   {1, 3, 3, 0},   {0, 0, 0, -36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " op " << c.op);
    double g[2] = {9, 9}, s[2] = {9, 9};
    ASSERT_EQ(CdV3BrkLnShiftGet(&b, c.mode, c.op, c.value, g, s), 0);
    EXPECT_DOUBLE_EQ(g[0], c.mode == 1 ? 2.0 : 4.0);
    EXPECT_EQ(g[1], 0.0);
    EXPECT_DOUBLE_EQ(s[0], c.sx);
    EXPECT_EQ(s[1], 0.0);
  }
  B(b.idx)->p2[0] = 40.0;  // coincident positions: nothing
  double g[2] = {9, 9}, s[2] = {9, 9};
  ASSERT_EQ(CdV3BrkLnShiftGet(&b, 1, 0, 0, g, s), 0);
  EXPECT_EQ(g[0], 0.0);
  EXPECT_EQ(s[0], 0.0);
  V(v)->scale = 0.0;  // no scale: refused, both zero
  EXPECT_EQ(CdV3BrkLnShiftGet(&b, 1, 0, 0, g, s), 1);
  EXPECT_EQ(s[0], 0.0);
}

TEST_F(V3Brk, TheListInSheetAndViewUnits) {
  const int v = View(2.0, 10.0, 20.0, {40, 60, 100, 120});
  std::vector<JsV3BrkRec> sheet = List(v, kCdV3BrkSheet);
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0].brk, static_cast<uint32_t>(Members(V(v)->brkGrp)[0]));
  EXPECT_EQ(sheet[0].info.p1[0], 90.0);
  EXPECT_EQ(sheet[0].info.p1[1], 20.0);
  EXPECT_EQ(sheet[1].info.p2[0], 250.0);
  EXPECT_EQ(sheet[0].info.gap, 4.0);
  std::vector<JsV3BrkRec> view = List(v, kCdV3BrkView);
  ASSERT_EQ(view.size(), 2u);
  EXPECT_EQ(view[0].info.p1[0], 40.0);
  EXPECT_EQ(view[0].info.gap, 2.0);
  EXPECT_EQ(view[0].info.box[0], -5.0);  // (0 - 10) / 2
  EXPECT_EQ(view[0].info.box[3], 40.0);  // (100 - 20) / 2
  // A break-section view lists its base's breaks in its base's frame.
  const int sect = RawView(kCdV3TypeBrkOut, v);
  V(sect)->scale = 7.0;
  EXPECT_EQ(List(sect, kCdV3BrkSheet)[1].info.p1[0], 210.0);
  // A break line that cannot be read is skipped.
  JsObjHandle plain = TestAddPlain(doc, 500);
  ASSERT_EQ(OmGrpAdd(V(v)->brkGrp, plain.idx), 0);
  EXPECT_EQ(List(v, kCdV3BrkView).size(), 2u);
  // What fails deletes the list.
  JsListObj* l = nullptr;
  ASSERT_EQ(JkListMk(2, kCdV3BrkRecSize, 4, 4, 0, &l), 0);
  const int slot = doc->activeSlot;
  ASSERT_NE(slot, 4);
  EXPECT_EQ(CdV3BrkLnList(&plain, 0, &l), 1);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ(doc->activeSlot, slot);  // the drawing bin only for the call
  V(v)->scale = 0.0;
  EXPECT_TRUE(List(v, kCdV3BrkView, 1).empty());
}

TEST_F(V3Brk, TheBaseChainsOfBreakSectionAndOlderBrokenViews) {
  const int base = RawView(kCdV3TypeProjFirst);
  const int s1 = RawView(kCdV3TypeBrkOut, base);
  const int s2 = RawView(kCdV3TypeBrkOut, s1);
  JsObjHandle h = H(s2), out{};
  ASSERT_EQ(CdV3BrkSectBase(&h, &out), 0);
  EXPECT_EQ(out.idx, base);
  V(s1)->base = s2;  // a loop: given up
  EXPECT_EQ(CdV3BrkSectBase(&h, &out), 1);
  V(s1)->base = -1;
  EXPECT_EQ(CdV3BrkSectBase(&h, &out), 1);
  // Older-form broken views (type 19, boundary kind 4) up to the first that is none.
  const int o1 = RawView(kCdV3TypeDetail, base);
  const int o2 = RawView(kCdV3TypeDetail, o1);
  V(o1)->bndKind = V(o2)->bndKind = 4;
  JsObjHandle ho = H(o2);
  int first = 0;
  ASSERT_EQ(CdV3BrkLnOldFistNotBrkView(&ho, &first), 0);
  EXPECT_EQ(first, base);
  JsObjHandle hb = H(base);
  ASSERT_EQ(CdV3BrkLnOldFistNotBrkView(&hb, &first), 0);
  EXPECT_EQ(first, base);
  V(o1)->base = -1;
  ASSERT_EQ(CdV3BrkLnOldFistNotBrkView(&ho, &first), 0);
  EXPECT_EQ(first, -1);
  V(o1)->base = o2;
  EXPECT_EQ(CdV3BrkLnOldFistNotBrkView(&ho, &first), 1);
  EXPECT_EQ(first, -1);
}

TEST_F(V3Brk, DeletingAndModifyingMoveTheLaterBreaks) {
  // Sheet gap 4 at scale 2: 2 in view units; strips 20 long.
  const int v = View(2.0, 0.0, 0.0, {40, 60, 100, 120});
  const std::vector<int> m = Members(V(v)->brkGrp);
  JsObjHandle last = H(m[1]);
  ASSERT_EQ(CdV3BrkLnMod(&last, 0, 0.0), 0);  // the last break: nothing after it
  EXPECT_EQ(B(m[1])->p1[0], 100.0);
  JsObjHandle first = H(m[0]);
  ASSERT_EQ(CdV3BrkLnMod(&first, 3, 5.0), 0);
  EXPECT_EQ(B(m[1])->p1[0], 100.0);
  EXPECT_EQ(B(m[1])->p2[0], 120.0);
  ASSERT_EQ(CdV3BrkLnDel(&first), 0);  // the later break on the far side moves by L - g = 18
  EXPECT_EQ(B(m[1])->p1[0], 118.0);
  EXPECT_EQ(B(m[1])->p2[0], 138.0);
  EXPECT_EQ(B(m[1])->gap, 4.0);
  EXPECT_EQ(Members(V(v)->brkGrp), std::vector<int>{m[1]});
  JsObjHandle orphan{Brk(v, 1, 2, 4), nullptr, 0};  // not in the view's list
  EXPECT_EQ(CdV3BrkLnMod(&orphan, 0, 0.0), 1);
}

// Under every allocation failure the later break keeps its place or takes
// its whole shift.
TEST_F(V3Brk, AFailedAllocationMovesNothingHalfway) {
  const int v = View(2.0, 0.0, 0.0, {40, 60, 100, 120});
  const std::vector<int> m = Members(V(v)->brkGrp);
  JsObjHandle first = H(m[0]);
  bool failed = false;
  for (long n = 1; n < 50; ++n) {
    SCOPED_TRACE(n);
    B(m[1])->p1[0] = 100.0;
    B(m[1])->p2[0] = 120.0;
    JkMemTestFailAt(n);
    const int st = CdV3BrkLnMod(&first, 0, 0.0);
    JkMemTestFailAt(0);
    EXPECT_EQ(B(m[1])->p1[0], st == 0 ? 118.0 : 100.0);
    EXPECT_EQ(B(m[1])->p2[0], st == 0 ? 138.0 : 120.0);
    if (st == 0) break;
    failed = true;
  }
  EXPECT_TRUE(failed);
}

TEST_F(V3Brk, ABreakTwoAfterNeedsThePointCarriedBack) {
  const int v = View(1.0, 0.0, 0.0, {40, 60, 100, 120, 150, 160});
  JsObjHandle h = H(v);
  const auto list = [&] {
    JsListObj* l = nullptr;
    EXPECT_EQ(CdV3BrkLnList(&h, kCdV3BrkView, &l), 0);
    return l;
  };
  JsListObj* l = list();
  EXPECT_EQ(CdV3BrkLnShiftNext(4, 0, -16, 0, l), 0);  // past the list: nothing
  EXPECT_EQ(CdV3BrkLnShiftNext(1, 3, -16, 0, l), 0);  // operation 3: nothing
  EXPECT_EQ(static_cast<JsV3BrkRec*>(l->data)[1].info.p1[0], 100.0);
  JkListDel(&l);
  l = list();
  ASSERT_EQ(CdV3BrkLnShiftNext(1, 0, -16, 0, l), 0);  // both later breaks lie beyond the first
  const auto* r = static_cast<JsV3BrkRec*>(l->data);
  EXPECT_EQ(r[0].info.p1[0], 40.0);
  EXPECT_EQ(r[1].info.p1[0], 116.0);
  EXPECT_EQ(r[1].info.p2[0], 136.0);
  EXPECT_EQ(r[2].info.p1[0], 166.0);
  EXPECT_EQ(r[2].info.p2[0], 176.0);
  JkListDel(&l);
}

TEST_F(V3Brk, RescalingKeepsTheGapsOnTheSheet) {
  const int one = View(2.0, 0.0, 0.0, {40, 60});
  JsObjHandle h1 = H(one);
  ASSERT_EQ(CdV3ModScl(&h1, -1, 4.0), 0);
  EXPECT_EQ(B(Members(V(one)->brkGrp)[0])->p1[0], 40.0);
  // Gap 4 on the sheet: 2 at scale 2, 1 at scale 4; the second break moves back by 1.
  const int v = View(2.0, 0.0, 0.0, {40, 60, 100, 120});
  JsObjHandle h = H(v);
  ASSERT_EQ(CdV3ModScl(&h, -1, 4.0), 0);
  const std::vector<int> m = Members(V(v)->brkGrp);
  EXPECT_EQ(B(m[0])->p1[0], 40.0);
  EXPECT_EQ(B(m[1])->p1[0], 99.0);
  EXPECT_EQ(B(m[1])->p2[0], 119.0);
  EXPECT_EQ(B(m[1])->gap, 4.0);
  EXPECT_EQ(CdV3ModScl(&h, -1, 0.0), 1);
  EXPECT_EQ(B(m[1])->p1[0], 99.0);
}

TEST_F(V3Brk, TheViewBecomesItsBreakLinesParent) {
  const int v = View(1.0, 0.0, 0.0, {40, 60, 100, 120});
  for (int m : Members(V(v)->brkGrp)) B(m)->owner = -1;
  JsObjHandle h = H(v);
  ASSERT_EQ(CdV3BrkLnUpdPar(&h), 0);
  for (int m : Members(V(v)->brkGrp)) EXPECT_EQ(B(m)->owner, v);
  JsObjHandle plain = TestAddPlain(doc, 500);
  EXPECT_EQ(CdV3BrkLnUpdPar(&plain), 1);
}

class V3GenBrk : public V3Brk {
 protected:
  void SetUp() override { V3Brk::SetUp(); }
  std::vector<double> Line(int group, size_t k) {
    const std::vector<int> m = Members(group);
    if (k >= m.size()) return {};
    JsObjHandle h = H(m[k]);
    const auto* r = static_cast<const JsCdLine2*>(h.obj->record);
    return {r->p0[0], r->p0[1], r->p1[0], r->p1[1]};
  }
  int Gen(int v, JsListObj* trims = nullptr, int full = 0) {
    JsObjHandle h = H(v);
    return CdV3GenBrkln(&h, full, trims, 0.0, 100.0, 0.0, 50.0, nullptr, nullptr, 6);
  }
  // A trim list of n copies of the record.
  static JsListObj* Trims(const JsV3BrkTrim& t, int n = 1) {
    JsListObj* l = nullptr;
    EXPECT_EQ(JkListMk(2, sizeof(JsV3BrkTrim), 1, 1, 0, &l), 0);
    for (int k = 0; k < n; ++k) EXPECT_EQ(JkListSet(l, k, &t), 0);
    return l;
  }
};

TEST_F(V3GenBrk, EachBreakGetsItsThreeLines) {
  const int v = View(1.0, 0.0, 0.0, {40, 60, 80, 90});
  const std::vector<int> m = Members(V(v)->brkGrp);
  B(m[0])->followView = 1;
  const int old = Group({});
  B(m[1])->grp1 = old;  // on the last break: its index is not made again after it goes
  ASSERT_EQ(Gen(v), 0);
  const double t = JgTolPoint;
  // The first break: its second line at its final place (the gap vector).
  ExpectPts(Line(B(m[0])->grp1, 0), {40, 55 + t, 40, -5 - t});
  ExpectPts(Line(B(m[0])->grp2, 0), {44, 55 + t, 44, -5 - t});
  ExpectPts(Line(B(m[0])->grp3, 0), {42, 55 + t, 42, -5 - t});
  // A later break: moved by the removed vector, then back by its translation.
  ExpectPts(Line(B(m[1])->grp2, 0), {84, 55 + t, 84, -5 - t});
  EXPECT_EQ(B(m[0])->layer, 6);  // the caller's layer for a break that follows the view
  EXPECT_EQ(OmBinObjClassIdx(Bin(), old), -1);
  // Each break's attributes and layer pushed onto the curves of its two
  // lines, each a definition border: kind 8 and its position in the group in
  // its label; the centre lines are neither.
  for (int b : m) {
    const int groups[3] = {B(b)->grp1, B(b)->grp2, B(b)->grp3};
    for (int k = 0; k < 3; ++k)
      for (int line : Members(groups[k])) {
        int src = -1;
        const int st = CdIdGet(line, kCdIdKindModel, &src);
        if (k == 2) {
          EXPECT_EQ(st, kCdIdNone);
          continue;
        }
        JsObjHandle ch = H(line);
        const auto* curve = static_cast<const JsCdLine2*>(ch.obj->record);
        EXPECT_EQ(curve->at.color, kBrkColour);
        EXPECT_EQ(curve->layer, B(b)->layer);
        ASSERT_EQ(st, 0);
        const int* w = OmLblPtrIdx(src);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(std::vector<int>(w, w + OmLblLen(w)), (std::vector<int>{-51, -1, -1, 8, 1, 0}));
      }
  }
}

// Under every allocation failure a break has its three groups with their
// lines or none at all, and no line is left outside them.
TEST_F(V3GenBrk, AFailedAllocationLeavesNoStrayLines) {
  const int v = View(1.0, 0.0, 0.0, {40, 60, 80, 90});
  const std::vector<int> m = Members(V(v)->brkGrp);
  bool failed = false;
  for (long n = 1; n < 400; ++n) {
    SCOPED_TRACE(n);
    JkMemTestFailAt(n);
    const int st = Gen(v);
    JkMemTestFailAt(0);
    size_t lines = 0;
    for (int b : m) {
      const int32_t g[3] = {B(b)->grp1, B(b)->grp2, B(b)->grp3};
      const bool none = g[0] == -1 && g[1] == -1 && g[2] == -1;
      EXPECT_TRUE(none || (g[0] >= 1 && g[1] >= 1 && g[2] >= 1));
      for (int k = 0; k < 3 && !none; ++k) lines += Members(g[k]).size();
    }
    EXPECT_EQ(static_cast<size_t>(CountOfClass(kCdClsLine2)), lines);
    if (st == 0) break;
    failed = true;
  }
  EXPECT_TRUE(failed);
}

TEST_F(V3GenBrk, ZigZagsAndCurvesFillTheirGroups) {
  const int v = View(1.0, 0.0, 0.0, {40, 60});
  const int b = Members(V(v)->brkGrp)[0];
  B(b)->cutStyle = kBrkStyleZigZag2;
  ASSERT_EQ(Gen(v), 0);
  EXPECT_EQ(Members(B(b)->grp1).size(), 9u);
  EXPECT_EQ(Members(B(b)->grp3).size(), 9u);
  B(b)->cutStyle = kBrkStyleCurved;
  CdNcurvClassSetup();
  ASSERT_EQ(Gen(v), 0);
  ASSERT_EQ(Members(B(b)->grp2).size(), 1u);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), Members(B(b)->grp2)[0]), kCdClsNurbCurve);
}

TEST_F(V3GenBrk, AFailedBreakKeepsNoGroupsAndTheNextIsMade) {
  const int v = View(1.0, 0.0, 0.0, {40, 60, 80, 90});
  const std::vector<int> m = Members(V(v)->brkGrp);
  const int old = Group({});
  B(m[1])->grp1 = old;
  B(m[0])->p2[0] = 40.0;  // no strip: this break fails, the next is made
  B(m[1])->cutStyle = 9;  // an unknown style: straight
  EXPECT_EQ(Gen(v), 1);
  EXPECT_EQ(B(m[0])->grp1, -1);
  EXPECT_EQ(B(m[0])->grp3, -1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), old), -1);
  EXPECT_EQ(Members(B(m[1])->grp1).size(), 1u);
  const int none = RawView(kCdV3TypeProjFirst);  // no breaks
  EXPECT_EQ(Gen(none), 0);
  JsObjHandle plain = TestAddPlain(doc, 500);
  EXPECT_EQ(CdV3GenBrkln(&plain, 0, nullptr, 0, 1, 0, 1, nullptr, nullptr, 0), 1);
}

}  // namespace

namespace {

JsV3BrkIsect End(int line, double x, double y) {
  JsV3BrkIsect e{};
  e.line = line;
  e.p[0] = x;
  e.p[1] = y;
  return e;
}

// The trimmed ends move 5.0 out along the line and are found again on it.
TEST(V3BrkTrim, TheEndsMoveOutAndAreFoundAgain) {
  const double zig[] = {40, 55, 40, 27, 41, 26, 39, 24, 40, 23, 40, -5, 60, 55};
  const double d[2] = {20, 0};
  JsV3BrkTrim t{};
  t.trim1 = 1;
  t.ends[0] = End(0, 40, 40);
  t.ends[1] = End(8, 40, -3);  // near the end: stops at the line's end
  t.trim2 = 1;
  t.ends[2] = End(1, 60, 33);  // on the second line: the first line moved by d
  t.ends[3] = End(1, 60, 30);
  ASSERT_EQ(CdV3BrkLnTrimPnts(7, zig, 0, d, &t), 0);
  EXPECT_EQ(t.ends[0].line, 0);
  EXPECT_NEAR(t.ends[0].p[1], 45.0, 1e-12);
  EXPECT_NEAR(t.ends[0].t, 10.0 / 28.0, 1e-12);
  EXPECT_EQ(t.ends[1].line, 8);
  EXPECT_EQ(t.ends[1].t, 1.0);
  EXPECT_EQ(t.ends[1].p[1], -5.0);
  EXPECT_EQ(t.ends[2].line, 1);
  EXPECT_NEAR(t.ends[2].p[0], 60.0, 1e-12);
  EXPECT_NEAR(t.ends[2].p[1], 38.0, 1e-12);
  EXPECT_EQ(t.ends[3].line, 5);  // forward past its segment: found on the zig-zag's third segment
  EXPECT_NEAR(t.ends[3].p[0], 60.0, 1e-12);
  EXPECT_NEAR(t.ends[3].p[1], 25.0, 1e-12);
  EXPECT_EQ(CdV3BrkLnTrimPnts(2, zig, 0, d, &t), 1);
}

TEST_F(V3GenBrk, TrimmedLinesStopBeyondTheirEnds) {
  const int v = View(1.0, 0.0, 0.0, {40, 60});
  const int b = Members(V(v)->brkGrp)[0];
  B(b)->cutStyle = kBrkStyleZigZag1;
  JsV3BrkTrim t{};
  t.trim1 = 1;
  t.ends[0] = End(0, 40, 45);
  t.ends[1] = End(0, 40, 35);
  t.trim2 = 1;
  t.ends[2] = End(1, 60, 45);
  t.ends[3] = End(9, 60, 0);
  JsListObj* trims = Trims(t);
  ASSERT_EQ(Gen(v, trims), 0);
  ASSERT_EQ(Members(B(b)->grp1).size(), 1u);  // one segment left of five
  ExpectPts(Line(B(b)->grp1, 0), {40, 50, 40, 30});
  // The second line, drawn at the gap vector: its first segment from the
  // moved start, its last to the moved end (line end).
  ASSERT_EQ(Members(B(b)->grp2).size(), 5u);
  ExpectPts(Line(B(b)->grp2, 0), {44, 50, 44, 27});
  ExpectPts(Line(B(b)->grp2, 4), {44, 23, 44, -5});
  EXPECT_EQ(Members(B(b)->grp3).size(), 5u);  // the centre line whole
  // The full flag and a list of another length leave the lines whole.
  ASSERT_EQ(Gen(v, trims, 1), 0);
  EXPECT_EQ(Members(B(b)->grp1).size(), 5u);
  JkListDel(&trims);
  trims = Trims(t, 2);
  ASSERT_EQ(Gen(v, trims), 0);
  EXPECT_EQ(Members(B(b)->grp1).size(), 5u);
  JkListDel(&trims);
}

TEST_F(V3GenBrk, ATrimmedCurveIsCutToItsParameters) {
  CdNcurvClassSetup();
  const int v = View(1.0, 0.0, 0.0, {40, 60});
  const int b = Members(V(v)->brkGrp)[0];
  B(b)->cutStyle = kBrkStyleCurved;
  JsV3BrkTrim t{};
  t.trim1 = 1;
  t.ends[0].t = 0.25;
  t.ends[1].t = 0.75;
  JsListObj* trims = Trims(t);
  ASSERT_EQ(Gen(v, trims), 0);
  JkListDel(&trims);
  ASSERT_EQ(Members(B(b)->grp1).size(), 1u);
  JsObjHandle c = H(Members(B(b)->grp1)[0]);
  JsObjHandle whole = H(Members(B(b)->grp2)[0]);
  const auto* cut = static_cast<const JsCdNcurv*>(c.obj->record);
  const auto* all = static_cast<const JsCdNcurv*>(whole.obj->record);
  EXPECT_LT(cut->box[3] - cut->box[2], all->box[3] - all->box[2]);  // shorter in y than the whole curve
}

}  // namespace

namespace {

// The crossings recorded on a break's lines widen its trims, those off the
// part (the unit cube looked at along z) left out.
TEST_F(V3Brk, CrossingsOnThePartTrimTheLines) {
  tttest::Table t;
  tttest::MakeCube(t.get());
  const int v = View(1.0, 0.0, 0.0, {40, 60, 80, 90});
  JsListObj* list = nullptr;
  JsObjHandle h = H(v);
  ASSERT_EQ(CdV3BrkLnList(&h, kCdV3BrkSheet, &list), 0);
  JsListObj* isects = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsV3BrkIsect), 8, 8, 0, &isects), 0);
  const JsV3BrkIsect cs[] = {End(2, 0.4, 0.4), End(0, 5, 5), End(1, 0.5, 0.5), End(0, 0.2, 0.3), End(0, 0.6, 0.6)};
  const double ts[] = {0.1, 0.2, 0.5, 0.7, 0.1};
  for (int k = 0; k < 5; ++k) {
    JsV3BrkIsect c = cs[k];
    c.t = ts[k];
    ASSERT_EQ(JkListSet(isects, k, &c), 0);
  }
  JsMat3 ident{};
  ident.ident = 1;
  JsV3BrkTrim trim{};
  ASSERT_EQ(CdV3BrkLnTrimUpd(list, 1, isects, &ident, t.get(), &trim), 0);
  EXPECT_EQ(trim.trim1, 1u);
  EXPECT_EQ(trim.ends[0].line, 0);
  EXPECT_EQ(trim.ends[0].t, 0.1);
  EXPECT_EQ(trim.ends[1].line, 2);
  EXPECT_EQ(trim.ends[1].p[0], 0.4);
  EXPECT_EQ(trim.trim2, 1);
  EXPECT_EQ(trim.ends[2].line, 1);
  EXPECT_EQ(trim.ends[3].t, 0.5);
  // Without the faces nothing can be told to lie on the part.
  JsV3BrkTrim none{};
  ASSERT_EQ(CdV3BrkLnTrimUpd(list, 1, isects, &ident, nullptr, &none), 0);
  EXPECT_EQ(none.trim1, 0u);
  EXPECT_EQ(CdV3BrkLnTrimUpd(list, 1, isects, &ident, t.get(), nullptr), 1);
  JkListDel(&isects);
  JkListDel(&list);
}

// The first break's first line (x = 0.5) crosses the second, horizontal
// break's first line (y = 0.5) on the part: that line stops 5.0 beyond the
// crossing on both sides, and the first break's gap is cut out of it.
TEST_F(V3GenBrk, TheCrossingsOfTheNextBreakTrimIt) {
  tttest::Table t;
  tttest::MakeCube(t.get());
  const int v = View(1.0, 0.0, 0.0, {0.5, 20.5, 0, 0});
  const std::vector<int> m = Members(V(v)->brkGrp);
  JsCdBreakLine* across = B(m[1]);
  across->creation = kBrkOrientHorizontal;  // the info's orientation
  across->p1[0] = across->p2[0] = 0.0;
  across->p1[1] = 0.5;
  across->p2[1] = 20.5;
  JsListObj* trims = Trims(JsV3BrkTrim{}, 2);
  JsMat3 ident{};
  ident.ident = 1;
  JsObjHandle h = H(v);
  ASSERT_EQ(CdV3GenBrkln(&h, 0, trims, 0.0, 100.0, 0.0, 50.0, &ident, t.get(), 6), 0);
  const JsV3BrkTrim& next = static_cast<const JsV3BrkTrim*>(trims->data)[1];
  EXPECT_EQ(next.trim1, 1u);
  EXPECT_EQ(next.trim2, 0);
  // Trimmed to -4.5..5.5, and cut where it runs through the first break's
  // gap (x 0.5 to 4.5).
  ExpectPts(Line(B(m[1])->grp1, 0), {-4.5, 0.5, 0.5, 0.5});
  ExpectPts(Line(B(m[1])->grp1, 1), {4.5, 0.5, 5.5, 0.5});
  JkListDel(&trims);
}

}  // namespace
