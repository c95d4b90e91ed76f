// The intersection of two surfaces healed near an edge whose curves
// disagree: the new curves lie on both surfaces, in the edge's direction.
#include <gtest/gtest.h>

#include <cstring>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomSSiHeal.h"

namespace {

using geomtest::LastAlert;

// The floor z = 0 over [0, 2]^2 and the wall x = 1 (u along y, v up), with
// an edge between them whose curves lie a little off the line x = 1, z = 0.
struct Edge {
  JsNurbSurf* floor = nullptr;
  JsNurbSurf* wall = nullptr;
  JsGenIsect in{};
  explicit Edge(bool flat = false) {
    JsPlaneDef f{2.0, 2.0, JsMat3{0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}};
    JsPlaneDef w{2.0, 2.0, JsMat3{0, {{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}}}};
    EXPECT_EQ(JkNrbMkSrf(0, &f, &floor), 0);
    // flat: a second floor in place of the wall (the surfaces never cross).
    EXPECT_EQ(JkNrbMkSrf(0, flat ? &f : &w, &wall), 0);
    in.kind = 1;
    in.ent[0] = JsGeomEnt{JK_ENT_SURF, {nullptr}, floor, nullptr, -1, -1};
    in.ent[1] = JsGeomEnt{JK_ENT_SURF, {nullptr}, wall, nullptr, -1, -1};
    Put(&in.side[0], JK_IGEOM_UVCURVE, {1.01, 0.2, 0}, {1.01, 1.8, 0}, 2);
    Put(&in.side[1], JK_IGEOM_UVCURVE, flat ? JsPoint{1.01, 0.2, 0} : JsPoint{0.2, 0.01, 0},
        flat ? JsPoint{1.01, 1.8, 0} : JsPoint{1.8, 0.01, 0}, 2);
    Put(&in.res, JK_IGEOM_CURVE, {1.005, 0.2, 0.02}, {1.005, 1.8, 0.02}, 3);
  }
  static void Put(JsIsectGeom* g, int type, JsPoint a, JsPoint b, int dim) {
    JsNurbCurv* c = nullptr;
    ASSERT_EQ(MakeLine(&a, &b, dim, &c), 0);
    g->type = type;
    g->crv = *c;
    JkMemFree(&c);
  }
  ~Edge() {
    JkGenIsectPurge(&in);
    JkSrfFree(&floor);
    JkSrfFree(&wall);
  }
};

JsPoint End(const JsNurbCurv* c, int end) {
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, end, &p), 0);
  return p;
}

}  // namespace

TEST(SSiCrvHealTol, TheHealedCurvesLieOnTheMeetingLineOfThePlanes) {
  Edge e;
  JsGenIsect out{};
  ASSERT_EQ(SSiCrvHealTol(1e-7, &e.in, &out), 0);
  EXPECT_EQ(out.kind, 1);
  EXPECT_EQ(out.ent[0].srf, e.floor);
  EXPECT_EQ(out.ent[1].srf, e.wall);
  ASSERT_EQ(out.side[0].type, JK_IGEOM_UVCURVE);
  ASSERT_EQ(out.side[1].type, JK_IGEOM_UVCURVE);
  ASSERT_EQ(out.res.type, JK_IGEOM_CURVE);
  // Each curve from y = 0.2 to y = 1.8, the way of the 3D curve.
  struct Want {
    const JsNurbCurv* crv;
    JsPoint a, b;
  };
  for (const Want& w : {Want{&out.res.crv, {1, 0.2, 0}, {1, 1.8, 0}}, Want{&out.side[0].crv, {1, 0.2, 0}, {1, 1.8, 0}},
                        Want{&out.side[1].crv, {0.2, 0, 0}, {1.8, 0, 0}}}) {
    const JsPoint a = End(w.crv, 0), b = End(w.crv, 1);
    EXPECT_NEAR(a.x, w.a.x, 1e-6);
    EXPECT_NEAR(a.y, w.a.y, 1e-6);
    EXPECT_NEAR(b.x, w.b.x, 1e-6);
    EXPECT_NEAR(b.y, w.b.y, 1e-6);
    if (w.crv == &out.res.crv) {
      EXPECT_NEAR(a.z, 0.0, 1e-6);
      EXPECT_NEAR(b.z, 0.0, 1e-6);
    }
  }
  // The middle of the new 3D curve on the line as well.
  JsEvalCurv mid{};
  ASSERT_EQ(JkCrvEvalGeom(&out.res.crv, 0.5 * (out.res.crv.kv.t0 + out.res.crv.kv.t1), 0, 0, &mid), 0);
  EXPECT_NEAR(mid.pnt.x, 1.0, 1e-6);
  EXPECT_NEAR(mid.pnt.z, 0.0, 1e-6);
  JkGenIsectPurge(&out);
}

TEST(SSiCrvHealTol, SurfacesThatNeverCrossGiveNoCurve) {
  Edge e(true);
  JsGenIsect out{};
  out.kind = 7;
  ASSERT_GE(JkGeomTestErrBase(), 0);
  JkErrTestClear();
  EXPECT_EQ(SSiCrvHealTol(1e-7, &e.in, &out), 1);
  EXPECT_EQ(LastAlert(), 207);
  EXPECT_EQ(out.kind, 0);
  EXPECT_EQ(out.res.type, 0);
  EXPECT_EQ(out.side[0].type, 0);
}

TEST(SSiCrvHealTol, BadInputIsRefused) {
  Edge e;
  JsGenIsect out{};
  ASSERT_GE(JkGeomTestErrBase(), 0);
  JkErrTestClear();
  EXPECT_EQ(SSiCrvHealTol(1e-7, nullptr, &out), 1);
  EXPECT_EQ(LastAlert(), 1);
  EXPECT_EQ(SSiCrvHealTol(0.0, &e.in, &out), 1);
  EXPECT_EQ(SSiCrvHealTol(1e-7, &e.in, nullptr), 1);
  // A side that is not a uv curve.
  e.in.side[1].type = JK_IGEOM_CURVE;
  JkErrTestClear();
  EXPECT_EQ(SSiCrvHealTol(1e-7, &e.in, &out), 1);
  EXPECT_EQ(LastAlert(), 15);
  e.in.side[1].type = JK_IGEOM_UVCURVE;
}
