// The loop step of the table check and the loop direction check, with the
// small loop queries they stand on: the first live pre-edge, a loop's level
// and surface, a face's direction flag, loop-in-loop and the side of a
// loop's sibling and inner loop, the store lookup and the domain test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChkCollect.h"
#include "LoopPolys.h"
#include "TtShapes.h"
#include "edit/ChkQuery.h"
#include "edit/CrvChkNrb.h"
#include "edit/LoopInLoop.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomParTol.h"
#include "geom/GeomTol.h"
#include "query/OrLpContain.h"
#include "query/LoopFaceGeom.h"
#include "repair/LoopFcDir.h"
#include "repair/LoopQry.h"
#include "query/LoopInner.h"
#include "sew/LoopSelfX.h"
#include "query/LoopFirstPEdg.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "table/check/TtChkErrStr.h"
#include "table/check/TtChkLog.h"
#include "ttcheck/TtChkLoops.h"

using namespace tttest;

namespace {

// Bound by reference to the one vector ChkRecs() hands out, so the tests see records as soon as a
// check reports them. Tests that run several tables in one body clear it between rounds, so that
// index 0 is again the first record of the current round.
std::vector<PuErrRec>& gRecs = ChkRecs();

// Lp and Pe return pointers into the table itself: a write through them changes the table under
// test. The index given to Pe is a position in that loop's own list, not a table-wide number.
JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) { return At<JsPreEdge>(Lp(tt, loop)->list_uvcv, i); }

// Gives the pre-edge a new 2D line a -> b in a geometry record of its own.
void SetUv(JsApplTopTable* tt, int loop, int pe, JsPoint2 a, JsPoint2 b) {
  // The edge, interval and loop_dir of the pre-edge stay as they were. That is how a test makes a
  // curve contradict its flag or leave a gap to its neighbour.
  Pe(tt, loop, pe)->uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(a, b), 1);
}

// Pre-edge i runs from corner i to corner i + 1, the last one back to corner 0. In kSquare
// pre-edge 0 is thus the bottom, 1 the right side, 2 the top and 3 the left side, and the tests
// below pick and expect pre-edges by these numbers.
const std::vector<JsPoint2> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};    // counter-clockwise
const std::vector<JsPoint2> kSquareCw = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};  // clockwise
const std::vector<JsPoint2> kHole = {{4, 4}, {4, 6}, {6, 6}, {6, 4}};          // clockwise
const std::vector<JsPoint2> kHoleCcw = {{4, 4}, {6, 4}, {6, 6}, {4, 6}};       // counter-clockwise
// Counter-clockwise, and half a unit inside the hole on every side, so no boundary touches
// another.
const std::vector<JsPoint2> kIsland = {{4.5, 4.5}, {5.5, 4.5}, {5.5, 5.5}, {4.5, 5.5}};

// The square with its hole and, inside the hole, an island (lp_in of the
// hole).
Polys MakeSquareHoleIsland(JsApplTopTable* tt) {
  // Dropping the hole's lp_nxt and setting its lp_in makes the third loop a child of the hole
  // instead of a sibling. The tree is then loops[0] > loops[1] > loops[2], with depths 0, 1 and 2.
  Polys p = MakePolys(tt, {kSquare, kHole, kIsland});
  Lp(tt, p.loops[1])->lp_nxt = -1;
  Lp(tt, p.loops[1])->lp_in = p.loops[2];
  return p;
}

// Records can be read in two places. With the callback the fixture starts with they are read
// through Codes() and gRecs; a test that sets JgChkErrCb to JkTopTabCkLogErr finds them in
// PuErrors, read through StoreCodes(). Both give whole lists in order, so comparing a list also
// proves that nothing else was reported.
class LoopChk : public ChkTableTest {
 protected:
  // The codes the default collector keeps in the store.
  static std::vector<int> StoreCodes() {
    std::vector<int> out;
    for (int i = 0; i < JkTtCount(PuErrors.list); ++i) out.push_back(At<PuErrRec>(PuErrors.list, i)->errnum);
    return out;
  }
};

// ---- the direction check ---------------------------------------------------

TEST_F(LoopChk, TheDirectionOfACounterClockwiseLoopIsOneAndOfAClockwiseLoopMinusOne) {
  // The second table swaps both orientations, which shows that the answer follows the way a loop
  // runs and not its role: a clockwise outer loop gives -1 just as a clockwise hole does.
  Polys p = MakePolys(t.get(), {kSquare, kHole});
  Polys q = MakePolys(t.get(), {kSquareCw, kHoleCcw});
  struct Case {
    int loop;
    int dir;
  } cases[] = {{p.loops[0], 1}, {p.loops[1], -1}, {q.loops[0], -1}, {q.loops[1], 1}};
  // Each feature version range has its own test points.
  for (int version : {2300, 2110, 2000, 1800, 1710, 1500}) {
    FtrVersion fv(version);
    for (const Case& c : cases) {
      // 7 is none of the answers 1, -1 and 0, so an output left unwritten would fail the
      // comparison.
      int dir = 7;
      EXPECT_EQ(LoopGetLpDirDEPRECATED2300(JgTolPoint, t.get(), c.loop, &dir), 0) << version;
      EXPECT_EQ(dir, c.dir) << version << " loop " << c.loop;
    }
  }
}

// A deleted loop, and a loop whose four pre-edges are all deleted, count as success with direction
// 0. An index outside the table returns 1, but the output is still set to 0, so 0 alone does not
// tell the two apart.
TEST_F(LoopChk, ADeletedOrEmptyLoopHasNoDirection) {
  Polys p = MakePolys(t.get(), {kSquare, kHole});
  int dir = 7;
  Lp(t.get(), p.loops[1])->mod = JK_TT_DELETED;
  EXPECT_EQ(LoopGetLpDirDEPRECATED2300(JgTolPoint, t.get(), p.loops[1], &dir), 0);
  EXPECT_EQ(dir, 0);
  for (int i = 0; i < 4; ++i) Pe(t.get(), p.loops[0], i)->mod = JK_TT_DELETED;
  dir = 7;
  EXPECT_EQ(LoopGetLpDirDEPRECATED2300(JgTolPoint, t.get(), p.loops[0], &dir), 0);
  EXPECT_EQ(dir, 0);
  EXPECT_EQ(LoopGetLpDirDEPRECATED2300(JgTolPoint, t.get(), 99, &dir), 1);
  EXPECT_EQ(dir, 0);
}

TEST_F(LoopChk, EveryTestPointUndecidedLeavesTheDirectionUndecided) {
  // Five pre-edges: no rectangle test answers, every point needs rays.
  Polys p = MakePolys(t.get(), {{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}});
  JkOrLpTestRejectAll(true);
  int dir = 7;
  // The status is kept and compared later, so that the switch, which belongs to no table, is off
  // again before anything else runs.
  const int st = LoopGetLpDirDEPRECATED2300(JgTolPoint, t.get(), p.loops[0], &dir);
  JkOrLpTestRejectAll(false);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(dir, 0);
}

TEST_F(LoopChk, AMissingSurfaceThrowsFromTheTestPointMakers) {
  Polys p = MakePolys(t.get(), {kSquare});
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), p.shell, p.face, nullptr, &fc), 0);
  // The surface index is saved and put back at the end, so the table is whole again when the test
  // leaves it.
  const int surf = fc->surf;
  fc->surf = -1;
  // The exception carries a name and a number. The two versions have to yield different numbers,
  // which shows that each one went through a test point maker of its own.
  for (auto [version, line] : {std::pair{2300, 126}, std::pair{2000, 216}}) {
    FtrVersion fv(version);
    int dir = 7;
    const auto thrown = Thrown([&] { LoopGetLpDirDEPRECATED2300(JgTolPoint, t.get(), p.loops[0], &dir); });
    EXPECT_EQ(thrown, (std::pair<std::string, int>{"src/table/check/LoopGetLpDir", line})) << version;
  }
  fc->surf = surf;
}

TEST_F(LoopChk, AnExceptionInsideTheLoopCheckEndsItWithOne) {
  Polys p = MakePolys(t.get(), {kSquareCw});
  (void)p;
  // The clockwise square makes sure that a record is reported and this callback is entered. Its
  // exception must not leave JkTopTabChkLps, which turns it into status 1. The return type is
  // spelled out because the body has no return to deduce int from.
  JgChkErrCb = [](PuErrRec*) -> int { throw JK::JkException("collector", 1); };
  EXPECT_EQ(JkTopTabChkLps(t.get()), 1);
}

TEST_F(LoopChk, TestPointsLieJustOutsideEachSideOfTheBox) {
  Polys p = MakePolys(t.get(), {kSquare});
  JsPoint2 pts[4];
  int n = 0;
  ASSERT_EQ(JkLoopDirTestPts(JgTolPoint, t.get(), p.loops[0], pts, &n), 0);
  ASSERT_EQ(n, 4);
  // The square's box is 0 to 10 both ways and the points stand off by 1, a tenth of it. The first
  // two lie below and above the box in v and share um; the other two lie left and right of it in u
  // and share vm.
  const double um = (1 - JgLpDirTestFrac) * 10, vm = um;
  const JsPoint2 want[4] = {{um, -1}, {um, 11}, {-1, vm}, {11, vm}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(pts[i].u, want[i].u) << i;
    EXPECT_DOUBLE_EQ(pts[i].v, want[i].v) << i;
  }
}

TEST_F(LoopChk, TheOlderTestPointIsClampedIntoTheDomainAsASecondPoint) {
  // The square fills the middle of the domain [-5, 15]: the point lies a
  // tenth of the box below it (u -1), in the middle of the box in v.
  Polys p = MakePolys(t.get(), {kSquare});
  JsPoint2 pts[2];
  int n = 0;
  {
    FtrVersion fv(1500);
    ASSERT_EQ(JkLoopDirTestPtsOld(JgTolPoint, t.get(), p.loops[0], pts, &n), 0);
    // u -1 is still inside [-5, 15], so nothing is clamped and no second point is added.
    ASSERT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(pts[0].u, -1.0);
    EXPECT_DOUBLE_EQ(pts[0].v, 5.0);
  }
  // A box starting at the domain's edge: the point a tenth below it lies
  // outside [-5, 15] and is clamped onto the edge as the second point.
  Polys q = MakePolys(t.get(), {{{-5, 0}, {5, 0}, {5, 10}, {-5, 10}}});
  {
    FtrVersion fv(1800);
    ASSERT_EQ(JkLoopDirTestPtsOld(JgTolPoint, t.get(), q.loops[0], pts, &n), 0);
    // The point outside the domain is kept as the first entry and the clamped one follows it, so a
    // caller has to go by n. The box is 10 wide, which puts the first point near u -6; the test
    // asks for no more than that it lies below -5.
    ASSERT_EQ(n, 2);
    EXPECT_DOUBLE_EQ(pts[0].v, 5.0);
    EXPECT_LT(pts[0].u, -5.0);
    EXPECT_DOUBLE_EQ(pts[1].u, -5.0);
    EXPECT_DOUBLE_EQ(pts[1].v, 5.0);
  }
}

// ---- the loop check ----------------------------------------------------------

TEST_F(LoopChk, SoundLoopsGiveNoRecord) {
  Cube c = MakeCube(t.get());
  (void)c;
  // The cube's faces and a planar face with a hole share one table, so a single empty list covers
  // both kinds of loop.
  MakePolys(t.get(), {kSquare, kHole});
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
}

TEST_F(LoopChk, APreEdgeCurveBentAwayFromTheLineItClaimsIsNoted) {
  const Polys p = MakePolys(t.get(), {kSquare});
  auto* crv = static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, Pe(t.get(), p.loops[0], 0)->uvcv)->geom_ent.blk);
  const double raise[1] = {1.0};
  ASSERT_EQ(JkNrbModGeom(crv, 2, raise), 0);
  // This is the second coordinate of the second control point. The call above has to come first:
  // in a plain two-point line the second control point is the end itself, and moving it would open
  // the joint to the next pre-edge instead of bending the curve.
  crv->cps[crv->stride + 1] += 0.5;
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  ASSERT_EQ(Codes(), std::vector<int>{14});
  EXPECT_EQ(gRecs[0].type, 4);
  // ival[2] is the type the geometry claims and ival[3] the one it was found to have. The message
  // prints them in that order, as "=LINE" and "should be PLANE".
  EXPECT_EQ(gRecs[0].ival[2], JK_CRVCHK_LINE);
  EXPECT_EQ(gRecs[0].ival[3], JK_CRVCHK_PLANE);
  // Switches how the text shows indices, and is set back to 1 right after the call so that later
  // tests do not inherit the change.
  JgTtShwIndxTyp = 0;
  char text[kTtChkErrStrSize];
  EXPECT_EQ(TtChkErrStr(&gRecs[0], text), 0);
  JgTtShwIndxTyp = 1;
  EXPECT_STREQ(text, "L[0]/PE[0]->cp.plane(=LINE) is wrong(should be PLANE)");
}

// No loops means success without a record, while a null table returns 1. Neither case reports
// anything through the callback.
TEST_F(LoopChk, AnEmptyLoopListIsNotChecked) {
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  EXPECT_EQ(JkTopTabChkLps(nullptr), 1);
  EXPECT_TRUE(gRecs.empty());
}

TEST_F(LoopChk, ADegenerateBoxGivesOneCodeAndEndsTheLoopsCheck) {
  // The box reads u low, u high, v low, v high. Both ranges collapsed give 307 alone, not 308 and
  // 309 together; u collapsed gives 308 and v collapsed 309. The fourth box has a proper size but
  // lies apart from both the square and the domain [-5, 15].
  struct Case {
    double box[4];
    int code;
  } cases[] = {
      {{5, 5, 5, 5}, 307},
      {{5, 5, 0, 10}, 308},
      {{0, 10, 5, 5}, 309},
      {{20, 30, 20, 30}, 310},
  };
  // The records must go to the store here, because a record found there for the loop is what ends
  // its check. The untouched hole adds nothing, so one record in all is expected.
  JgChkErrCb = JkTopTabCkLogErr;
  for (const Case& c : cases) {
    Table tab;
    Polys p = MakePolys(tab.get(), {kSquare, kHole});
    std::copy(c.box, c.box + 4, Lp(tab.get(), p.loops[0])->box);
    EXPECT_EQ(JkTopTabChkLps(tab.get()), 0);
    EXPECT_EQ(StoreCodes(), std::vector<int>{c.code}) << c.code;
    ASSERT_EQ(JkTtCount(PuErrors.list), 1);
    const PuErrRec* r = At<PuErrRec>(PuErrors.list, 0);
    EXPECT_EQ(r->type, 2);
    EXPECT_EQ(r->loop[0], p.loops[0]);
    // Empties the store while this round's table still exists, and lets the next round count from
    // zero.
    PuErrInit();
  }
}

TEST_F(LoopChk, OldApplicationDataIsReportedAndTheLoopNotCheckedFurther) {
  // The outer loop is clockwise, which would give 311: 304 in the store
  // stops its check first.
  JgChkErrCb = JkTopTabCkLogErr;
  Polys p = MakePolys(t.get(), {kSquareCw});
  Lp(t.get(), p.loops[0])->app.kind = 1;
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  // The kind was set with no application data behind it, so it goes back to 0 as soon as the check
  // has run.
  Lp(t.get(), p.loops[0])->app.kind = 0;
  EXPECT_EQ(StoreCodes(), std::vector<int>{304});
  // With warnings dropped by the level the loop is checked on.
  PuErrInit();
  JgCheckLevel = 14;
  Lp(t.get(), p.loops[0])->app.kind = 1;
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  Lp(t.get(), p.loops[0])->app.kind = 0;
  JgCheckLevel = 15;
  // With the warning dropped no 304 reaches the store, so the clockwise loop goes on to the
  // direction check and gives the 311 that was held back before.
  EXPECT_EQ(StoreCodes(), std::vector<int>{311});
}

TEST_F(LoopChk, APreEdgeWithApplicationDataIsWarnedAndTheWalkGoesOn) {
  Polys p = MakePolys(t.get(), {kSquare});
  Pe(t.get(), p.loops[0], 2)->app.kind = 1;
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  Pe(t.get(), p.loops[0], 2)->app.kind = 0;
  // One record and no other: unlike application data on the loop, which stops that loop's check, a
  // marked pre-edge leaves the remaining steps to run, and they find the square sound.
  ASSERT_EQ(Codes(), std::vector<int>{702});
  EXPECT_EQ(gRecs[0].type, 1);
  EXPECT_EQ(gRecs[0].loop[0], p.loops[0]);
  EXPECT_EQ(gRecs[0].pedg[0], 2);
}

TEST_F(LoopChk, AClockwiseOuterLoopAndACounterClockwiseHoleGive311) {
  // The hole is tried next to a correct outer square, so its record must name loops[1]. The code
  // is the same for both roles; the loop index tells which one is wrong.
  for (bool outer : {true, false}) {
    Table tab;
    const std::vector<std::vector<JsPoint2>> polys =
        outer ? std::vector<std::vector<JsPoint2>>{kSquareCw} : std::vector<std::vector<JsPoint2>>{kSquare, kHoleCcw};
    Polys p = MakePolys(tab.get(), polys);
    gRecs.clear();
    EXPECT_EQ(JkTopTabChkLps(tab.get()), 0);
    ASSERT_EQ(Codes(), std::vector<int>{311}) << outer;
    EXPECT_EQ(gRecs[0].type, 2);
    EXPECT_EQ(gRecs[0].loop[0], outer ? p.loops[0] : p.loops[1]);
  }
}

TEST_F(LoopChk, ReversedCurvesInAChainGive706AndNoDirectionCheck) {
  // The right side's curve runs down while its loop_dir says it runs along
  // the loop: both its joints are broken.
  Polys p = MakePolys(t.get(), {kSquare});
  SetUv(t.get(), p.loops[0], 1, {10, 10}, {10, 0});
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  // Pre-edge 0 and the changed curve both end at (10, 0), and the changed curve and pre-edge 2
  // both start at (10, 10). Each joint gives one 706, with the later pre-edge in pedg[0] and the
  // one before it in pedg[1]. No 311 follows.
  ASSERT_EQ(Codes(), (std::vector<int>{706, 706}));
  EXPECT_EQ(gRecs[0].loop[0], p.loops[0]);
  EXPECT_EQ(gRecs[0].loop[1], p.loops[0]);
  EXPECT_EQ(gRecs[0].pedg[0], 1);
  EXPECT_EQ(gRecs[0].pedg[1], 0);
  EXPECT_EQ(gRecs[1].pedg[0], 2);
  EXPECT_EQ(gRecs[1].pedg[1], 1);
}

TEST_F(LoopChk, ALastPreEdgeEndingWhereTheFirstEndsGivesNo706ForThatPair) {
  // The first curve reversed against its loop_dir: its joint with the last
  // pre-edge (whose successor is entry 0) is not reported, its joint with
  // the second is.
  Polys p = MakePolys(t.get(), {kSquare});
  SetUv(t.get(), p.loops[0], 0, {10, 0}, {0, 0});
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  // The changed curve and pre-edge 1 both start at (10, 0), which gives the pair 1, 0. At the
  // other joint pre-edge 3 and the changed curve both end at (0, 0), and no record comes for it.
  ASSERT_EQ(Codes(), std::vector<int>{706});
  EXPECT_EQ(gRecs[0].pedg[0], 1);
  EXPECT_EQ(gRecs[0].pedg[1], 0);
}

TEST_F(LoopChk, AGapBetweenPreEdgesIsMeasuredNotTakenForADirection) {
  struct Case {
    std::vector<JsPoint2> poly;
    int pe;
    JsPoint2 a, b;  // the pre-edge's new curve
    int j, n;       // the pair with the gap
    JsPoint2 end, start;
  } cases[] = {
      // A two-pre-edge loop whose raw ends meet elsewhere: never 706.
      {{{0, 0}, {10, 0}}, 1, {10, 1}, {0, 0}, 0, 1, {10, 0}, {10, 1}},
      {kSquare, 0, {0, 0}, {10, 0.5}, 0, 1, {10, 0.5}, {10, 0}},
  };
  for (const Case& c : cases) {
    Table tab;
    // In the first case pre-edge 0 ends at (10, 0) and the new curve starts at (10, 1), a gap of
    // 1, while the other joint at (0, 0) stays closed. In the second case the bottom now ends at
    // (10, 0.5) and the right side starts at (10, 0), a gap of 0.5.
    Polys p = MakePolys(tab.get(), {c.poly});
    SetUv(tab.get(), p.loops[0], c.pe, c.a, c.b);
    gRecs.clear();
    EXPECT_EQ(JkTopTabChkLps(tab.get()), 0);
    const std::vector<int> codes = Codes();
    // 706 and 316 are counted instead of comparing the whole list, which leaves room for other
    // codes beside them.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 706), 0);
    ASSERT_EQ(std::count(codes.begin(), codes.end(), 316), 1) << c.poly.size();
    const PuErrRec& r = *std::find_if(gRecs.begin(), gRecs.end(), [](const PuErrRec& x) { return x.errnum == 316; });
    EXPECT_EQ(r.type, 1);
    EXPECT_EQ(r.loop[0], p.loops[0]);
    EXPECT_EQ(r.pedg[0], c.j);
    EXPECT_EQ(r.pedg[1], c.n);
    const double gap = std::hypot(c.end.u - c.start.u, c.end.v - c.start.v);
    // The layout of the record: two gap lengths, the end and the start in u and v, then the same
    // two points in space. The surface maps u, v to x, y at unit scale with z 0, so both lengths
    // and both sets of points agree here.
    const double want[12] = {gap,     gap,     c.end.u, c.end.v,   c.start.u, c.start.v,
                             c.end.u, c.end.v, 0,       c.start.u, c.start.v, 0};
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(r.dval[k], want[k], 1e-12) << k;
  }
}

TEST_F(LoopChk, ACurveLeavingTheDomainIsWarned) {
  Polys p = MakePolys(t.get(), {kSquare});
  // The bottom side reaches to u -6, outside [-5, 15]: 710.
  SetUv(t.get(), p.loops[0], 0, {-6, 0}, {10, 0});
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  const std::vector<int> codes = Codes();
  ASSERT_EQ(std::count(codes.begin(), codes.end(), 710), 1);
  const PuErrRec& r = *std::find_if(gRecs.begin(), gRecs.end(), [](const PuErrRec& x) { return x.errnum == 710; });
  EXPECT_EQ(r.type, 1);
  EXPECT_EQ(r.loop[0], p.loops[0]);
  EXPECT_EQ(r.pedg[0], 0);
  // The curve's own range comes first, u -6 to 10 and v 0 to 0, followed by the domain's, -5 to 15
  // both ways.
  const double want[8] = {-6, 10, 0, 0, -5, 15, -5, 15};
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(r.dval[k], want[k], 1e-12) << k;
  // Its start lies outside the surface, where it cannot be evaluated: the
  // gap at that joint is not measured.
  EXPECT_EQ(codes, std::vector<int>{710});
}

TEST_F(LoopChk, ADeletedEdgeUnderAPreEdgeEndsTheCheckWith303) {
  // The hole's application data would give 304 if the check went on.
  Polys p = MakePolys(t.get(), {kSquare, kHole});
  At<JsEdge>(t->tbl_edge, Pe(t.get(), p.loops[0], 0)->edg_indx)->mod = JK_TT_DELETED;
  Lp(t.get(), p.loops[1])->app.kind = 1;
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  Lp(t.get(), p.loops[1])->app.kind = 0;
  // The missing 304 shows that 303 ends the whole check and not just this loop's. The status is
  // still 0, so a caller has to look at the records to notice it.
  ASSERT_EQ(Codes(), std::vector<int>{303});
  EXPECT_EQ(gRecs[0].type, 3);
}

TEST_F(LoopChk, APreEdgesApplicationDataIsWarnedBeforeItsDeletedEdgeEndsTheCheck) {
  Polys p = MakePolys(t.get(), {kSquare});
  Pe(t.get(), p.loops[0], 1)->app.kind = 1;
  At<JsEdge>(t->tbl_edge, Pe(t.get(), p.loops[0], 1)->edg_indx)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  Pe(t.get(), p.loops[0], 1)->app.kind = 0;
  // The order matters: the application data of a pre-edge is looked at before its edge is
  // resolved. With the two steps swapped, 303 would end the check and the 702 would be lost.
  EXPECT_EQ(Codes(), (std::vector<int>{702, 303}));
}

TEST_F(LoopChk, APreEdgeWithoutIntervalIsAnErrorAndItsEndsCannotBeJoined) {
  // Its curve, cut to the empty interval, has no ends to compare: 303.
  Polys p = MakePolys(t.get(), {kSquare});
  Pe(t.get(), p.loops[0], 2)->interval[1] = Pe(t.get(), p.loops[0], 2)->interval[0];
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  // 712 comes from looking at the pre-edge itself and 303 from trying to join its ends, so both
  // appear, in this order.
  ASSERT_EQ(Codes(), (std::vector<int>{712, 303}));
  EXPECT_EQ(gRecs[0].type, 2);
  EXPECT_EQ(gRecs[0].loop[0], p.loops[0]);
  EXPECT_EQ(gRecs[0].pedg[0], 2);
}

TEST_F(LoopChk, AChainThatDoesNotComeBackIsWalkedOnlyToThePreEdgeCount) {
  Polys p = MakePolys(t.get(), {kSquare});
  // Following next now gives 0, 1, 2, 3, 1, 2, 3 and so on without returning to 0, so only a limit
  // of four steps ends the walk. No 316 comes for 3 against 1 either, although (0, 0) and (10, 0)
  // lie 10 apart.
  Pe(t.get(), p.loops[0], 3)->next = 1;
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  EXPECT_EQ(Codes(), std::vector<int>{});
}

TEST_F(LoopChk, AnIslandInsideAHoleIsReadAsOnTheWrongSideOfTheHole) {
  Polys p = MakeSquareHoleIsland(t.get());
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  // loop[0] is the loop that carries the lp_in link and loop[1] the one it leads to. A point of
  // the island lies in the hole, which is not the side the clockwise hole bounds.
  ASSERT_EQ(Codes(), std::vector<int>{319});
  EXPECT_EQ(gRecs[0].type, 1);
  EXPECT_EQ(gRecs[0].loop[0], p.loops[1]);
  EXPECT_EQ(gRecs[0].loop[1], p.loops[2]);
}

TEST_F(LoopChk, ASecondOuterLoopIsReadAsOnTheWrongSide) {
  Polys p = MakePolys(t.get(), {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}});
  // A second outer loop of the face, beside the first.
  Polys q = MakePolys(t.get(), {{{6, 0}, {10, 0}, {10, 4}, {6, 4}}});
  const int second = q.loops[0];
  // The second loop is moved in three steps: it names the first face as its own, is chained behind
  // the first loop, and is taken off its old face below. Without the last step two faces would
  // lead to the same loop.
  Lp(t.get(), second)->face_indx = {p.shell, p.face};
  Lp(t.get(), p.loops[0])->lp_nxt = second;
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), q.shell, q.face, nullptr, &fc), 0);
  fc->lp_indx = -1;
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  // 318 is for siblings what 319 is for an inner loop: loop[0] holds the lp_nxt link and loop[1]
  // is the loop it leads to.
  ASSERT_EQ(Codes(), std::vector<int>{318});
  EXPECT_EQ(gRecs[0].loop[0], p.loops[0]);
  EXPECT_EQ(gRecs[0].loop[1], second);
}

// ---- the small queries -------------------------------------------------------

TEST_F(LoopChk, TheFirstLivePreEdgeIsFoundInListOrder) {
  Polys p = MakePolys(t.get(), {kSquare});
  const int l = p.loops[0];
  int idx = -1;
  JsPreEdge* rec = nullptr;
  EXPECT_EQ(LoopGet1stPEdg(t.get(), l, &idx, &rec), 0);
  EXPECT_EQ(idx, 0);
  EXPECT_EQ(rec, Pe(t.get(), l, 0));
  Pe(t.get(), l, 0)->mod = JK_TT_DELETED;
  Pe(t.get(), l, 1)->mod = JK_TT_DELETED;
  // The record pointer is optional; a caller that needs just the index passes null.
  EXPECT_EQ(LoopGet1stPEdg(t.get(), l, &idx, nullptr), 0);
  EXPECT_EQ(idx, 2);
  Pe(t.get(), l, 2)->mod = JK_TT_DELETED;
  Pe(t.get(), l, 3)->mod = JK_TT_DELETED;
  EXPECT_EQ(LoopGet1stPEdg(t.get(), l, &idx, &rec), 1);
  // On failure the index is 0, the same as for a live first pre-edge, so the status has to be
  // tested before the index is used.
  EXPECT_EQ(idx, 0);
  EXPECT_EQ(rec, nullptr);
  const int bare = Append<JsLoop>(t->tbl_loop, 4);
  EXPECT_EQ(LoopGet1stPEdg(t.get(), bare, &idx, nullptr), 1);
  EXPECT_NE(LoopGet1stPEdg(t.get(), 99, &idx, nullptr), 0);
}

TEST_F(LoopChk, LoopLevelsAreTheirDepthsInTheLoopTree) {
  Polys p = MakeSquareHoleIsland(t.get());
  for (int k = 0; k < 3; ++k) {
    int level = 9;
    EXPECT_EQ(JkLoopGetLevel(t.get(), p.loops[k], &level), 0);
    EXPECT_EQ(level, k);
  }
  // Out of the tree, deleted, or in a cyclic tree: 1 with level -1.
  Lp(t.get(), p.loops[1])->lp_in = -1;
  int level = 9;
  EXPECT_EQ(JkLoopGetLevel(t.get(), p.loops[2], &level), 1);
  EXPECT_EQ(level, -1);
  // The hole's lp_in now leads back to the outer loop, whose own lp_in is the hole. A descent that
  // trusted the links would circle between the two.
  Lp(t.get(), p.loops[1])->lp_in = p.loops[0];
  EXPECT_EQ(JkLoopGetLevel(t.get(), p.loops[2], &level), 1);
  EXPECT_EQ(level, -1);
  // Cuts the cycle again, so that the deletion on the next line is the reason for the last
  // failure.
  Lp(t.get(), p.loops[1])->lp_in = -1;
  Lp(t.get(), p.loops[0])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGetLevel(t.get(), p.loops[0], &level), 1);
}

TEST_F(LoopChk, ALoopsSurfaceIsItsFacesSurface) {
  Polys p = MakePolys(t.get(), {kSquare});
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(LoopGetSrf(t.get(), p.loops[0], &srf), 0);
  ASSERT_NE(srf, nullptr);
  // In a B-spline knot vector the domain starts at the knot whose index is the degree, here u -5.
  // The surface handed out is the caller's to free, as the next line does; on failure the pointer
  // is null.
  EXPECT_DOUBLE_EQ(srf->uk.knots[srf->uk.degree], -5.0);
  JkSrfFree(&srf);
  EXPECT_EQ(LoopGetSrf(t.get(), 99, &srf), 1);
  EXPECT_EQ(srf, nullptr);
}

TEST_F(LoopChk, AFaceDirectionIsWorkedOutFromItsSurfaceOnce) {
  Polys p = MakePolys(t.get(), {kSquare});
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), p.shell, p.face, nullptr, &fc), 0);
  JsNurbSurf* srf = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, fc->surf)->geom_ent.blk);
  for (auto [sense, want] : {std::pair{1, 1}, std::pair{0, -1}}) {
    srf->dir = sense;
    // 0 in face_dir means not worked out yet. The query then reads the surface's sense, 1 giving 1
    // and 0 giving -1, and stores the answer in the face.
    fc->face_dir = 0;
    int dir = 5;
    EXPECT_EQ(LoopGetFcDir(t.get(), p.loops[0], &dir), 0);
    EXPECT_EQ(dir, want);
    EXPECT_EQ(fc->face_dir, want);
  }
  // The stored flag and the surface now disagree, and the stored one wins. Code that changes a
  // surface's sense therefore has to set face_dir to 0, or the old direction lives on.
  fc->face_dir = -1;
  srf->dir = 1;
  int dir = 5;
  // This call takes the face before the shell, the reverse of JkFaceGet above. Both are ints, so a
  // swapped pair would compile.
  EXPECT_EQ(JkFaceGetDirFlg(t.get(), p.face, p.shell, &dir), 0);
  EXPECT_EQ(dir, -1);
  EXPECT_EQ(JkFaceGetDirFlg(t.get(), 7, p.shell, &dir), 1);
  Table bare;
  EXPECT_EQ(JkFaceGetDirFlg(bare.get(), 0, 0, &dir), 3);
}

TEST_F(LoopChk, LoopInLoopTestsAPointOfTheCandidate) {
  Polys p = MakePolys(t.get(), {kSquare, kHole});
  Polys far = MakePolys(t.get(), {{{11, 11}, {14, 11}, {14, 14}, {11, 14}}});
  // The inside of a container is the side its direction bounds, so for the clockwise hole
  // everything outside it counts. Mode 0 tests a point and mode 1 compares boxes; the far square
  // starts at 11 and the container ends at 10, so both give -1, while mode -1 gives 1 for the same
  // pair.
  struct Case {
    int container, candidate, mode, result;
  } cases[] = {
      {p.loops[0], p.loops[1], 0, 1},     // the hole inside the square
      {p.loops[1], p.loops[0], 0, 1},     // the square outside the hole: its material side
      {p.loops[0], far.loops[0], 0, -1},  // apart, by the point test
      {p.loops[0], far.loops[0], 1, -1},  // apart, by the boxes
      {p.loops[0], far.loops[0], -1, 1},
  };
  for (const Case& c : cases) {
    int r = 9;
    EXPECT_EQ(JkLpInLpChk(t.get(), nullptr, c.container, c.candidate, JgTolPoint, c.mode, &r), 0);
    EXPECT_EQ(r, c.result) << c.container << " " << c.candidate << " " << c.mode;
  }
  const int bare = Append<JsLoop>(t->tbl_loop, 4);
  int r = 9;
  EXPECT_EQ(JkLpInLpChk(t.get(), nullptr, p.loops[0], bare, JgTolPoint, 0, &r), 1);
  // On failure the result is left as the caller had it, unlike the queries above that reset their
  // output.
  EXPECT_EQ(r, 9);
}

TEST_F(LoopChk, TheSideOfSiblingAndInnerLoops) {
  Polys p = MakeSquareHoleIsland(t.get());
  struct Case {
    // The outer loop's inner loop lies on its right side, so it gives 0. The hole gives 2 because
    // of the island, the same pair the loop check reports as 319. The island has neither a sibling
    // nor an inner loop, so there is nothing to find wrong.
    int loop, result;
  } cases[] = {{p.loops[0], 0}, {p.loops[1], 2}, {p.loops[2], 0}};
  for (const Case& c : cases) {
    int r = 9;
    EXPECT_EQ(LoopChkInNxt(t.get(), c.loop, JgTolPoint, &r), 0);
    EXPECT_EQ(r, c.result) << c.loop;
  }
}

TEST_F(LoopChk, TheStoreLookupFindsAFamilysFirstRecordOfTheEntity) {
  Table other;
  JgChkErrCb = JkTopTabCkLogErr;
  // Entity 2 gets a record in both tables, and in t one from each of two families. A lookup that
  // ignored the table or the family would return the wrong code. No match is not an error: the
  // status is 0 and the code 0.
  PuErrSet(1, 304, other.get(), 2);
  PuErrSet(2, 308, t.get(), 1);
  PuErrSet(2, 307, t.get(), 2);
  PuErrSet(2, 212, t.get(), 2, 2);
  struct Case {
    int group;
    JsApplTopTable* tt;
    int entity, code;
  } cases[] = {{303, t.get(), 2, 307}, {303, t.get(), 1, 308}, {303, other.get(), 2, 304},
               {303, t.get(), 3, 0},   {203, t.get(), 2, 212}, {42, t.get(), 2, 0}};
  for (const Case& c : cases) {
    int code = 9;
    EXPECT_EQ(PuErrInq(c.group, c.tt, c.entity, &code), 0);
    EXPECT_EQ(code, c.code) << c.group << " " << c.entity;
  }
  EXPECT_EQ(PuErrInq(303, t.get(), 2, nullptr), 1);
}

TEST_F(LoopChk, TheDomainTestSamplesTheCurve) {
  Polys p = MakePolys(t.get(), {kSquare});
  EXPECT_EQ(JkPEdgIsOutBound(t.get(), 0, p.loops[0], JgTolPoint, nullptr, nullptr, nullptr), 0);
  JsNurbCurv* out = MakeLine2({-6, 0}, {10, 0});
  JsNurbCurv* edge = MakeLine2({-5, 0}, {10, 0});
  EXPECT_EQ(JkPEdgIsOutBound(t.get(), 0, p.loops[0], JgTolPoint, nullptr, out, nullptr), 1);
  // A curve starting exactly at u -5 counts as inside, so the bounds belong to the domain.
  EXPECT_EQ(JkPEdgIsOutBound(t.get(), 0, p.loops[0], JgTolPoint, nullptr, edge, nullptr), 0);
  Lp(t.get(), p.loops[0])->mod = JK_TT_DELETED;
  // The same curve that was out of bounds a moment ago gives 0 once the loop is deleted.
  EXPECT_EQ(JkPEdgIsOutBound(t.get(), 0, p.loops[0], JgTolPoint, nullptr, out, nullptr), 0);
  JkCrvFree(&out);
  JkCrvFree(&edge);
}

// ---- loop self-intersection ------------------------------------------------

TEST_F(LoopChk, SelfIntersectionOfLoops) {
  Polys square = MakePolys(t.get(), {kSquare, kHole});
  Polys bow = MakePolys(t.get(), {kBowTie});
  struct Case {
    // The -7 values are what the outputs hold before the call. With kind 0 they come back
    // untouched, so pe1 and pe2 mean something only after a crossing was found.
    int loop, kind, pe1, pe2;
  } cases[] = {
      {square.loops[0], 0, -7, -7},  // neighbours meet at their shared ends only
      {square.loops[1], 0, -7, -7},
      {bow.loops[0], 10, 0, 2},
  };
  for (int confirm : {0, 1}) {
    for (const Case& c : cases) {
      Tol2 tol(t.get(), c.loop);
      int kind = -1, pe1 = -7, pe2 = -7;
      JsPoint x1{}, x2{};
      EXPECT_EQ(LoopSelfX2(t.get(), c.loop, &tol.rec, 1, confirm, &kind, &pe1, &pe2, &x1, &x2), 0);
      EXPECT_EQ(kind, c.kind) << c.loop << " confirm " << confirm;
      EXPECT_EQ(pe1, c.pe1) << c.loop;
      EXPECT_EQ(pe2, c.pe2) << c.loop;
      if (c.kind == 10) {
        EXPECT_NEAR(x1.x, 5.0, 1e-9);
        EXPECT_NEAR(x1.y, 5.0, 1e-9);
        EXPECT_NEAR(x1.z, 0.0, 1e-12);
      }
    }
  }
  // A deleted loop reports nothing.
  Tol2 tol(t.get(), bow.loops[0]);
  // The tolerances are made before this line, while the loop is still live, so the deletion
  // affects the call alone.
  Lp(t.get(), bow.loops[0])->mod = JK_TT_DELETED;
  int kind = -1, pe1 = -7, pe2 = -7;
  JsPoint x1{}, x2{};
  EXPECT_EQ(LoopSelfX2(t.get(), bow.loops[0], &tol.rec, 1, 1, &kind, &pe1, &pe2, &x1, &x2), 0);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(LoopSelfX2(t.get(), bow.loops[0], nullptr, 1, 1, &kind, &pe1, &pe2, &x1, &x2), 1);
}

TEST_F(LoopChk, ACrossingLoopIsWarnedWithItsPreEdgesAndPoint) {
  Polys bow = MakePolys(t.get(), {kBowTie});
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  const std::vector<int> codes = Codes();
  // Other codes may stand beside the 317, so it is counted and then searched for instead of being
  // taken from index 0.
  ASSERT_EQ(std::count(codes.begin(), codes.end(), 317), 1);
  const PuErrRec& r = *std::find_if(gRecs.begin(), gRecs.end(), [](const PuErrRec& x) { return x.errnum == 317; });
  EXPECT_EQ(r.type, 1);
  EXPECT_EQ(r.loop[0], bow.loops[0]);
  EXPECT_EQ(r.ival[2], 2);
  EXPECT_EQ(r.ival[3], 1);
  EXPECT_EQ(r.pedg[0], 0);
  EXPECT_EQ(r.pedg[1], 2);
  EXPECT_NEAR(r.dval[0], 5.0, 1e-9);
  EXPECT_NEAR(r.dval[1], 5.0, 1e-9);
}

TEST_F(LoopChk, TheOlderSelfIntersectionTest) {
  // Declared first, so the older version holds for the whole test, the final table check included.
  FtrVersion fv(800);
  Polys square = MakePolys(t.get(), {kSquare, kHole});
  Polys bow = MakePolys(t.get(), {kBowTie});
  struct Case {
    int loop, result, peA, peB;
  } cases[] = {{square.loops[0], 0, -7, -7}, {square.loops[1], 0, -7, -7}, {bow.loops[0], 10, 0, 2}};
  for (const Case& c : cases) {
    Tol2 tol(t.get(), c.loop);
    int result = -1, peA = -7, peB = -7;
    JsPoint x{};
    // The older test takes no overlap or confirm flag and gives a single point, but it has to name
    // the same crossing, pre-edges 0 and 2 at (5, 5), as the newer one.
    EXPECT_EQ(LoopSelfX(t.get(), c.loop, &tol.rec, &result, &peA, &peB, &x), 0);
    EXPECT_EQ(result, c.result) << c.loop;
    if (c.result == 10) {
      EXPECT_EQ(peA, c.peA);
      EXPECT_EQ(peB, c.peB);
      EXPECT_NEAR(x.x, 5.0, 1e-9);
      EXPECT_NEAR(x.y, 5.0, 1e-9);
    }
  }
  // The loop check of such a document reports the crossing alike.
  EXPECT_EQ(JkTopTabChkLps(t.get()), 0);
  const std::vector<int> codes = Codes();
  ASSERT_EQ(std::count(codes.begin(), codes.end(), 317), 1);
  const PuErrRec& r = *std::find_if(gRecs.begin(), gRecs.end(), [](const PuErrRec& x) { return x.errnum == 317; });
  EXPECT_EQ(r.loop[0], bow.loops[0]);
  EXPECT_EQ(r.pedg[0], 0);
  EXPECT_EQ(r.pedg[1], 2);
  EXPECT_EQ(r.ival[3], 1);
}

TEST_F(LoopChk, APreEdgeEndingInsideAnotherCrossesItThere) {
  // The side (8, 5)-(8, 0) ends on the inside of the bottom (0, 0)-(10, 0):
  // the bottom is the pre-edge crossed inside, whatever the flags.
  Polys p = MakePolys(t.get(), {{{0, 0}, {10, 0}, {10, 5}, {8, 5}, {8, 0}, {3, 0}, {3, -5}, {0, -5}}});
  for (int overlap : {0, 1}) {
    for (int confirm : {0, 1}) {
      Tol2 tol(t.get(), p.loops[0]);
      int kind = -1, pe1 = -7, pe2 = -7;
      JsPoint x1{}, x2{};
      // Pre-edge 3 is the side coming down to (8, 0). Pre-edge 4 then runs back along the bottom
      // from 8 to 3, so the loop also overlaps itself; the answer must still be the crossing of 0
      // and 3 for all four flag pairs.
      EXPECT_EQ(LoopSelfX2(t.get(), p.loops[0], &tol.rec, overlap, confirm, &kind, &pe1, &pe2, &x1, &x2), 0);
      EXPECT_EQ(kind, 10) << overlap << confirm;
      EXPECT_EQ(pe1, 0);
      EXPECT_EQ(pe2, 3);
      EXPECT_NEAR(x1.x, 8.0, 1e-9);
      EXPECT_NEAR(x1.y, 0.0, 1e-9);
    }
  }
}

TEST_F(LoopChk, ACrossingAtACurvesEndIsAtItsEnd) {
  Polys p = MakePolys(t.get(), {kSquare});
  Tol2 tol(t.get(), p.loops[0]);
  JsNurbCurv* crv = MakeLine2({0, 0}, {10, 0});
  struct Case {
    // The last point lies 1e-7 beyond the end and still counts as at the end, so the comparison
    // allows a tolerance. The point in space repeats u and v because the surface is the plane z =
    // 0.
    JsPoint2 uv;
    int atEnd;
  } cases[] = {{{0, 0}, 1}, {{10, 0}, 1}, {{5, 0}, 0}, {{10 + 1e-7, 0}, 1}};
  for (const Case& c : cases) {
    int atEnd = -1;
    EXPECT_EQ(ChkXonUvCvEnd(&tol.rec, tol.srf, crv, c.uv, {c.uv.u, c.uv.v, 0}, &atEnd), 0);
    EXPECT_EQ(atEnd, c.atEnd) << c.uv.u;
  }
  JkCrvFree(&crv);
}

TEST_F(LoopChk, ACrossingNearTheJointOfNeighboursIsTheirJoint) {
  // a runs (0, 0)-(10, 0) and b, which follows it, (10, 0)-(10, 10): a
  // crossing at a's parameter 0.9 and b's 0.1 lies beside their joint.
  JsNurbCurv* ca = MakeLine2({0, 0}, {10, 0});
  JsNurbCurv* cb = MakeLine2({10, 0}, {10, 10});
  // These pre-edges belong to no table. Their loop_dir, the two curves and one parameter on each
  // side are all the test fills in; the rest stays zero.
  JsPreEdge a{}, b{};
  a.loop_dir = b.loop_dir = 1;
  JsGenIsect rec{};
  rec.ent[0].crv = ca;
  rec.ent[1].crv = cb;
  struct Case {
    double pa, pb;
    int near;
  } cases[] = {{0.9, 0.1, 1}, {0.2, 0.1, 0}, {0.9, 0.8, 0}};
  for (const Case& c : cases) {
    // The fractions are scaled to the curve's own parameter range, so the cases hold whatever
    // range MakeLine2 gives. In the second case a is crossed in its first half, in the third b in
    // its second half, and either one is enough for 0.
    rec.side[0].par[0] = ca->kv.t0 + c.pa * (ca->kv.t1 - ca->kv.t0);
    rec.side[1].par[0] = cb->kv.t0 + c.pb * (cb->kv.t1 - cb->kv.t0);
    EXPECT_EQ(XNearPEdgJoint(&a, &b, 1e-6, 1e-6, &rec, 0), c.near) << c.pa << " " << c.pb;
  }
  // Against the loop the halves swap.
  a.loop_dir = b.loop_dir = -1;
  // Run backwards, a ends at its low parameters and b starts at its high ones. The two spots, (1,
  // 0) and (10, 9), are far apart and the answer is still 1, so here the halves and loop_dir
  // decide, not the distance.
  rec.side[0].par[0] = ca->kv.t0 + 0.1 * (ca->kv.t1 - ca->kv.t0);
  rec.side[1].par[0] = cb->kv.t0 + 0.9 * (cb->kv.t1 - cb->kv.t0);
  EXPECT_EQ(XNearPEdgJoint(&a, &b, 1e-6, 1e-6, &rec, 0), 1);
  JkCrvFree(&ca);
  JkCrvFree(&cb);
}

}  // namespace
