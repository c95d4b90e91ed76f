// Placing 2D arcs, 2D circles and NURBS curves by a transform, and the arc
// branches of the frame queries (method 43 of an arc or circle object).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "CurveDocTest.h"
#include "common/DbClasses.h"
#include "core/JkGlobals.h"
#include "curve/CdCvt.h"
#include "curve/CdGeomFrame.h"
#include "curve/CdXformCrv.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmMethods.h"

namespace {

// Starts from the identity so that the third row and column stay neutral, and clears ident because
// a flagged matrix counts as the identity whatever its numbers are. The translation goes in the
// fourth column.
JsMat3 Mat(double m00, double m01, double m10, double m11, double tx, double ty) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][0] = m00, m.m[0][1] = m01, m.m[1][0] = m10, m.m[1][1] = m11;
  m.m[0][3] = tx, m.m[1][3] = ty;
  return m;
}

// The mirror cases separate the two functions. Mirroring in x sends an angle t to pi - t, so the
// ends 0 and pi/2 become pi and pi/2. CdXformArc2 swaps them to keep the arc counter-clockwise,
// pi/2 to pi; CdXformArc21 keeps their order and adds a full turn to the end, giving pi to 2.5 pi.
TEST(CdXformCrv, Arc2ByTransform) {
  struct Case {
    const char* what;
    JsMat3 m;
    bool keepSense;
    double want[5];  // radius, start, end, cx, cy
  };
  const Case cases[] = {
      {"quarter turn", Mat(0, -1, 1, 0, 0, 0), true, {2, M_PI / 2, M_PI, -1, 1}},
      {"move", Mat(1, 0, 0, 1, 3, 4), true, {2, 0, M_PI / 2, 4, 5}},
      {"uniform scale", Mat(2, 0, 0, 2, 0, 0), true, {4, 0, M_PI / 2, 2, 2}},
      {"mirror in x, sense kept", Mat(-1, 0, 0, 1, 0, 0), true, {2, M_PI / 2, M_PI, -1, 1}},
      {"mirror in x, ends as placed", Mat(-1, 0, 0, 1, 0, 0), false, {2, M_PI, 2.5 * M_PI, -1, 1}},
  };
  for (const Case& c : cases) {
    double arc[5] = {2, 0, M_PI / 2, 1, 1};
    ASSERT_EQ(c.keepSense ? CdXformArc2(&c.m, arc) : CdXformArc21(&c.m, arc), 0) << c.what;
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(arc[k], c.want[k], 1e-12) << c.what << " " << k;
  }
  double arc[5] = {};
  EXPECT_EQ(CdXformArc2(nullptr, arc), 1);
}

// The record is centre x, centre y, radius. Scaling by 3 and moving by 1 in x takes (1, 2) with
// radius 3 to (4, 6) with radius 9.
TEST(CdXformCrv, Cir2ByTransform) {
  struct Case {
    JsMat3 m;
    double want[3];
  };
  const Case cases[] = {
      {Mat(0, -1, 1, 0, 0, 0), {-2, 1, 3}}, {Mat(3, 0, 0, 3, 1, 0), {4, 6, 9}}, {JgIdentMat3, {1, 2, 3}}};
  for (const Case& c : cases) {
    double cir[3] = {1, 2, 3};
    ASSERT_EQ(CdXformCir2(&c.m, cir), 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(cir[k], c.want[k], 1e-12) << k;
  }
}

// The control points are changed in place. With three numbers per point, index 4 is the y of the
// second one: the quarter turn takes (2, 0) to (0, 2) and the move then makes it (5, 2).
TEST(CdXformCrv, NcurvByTransform) {
  const double a[3] = {1, 0, 0}, b[3] = {2, 0, 0};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(MakeLine(a, b, 3, &c), 0);
  const JsMat3 m = Mat(0, -1, 1, 0, 5, 0);
  ASSERT_EQ(CdXformNcurv(&m, c), 0);
  EXPECT_NEAR(c->cps[0], 5.0, 1e-12);
  EXPECT_NEAR(c->cps[1], 1.0, 1e-12);
  EXPECT_NEAR(c->cps[4], 2.0, 1e-12);
  EXPECT_EQ(CdXformNcurv(&m, nullptr), 1);
  JkCrvFree(&c);
}

// An arc object answering the arc and circle questions, for the frame
// queries: a quarter arc of radius 2 about (1, 2, 3) in the XY plane.
int ArcForm(JsObjHandle*, JsObjMsg* msg) {
  auto* f = reinterpret_cast<JsCdArc3Form*>(msg->arg2);
  // Clearing the form also sets the start angle to 0, which is not assigned below.
  std::memset(f, 0, sizeof(*f));
  for (int k = 0; k < 4; ++k) f->m[k][k] = 1.0;
  f->m[0][3] = 1, f->m[1][3] = 2, f->m[2][3] = 3;
  f->radius = 2;
  f->end = M_PI / 2;
  return 0;
}
int Yes(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<int*>(msg->arg2) = 1;
  return 0;
}
// Describes the same arc as ArcForm, this time as a curve. The two must agree, because the frame
// queries are checked against both.
int Quarter(JsObjHandle*, JsObjMsg* msg) {
  JsCrvPrim p{};
  p.kind = JK_CPRIM_ARC;
  p.dim = 3;
  p.centre = JsPoint{1, 2, 3};
  p.normal = JsPoint{0, 0, 1};
  p.xdir = JsPoint{1, 0, 0};
  p.radius = 2;
  p.a1 = M_PI / 2;
  auto* g = reinterpret_cast<JsGeomEnt*>(msg->arg2);
  g->kind = 1;
  // The new curve is stored in the caller's entity and the result of making it is passed on as the
  // method's answer.
  return JkNrbPrim2Crv(&p, &g->crv);
}
int Free29(JsObjHandle*, JsObjMsg*) { return 0; }

// Gives the arc class a set of answers in place of a real arc object, and removes them again so
// that later tests do not find them.
class ArcFrameTest : public curve_test::CurveDocTest {
 protected:
  void SetUp() override {
    Open({kCdClsArc3}, Quarter, Free29);
    OmMethodSet(kCdClsArc3, kOmMethodArcFrame, ArcForm);
    OmMethodSet(kCdClsArc3, kOmMethodIsCircle, Yes);
    OmMethodSet(kCdClsArc3, kOmMethodIsArc, Yes);
    // The tests set JgFtrVersion themselves; the value kept here is put back in TearDown.
    saved_ = JgFtrVersion;
  }
  void TearDown() override {
    for (uint32_t m : {kOmMethodArcFrame, kOmMethodIsCircle, kOmMethodIsArc})
      OmMethodSet(kCdClsArc3, m, static_cast<JfOmMethodFn>(nullptr));
    JgFtrVersion = saved_;
    CurveDocTest::TearDown();
  }
  int saved_ = 0;
};

// The picked point (3, 2, 3) is on the arc, yet the origin returned is the centre and the
// direction is the normal of the arc's plane, not the tangent.
TEST_F(ArcFrameTest, DirectionOfAnArcIsItsCentreAndAxis) {
  JgFtrVersion = 1500;
  JsObjHandle h = Add(kCdClsArc3);
  double o[3] = {}, d[3] = {};
  const double near[3] = {3, 2, 3};
  ASSERT_EQ(CdGeomGetDir(&h, near, o, d), 0);
  const double wantO[3] = {1, 2, 3}, wantD[3] = {0, 0, 1};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(o[k], wantO[k], 1e-12) << k;
    EXPECT_NEAR(d[k], wantD[k], 1e-12) << k;
  }
}

// The picked point decides which frame comes back: at the centre it is the arc's own matrix,
// elsewhere on the arc a frame with its origin at that point.
TEST_F(ArcFrameTest, FrameAtTheCentreIsTheArcsOwn) {
  JgFtrVersion = 1500;
  JsObjHandle h = Add(kCdClsArc3);
  JsMat3 f{};
  const double centre[3] = {1, 2, 3};
  ASSERT_EQ(CdGeomGetMat(&h, centre, &f), 0);
  EXPECT_EQ(f.m[0][0], 1.0);
  EXPECT_EQ(f.m[2][2], 1.0);
  EXPECT_EQ(f.m[0][3], 1.0);
  EXPECT_EQ(f.m[2][3], 3.0);
  // Picked on the arc: the curve's frame there (its tangent along y at the start).
  const double onArc[3] = {3, 2, 3};
  ASSERT_EQ(CdGeomGetMat(&h, onArc, &f), 0);
  EXPECT_NEAR(f.m[0][3], 3.0, 1e-9);
  // Only the line of the tangent is checked, so the first axis may point along y either way.
  EXPECT_NEAR(std::fabs(f.m[1][0]), 1.0, 1e-9);
}

}  // namespace
