// Placing 3D arc and circle forms and the geometry of wire summaries by a
// transform.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "core/JkGlobals.h"
#include "curve/CdCvt.h"
#include "curve/CdXformCrv.h"
#include "curve/CdXformWire.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"

namespace {

// A transform with the given 3 by 3 part (rows) and translation.
JsMat3 Mat(const double r[3][3], const double t[3]) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m.m[i][j] = r[i][j];
    m.m[i][3] = t[i];
  }
  return m;
}

// A 3D arc form about (1, 2, 3) in the XY plane, radius 2, 0 to pi/2.
JsCdArc3Form Arc3() {
  JsCdArc3Form a{};
  for (int i = 0; i < 4; ++i) a.m[i][i] = 1.0;
  a.m[0][3] = 1, a.m[1][3] = 2, a.m[2][3] = 3;
  a.radius = 2, a.start = 0, a.end = M_PI / 2;
  return a;
}

TEST(CdXformWire, Arc3AndCir3) {
  const double zero[3] = {0, 0, 0}, move[3] = {1, 0, 0};
  const double scale2[3][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  const double turn[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  const double stretch[3][3] = {{3, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  struct Case {
    const char* what;
    JsMat3 m;
    double x[3], y[3], centre[3];  // the placed columns
    double radius;
  };
  const Case cases[] = {
      {"uniform scale by 2", Mat(scale2, zero), {1, 0, 0}, {0, 1, 0}, {2, 4, 6}, 4},
      {"quarter turn and move", Mat(turn, move), {0, 1, 0}, {-1, 0, 0}, {-1, 1, 3}, 2},
      // The longest axis is brought to unit length, the radius scaled by it.
      {"stretch in x", Mat(stretch, zero), {1, 0, 0}, {0, 1.0 / 3, 0}, {3, 2, 3}, 6},
      {"identity flag", JgIdentMat3, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, 2},
  };
  for (const Case& c : cases) {
    JsCdArc3Form a = Arc3();
    ASSERT_EQ(CdXformArc3(&c.m, &a), 0) << c.what;
    double cir[kCdCir3FormLen];
    JsCdArc3Form start = Arc3();
    std::memcpy(cir, &start, sizeof cir);
    ASSERT_EQ(CdXformCir3(&c.m, cir), 0) << c.what;
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(a.m[i][0], c.x[i], 1e-12) << c.what << " x " << i;
      EXPECT_NEAR(a.m[i][1], c.y[i], 1e-12) << c.what << " y " << i;
      EXPECT_NEAR(a.m[i][3], c.centre[i], 1e-12) << c.what << " centre " << i;
      EXPECT_NEAR(cir[i * 4 + 0], c.x[i], 1e-12) << c.what << " circle x " << i;
      EXPECT_NEAR(cir[i * 4 + 3], c.centre[i], 1e-12) << c.what << " circle centre " << i;
    }
    EXPECT_NEAR(a.radius, c.radius, 1e-12) << c.what;
    EXPECT_NEAR(cir[16], c.radius, 1e-12) << c.what;
    EXPECT_EQ(a.start, 0.0) << c.what;
    EXPECT_EQ(a.end, M_PI / 2) << c.what;
  }
  JsCdArc3Form a = Arc3();
  EXPECT_EQ(CdXformArc3(nullptr, &a), 1);
  EXPECT_EQ(CdXformArc3(&JgIdentMat3, nullptr), 1);
  EXPECT_EQ(CdXformCir3(&JgIdentMat3, nullptr), 1);
}

JsObjWire Wire(int cls, std::initializer_list<double> v) {
  JsObjWire w{};
  w.cls = cls;
  int k = 0;
  for (double d : v) w.v[k++] = d;
  return w;
}

TEST(CdXformWire, PointsAndLines) {
  const double turn[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  const double move[3] = {1, 2, 3};
  const JsMat3 m = Mat(turn, move);
  struct Case {
    int cls;
    JsObjWire in;
    int n;           // values compared
    double want[6];  // placed values
  };
  const Case cases[] = {
      {kCdClsLine3, Wire(kCdClsLine3, {1, 0, 0, 0, 1, 1}), 6, {1, 3, 3, 0, 2, 4}},
      {kCdClsLine2, Wire(kCdClsLine2, {1, 0, 0, 1}), 4, {1, 3, 0, 2}},
      {kCdClsPoint3, Wire(kCdClsPoint3, {1, 0, 5}), 3, {1, 3, 8}},
      {kCdClsPoint2, Wire(kCdClsPoint2, {0, 1, 7}), 3, {0, 2, 7}},  // the third value is no coordinate
      {kCdClsCircle2, Wire(kCdClsCircle2, {1, 0, 2}), 3, {1, 3, 2}},
  };
  for (const Case& c : cases) {
    JsObjWire w = c.in;
    ASSERT_EQ(CdXformWire(&m, &w), 0) << c.cls;
    EXPECT_EQ(w.cls, c.cls);
    for (int k = 0; k < c.n; ++k) EXPECT_NEAR(w.v[k], c.want[k], 1e-12) << c.cls << " " << k;
  }
}

TEST(CdXformWire, Arc2UnderMirrorAndStretch) {
  const double zero[3] = {0, 0, 0};
  const double mirror[3][3] = {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const double stretch[3][3] = {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Under a mirror the arc keeps turning counter-clockwise: the quarter
  // from angle 0 to pi/2 about (1, 1) becomes the one from pi/2 to pi about
  // (-1, 1).
  JsObjWire w = Wire(kCdClsArc2, {2, 0, M_PI / 2, 1, 1});
  JsMat3 m = Mat(mirror, zero);
  ASSERT_EQ(CdXformWire(&m, &w), 0);
  EXPECT_EQ(w.cls, kCdClsArc2);
  const double want[5] = {2, M_PI / 2, M_PI, -1, 1};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(w.v[k], want[k], 1e-12) << k;

  // A non-uniform scale makes a NURBS curve of the arc kind, placed.
  struct Case {
    int cls, kind;
    JsObjWire in;
    double start[2], end[2];  // the curve's placed ends
  };
  const Case cases[] = {
      {kCdClsArc2, 23, Wire(kCdClsArc2, {2, 0, M_PI / 2, 1, 1}), {6, 1}, {2, 3}},
      {kCdClsCircle2, 22, Wire(kCdClsCircle2, {1, 1, 2}), {6, 1}, {6, 1}},
  };
  m = Mat(stretch, zero);
  for (const Case& c : cases) {
    JsObjWire s = c.in;
    ASSERT_EQ(CdXformWire(&m, &s), 0) << c.kind;
    EXPECT_EQ(s.cls, kCdClsNurbCurve);
    EXPECT_EQ(s.crv.kind, c.kind);
    JsEvalCurv e0{}, e1{};
    ASSERT_EQ(JkCrvEvalGeom(&s.crv, s.crv.kv.t0, 0, 1, &e0), 0);
    ASSERT_EQ(JkCrvEvalGeom(&s.crv, s.crv.kv.t1, 0, -1, &e1), 0);
    EXPECT_NEAR(e0.pnt.x, c.start[0], 1e-9) << c.kind;
    EXPECT_NEAR(e0.pnt.y, c.start[1], 1e-9) << c.kind;
    EXPECT_NEAR(e1.pnt.x, c.end[0], 1e-9) << c.kind;
    EXPECT_NEAR(e1.pnt.y, c.end[1], 1e-9) << c.kind;
    JkCrvPurge(&s.crv);
  }
}

TEST(CdXformWire, RefusesUnlistedClassAndNull) {
  const double scale2[3][3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
  const double zero[3] = {0, 0, 0};
  const JsMat3 m = Mat(scale2, zero);
  JsObjWire w = Wire(kCdClsLine3F, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(CdXformWire(&m, &w), 1);
  EXPECT_EQ(w.v[0], 1.0);
  EXPECT_EQ(w.cls, kCdClsLine3F);
  EXPECT_EQ(CdXformWire(nullptr, &w), 1);
  EXPECT_EQ(CdXformWire(&m, nullptr), 1);
  // An identity-flagged transform leaves even an unlisted class alone.
  EXPECT_EQ(CdXformWire(&JgIdentMat3, &w), 0);
}

}  // namespace
