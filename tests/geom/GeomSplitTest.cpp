// Pieces and joins: ExtractSubCurve, JkNrbMkCrv (join), ExtractSubSf,
// JkNrbExtrct, CompatibleLines, CompatibleArcs, JkCrvJoinTst2, CrvTrmXtnd2Pt,
// SSiExtractSub.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomKnots.h"
#include "geom/GeomProfile.h"
#include "geom/GeomSplit.h"
#include "geom/GeomXform.h"

using namespace geomtest;

// A round trip: cut each curve at one parameter, compare both pieces with the source, then join
// them and compare the result over the whole domain.
TEST(GeomSplit, ExtractSubCurveThenJoinGivesBackTheCurve) {
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* circ = Circle3(2.0);
  OwnedCrv rat = Rational2();
  for (const JsNurbCurv* src : {static_cast<const JsNurbCurv*>(&cubic.c), static_cast<const JsNurbCurv*>(circ),
                                static_cast<const JsNurbCurv*>(&rat.c)}) {
    double tm = src->kv.t0 + 0.4137 * (src->kv.t1 - src->kv.t0);
    JsNurbCurv *a = nullptr, *b = nullptr, *j = nullptr;
    ASSERT_EQ(ExtractSubCurve(src, src->kv.t0, tm, &a), 0);
    ASSERT_EQ(ExtractSubCurve(src, tm, src->kv.t1, &b), 0);
    // A piece keeps the parameters of its source instead of starting again at 0. The loops below
    // rely on this when they evaluate piece and source at the same value.
    EXPECT_DOUBLE_EQ(a->kv.t1, tm);
    EXPECT_DOUBLE_EQ(b->kv.t0, tm);
    for (int i = 0; i <= 200; ++i) {
      double ta = src->kv.t0 + (tm - src->kv.t0) * i / 200.0, tb = tm + (src->kv.t1 - tm) * i / 200.0;
      EXPECT_LT(Dist(Pt(a, ta), Pt(src, ta)), 1e-12);
      EXPECT_LT(Dist(Pt(b, tb), Pt(src, tb)), 1e-12);
    }
    const JsNurbCurv* pair[2] = {a, b};
    // The stride counts the weight of a rational curve as a coordinate, so it is taken off to get
    // the dimension: stride 4 with a weight is a 3D curve.
    int dim = src->stride - src->rational;
    // Form 9 takes an array of two curves and joins them. Joining must also restore the source's
    // domain, since the loop below compares at equal parameters.
    ASSERT_EQ(JkNrbMkCrv(9, dim, pair, 0.0, &j), 0);
    EXPECT_DOUBLE_EQ(j->kv.t0, src->kv.t0);
    EXPECT_DOUBLE_EQ(j->kv.t1, src->kv.t1);
    for (int i = 0; i <= 1000; ++i) {
      double t = src->kv.t0 + (src->kv.t1 - src->kv.t0) * i / 1000.0;
      EXPECT_LT(Dist(Pt(j, t), Pt(src, t)), 1e-12);
    }
    JkCrvFree(a);
    JkCrvFree(b);
    JkCrvFree(j);
  }
  JkCrvFree(circ);
}

TEST(GeomSplit, JoinOrientsTheSecondCurveAndRefusesAGap) {
  double p[3] = {0, 0, 0}, q[3] = {1, 0, 0}, r[3] = {1, 1, 0};
  JsNurbCurv *l1 = nullptr, *l2 = nullptr, *j = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, p, q, 0.0, &l1), 0);
  // Both lines end at q = (1, 0, 0), so the join has to turn the second one round. The joined
  // curve then ends at r, where y is 1.
  ASSERT_EQ(JkNrbMkCrv(1, 3, r, q, 0.0, &l2), 0);  // runs towards the join
  const JsNurbCurv* pair[2] = {l1, l2};
  ASSERT_EQ(JkNrbMkCrv(9, 3, pair, 0.0, &j), 0);
  JsPoint e{};
  ASSERT_EQ(JkCrvEvalEndPnt(j, 1, &e), 0);
  EXPECT_DOUBLE_EQ(e.y, 1.0);
  JkCrvFree(j);
  double far[3] = {5, 5, 5};
  JsNurbCurv* l3 = nullptr;
  // Neither end of this line touches l1: the closer one, r, is still 1 away from q. The join must
  // fail and leave the output null.
  ASSERT_EQ(JkNrbMkCrv(1, 3, far, r, 0.0, &l3), 0);
  const JsNurbCurv* gap[2] = {l1, l3};
  EXPECT_EQ(JkNrbMkCrv(9, 3, gap, 0.0, &j), 1);
  EXPECT_EQ(j, nullptr);
  JkCrvFree(l1);
  JkCrvFree(l2);
  JkCrvFree(l3);
}

TEST(GeomSplit, ExtractSubCurveThroughTheSeamOfAClosedCurve) {
  JsNurbCurv* circ = Circle3(2.0);
  // A start greater than the end asks for the piece that runs forward from t0, over the seam, and
  // on to t1.
  double t0 = 5.5, t1 = 0.7;
  JsNurbCurv* piece = nullptr;
  ASSERT_EQ(ExtractSubCurve(circ, t0, t1, &piece), 0);
  JsPoint s{}, e{};
  JkCrvEvalEndPnt(piece, 0, &s);
  JkCrvEvalEndPnt(piece, 1, &e);
  EXPECT_LT(Dist(s, Pt(circ, t0)), 1e-12);
  EXPECT_LT(Dist(e, Pt(circ, t1)), 1e-12);
  JsNurbCurv* pieces = nullptr;
  int n = 0;
  JsExtrctOpt opt{0, 1e-6, 0};
  double range[2] = {t0, t1};
  // For the same range this call returns two curves, where ExtractSubCurve returns a single joined
  // one.
  ASSERT_EQ(JkNrbExtrct(&opt, 0, circ, range, &n, &pieces), 0);
  EXPECT_EQ(n, 2);
  // The pieces are records in one block, so the contents of each are purged first and the block is
  // freed once afterwards.
  for (int i = 0; i < n; ++i) JkCrvPurge(&pieces[i]);
  JkMemFree(&pieces);
  JkCrvFree(piece);
  JkCrvFree(circ);
}

// A closed curve whose ends meet within the point tolerance but not exactly:
// a near-full loop through the seam brings the pieces' far ends closer than
// their near ones, and the piece must still run from t0 on through the seam.
// Pieces a hair long at the seam are left out, not refused.
TEST(GeomSplit, ExtractSubCurveThroughTheSeamOfANearlyClosedCurve) {
  // Six control points of degree 3 on the domain [0, 3]. The first is the origin and the last lies
  // 3e-7 above it, which is the closure gap; the closed flag is then set by hand.
  OwnedCrv loop(3, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, {0, 0, 0, 4, 0, 1, 5, 3, 0, 2, 5, -1, -1, 3, 0, 0, 3e-7, 0}, 3);
  loop.c.kv.closed = 1;
  // In order: two near-full loops, a start a hair before the seam, an end a hair after it, and a
  // plain piece through it that covers 0.5 on each side.
  const struct {
    double t0, t1;
  } cases[] = {{1.5 + 1e-9, 1.5}, {1.5 + 1e-4, 1.5}, {3.0 - 1e-13, 1.2}, {2.2, 1e-13}, {2.5, 0.5}};
  for (const auto& k : cases) {
    JsNurbCurv* piece = nullptr;
    ASSERT_EQ(ExtractSubCurve(&loop.c, k.t0, k.t1, &piece), 0) << k.t0 << " " << k.t1;
    double worst = 0.0;
    for (int i = 0; i <= 300; ++i) {
      double u = piece->kv.t0 + (piece->kv.t1 - piece->kv.t0) * i / 300.0;
      // The piece's parameter runs on past the seam at 3, so a value beyond it is brought back by
      // one period: u = 3.2 is compared with the loop at 0.2.
      double t = u <= 3.0 ? u : u - 3.0;
      worst = std::max(worst, Dist(Pt(piece, u), Pt(&loop.c, std::min(t, 3.0))));
    }
    // The bound is the closure gap of 3e-7 plus a little slack, because the two sides of the seam
    // can only meet by moving within that gap.
    EXPECT_LT(worst, 3.1e-7) << k.t0 << " " << k.t1;
    JsPoint s{}, e{};
    ASSERT_EQ(JkCrvEvalEndPnt(piece, 0, &s), 0);
    ASSERT_EQ(JkCrvEvalEndPnt(piece, 1, &e), 0);
    EXPECT_LT(Dist(s, Pt(&loop.c, k.t0)), 3.1e-7);
    EXPECT_LT(Dist(e, Pt(&loop.c, k.t1)), 3.1e-7);
    JkCrvFree(piece);
  }
}

// The cut surface keeps the parameters of the sphere in both directions, so the two are evaluated
// at the same (u, v) on an 11 by 11 grid that includes the borders.
TEST(GeomSplit, ExtractSubSfMatchesTheSurface) {
  JsNurbSurf* s = Sphere(2.0);
  double ur[2] = {0.3, 2.0}, vr[2] = {1.0, 5.0};
  JsNurbSurf* sub = nullptr;
  ASSERT_EQ(ExtractSubSf(s, ur, vr, &sub), 0);
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 10; ++j) {
      double u = ur[0] + (ur[1] - ur[0]) * i / 10.0, v = vr[0] + (vr[1] - vr[0]) * j / 10.0;
      JsEvalSurf a{}, b{};
      ASSERT_EQ(JkSrfEvalGeom(s, u, v, 0, &a), 0);
      ASSERT_EQ(JkSrfEvalGeom(sub, u, v, 0, &b), 0);
      EXPECT_LT(Dist(a.pnt, b.pnt), 1e-12);
    }
  JkSrfFree(sub);
  JkSrfFree(s);
}

TEST(GeomSplit, CompatibleLinesAndArcsFindPrimitiveJoins) {
  double a[2] = {0, 0}, b[2] = {1, 1}, c[2] = {3, 3}, d[2] = {3, 4};
  JsNurbCurv *l1 = nullptr, *l2 = nullptr, *l3 = nullptr;
  JkNrbMkCrv(1, 2, a, b, 0.0, &l1);
  // l1 and l2 both end at (1, 1), so the merged line must run from the start of one to the start
  // of the other, (0, 0) to (3, 3).
  JkNrbMkCrv(1, 2, c, b, 0.0, &l2);
  JkNrbMkCrv(1, 2, b, d, 0.0, &l3);
  JsCrvPrim prim{};
  EXPECT_EQ(CompatibleLines(l1, l2, 1e-9, &prim), 1);
  EXPECT_EQ(prim.kind, JK_CPRIM_LINE);
  EXPECT_DOUBLE_EQ(prim.p0.x, 0.0);
  EXPECT_DOUBLE_EQ(prim.p1.x, 3.0);
  // l3 shares the point (1, 1) but leaves in direction (2, 3), off the diagonal, so there is no
  // common line. The primitive may be null when only the answer is wanted.
  EXPECT_EQ(CompatibleLines(l1, l3, 1e-9, nullptr), 0);
  JsNurbCurv* joined = nullptr;
  ASSERT_EQ(JkNrbPrim2Crv(&prim, &joined), 0);
  EXPECT_EQ(joined->kind, JK_CRV_LINE);
  JkCrvFree(joined);
  // Two quarter arcs of one circle, the second running backwards.
  double q1[5] = {2.0, 0.0, kPi / 2, 1.0, 1.0}, q2[5] = {2.0, kPi / 2, kPi, 1.0, 1.0};
  JsNurbCurv *c1 = nullptr, *c2 = nullptr;
  JkNrbMkCrv(23, 2, q1, 0.0, &c1);
  JkNrbMkCrv(23, 2, q2, 0.0, &c2);
  // After the reversal both arcs end at angle pi/2. The merged arc must still sweep the full half
  // circle, from 0 to pi, and not cancel out.
  JkCrvRvrsDir(c2);
  ASSERT_EQ(CompatibleArcs(c1, c2, 1e-9, &prim), 1);
  EXPECT_EQ(prim.kind, JK_CPRIM_ARC);
  EXPECT_NEAR(prim.a1 - prim.a0, kPi, 1e-9);
  EXPECT_NEAR(prim.radius, 2.0, 1e-12);
  EXPECT_EQ(CompatibleArcs(c1, l1, 1e-9, nullptr), 0);
  // Tangent continuity of the two arcs; the line l3 leaves l1 at 45 degrees.
  EXPECT_EQ(JkCrvJoinTst2(c1, c2, 1e-9, 1e-6), 1);
  // l1 runs in direction (1, 1) and l3 in (2, 3), a turn of about 0.197 radians. That lies between
  // the two angle tolerances, so 0.1 refuses the joint and 0.8 accepts it.
  EXPECT_EQ(JkCrvJoinTst2(l1, l3, 1e-9, 0.1), 0);
  EXPECT_EQ(JkCrvJoinTst2(l1, l3, 1e-9, 0.8), 1);
  for (JsNurbCurv* x : {l1, l2, l3, c1, c2}) JkCrvFree(x);
}

TEST(GeomSplit, CrvTrmXtnd2PtTrimsAndExtends) {
  double a[3] = {0, 0, 0}, b[3] = {2, 0, 0};
  JsNurbCurv* l = nullptr;
  JkNrbMkCrv(1, 3, a, b, 0.0, &l);
  JsPoint mid{1.5, 0, 0}, beyond{3, 0, 0};
  // Both calls change the line in place and move only end 1: first back from 2 to 1.5, then out to
  // 3. The start is checked last to show that it stayed put. CrvEndToPnt takes the end before the
  // curve, unlike CrvTrmXtnd2Pt.
  ASSERT_EQ(CrvTrmXtnd2Pt(l, 1, &mid, 1e-9), 0);
  JsPoint e{};
  JkCrvEvalEndPnt(l, 1, &e);
  EXPECT_NEAR(e.x, 1.5, 1e-12);
  ASSERT_EQ(CrvEndToPnt(1, l, &beyond), 0);
  JkCrvEvalEndPnt(l, 1, &e);
  EXPECT_NEAR(e.x, 3.0, 1e-12);
  JsPoint s{};
  JkCrvEvalEndPnt(l, 0, &s);
  EXPECT_NEAR(s.x, 0.0, 1e-12);
  JkCrvFree(l);
}

TEST(GeomSplit, SSiExtractSubCutsTheResultAndTheSideCurves) {
  JsGenIsect rec;
  // Zeroing leaves the second side with type 0, an empty slot, so the record holds just a 3D curve
  // and one uv curve.
  std::memset(static_cast<void*>(&rec), 0, sizeof(rec));
  double a[3] = {0, 0, 0}, b[3] = {4, 0, 0}, ua[2] = {0, 0}, ub[2] = {1, 0};
  JsNurbCurv *c3 = nullptr, *uv = nullptr;
  JkNrbMkCrv(1, 3, a, b, 0.0, &c3);
  JkNrbMkCrv(1, 2, ua, ub, 0.0, &uv);
  rec.kind = 1;
  rec.res.type = JK_IGEOM_CURVE;
  rec.res.crv = *c3;
  rec.side[0].type = JK_IGEOM_UVCURVE;
  rec.side[0].crv = *uv;
  // The struct copies above handed the knot and control point arrays to rec. Only the outer
  // records are freed here; JkCrvFree would release arrays that rec still uses and that
  // JkGenIsectPurge releases later.
  JkMemFree(&c3);
  JkMemFree(&uv);
  JsGenIsect sub;
  // One range cuts all the curves of the record. On the 3D line of length 4 it starts at 0.25 * 4
  // = 1, and on the unit uv line it ends at 0.5.
  ASSERT_EQ(SSiExtractSub(&rec, 0.25, 0.5, &sub), 0);
  JsPoint s{}, e{};
  JkCrvEvalEndPnt(&sub.res.crv, 0, &s);
  JkCrvEvalEndPnt(&sub.side[0].crv, 1, &e);
  EXPECT_DOUBLE_EQ(s.x, 1.0);
  EXPECT_DOUBLE_EQ(e.x, 0.5);
  JkGenIsectPurge(&sub);
  JkGenIsectPurge(&rec);
  // Purging also resets the type to 0, so the record reads as empty afterwards.
  EXPECT_EQ(rec.res.type, 0);
}

TEST(GeomSplit, JkCrvExtndTrimMeetsTwoCurvesAtTheirEnds) {
  double a0[2] = {0, 0}, a1[2] = {1, 0}, b0[2] = {2, 1}, b1[2] = {2, 3};
  JsNurbCurv *a = nullptr, *b = nullptr;
  JkNrbMkCrv(1, 2, a0, a1, 0.0, &a);
  JkNrbMkCrv(1, 2, b0, b1, 0.0, &b);
  double m1 = 0, m2 = 0;
  // The parameters 1.0 and 0.0 name the ends to move: the end of a and the start of b. Their lines
  // meet at (2, 0). Line a has speed 1, so it gets there at t = 2; b has speed 2 and must go back
  // 1 from y = 1, so t = -0.5.
  ASSERT_EQ(JkCrvExtndTrim(a, 1.0, b, 0.0, 6, 0, 1e-9, &m1, &m2), 0);
  EXPECT_NEAR(m1, 2.0, 1e-12);  // extended: beyond the end at the end speed
  EXPECT_NEAR(m2, -0.5, 1e-12);
  JsPoint ea{}, sb{};
  JkCrvEvalEndPnt(a, 1, &ea);
  JkCrvEvalEndPnt(b, 0, &sb);
  EXPECT_NEAR(ea.x, 2.0, 1e-12);
  EXPECT_NEAR(sb.y, 0.0, 1e-12);
  JkCrvFree(a);
  JkCrvFree(b);
  // Crossing: both are trimmed back to the crossing.
  double c0[2] = {0, 0}, c1[2] = {3, 0}, d0[2] = {2, -1}, d1[2] = {2, 1};
  JkNrbMkCrv(1, 2, c0, c1, 0.0, &a);
  JkNrbMkCrv(1, 2, d0, d1, 0.0, &b);
  // The lines cross at (2, 0): 2 of the 3 units along a, and half way up b from y = -1 to 1.
  ASSERT_EQ(JkCrvExtndTrim(a, 1.0, b, 0.0, 6, 0, 1e-9, &m1, &m2), 0);
  EXPECT_NEAR(m1, 2.0 / 3.0, 1e-12);
  EXPECT_NEAR(m2, 0.5, 1e-12);
  JkCrvEvalEndPnt(a, 1, &ea);
  EXPECT_NEAR(ea.x, 2.0, 1e-12);
  JkCrvFree(a);
  JkCrvFree(b);
  // Parallel lines never meet.
  double e0[2] = {0, 0}, e1[2] = {1, 0}, f0[2] = {0, 1}, f1[2] = {1, 1};
  JkNrbMkCrv(1, 2, e0, e1, 0.0, &a);
  JkNrbMkCrv(1, 2, f0, f1, 0.0, &b);
  // With no meeting point the call returns 1.
  EXPECT_EQ(JkCrvExtndTrim(a, 1.0, b, 1.0, 6, 0, 1e-9, &m1, &m2), 1);
  JkCrvFree(a);
  JkCrvFree(b);
}

TEST(GeomSplit, SfMrg2AdjUtrJoinsSurfacesSharingABoundary) {
  JsNurbSurf* cyl = Cylinder(1.0, 2.0);
  // v is the angle and u the position along the axis, so the two patches are quarters of the wall
  // that share the line at v = pi/2.
  double ua[2] = {0, 1}, va[2] = {0, kPi / 2}, vb[2] = {kPi / 2, kPi};
  JsNurbSurf *a = nullptr, *b = nullptr, *j = nullptr;
  ASSERT_EQ(ExtractSubSf(cyl, ua, va, &a), 0);
  ASSERT_EQ(ExtractSubSf(cyl, ua, vb, &b), 0);
  ASSERT_EQ(SfMrg2AdjUtr(1e-9, a, b, &j), 0);
  ASSERT_NE(j, nullptr);
  double minX = 1e9, maxY = -1e9;
  for (int i = 0; i <= 40; ++i)
    for (int k = 0; k <= 10; ++k) {
      JsEvalSurf e{};
      ASSERT_EQ(
          JkSrfEvalGeom(j, j->uk.t0 + (j->uk.t1 - j->uk.t0) * i / 40, j->vk.t0 + (j->vk.t1 - j->vk.t0) * k / 10, 0, &e),
          0);
      EXPECT_NEAR(std::hypot(e.pnt.x, e.pnt.y), 1.0, 1e-12);
      // The lowest x tells whether the second patch is there: the first quarter only reaches from
      // x = 1 to 0, while x = -1 lies at angle pi, the far edge of b.
      minX = std::min(minX, e.pnt.x);
      maxY = std::max(maxY, e.pnt.y);
    }
  EXPECT_NEAR(minX, -1.0, 1e-12);  // both quarters are covered
  EXPECT_NEAR(maxY, 1.0, 1e-9);
  JkSrfFree(j);
  // Apart: cannot be joined, and that is no error.
  double shift[16] = {1, 0, 0, 5, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // The shift moves b by 5 along x, far beyond the tolerance. The result 2 stands apart from the
  // success code 0, and the output is null.
  JkSrfXform(b, shift);
  EXPECT_EQ(SfMrg2AdjUtr(1e-9, a, b, &j), 2);
  EXPECT_EQ(j, nullptr);
  for (JsNurbSurf* s : {cyl, a, b}) JkSrfFree(s);
}

TEST(GeomSplit, SfProfCvBrkBreaksAUvCurveAtTheFaceBoundary) {
  // The face: the square [0, 2] x [0, 2] with the hole [0.5, 1] x [0.5, 1.5].
  auto loop = [](double a, double b, double c, double d) {
    JsPrfLoop* l = nullptr;
    EXPECT_EQ(JkMemAlloc(sizeof(JsPrfLoop), &l), 0);
    // The memory must be cleared before use, since only some of the fields are set by hand below.
    std::memset(static_cast<void*>(l), 0, sizeof(*l));
    l->bnd.count = 4;
    EXPECT_EQ(JkMemAlloc(sizeof(JsPrfLpElem) * 4, &l->bnd.elems), 0);
    std::memset(static_cast<void*>(l->bnd.elems), 0, sizeof(JsPrfLpElem) * 4);
    // The first corner is repeated at the end, so edge i runs from point i to point i + 1 and the
    // fourth edge closes the loop.
    const double pts[5][2] = {{a, c}, {b, c}, {b, d}, {a, d}, {a, c}};
    for (int i = 0; i < 4; ++i) {
      JkNrbMkCrv(1, 2, pts[i], pts[i + 1], 0.0, &l->bnd.elems[i].crv);
      l->bnd.elems[i].vtx0 = l->bnd.elems[i].vtx1 = -1;
    }
    l->bnd.reserved = 1;
    JkPmkBndPoly2(&l->bnd);
    return l;
  };
  JsPrfLoop* face = loop(0, 2, 0, 2);
  // The hole runs the same way round as the outer square; what makes it a hole here is its place
  // under inner.
  face->inner = loop(0.5, 1, 0.5, 1.5);
  // The line v = 1 crosses the outer square at u = 0 and 2 and the hole at u = 0.5 and 1. By the
  // mapping below these are t = 0.25, 0.75, 0.375 and 0.5, so the kept stretches are [0.25, 0.375]
  // and [0.5, 0.75].
  double p[2] = {-1, 1}, q[2] = {3, 1};
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, p, q, 0.0, &uv), 0);  // t = (u + 1) / 4
  int n = 0;
  double* r = nullptr;
  ASSERT_EQ(SfProfCvBrk(uv, face, nullptr, &n, &r), 0);
  // Outside, inside, in the hole, inside, outside (boundary crossings may add
  // zero-length stretches flagged 0).
  std::vector<std::pair<double, double>> kept;
  for (int k = 0; k < n; ++k)
    if (r[3 * k + 2] > 0) kept.push_back({r[3 * k], r[3 * k + 1]});
  ASSERT_EQ(kept.size(), 2u);
  // Within the boundary band (JgTolPoint2 in uv: 2.5e-9 in t) the flag is 0.
  EXPECT_NEAR(kept[0].first, 0.25, 5e-9);
  EXPECT_NEAR(kept[0].second, 0.375, 5e-9);
  EXPECT_NEAR(kept[1].first, 0.5, 5e-9);
  EXPECT_NEAR(kept[1].second, 0.75, 5e-9);
  EXPECT_DOUBLE_EQ(r[0], 0.0);
  // Index 3n - 2 is the end of the last triple. With the first start at 0 this shows that the
  // stretches reach both ends of the curve, the parts outside the face included.
  EXPECT_DOUBLE_EQ(r[3 * n - 2], 1.0);
  JkMemFree(&r);
  JkCrvFree(uv);
  YeLoopGenFreeLoopAndCurves(&face);
}
