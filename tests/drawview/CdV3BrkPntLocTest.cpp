// Points in broken views and the checks of breaks: relative and original
// locations of 2D, 3D and smart points of a view with one vertical break at
// x 0 removing 5 and leaving a gap of 1, the outline of a view against a
// line, parallel breaks, the room a break has and points carried back, on
// break-line objects with their drawn lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "V3BrkFixture.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "curve/CdArc2.h"
#include "curve/CdLine2.h"
#include "drawview/CdV3BrkChk.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3BrkPntLoc.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecog.h"

namespace {

constexpr double kGap = 1.0;

class V3BrkPntLoc : public v3brk_test::V3Brk {
 protected:
  void SetUp() override {
    V3Brk::SetUp();
    CdArc2ClassSetup();
    view = RawView(kCdV3TypeProjFirst);
    V(view)->brkGrp = Group({Break(0.0, 5.0)});
    plain = RawView(kCdV3TypeProjFirst);
  }
  // A vertical break of the view from x1 removing to x2 with the gap 1, its
  // drawn lines vertical lines at x1 and x1 + 1 from y 15 to -5.
  int Break(double x1, double x2) {
    const int b = Brk(view, x1, x2, kGap);
    JsCdBreakLine* r = B(b);
    r->box[0] = -10, r->box[1] = 20, r->box[2] = 0, r->box[3] = 10;
    r->grp1 = Drawn(x1);
    r->grp2 = Drawn(x1 + 1.0);
    return b;
  }
  int Drawn(double x) {
    const double l[4] = {x, 15, x, -5};
    int line = -1;
    EXPECT_EQ(CdLine2Create(l, nullptr, 0, &line), 0);
    return Group({line});
  }
  int view = -1, plain = -1;
};

// Relative (8, 3) -> (4, 3) and back; (2, 3) in the strip by mode.
TEST_F(V3BrkPntLoc, OnePointRoundTripAndTheStripByMode) {
  JsObjHandle h = H(view);
  struct Case {
    double x;
    int mode;
    double wantX;
    int removed;
  };
  const Case cases[] = {
      {8, kCdV3RelatAll, 4, 0}, {-3, kCdV3RelatAll, -3, 0}, {2, kCdV3RelatKeep, 2, 1},
      {2, kCdV3RelatAll, 1, 1}, {2, kCdV3RelatTest, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " mode " << c.mode);
    const double p[2] = {c.x, 3.0};
    double out[2] = {-99, -99};
    int removed = -1;
    ASSERT_EQ(CdV3CalPntRelatLoc(&h, 0, c.mode, p, out, &removed), 0);
    EXPECT_EQ(out[0], c.wantX);
    EXPECT_EQ(out[1], 3.0);
    EXPECT_EQ(removed, c.removed);
  }
  double q[2] = {4.0, 3.0};
  ASSERT_EQ(CdV3PntCalOrgLoc(&h, 0, 1, q), 0);
  EXPECT_EQ(q[0], 8.0);
  EXPECT_EQ(q[1], 3.0);
}

// Many points: the index of a point in the strip listed, kept in mode 0;
// in view coordinates through the scale and origin.
TEST_F(V3BrkPntLoc, ManyPointsListTheRemovedOnesAndUseTheViewFrame) {
  JsObjHandle h = H(view);
  double pts[] = {8, 3, 2, 3, -1, 1};
  JsListObj* list = nullptr;
  ASSERT_EQ(CdV3Pnt2RelatLoc(&h, 1, 0, kCdV3RelatKeep, 0, 3, pts, &list), 0);
  const double want[] = {4, 3, 2, 3, -1, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(pts[k], want[k]) << k;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 1);
  EXPECT_EQ(static_cast<int32_t*>(list->data)[0], 1);
  JkListDel(&list);
  // Scale 2, origin (2, 0): the strip on the sheet 2..12, the gap 1; view
  // (7, 1.5) is sheet (16, 3), moved to (7, 3), view (2.5, 1.5).
  V(view)->scale = 2.0;
  V(view)->origin[0] = 2.0;
  JsPoint p3[] = {{7.0, 1.5, 7.0}};
  ASSERT_EQ(CdV3Pnt3RelatLoc(&h, 1, 0, kCdV3RelatAll, 1, 1, p3, nullptr), 0);
  EXPECT_EQ(p3[0].x, 2.5);
  EXPECT_EQ(p3[0].y, 1.5);
  EXPECT_EQ(p3[0].z, 7.0);
  V(view)->scale = 0.0;  // no scale to divide by: refused, nothing moved
  EXPECT_EQ(CdV3Pnt3RelatLoc(&h, 1, 0, kCdV3RelatAll, 1, 1, p3, nullptr), 1);
  EXPECT_EQ(p3[0].x, 2.5);
}

// A group moves rigidly by its reference: the mean, not the box centre;
// one point is never a group.
TEST_F(V3BrkPntLoc, AGroupMovesByItsMeanAndOnePointByItself) {
  JsObjHandle h = H(view);
  double g[] = {-2, 3, -1, 3, 9, 3};  // mean x 2 (in the strip, to 1); box centre 3.5
  ASSERT_EQ(CdV3Pnt2RelatLoc(&h, 0, 0, kCdV3RelatKeep, 0, 3, g, nullptr), 0);
  EXPECT_EQ(g[0], -3.0);
  EXPECT_EQ(g[2], -2.0);
  EXPECT_EQ(g[4], 8.0);
  double first[] = {8, 3, 9, 3};  // the first point is the reference
  ASSERT_EQ(CdV3Pnt2RelatLoc(&h, 0, 1, kCdV3RelatKeep, 0, 2, first, nullptr), 0);
  EXPECT_EQ(first[0], 4.0);
  EXPECT_EQ(first[2], 5.0);
  // Back to the unbroken view as a group of the first: (4, 3) -> (8, 3).
  JsPoint back[] = {{4, 3, 1}, {-1, 0, 2}};
  ASSERT_EQ(CdV3Pnt3OrgLoc(&h, 0, 1, 0, 2, back), 0);
  EXPECT_EQ(back[0].x, 8.0);
  EXPECT_EQ(back[1].x, 3.0);
  EXPECT_EQ(back[1].z, 2.0);
  double one[] = {2, 3};  // individual 0, count 1: by itself in the given mode
  ASSERT_EQ(CdV3Pnt2RelatLoc(&h, 0, 0, kCdV3RelatKeep, 0, 1, one, nullptr), 0);
  EXPECT_EQ(one[0], 2.0);
}

// A smart point on a circle keeps its offset from the centre, which is
// carried in its place; one on nothing is carried itself.
TEST_F(V3BrkPntLoc, ASmartPointOnACircleKeepsItsOffset) {
  JsObjHandle h = H(view);
  const double arc[5] = {1.0, 0.0, 2.0 * M_PI, 4.0, 3.0};
  int circle = -1;
  ASSERT_EQ(CdArc2Create(arc, nullptr, 0, 0, nullptr, &circle), 0);
  std::vector<JsSmrtpntData> r(2);
  std::memset(r.data(), 0, r.size() * sizeof(JsSmrtpntData));
  r[0].p[0] = 3.5, r[0].p[1] = 3.0;  // left of the centre (4, 3): beyond the break itself
  r[0].cns[0].kind = kCdV3SmtOnObj;
  r[0].cns[0].entity = circle;
  r[1].p[0] = 3.5, r[1].p[1] = 3.0;  // the same place on nothing
  ASSERT_EQ(CdV3PntSmtOrgLoc(&h, 1, 0, 0, 2, r.data()), 0);
  EXPECT_EQ(r[0].p[0], 7.5);
  EXPECT_EQ(r[0].p[1], 3.0);
  EXPECT_EQ(r[1].p[0], 7.5);
  r[1].p[0] = 0.5;  // on the closed line itself: no carry; on the circle it goes with the centre
  r[0].p[0] = 0.5;
  ASSERT_EQ(CdV3PntSmtOrgLoc(&h, 1, 0, 0, 2, r.data()), 0);
  EXPECT_EQ(r[0].p[0], 4.5);
  EXPECT_EQ(r[1].p[0], 0.5);
  EXPECT_EQ(CdV3PntSmtOrgLoc(&h, 1, 0, 1, 2, r.data()), 1);  // view coordinates refused
  // A point picked on the circle: converted at its centre, the offset kept.
  JsObjHandle c = H(circle);
  const double picked[2] = {3.5, 3.0};
  double out[2] = {0, 0};
  ASSERT_EQ(CdV3PntObjCalOrgLoc(&h, &c, picked, out), 0);
  EXPECT_EQ(out[0], 7.5);
  EXPECT_EQ(out[1], 3.0);
  JsObjHandle plainView = H(plain);  // no breaks, no detail view: the point itself
  ASSERT_EQ(CdV3PntObjIdxCalOrgLoc(&plainView, circle, picked, out), 0);
  EXPECT_EQ(out[0], 3.5);
}

// A smart point of the broken view drawn in a visible piece goes to its
// unbroken place; one in the removed strip stays.
TEST_F(V3BrkPntLoc, ASmartPointOfTheBrokenViewGoesToItsUnbrokenPlace) {
  CdClass141Setup();
  JsObjHandle h = H(view);
  const double o[3] = {0, 0, 0};
  auto make = [&](double x) {
    JsSmrtpntData d{};
    d.p[0] = x, d.p[1] = 3.0;
    int idx = -1;
    EXPECT_EQ(CdSmrtpntCreate(&d, o, 1.0, -1, -1, &idx), 0);
    return idx;
  };
  auto x = [&](int idx) {
    JsObjHandle p = H(idx);
    return static_cast<JsCdSmrtpnt*>(p.obj->record)->p[0];
  };
  const int beyond = make(8.0), strip = make(2.0);
  JsObjHandle pb = H(beyond), ps = H(strip);
  ASSERT_EQ(CdV3BrkSmtPntOrgLoc(&h, &pb), 0);
  EXPECT_EQ(x(beyond), 12.0);
  ASSERT_EQ(CdV3BrkSmtPntOrgLoc(&h, &ps), 0);
  EXPECT_EQ(x(strip), 2.0);
  V(view)->brkGrp = Group({plain});  // a break that cannot be read: 1, the point as it was
  EXPECT_EQ(CdV3BrkSmtPntOrgLoc(&h, &ps), 1);
  EXPECT_EQ(x(strip), 2.0);
}

// No break: nothing moves and 0; bad counts 1; a break that cannot be
// read 1 with nothing moved.
TEST_F(V3BrkPntLoc, NoBreakBadCountsAndUnreadableBreaks) {
  JsObjHandle p = H(plain), h = H(view);
  double pts[] = {8, 3};
  JsPoint p3[] = {{8, 3, 0}};
  EXPECT_EQ(CdV3Pnt2RelatLoc(&p, 1, 0, kCdV3RelatAll, 0, 1, pts, nullptr), 0);
  EXPECT_EQ(CdV3PntCalOrgLoc(&p, 0, 1, pts), 0);
  EXPECT_EQ(CdV3Pnt3OrgLoc(&p, 1, 0, 0, 1, p3), 0);
  EXPECT_EQ(pts[0], 8.0);
  EXPECT_EQ(p3[0].x, 8.0);
  EXPECT_EQ(CdV3Pnt2RelatLoc(&p, 1, 0, kCdV3RelatAll, 0, 0, pts, nullptr), 0);  // no break first
  EXPECT_EQ(CdV3Pnt2RelatLoc(&h, 1, 0, kCdV3RelatAll, 0, 0, pts, nullptr), 1);
  EXPECT_EQ(CdV3Pnt3OrgLoc(&p, 1, 0, 0, 0, p3), 1);  // the original forms test the count first
  EXPECT_EQ(CdV3Pnt2OrgLoc(&h, 1, 0, 0, 1, nullptr), 1);
  V(view)->brkGrp = Group({plain});  // a break that cannot be read: 1, nothing moved
  pts[0] = 2.0;
  EXPECT_EQ(CdV3Pnt2RelatLoc(&h, 1, 0, kCdV3RelatAll, 0, 1, pts, nullptr), 1);
  EXPECT_EQ(pts[0], 2.0);
  pts[0] = 4.0;  // carried back, an entry that is no break line is passed over
  EXPECT_EQ(CdV3PntCalOrgLoc(&h, 0, 1, pts), 0);
  EXPECT_EQ(pts[0], 4.0);
}

// The outline (the limits 10..20 x 0..10 and their edges 20 outward) all
// on one side of the line: the point moves across to the nearest outline
// point; a line through the outline stays.
TEST_F(V3BrkPntLoc, ABreakLineThatMissesTheViewIsMovedOntoIt) {
  JsObjHandle p = H(plain);
  V(plain)->lim[0] = 10, V(plain)->lim[1] = 20, V(plain)->lim[2] = 0, V(plain)->lim[3] = 10;
  const double down[2] = {0, -1}, up[2] = {0, 1};
  double d[4];
  const double at[2] = {7, 0};
  ASSERT_EQ(CdV3BrkPntDist(&p, 0, at, down, nullptr, d), 0);  // positive side x > 7
  EXPECT_EQ(d[0], 17.0);
  EXPECT_EQ(d[1], 33.0);
  EXPECT_EQ(d[2], 17.0);
  EXPECT_EQ(d[3], 3.0);
  struct Case {
    const double* dir;
    double x, wantX;
    int moved;
  };
  const Case cases[] = {{down, -13, -10, 1}, {up, -13, -10, 1}, {up, 15, 15, 0}, {down, 43, 40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " dir y " << c.dir[1]);
    double q[2] = {c.x, 4.0}, off[2] = {-1, -1};
    int moved = -1;
    ASSERT_EQ(CdV3BrkChkPoint(&p, 0, q, c.dir, &moved, off), 0);
    EXPECT_EQ(q[0], c.wantX);
    EXPECT_EQ(q[1], 4.0);
    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(off[0], c.wantX - c.x);
  }
  // In view units (scale 2, origin (0, 0)): distances over the scale.
  V(plain)->scale = 2.0;
  const double half[2] = {3.5, 0};
  ASSERT_EQ(CdV3BrkPntDist(&p, 1, half, down, nullptr, d), 0);
  EXPECT_EQ(d[3], 1.5);
  // A reference point fixes the positive side.
  const double ref[2] = {0, 0};
  ASSERT_EQ(CdV3BrkPntDist(&p, 0, at, down, ref, d), 0);
  EXPECT_EQ(d[0], 33.0);
  EXPECT_EQ(d[3], 17.0);
  V(plain)->scale = 0.0;  // no scale: refused, the point not moved
  double q[2] = {7, 0}, off[2];
  int moved = 0;
  EXPECT_EQ(CdV3BrkChkPoint(&p, 1, q, down, &moved, off), 1);
  EXPECT_EQ(q[0], 7.0);
}

// The room of the break in the limits before it, the parallel breaks of a
// direction, the modification check's refusals and the carry back.
TEST_F(V3BrkPntLoc, TheRoomParallelsAndTheCarryBack) {
  const int brk = Members(V(view)->brkGrp)[0];
  JsObjHandle b = H(brk), h = H(view);
  int code = -1;
  double back = -9, fwd = -9, xb = -9, xf = -9;
  ASSERT_EQ(CdV3BrkDrgInMaxDist(&b, kCdV3BrkSheet, &code, &back, &fwd, &xb, &xf), 0);
  EXPECT_EQ(code, kCdV3BrkDrgLimited);
  EXPECT_EQ(back, 10.0);  // the corners at x -10 before the break
  EXPECT_EQ(fwd, 20.0);   // those at x 20 beyond it
  EXPECT_EQ(xb, -1.0);    // none in the strip
  EXPECT_EQ(xf, -1.0);
  // One break: the modification check has nothing to test; another
  // operation is not checked.
  EXPECT_EQ(CdV3BrkChkMod(&b, 1, 2.0), 0);
  EXPECT_EQ(CdV3BrkChkMod(&b, 4, 2.0), 0);
  JsListObj* out = nullptr;
  JsListObj* empty = nullptr;
  ASSERT_EQ(JkListMk(2, kCdV3BrkRecSize, 1, 1, 0, &empty), 0);
  EXPECT_EQ(CdV3BrkParallelList(empty, 0, 1, 1.0, 0.0, &out), 1);
  EXPECT_EQ(out, nullptr);
  JkListDel(&empty);
  ASSERT_EQ(CdV3BrkParallelOfView(&h, kCdV3BrkSheet, 1, -2.0, 0.0, &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->count, 1);
  JkListDel(&out);
  ASSERT_EQ(CdV3BrkParallelOfView(&h, kCdV3BrkSheet, 0, 0.0, 1.0, &out), 0);
  EXPECT_EQ(out->count, 0);
  JkListDel(&out);
  // Three breaks in a list: a point of the third carried back over the
  // second only (the first is `from`); no break between: untouched.
  JsListObj* list = nullptr;
  ASSERT_EQ(CdV3BrkLnList(&h, kCdV3BrkSheet, &list), 0);
  for (int k = 0; k < 2; ++k) {
    JsV3BrkRec r = static_cast<JsV3BrkRec*>(list->data)[0];
    r.info.p1[0] = 10.0 * (k + 1);
    r.info.p2[0] = 10.0 * (k + 1) + 5.0;
    r.info.gap = k + 2.0;
    ASSERT_EQ(JkListSet(list, list->count, &r), 0);
  }
  double q[2] = {30, 3};
  ASSERT_EQ(CdV3BrkLnTestPnt(0, 2, q, list), 0);
  EXPECT_EQ(q[0], 33.0);  // the second break alone: 5 removed, its gap 2 kept
  ASSERT_EQ(CdV3BrkLnTestPnt(1, 2, q, list), 0);
  EXPECT_EQ(q[0], 33.0);
  EXPECT_EQ(CdV3BrkLnTestPnt(0, 2, q, nullptr), 1);
  EXPECT_EQ(q[0], 33.0);
  JkListDel(&list);
}

// The drag limits of a break line: up to the outline's far points, the
// second line's widened by the gap, a parallel break's nearest line a stop.
TEST_F(V3BrkPntLoc, ABreakLineDragsToTheOutlineAndStopsAtOtherBreaks) {
  V(view)->lim[0] = -10, V(view)->lim[1] = 20, V(view)->lim[2] = 0, V(view)->lim[3] = 10;
  JsObjHandle b = H(Members(V(view)->brkGrp)[0]);
  double back = -1, fwd = -1;
  ASSERT_EQ(CdV3BrkDrgMaxDist(&b, 1, 0, &back, &fwd), 0);
  EXPECT_EQ(back, 10.0);
  EXPECT_EQ(fwd, 20.0);
  ASSERT_EQ(CdV3BrkDrgMaxDist(&b, 2, 0, &back, &fwd), 0);  // drawn at x 1
  EXPECT_EQ(back, 10.0);
  EXPECT_EQ(fwd, 20.0);
  // A parallel break drawn at x 12 and 13 stops the first line at 12.
  ASSERT_EQ(OmGrpAdd(V(view)->brkGrp, Break(12.0, 17.0)), 0);
  ASSERT_EQ(CdV3BrkDrgMaxDist(&b, 1, 0, &back, &fwd), 0);
  EXPECT_EQ(back, 10.0);
  EXPECT_EQ(fwd, 12.0);
  EXPECT_EQ(CdV3BrkDrgMaxDist(&b, 3, 0, &back, &fwd), 1);
  B(b.idx)->grp1 = Group({});  // a drawn line without points
  EXPECT_EQ(CdV3BrkDrgMaxDist(&b, 1, 0, &back, &fwd), 1);
  EXPECT_EQ(fwd, 0.0);
}

// New break lines copy the parallel breaks into one new group owned by
// the view, the gap on the sheet; a failed copy leaves no group.
TEST_F(V3BrkPntLoc, ParallelBreaksAreCopiedIntoANewGroup) {
  V(view)->scale = 2.0;
  JsObjHandle h = H(view);
  int group = 0;
  ASSERT_EQ(CdV3BrkLnCreatParllBrk(&h, 0.0, 1.0, &group), 0);  // none parallel
  EXPECT_EQ(group, -1);
  ASSERT_EQ(CdV3BrkLnCreatParllBrk(&h, 1.0, 0.0, &group), 0);
  ASSERT_GE(group, 1);
  const std::vector<int> made = Members(group);
  ASSERT_EQ(made.size(), 1u);
  JsObjHandle m = H(made[0]);
  JsBreakLineInfo in{};
  ASSERT_EQ(CdBreakLineGetInfo(&m, &in), 0);
  EXPECT_EQ(in.gap, kGap);  // half of it in view units, times the scale
  EXPECT_EQ(in.p2[0], 5.0);
  EXPECT_EQ(B(made[0])->owner, view);
  bool failed = false;
  for (long n = 1; n < 400; ++n) {
    SCOPED_TRACE(n);
    JkMemTestFailAt(n);
    const int st = CdV3BrkLnCreatParllBrk(&h, 1.0, 0.0, &group);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(group, -1);
  }
  EXPECT_TRUE(failed);
}

// A new break is checked against the break whose lines run along it: not
// in its strip, both lines on one side of it, then the whole list.
TEST_F(V3BrkPntLoc, ANewBreakIsCheckedWithTheViewsBreaks) {
  V(view)->lim[0] = -10, V(view)->lim[1] = 20, V(view)->lim[2] = 0, V(view)->lim[3] = 10;
  JsObjHandle h = H(view);
  const double up[2] = {0, 1}, across[2] = {1, 0};
  struct Case {
    double x, x2;
    const double* dir;
    int want;
  };
  const Case cases[] = {
      {2, 2, up, 1},      // in the strip of the break at x 0..5
      {10, 12, up, 0},    // beyond it, its lines before the new strip
      {-3, 8, up, 1},     // the second line on the other side
      {2, 2, across, 0},  // across: not checked against it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "x " << c.x << " to " << c.x2);
    const double p[2] = {c.x, 3.0}, p2[2] = {c.x2, 3.0};
    EXPECT_EQ(CdV3BrkChkWithBrk(&h, 0, p, c.dir, c.x2 != c.x ? p2 : nullptr), c.want);
  }
  const double p[2] = {10, 3}, p2[2] = {12, 3};
  JsObjHandle pl = H(plain);
  EXPECT_EQ(CdV3BrkChkWithBrk(&pl, 0, p, up, p2), 0);  // no breaks
}

// A hole is seen while a circle about one of its ends keeps a piece; the
// piece's centre is given back.
TEST_F(V3BrkPntLoc, AHoleIsSeenWhileACircleAboutAnEndKeepsAPiece) {
  JsObjHandle h = H(view);
  const double cut[3] = {2, 3, 0}, seen[3] = {-4, 1, 0};
  int visible = -1;
  double out[3] = {9, 9, 9};
  ASSERT_EQ(CdV3BrkLnChkHoleEndPnts(&h, 1, cut, seen, 0.5, &visible, out), 0);
  EXPECT_EQ(visible, 1);
  EXPECT_NEAR(out[0], -4.0, 1e-9);
  EXPECT_NEAR(out[1], 1.0, 1e-9);
  ASSERT_EQ(CdV3BrkLnChkHoleEndPnts(&h, 1, cut, nullptr, 0.5, &visible, out), 0);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(out[0], 2.0);  // the end tried
  EXPECT_EQ(CdV3BrkLnChkHoleEndPnts(&h, 1, nullptr, nullptr, 0.5, &visible, out), 1);
}

}  // namespace
