// The fillet test of a face: a quarter cylinder between a floor and a wall
// it meets tangentially (or a wall tilted against it), the cross-section
// check on its own, and the stored blend type.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "split/FaceFllt.h"
#include "split/FlltPatch.h"
#include "split/FlltXsect.h"
#include "table/TtGeom.h"

using namespace tttest;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The cross-sections are measured on the uv lines mapped through the
// surface, a fitted curve whose curvature is that of the arc to about 1e-3.
constexpr double kRadiusTol = 2e-3;

// The surface swept by the line (1, 0, 0)-(1, 2, 0) turned about the axis
// through (1, 0, 1) along +y by sweep radians: u in [0, 1] along the axis, v
// in [0, sweep]; v = 0 lies on the floor z = 0, v = pi/2 at (0, y, 1).
JsNurbSurf* MakeFilletSrf(double sweep) {
  JsNurbCurv* profile = MakeLine3({1, 0, 0}, {1, 2, 0});
  JsRevDef def{{1, 0, 1}, {0, 1, 0}, profile, 0.0, sweep};
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
  JkCrvFree(&profile);
  return srf;
}

// The floor z = 0 over x in [1, 3] and, when wall, the wall from the line
// (0, y, 1) upwards, at x = 0 or (tilted) leaning away at 45 degrees; in
// between the quarter cylinder of radius 1. One open shell, normals +z on
// the floor, +x on the upright wall, the cylinder's towards its axis.
struct FilletSheet {
  int shell = -1, floor = -1, fillet = -1, wall = -1;
};

FilletSheet MakeFilletSheet(JsApplTopTable* tt, bool wall, bool tilted) {
  Builder b(tt);
  FilletSheet f;
  const double box[6] = {0, 3, 0, 2, 0, 3};
  f.shell = b.Shell(1, box);
  int surf = -1;
  const JsPoint2 sq[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  f.floor = b.Face(f.shell, MakePlane({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 2), nullptr, box, &surf);
  b.Loop(f.shell, f.floor, sq, 4);
  f.fillet = b.Face(f.shell, MakeFilletSrf(kPi / 2), nullptr, box, &surf);
  const JsPoint2 band[4] = {{0, 0}, {1, 0}, {1, kPi / 2}, {0, kPi / 2}};
  b.Loop(f.shell, f.fillet, band, 4);
  if (wall) {
    const double h = std::sqrt(0.5);
    const JsPoint up = tilted ? JsPoint{-h, 0, h} : JsPoint{0, 0, 1};
    f.wall = b.Face(f.shell, MakePlane({0, 0, 1}, {0, 1, 0}, up, 0, 2, 0, 2), nullptr, box, &surf);
    b.Loop(f.shell, f.wall, sq, 4);
  }
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return f;
}

JsFace* FaceRec(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  return fc;
}

}  // namespace

TEST_F(TableTest, FilletSheetSharesItsRails) {
  const FilletSheet f = MakeFilletSheet(t.get(), true, false);
  // Four faces' worth of corners collapse to 8 vertices when the sweep
  // meets the floor and the wall where they were built.
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 8);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 10);
  (void)f;
}

struct FlltCase {
  int version;
  bool tilted;
  int answer;
};

class FaceFlltVersions : public TableTest, public ::testing::WithParamInterface<FlltCase> {};

TEST_P(FaceFlltVersions, TangentRailsMakeAFillet) {
  const FlltCase c = GetParam();
  FtrVersion v(c.version);
  const FilletSheet f = MakeFilletSheet(t.get(), true, c.tilted);
  const JsXRef2 face{f.shell, f.fillet};
  const int flavor = JkTopTabGetSrfGetFlavor();
  EXPECT_EQ(JkFaceIsFllt(t.get(), &face), c.answer);
  EXPECT_EQ(JkTopTabGetSrfGetFlavor(), flavor);
  int dir = 7;
  double radius = 0.0;
  EXPECT_EQ(JkFaceIsFllt2(t.get(), &face, 1, 1, &dir, &radius), c.answer);
  EXPECT_EQ(dir, 0);
  EXPECT_NEAR(radius, 1.0, kRadiusTol);
}

INSTANTIATE_TEST_SUITE_P(FaceFllt, FaceFlltVersions,
                         ::testing::Values(FlltCase{1500, false, 2}, FlltCase{1500, true, 2}, FlltCase{2000, false, 2},
                                           FlltCase{2000, true, 0}, FlltCase{2250, false, 2}, FlltCase{2250, true, 0},
                                           FlltCase{kJkFtrVersionCurrent, false, 2},
                                           FlltCase{kJkFtrVersionCurrent, true, 0}),
                         [](const ::testing::TestParamInfo<FlltCase>& info) {
                           const int v = info.param.version;
                           return (v == kJkFtrVersionCurrent ? std::string("Current") : "Version" + std::to_string(v)) +
                                  (info.param.tilted ? "Tilted" : "Upright");
                         });

TEST_F(TableTest, StoredBlendTypeAnswersWithoutGeometryUnlessRadiusIsAsked) {
  const FilletSheet f = MakeFilletSheet(t.get(), true, true);
  const JsXRef2 face{f.shell, f.fillet};
  FaceRec(t.get(), f.shell, f.fillet)->ft_indx = 2;
  int dir = 5;
  EXPECT_EQ(JkFaceIsFllt2(t.get(), &face, 0, 0, &dir, nullptr), 2);
  EXPECT_EQ(dir, -1);
  EXPECT_EQ(JkFaceIsFllt(t.get(), &face), 2);
  double radius = 0.0;
  EXPECT_EQ(JkFaceIsFllt2(t.get(), &face, 0, 0, nullptr, &radius), 0);
  EXPECT_NEAR(radius, 1.0, kRadiusTol);
  EXPECT_EQ(JkFaceIsFllt2(t.get(), &face, 1, 0, nullptr, nullptr), 0);
}

TEST_F(TableTest, PlaneIsNoFillet) {
  const FilletSheet f = MakeFilletSheet(t.get(), true, false);
  const JsXRef2 floor{f.shell, f.floor};
  int dir = 5;
  EXPECT_EQ(JkFaceIsFllt2(t.get(), &floor, 0, 0, &dir, nullptr), 0);
  EXPECT_EQ(dir, 5);
}

TEST_F(TableTest, FilletWithoutTheSecondRailNeighbourFailsTheRailPair) {
  const FilletSheet f = MakeFilletSheet(t.get(), false, false);
  const JsXRef2 face{f.shell, f.fillet};
  // The rail along the missing wall has one face: its classification
  // fails, which makes the face no fillet from 2200 and leaves the answer
  // reached before.
  EXPECT_EQ(JkFaceIsFllt(t.get(), &face), 0);
  FtrVersion v(2000);
  EXPECT_EQ(JkFaceIsFllt(t.get(), &face), 2);
}

TEST(FlltXsect, QuarterCylinderCrossSectionsRunInV) {
  JsNurbSurf* srf = MakeFilletSrf(kPi / 2);
  Table t;
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 2, 0, 1};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, srf, nullptr, box, &surf);
  const JsPoint2 band[4] = {{0, 0}, {1, 0}, {1, kPi / 2}, {0, kPi / 2}};
  b.Loop(shell, face, band, 4);
  const JsXRef2 ref{shell, face};
  int dir = -1, side = -1;
  EXPECT_EQ(FlltXSectDirGet2(t.get(), JgTolPoint, &ref, &side, &dir), 0);
  EXPECT_EQ(dir, JK_FLLT_XSECT_V);
  EXPECT_EQ(side, 1);  // the normal points to the axis
  dir = side = -1;
  EXPECT_EQ(FlltXSectDirGet(t.get(), JgTolPoint, &ref, &side, &dir), 0);
  EXPECT_EQ(dir, JK_FLLT_XSECT_V);
  EXPECT_EQ(side, 1);
  int rail = -1;
  double s0 = 0, s1 = 0;
  EXPECT_EQ(FlltXsectDir(t.get(), &ref, -1, &rail, &s0, &s1), 0);
  EXPECT_EQ(rail, 0);
  EXPECT_NEAR(s0, 0.0, 1e-12);
  EXPECT_NEAR(s1, 1.0, 1e-12);
  // The rails are the pre-edges along v = 0 (start) and v = pi/2 (end).
  int flags[2] = {0, 0};
  int rails = 0;
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) rails += FlltEdgIsRailISO(t.get(), &ref, e, -1, flags);
  EXPECT_EQ(rails, 2);
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(flags[1], 1);
}

TEST(FlltXsect, PlaneHasNoCrossSection) {
  Table t;
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &face, &loop);
  const JsXRef2 ref{shell, face};
  int dir = -1;
  EXPECT_EQ(FlltXSectDirGet2(t.get(), JgTolPoint, &ref, nullptr, &dir), 1);
  EXPECT_EQ(FlltXSectDirGet(t.get(), JgTolPoint, &ref, nullptr, &dir), 1);
  EXPECT_EQ(dir, -1);
  int flags[2] = {0, 0};
  EXPECT_EQ(FlltEdgIsRailISO(t.get(), &ref, 0, -1, flags), 0);
}

// The two uv lines across a swept surface at u = 0.25 and 0.75.
struct IsoArcCase {
  const char* name;  // the case's name in the test list
  double sweep;
  int answer;
};

class IsoArcs : public ::testing::TestWithParam<IsoArcCase> {};

TEST_P(IsoArcs, OnlyArcsOfLessThanHalfATurnQualify) {
  const IsoArcCase c = GetParam();
  JsNurbSurf* srf = MakeFilletSrf(c.sweep);
  JsNurbCurv* l0 = MakeLine2({0.25, 0}, {0.25, c.sweep});
  JsNurbCurv* l1 = MakeLine2({0.75, 0}, {0.75, c.sweep});
  double radius = 0.0;
  EXPECT_EQ(JkSrfIsoArcsChk(srf, l0, l1, JgTolPoint, &radius), c.answer);
  EXPECT_NEAR(radius, 1.0, kRadiusTol);
  JkCrvFree(&l0);
  JkCrvFree(&l1);
  JkSrfFree(&srf);
}

INSTANTIATE_TEST_SUITE_P(FaceFllt, IsoArcs,
                         ::testing::Values(IsoArcCase{"QuarterTurn", kPi / 2, 1},
                                           IsoArcCase{"SixthOfATurn", kPi / 3, 1}, IsoArcCase{"HalfTurn", kPi, 0},
                                           IsoArcCase{"ThreeQuarterTurn", 1.5 * kPi, 0}),
                         [](const ::testing::TestParamInfo<IsoArcCase>& info) { return std::string(info.param.name); });

TEST(FlltXsect, LinesAlongTheAxisAreNoArcs) {
  JsNurbSurf* srf = MakeFilletSrf(kPi / 2);
  JsNurbCurv* l0 = MakeLine2({0, 0.4}, {1, 0.4});
  JsNurbCurv* l1 = MakeLine2({0, 1.2}, {1, 1.2});
  double radius = -1.0;
  EXPECT_EQ(JkSrfIsoArcsChk(srf, l0, l1, JgTolPoint, &radius), 0);
  EXPECT_EQ(radius, -1.0);
  EXPECT_EQ(JkSrfIsoArcsChk(srf, nullptr, l1, JgTolPoint, &radius), 0);
  JkCrvFree(&l0);
  JkCrvFree(&l1);
  JkSrfFree(&srf);
}

TEST(FlltXsect, RangeAlongTheRailsFollowsTheFirstRailAfterTheEdge) {
  Table t;
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 2, 0, 1};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakeFilletSrf(kPi / 2), nullptr, box, &surf);
  // Pre-edges: rail v = 0 (u rising), arc u = 1, rail v = pi/2 (u falling),
  // arc u = 0.
  const JsPoint2 band[4] = {{0, 0}, {1, 0}, {1, kPi / 2}, {0, kPi / 2}};
  const int loop = b.Loop(shell, face, band, 4);
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  int edge[4];
  for (int k = 0; k < 4; ++k) edge[k] = At<JsPreEdge>(lp->list_uvcv, k)->edg_indx;
  const JsXRef2 ref{shell, face};
  struct Case {
    int after;  // the pre-edge whose edge is given
    double start, end;
  };
  for (const Case& c : {Case{1, 1.0, 0.0}, Case{3, 0.0, 1.0}, Case{0, 1.0, 0.0}, Case{2, 0.0, 1.0}}) {
    int rail = -1;
    double s0 = -1, s1 = -1;
    ASSERT_EQ(FlltXsectDir(t.get(), &ref, edge[c.after], &rail, &s0, &s1), 0) << c.after;
    EXPECT_EQ(rail, 0);
    EXPECT_NEAR(s0, c.start, 1e-12) << c.after;
    EXPECT_NEAR(s1, c.end, 1e-12) << c.after;
  }
  // A loop direction of -1 turns the orientation round.
  At<JsPreEdge>(lp->list_uvcv, 2)->loop_dir = -1;
  int rail = -1;
  double s0 = -1, s1 = -1;
  ASSERT_EQ(FlltXsectDir(t.get(), &ref, edge[1], &rail, &s0, &s1), 0);
  EXPECT_NEAR(s0, 0.0, 1e-12);
  EXPECT_NEAR(s1, 1.0, 1e-12);
  // Older documents walk with the older rail test, whose rails here have no
  // second face to be smooth against and so count as rails.
  FtrVersion v(2250);
  ASSERT_EQ(FlltXsectDir(t.get(), &ref, edge[1], &rail, &s0, &s1), 0);
  EXPECT_NEAR(s0, 0.0, 1e-12);
  EXPECT_NEAR(s1, 1.0, 1e-12);
}

struct PlainRailCase {
  bool wall;
  bool tilted;
  std::vector<int> rails;  // per pre-edge of the fillet: rail v = 0, arc, rail v = pi/2, arc
};

class PlainRails : public TableTest, public ::testing::WithParamInterface<PlainRailCase> {};

TEST_P(PlainRails, ARailIsSmoothOrOfUnknownConvexity) {
  const PlainRailCase c = GetParam();
  const FilletSheet f = MakeFilletSheet(t.get(), c.wall, c.tilted);
  const JsXRef2 face{f.shell, f.fillet};
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, FaceRec(t.get(), f.shell, f.fillet)->lp_indx);
  std::vector<int> rails;
  for (int k = 0; k < 4; ++k) rails.push_back(FlltEdgIsRail(t.get(), &face, At<JsPreEdge>(lp->list_uvcv, k)->edg_indx));
  EXPECT_EQ(rails, c.rails);
}

INSTANTIATE_TEST_SUITE_P(FaceFllt, PlainRails,
                         ::testing::Values(PlainRailCase{true, false, {1, 0, 1, 0}},
                                           PlainRailCase{true, true, {1, 0, 0, 0}},
                                           PlainRailCase{false, false, {1, 0, 1, 0}}),
                         [](const ::testing::TestParamInfo<PlainRailCase>& info) {
                           return std::string(info.param.wall ? "Wall" : "NoWall") +
                                  (info.param.tilted ? "Tilted" : "Upright");
                         });

// Lines of constant u on the quarter sphere swept by the arc from (1, 0, 0)
// to (0, 0, 1) about the z axis: latitude circles, whose curvature lies
// across the surface near the equator and along it near the pole.
TEST(FlltXsect, LatitudeArcsNearThePoleBendAlongTheSurface) {
  JsArc3Form arc{{{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}, 1.0, 0.0, kPi / 2};
  JsNurbCurv* profile = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, &arc, 0.0, &profile), 0);
  JsRevDef def{{0, 0, 0}, {0, 0, 1}, profile, 0.0, kPi / 2};
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
  JkCrvFree(&profile);
  const auto at = [&](double frac) { return srf->uk.t0 + frac * (srf->uk.t1 - srf->uk.t0); };
  struct Case {
    double f0, f1;
    int version;
    int answer;
  };
  for (const Case& c :
       {Case{0.05, 0.1, 2300, 1}, Case{0.05, 0.1, 2250, 1}, Case{0.9, 0.95, 2300, 0}, Case{0.9, 0.95, 2250, 1}}) {
    FtrVersion v(c.version);
    JsNurbCurv* l0 = MakeLine2({at(c.f0), srf->vk.t0}, {at(c.f0), srf->vk.t1});
    JsNurbCurv* l1 = MakeLine2({at(c.f1), srf->vk.t0}, {at(c.f1), srf->vk.t1});
    EXPECT_EQ(JkSrfIsoArcsChk(srf, l0, l1, JgTolPoint, nullptr), c.answer) << c.f0 << " " << c.version;
    JkCrvFree(&l0);
    JkCrvFree(&l1);
  }
  JkSrfFree(&srf);
}

// The patch recognisers reach the fillet and rail tests above unless a
// caller puts others in their place: the floor's edge with the fillet is a
// rail of the fillet, so it borders a fillet and is no tangent end.
TEST_F(TableTest, PatchRolesUseTheFilletAndRailTests) {
  const FilletSheet f = MakeFilletSheet(t.get(), true, false);
  const int shared = CommonEdge(t.get(), f.shell, f.floor, f.fillet);
  ASSERT_GE(shared, 0);
  const JsXRef2 floor{f.shell, f.floor};
  EXPECT_EQ(FlltEdgBordersFllt(t.get(), shared, f.shell, f.fillet), 1);
  EXPECT_EQ(FlltEdgBordersFllt(t.get(), shared, f.shell, f.floor), 0);
  EXPECT_EQ(FlltEdgIsNbrRail(t.get(), &floor, shared), 1);
  JsXRef2 nbr{-1, -1};
  EXPECT_EQ(FlltEdgIsTanEnd(t.get(), &floor, shared, &nbr), 1);
}
