// The cross-section direction of fillet faces built on ruled surfaces between
// two arcs (or conics), a torus patch and a plane; the conic shoulder ratio;
// the rails of a fillet face and the orientation of its range.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "split/FlltXsect.h"
#include "table/TtGeom.h"

using namespace tttest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The arc about (1, y, 1) in the plane y from (1, y, 0) through angle a.
JsNurbCurv* ArcAtY(double y, double a) {
  const JsArc3Form f{{{0, -1, 0, 1}, {0, 0, 1, y}, {-1, 0, 0, 1}, {0, 0, 0, 1}}, 1.0, 0.0, a};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &c), 0);
  return c;
}

// The rational quadratic from (0, y, 0) over the shoulder (1, y, 1) to
// (2, y, 0) with middle weight w: a conic of shoulder ratio w / (1 + w).
JsNurbCurv* ConicAtY(double y, double w) {
  std::vector<double> knots{0, 0, 0, 1, 1, 1};
  std::vector<double> cps{0, y, 0, 1, w, y * w, w, w, 2, y, 0, 1};
  JsNurbCurv tmp{};
  tmp.kind = JK_CRV_FREE;
  tmp.flags = JK_NRB_BORROWED;
  tmp.kv = JsKnotVec{0, 2, 6, 0.0, 1.0, knots.data()};
  tmp.rational = 1;
  tmp.stride = 4;
  tmp.ncp = 3;
  tmp.cps = cps.data();
  tmp.app.kind = -1;
  return JkCrvCpy(&tmp);
}

// The ruled surface from c0 (v = v0) to c1, both released.
JsNurbSurf* Ruled(JsNurbCurv* c0, JsNurbCurv* c1) {
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkCv2CvMkRule(1e-9, c0, c1, &s), 0);
  JkCrvFree(&c0);
  JkCrvFree(&c1);
  return s;
}

// A torus patch: the quarter circle of radius 1 about (3, 0, 0) in the xz
// plane from (4, 0, 0) up to (3, 0, 1) (u), turned a quarter about z (v).
JsNurbSurf* TorusPatch() {
  const JsArc3Form f{{{1, 0, 0, 3}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}, 1.0, 0.0, kPi / 2};
  JsNurbCurv* prof = nullptr;
  EXPECT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &prof), 0);
  JsRevDef rev{{0, 0, 0}, {0, 0, 1}, prof, 0.0, kPi / 2};
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &rev, &s), 0);
  JkCrvFree(&prof);
  return s;
}

// One face of a new open shell on srf whose loop runs through the corners of
// the parameter box (counter-clockwise), or through three of its points.
struct OneFace {
  int shell = -1, face = -1, loop = -1;
  double box[4] = {0, 0, 0, 0};  // umin, umax, vmin, vmax of the loop
};
OneFace MakeFace(JsApplTopTable* tt, JsNurbSurf* srf, bool triangle = false) {
  Builder b(tt);
  OneFace f;
  const double box3[6] = {-5, 5, -5, 5, -5, 5};
  f.shell = b.Shell(1, box3);
  const double u0 = srf->uk.t0, u1 = srf->uk.t1, v0 = srf->vk.t0, v1 = srf->vk.t1;
  f.box[0] = u0;
  f.box[1] = u1;
  f.box[2] = v0;
  f.box[3] = v1;
  int surf = -1;
  f.face = b.Face(f.shell, srf, nullptr, box3, &surf);
  const JsPoint2 rect[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const JsPoint2 tri[3] = {{u0, v0}, {u1, v0}, {0.5 * (u0 + u1), v1}};
  f.loop = triangle ? b.Loop(f.shell, f.face, tri, 3) : b.Loop(f.shell, f.face, rect, 4);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return f;
}

int EdgeOf(JsApplTopTable* tt, int loop, int pe) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, pe)->edg_indx;
}

struct DirCase {
  int version;
  double sweep;  // of the arcs across the fillet
  int status;    // of the classification
  int dir;
};

class FlltXsectDirs : public TableTest, public ::testing::WithParamInterface<DirCase> {};

TEST_P(FlltXsectDirs, QuarterArcsAcrossLinesAlong) {
  const DirCase c = GetParam();
  FtrVersion v(c.version);
  const OneFace f = MakeFace(t.get(), Ruled(ArcAtY(0, c.sweep), ArcAtY(2, c.sweep)));
  const JsXRef2 face{f.shell, f.face};
  const int flavor = JkTopTabGetSrfGetFlavor();
  int dir = 9, side = 9;
  const int st = c.version < 2200 ? FlltXSectDirGet(t.get(), JgTolPoint, &face, &side, &dir)
                                  : FlltXSectDirGet2(t.get(), JgTolPoint, &face, &side, &dir);
  EXPECT_EQ(st, c.status);
  EXPECT_EQ(dir, c.dir);
  EXPECT_EQ(JkTopTabGetSrfGetFlavor(), flavor);
  int rail = 9;
  double s0 = -1, s1 = -1;
  EXPECT_EQ(FlltXsectDir(t.get(), &face, -1, &rail, &s0, &s1), c.status);
  EXPECT_EQ(JkTopTabGetSrfGetFlavor(), flavor);
  if (c.status == 0) {
    EXPECT_EQ(rail, 1);
    EXPECT_DOUBLE_EQ(s0, f.box[2]);
    EXPECT_DOUBLE_EQ(s1, f.box[3]);
    int cs = 9;
    EXPECT_EQ(FlltXsectDirCnvx(t.get(), &face, &cs), 0);
    EXPECT_EQ(cs, side);
  } else {
    EXPECT_EQ(rail, 9);
    int cs = 9;
    EXPECT_EQ(FlltXsectDirCnvx(t.get(), &face, &cs), 1);
    EXPECT_EQ(cs, 9);
  }
}

INSTANTIATE_TEST_SUITE_P(FlltXsect, FlltXsectDirs,
                         ::testing::Values(DirCase{1500, kPi / 2, 0, 0}, DirCase{2250, kPi / 2, 0, 0},
                                           DirCase{kJkFtrVersionCurrent, kPi / 2, 0, 0},
                                           DirCase{kJkFtrVersionCurrent, 1.2 * kPi, 1, 9}));

TEST_F(TableTest, TorusPatchQualifiesBothWaysAndTiesBreakByRadius) {
  const OneFace f = MakeFace(t.get(), TorusPatch());
  const JsXRef2 face{f.shell, f.face};
  const int flavor = JkTopTabGetSrfGetFlavor();
  int dir = 9;
  EXPECT_EQ(FlltXSectDirGet2(t.get(), JgTolPoint, &face, nullptr, &dir), 0);
  EXPECT_EQ(dir, JK_FLLT_XSECT_BOTH);
  int side = 9;
  EXPECT_EQ(FlltXsectDirCnvx(t.get(), &face, &side), 1);
  EXPECT_EQ(side, 9);
  // The iso curves of constant u (round the axis) change radius from 4 to
  // 3, the profile arcs keep radius 1: the rails run in v.
  int rail = 9;
  double s0 = 0, s1 = 0;
  {
    FtrVersion v(2250);
    EXPECT_EQ(FlltXsectDir(t.get(), &face, -1, &rail, &s0, &s1), 0);
    EXPECT_EQ(rail, 1);
    EXPECT_DOUBLE_EQ(s0, f.box[2]);
  }
  EXPECT_EQ(JkTopTabGetSrfGetFlavor(), flavor);
  {
    FtrVersion v(2100);
    rail = 9;
    EXPECT_EQ(FlltXsectDir(t.get(), &face, -1, &rail, &s0, &s1), 0);
    EXPECT_EQ(rail, 1);
  }
}

TEST_F(TableTest, PlaneFaceIsNoFilletEitherWay) {
  const OneFace f = MakeFace(t.get(), MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 1));
  const JsXRef2 face{f.shell, f.face};
  int dir = 9, side = 9, rail = 9;
  double s0 = 0, s1 = 0;
  EXPECT_EQ(FlltXSectDirGet(t.get(), JgTolPoint, &face, nullptr, &dir), 1);
  EXPECT_EQ(FlltXSectDirGet2(t.get(), JgTolPoint, &face, nullptr, &dir), 1);
  EXPECT_EQ(dir, 9);
  EXPECT_EQ(FlltXsectDirCnvx(t.get(), &face, &side), 1);
  EXPECT_EQ(FlltXsectDir(t.get(), &face, -1, &rail, &s0, &s1), 1);
  EXPECT_EQ(side, 9);
  EXPECT_EQ(rail, 9);
}

TEST(FlltConicRho, ShoulderRatioOfConicsAndArcs) {
  struct Case {
    double w, rho;
  };
  const Case cases[] = {{0.5, 1.0 / 3.0}, {1.0, 0.5}, {std::sqrt(0.5), std::sqrt(0.5) / (1 + std::sqrt(0.5))}};
  for (const Case& k : cases) {
    JsNurbCurv* c = ConicAtY(0, k.w);
    double rho = 0.0;
    EXPECT_EQ(FlltConicRho(1e-7, c, &rho), 0) << k.w;
    EXPECT_NEAR(rho, k.rho, 1e-7) << k.w;
    JkCrvFree(&c);
  }
  // A half circle's end tangents are parallel: rho stays as it was.
  JsNurbCurv* half = ArcAtY(0, kPi);
  double rho = 0.25;
  EXPECT_EQ(FlltConicRho(1e-7, half, &rho), 0);
  EXPECT_EQ(rho, 0.25);
  JkCrvFree(&half);
  EXPECT_EQ(FlltConicRho(1e-7, nullptr, &rho), 1);
}

TEST_F(TableTest, ConicsOfDifferentRatioAreNoFilletFrom2200) {
  FtrVersion v(kJkFtrVersionCurrent);
  struct Case {
    double w0, w1;
    int status;
  };
  const Case cases[] = {{0.5, 0.5, 0}, {0.5, 0.3, 1}};
  for (const Case& k : cases) {
    const OneFace f = MakeFace(t.get(), Ruled(ConicAtY(0, k.w0), ConicAtY(2, k.w1)));
    const JsXRef2 face{f.shell, f.face};
    int dir = 9;
    EXPECT_EQ(FlltXSectDirGet2(t.get(), JgTolPoint, &face, nullptr, &dir), k.status) << k.w1;
    EXPECT_EQ(dir, k.status == 0 ? 0 : 9) << k.w1;
  }
}

TEST_F(TableTest, RailsAndTheRangeOrientedByTheFirstRailAfterTheEdge) {
  FtrVersion v(kJkFtrVersionCurrent);
  const OneFace f = MakeFace(t.get(), Ruled(ArcAtY(0, kPi / 2), ArcAtY(2, kPi / 2)));
  const JsXRef2 face{f.shell, f.face};
  // Pre-edges 0 and 2 run along u (cross-sections), 1 at u max and 3 at u
  // min along v (rails).
  struct Case {
    int pe;
    int rail;
    int flag0, flag1;
  };
  const Case cases[] = {{0, 0, 0, 0}, {1, 1, 0, 1}, {2, 0, 0, 0}, {3, 1, 1, 0}};
  for (const Case& k : cases) {
    int flags[2] = {0, 0};
    EXPECT_EQ(FlltEdgIsRailISO(t.get(), &face, EdgeOf(t.get(), f.loop, k.pe), -1, flags), k.rail) << k.pe;
    EXPECT_EQ(flags[0], k.flag0) << k.pe;
    EXPECT_EQ(flags[1], k.flag1) << k.pe;
  }
  // After pre-edge 0 comes the rail 1 running up in v: low to high; after
  // pre-edge 2 the rail 3 running down: high to low.
  int rail = 9;
  double s0 = 0, s1 = 0;
  EXPECT_EQ(FlltXsectDir(t.get(), &face, EdgeOf(t.get(), f.loop, 0), &rail, &s0, &s1), 0);
  EXPECT_EQ(rail, 1);
  EXPECT_DOUBLE_EQ(s0, f.box[2]);
  EXPECT_DOUBLE_EQ(s1, f.box[3]);
  EXPECT_EQ(FlltXsectDir(t.get(), &face, EdgeOf(t.get(), f.loop, 2), &rail, &s0, &s1), 0);
  EXPECT_DOUBLE_EQ(s0, f.box[3]);
  EXPECT_DOUBLE_EQ(s1, f.box[2]);
}

TEST_F(TableTest, NoRailBeforeTheWalkComesBackFails) {
  FtrVersion v(kJkFtrVersionCurrent);
  const OneFace f = MakeFace(t.get(), Ruled(ArcAtY(0, kPi / 2), ArcAtY(2, kPi / 2)), true);
  const JsXRef2 face{f.shell, f.face};
  int rail = 9;
  double s0 = 7, s1 = 7;
  EXPECT_EQ(FlltXsectDir(t.get(), &face, EdgeOf(t.get(), f.loop, 0), &rail, &s0, &s1), 1);
  EXPECT_EQ(rail, 9);
  EXPECT_EQ(s0, 7);
}

}  // namespace
