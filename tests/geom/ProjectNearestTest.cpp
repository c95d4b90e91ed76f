// Nearest points that are the nearest: polylines in closed form, minima
// between samples, surface searches held by a corner or stalled on a crease.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "GeomOracle.h"
#include "geom/GeomProject.h"

using namespace hardtest;

namespace {

// A bilinear surface over [0, 1] x [0, 1] through four corners (u fastest).
oracle::OwnedSrf Bilinear(std::vector<double> p) { return oracle::OwnedSrf(1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, p, 0); }

}  // namespace

TEST(GeomProjectNearest, APolylineIsAnsweredInClosedForm) {
  // Two legs: (0,0,0)-(1,0,0) over [0, 0.5], (1,0,0)-(1,1,0) over [0.5, 1].
  // The point lies nearer the first leg, at its parameter 0.45.
  geomtest::OwnedCrv c(1, {0, 0, 0.5, 1, 1}, {0, 0, 0, 1, 0, 0, 1, 1, 0}, 3);
  JsGeomEnt ent = CurveEnt(&c.c);
  JsPoint P{0.9, 0.05, 0};
  for (int mode : {0, 2}) {
    double t = 0, d = 0;
    JsPoint f{};
    ASSERT_EQ(JkDistPntCrv(&P, &c.c, mode, &t, &f, &d), 0);
    EXPECT_NEAR(t, 0.45, 1e-15);
    EXPECT_NEAR(d, 0.05, 1e-15);
    EXPECT_LT(Dist(f, JsPoint{0.9, 0, 0}), 1e-15);
  }
  // From a start on the second leg the local foot is farther than the
  // tolerance: the global one is answered.
  double t = 0, d = 0;
  JsPoint f{};
  ASSERT_EQ(JkPntOnCrvPrj(&P, &ent, 0.9, 1e-9, 1, &d, &t, &f), 0);
  EXPECT_NEAR(t, 0.45, 1e-15);
  EXPECT_NEAR(d, 0.05, 1e-15);
}

TEST(GeomProjectNearest, ARationalPolylineGetsTheParameterOfItsFoot) {
  // Weights 1, 3, 1: the legs are straight but run through unevenly.
  geomtest::OwnedCrv c(1, {0, 0, 1, 2, 2}, {0, 0, 0, 1, 3, 0, 0, 3, 1, 1, 0, 1}, 4, 1);
  JsPoint P{0.25, -0.5, 0.2};
  double t = 0, d = 0;
  JsPoint f{};
  ASSERT_EQ(JkDistPntCrv(&P, &c.c, 0, &t, &f, &d), 0);
  // On the first leg, from (0,0,0) to (1,0,0): the foot (0.25, 0, 0), where
  // 3s / ((1 - s) + 3s) = 0.25, s = 1/10.
  EXPECT_LT(Dist(f, JsPoint{0.25, 0, 0}), 1e-15);
  EXPECT_NEAR(t, 0.1, 1e-15);
  EXPECT_NEAR(d, std::sqrt(0.25 + 0.04), 1e-15);
  EXPECT_LT(Dist(CrvPt(&c.c, t), f), 1e-15);
}

TEST(GeomProjectNearest, AMinimumBetweenTwoSamplesAndTheSpanEndIsFound) {
  // A cubic with a double knot (C1) at 6.3246: the distance falls from the
  // knot into the span above (a local minimum there) while the nearest point
  // lies inside the span below, lower than the samples on either side of it
  // and than the knot.
  geomtest::OwnedCrv c(3,
                       {-0.32534697857646488, -0.32534697857646488, -0.32534697857646488, -0.32534697857646488,
                        2.5020423631326012, 3.5331096335310033, 5.0398733167017813, 5.0398733167017813,
                        6.3245985395814364, 6.3245985395814364, 16.619328661279528, 16.619328661279528,
                        16.619328661279528, 16.619328661279528},
                       {-1.2054448440502341, 0.49642767497291374, -2.6500749918262057, 4.3872483575819441,
                        4.7617247344939884, -1.5274851446365165, -0.62202307870642759, -4.4086424291814916,
                        4.7146682462775082, -3.0210509157574172, 4.2059355470842537, -2.5215122926926146,
                        1.1191907518766318, -0.46812241780092467, 0.45736714205769946, 0.52723134050370568,
                        2.0874901616105213, 2.1469849025492325, -1.2054448440502341, 0.49642767497291374},
                       2);
  c.c.kv.t0 = 2.0515546224637053;
  c.c.kv.t1 = 12.432640812533069;
  JsPoint P{1.1389680692868112, -0.29094628453401022, 0};
  double t = 0, d = 0;
  JsPoint f{};
  ASSERT_EQ(JkDistPntCrv(&P, &c.c, 0, &t, &f, &d), 0);
  EXPECT_NEAR(t, 6.27935035063, 1e-9);
  EXPECT_NEAR(d, 0.113380376188, 1e-11);
}

TEST(GeomProjectNearest, ASearchHeldAtACornerStillMovesAlongTheFreeBound) {
  // S(u, v) = (u - v, v, 0): from the corner (0, 0) the Newton step leaves
  // the patch in both parameters, but along u = 0 the distance falls towards
  // v = 0.4, where the foot is held by the bound u = 0.
  oracle::OwnedSrf b = Bilinear({0, 0, 0, 1, 0, 0, -1, 1, 0, 0, 1, 0});
  JsPoint P{-1, -0.2, 1};
  JsPoint2 start{0, 0}, uv{};
  JsPoint f{};
  EXPECT_EQ(JkSrfPrjPntGlbl(&b.s, &P, &start, nullptr, nullptr, 0, 1e-9, 1e-12, 0, nullptr, 0, &uv, &f),
            JK_PRJ_ON_BOUND);
  EXPECT_NEAR(uv.u, 0.0, 1e-15);
  EXPECT_NEAR(uv.v, 0.4, 1e-12);
  EXPECT_LT(Dist(f, JsPoint{-0.4, 0.4, 0}), 1e-12);
}

TEST(GeomProjectNearest, ASearchOnACreaseMovesAlongIt) {
  // A ridge along u = 0.5 (degree 1 in u, C0 there): z rises to 0.5 on it.
  // The point above the ridge has its foot on the ridge; a search started on
  // the ridge at another v runs along it.
  std::vector<double> P;
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) P.insert(P.end(), {0.5 * i, 4.0 * j, i == 1 ? 0.5 : 0.0});
  oracle::OwnedSrf ridge(1, {0, 0, 0.5, 1, 1}, 1, {0, 0, 1, 1}, P, 0);
  const JsNurbSurf& s = ridge.s;
  JsPoint Q{0.5, 2.5, 1};
  for (JsPoint2 start : {JsPoint2{0.5, 0.1}, JsPoint2{0.3, 0.9}}) {
    JsPoint2 uv{};
    JsPoint f{};
    EXPECT_EQ(JkSrfPrjPntGlbl(&s, &Q, &start, nullptr, nullptr, 0, 1e-9, 1e-12, 0, nullptr, 0, &uv, &f), 0);
    EXPECT_NEAR(uv.u, 0.5, 1e-12);
    EXPECT_NEAR(uv.v, 0.625, 1e-12);
    EXPECT_LT(Dist(f, JsPoint{0.5, 2.5, 0.5}), 1e-12);
  }
}
