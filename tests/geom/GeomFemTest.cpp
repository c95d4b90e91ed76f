// The constrained smoothing fits JkSrfFem and JkCrvFem: a tilted plane bent
// to meet a flat neighbour tangentially, constraints already met leaving the
// geometry where it was, a line pulled through points of a parabola with its
// ends exact, and the refusals of bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFem.h"

namespace {

constexpr double kRise = 0.3;  // the tilted patch climbs this much over x in [0, 1]
const double kFair[4] = {1, 0, 0, 1};

// A bilinear patch over [0, 1]^2, x = u, y = v, z = rise * u (borrowed arrays).
struct Patch {
  double knots[4] = {0, 0, 1, 1};
  double kv2[4] = {0, 0, 1, 1};
  double cps[12] = {0, 0, 0, 1, 0, kRise, 0, 1, 0, 1, 1, kRise};
  JsNurbSurf s{};
  Patch() {
    s.kind = JK_SRF_FREE;
    s.flags = JK_NRB_BORROWED;
    s.dir = 1;
    s.uk = JsKnotVec{0, 1, 4, 0.0, 1.0, knots};
    s.vk = JsKnotVec{0, 1, 4, 0.0, 1.0, kv2};
    s.stride = 3;
    s.ncp = 4;
    const double box[6] = {0, 1, 0, 1, 0, kRise};
    std::copy(box, box + 6, s.box);
    s.cps = cps;
    s.app = JsAppData{-1, nullptr};
    s.planar = -1;
  }
};

JsSrfFemCons Pos(double u, double v, const JsPoint& p, int type = JK_FEM_POS) {
  return JsSrfFemCons{type, -1, 1, 1, u, 100000.0, v, 0.0, p.x, p.y, p.z};
}
JsSrfFemCons Nrm(double u, double v, const JsPoint& n) {
  return JsSrfFemCons{JK_FEM_NORMAL, -1, 1, 1, u, 10.0, v, 0.0, n.x, n.y, n.z};
}

JsEvalSurf Eval(const JsNurbSurf* s, double u, double v) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 1, &e), 0);
  return e;
}

// Positions along both ends in x, the flat normal along x = 0.
std::vector<JsSrfFemCons> CreaseConstraints() {
  std::vector<JsSrfFemCons> c;
  for (int k = 0; k <= 10; ++k) {
    const double v = k / 10.0;
    c.push_back(Pos(0, v, JsPoint{0, v, 0}, k == 0 ? JK_FEM_POS_END : JK_FEM_POS));
    c.push_back(Nrm(0, v, JsPoint{0, 0, 1}));
    c.push_back(Pos(1, v, JsPoint{1, v, kRise}));
  }
  return c;
}

TEST(GeomSrfFem, BendsATiltedPatchTangentToItsFlatNeighbour) {
  Patch p;
  const std::vector<JsSrfFemCons> c = CreaseConstraints();
  for (double w : {0.0, 0.032}) {
    JsNurbSurf* out = nullptr;
    ASSERT_EQ(JkSrfFem(&p.s, static_cast<int>(c.size()), c.data(), kFair, w, w, JK_SRF_FEM_DEFORM, &out), 0);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->uk.degree, 3);
    EXPECT_EQ(out->vk.degree, 3);
    EXPECT_EQ(out->uk.nknots, 3 + 4 + 4);  // four spans: seven control points
    EXPECT_EQ(out->uk.t0, 0.0);
    EXPECT_EQ(out->vk.t1, 1.0);
    // Between the samples too: the tangent plane along x = 0 is the flat one,
    // both ends in x stay where they were.
    for (int k = 0; k <= 40; ++k) {
      const double v = k / 40.0;
      const JsEvalSurf a = Eval(out, 0, v), b = Eval(out, 1, v);
      EXPECT_GT(std::fabs(a.norm.z), 1 - 1e-7) << v;
      EXPECT_NEAR(a.pnt.x, 0, 1e-6);
      EXPECT_NEAR(a.pnt.y, v, 1e-6);
      EXPECT_NEAR(a.pnt.z, 0, 1e-6);
      EXPECT_NEAR(b.pnt.z, kRise, 1e-6);
    }
    // The middle rises between the two: the bend is real.
    const JsEvalSurf mid = Eval(out, 0.5, 0.5);
    EXPECT_GT(mid.pnt.z, 0.0);
    EXPECT_LT(mid.pnt.z, kRise * 0.5);
    JkSrfFree(&out);
  }
  // The given surface is not changed.
  EXPECT_EQ(p.cps[5], kRise);
  EXPECT_EQ(p.s.uk.nknots, 4);
}

// Constraints the surface already meets leave it where it was, in either
// option.
TEST(GeomSrfFem, ConstraintsAlreadyMetKeepTheSurface) {
  Patch p;
  std::vector<JsSrfFemCons> c;
  const double n = 1.0 / std::sqrt(1 + kRise * kRise);
  for (int k = 0; k <= 4; ++k) {
    c.push_back(Pos(0, k / 4.0, JsPoint{0, k / 4.0, 0}));
    c.push_back(Nrm(0, k / 4.0, JsPoint{-kRise * n, 0, n}));
  }
  for (int option : {JK_SRF_FEM_FAIR, JK_SRF_FEM_DEFORM}) {
    JsNurbSurf* out = nullptr;
    ASSERT_EQ(JkSrfFem(&p.s, static_cast<int>(c.size()), c.data(), kFair, 0.5, 0.5, option, &out), 0);
    EXPECT_EQ(out->uk.degree, option == JK_SRF_FEM_FAIR ? 1 : 3);
    for (double u : {0.0, 0.3, 1.0})
      for (double v : {0.0, 0.7, 1.0}) EXPECT_NEAR(Eval(out, u, v).pnt.z, kRise * u, 1e-9) << u << " " << v;
    JkSrfFree(&out);
  }
}

TEST(GeomSrfFem, RefusesBadInput) {
  Patch p;
  const JsSrfFemCons good[1] = {Pos(0.5, 0.5, JsPoint{0.5, 0.5, 0})};
  struct Case {
    const char* what;
    JsSrfFemCons c;
    int n;
    int option;
    double w;
  } cases[] = {
      {"no constraint", good[0], 0, 1, 0},
      {"kind", {5, -1, 1, 1, 0.5, 1, 0.5, 0, 0, 0, 0}, 1, 1, 0},
      {"negative weight", {16, -1, 1, 1, 0.5, -1, 0.5, 0, 0, 0, 0}, 1, 1, 0},
      {"u outside", {16, -1, 1, 1, 1.5, 1, 0.5, 0, 0, 0, 0}, 1, 1, 0},
      {"zero normal", {17, -1, 1, 1, 0.5, 1, 0.5, 0, 0, 0, 0}, 1, 1, 0},
      {"not finite", {16, -1, 1, 1, 0.5, 1, 0.5, 0, NAN, 0, 0}, 1, 1, 0},
      {"option", good[0], 1, 2, 0},
      {"smoothing", good[0], 1, 1, -1},
  };
  for (const Case& k : cases) {
    JsNurbSurf* out = &p.s;
    EXPECT_EQ(JkSrfFem(&p.s, k.n, &k.c, kFair, k.w, k.w, k.option, &out), 1) << k.what;
    EXPECT_EQ(out, nullptr) << k.what;
  }
  JsNurbSurf* out = nullptr;
  EXPECT_EQ(JkSrfFem(nullptr, 1, good, kFair, 0, 0, 1, &out), 1);
  EXPECT_EQ(JkSrfFem(&p.s, 1, nullptr, kFair, 0, 0, 1, &out), 1);
  EXPECT_EQ(JkSrfFem(&p.s, 1, good, nullptr, 0, 0, 1, &out), 1);
  EXPECT_EQ(JkSrfFem(&p.s, 1, good, kFair, 0, 0, 1, nullptr), 1);
}

// A straight line pulled through points of z = x (1 - x).
TEST(GeomCrvFem, PullsALineThroughItsPointsWithExactEnds) {
  double knots[4] = {0, 0, 2, 2};
  double cps[6] = {0, 0, 0, 1, 0, 0};
  JsNurbCurv line{};
  line.kind = JK_CRV_LINE;
  line.flags = JK_NRB_BORROWED;
  line.kv = JsKnotVec{0, 1, 4, 0.0, 2.0, knots};
  line.stride = 3;
  line.ncp = 2;
  line.cps = cps;
  line.app = JsAppData{-1, nullptr};
  std::vector<JsCrvFemCons> c;
  for (int k = 0; k <= 8; ++k) {
    const double x = k / 8.0;
    c.push_back(JsCrvFemCons{k == 0 || k == 8 ? JK_FEM_POS_END : JK_FEM_POS, 0, 1, 0, 2 * x, 100000.0, x, 0,
                             x * (1 - x) + (k == 8 ? 0.01 : 0.0)});
  }
  JsNurbCurv* out = nullptr;
  ASSERT_EQ(JkCrvFem(&line, static_cast<int>(c.size()), c.data(), 0.0, &out), 0);
  EXPECT_EQ(out->kind, JK_CRV_FREE);
  EXPECT_EQ(out->kv.degree, 3);
  EXPECT_EQ(out->kv.t0, 0.0);
  EXPECT_EQ(out->kv.t1, 2.0);
  EXPECT_EQ(out->ncp, 9);  // as many control points as constraints
  // The ends are exact (the last one off the parabola by 0.01).
  EXPECT_EQ(out->cps[2], 0.0);
  EXPECT_EQ(out->cps[3 * 8 + 2], 0.01);
  for (const JsCrvFemCons& k : c) {
    JsEvalCurv e{};
    ASSERT_EQ(JkCrvEvalGeom(out, k.t, 0, 1, &e), 0);
    EXPECT_NEAR(e.pnt.x, k.x, 1e-6);
    EXPECT_NEAR(e.pnt.z, k.z, 1e-6);
  }
  JkCrvFree(&out);
  const JsCrvFemCons bad[2] = {{17, 0, 1, 0, 1.0, 1, 0, 0, 0}, {16, 0, 1, 0, 3.0, 1, 0, 0, 0}};
  for (const JsCrvFemCons& b : bad) {
    out = &line;
    EXPECT_EQ(JkCrvFem(&line, 1, &b, 0.0, &out), 1);
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(JkCrvFem(&line, 0, c.data(), 0.0, &out), 1);
  EXPECT_EQ(JkCrvFem(&line, 1, c.data(), -1.0, &out), 1);
}

}  // namespace
