// Geometry containers: wire records and curves made into objects, arcs
// fitted by version, and objects replaced in place.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "CurveObjFixture.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "curve/CdGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "om/OmMethods.h"

namespace {

class GeomTest : public CurveObjTest {
 protected:
  // ReplaceWireRefusesA3DCurveInA2DSketch points the global at a local record. Clearing it here as
  // well covers an ASSERT that leaves the test early, which would otherwise leave a dangling
  // pointer for the next one.
  void TearDown() override {
    JgTargObj = nullptr;
    CurveObjTest::TearDown();
  }
};

// Builds an exact arc of radius 2 about (1, 1, 0), starting at angle 0 along x. A span of 2 pi or
// more becomes a full circle with its end angle held at 2 pi. The caller frees the curve.
JsNurbCurv* ExactArc(int dim, double a1) {
  JsCrvPrim p{};
  p.kind = a1 >= 2 * M_PI ? JK_CPRIM_CIRCLE : JK_CPRIM_ARC;
  p.dim = dim;
  p.centre = JsPoint{1, 1, 0};
  p.normal = JsPoint{0, 0, 1};
  p.xdir = JsPoint{1, 0, 0};
  p.radius = 2;
  p.a1 = a1 >= 2 * M_PI ? 2 * M_PI : a1;
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbPrim2Crv(&p, &c), 0);
  return c;
}

// A polynomial cubic quarter of the circle of radius 2 about the origin: off
// the circle by about 5e-4, far above the point tolerance.
struct NearArc {
  double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  double cps[12];
  JsNurbCurv c{};
  // The curve points into this object's own arrays and is flagged as borrowing them. The object
  // must therefore outlive each use of c, and a copied NearArc would still point into the first
  // one.
  NearArc() {
    const double k = 0.5522847498 * 2;
    const double p[12] = {2, 0, 0, 2, k, 0, k, 2, 0, 0, 2, 0};
    std::memcpy(cps, p, sizeof p);
    c.kind = 13;
    c.flags = JK_NRB_BORROWED;
    // Eight knots go with four control points at degree 3: 4 + 3 + 1.
    c.kv = JsKnotVec{0, 3, 8, 0.0, 1.0, knots};
    c.stride = 3;
    c.ncp = 4;
    c.cps = cps;
  }
};

TEST_F(GeomTest, AddWireByClass) {
  struct Case {
    int cls;
    int made;
    int status;
  };
  // The one row with status 1 is class 57, which makes no object and has to log the wire class
  // error.
  const Case cases[] = {{kCdClsLine2, kCdClsLine2, 0},
                        {kCdClsLine3, kCdClsLine3, 0},
                        {kCdClsCircle2, kCdClsCircle2, 0},
                        {kCdClsArc2, kCdClsArc2, 0},
                        {kCdClsPoint2, kCdClsPoint2, 0},
                        {kCdClsPoint3, kCdClsPoint3, 0},
                        {57, -1, 1}};
  for (const Case& c : cases) {
    JsObjWire w{};
    w.cls = c.cls;
    w.at = JsWireAt{3, 1, 1, 0};
    const double v[6] = {1, 0.5, 1.5, 2, 3, 4};
    std::memcpy(w.v, v, sizeof v);
    JkErrTestClear();
    int idx = 0;
    EXPECT_EQ(CdGeomAddWire(&w, &idx), c.status) << c.cls;
    if (c.status == 0) {
      EXPECT_EQ(ClassOf(idx), c.made) << c.cls;
    } else {
      // The index started at 0, so -1 was written by the refused call.
      EXPECT_EQ(idx, -1);
      EXPECT_TRUE(Logged(kCdGeomErrWireClass));
    }
  }
}

TEST_F(GeomTest, AnExactCircleBecomesACircleObject) {
  struct Case {
    int dim;
    double span;
    int cls;
  };
  // Span and dimension choose the class together: a full turn gives a circle, a quarter turn an
  // arc, each in its 2D or 3D form.
  for (const Case c : {Case{3, 2 * M_PI, kCdClsCircle3}, Case{2, 2 * M_PI, kCdClsCircle2},
                       Case{3, M_PI / 2, kCdClsArc3}, Case{2, M_PI / 2, kCdClsArc2}}) {
    JsNurbCurv* crv = ExactArc(c.dim, c.span);
    int idx = -1;
    ASSERT_EQ(CdGeomCreate(kCdGeomCurve, crv, nullptr, &idx), 0);
    EXPECT_EQ(ClassOf(idx), c.cls) << c.dim << " " << c.span;
    JkCrvFree(&crv);
  }
  JsNurbCurv* arc = ExactArc(2, M_PI / 2);
  int idx = -1;
  ASSERT_EQ(CdGeomCreate(kCdGeomCurve, arc, nullptr, &idx), 0);
  const JsCdArc2 r = *Rec<JsCdArc2>(idx);
  // The record holds the radius first, then the start and end angles, then the centre. Only the
  // difference of the angles is checked, which must be the quarter turn.
  EXPECT_NEAR(r.arc[0], 2.0, 1e-9);
  EXPECT_NEAR(r.arc[3], 1.0, 1e-9);
  EXPECT_NEAR(r.arc[4], 1.0, 1e-9);
  EXPECT_NEAR(r.arc[2] - r.arc[1], M_PI / 2, 1e-9);
  JkCrvFree(&arc);
  JkErrTestClear();
  EXPECT_EQ(CdGeomCreate(kCdGeomCurve, nullptr, nullptr, &idx), 1);
  EXPECT_TRUE(Logged(kCdGeomErrNoGeom));
}

TEST_F(GeomTest, NearlyCircularCurvesAreFittedByVersion) {
  struct Case {
    int version;
    int cls;
  };
  // The same curve, about 5e-4 off the circle, becomes an arc at version 909 and stays a NURBS
  // curve at 910.
  for (const Case c : {Case{909, kCdClsArc3}, Case{910, kCdClsNurbCurve}}) {
    JgFtrVersion = c.version;
    NearArc n;
    int idx = -1;
    ASSERT_EQ(CdGeomCreateCrv(&n.c, nullptr, &idx), 0);
    EXPECT_EQ(ClassOf(idx), c.cls) << c.version;
  }
}

TEST_F(GeomTest, FiftyOneControlPointsAreNeverFitted) {
  // Version 909 turns the four-point cubic into an arc, so a NURBS result here cannot be put down
  // to the version.
  JgFtrVersion = 909;
  // The cubic with its knots refined to 51 control points: the same curve.
  std::vector<double> knots = {0, 0, 0, 0};
  // 47 interior knots between four zeros and four ones make 55, which is what 51 control points at
  // degree 3 need: 51 + 3 + 1.
  for (int i = 1; i < 48; ++i) knots.push_back(i / 48.0);
  for (int i = 0; i < 4; ++i) knots.push_back(1.0);
  std::vector<double> cps;
  NearArc n;
  for (int i = 0; i < 51; ++i) {
    // The control points are taken from the cubic itself at parameters 0, 0.02, 0.04 and so on up
    // to 1.
    JsPoint p{};
    ASSERT_EQ(JkCrvEvalPnt(&n.c, i / 50.0, &p), 0);
    cps.insert(cps.end(), {p.x, p.y, p.z});
  }
  JsNurbCurv c{};
  c.kind = 13;
  c.flags = JK_NRB_BORROWED;
  c.kv = JsKnotVec{0, 3, static_cast<int>(knots.size()), 0.0, 1.0, knots.data()};
  c.stride = 3;
  c.ncp = 51;
  c.cps = cps.data();
  int idx = -1;
  ASSERT_EQ(CdGeomCreateCrv(&c, nullptr, &idx), 0);
  EXPECT_EQ(ClassOf(idx), kCdClsNurbCurve);
}

TEST_F(GeomTest, CreateFromKeepsTheCombFlags) {
  NearArc n;
  int old = -1;
  ASSERT_EQ(CdNcurvCreate(&n.c, nullptr, &old), 0);
  // Set by hand to a nonzero value, so that finding it on the new object shows it was carried over
  // from the old one.
  Rec<JsCdNcurv>(old)->anaFlags = 1;
  int made = -1;
  JsObjHandle h{old, nullptr, 0};
  ASSERT_EQ(CdGeomCreateFrom(&h, kCdGeomCurve, &n.c, &made), 0);
  ASSERT_NE(made, old);
  EXPECT_EQ(Rec<JsCdNcurv>(made)->anaFlags, 1);
}

TEST_F(GeomTest, ReplaceWireRefusesA3DCurveInA2DSketch) {
  const double arc[5] = {2, 0, M_PI / 2, 0, 0};
  int old = -1;
  ASSERT_EQ(CdArc2Create(arc, nullptr, 0, 0, nullptr, &old), 0);
  JsTargObj targ{};
  targ.cls = kCdClsSketch;
  JgTargObj = &targ;
  NearArc n;
  JsObjWire w{};
  w.cls = kCdClsNurbCurve;
  // This copies the curve structure but not its arrays, so n has to stay alive while w is used.
  w.crv = n.c;
  JkErrTestClear();
  JsObjHandle h{old, nullptr, 0};
  EXPECT_EQ(CdGeomReplaceWire(&w, &h), 1);
  EXPECT_TRUE(Logged(kCdGeomErrTargDim));
  // The refusal comes before any change: the object is still the 2D arc.
  EXPECT_EQ(ClassOf(old), kCdClsArc2);
  JgTargObj = nullptr;
  // With no target there is no sketch dimension to clash with. The same call now succeeds and
  // changes the object's class under its old index.
  ASSERT_EQ(CdGeomReplaceWire(&w, &h), 0);
  EXPECT_EQ(ClassOf(old), kCdClsNurbCurve);
}

TEST_F(GeomTest, SetWrapGivesACurveObjectItsCurve) {
  NearArc n;
  int idx = -1;
  ASSERT_EQ(CdNcurvCreate(&n.c, nullptr, &idx), 0);
  JsNurbCurv* line = nullptr;
  const double a[3] = {0, 0, 0}, b[3] = {1, 0, 0};
  ASSERT_EQ(MakeLine(a, b, 3, &line), 0);
  JsCdCrvUpdate u{{0, 0}, 7, kCdGeomCurve, line};
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdNcurvSetWrap(&h, &u), 0);
  // The straight line has two control points where the cubic had four, so the count shows that the
  // curve was swapped. The 7 in the update ends up in dep.
  EXPECT_EQ(Rec<JsCdNcurv>(idx)->ncp, 2);
  EXPECT_EQ(Rec<JsCdNcurv>(idx)->dep, 7);
  JkCrvFree(&line);
  // A kind other than a curve is refused and logged.
  u.kind = 11;
  JkErrTestClear();
  EXPECT_EQ(CdNcurvSetWrap(&h, &u), 1);
  EXPECT_TRUE(Logged(kCdGeomErrBadUpdate));
}

}  // namespace
