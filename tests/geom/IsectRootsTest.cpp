// Roots of 2D curves found once each: touching points, close crossings, ends
// that meet, and overlapping stretches reported as one stretch with both
// parameter ranges.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomIsect.h"
#include "geom/GeomSplit.h"

using namespace hardtest;

namespace {

struct Found {
  std::vector<JsGenIsect> pts, laps;
};
Found Isect(const JsNurbCurv* a, const JsNurbCurv* b, IsectList& l) {
  JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b);
  EXPECT_EQ(JkIsectGeomEnts(1, &ea, 1, &eb, 1, nullptr, l.l), 0);
  Found f;
  for (int i = 0; i < l.count(); ++i) (l.at(i).kind == 0 ? f.pts : f.laps).push_back(l.at(i));
  return f;
}

}  // namespace

TEST(GeomIsectRoots, APolylineThroughThePieceItOverlapsGivesACrossingAndTheStretch) {
  // (3.5,-1) (3.5,1) (3,0) (5,0) over 0, 0, 1, 2, 3, 3; the piece of it over
  // [2, 3] is its last leg, which its first leg crosses at (3.5, 0).
  geomtest::OwnedCrv A(1, {0, 0, 1, 2, 3, 3}, {3.5, -1, 3.5, 1, 3, 0, 5, 0}, 2);
  JsNurbCurv* B = nullptr;
  ASSERT_EQ(ExtractSubCurve(&A.c, 2, 3, &B), 0);
  IsectList l;
  Found f = Isect(&A.c, B, l);
  ASSERT_EQ(f.pts.size(), 1u);
  EXPECT_NEAR(f.pts[0].side[0].par[0], 0.5, 1e-12);
  EXPECT_NEAR(f.pts[0].side[1].par[0], 2.25, 1e-12);
  ASSERT_EQ(f.laps.size(), 1u);
  EXPECT_NEAR(f.laps[0].side[0].par[0], 2, 1e-12);
  EXPECT_NEAR(f.laps[0].side[0].par[1], 3, 1e-12);
  EXPECT_NEAR(f.laps[0].side[1].par[0], 2, 1e-12);
  EXPECT_NEAR(f.laps[0].side[1].par[1], 3, 1e-12);
  JkCrvFree(B);
}

TEST(GeomIsectRoots, APieceRunningOnPastItsChordKeepsBothCrossings) {
  // A degree-7 curve runs on past the chord of its first polyline piece and
  // turns back across a line: two crossings there, and a third farther on.
  geomtest::OwnedCrv A(1, {0.83082108407734179, 0.83082108407734179, 19.537212371136171, 19.537212371136171},
                       {3.0463845159061993, -4.2253337132992321, -0.82561360844020015, 4.7422600481930317}, 2);
  std::vector<double> U(8, 0.20813862723380616);
  U.insert(U.end(), 8, 3.9835388700847352);
  geomtest::OwnedCrv B(7, U,
                       {0.073648949298748434, 0.43759227251646493, 3.6227832311680768, 2.695657868986352,
                        -4.8972515712802069, -2.9206692047912242, 0.22965286224357584, 1.3703322615086799,
                        -0.74902530136566625, 0.1647161418675207, 1.4220805500222697, -1.9344083932195053,
                        -1.4743779716486194, 2.8088428045922438, 2.9055382954372222, 2.8153358940623532},
                       2);
  IsectList l;
  Found f = Isect(&A.c, &B.c, l);
  ASSERT_EQ(f.pts.size(), 3u);
  EXPECT_TRUE(f.laps.empty());
  const double want[3][2] = {{11.5462031096, 0.532393909556}, {11.5468640941, 0.436638256189}, {12.8806630036, 3.38826504479}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(f.pts[i].side[0].par[0], want[i][0], 1e-9);
    EXPECT_NEAR(f.pts[i].side[1].par[0], want[i][1], 1e-9);
    EXPECT_LT(Dist(CrvPt(&A.c, f.pts[i].side[0].par[0]), CrvPt(&B.c, f.pts[i].side[1].par[0])), 1e-12);
  }
}

TEST(GeomIsectRoots, ATouchingPointIsOnePointAtAndWithinTheTolerance) {
  // Tangent lines of circles, touching (off 0) and 4e-9 away (within the 2D
  // tolerance, 1e-8): one point each time, never a stretch.
  struct Case {
    double cx, cy, r, ang, off;
  };
  for (Case k : {Case{1.3932763256488401, -1.7536166048543889, 1.9740487367526742, 4.4346978307437395, 0},
                 Case{0.024030287187550847, 1.2377136053987225, 0.69860445923568526, 5.7448853475834882, 4e-9}}) {
    JsNurbCurv* c = Circle2(k.cx, k.cy, k.r);
    JsPoint n{std::cos(k.ang), std::sin(k.ang), 0}, t{-n.y, n.x, 0};
    JsPoint touch{k.cx + k.r * n.x, k.cy + k.r * n.y, 0}, X{touch.x + k.off * n.x, touch.y + k.off * n.y, 0};
    JsNurbCurv* line = Line(P(X.x - 1.5 * t.x, X.y - 1.5 * t.y), P(X.x + 2 * t.x, X.y + 2 * t.y), 2);
    IsectList l;
    Found f = Isect(c, line, l);
    ASSERT_EQ(f.pts.size(), 1u) << k.off;
    EXPECT_TRUE(f.laps.empty()) << k.off;
    EXPECT_LT(Dist(f.pts[0].res.pnt, touch), 1e-4);
    JkCrvFree(line);
    JkCrvFree(c);
  }
}

TEST(GeomIsectRoots, AReversedPieceIsOneStretchWithBothRanges) {
  // A cubic and its piece over [0.4, 1.3] reversed: the stretch runs over
  // [0.4, 1.3] on the first and from the piece's end to its start on the
  // second.
  geomtest::OwnedCrv A(3, {0, 0, 0, 0, 0.7, 1.1, 2, 2, 2, 2}, {0, 0, 1, 1, 2, -0.5, 3, 0.8, 4, 0.2, 5, 1}, 2);
  JsNurbCurv* B = nullptr;
  ASSERT_EQ(ExtractSubCurve(&A.c, 0.4, 1.3, &B), 0);
  ASSERT_EQ(JkCrvRvrsDir(B), 0);
  IsectList l;
  Found f = Isect(&A.c, B, l);
  EXPECT_TRUE(f.pts.empty());
  ASSERT_EQ(f.laps.size(), 1u);
  const JsIsectGeom& a = f.laps[0].side[0];
  const JsIsectGeom& b = f.laps[0].side[1];
  EXPECT_NEAR(a.par[0], 0.4, 1e-12);
  EXPECT_NEAR(a.par[1], 1.3, 1e-12);
  EXPECT_NEAR(b.par[0], B->kv.t1, 1e-12);
  EXPECT_NEAR(b.par[1], B->kv.t0, 1e-12);
  JkCrvFree(B);
}
