// Edge averaging from pre-edges (JkEdgAvgPEs) and the adaptive sampler
// (JkEdgAdaptSamp).
#include <cmath>
#include <vector>

#include "HealFix.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "repair/EdgAvgPEs.h"
#include "table/TtSeamShapes.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

using healfix::Crv;
using healfix::Srf;

// The outputs of one averaging, released at the end.
struct Avg {
  int n = 0;
  JsNurbCurv* crv = nullptr;
  JsNurbCurv** uv = nullptr;
  ~Avg() {
    JkCrvFree(&crv);
    for (int i = 0; uv && i < n; ++i) JkCrvFree(&uv[i]);
    JkMemFree(&uv);
  }
};

JsPoint At3(const JsNurbCurv* c, double share) {
  JsEvalCurv ev{};
  EXPECT_EQ(JkCrvEvalGeom(c, c->kv.t0 + share * (c->kv.t1 - c->kv.t0), 0, 0, &ev), 0);
  return ev.pnt;
}

// The largest distance of the curve, at 21 points, from the uv curve's
// image on the surface.
double Gap(const JsNurbCurv* c, const JsNurbCurv* uv, const JsNurbSurf* s) {
  JsGeomEnt e{};
  e.kind = JK_ENT_UVCURVE;
  e.crv = const_cast<JsNurbCurv*>(uv);
  e.srf = const_cast<JsNurbSurf*>(s);
  e.id = e.id2 = -1;
  double worst = 0.0;
  for (int k = 0; k <= 20; ++k) {
    const JsPoint p = At3(c, k / 20.0);
    double t = 0, d = 0;
    JsPoint f{};
    EXPECT_EQ(JkDistPntCrv(&p, &e, 1, &t, &f, &d), 0);
    worst = std::max(worst, d);
  }
  return worst;
}

class EdgAvgPEs : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(JkMemTestLiveBlocks(), live); }
  const long live = JkMemTestLiveBlocks();
  FtrVersion v{2000};
};

}  // namespace

TEST_F(EdgAvgPEs, AdaptiveSamplesSplitTheLongestSpanUpToTheCount) {
  // A line of length 1: the layer's sampling gives 4 points (its start and
  // three steps); the spans are straight, so the longest is halved first
  // while its chord is at least 4 tol.
  Crv line{MakeLine3({0, 0, 0}, {1, 0, 0})};
  struct Case {
    double tol;
    int minCount, count;
  };
  const Case cases[] = {{1e-3, 3, 4}, {1e-3, 4, 4}, {1e-3, 6, 6}, {1e-3, 12, 12}, {0.1, 12, 4}, {0.05, 12, 7}};
  for (const Case& c : cases) {
    int n = -1;
    double* t = nullptr;
    JsPoint* p = nullptr;
    ASSERT_EQ(JkEdgAdaptSamp(c.tol, line.c, c.minCount, &n, &t, &p), 0);
    EXPECT_EQ(n, c.count) << c.tol << " " << c.minCount;
    for (int k = 0; k < n; ++k) {
      EXPECT_NEAR(p[k].x, t[k], 1e-15);
      if (k > 0) {
        EXPECT_LT(t[k - 1], t[k]);
      }
    }
    EXPECT_EQ(t[0], 0.0);
    EXPECT_EQ(t[n - 1], 1.0);
    JkMemFree(&t);
    JkMemFree(&p);
  }
  int n = -1;
  double* t = nullptr;
  JsPoint* p = nullptr;
  EXPECT_EQ(JkEdgAdaptSamp(1e-3, nullptr, 4, &n, &t, &p), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(t, nullptr);
}

TEST_F(EdgAvgPEs, TwoAgreeingPreEdgesPullTheEdgeOntoTheirImage) {
  // The edge runs 0.01 above the common side x = 1 of two faces of the
  // plane z = 0; one pre-edge runs with it, the other against it.
  Srf plane{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3)};
  Crv edge{MakeLine3({1, 0, 0.01}, {1, 1, 0.01})};
  Crv with{MakeLine2({1, 0}, {1, 1})};
  Crv against{MakeLine2({1, 1}, {1, 0})};
  JsNurbCurv* uv[2] = {with.c, against.c};
  JsNurbSurf* srfs[2] = {plane.s, plane.s};
  const int dirs[2] = {1, -1};
  const double tol = 1e-3;
  Avg a;
  a.n = 2;
  ASSERT_EQ(JkEdgAvgPEs(tol, edge.c, 10, 2, uv, dirs, srfs, &a.crv, &a.uv), 0);
  ASSERT_NE(a.crv, nullptr);
  EXPECT_LT(Gap(a.crv, with.c, plane.s), 1e-9);
  const JsPoint s = At3(a.crv, 0), e = At3(a.crv, 1);
  EXPECT_NEAR(s.y, 0.0, 1e-9);
  EXPECT_NEAR(e.y, 1.0, 1e-9);
  // Both new uv curves run the edge's way and reproduce the side.
  for (int i = 0; i < 2; ++i) {
    const JsPoint u0 = At3(a.uv[i], 0), u1 = At3(a.uv[i], 1);
    EXPECT_NEAR(u0.x, 1.0, tol) << i;
    EXPECT_NEAR(u0.y, 0.0, tol) << i;
    EXPECT_NEAR(u1.y, 1.0, tol) << i;
  }
  // The pre-edge against the edge gives the same result as one with it.
  JsNurbCurv* same[2] = {with.c, with.c};
  const int ones[2] = {1, 1};
  Avg b;
  b.n = 2;
  ASSERT_EQ(JkEdgAvgPEs(tol, edge.c, 10, 2, same, ones, srfs, &b.crv, &b.uv), 0);
  ASSERT_EQ(b.crv->ncp, a.crv->ncp);
  for (int k = 0; k < a.crv->ncp * a.crv->stride; ++k) EXPECT_NEAR(b.crv->cps[k], a.crv->cps[k], 1e-12) << k;
}

TEST_F(EdgAvgPEs, ACollapsedImageFollowsTheOtherShifted) {
  // Pre-edge 0 runs along the cone's apex row (its image one point, the
  // apex (0, 0, 2)); pre-edge 1 along the line (0, 0, 2)-(1, 0, 2) of the
  // plane z = 2, as the edge does. The edge follows pre-edge 1 moved half
  // way from the apex to the line's middle: by (0.25, 0, 0).
  Srf cone{MakeConeSrf()};
  Srf plane{MakePlane({0, 0, 2}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3)};
  Crv edge{MakeLine3({0, 0, 2}, {1, 0, 2})};
  const double v1 = cone.s->vk.t1;
  Crv apex{MakeLine2({cone.s->uk.t0, v1}, {0.5 * (cone.s->uk.t0 + cone.s->uk.t1), v1})};
  Crv side{MakeLine2({0, 0}, {1, 0})};
  JsNurbCurv* uv[2] = {apex.c, side.c};
  JsNurbSurf* srfs[2] = {cone.s, plane.s};
  const int dirs[2] = {1, 1};
  Avg a;
  a.n = 2;
  ASSERT_EQ(JkEdgAvgPEs(1e-3, edge.c, 10, 2, uv, dirs, srfs, &a.crv, &a.uv), 0);
  const JsPoint s = At3(a.crv, 0), e = At3(a.crv, 1);
  EXPECT_NEAR(s.x, 0.25, 1e-9);
  EXPECT_NEAR(e.x, 1.25, 1e-9);
  EXPECT_NEAR(s.z, 2.0, 1e-9);
  // Before 1810 the two are averaged, the apex taken at its foot in each
  // sample's normal plane: the edge stays where it was.
  FtrVersion old(1800);
  Avg b;
  b.n = 2;
  ASSERT_EQ(JkEdgAvgPEs(1e-3, edge.c, 10, 2, uv, dirs, srfs, &b.crv, &b.uv), 0);
  EXPECT_NEAR(At3(b.crv, 0).x, 0.0, 1e-9);
  EXPECT_NEAR(At3(b.crv, 1).x, 1.0, 1e-9);
}

TEST_F(EdgAvgPEs, AClosedEdgeKeepsItsEndsAtTheImagesEnds) {
  // The bottom circle of a cylinder, between its side (v round the axis
  // from 0 to 2 pi) and the plane z = 0 (a uv circle).
  Srf cyl{MakeRevCylSrf(1.0, 2.0)};
  Srf plane{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -2, 2, -2, 2)};
  Crv edge{MakeCircle3(0, 1)};
  ASSERT_EQ(edge.c->kv.closed, 1);
  Crv round{MakeLine2({0, 0}, {0, 2 * M_PI})};
  Crv disc{MakeCircleAt(2, 0, 0, 1)};
  JsNurbCurv* uv[2] = {round.c, disc.c};
  JsNurbSurf* srfs[2] = {cyl.s, plane.s};
  const int dirs[2] = {1, 1};
  Avg a;
  a.n = 2;
  ASSERT_EQ(JkEdgAvgPEs(1e-3, edge.c, 16, 2, uv, dirs, srfs, &a.crv, &a.uv), 0);
  const JsPoint u0 = At3(a.uv[0], 0), u1 = At3(a.uv[0], 1);
  EXPECT_NEAR(u0.y, 0.0, 1e-6);
  EXPECT_NEAR(u1.y, 2 * M_PI, 1e-6);
  EXPECT_LT(Gap(a.crv, round.c, cyl.s), 1e-3);
}

TEST_F(EdgAvgPEs, BadInputLeavesTheOutputsNull) {
  Srf plane{MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3)};
  Crv edge{MakeLine3({1, 0, 0}, {1, 1, 0})};
  Crv uv{MakeLine2({1, 0}, {1, 1})};
  JsNurbCurv* uvs[1] = {uv.c};
  JsNurbSurf* srfs[1] = {plane.s};
  JsNurbSurf* none[1] = {nullptr};
  const int dirs[1] = {1};
  JsNurbCurv* c = edge.c;
  JsNurbCurv** u = uvs;
  EXPECT_EQ(JkEdgAvgPEs(1e-3, edge.c, 10, 0, uvs, dirs, srfs, &c, &u), 1);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(u, nullptr);
  EXPECT_EQ(JkEdgAvgPEs(1e-3, edge.c, 10, 1, uvs, dirs, none, &c, &u), 1);
  EXPECT_EQ(JkEdgAvgPEs(1e-3, nullptr, 10, 1, uvs, dirs, srfs, &c, &u), 1);
  // Every allocation failing in turn leaves nothing behind.
  const long failures = AllocFailureWalk([&](long k) {
    JsNurbCurv* nc = nullptr;
    JsNurbCurv** nu = nullptr;
    JkMemTestFailAt(k);
    const int st = JkEdgAvgPEs(1e-3, edge.c, 10, 1, uvs, dirs, srfs, &nc, &nu);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(nc, nullptr);
      EXPECT_EQ(nu, nullptr);
    } else {
      JkCrvFree(&nc);
      JkCrvFree(&nu[0]);
      JkMemFree(&nu);
    }
    return st;
  });
  EXPECT_GT(failures, 2);
}
