// Trace geometry: the ranked crossings of two source curves, vertex points
// recomputed from their crossing codes, edge pieces between vertices, the
// valid edges of a group and whether a group holds geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "access/CdNrb.h"
#include "access/JsObjGenAt.h"
#include "access/CdObjAttr.h"
#include "sketch/TraceFixture.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"

namespace {

// The line y = 1 meets the circle of radius 2 about the origin at x = +-sqrt(4 - 1).
const double kR3 = std::sqrt(3.0);

// Adds to the trace fixture the reading of stored curves, with one place that owns and releases
// them, so the tests can pass the geometry around by value.
class TrcGeomTest : public TraceTest {
 protected:
  // The stored curve of an object, released at the end of the test.
  JsGeomEnt Geom(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    JsGeomEnt g{};
    EXPECT_EQ(CdNrbGet(&h, 0, 0, 0, &g), 0);
    // The copy kept here and the one returned share the same curve. A test must not free what it
    // gets, or TearDown would free it a second time.
    owned_.push_back(g);
    return g;
  }
  void TearDown() override {
    // Runs before the base TearDown, while the document behind the objects is still up.
    for (JsGeomEnt& g : owned_) CdNrbFree(nullptr, &g);
    TraceTest::TearDown();
  }
  // The end points of the curve of object idx.
  void Ends(int idx, double* x0, double* y0, double* x1, double* y1) {
    // Read through Geom(), so the curve is released with the others and the caller gets plain
    // numbers.
    const JsGeomEnt g = Geom(idx);
    JsPoint a{}, b{};
    ASSERT_EQ(JkCrvEvalEndPnt(g.crv, 0, &a), 0);
    ASSERT_EQ(JkCrvEvalEndPnt(g.crv, 1, &b), 0);
    *x0 = a.x;
    *y0 = a.y;
    *x1 = b.x;
    *y1 = b.y;
  }
  std::vector<JsGeomEnt> owned_;
};

// Receives the outputs of CdTrcIsect and frees them when the test's scope ends, also after a
// failed ASSERT. The table is freed by its count, so a test must not change count while table is
// set.
struct Isect {
  int count = 0;
  JsGenIsect* table = nullptr;
  int* ra = nullptr;
  int* rb = nullptr;
  ~Isect() {
    if (table) FreeGenIsecTbl(count, table);
    JkMemFree(&ra);
    JkMemFree(&rb);
  }
};

// The diagonals of a square of side 4 meet at (2, 2), halfway along both, hence parameter 0.5 on
// each side. Ranks count from 0 along each curve separately.
TEST_F(TrcGeomTest, TwoLinesCrossingOnceRankZeroOnBoth) {
  const JsGeomEnt a = Geom(Line2(0, 0, 4, 4));
  const JsGeomEnt b = Geom(Line2(0, 4, 4, 0));
  Isect x;
  ASSERT_EQ(CdTrcIsect(&a, &b, JgTolPoint, &x.count, &x.table, &x.ra, &x.rb), 0);
  ASSERT_EQ(x.count, 1);
  EXPECT_EQ(x.ra[0], 0);
  EXPECT_EQ(x.rb[0], 0);
  EXPECT_NEAR(x.table[0].res.pnt.x, 2.0, 1e-9);
  EXPECT_NEAR(x.table[0].res.pnt.y, 2.0, 1e-9);
  EXPECT_NEAR(x.table[0].side[0].par[0], 0.5, 1e-9);
  EXPECT_NEAR(x.table[0].side[1].par[0], 0.5, 1e-9);
}

TEST_F(TrcGeomTest, ALineAcrossACircleRanksEachCrossingAlongEachCurve) {
  // Along the line (-3, 1) -> (3, 1) the left crossing comes first; along
  // the circle, from angle 0 anticlockwise, the right one.
  const JsGeomEnt line = Geom(Line2(-3, 1, 3, 1));
  const JsGeomEnt circle = Geom(Circle2(0, 0, 2));
  Isect x;
  ASSERT_EQ(CdTrcIsect(&line, &circle, JgTolPoint, &x.count, &x.table, &x.ra, &x.rb), 0);
  ASSERT_EQ(x.count, 2);
  // The order of the table is not part of what is promised, so the entries are told apart by the
  // sign of x. On the circle the right crossing lies at 30 degrees and the left at 150, which is
  // why its ranks are the reverse of the line's.
  const int left = x.table[0].res.pnt.x < 0 ? 0 : 1;
  const int right = 1 - left;
  EXPECT_NEAR(x.table[left].res.pnt.x, -kR3, 1e-7);
  EXPECT_NEAR(x.table[right].res.pnt.x, kR3, 1e-7);
  EXPECT_EQ(x.ra[left], 0);
  EXPECT_EQ(x.ra[right], 1);
  EXPECT_EQ(x.rb[left], 1);
  EXPECT_EQ(x.rb[right], 0);
}

TEST_F(TrcGeomTest, ParallelLinesGiveNoCrossingAndEmptyOutputs) {
  const JsGeomEnt a = Geom(Line2(0, 0, 4, 0));
  const JsGeomEnt b = Geom(Line2(0, 1, 4, 1));
  Isect x;
  // A leftover count, to show that the call writes 0 even when it finds nothing.
  x.count = 7;
  ASSERT_EQ(CdTrcIsect(&a, &b, JgTolPoint, &x.count, &x.table, &x.ra, &x.rb), 0);
  EXPECT_EQ(x.count, 0);
  EXPECT_EQ(x.table, nullptr);
  EXPECT_EQ(x.ra, nullptr);
  EXPECT_EQ(x.rb, nullptr);
}

TEST_F(TrcGeomTest, AnOverlapIsNoCrossingAndTakesNoRank) {
  const JsGeomEnt a = Geom(Line2(0, 0, 4, 0));
  const JsGeomEnt b = Geom(Line2(2, 0, 6, 0));
  Isect x;
  ASSERT_EQ(CdTrcIsect(&a, &b, JgTolPoint, &x.count, &x.table, &x.ra, &x.rb), 0);
  // The lines share the stretch from x = 2 to 4. How many entries describe it is left open; what
  // matters is that each is of kind 1 and carries no rank.
  ASSERT_GE(x.count, 1);
  for (int i = 0; i < x.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(x.table[i].kind, 1);
    EXPECT_EQ(x.ra[i], kCdTrcRankNone);
    EXPECT_EQ(x.rb[i], kCdTrcRankNone);
  }
}

// Lets the first allocation fail, then the second, and so on, until the call gets through. Each
// failure must leave the outputs empty and the number of live blocks as it was.
TEST_F(TrcGeomTest, TheIntersectionFailingLeavesNothingToFree) {
  const JsGeomEnt a = Geom(Line2(0, 0, 4, 4));
  const JsGeomEnt b = Geom(Line2(0, 4, 4, 0));
  // Taken after both curves are loaded, so their own blocks are part of the baseline.
  const long live = JkMemTestLiveBlocks();
  for (long n = 1; n < 200; ++n) {
    SCOPED_TRACE(n);
    Isect x;
    JkMemTestFailAt(n);
    const int st = CdTrcIsect(&a, &b, JgTolPoint, &x.count, &x.table, &x.ra, &x.rb);
    // Switched off at once, so that neither the checks nor the release of x can run into the
    // planned failure.
    JkMemTestFailAt(0);
    // Success means that n has passed the last allocation of the call, so larger values would test
    // nothing new. The limit of 200 only keeps the loop finite.
    if (st == 0) {
      EXPECT_EQ(x.count, 1);
      break;
    }
    EXPECT_EQ(x.count, 0);
    EXPECT_EQ(x.table, nullptr);
    EXPECT_EQ(x.ra, nullptr);
    EXPECT_EQ(x.rb, nullptr);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
}

TEST_F(TrcGeomTest, AVertexOfTwoLinesLandsOnTheirCrossing) {
  const int a = Line2(0, 0, 4, 4);
  const int b = Line2(0, 4, 4, 0);
  // The old point (9, 9) and the parameters 0.1 and 0.9 are deliberately wrong, so the values
  // checked below can only come from the recomputed crossing.
  const JsCdTrcvtxData in = VtxData(a, 0, b, 0, 9, 9, 0.1, 0.9);
  JsCdTrcvtxData out{};
  ASSERT_EQ(CdTrcVtxIsectPnt(1, &in, JgTolPoint, &out), 0);
  EXPECT_EQ(out.valid, 1);
  EXPECT_NEAR(out.p[0], 2.0, 1e-9);
  EXPECT_NEAR(out.p[1], 2.0, 1e-9);
  EXPECT_NEAR(out.t1, 0.5, 1e-9);
  EXPECT_NEAR(out.t2, 0.5, 1e-9);
  EXPECT_EQ(out.crv1, a);
  EXPECT_EQ(out.crv2, b);
  EXPECT_EQ(out.code1, 0);
  EXPECT_EQ(out.code2, 0);
}

// Each code is a rank along its own curve, so the same number can name different crossings: 0 is
// the left one on the line but the right one on the circle. When the two disagree, the one nearer
// to the old point wins.
TEST_F(TrcGeomTest, TheCodesChooseTheCrossingAndTheOldPointDecidesBetweenTwo) {
  const int line = Line2(-3, 1, 3, 1);
  const int circle = Circle2(0, 0, 2);
  struct Case {
    int code1, code2;
    double oldX;
    int valid;
    double wantX;  // 0: unchanged (the old point)
  };
  const Case cases[] = {
      {0, 0, 1.5, 1, kR3},    // the line's first (left) against the circle's first (right): the right is nearer
      {0, 0, -1.5, 1, -kR3},  // ... the left is nearer
      {0, 0, 0.0, 1, kR3},    // a tie goes to the second curve's
      {1, 1, -1.5, 1, -kR3},  // the line's second (right) is farther than the circle's second (left)
      {0, 1, 1.5, 1, -kR3},   // both codes name the left crossing
      {5, 0, -1.5, 1, kR3},   // only the circle's code names one
      {0, 5, 1.5, 1, -kR3},   // only the line's code names one
      {5, 5, 0.5, 0, 0.5},    // neither: the crossing is gone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code1 << " " << c.code2 << " from " << c.oldX);
    // The old y is already on the line, so only oldX decides which crossing is nearer. It also
    // explains why y is 1 even in the case where the point is kept.
    const JsCdTrcvtxData in = VtxData(line, c.code1, circle, c.code2, c.oldX, 1, 0.25, 0.75);
    JsCdTrcvtxData out{};
    ASSERT_EQ(CdTrcVtxIsectPnt(1, &in, JgTolPoint, &out), 0);
    EXPECT_EQ(out.valid, c.valid);
    EXPECT_NEAR(out.p[0], c.wantX, 1e-7);
    EXPECT_NEAR(out.p[1], 1.0, 1e-7);
    // A crossing that no longer exists is not an error: the status is 0, the flag is cleared, and
    // the old point and parameters stay.
    if (!c.valid) {
      EXPECT_EQ(out.t1, 0.25);
      EXPECT_EQ(out.t2, 0.75);
    }
  }
}

// With code 0 the stored parameter is evaluated: 0.25 on the line from x = 1 to 5 gives 1 + 0.25 *
// 4 = 2. A start or end code sets the parameter to 0 or 1. The parameter of the unused side is
// passed on unchanged.
TEST_F(TrcGeomTest, OneCurveGivesItsStartItsEndOrThePointAtTheStoredParameter) {
  const int line = Line2(1, 2, 5, 2);
  struct Case {
    int crv1, code1, crv2, code2;
    double wantX, wantT1, wantT2;
  };
  // Both 0 and -1 stand for no curve. When the same curve is given twice, the first side's code
  // decides and the second parameter stays at 0.5.
  const Case cases[] = {
      {line, kCdTrcCodeStart, 0, 0, 1.0, 0.0, 0.5},
      {line, kCdTrcCodeEnd, 0, 0, 5.0, 1.0, 0.5},
      {line, 0, 0, 0, 2.0, 0.25, 0.5},
      {line, kCdTrcCodeEnd, line, 0, 5.0, 1.0, 0.5},  // the same curve twice is one curve
      {0, 0, line, kCdTrcCodeEnd, 5.0, 0.25, 1.0},    // the second curve alone
      {-1, 0, line, kCdTrcCodeStart, 1.0, 0.25, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.crv1 << "/" << c.code1 << " " << c.crv2 << "/" << c.code2);
    const JsCdTrcvtxData in = VtxData(c.crv1, c.code1, c.crv2, c.code2, 0, 0, 0.25, 0.5);
    JsCdTrcvtxData out{};
    ASSERT_EQ(CdTrcVtxIsectPnt(1, &in, JgTolPoint, &out), 0);
    EXPECT_EQ(out.valid, 1);
    EXPECT_NEAR(out.p[0], c.wantX, 1e-12);
    EXPECT_NEAR(out.p[1], 2.0, 1e-12);
    EXPECT_EQ(out.t1, c.wantT1);
    EXPECT_EQ(out.t2, c.wantT2);
  }
}

TEST_F(TrcGeomTest, AVertexWithoutCurvesIsCopiedValid) {
  JsCdTrcvtxData in = VtxData(0, 3, -1, 4, 7, 8, 0.5, 0.6);
  // Starts invalid, because the point of the test is that a free vertex, with no curve to depend
  // on, comes out valid. Codes left over from earlier are kept as they are.
  in.valid = 0;
  JsCdTrcvtxData out{};
  ASSERT_EQ(CdTrcVtxIsectPnt(1, &in, JgTolPoint, &out), 0);
  EXPECT_EQ(out.valid, 1);
  EXPECT_EQ(out.p[0], 7.0);
  EXPECT_EQ(out.p[1], 8.0);
  EXPECT_EQ(out.code1, 3);
  EXPECT_EQ(out.code2, 4);
}

// A source that cannot be read as a curve gives status 1, in either place. That differs from a
// vanished crossing, which gives status 0 and a cleared flag.
TEST_F(TrcGeomTest, ASourceThatIsNoCurveFailsTheVertex) {
  const int line = Line2(0, 0, 4, 4);
  const double p[2] = {1, 1};
  int point = -1;
  ASSERT_EQ(CdPoint2Create(p, nullptr, &point), 0);
  const int cases[][2] = {{point, line}, {line, point}, {line, 999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1]);
    const JsCdTrcvtxData in = VtxData(c[0], 0, c[1], 0);
    JsCdTrcvtxData out{};
    EXPECT_EQ(CdTrcVtxIsectPnt(1, &in, JgTolPoint, &out), 1);
  }
}

TEST_F(TrcGeomTest, ARangeIsSwappedOnAnOpenCurveAndKeptOnAClosedOne) {
  // The range is both input and output: the caller sees the order that was used. Swapped to 0.25
  // and 0.75, it cuts the line of length 4 at x = 1 and 3.
  double open[2] = {0.75, 0.25};
  JsNurbCurv* piece = nullptr;
  ASSERT_EQ(CdTrcCrvExtrct(Line2(0, 0, 4, 0), open, JgTolPoint, &piece), 0);
  EXPECT_EQ(open[0], 0.25);
  EXPECT_EQ(open[1], 0.75);
  JsPoint a{}, b{};
  ASSERT_EQ(JkCrvEvalEndPnt(piece, 0, &a), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(piece, 1, &b), 0);
  EXPECT_NEAR(a.x, 1.0, 1e-9);
  EXPECT_NEAR(b.x, 3.0, 1e-9);
  JkCrvFree(&piece);
  double closed[2] = {5.0, 2.0};
  // Only the range is checked here, not the status. On a closed curve, 5 to 2 is a different
  // stretch from 2 to 5, so swapping would silently select the wrong part.
  CdTrcCrvExtrct(Circle2(0, 0, 2), closed, JgTolPoint, &piece);
  EXPECT_EQ(closed[0], 5.0);
  EXPECT_EQ(closed[1], 2.0);
  JkCrvFree(&piece);
}

TEST_F(TrcGeomTest, AnObjectWithoutACurveGivesNoPiece) {
  const double p[2] = {1, 1};
  int point = -1;
  ASSERT_EQ(CdPoint2Create(p, nullptr, &point), 0);
  // A non-null start value that is never dereferenced; it shows that the failing call itself sets
  // the output to null.
  JsNurbCurv* piece = reinterpret_cast<JsNurbCurv*>(this);
  EXPECT_EQ(CdTrcCrvExtrct(point, nullptr, JgTolPoint, &piece), 1);
  EXPECT_EQ(piece, nullptr);
}

// The edge has to find, in each vertex, the side that refers to its source and take that side's
// parameter: t1 = 0.25 from the first and t2 = 0.75 from the second, giving x = 1 to 3. The values
// 0.9 and 0.1 belong to the other line and would give a different piece.
TEST_F(TrcGeomTest, AnEdgeBetweenTwoVerticesBecomesTheirPieceWithTheOldLook) {
  const int src = Line2(0, 0, 4, 0);
  const int other = Line2(9, 9, 9, 8);
  const int shown = Line2(0, 0, 4, 0, JsWireAt{5, 1, 1, 0});
  // The first vertex has the source as its first curve, the second as its
  // second curve.
  const int v1 = Vtx(VtxData(src, 0, other, 0, 1, 0, 0.25, 0.9));
  const int v2 = Vtx(VtxData(other, 0, src, 0, 3, 0, 0.1, 0.75));
  const int before = Count();
  // The order is source curve, shown curve, both vertices, valid flag. The flag starts at 0, so
  // the 1 below is set by the rebuild.
  const JsCdTrcedgData in{src, shown, v1, v2, 0};
  JsCdTrcedgData out{};
  ASSERT_EQ(CdTrcEdgCrvMk(&in, JgTolPoint, &out), 0);
  EXPECT_EQ(out.valid, 1);
  EXPECT_EQ(out.srcCrv, src);
  EXPECT_EQ(out.vtx1, v1);
  EXPECT_EQ(out.vtx2, v2);
  ASSERT_NE(out.crvObj, shown);
  // The rebuild adds a new object and leaves the shown one in place, so removing the old curve is
  // up to the caller.
  EXPECT_EQ(Count(), before + 1);
  double x0, y0, x1, y1;
  Ends(out.crvObj, &x0, &y0, &x1, &y1);
  EXPECT_NEAR(x0, 1.0, 1e-9);
  EXPECT_NEAR(x1, 3.0, 1e-9);
  JsObjGenAt g{};
  JsObjHandle h{out.crvObj, nullptr, 0};
  ASSERT_EQ(CdObjGenAt(&h, 0, &g), 0);
  // The colour 5 was given to the shown curve alone, so it must have come from there and not from
  // the source.
  EXPECT_EQ(g.wire.color, 5);
}

TEST_F(TrcGeomTest, AClosedTraceEdgeTakesTheWholeCurve) {
  const int src = Circle2(0, 0, 2);
  const int v = Vtx(VtxData(src, kCdTrcCodeStart, 0, 0, 2, 0));
  // The same vertex at both ends marks the closed trace: the piece covers the full range of 2 pi
  // instead of an empty one.
  const JsCdTrcedgData in{src, src, v, v, 1};
  JsCdTrcedgData out{};
  ASSERT_EQ(CdTrcEdgCrvMk(&in, JgTolPoint, &out), 0);
  EXPECT_EQ(out.valid, 1);
  ASSERT_GE(out.crvObj, 1);
  // Even a whole curve is a copy of its own, though the source was also the curve shown.
  ASSERT_NE(out.crvObj, src);
  const JsGeomEnt g = Geom(out.crvObj);
  EXPECT_EQ(g.crv->kv.closed, 1);
  EXPECT_NEAR(g.crv->kv.t1 - g.crv->kv.t0, 2 * M_PI, 1e-9);
}

TEST_F(TrcGeomTest, WhatTheEdgeCannotTraceClearsItsValidFlag) {
  const int src = Line2(0, 0, 4, 0);
  const int circle = Circle2(0, 0, 2);
  JsCdTrcvtxData dead = VtxData(src, 0, 0, 0, 1, 0, 0.25);
  dead.valid = 0;
  const int good = Vtx(VtxData(src, 0, 0, 0, 1, 0, 0.25));
  const int bad = Vtx(dead);
  JsObjHandle bh{bad, nullptr, 0};
  // Writes the record again once the vertex exists, so the test does not depend on what Vtx()
  // makes of the flag.
  ASSERT_EQ(CdTrcvtxDataSet(&bh, &dead), 0);
  // From 5.0 to 2.0 the piece would run across the seam of the circle, whose parameter ends at 2
  // pi. Such an edge is marked invalid, not turned round.
  const int seam1 = Vtx(VtxData(circle, 0, 0, 0, 0, 0, 5.0));
  const int seam2 = Vtx(VtxData(circle, 0, 0, 0, 0, 0, 2.0));
  struct Case {
    int src, v1, v2;
  };
  const Case cases[] = {{src, good, bad}, {src, bad, good}, {src, bad, bad}, {circle, seam1, seam2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v1 << " " << c.v2);
    const int before = Count();
    // 77 merely marks the shown curve: an edge that cannot be traced has to hand the index back
    // and create nothing, while the status stays 0.
    const JsCdTrcedgData in{c.src, 77, c.v1, c.v2, 1};
    JsCdTrcedgData out{};
    ASSERT_EQ(CdTrcEdgCrvMk(&in, JgTolPoint, &out), 0);
    EXPECT_EQ(out.valid, 0);
    EXPECT_EQ(out.crvObj, 77);
    EXPECT_EQ(Count(), before);
  }
}

TEST_F(TrcGeomTest, AnEdgeWithoutVerticesIsCopiedValid) {
  // One missing vertex is enough: the first is 0 and the second is 5. The edge is passed on with
  // its shown curve 4 and made valid, though it came in with flag 0.
  const JsCdTrcedgData in{3, 4, 0, 5, 0};
  JsCdTrcedgData out{};
  ASSERT_EQ(CdTrcEdgCrvMk(&in, JgTolPoint, &out), 0);
  EXPECT_EQ(out.valid, 1);
  EXPECT_EQ(out.crvObj, 4);
}

// Here the references themselves are wrong: a vertex that lies on another curve, or a line in the
// place of a vertex. That is status 1, unlike the untraceable edges, which only lose their flag.
TEST_F(TrcGeomTest, AVertexOffTheSourceOrNoVertexFailsTheEdge) {
  const int src = Line2(0, 0, 4, 0);
  const int other = Line2(0, 1, 4, 1);
  const int onOther = Vtx(VtxData(other, 0, 0, 0, 1, 1, 0.25));
  const int onSrc = Vtx(VtxData(src, 0, 0, 0, 1, 0, 0.25));
  const int cases[][2] = {{onSrc, onOther}, {onOther, onSrc}, {onSrc, other}, {other, other}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1]);
    const int before = Count();
    const JsCdTrcedgData in{src, src, c[0], c[1], 1};
    JsCdTrcedgData out{};
    EXPECT_EQ(CdTrcEdgCrvMk(&in, JgTolPoint, &out), 1);
    EXPECT_EQ(Count(), before);
  }
}

TEST_F(TrcGeomTest, AFailingEdgeRebuildLeavesNoObjectBehind) {
  const int src = Line2(0, 0, 4, 0);
  const int shown = Line2(0, 0, 4, 0);
  const int v1 = Vtx(VtxData(src, 0, 0, 0, 1, 0, 0.25));
  const int v2 = Vtx(VtxData(src, 0, 0, 0, 3, 0, 0.75));
  const JsCdTrcedgData in{src, shown, v1, v2, 1};
  // Counted once before the loop, so an object left behind by one attempt would show up in all the
  // later ones.
  const int before = Count();
  for (long n = 1; n < 400; ++n) {
    SCOPED_TRACE(n);
    JsCdTrcedgData out{};
    JkMemTestFailAt(n);
    const int st = CdTrcEdgCrvMk(&in, JgTolPoint, &out);
    JkMemTestFailAt(0);
    // Both conditions are needed, because a failed allocation can also surface as status 0 with
    // the flag cleared. Only a valid edge means that the rebuild got through, and only then may
    // there be one object more.
    if (st == 0 && out.valid == 1) {
      EXPECT_EQ(Count(), before + 1);
      break;
    }
    EXPECT_EQ(Count(), before);
  }
}

TEST_F(TrcGeomTest, TheValidEdgesOfAGroupKeepTheirOrder) {
  for (bool head : {false, true}) {
    SCOPED_TRACE(head ? "headed" : "headless");
    const int e1 = Edg(1, 0, 1, 1);
    const int e2 = Edg(1, 0, 1, 1);
    const int e3 = Edg(1, 0, 1, 1);
    // Set directly in the stored record, between two valid edges, so the result must close the gap
    // and still keep the order of the group.
    EdRec(e2)->valid = 0;
    const int group = Group({e1, e2, e3}, head);
    int count = -1;
    int* list = nullptr;
    ASSERT_EQ(CdTrcGetVldEdgs(group, &count, &list), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(list[0], e1);
    EXPECT_EQ(list[1], e3);
    JkMemFree(&list);
    EdRec(e1)->valid = 0;
    EdRec(e3)->valid = 0;
    // Reset so that the 0 below is known to be written. With no valid edge the list is null, and
    // there is nothing to free.
    count = -1;
    ASSERT_EQ(CdTrcGetVldEdgs(group, &count, &list), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(list, nullptr);
  }
}

TEST_F(TrcGeomTest, NoGroupHasNoValidEdgesAndAForeignMemberFails) {
  int count = -1;
  int* list = reinterpret_cast<int*>(this);
  ASSERT_EQ(CdTrcGetVldEdgs(0, &count, &list), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  // The foreign member comes second, after a valid edge has already been found. The failure must
  // still give count 0 and a null list, not the part gathered so far.
  const int group = Group({Edg(1, 0, 1, 1), Line2(0, 0, 1, 1)}, false);
  EXPECT_EQ(CdTrcGetVldEdgs(group, &count, &list), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
}

TEST_F(TrcGeomTest, AGroupHasGeometryWhenAMemberHasSome) {
  // Of the sketch's objects the traces answer the question (method 67): a
  // trace with a valid edge has geometry, an empty one has none.
  for (bool head : {false, true}) {
    SCOPED_TRACE(head ? "headed" : "headless");
    const int empty = Trace();
    const int full = Trace();
    // The trace gets its geometry only through this group of edges; the other trace keeps none.
    TrRec(full)->edgGrp = Group({Edg(1, 0, 1, 1)}, head);
    // The empty trace comes first, so the search must go on past a member without geometry.
    EXPECT_EQ(CdGrpHasGeom(Group({empty, full}, head)), 1);
    // The line is a curve itself but does not count, as it does not answer the question as a trace
    // does.
    EXPECT_EQ(CdGrpHasGeom(Group({Trace(), Line2(0, 0, 1, 1)}, head)), 0);
  }
  // An index that names no group is answered with 0, the same as a group without geometry.
  EXPECT_EQ(CdGrpHasGeom(0), 0);
  EXPECT_EQ(CdGrpHasGeom(-1), 0);
}

}  // namespace
