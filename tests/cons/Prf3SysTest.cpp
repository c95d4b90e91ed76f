// The 3D solver: constraints met by moving only free geometry, the statuses
// a solve leaves, dragging, and the makers' refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cons/ConsInit.h"
#include "cons/YeConsCons.h"
#include "cons/YeConsGeom.h"
#include "cons/YeConsSys.h"

using namespace YeCons;

namespace {

// A system whose drag the tests can call.
class TestSys : public Prf3Sys {
 public:
  // DragBase takes the shift by address; taking it by value here lets a test write it in braces.
  int Drag(int n, const Prf3GeomDcm** objs, JsPoint d) { return DragBase(n, objs, &d); }
};

// The line takes over its two points: tests that use this helper delete the line and not its ends.
Prf3Line* MakeLine(Prf3Sys* s, JsPoint a, JsPoint b) {
  return new Prf3Line(s, new Prf3Point(s, a), new Prf3Point(s, b));
}

void ExpectAt(const Prf3Point* p, double x, double y, double z) {
  JsPoint q = p->GetDef();
  EXPECT_NEAR(q.x, x, 1e-7);
  EXPECT_NEAR(q.y, y, 1e-7);
  EXPECT_NEAR(q.z, z, 1e-7);
}

TEST(ConsInit, BothSolversStart) {
  EXPECT_EQ(cnsC2Init(), 0);
  EXPECT_EQ(cnsC3Init(), 0);
  EXPECT_EQ(cnsC3IsInit(), 1);
}

TEST(Prf3Sys, DistanceMovesOnlyTheFreePoint) {
  TestSys s;
  auto* a = new Prf3Point(&s, {0, 0, 0});
  auto* b = new Prf3Point(&s, {3, 4, 0});
  a->Fix(1);
  // The points start 5 apart, as 3-4-5, and have to end 10 apart. One distance does not settle the
  // direction, so the test checks the length of b and not its place. The dimension is deleted
  // before the points it refers to.
  std::unique_ptr<Prf3Dim> d(CreateDimDist(&s, 10.0, 0, a, b));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(s.Solve(), 0);
  ExpectAt(a, 0, 0, 0);
  JsPoint q = b->GetDef();
  EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z), 10.0, 1e-7);
  EXPECT_EQ(a->IsMod(), 0);
  EXPECT_EQ(b->IsMod(), 1);
  EXPECT_EQ(d->IsSolved(), 1);
  EXPECT_EQ(d->GetStatusYe(), kC3AlnWell);
  EXPECT_EQ(a->GetStatusYe(), kC3AlnWell);
  // One distance leaves b two ways to move.
  EXPECT_EQ(b->GetStatusYe(), kC3AlnUnder);
  delete d.release();
  delete a;
  delete b;
}

TEST(Prf3Sys, CoincidentFullyDeterminesAndRedundancyIsOver) {
  TestSys s;
  auto* a = new Prf3Point(&s, {1, 2, 3});
  auto* b = new Prf3Point(&s, {0, 0, 0});
  a->Fix(1);
  Prf3GeomDcm* pair[2] = {b, a};
  // Fixing a decides which way the pair closes: b moves to (1, 2, 3), and three met coordinates
  // leave it no freedom.
  std::unique_ptr<Prf3Cons> c1(YeConsCreateCons(&s, 0, kC3ConsCoincident, pair, nullptr));
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(s.Solve(), 0);
  ExpectAt(b, 1, 2, 3);
  EXPECT_EQ(b->GetStatusYe(), kC3AlnWell);
  EXPECT_EQ(c1->GetStatusYe(), kC3AlnWell);
  // The same constraint twice: both met, each redundant.
  std::unique_ptr<Prf3Cons> c2(YeConsCreateCons(&s, 0, kC3ConsCoincident, pair, nullptr));
  // Redundancy is not a failure: the solve still answers 0, and both constraints are marked over
  // because either could be dropped without freeing b.
  EXPECT_EQ(s.Solve(), 0);
  EXPECT_EQ(c1->GetStatusYe(), kC3AlnOver);
  EXPECT_EQ(c2->GetStatusYe(), kC3AlnOver);
  c1.reset();
  c2.reset();
  delete a;
  delete b;
}

TEST(Prf3Sys, ConflictIsReportedAndNothingMoves) {
  TestSys s;
  auto* a = new Prf3Point(&s, {0, 0, 0});
  auto* b = new Prf3Point(&s, {5, 0, 0});
  a->Fix(1);
  b->Fix(1);
  std::unique_ptr<Prf3Dim> d(CreateDimDist(&s, 7.0, 0, a, b));
  // The gap is 5 and both ends are fixed, so 7 is out of reach. The solve reports it, keeps the
  // positions, and marks the distance and the fixed point as inconsistent.
  EXPECT_EQ(s.Solve(), kC3SolveNoConverge);
  ExpectAt(b, 5, 0, 0);
  EXPECT_EQ(d->IsSolved(), 0);
  EXPECT_EQ(d->GetStatusYe(), kC3AlnInconsistent);
  EXPECT_EQ(b->GetStatusYe(), kC3AlnInconsistent);
  d.reset();
  delete a;
  delete b;
}

TEST(Prf3Sys, ResetSysForgetsTheSolve) {
  TestSys s;
  auto* a = new Prf3Point(&s, {0, 0, 0});
  auto* b = new Prf3Point(&s, {1, 0, 0});
  a->Fix(1);
  std::unique_ptr<Prf3Dim> d(CreateDimDist(&s, 2.0, 0, a, b));
  ASSERT_EQ(s.Solve(), 0);
  // The reset takes back the moved flag and the statuses. The fixed point still counts as well
  // determined, the free one becomes unconstrained although its distance exists, and the distance
  // is unsolved again.
  EXPECT_EQ(s.ResetSys(), 0);
  EXPECT_EQ(a->GetStatusYe(), kC3AlnWell);
  EXPECT_EQ(b->GetStatusYe(), kC3AlnUnconstrained);
  EXPECT_EQ(b->IsMod(), 0);
  EXPECT_EQ(d->GetStatusYe(), kC3AlnUnsolved);
  d.reset();
  delete a;
  delete b;
}

TEST(Prf3Sys, RadiusAndPointOnCircle) {
  TestSys s;
  auto* cen = new Prf3Point(&s, {0, 0, 0});
  auto* circle = new Prf3Circle(&s, 2.0, cen, {0, 0, 1});
  // With the centre fixed, the circle can meet a moving point by its radius but not by shifting.
  cen->Fix(1);
  auto* p = new Prf3Point(&s, {2, 0, 0});
  p->Fix(1);
  Prf3GeomDcm* pair[2] = {p, circle};
  std::unique_ptr<Prf3Cons> on(YeConsCreateCons(&s, 0, kC3ConsPntOnRound, pair, nullptr));
  ASSERT_NE(on, nullptr);
  // The point moves 1 along x: the circle grows to meet it.
  const Prf3GeomDcm* list[1] = {p};
  // The point has to be free again before the drag, or it could not follow the shift from 2 to 3.
  p->Fix(0);
  ASSERT_EQ(s.Drag(1, list, {1, 0, 0}), 0);
  ExpectAt(p, 3, 0, 0);
  EXPECT_NEAR(circle->GetRad(), 3.0, 1e-7);
  EXPECT_EQ(circle->IsMod(), 1);
  // The constraint goes before the geometry it names; the circle then takes its centre with it, so
  // the centre is not deleted here.
  on.reset();
  delete p;
  delete circle;
}

TEST(Prf3Sys, DragOfALinePointKeepsItOnTheOtherLine) {
  TestSys s;
  Prf3Line* l = MakeLine(&s, {0, 0, 0}, {10, 0, 0});
  l->Fix(1);
  auto* p = new Prf3Point(&s, {4, 0, 0});
  Prf3GeomDcm* pair[2] = {p, l};
  std::unique_ptr<Prf3Cons> on(YeConsCreateCons(&s, 0, kC3ConsPntOnLine, pair, nullptr));
  // Asked off the line, the point gives way back onto it.
  const Prf3GeomDcm* list[1] = {p};
  // The shift asks for (5, 2, 0), but the line is fixed along x, so the constraint wins over the
  // request and y comes back to 0. The drag still counts as a success.
  ASSERT_EQ(s.Drag(1, list, {1, 2, 0}), 0);
  JsPoint q = p->GetDef();
  EXPECT_NEAR(q.y, 0.0, 1e-7);
  EXPECT_NEAR(q.z, 0.0, 1e-7);
  EXPECT_EQ(on->IsSolved(), 1);
  on.reset();
  delete p;
  delete l;
}

TEST(Prf3Sys, DragRefusesBadLists) {
  TestSys s;
  const Prf3GeomDcm* none[1] = {nullptr};
  struct Case {
    int n;
    const Prf3GeomDcm** objs;
    int want;
  } cases[] = {{-1, none, 1}, {1, nullptr, 1}, {1, none, 1}, {0, nullptr, 0}};
  for (const Case& c : cases) EXPECT_EQ(s.Drag(c.n, c.objs, {1, 0, 0}), c.want) << c.n;
}

TEST(Prf3Sys, DeletedGeometryTakesItsConstraintOut) {
  TestSys s;
  auto* a = new Prf3Point(&s, {0, 0, 0});
  auto* b = new Prf3Point(&s, {1, 0, 0});
  std::unique_ptr<Prf3Dim> d(CreateDimDist(&s, 2.0, 0, a, b));
  // The point is deleted while the distance still refers to it. The distance must notice, drop out
  // of the solve and be marked ignored, which leaves a with no constraint.
  delete b;
  EXPECT_EQ(d->Live(), 0);
  EXPECT_EQ(s.Solve(), 0);
  EXPECT_EQ(d->GetStatusYe(), kC3AlnIgnored);
  EXPECT_EQ(a->GetStatusYe(), kC3AlnUnconstrained);
  d.reset();
  delete a;
}

TEST(Prf3Sys, AngleBetweenLines) {
  TestSys s;
  Prf3Line* a = MakeLine(&s, {0, 0, 0}, {1, 0, 0});
  a->Fix(1);
  Prf3Line* b = MakeLine(&s, {0, 0, 0}, {1, 1, 0});
  b->GetBeg()->Fix(1);
  JsMat3 xy{};
  xy.m[2][2] = 1.0;
  // The second line starts at 45 degrees with its beginning held, so it has to turn to 90 degrees,
  // where the x part of its direction is 0. The matrix supplies z as the normal of the plane.
  std::unique_ptr<Prf3Dim> d(CreateDimAng(&s, 0, M_PI / 2, 0, a, b, xy));
  ASSERT_EQ(s.Solve(), 0);
  JsPoint u = b->GetDir();
  EXPECT_NEAR(u.x, 0.0, 1e-6);
  d.reset();
  delete a;
  delete b;
}

TEST(Prf3Makers, RefuseTheWrongGeometry) {
  TestSys s;
  auto* p = new Prf3Point(&s, {0, 0, 0});
  Prf3Line* l = MakeLine(&s, {0, 0, 0}, {1, 0, 0});
  JsMat3 m{};
  // The line stands first on purpose: a point-on-line constraint wants the point first, so the
  // same two objects are refused in this order.
  Prf3GeomDcm* pl[2] = {l, p};
  EXPECT_EQ(CreateDimRad(&s, 1.0, 0, p), nullptr);
  EXPECT_EQ(CreateDimRad(&s, 1.0, 0, nullptr), nullptr);
  EXPECT_EQ(CreateDimAng(&s, 0, 1.0, 0, p, l, m), nullptr);
  EXPECT_EQ(YeConsCreateCons(&s, 0, kC3ConsPntOnLine, pl, nullptr), nullptr);
  EXPECT_EQ(YeConsCreateCons(&s, 0, static_cast<JeC3PrfConsType>(99), pl, nullptr), nullptr);
  EXPECT_EQ(YeConsCreateCons(&s, 0, kC3ConsCoincident, nullptr, nullptr), nullptr);
  delete p;
  delete l;
}

TEST(Prf3Geometry, CriticalPointsByKind) {
  TestSys s;
  auto* c = new Prf3Point(&s, {0, 0, 0});
  auto* st = new Prf3Point(&s, {1, 0, 0});
  auto* en = new Prf3Point(&s, {0, 1, 0});
  // The axis is given with length 2 and is expected back with length 1. The arc takes over its
  // three points, so they are not deleted separately.
  std::unique_ptr<Prf3Arc> arc(new Prf3Arc(&s, 1.0, c, {0, 0, 2}, st, en));
  EXPECT_EQ(arc->NumCriticalPoint(), 3);
  EXPECT_EQ(arc->GetCriticalPoint(0), c);
  EXPECT_EQ(arc->GetCriticalPoint(1), st);
  EXPECT_EQ(arc->GetCriticalPoint(2), en);
  EXPECT_EQ(arc->GetCriticalPoint(3), nullptr);
  EXPECT_EQ(arc->GetAxis().z, 1.0);
  std::unique_ptr<Prf3Line> l(MakeLine(&s, {0, 0, 0}, {2, 0, 0}));
  EXPECT_EQ(l->GetCriticalPoint(2), nullptr);
  EXPECT_EQ(l->GetDir().x, 1.0);
  // The null closes the list and is not counted, so two points remain. Their parameters run to 1
  // and not to the distance of 3 between them.
  Prf3Point* pts[3] = {new Prf3Point(&s, {0, 0, 0}), new Prf3Point(&s, {3, 0, 0}), nullptr};
  std::unique_ptr<Prf3Curve> cv(new Prf3Curve(&s, nullptr, nullptr, pts));
  EXPECT_EQ(cv->NumCriticalPoint(), 2);
  ASSERT_EQ(cv->GetParams().size(), 2u);
  EXPECT_EQ(cv->GetParams()[1], 1.0);
  EXPECT_EQ(cv->identityYe(), kC3GmCurve);
  EXPECT_EQ(l->identityYe(), kC3GmLine);
}

TEST(Prf3Geometry, TransformCarriesPointsAndNormals) {
  TestSys s;
  // A quarter turn about z and a shift of 5 along x.
  const double m[16] = {0, -1, 0, 5, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::unique_ptr<Prf3Line> l(MakeLine(&s, {1, 0, 0}, {2, 0, 0}));
  // The matrix gives x' = 5 - y and y' = x, so (1, 0, 0) goes to (5, 1, 0) and (2, 0, 0) to (5, 2,
  // 0).
  ASSERT_EQ(l->Transform(m), 0);
  ExpectAt(l->GetBeg(), 5, 1, 0);
  ExpectAt(l->GetEnd(), 5, 2, 0);
  EXPECT_EQ(l->Transform(nullptr), 1);
}

}  // namespace
