// The type check of a curve's claimed kind, the single-arc fit, biarc runs
// and their primitives, and the 4 by 4 matrix copy.
#include <gtest/gtest.h>

#include <cmath>

#include "core/JkMem.h"
#include "geom/GeomBiarc.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"

namespace {

JsNurbCurv* Arc(int dim, double a1) {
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

JsNurbCurv* Line() {
  const double a[3] = {0, 0, 0}, b[3] = {3, 4, 0};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(MakeLine(a, b, 3, &c), 0);
  return c;
}

TEST(GeomTypeChk, ClaimedKindAgainstTheForm) {
  struct Case {
    const char* what;
    int shape;  // 0 line, 1 quarter arc, 2 circle
    int kind;
    int answer;
  };
  const Case cases[] = {{"line as line", 0, 1, 1},   {"line as arc", 0, 21, 0}, {"arc as arc", 1, 21, 1},
                        {"arc as circle", 1, 20, 0}, {"arc as line", 1, 1, 0},  {"circle as circle", 2, 20, 1},
                        {"circle as arc", 2, 21, 0}, {"arc as free", 1, 13, 1}, {"line unclaimed", 0, 0, 1}};
  for (const Case& c : cases) {
    JsNurbCurv* crv = c.shape == 0 ? Line() : Arc(3, c.shape == 1 ? M_PI / 2 : 2 * M_PI);
    ASSERT_NE(crv, nullptr);
    crv->kind = c.kind;
    EXPECT_EQ(JkCrvTypeChk(JgTolPoint, crv), c.answer) << c.what;
    JkCrvFree(&crv);
  }
  EXPECT_EQ(JkCrvTypeChk(JgTolPoint, nullptr), 0);
  JsNurbCurv* l = Line();
  EXPECT_EQ(JkCrvTypeChk(0.0, l), 0);
  JkCrvFree(&l);
}

TEST(GeomCrv2Arc, OneArcOrNone) {
  JsNurbCurv* q = Arc(3, M_PI / 2);
  JsCrvPrim p{};
  ASSERT_EQ(Crv2Arc(1e-6, q, &p), 0);
  EXPECT_EQ(p.kind, JK_CPRIM_ARC);
  EXPECT_NEAR(p.radius, 2.0, 1e-9);
  EXPECT_NEAR(p.centre.x, 1.0, 1e-9);
  EXPECT_NEAR(p.centre.y, 1.0, 1e-9);
  EXPECT_NEAR(p.a1 - p.a0, M_PI / 2, 1e-9);
  JkCrvFree(&q);
  JsNurbCurv* c2 = Arc(2, 2 * M_PI);
  ASSERT_EQ(Crv2Arc(1e-6, c2, &p), 0);
  EXPECT_EQ(p.kind, JK_CPRIM_CIRCLE - 1);
  JkCrvFree(&c2);
  JsNurbCurv* l = Line();
  EXPECT_EQ(Crv2Arc(1e-6, l, &p), JK_GEOM_NOT_FOUND);
  EXPECT_EQ(Crv2Arc(-1.0, l, &p), 1);
  EXPECT_EQ(Crv2Arc(1e-6, l, nullptr), 1);
  JkCrvFree(&l);
}

TEST(GeomBiarc, AnArcIsOneBiarcOnOneCircle) {
  JsNurbCurv* q = Arc(3, M_PI / 2);
  int n = 0;
  JsBiarc* arcs = nullptr;
  ASSERT_EQ(JkCrv2Biarc(q, 0, 0.1, JgTolPoint, &n, &arcs), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(arcs[0].dim, 3);
  EXPECT_EQ(arcs[0].first.kind, JK_CPRIM_ARC);
  EXPECT_NEAR(arcs[0].first.radius, 2.0, 1e-9);
  EXPECT_NEAR(arcs[0].second.radius, 2.0, 1e-9);
  JsCrvPrim p{};
  ASSERT_EQ(JkBiarcToPrim(&arcs[0], 3, JgTolPoint, &p), 0);
  EXPECT_EQ(p.kind, JK_CPRIM_ARC);
  EXPECT_NEAR(p.a1, M_PI / 2, 1e-9);
  EXPECT_NEAR(p.p1.x, 1.0, 1e-9);
  EXPECT_NEAR(p.p1.y, 3.0, 1e-9);
  ASSERT_EQ(JkBiarcToPrim(&arcs[0], 2, JgTolPoint, &p), 0);
  EXPECT_EQ(p.kind, JK_CPRIM_ARC - 1);
  EXPECT_EQ(p.dim, 2);
  JkMemFree(&arcs);
  JkCrvFree(&q);
}

TEST(GeomBiarc, ACubicNeedsSeveralAndTwoCirclesAreNoArc) {
  double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
  double cps[12] = {0, 0, 0, 1, 2, 0, 2, -2, 0, 3, 0, 0};
  JsNurbCurv c{};
  c.kind = 13;
  c.flags = JK_NRB_BORROWED;
  c.kv = JsKnotVec{0, 3, 8, 0.0, 1.0, knots};
  c.stride = 3;
  c.ncp = 4;
  c.cps = cps;
  int n = 0;
  JsBiarc* arcs = nullptr;
  ASSERT_EQ(JkCrv2Biarc(&c, 0, 1e-3, JgTolPoint, &n, &arcs), 0);
  EXPECT_GT(n, 1);
  JsCrvPrim p{};
  EXPECT_EQ(JkBiarcToPrim(&arcs[0], 3, JgTolPoint, &p), JK_GEOM_NOT_FOUND);
  JkMemFree(&arcs);
  EXPECT_EQ(JkCrv2Biarc(&c, 0, 0.0, JgTolPoint, &n, &arcs), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arcs, nullptr);
  EXPECT_EQ(JkBiarcToPrim(nullptr, 3, JgTolPoint, &p), 1);
}

TEST(GeomMat4Copy, CopiesSixteen) {
  double a[16], b[16] = {};
  for (int i = 0; i < 16; ++i) a[i] = i * 1.5;
  ASSERT_EQ(JkMat4Copy(a, b), 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(b[i], i * 1.5);
  ASSERT_EQ(JkMat4Copy(a, a), 0);
  EXPECT_EQ(a[15], 22.5);
  EXPECT_EQ(JkMat4Copy(nullptr, b), 1);
}

}  // namespace
