// The form tests of the face primitive fix (cylinder or cone, sphere,
// torus, folding, planarity of a net) and its record helpers: parameter
// exchange and reversal, frames, array allocation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPrimTest.h"
#include "geom/GeomTol.h"

using namespace geomtest;

namespace {

// The destructor frees the surface when the test body ends, which gtest reaches before TearDown,
// so the block count there already sees it gone. A copied holder would free the same surface
// twice.
struct Srf {
  JsNurbSurf* s = nullptr;
  ~Srf() { JkSrfFree(&s); }
};

// The profile turned about the z axis.
JsNurbSurf* Revolve(JsNurbCurv* prof) {
  JsRevDef rev{{0, 0, 0}, {0, 0, 1}, prof, 0.0, 2 * kPi};
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &rev, &s), 0);
  JkCrvFree(prof);
  return s;
}
JsNurbSurf* Cone() {
  // The line starts on the axis, so the turned surface shrinks to an apex at z = 0 and widens to
  // radius 1 at z = 2.
  double a[3] = {0, 0, 0}, b[3] = {1, 0, 2};
  JsNurbCurv* line = nullptr;
  EXPECT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  return Revolve(line);
}
JsNurbSurf* Torus() {
  // The circle lies in a plane through the z axis, 3 from it with radius 1, so the tube spans 2 to
  // 4 and never meets the axis.
  JsCircle3Form d = CircleForm({3, 0, 0}, {0, -1, 0}, 1.0);
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkNrbMkCrv(20, 3, &d, 0.0, &c), 0);
  return Revolve(c);
}
// The bilinear patch through the four corners (u fastest).
OwnedSrf Bilinear(JsPoint p00, JsPoint p10, JsPoint p01, JsPoint p11) {
  // With degree 1 and clamped knots both ways the four corners are themselves the control points.
  return OwnedSrf(1, {0, 0, 1, 1}, 1, {0, 0, 1, 1},
                  {p00.x, p00.y, p00.z, p10.x, p10.y, p10.z, p01.x, p01.y, p01.z, p11.x, p11.y, p11.z}, 0);
}

JsPoint At(const JsNurbSurf* s, double u, double v) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(s, u, v, 0, &e), 0);
  return e.pnt;
}

class GeomPrimTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(JkMemTestLiveBlocks(), live); }
  // gtest builds a new fixture for each test, so this count is taken before the body runs.
  // Whatever the body allocates must be freed there or held by a local with a destructor, or
  // TearDown fails.
  const long live = JkMemTestLiveBlocks();
};

}  // namespace

TEST_F(GeomPrimTest, RecognisersAnswerTheFormTheyTest) {
  Srf cyl, cone, sph, tor;
  cyl.s = Cylinder(1.0, 2.0);
  cone.s = Cone();
  sph.s = Sphere(2.0);
  tor.s = Torus();
  struct Case {
    const char* what;
    const JsNurbSurf* s;
    // cylOrCone is 0 for neither, 1 for a cylinder and 2 for a cone; the other two are plain yes
    // or no.
    int cylOrCone, sphere, torus;
  };
  const Case cases[] = {
      {"cylinder", cyl.s, 1, 0, 0},
      {"cone", cone.s, 2, 0, 0},
      {"sphere", sph.s, 0, 1, 0},
      {"torus", tor.s, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No expected answer is negative, so a recogniser that returns success without writing its
    // result is caught.
    int r = -1;
    EXPECT_EQ(JkSrfIsCylOrConeGeom(JgTolPoint, c.s, &r), 0);
    EXPECT_EQ(r, c.cylOrCone);
    r = -1;
    EXPECT_EQ(JkSrfIsSphereGeom(JgTolPoint, c.s, &r), 0);
    EXPECT_EQ(r, c.sphere);
    r = -1;
    EXPECT_EQ(JkSrfIsTorusGeom(JgTolPoint, c.s, &r), 0);
    EXPECT_EQ(r, c.torus);
  }
  int r = -1;
  // A zero tolerance is refused even for a true cylinder, and the -1 in r must be overwritten with
  // 0.
  EXPECT_EQ(JkSrfIsCylOrConeGeom(0.0, cyl.s, &r), 1);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(JkSrfIsSphereGeom(JgTolPoint, nullptr, &r), 1);
  EXPECT_EQ(JkSrfIsTorusGeom(JgTolPoint, tor.s, nullptr), 1);
}

TEST_F(GeomPrimTest, BowtieIsAPatchWhoseNormalTurnsOver) {
  OwnedSrf flat = Bilinear({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
  // The two far corners are exchanged, so the sides cross at (0.5, 0.5). Here x = u + v - 2uv and
  // y = v, which makes the z part of the normal 1 - 2v: +1 at v = 0, -1 at v = 1.
  OwnedSrf folded = Bilinear({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  Srf cyl;
  cyl.s = Cylinder(1.0, 2.0);
  struct Case {
    const char* what;
    const JsNurbSurf* s;
    int bowtie;
  };
  const Case cases[] = {{"flat", &flat.s, 0}, {"closed cylinder", cyl.s, 0}, {"folded", &folded.s, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int b = -1;
    double u = -1, v = -1;
    EXPECT_EQ(JkSrfIsBowtie(c.s, nullptr, &b, &u, &v), 0);
    EXPECT_EQ(b, c.bowtie);
    if (c.bowtie) {
      // The normal vanishes along the whole row v = 0.5, so the test asks only for a place inside
      // the domain.
      EXPECT_GE(u, c.s->uk.t0);
      EXPECT_LE(u, c.s->uk.t1);
      EXPECT_GE(v, c.s->vk.t0);
      EXPECT_LE(v, c.s->vk.t1);
    } else {
      // Without a fold the answer is still written: the start of both ranges, not the -1 set
      // above.
      EXPECT_EQ(u, c.s->uk.t0);
      EXPECT_EQ(v, c.s->vk.t0);
    }
  }
  int b = 0;
  double u = 0, v = 0;
  EXPECT_EQ(JkSrfIsBowtie(nullptr, nullptr, &b, &u, &v), 1);
  EXPECT_EQ(JkSrfIsBowtie(&flat.s, nullptr, nullptr, &u, &v), 1);
}

TEST_F(GeomPrimTest, PlaneFlagOfANet) {
  OwnedSrf flat = Bilinear({0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1});
  // The last corner stands 0.01 off the plane of the other three, so the verdict depends on the
  // tolerance passed.
  OwnedSrf bent = Bilinear({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.01});
  flat.s.planar = bent.s.planar = -1;
  EXPECT_EQ(JkChkLSPlane(JgTolPoint, &flat.s), 0);
  EXPECT_EQ(flat.s.planar, 1);
  EXPECT_EQ(JkChkLSPlane(JgTolPoint, &bent.s), 0);
  EXPECT_EQ(bent.s.planar, 0);
  // Within a tolerance wide enough the bent net is planar.
  EXPECT_EQ(JkChkLSPlane(0.01, &bent.s), 0);
  EXPECT_EQ(bent.s.planar, 1);
  bent.s.planar = -1;
  // Unlike JkChkLSPlane below, this call accepts the negative tolerance: it succeeds and replaces
  // the -1 with a verdict.
  EXPECT_EQ(UpdatePlaneFlag(0, -1.0, &bent.s), 0);
  EXPECT_EQ(bent.s.planar, 0);
  // A bad tolerance leaves the flag.
  EXPECT_EQ(JkChkLSPlane(-1.0, &bent.s), 1);
  EXPECT_EQ(bent.s.planar, 0);
}

TEST_F(GeomPrimTest, Arc3IsA3DArcOnly) {
  JsNurbCurv* arc = Circle3(2.0, {1, 2, 3}, {0, 0, 1});
  JsPoint c{};
  double r = 0;
  // The return value is the answer itself, 1 for an arc and 0 for none, not a status where 0 means
  // success.
  EXPECT_EQ(JkCrvIsArc3(JgTolPoint, arc, &c, 0, &r), 1);
  EXPECT_NEAR(c.x, 1.0, 1e-9);
  EXPECT_NEAR(c.y, 2.0, 1e-9);
  EXPECT_NEAR(c.z, 3.0, 1e-9);
  EXPECT_NEAR(r, 2.0, 1e-9);
  JkCrvFree(&arc);
  double a[3] = {0, 0, 0}, b[3] = {1, 1, 1};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  EXPECT_EQ(JkCrvIsArc3(JgTolPoint, line, nullptr, 0, nullptr), 0);
  JkCrvFree(&line);
  const double circ2[3] = {0, 0, 1};
  JsNurbCurv* c2 = nullptr;
  ASSERT_EQ(JkNrbMkCrv(22, 2, circ2, 0.0, &c2), 0);
  // A full circle, but made in two dimensions, so it does not count.
  EXPECT_EQ(JkCrvIsArc3(JgTolPoint, c2, nullptr, 0, nullptr), 0);
  JkCrvFree(&c2);
}

TEST_F(GeomPrimTest, UvChangeSwapsAndReversesOverTheSameRanges) {
  // Degree 2 by 1 over [0, 2] x [1, 3], not symmetric.
  OwnedSrf s(2, {0, 0, 0, 2, 2, 2}, 1, {1, 1, 3, 3}, {0, 0, 0, 1, 0.5, 0, 2, 0, 0.3, 0, 1, 0, 1, 1.5, 1, 2, 1, 0}, 0);
  // Both ends and one value off the middle: a midpoint maps to itself under reversal and would
  // hide a missing one.
  const double us[3] = {0.0, 0.7, 2.0}, vs[3] = {1.0, 1.4, 3.0};
  struct Case {
    int swap, ru, rv;
  };
  const Case cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.swap << c.ru << c.rv);
    Srf r;
    ASSERT_EQ(JkSrfUvChange(&s.s, c.swap, c.ru, c.rv, &r.s), 0);
    EXPECT_EQ(r.s->dir, s.s.dir);
    // The new ranges: the old ones, exchanged when swapped.
    const JsKnotVec& ou = c.swap ? s.s.vk : s.s.uk;
    const JsKnotVec& ov = c.swap ? s.s.uk : s.s.vk;
    EXPECT_EQ(r.s->uk.t0, ou.t0);
    EXPECT_EQ(r.s->uk.t1, ou.t1);
    EXPECT_EQ(r.s->vk.t0, ov.t0);
    EXPECT_EQ(r.s->vk.t1, ov.t1);
    for (double a : c.swap ? vs : us)
      for (double b : c.swap ? us : vs) {
        // Reversal mirrors a parameter within its new range. With all three flags set, a = 1.4
        // gives nu = 1 + 3 - 1.4 = 2.6 and b = 0.7 gives nv = 0 + 2 - 0.7 = 1.3, so the old
        // surface is evaluated at u = 1.3, v = 2.6.
        const double nu = c.ru ? ou.t0 + ou.t1 - a : a, nv = c.rv ? ov.t0 + ov.t1 - b : b;
        const JsPoint p = At(r.s, a, b);
        const JsPoint q = c.swap ? At(&s.s, nv, nu) : At(&s.s, nu, nv);
        EXPECT_NEAR(p.x, q.x, 1e-12);
        EXPECT_NEAR(p.y, q.y, 1e-12);
        EXPECT_NEAR(p.z, q.z, 1e-12);
      }
  }
  // Any non-null address will do, as it is never followed; it shows that a refused call clears its
  // output.
  JsNurbSurf* out = reinterpret_cast<JsNurbSurf*>(&s);
  EXPECT_EQ(JkSrfUvChange(nullptr, 1, 0, 0, &out), 1);
  EXPECT_EQ(out, nullptr);
}

TEST_F(GeomPrimTest, FrameAndArrays) {
  const JsPoint x{1, 0, 0}, y{0, 0, 1}, z{0, -1, 0}, o{4, 5, 6};
  double f[16] = {};
  ASSERT_EQ(GetCnvrtXform(&x, &y, &z, &o, f), 0);
  // Stored row by row, with the axes as the first three columns and the origin as the fourth:
  // local (0, 1, 0) goes to (4, 5, 7).
  const double want[16] = {1, 0, 0, 4, 0, 0, -1, 5, 0, 1, 0, 6, 0, 0, 0, 1};
  for (int k = 0; k < 16; ++k) EXPECT_EQ(f[k], want[k]) << k;
  EXPECT_EQ(GetCnvrtXform(&x, nullptr, &z, &o, f), 1);

  JsNurbSurf* s = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsNurbSurf), &s), 0);
  *s = JsNurbSurf{};
  s->uk.nknots = 4;
  s->vk.nknots = 6;
  s->ncp = 6;
  s->stride = 4;
  // The first argument selects the record kind, 2 for a surface and 1 for a curve. The array sizes
  // come from the counts set above, here 6 * 4 = 24 control values, so those must be filled in
  // first.
  ASSERT_EQ(AllocNurbKntCP(2, s), 0);
  EXPECT_EQ(s->flags & JK_NRB_SPLIT, JK_NRB_SPLIT);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(s->vk.knots[k], 0.0);
  for (int k = 0; k < 24; ++k) EXPECT_EQ(s->cps[k], 0.0);
  JkSrfFree(&s);  // the fixture counts the blocks back

  JsNurbCurv c{};
  c.kv.nknots = 0;
  c.ncp = 2;
  c.stride = 3;
  // A knot count of zero is refused before anything stays allocated; this record is never freed,
  // so a leftover array would fail the fixture's count.
  EXPECT_EQ(AllocNurbKntCP(1, &c), 1);
  EXPECT_EQ(c.kv.knots, nullptr);
  EXPECT_EQ(AllocNurbKntCP(3, &c), 1);
  EXPECT_EQ(AllocNurbKntCP(1, nullptr), 1);
}
