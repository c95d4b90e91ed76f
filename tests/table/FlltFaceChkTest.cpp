// Fillet faces from the control net and the tangency of their rails: the
// convex-arc test of a control polygon, the net's fillet directions, the
// rail tangency and the face and table checks that mark fillets.
#include <gtest/gtest.h>

#include <cmath>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "query/EdgCnvx.h"
#include "split/FlltFaceChk.h"

namespace {

using namespace tttest;

constexpr double kPi = 3.14159265358979323846;

TEST(PolyIsConvexArc, Cases) {
  struct Case {
    const char* what;
    std::vector<JsPoint2> pts;
    int ok, sign;
  };
  // The sign is opposite to the cross product of successive legs: (1, 0), (1, 1), (0, 1) has legs
  // (0, 1) and (-1, 0), cross product +1, and answers -1. Fewer than three points pass with sign
  // 0. The s-bend fails because its cross products change sign, +0.5 then -0.35.
  const Case cases[] = {
      {"none", {}, 1, 0},
      {"one point", {{0, 0}}, 1, 0},
      {"two points", {{0, 0}, {1, 0}}, 1, 0},
      {"quarter arc, turning right", {{1, 0}, {1, 1}, {0, 1}}, 1, -1},
      {"quarter arc, turning left", {{0, 1}, {1, 1}, {1, 0}}, 1, 1},
      {"four points of a quarter arc", {{1, 0}, {1, 0.55}, {0.55, 1}, {0, 1}}, 1, -1},
      {"straight", {{0, 0}, {1, 0}, {2, 0}}, 0, 0},
      {"half turn", {{1, 0}, {1, 1}, {-1, 1}, {-1, 0}}, 0, 0},
      {"s-bend", {{0, 0}, {1, 0}, {2, 0.5}, {2.5, 0.4}}, 0, 0},
      {"point behind the start", {{0, 0}, {1, 0}, {-1, 1}}, 0, 0},
  };
  FtrVersion v(2300);
  for (const Case& k : cases) {
    int ok = 9, sign = 9;
    // No points are passed as a null pointer with count 0, which must not be read.
    JkPolyIsConvexArc(static_cast<int>(k.pts.size()), k.pts.empty() ? nullptr : k.pts.data(), &ok, &sign);
    EXPECT_EQ(ok, k.ok) << k.what;
    EXPECT_EQ(sign, k.sign) << k.what;
  }
}

// Before 2300 a point need only not lie behind the start; from 2300 it must
// lie ahead of it within the angular tolerance.
TEST(PolyIsConvexArc, AheadTestByVersion) {
  // Seen from the start, the last point is at a right angle to the first leg (1, 0): the dot
  // product is 0, so it is not behind but not ahead either, and the two versions differ.
  const JsPoint2 pts[3] = {{0, 0}, {1, 0}, {0, 1}};
  int ok = -1, sign = -1;
  {
    FtrVersion v(2299);
    JkPolyIsConvexArc(3, pts, &ok, &sign);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(sign, -1);
  }
  FtrVersion v(2300);
  JkPolyIsConvexArc(3, pts, &ok, &sign);
  EXPECT_EQ(ok, 0);
}

// Turns the line from (1, 0, 0) to (1, 1, 0) by a quarter turn about the y axis: radius 1, height
// 1, u along the axis and v along the arc. The caller owns the surface and must check for null,
// because a failed EXPECT does not stop this function.
JsNurbSurf* QuarterCylinder() {
  JsNurbCurv* profile = nullptr;
  const double a[3] = {1, 0, 0}, b[3] = {1, 1, 0};
  EXPECT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &profile), 0);
  JsRevDef def{{0, 0, 0}, {0, 1, 0}, profile, 0.0, kPi / 2};
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
  JkCrvFree(&profile);
  return srf;
}

TEST(SrfFlltCtrlDirs, DirectionsOfTheNet) {
  int dir = 9;
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  ASSERT_EQ(JkSrfFlltCtrlDirs(plane, &dir), 0);
  EXPECT_EQ(dir, JK_FLLT_DIR_NONE);
  JkSrfFree(&plane);
  JsNurbSurf* cyl = QuarterCylinder();
  ASSERT_NE(cyl, nullptr);
  // Fixes which parameter carries the arc: u is straight and v curved, so the direction expected
  // below is V.
  ASSERT_EQ(cyl->uk.degree, 1);
  ASSERT_EQ(cyl->vk.degree, 2);
  ASSERT_EQ(JkSrfFlltCtrlDirs(cyl, &dir), 0);
  EXPECT_EQ(dir, JK_FLLT_DIR_V);
  JkSrfFree(&cyl);
  EXPECT_EQ(JkSrfFlltCtrlDirs(nullptr, &dir), 1);
}

// A face whose rails at u = 0 and u = 1 meet neighbour planes turned about
// them by the given angle (degrees).
class RailsTanTest : public TableTest {
 protected:
  void Make(double degrees) {
    // At 0 degrees the neighbours lie in the plane z = 0 with the face; a larger angle tilts both
    // upwards about their rails.
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    Builder b(t.get());
    const double box[6] = {-1, 2, 0, 1, 0, 1};
    shell = b.Shell(1, box);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    int surf = -1;
    face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    b.Loop(shell, face, sq, 4);
    // The left plane takes the rail as u and the right one as v. That gives the normals (s, 0, c)
    // and (-s, 0, c), both on the side of the face's own (0, 0, 1) and the given angle away from
    // it. Swapping a pair of axes would flip a normal.
    const int left = b.Face(shell, MakePlane({0, 0, 0}, {0, 1, 0}, {-c, 0, s}, 0, 1, 0, 1), nullptr, box, &surf);
    b.Loop(shell, left, sq, 4);
    const int right = b.Face(shell, MakePlane({1, 0, 0}, {c, 0, s}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    b.Loop(shell, right, sq, 4);
  }
  // Direction 1 asks about the sides u = 0 and u = 1, where the neighbours are; direction 2 asks
  // about v = 0 and v = 1.
  int RailsTan(int dir) {
    int ok = -1;
    EXPECT_EQ(JkFcFlltRailsTan(t.get(), At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face), dir, &ok), 0);
    return ok;
  }
  int shell = -1, face = -1;
};

TEST_F(RailsTanTest, SlightBendIsTangent) {
  Make(1.0);
  EXPECT_EQ(RailsTan(1), 1);
  EXPECT_EQ(RailsTan(2), 0);  // the sides at v = 0 and v = 1 are open edges
}

TEST_F(RailsTanTest, BendOfExactlyTwoDegreesIsNotTangent) {
  // The limit itself is already too much: 1 degree passes, 2 does not.
  Make(2.0);
  EXPECT_EQ(RailsTan(1), 0);
}

TEST_F(RailsTanTest, FaceWithAHoleIsNoFillet) {
  Make(0.0);
  // Shows that the rails pass before the hole is added, so the 0 afterwards is due to the second
  // loop alone.
  EXPECT_EQ(RailsTan(1), 1);
  Builder b(t.get());
  // The hole runs clockwise in the parameter plane, against the outer square's direction.
  const JsPoint2 hole[4] = {{0.25, 0.25}, {0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}};
  b.Loop(shell, face, hole, 4);
  EXPECT_EQ(RailsTan(1), 0);
}

TEST_F(RailsTanTest, BadDirectionIsRefused) {
  Make(0.0);
  // Starts at a value that is no answer, to show that the refused call writes 0. RailsTan cannot
  // be used here because it expects success.
  int ok = 5;
  EXPECT_EQ(JkFcFlltRailsTan(t.get(), At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face), 3, &ok), 1);
  EXPECT_EQ(ok, 0);
}

// A quarter cylinder between the two planes tangent to it along its rails.
class FaceFlltChkTest : public TableTest {
 protected:
  // Builds the planes from the cylinder's own derivatives, so they fit however the surface is
  // parameterised. The evaluations at the two ends of the arc give the rail direction su and the
  // arc tangents t0 and t1.
  void SetUp() override {
    JsNurbSurf* cyl = QuarterCylinder();
    ASSERT_NE(cyl, nullptr);
    const double u0 = cyl->uk.t0, u1 = cyl->uk.t1, v0 = cyl->vk.t0, v1 = cyl->vk.t1;
    JsEvalSurf e0{}, e1{};
    ASSERT_EQ(JkSrfEvalGeom(cyl, u0, v0, 1, &e0), 0);
    ASSERT_EQ(JkSrfEvalGeom(cyl, u0, v1, 1, &e1), 0);
    const JsPoint su = Unit(e0.su), t0 = Unit(e0.sv), t1 = Unit(e1.sv);
    Builder b(t.get());
    const double box[6] = {-2, 2, 0, 1, -2, 2};
    shell = b.Shell(1, box);
    int surf = -1;
    cylFace = b.Face(shell, cyl, nullptr, box, &surf);
    // The corner order sets the pre-edges that BendOfAFaceAtAnEdge picks: 0 is the rail at v0, 1
    // the arc at u1, 2 the rail at v1, 3 the arc at u0.
    const JsPoint2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    b.Loop(shell, cylFace, uv, 4);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // This plane runs backwards from the start of the arc. With -t0 as u and su as v its normal is
    // su x t0, the same as the cylinder's there; the next plane gets su x t1 in the same way.
    const int f0 = b.Face(shell, MakePlane(e0.pnt, Neg(t0), su, 0, 1, 0, 1), nullptr, box, &surf);
    b.Loop(shell, f0, sq, 4);
    const int f1 = b.Face(shell, MakePlane(e1.pnt, su, t1, 0, 1, 0, 1), nullptr, box, &surf);
    b.Loop(shell, f1, sq, 4);
    // Clears the stored types so that the checks have to work from the geometry; a stored fillet
    // type would answer at once.
    for (int f = 0; f < 3; ++f) Face(f)->ft_indx = 0;
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
  // The vector must not be zero, since its length is the divisor.
  static JsPoint Unit(JsPoint p) {
    const double n = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return {p.x / n, p.y / n, p.z / n};
  }
  static JsPoint Neg(JsPoint p) { return {-p.x, -p.y, -p.z}; }
  JsFace* Face(int f) { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, f); }
  // With mark 0 the face is only examined; with mark 1 a fillet also has its type stored. The
  // answer is 0 for no fillet, 1 for one found now and 2 for one already typed.
  int Check(int mark) {
    const JsXRef2 ref{shell, cylFace};
    int result = -1;
    EXPECT_EQ(JkFaceFlltChk(t.get(), &ref, mark, &result), 0);
    return result;
  }
  int shell = -1, cylFace = -1;
};

TEST_F(FaceFlltChkTest, QuarterCylinderBetweenTangentPlanesIsMarked) {
  EXPECT_EQ(Check(0), 1);
  EXPECT_EQ(Face(cylFace)->ft_indx, 0);
  EXPECT_EQ(Face(cylFace)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Check(1), 1);
  EXPECT_EQ(Face(cylFace)->ft_indx, 2);
  EXPECT_EQ(Face(cylFace)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Check(1), 2);
}

TEST_F(FaceFlltChkTest, TableCheckCountsOnlyNewlyMarkedFaces) {
  int count = -1;
  ASSERT_EQ(JkTopTabFlltChk(t.get(), &count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Face(cylFace)->ft_indx, 2);
  for (int f = 0; f < 3; ++f) {
    if (f != cylFace) {
      EXPECT_EQ(Face(f)->ft_indx, 0);
    }
  }
  // The second run finds the cylinder already typed, so nothing is newly marked.
  ASSERT_EQ(JkTopTabFlltChk(t.get(), &count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(FaceFlltChkTest, FaceTypedFilletIsAnsweredWithoutGeometry) {
  Face(cylFace)->ft_indx = 2;
  const int surf = Face(cylFace)->surf;
  Face(cylFace)->surf = -1;  // no geometry to read
  EXPECT_EQ(Check(1), 2);
  // Puts the surface index back so that the face is complete again before the fixture is taken
  // down.
  Face(cylFace)->surf = surf;
}

TEST_F(FaceFlltChkTest, HoleOrDeletedEntitiesAreNoFillet) {
  Builder b(t.get());
  JsNurbSurf* cyl = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, Face(cylFace)->surf)->geom_ent.blk);
  const double u0 = cyl->uk.t0, u1 = cyl->uk.t1, v0 = cyl->vk.t0, v1 = cyl->vk.t1;
  const double du = u1 - u0, dv = v1 - v0;
  // The hole spans the middle half of both parameter ranges and runs against the outer loop.
  const JsPoint2 hole[4] = {{u0 + 0.25 * du, v0 + 0.25 * dv},
                            {u0 + 0.25 * du, v0 + 0.75 * dv},
                            {u0 + 0.75 * du, v0 + 0.75 * dv},
                            {u0 + 0.75 * du, v0 + 0.25 * dv}};
  b.Loop(shell, cylFace, hole, 4);
  EXPECT_EQ(Check(1), 0);
  EXPECT_EQ(Face(cylFace)->ft_indx, 0);
}

TEST_F(FaceFlltChkTest, DeletedShellOrFaceGivesNothing) {
  Face(cylFace)->mod = JK_TT_DELETED;
  EXPECT_EQ(Check(1), 0);
  // The face is made live again so that the next answer depends on the deleted shell alone.
  Face(cylFace)->mod = JK_TT_UN_MODIFIED;
  At<JsShell>(t->tbl_shell, shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(Check(1), 0);
  int count = -1;
  // A table whose only shell is deleted succeeds with count 0, while TableCheckWithoutShellsFails
  // expects an error when there is no shell at all.
  ASSERT_EQ(JkTopTabFlltChk(t.get(), &count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Face(cylFace)->ft_indx, 0);
}

// The second derivative of the curved side's pre-edge points at the axis:
// against an outward normal the face bends away (0), against an inward one
// towards it (1); a straight side has no bend (-1).
TEST_F(FaceFlltChkTest, BendOfAFaceAtAnEdge) {
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, Face(cylFace)->lp_indx);
  const int arc = At<JsPreEdge>(lp->list_uvcv, 1)->edg_indx;
  const int rail = At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx;
  JsNurbSurf* cyl = static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, Face(cylFace)->surf)->geom_ent.blk);
  JsEvalSurf mid{};
  ASSERT_EQ(JkSrfEvalGeom(cyl, cyl->uk.t1, 0.5 * (cyl->vk.t0 + cyl->vk.t1), 1, &mid), 0);
  // Takes the dot product of the normal with the position, leaving out y because the axis runs
  // along it; positive means the normal points away from the axis. The test thus holds for either
  // normal direction.
  const bool outward = mid.norm.x * mid.pnt.x + mid.norm.z * mid.pnt.z > 0;  // the axis is the y axis
  int cnvx = 9;
  ASSERT_EQ(FlltEdgFcGetCnvx(t.get(), arc, shell, cylFace, &cnvx), 0);
  EXPECT_EQ(cnvx, outward ? 0 : 1);
  // Reverses the face's normal without touching the surface, which must swap the two answers.
  Face(cylFace)->face_dir = -1;
  ASSERT_EQ(FlltEdgFcGetCnvx(t.get(), arc, shell, cylFace, &cnvx), 0);
  EXPECT_EQ(cnvx, outward ? 1 : 0);
  ASSERT_EQ(FlltEdgFcGetCnvx(t.get(), rail, shell, cylFace, &cnvx), 0);
  EXPECT_EQ(cnvx, -1);
  // The plane beside the rail has no pre-edge of the curved side.
  const int plane = cylFace == 0 ? 1 : 0;
  // The value -1 also stands for a straight side, so only the return code tells this failure from
  // the rail above.
  EXPECT_EQ(FlltEdgFcGetCnvx(t.get(), arc, shell, plane, &cnvx), 1);
  EXPECT_EQ(cnvx, -1);
}

TEST_F(TableTest, TableCheckWithoutShellsFails) {
  int count = -1;
  // The table is empty here, as the base fixture adds no shell. The count must still be reset to 0
  // on failure.
  EXPECT_EQ(JkTopTabFlltChk(t.get(), &count), 1);
  EXPECT_EQ(count, 0);
  const JsXRef2 ref{0, 0};
  int result = -1;
  EXPECT_NE(JkFaceFlltChk(t.get(), &ref, 1, &result), 0);
  EXPECT_EQ(result, 0);
}

}  // namespace
