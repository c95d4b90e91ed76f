// The coincident stretches of a curve on a surface, the same-point test of
// two curve parameters, and the length between two parameters.
#include <gtest/gtest.h>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomLength.h"
#include "geom/GeomMarchCoin.h"

using namespace geomtest;

namespace {

JsNurbCurv* Line(JsPoint a, JsPoint b) {
  double p[3] = {a.x, a.y, a.z}, q[3] = {b.x, b.y, b.z};
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 3, p, q, 0.0, &c), 0);
  return c;
}

void FreeList(JsListObj** list) {
  for (int i = 0; *list && i < (*list)->count; ++i) {
    JsGenIsect g{};
    ASSERT_EQ(JkListGet(*list, i, &g), 0);
    JkGenIsectPurge(&g);
  }
  JkListDel(list);
}

}  // namespace

TEST(GeomMarchCoin, TheStretchOfALineOnACylinder) {
  JsNurbSurf* cyl = Cylinder(1.0, 2.0);
  // Along the side at y = 1 from z = -1 to z = 1: on the cylinder from z = 0.
  JsNurbCurv* line = Line({0, 1, -1}, {0, 1, 1});
  JsListObj* list = nullptr;
  ASSERT_EQ(CSiMarchCoin(line, cyl, 1e-6, 1e-6, &list), 0);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 1);
  JsGenIsect g{};
  ASSERT_EQ(JkListGet(list, 0, &g), 0);
  EXPECT_EQ(g.kind, 1);
  EXPECT_EQ(g.side[0].type, JK_IGEOM_CURVE);
  EXPECT_NEAR(g.side[0].par[0], 0.5, 1e-6);
  EXPECT_EQ(g.side[0].par[1], 1.0);
  ASSERT_EQ(g.res.type, JK_IGEOM_CURVE);
  EXPECT_NEAR(Pt(&g.res.crv, g.res.crv.kv.t0).z, 0.0, 1e-6);
  EXPECT_NEAR(Pt(&g.res.crv, g.res.crv.kv.t1).z, 1.0, 1e-12);
  ASSERT_EQ(g.side[1].type, JK_IGEOM_UVCURVE);
  // The uv curve runs with the line: its end maps onto (0, 1, 1).
  JsPoint2 uv{};
  ASSERT_EQ(JkCrvEvalEndPnt(&g.side[1].crv, 1, &uv), 0);
  JsEvalSurf ev{};
  ASSERT_EQ(JkSrfEvalGeom(cyl, uv.u, uv.v, 0, &ev), 0);
  EXPECT_NEAR(ev.pnt.y, 1.0, 1e-6);
  EXPECT_NEAR(ev.pnt.z, 1.0, 1e-6);
  FreeList(&list);

  // A line off the surface has no stretch.
  JsNurbCurv* off = Line({0, 2, 0}, {0, 2, 1});
  ASSERT_EQ(CSiMarchCoin(off, cyl, 1e-6, 1e-6, &list), 0);
  EXPECT_EQ(list->count, 0);
  FreeList(&list);
  EXPECT_EQ(CSiMarchCoin(nullptr, cyl, 1e-6, 1e-6, &list), 1);
  EXPECT_EQ(list, nullptr);
  JkCrvFree(&off);
  JkCrvFree(&line);
  JkSrfFree(&cyl);
}

TEST(GeomMarchCoin, SameCurvePointAndLengthBetweenTwoParameters) {
  JsNurbCurv* line = Line({0, 0, 0}, {2, 0, 0});
  JsGeomEnt ent{};
  ent.kind = JK_ENT_CURVE;
  ent.crv = line;
  EXPECT_EQ(JkSameCurvePt(&ent, 0.5, 0.5 + 1e-9, 1e-6), 1);
  EXPECT_EQ(JkSameCurvePt(&ent, 0.0, 0.5, 1e-6), 0);
  ent.kind = JK_ENT_SURF;
  EXPECT_EQ(JkSameCurvePt(&ent, 0.0, 0.0, 1e-6), 0);
  EXPECT_NEAR(ApproximateCurveLength(line, 0.75, 0.25), 1.0, 1e-12);
  EXPECT_NEAR(ApproximateCurveLength(line, 0.25, 0.75), 1.0, 1e-12);
  JkCrvFree(&line);
}
