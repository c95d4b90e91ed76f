// The 3D-sketch solver adapter: registration and lookup by index, the axes
// through Clear and Reset, the makers, dimensions, status colours and
// dragging, with the failures raised at their lines.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>

#include "entity/SmallClassFixture.h"
#include "NrbTestSurface.h"
#include "OmTestAdd.h"
#include "curve/CdArc3.h"
#include "curve/CdCircle.h"
#include "sketch/CdCns3.h"
#include "curve/CdIcurv.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "cns/CnsSys.h"
#include "cns/YeDbC3Sys.h"
#include "common/DbClasses.h"
#include "common/JkException.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "../core/TestFailingNew.h"
#include "om/OmObj.h"
#include "settings/CdClr.h"

using namespace YeCons;

namespace {

// Checked while compiling, so a copy constructor or copy assignment that became usable would stop
// the build instead of failing a test.
static_assert(!std::is_copy_constructible_v<Prf3SysImpl>, "the adapter owns its solver objects");
static_assert(!std::is_copy_assignable_v<Prf3SysImpl>, "the adapter owns its solver objects");

// The line an exception names, -1 when none was raised.
template <class F>
int ThrownLine(F f) {
  // Only JkException is caught here; another exception type leaves the helper and fails the test.
  // The check of the file name is not fatal, so the line is still returned when the name differs.
  // The numbers the tests expect, such as 770 or 954, are the lines the exception itself carries.
  try {
    f();
  } catch (const JK::JkException& e) {
    EXPECT_EQ(e.file(), "src/cns/YeDbC3Sys");
    return e.line();
  }
  return -1;
}

// A null point ends this helper and records a failure, but the calling test goes on, because a
// fatal assertion returns only from the function it stands in. Coordinates are compared one by one
// within 1e-7, since solved positions carry rounding.
void ExpectAt(const Prf3Point* p, JsPoint want) {
  ASSERT_NE(p, nullptr);
  JsPoint q = p->GetDef();
  EXPECT_NEAR(q.x, want.x, 1e-7);
  EXPECT_NEAR(q.y, want.y, 1e-7);
  EXPECT_NEAR(q.z, want.z, 1e-7);
}

// Two fixed points 5 apart under a distance of 7, registered at base,
// base + 1 and base + 2: no solve or drag can meet it.
void AddConflict(Prf3SysImpl& s, int base) {
  // Both points are fixed before the distance is made, so their gap stays 5 while 7 is asked. The
  // three indices must be free in the adapter, otherwise a registration answers kC3SysKept and the
  // helper stops half way. Nothing is deleted here: accepted objects belong to the adapter.
  Prf3Point* a = s.CreatePoint({0, 0, 9});
  Prf3Point* b = s.CreatePoint({5, 0, 9});
  a->Fix(1);
  b->Fix(1);
  ASSERT_EQ(s.RegisterGeom(base, a), 0);
  ASSERT_EQ(s.RegisterGeom(base + 1, b), 0);
  ASSERT_EQ(s.RegisterCons(base + 2, CreateDimDist(&s, 7.0, 0, a, b)), 0);
}

// A visitor that answers `stop` at index `at`, recording what it saw.
struct Recorder : Prf3GeomVisitor, Prf3ConsVisitor {
  // With both left at 0 the visitor answers 0 everywhere, so it records a whole walk without
  // stopping it.
  int at = 0, stop = 0;
  std::vector<int> seen;
  int visit(int index, Prf3GeomDcm*) override { return Note(index); }
  int visit(int index, Prf3Cons*) override { return Note(index); }
  // The index is recorded before the answer is chosen, so the index that stops a walk is the last
  // one in seen.
  int Note(int index) {
    seen.push_back(index);
    return index == at ? stop : 0;
  }
};

TEST(Prf3SysImpl, StartsWithFixedOriginAndAxes) {
  Prf3SysImpl s;
  struct Case {
    int index;
    JsPoint end;
  } cases[] = {{-2, {1, 0, 0}}, {-3, {0, 1, 0}}, {-4, {0, 0, 1}}};
  for (const Case& c : cases) {
    Prf3Line* a = s.GetAxis(c.index);
    ASSERT_NE(a, nullptr) << c.index;
    EXPECT_EQ(a->IsFixed(), 1);
    ExpectAt(a->GetBeg(), {0, 0, 0});
    ExpectAt(a->GetEnd(), c.end);
  }
  // The neighbours of the range -4 to -2 are tried on both sides, along with ordinary indices, and
  // answer null rather than raising.
  for (int other : {-1, -5, 0, 1}) EXPECT_EQ(s.GetAxis(other), nullptr) << other;
  ASSERT_NE(s.Origin(), nullptr);
  EXPECT_EQ(s.Origin()->IsFixed(), 1);
  EXPECT_EQ(s.DragPoint(), nullptr);
}

TEST(Prf3SysImpl, DuplicateRegisterKeepsTheFirst) {
  Prf3SysImpl s;
  Prf3Point* first = s.CreatePoint({1, 0, 0});
  Prf3Point* second = s.CreatePoint({2, 0, 0});
  EXPECT_EQ(s.RegisterGeom(5, first), 0);
  EXPECT_EQ(s.RegisterGeom(5, second), kC3SysKept);
  EXPECT_EQ(s.FindGeom(5), first);
  Prf3GeomDcm* pair[2] = {first, second};
  // Both constraints name both points, so the registered c1 still refers to second when that point
  // is deleted at the end. Deleting a point takes a constraint on it out of the solve, which is
  // why this order is possible. c2 was refused and must be deleted by the test.
  Prf3Cons* c1 = YeConsCreateCons(&s, 0, kC3ConsCoincident, pair, nullptr);
  Prf3Cons* c2 = YeConsCreateCons(&s, 0, kC3ConsCoincident, pair, nullptr);
  EXPECT_EQ(s.RegisterCons(7, c1), 0);
  EXPECT_EQ(s.RegisterCons(7, c2), kC3SysKept);
  EXPECT_EQ(s.FindCons(7), c1);
  EXPECT_EQ(s.RegisterGeom(8, nullptr), 1);
  // The refused objects stay the caller's.
  delete c2;
  delete second;
}

TEST(Prf3SysImpl, OverridesRedirectBothMapsButNeverMinusOne) {
  Prf3SysImpl s;
  Prf3Point* g = s.CreatePoint({0, 0, 0});
  Prf3Point* g2 = s.CreatePoint({1, 0, 0});
  ASSERT_EQ(s.RegisterGeom(3, g), 0);
  // Registration under -1 succeeds, so the null answers below come from the lookup itself.
  // FindGeom(-1) does not reach g2, and the override from -1 to 3 does not reach g either.
  ASSERT_EQ(s.RegisterGeom(-1, g2), 0);
  Prf3GeomDcm* pair[2] = {g, g2};
  Prf3Cons* c = YeConsCreateCons(&s, 0, kC3ConsCoincident, pair, nullptr);
  ASSERT_EQ(s.RegisterCons(3, c), 0);
  s.AddOverrideIdx(-1, 3);
  s.AddOverrideIdx(9, 4);
  s.AddOverrideIdx(9, 3);  // replaces the earlier value
  EXPECT_EQ(s.FindGeom(-1), nullptr);
  EXPECT_EQ(s.FindCons(-1), nullptr);
  EXPECT_EQ(s.FindGeom(9), g);
  EXPECT_EQ(s.FindCons(9), c);
  // The replaced override from 9 to 4 made no entry at 4, so a direct lookup there finds nothing.
  EXPECT_EQ(s.FindGeom(4), nullptr);
  EXPECT_EQ(s.FindGeom(-2), nullptr);  // the axes are not entries
}

TEST(Prf3SysImpl, ClearDropsTheAxesUntilReset) {
  Prf3SysImpl s;
  ASSERT_EQ(s.RegisterGeom(1, s.CreatePoint({0, 0, 0})), 0);
  // Before Clear, index 2 leads through the override to the point at 1; afterwards neither index
  // may find it.
  s.AddOverrideIdx(2, 1);
  s.Clear();
  EXPECT_EQ(s.GetAxis(-2), nullptr);
  EXPECT_EQ(s.Origin(), nullptr);
  EXPECT_EQ(s.FindGeom(1), nullptr);
  EXPECT_EQ(s.FindGeom(2), nullptr);
  EXPECT_EQ(s.Geoms().size(), 0u);
  // Clear alone leaves neither origin nor axes, so Reset has to run before GetAxis can answer
  // again. The axes do not share the origin point: 1 origin, 3 lines and 3 x 2 end points give the
  // 10 objects counted below.
  s.Reset();
  Prf3Line* x = s.GetAxis(-2);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->IsFixed(), 1);
  ExpectAt(x->GetBeg(), {0, 0, 0});
  ExpectAt(x->GetEnd(), {1, 0, 0});
  // Origin, three axes and their six points.
  EXPECT_EQ(s.Geoms().size(), 10u);
}

TEST(Prf3SysImpl, QueriesInIndexOrder) {
  Prf3SysImpl s;
  Prf3Point* a = s.CreatePoint({0, 0, 0});
  Prf3Point* b = s.CreatePoint({3, 0, 0});
  Prf3Point* c = s.CreatePoint({0, 0, 5});
  // The indices go in as 20, 10, 30 so that a walk in index order differs from one in order of
  // registration.
  ASSERT_EQ(s.RegisterGeom(20, a), 0);
  ASSERT_EQ(s.RegisterGeom(10, b), 0);
  ASSERT_EQ(s.RegisterGeom(30, c), 0);
  a->Fix(1);
  Prf3GeomDcm* ab[2] = {a, b};
  // The points are 3 apart and a is fixed, so meeting the distance of 4 has to move b. That makes
  // b the one point FindMoved can name, since c has no constraint.
  ASSERT_EQ(s.RegisterCons(40, CreateDimDist(&s, 4.0, 0, a, b)), 0);
  EXPECT_EQ(s.FindUnsolved(), s.FindCons(40));  // before any solve
  EXPECT_EQ(s.FindMoved(), nullptr);
  ASSERT_EQ(s.Solve(), 0);
  EXPECT_EQ(s.FindUnsolved(), nullptr);
  EXPECT_EQ(s.FindMoved(), b);
  // b is under-determined, a well, c unconstrained: nothing below 3.
  EXPECT_EQ(s.FindInteresting(), nullptr);
  // Clearing the flag makes the next FindMoved independent of the first solve.
  s.ClearModFlag();
  EXPECT_EQ(s.FindMoved(), nullptr);
  // With b held, a second distance conflicts: the first is met but
  // redundant (over), the second inconsistent, and so is b (status 2).
  b->Fix(1);
  // After the first solve the points are 4 apart and both are now fixed. The distance of 4 still
  // holds, while 6 cannot be reached.
  ASSERT_EQ(s.RegisterCons(41, CreateDimDist(&s, 6.0, 0, ab[0], ab[1])), 0);
  EXPECT_EQ(s.Solve(), kC3SolveNoConverge);
  EXPECT_EQ(s.FindCons(40)->GetStatusYe(), kC3AlnOver);
  EXPECT_EQ(s.FindCons(41)->GetStatusYe(), kC3AlnInconsistent);
  EXPECT_EQ(s.FindUnsolved(), s.FindCons(41));
  // Both points lie under the failing distance, but b is registered at 10 and a at 20, so index
  // order comes to b first.
  EXPECT_EQ(s.FindInteresting(), b);

  Recorder r;
  EXPECT_EQ(s.VisitGeom(&r), 0);
  EXPECT_EQ(r.seen, (std::vector<int>{10, 20, 30}));
  r.seen.clear();
  r.at = 20;
  r.stop = 7;
  // A nonzero answer ends the walk and becomes its result: 7 is given at index 20, so 30 is not
  // visited.
  EXPECT_EQ(s.VisitGeom(&r), 7);
  EXPECT_EQ(r.seen, (std::vector<int>{10, 20}));
  r.at = 41;
  // A negative answer stops the walk just as a positive one does, and comes back unchanged.
  r.stop = -3;
  r.seen.clear();
  EXPECT_EQ(s.VisitCons(&r), -3);
  EXPECT_EQ(r.seen, (std::vector<int>{40, 41}));
  Prf3SysImpl empty;
  // The recorder would still answer -3 at 41, but without constraints it is not called and the
  // result is 0.
  EXPECT_EQ(empty.VisitCons(&r), 0);
}

TEST(Prf3SysImpl, MakersOfLinesCirclesArcsAndPlanes) {
  Prf3SysImpl s;
  // Made objects that are not registered stay with the test. The holders are declared after the
  // system, so they are destroyed before it.
  std::unique_ptr<Prf3Line> l(s.CreateLine({{1, 2, 3}, {4, 5, 6}}));
  ASSERT_NE(l, nullptr);
  ExpectAt(l->GetBeg(), {1, 2, 3});
  ExpectAt(l->GetEnd(), {4, 5, 6});
  // A placement turned a quarter about x: the normal is -y, centre (1, 2, 3).
  const double m[16] = {1, 0, 0, 1, 0, 0, -1, 2, 0, 1, 0, 3, 0, 0, 0, 1};
  // The 16 numbers are read row by row: the fourth column holds the centre (1, 2, 3), the third
  // the normal (0, -1, 0), and the first two the directions from which angles are measured.
  Js3DCircle ci{};
  std::copy(m, m + 16, ci.m);
  ci.rad = 2.0;
  std::unique_ptr<Prf3Circle> c(s.CreateCircle(ci));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetRad(), 2.0);
  ExpectAt(c->GetCen(), {1, 2, 3});
  EXPECT_NEAR(c->GetAxis().y, -1.0, 1e-12);
  Js3DArc ar{};
  std::copy(m, m + 16, ar.m);
  ar.rad = 2.0;
  // At angle 0 the arc starts 2 along the first column, (1 + 2, 2, 3) = (3, 2, 3). At a quarter
  // turn it stops 2 along the second column, which is z, giving (1, 2, 3 + 2) = (1, 2, 5).
  ar.a0 = 0.0;
  ar.a1 = M_PI / 2;
  std::unique_ptr<Prf3Arc> a(s.CreateArc(ar));
  ASSERT_NE(a, nullptr);
  ExpectAt(a->GetCen(), {1, 2, 3});
  ExpectAt(a->GetStart(), {3, 2, 3});
  ExpectAt(a->GetStop(), {1, 2, 5});
  // The plane takes its normal from the third column and its origin from the fourth. The first two
  // columns are left zero, and the plane is still made.
  JsMat3 f{};
  f.m[2][2] = 1.0;
  f.m[0][3] = 7.0;
  std::unique_ptr<Prf3Plane> p(s.CreatePlane(f));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Origin().x, 7.0);
  EXPECT_EQ(p->Normal().z, 1.0);
}

TEST(Prf3SysImpl, DimensionsByType) {
  Prf3SysImpl s;
  std::unique_ptr<Prf3Point> a(s.CreatePoint({0, 0, 0}));
  std::unique_ptr<Prf3Point> b(s.CreatePoint({1, 0, 0}));
  Js3DCircle ci{};
  ci.m[0] = ci.m[5] = ci.m[10] = ci.m[15] = 1.0;
  ci.rad = 3.0;
  std::unique_ptr<Prf3Circle> c(s.CreateCircle(ci));
  Prf3GeomDcm* pair[2] = {a.get(), b.get()};
  Prf3GeomDcm* round[1] = {c.get()};
  struct Case {
    JeDimType type;
    Prf3GeomDcm** geometry;
    double value;
    int kind;
    double want;
  } cases[] = {
      {kJeDimLinear, pair, 2.5, kC3DimDist, 2.5},    {kJeDimAligned, pair, 3.0, kC3DimDist, 3.0},
      {kJeDimPntPnt, pair, 4.0, kC3DimDist, 4.0},    {kJeDimRadius, round, 10.0, kC3DimRad, 10.0},
      {kJeDimDiameter, round, 10.0, kC3DimRad, 5.0},
  };
  // The three length types all become a distance with the value unchanged. A diameter is kept as a
  // radius, so 10 turns into 5, while a radius of 10 stays 10. Each dimension is deleted at the
  // end of its turn, before the points and circle it refers to.
  for (const Case& k : cases) {
    std::unique_ptr<Prf3Dim> d(s.CreateDim(99, k.type, 1, k.value, nullptr, k.geometry));
    ASSERT_NE(d, nullptr) << k.type;
    EXPECT_EQ(d->Kind(), k.kind) << k.type;
    EXPECT_EQ(d->Value(), k.want) << k.type;
    EXPECT_EQ(d->Flag(), 1);
  }
  std::unique_ptr<Prf3Line> l1(s.CreateLine({{0, 0, 0}, {1, 0, 0}}));
  std::unique_ptr<Prf3Line> l2(s.CreateLine({{0, 0, 0}, {0, 1, 0}}));
  Prf3GeomDcm* lines[2] = {l1.get(), l2.get()};
  // The matrix gives the plane of the angle, here with its normal along z. An angle without it is
  // answered with null, whereas an unsupported type raises.
  JsMat3 xy{};
  xy.m[2][2] = 1.0;
  std::unique_ptr<Prf3Dim> ang(s.CreateDim(0, kJeDimAngle, 0, 0.5, &xy, lines));
  ASSERT_NE(ang, nullptr);
  EXPECT_EQ(ang->Kind(), kC3DimAng);
  EXPECT_EQ(s.CreateDim(0, kJeDimAngle, 0, 0.5, nullptr, lines), nullptr);
  // These values are turned into the enum by a cast, and each has to raise at the same line
  // instead of answering null.
  for (int bad : {7, 0, 30, 45})
    EXPECT_EQ(ThrownLine([&] { s.CreateDim(0, static_cast<JeDimType>(bad), 0, 1.0, nullptr, pair); }), 876) << bad;
}

TEST(Prf3SysImpl, ICurveOnlyFromA3DDefinitionWithPoints) {
  Prf3SysImpl s;
  // Two definition points of six numbers each, a position followed by a tangent. The cases then
  // break one condition at a time: the dimension, the point count, or the pointer to the data.
  double pts[12] = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
  struct Case {
    int dim;
    int npts;
    double* data;
  } cases[] = {{2, 2, pts}, {3, 0, pts}, {3, 2, nullptr}};
  // The count is taken before the refusals so that a point made and then left in the system would
  // show up as a difference.
  const size_t before = s.Geoms().size();
  for (const Case& c : cases) {
    JsIcurvCvDef d{};
    d.dim = c.dim;
    d.degree = 3;
    d.npts = c.npts;
    d.pts = c.data;
    EXPECT_EQ(s.CreateICurve(d, 0, nullptr), nullptr) << c.dim << " " << c.npts;
    EXPECT_EQ(s.Geoms().size(), before);
  }
}

TEST(Prf3SysImpl, ICurveThroughItsDefiningPoints) {
  Prf3SysImpl s;
  // Three points, each followed by a zero tangent.
  double pts[18] = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0};
  JsIcurvCvDef d{};
  d.dim = 3;
  d.degree = 2;
  d.fairing = -1;
  d.npts = 3;
  d.pts = pts;
  // The curve must keep the positions and leave out the tangents, so critical point i is compared
  // with the numbers starting at 6 * i: 0, 6 and 12.
  std::unique_ptr<Prf3Curve> c(s.CreateICurve(d, 0, nullptr));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Interpolating(), 1);
  EXPECT_EQ(c->Degree(), 2);
  ASSERT_EQ(c->NumCriticalPoint(), 3);
  for (int i = 0; i < 3; ++i)
    ExpectAt(static_cast<const Prf3Point*>(c->GetCriticalPoint(i)), {pts[6 * i], pts[6 * i + 1], pts[6 * i + 2]});
}

TEST(Prf3SysImpl, NCurveOverEndsAndInteriorControlPoints) {
  Prf3SysImpl s;
  // A rational quadratic with four control points (x w, y w, z w, w).
  const double data[] = {0, 0, 0, 0.5, 1, 1, 1,                              // knots
                         0, 0, 0, 1,   2, 2, 0, 2, 3, 3, 3, 3, 4, 0, 0, 1};  // points
  JsNcurvCvDef def{};
  def.rec.t0 = 0.0;
  def.rec.t1 = 1.0;
  def.rec.ncp = 4;
  def.rec.nknots = 7;
  def.rec.degree = 2;
  def.rec.rational = 1;
  def.rec.stride = 4;
  def.rec.kind = 13;
  def.data = data;
  std::unique_ptr<Prf3Curve> c(s.CreateNCurve(def));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Interpolating(), 0);
  EXPECT_EQ(c->Degree(), 2);
  ASSERT_EQ(c->NumCriticalPoint(), 4);
  const JsPoint want[4] = {{0, 0, 0}, {1, 1, 0}, {1, 1, 1}, {4, 0, 0}};
  for (int i = 0; i < 4; ++i) ExpectAt(static_cast<const Prf3Point*>(c->GetCriticalPoint(i)), want[i]);
  // The copy differs from the accepted definition in its stride alone, so the null answer can be
  // put down to that.
  JsNcurvCvDef bad = def;
  bad.rec.stride = 7;
  EXPECT_EQ(s.CreateNCurve(bad), nullptr);
}

TEST(Prf3SysImpl, SurfaceNotRecognisedRaises928) {
  Prf3SysImpl s;
  EXPECT_EQ(ThrownLine([&] { s.CreateSrfPrim(nullptr, nullptr); }), 928);
}

// A surface of revolution about z of the segment from p to q (half a turn).
JsNurbSurf* Revolved(JsPoint p, JsPoint q) {
  // Plain expectations are used because a fatal assertion cannot stand in a function that returns
  // a value. If a step fails the result stays null, which the callers check. The profile is freed
  // here once the surface is made; the surface itself is the caller's to free.
  JsNurbCurv* prof = nullptr;
  EXPECT_EQ(MakeLine(&p, &q, 3, &prof), 0);
  JsRevDef def{{0, 0, 0}, {0, 0, 1}, prof, 0.0, M_PI};
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &def, &srf), 0);
  JkCrvFree(&prof);
  return srf;
}

TEST(Prf3SysImpl, ConeFromTheSurfaceExtentAlongItsAxis) {
  Prf3SysImpl s;
  JsNurbSurf* srf = Revolved({1, 0, 0}, {2, 0, 4});
  ASSERT_NE(srf, nullptr);
  std::unique_ptr<Prf3GeomDcm> g(s.CreateSrfPrim(srf, nullptr));
  // The surface is freed before the cone is looked at, so the cone must not depend on it.
  JkSrfFree(&srf);
  ASSERT_NE(g, nullptr);
  // The kind has to be settled first, because the static cast below does not check it.
  ASSERT_EQ(g->identityYe(), kC3GmCone);
  const auto* cone = static_cast<const Prf3Cone*>(g.get());
  const double l = std::sqrt(20.0);
  EXPECT_NEAR(cone->GetRad(), 2.0, 1e-9);
  EXPECT_NEAR(cone->Value(0), 2.0 / l, 1e-9);
  EXPECT_NEAR(cone->Value(1), 4.0 / l, 1e-9);
  // The axis runs one unit against the frame's Z.
  JsPoint b = cone->GetAxisLine()->GetBeg()->GetDef(), e = cone->GetAxisLine()->GetEnd()->GetDef();
  EXPECT_NEAR(std::fabs(e.z - b.z), 1.0, 1e-9);
}

TEST(Prf3SysImpl, CylinderWithoutFaceEndsRaises954) {
  Prf3SysImpl s;
  // The profile runs parallel to the axis at distance 2, which gives a cylinder. No face handle is
  // passed, so the call has to raise, and the unchanged count shows that it left no geometry
  // behind.
  JsNurbSurf* srf = Revolved({2, 0, 0}, {2, 0, 4});
  ASSERT_NE(srf, nullptr);
  const size_t before = s.Geoms().size();
  EXPECT_EQ(ThrownLine([&] { s.CreateSrfPrim(srf, nullptr); }), 954);
  EXPECT_EQ(s.Geoms().size(), before);
  JkSrfFree(&srf);
}

TEST(Prf3SysImpl, LineAndPlaneAnswerNullWhenTheyCannotBeMade) {
  Prf3SysImpl s;
  const size_t before = s.Geoms().size();
  // The two points, the line, and their places in the system.
  for (long n = 1; n <= 6; ++n) {
    // Each turn makes the nth allocation fail. CreateLine has to answer null and take back
    // whatever it had already added, until n lies past its last allocation and the line comes out
    // whole.
    TestFailNewAt(n);
    Prf3Line* l = s.CreateLine({{0, 0, 0}, {1, 0, 0}});
    // The pending count is read before the failure is switched off, and switched off before the
    // checks, so that an allocation made by the test framework cannot be the one that fails.
    const long pending = TestFailNewPending();
    TestFailNewAt(0);
    if (pending > 0) {
      ASSERT_NE(l, nullptr) << n;  // the failing allocation was not reached
      delete l;
      break;
    }
    EXPECT_EQ(l, nullptr) << n;
    EXPECT_EQ(s.Geoms().size(), before) << n;
  }
  TestFailNewAt(1);
  JsMat3 f{};
  EXPECT_EQ(s.CreatePlane(f), nullptr);
  TestFailNewAt(0);
}

TEST(Prf3SysImpl, DragOfNothingReturnsAtOnce) {
  Prf3SysImpl s;
  // A count of zero or less returns before the arrays are touched, so they may be null. With a
  // count of 1, a missing start point is answered with 1 instead.
  EXPECT_EQ(s.Drag(0, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(s.Drag(-3, nullptr, nullptr, nullptr, nullptr), 0);
  int idx = 1, crit = 0;
  JsPoint p{};
  EXPECT_EQ(s.Drag(1, &idx, &crit, nullptr, &p), 1);
}

TEST(Prf3SysImpl, DragMovesCriticalPointsAndWholeGeometry) {
  Prf3SysImpl s;
  Prf3Point* p = s.CreatePoint({1, 1, 1});
  Prf3Line* l = s.CreateLine({{0, 0, 0}, {2, 0, 0}});
  ASSERT_EQ(s.RegisterGeom(4, p), 0);
  ASSERT_EQ(s.RegisterGeom(5, l), 0);
  struct Case {
    int count;
    int idx[2];
    int crit[2];
    JsPoint p, beg, end;
  } cases[] = {
      // A point by its critical point 0.
      {1, {4, 0}, {0, 0}, {2, 1, 1}, {0, 0, 0}, {2, 0, 0}},
      // A lone line dragged whole: kind 4 alone adds nothing.
      {1, {5, 0}, {-1, 0}, {2, 1, 1}, {0, 0, 0}, {2, 0, 0}},
      // The line's end by its critical point 1.
      {1, {5, 0}, {1, 0}, {2, 1, 1}, {0, 0, 0}, {3, 0, 0}},
      // The line whole beside the point: its two ends move.
      {2, {4, 5}, {-1, -1}, {3, 1, 1}, {1, 0, 0}, {4, 0, 0}},
      // An index without solver geometry is skipped.
      {2, {99, 4}, {0, -1}, {4, 1, 1}, {1, 0, 0}, {4, 0, 0}},
  };
  // The shift is to minus from, one unit along x. The cases work on the same point and line
  // without a reset, so positions add up: the point's x goes 1, 2, 2, 2, 3, 4 and the line's end
  // 2, 2, 3, 4, 4.
  JsPoint from{0, 0, 0}, to{1, 0, 0};
  for (const Case& c : cases) {
    // Drag takes writable arrays and may change the critical point it is given, so each case
    // passes copies.
    int idx[2] = {c.idx[0], c.idx[1]}, crit[2] = {c.crit[0], c.crit[1]};
    EXPECT_EQ(s.Drag(c.count, idx, crit, &from, &to), 0);
    ExpectAt(p, c.p);
    ExpectAt(l->GetBeg(), c.beg);
    ExpectAt(l->GetEnd(), c.end);
  }
  EXPECT_EQ(s.DragPoint(), nullptr);
}

TEST(Prf3SysImpl, DragThatCannotBeMetRaises770) {
  Prf3SysImpl s;
  // The conflict takes indices 1 to 3, which leaves 4 for the free point that is dragged.
  AddConflict(s, 1);
  Prf3Point* c = s.CreatePoint({1, 1, 1});
  ASSERT_EQ(s.RegisterGeom(4, c), 0);
  int idx = 4, crit = 0;
  JsPoint from{0, 0, 0}, to{1, 0, 0};
  EXPECT_EQ(ThrownLine([&] { s.Drag(1, &idx, &crit, &from, &to); }), 770);
  // The failed drag has to leave the point where it was, not at the asked (2, 1, 1).
  ExpectAt(c, {1, 1, 1});
}

// The adapter over a document: status colours by class and dragging whole
// arcs, circles and lines through the drag point.
class Prf3SysDocTest : public SmallClassTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first; the two classes are added for the tests that create 3D
    // constraints and lines in the document.
    SmallClassTest::SetUp();
    CdCns3ClassSetup();
    CdLine3ClassSetup();
  }
  // An object of class cls with a zeroed record.
  int Raw(int cls) {
    uint8_t rec[160] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof rec, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  int Cns3() {
    // The initialiser leaves zeros, so the entity slots are set to -1, the value these tests use
    // for no index.
    JsCns3Data d{};
    d.kind = 1;
    for (int& e : d.ents) e = -1;
    int idx = -1;
    EXPECT_EQ(CdCns3Create(&d, nullptr, &idx), 0);
    return idx;
  }
  int Loc(int idx) { return Rec<JsCdCns3>(idx)->loc; }
};

// A constraint whose status the test sets.
class FixedStatus : public Prf3Cons {
 public:
  // No geometry is bound and no solve is run, so the status given here is the one GetColorCode
  // meets.
  FixedStatus(Prf3Sys* s, int st) : Prf3Cons(s, 1, {}) { SetStatus(st); }
};

TEST_F(Prf3SysDocTest, ConstraintColoursByStatusAndExtra) {
  Prf3SysImpl s;
  const int idx = Cns3();
  struct Case {
    int status, extra;
    int colourOf;  // status whose colour is answered, -1 the answer 0
    int loc;       // location word after, -7 unchanged
  } cases[] = {
      {1, -4, 5, 4}, {2, -9, 5, 9}, {1, 3, 5, -7}, {2, 0, 1, -7}, {3, 0, 3, -7},  {4, -1, 4, -7},
      {5, 2, 5, -7}, {7, 0, 7, -7}, {6, 5, -1, 0}, {0, 0, 0, -7}, {8, -2, 0, -7},
  };
  for (const Case& c : cases) {
    // The index has to be emptied for each case, since registering over an entry keeps the old
    // constraint and its status.
    s.Clear();
    s.Reset();
    ASSERT_EQ(s.RegisterCons(idx, new FixedStatus(&s, c.status)), 0);
    // The mark -7 shows whether the call wrote the location word. Under status 1 or 2 a negative
    // extra is stored with its sign turned, so -4 leaves 4, while a positive one changes the
    // colour but not the word. Status 6 stores 0 and answers 0.
    Rec<JsCdCns3>(idx)->loc = -7;
    const uint8_t want = c.colourOf < 0 ? 0 : CdC2GetStatusColor(c.colourOf);
    EXPECT_EQ(s.GetColorCode(idx, c.extra), want) << c.status << " " << c.extra;
    EXPECT_EQ(Loc(idx), c.loc) << c.status << " " << c.extra;
  }
  // A dimension takes the same rows; its location word is not the
  // constraint's (the store is refused without a report).
  const int dim = Raw(kCdClsDim);
  s.Clear();
  s.Reset();
  ASSERT_EQ(s.RegisterCons(dim, new FixedStatus(&s, 6)), 0);
  EXPECT_EQ(s.GetColorCode(dim, 0), 0);
  ASSERT_EQ(s.RegisterCons(idx, new FixedStatus(&s, 3)), 0);
  EXPECT_EQ(s.GetColorCode(idx, 0), CdC2GetStatusColor(3));
  // No solver constraint under the index: the colour of status 0.
  s.Clear();
  // A negative extra must not be stored when no constraint is found: the word would have become 3,
  // but keeps -7.
  EXPECT_EQ(s.GetColorCode(idx, -3), CdC2GetStatusColor(0));
  EXPECT_EQ(Loc(idx), -7);
}

TEST_F(Prf3SysDocTest, GeometryColoursByStatus) {
  Prf3SysImpl s;
  const int idx = Raw(kCdClsArc3);
  // A plain point stands in the solver for the arc object, which is enough because the colour
  // follows the status.
  Prf3Point* p = s.CreatePoint({0, 0, 0});
  ASSERT_EQ(s.RegisterGeom(idx, p), 0);
  struct Case {
    int status, colourOf;
  } cases[] = {{1, 1}, {2, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {0, 0}, {9, 0}};
  // Extra is -1 throughout, yet status 1 keeps its own colour, unlike a constraint, where a
  // nonzero extra gives that of 5. Status 2 shares the colour of 1, and 9 falls back to that of 0.
  for (const Case& c : cases) {
    p->SetStatus(c.status);
    EXPECT_EQ(s.GetColorCode(idx, -1), CdC2GetStatusColor(c.colourOf)) << c.status;
  }
  EXPECT_EQ(s.GetColorCode(idx + 50, 0), CdC2GetStatusColor(0));
}

TEST_F(Prf3SysDocTest, WholeCircleDraggedThroughTheDragPoint) {
  Prf3SysImpl s;
  const int idx = Raw(kCdClsCircle3);
  Js3DCircle ci{};
  ci.m[0] = ci.m[5] = ci.m[10] = ci.m[15] = 1.0;
  ci.rad = 2.0;
  Prf3Circle* c = s.CreateCircle(ci);
  ASSERT_EQ(s.RegisterGeom(idx, c), 0);
  // With the centre held, the circle can follow the drag point from 2 to 3 on the x axis only by
  // growing to radius 3.
  c->GetCen()->Fix(1);
  const size_t consBefore = s.Conss().size();
  int i = idx, crit = -1;
  JsPoint from{2, 0, 0}, to{3, 0, 0};
  ASSERT_EQ(s.Drag(1, &i, &crit, &from, &to), 0);
  EXPECT_EQ(crit, -1);
  ASSERT_NE(s.DragPoint(), nullptr);
  ExpectAt(s.DragPoint(), {3, 0, 0});
  EXPECT_NEAR(c->GetRad(), 3.0, 1e-7);
  // The temporary constraint is gone; the drag point stays.
  EXPECT_EQ(s.Conss().size(), consBefore);
  // A second drag reuses the point without binding it: only it moves.
  JsPoint to2{4, 0, 0};
  ASSERT_EQ(s.Drag(1, &i, &crit, &to, &to2), 0);
  ExpectAt(s.DragPoint(), {4, 0, 0});
  EXPECT_NEAR(c->GetRad(), 3.0, 1e-7);
}

TEST_F(Prf3SysDocTest, LineByCriticalPointTwoThroughTheDragPoint) {
  Prf3SysImpl s;
  const double pts[6] = {0, 0, 0, 4, 0, 0};
  int idx = -1;
  ASSERT_EQ(CdLine3Create(pts, nullptr, &idx), 0);
  Prf3Line* l = s.CreateLine({{0, 0, 0}, {4, 0, 0}});
  ASSERT_EQ(s.RegisterGeom(idx, l), 0);
  l->GetBeg()->Fix(1);
  // A line's own critical points are 0 and 1, so 2 takes the route through the drag point, and
  // Drag writes -1 back. With its start fixed at the origin, the line has to turn towards (4, 4,
  // 0), half way between x and y.
  int i = idx, crit = 2;
  JsPoint from{4, 0, 0}, to{4, 4, 0};
  ASSERT_EQ(s.Drag(1, &i, &crit, &from, &to), 0);
  EXPECT_EQ(crit, -1);
  ExpectAt(s.DragPoint(), {4, 4, 0});
  // The line turned to pass through the drag point.
  JsPoint d = l->GetDir();
  EXPECT_NEAR(d.x, std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(d.y, std::sqrt(0.5), 1e-6);
  EXPECT_EQ(s.Conss().size(), 0u);
}

TEST_F(Prf3SysDocTest, NoDragPointWithoutSolverGeometry) {
  Prf3SysImpl s;
  const int idx = Raw(kCdClsArc3);
  int i = idx, crit = -1;
  JsPoint from{0, 0, 0}, to{1, 0, 0};
  // The object exists in the document but has nothing registered in the solver, so the drag
  // succeeds without making a point.
  EXPECT_EQ(s.Drag(1, &i, &crit, &from, &to), 0);
  EXPECT_EQ(s.DragPoint(), nullptr);
  EXPECT_EQ(crit, -1);
}

TEST_F(Prf3SysDocTest, FailedDragStillDeletesTheTemporaryConstraint) {
  Prf3SysImpl s;
  const int idx = Raw(kCdClsCircle3);
  Js3DCircle ci{};
  ci.m[0] = ci.m[5] = ci.m[10] = ci.m[15] = 1.0;
  ci.rad = 2.0;
  Prf3Circle* c = s.CreateCircle(ci);
  ASSERT_EQ(s.RegisterGeom(idx, c), 0);
  // A conflict elsewhere makes every drag fail.
  AddConflict(s, 100);
  int i = idx, crit = -1;
  JsPoint from{2, 0, 0}, to{3, 0, 0};
  EXPECT_EQ(ThrownLine([&] { s.Drag(1, &i, &crit, &from, &to); }), 770);
  // The one constraint left is the conflict's own distance. The temporary one has to go on the
  // failing path too, while the drag point stays.
  EXPECT_EQ(s.Conss().size(), 1u);
  EXPECT_NE(s.DragPoint(), nullptr);
}

TEST_F(Prf3SysDocTest, DragPointThatCannotBeMadeRaises691) {
  Prf3SysImpl s;
  const int idx = Raw(kCdClsArc3);
  ASSERT_EQ(s.RegisterGeom(idx, s.CreatePoint({0, 0, 0})), 0);
  int i = idx, crit = -1;
  JsPoint from{0, 0, 0}, to{1, 0, 0};
  // The failure is armed after the geometry is registered, so that it strikes inside Drag, at the
  // making of the drag point.
  TestFailNewAt(1);
  EXPECT_EQ(ThrownLine([&] { s.Drag(1, &i, &crit, &from, &to); }), 691);
  TestFailNewAt(0);
  EXPECT_EQ(s.DragPoint(), nullptr);
  EXPECT_EQ(s.Conss().size(), 0u);
}

TEST_F(Prf3SysDocTest, PlaneOfAFaceThatIsNotPlanarIsNull) {
  Prf3SysImpl s;
  nrb_test::GivePlane();
  const int face = Raw(kCdClsFace);
  JsObjHandle h{face, nullptr, 0};
  // A face that does not yield a plane is answered with null, while an unrecognised surface
  // raises.
  EXPECT_EQ(s.CreateSrfPrim(nrb_test::gSrfGiven, &h), nullptr);
  JkSrfFree(&nrb_test::gSrfGiven);
}

TEST_F(Prf3SysDocTest, NurbsCurveBelowMinusOneBecomesMinusOne) {
  Prf3SysImpl s;
  const int idx = Raw(kCdClsNurbCurve);
  int i = idx, crit = -5;
  JsPoint from{0, 0, 0}, to{1, 0, 0};
  // The critical point is rewritten although no solver geometry exists and nothing moves.
  EXPECT_EQ(s.Drag(1, &i, &crit, &from, &to), 0);
  EXPECT_EQ(crit, -1);
}

TEST(CnsSys, InitMakesTheAdapterAndExitDeletesIt) {
  cnsSysInit();
  ASSERT_NE(JgPrf3Instance, nullptr);
  EXPECT_NE(JgPrf3Instance->GetAxis(-4), nullptr);
  cnsSysInit();  // a second start replaces it
  ASSERT_NE(JgPrf3Instance, nullptr);
  EXPECT_EQ(cnsSysExit(), 0);
  EXPECT_EQ(JgPrf3Instance, nullptr);
  // A second exit finds no adapter and still answers 0.
  EXPECT_EQ(cnsSysExit(), 0);
}

TEST(CnsSys, AdapterThatCannotBeMadeLeavesNone) {
  // Each allocation of the construction in turn: what was made is taken
  // apart (the sanitizer sees any leak) and the global stays null.
  for (long n = 1; n <= 40; ++n) {
    TestFailNewAt(n);
    cnsSysInit();
    // The count is read while the failure is still armed. Above 0 means the construction finished
    // before reaching allocation n, so the adapter must exist; otherwise it must be null. The loop
    // leaves the finished adapter in place for the checks below.
    const long pending = TestFailNewPending();
    TestFailNewAt(0);
    if (pending > 0) {
      ASSERT_NE(JgPrf3Instance, nullptr) << n;
      break;
    }
    EXPECT_EQ(JgPrf3Instance, nullptr) << n;
  }
  EXPECT_NE(JgPrf3Instance, nullptr);  // the walk reached a whole construction
  EXPECT_EQ(cnsSysExit(), 0);
}

}  // namespace
