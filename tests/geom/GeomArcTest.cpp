// Arc angles, the soft-arc factor, exact arc and circle boxes, end-condition
// blends, the stretch similarity, entity boxes and surface primitives.
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GeomArc.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomXform.h"

namespace {

TEST(GeomArc, AngleOfTwoPoints) {
  struct Case {
    double p0[2], p1[2];
    double want;
  };
  // The angle is measured from p0 to p1, counterclockwise from +x, as a value from 0 up to 2pi:
  // (0, -4) gives 1.5pi, not -pi/2. Equal points and NaN answer 0. The 1e-300 case still needs its
  // true direction, although the squares of such numbers underflow to 0.
  const Case cases[] = {
      {{0, 0}, {2, 0}, 0.0},          {{1, 1}, {1, 3}, M_PI / 2},
      {{0, 0}, {-1, 0}, M_PI},        {{0, 0}, {0, -4}, 1.5 * M_PI},
      {{0, 0}, {1, -1}, 1.75 * M_PI}, {{2, 2}, {2, 2}, 0.0},
      {{0, 0}, {NAN, 1}, 0.0},        {{0, 0}, {1e-300, -1e-300}, 1.75 * M_PI},
  };
  for (const Case& c : cases) EXPECT_NEAR(GetAnglePts(c.p0, c.p1), c.want, 1e-15) << c.p1[0] << " " << c.p1[1];
  const double p[2] = {1, 1};
  EXPECT_EQ(GetAnglePts(nullptr, p), 0.0);
  EXPECT_EQ(GetAnglePts(p, nullptr), 0.0);
  // Just below the x axis, where adding 2pi rounds to 2pi itself: 0.
  const double o[2] = {0, 0}, q[2] = {1, -1e-17};
  EXPECT_EQ(GetAnglePts(o, q), 0.0);
}

TEST(GeomArc, AnglesNormalised) {
  struct Case {
    double a0, a1;
    double w0, w1;
  };
  const double t = 2 * M_PI;
  // The start is brought into one turn from 0 and the end is placed at or after it: 3pi and pi/2
  // become pi and pi/2 + 2pi = 2.5pi. An empty sweep (1, 1) stays empty and a full turn (1, 1 +
  // 2pi) stays full.
  const Case cases[] = {
      {0, M_PI, 0, M_PI}, {-M_PI / 2, M_PI / 2, 1.5 * M_PI, 2.5 * M_PI}, {1, 1 + t, 1, 1 + t},
      {1, 1, 1, 1},       {3 * M_PI, M_PI / 2, M_PI, 2.5 * M_PI},        {0, -M_PI / 2, 0, 1.5 * M_PI}};
  for (const Case& c : cases) {
    double a0 = c.a0, a1 = c.a1;
    ASSERT_EQ(JkAngArcVer(&a0, &a1), 0);
    EXPECT_NEAR(a0, c.w0, 1e-12) << c.a0 << " " << c.a1;
    EXPECT_NEAR(a1, c.w1, 1e-12) << c.a0 << " " << c.a1;
  }
  double a = NAN, b = 0;
  EXPECT_EQ(JkAngArcVer(&a, &b), 1);
  EXPECT_EQ(JkAngArcVer(nullptr, &b), 1);
}

// The factor falls linearly from 1.12 at 0 to 1.06 at pi, so pi/2 gives the middle, 1.09. Spans
// outside that range take the nearer end value, and NaN takes 1.12.
TEST(GeomArc, SoftFactorFallsFromZeroToPi) {
  struct Case {
    double span;
    double factor;
  };
  for (const Case c :
       {Case{0, 1.12}, Case{-1, 1.12}, Case{M_PI / 2, 1.09}, Case{M_PI, 1.06}, Case{4, 1.06}, Case{NAN, 1.12}})
    EXPECT_NEAR(JkSoftArcFactor(c.span), c.factor, 1e-12) << c.span;
}

TEST(GeomArc, ExactBoxesOfArcsAndCircles) {
  struct Case {
    // Radius, start angle, end angle, then the centre's x and y.
    double arc[5];
    double box[4];
  };
  // Where an arc crosses an axis direction the box must reach the full radius, not just the end
  // points. The second arc passes angle 0, so its high x is 2 while both ends have x = sqrt(2).
  // The last arc crosses no axis direction, and its ends alone give the box.
  const Case cases[] = {{{2, 0, M_PI / 2, 1, 1}, {1, 3, 1, 3}},
                        {{2, -M_PI / 4, M_PI / 4, 0, 0}, {std::sqrt(2.0), 2, -std::sqrt(2.0), std::sqrt(2.0)}},
                        {{1, M_PI / 2, 2 * M_PI, 0, 0}, {-1, 1, -1, 1}},
                        {{1, 0.1, 0.2, 0, 0}, {std::cos(0.2), std::cos(0.1), std::sin(0.1), std::sin(0.2)}}};
  for (const Case& c : cases) {
    double box[4];
    ASSERT_EQ(JkArc2FitBox(c.arc, box), 0);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(box[k], c.box[k], 1e-12) << c.arc[1] << " " << k;
  }
  const double cir[3] = {1, 2, 3};
  double box[4];
  ASSERT_EQ(JkCircle2FitBox(cir, box), 0);
  // Centre plus and minus radius: 1 - 3, 1 + 3, 2 - 3, 2 + 3. These are exact in doubles, so they
  // are compared without a tolerance.
  const double want[4] = {-2, 4, -1, 5};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(box[k], want[k]);
  const double bad[3] = {0, 0, -1};
  EXPECT_EQ(JkCircle2FitBox(bad, box), 1);
}

TEST(GeomArc, BlendMeetsItsEndConditions) {
  // The leading number matches the conditions checked at that end: with 3 the point and the first
  // and second derivatives, with 2 the point and the first derivative only.
  JsBlendCond s{3, {0, 0, 0}, {3, 0, 0}, {0, 6, 0}};
  JsBlendCond e{2, {2, 1, 0}, {0, 3, 0}, {0, 0, 0}};
  for (const int order : {6, 7}) {
    JsNurbCurv c{};
    ASSERT_EQ(JkBlendCrvMk(&s, &e, nullptr, 2, order, 0, &c), 0);
    EXPECT_EQ(c.kv.degree, order - 1);
    EXPECT_EQ(c.stride, 2);
    JsEvalCurv a{}, b{};
    ASSERT_EQ(JkCrvEvalGeom(&c, 0.0, 2, 0, &a), 0);
    ASSERT_EQ(JkCrvEvalGeom(&c, 1.0, 2, 0, &b), 0);
    EXPECT_NEAR(a.pnt.x, 0.0, 1e-12);
    EXPECT_NEAR(a.deriv[0].x, 3.0, 1e-12) << order;
    EXPECT_NEAR(a.deriv[1].y, 6.0, 1e-12) << order;
    EXPECT_NEAR(b.pnt.x, 2.0, 1e-12);
    EXPECT_NEAR(b.pnt.y, 1.0, 1e-12);
    EXPECT_NEAR(b.deriv[0].y, 3.0, 1e-12) << order;
    // The curve record is a local variable, but the call gave it arrays, which have to be released
    // on each pass.
    JkCrvPurge(&c);
  }
  JsNurbCurv c{};
  // Order 5 is refused for these conditions, while 6 and 7 were accepted above; the next call
  // fails for its dimension of 4.
  EXPECT_EQ(JkBlendCrvMk(&s, &e, nullptr, 2, 5, 0, &c), 1);
  EXPECT_EQ(JkBlendCrvMk(&s, &e, nullptr, 4, 6, 0, &c), 1);
}

TEST(GeomArc, StretchMatrixKeepsOneEndAndMovesTheOther) {
  struct Case {
    double fixed[3], moving[3], d[3];
  };
  // The first case takes (1, 0, 0) to (1, 1, 0), a turn of 45 degrees with scale sqrt(2). The
  // second turns the direction from +x to -x, where the cross product of old and new direction is
  // zero and gives no rotation axis.
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{1, 2, 3}, {2, 2, 3}, {-2, 0, 0}}, {{0, 0, 0}, {0, 0, 2}, {1, 1, 1}}};
  for (const Case& c : cases) {
    double m4[16];
    ASSERT_EQ(JkMatStrch(3, c.fixed, c.moving, c.d, m4), 0);
    const JsPoint f{c.fixed[0], c.fixed[1], c.fixed[2]}, mv{c.moving[0], c.moving[1], c.moving[2]};
    JsPoint fo{}, mo{};
    ASSERT_EQ(JkXformPnt(m4, &f, &fo), 0);
    ASSERT_EQ(JkXformPnt(m4, &mv, &mo), 0);
    EXPECT_NEAR(fo.x, f.x, 1e-12);
    EXPECT_NEAR(fo.y, f.y, 1e-12);
    EXPECT_NEAR(fo.z, f.z, 1e-12);
    EXPECT_NEAR(mo.x, mv.x + c.d[0], 1e-12);
    EXPECT_NEAR(mo.y, mv.y + c.d[1], 1e-12);
    EXPECT_NEAR(mo.z, mv.z + c.d[2], 1e-12);
  }
  const double p[3] = {1, 1, 1}, back[3] = {-0.0, 0, 0}, undo[3] = {-1, -1, -1};
  double m4[16];
  // The fixed and the moving point coincide, so there is no direction to turn or length to scale.
  EXPECT_EQ(JkMatStrch(3, p, p, back, m4), 1);
  const double q[3] = {2, 2, 2};
  // q + undo = (1, 1, 1) lands on the fixed point, which would need a scale of 0.
  EXPECT_EQ(JkMatStrch(3, p, q, undo, m4), 1);
}

TEST(GeomArc, EntityBoxIsTheCurvesExtent) {
  JsCrvPrim p{};
  p.kind = JK_CPRIM_CIRCLE;
  p.dim = 3;
  p.centre = JsPoint{1, 0, 0};
  p.normal = JsPoint{0, 0, 1};
  p.xdir = JsPoint{1, 0, 0};
  p.radius = 2;
  // a0 keeps its 0 from the initialisation, so the angles span the full circle.
  p.a1 = 2 * M_PI;
  JsGeomEnt g{};
  g.kind = 1;
  ASSERT_EQ(JkNrbPrim2Crv(&p, &g.crv), 0);
  double box[6];
  ASSERT_EQ(GetGeomBndBox(&g, box), 0);
  const double want[6] = {-1, 3, -2, 2, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(box[k], want[k], 1e-9) << k;
  JkCrvFree(&g.crv);
  // A zeroed entity has kind 0 and must be refused, not answered with an empty box.
  JsGeomEnt none{};
  EXPECT_EQ(GetGeomBndBox(&none, box), 1);
}

// A bilinear patch in the plane z = 1 over borrowed arrays.
struct PlanePatch {
  double uk[4] = {0, 0, 1, 1}, vk[4] = {0, 0, 1, 1};
  // The points run along u first: x goes from 0 to 2, then the second row follows at y = 3. All
  // four have z = 1.
  double cps[12] = {0, 0, 1, 2, 0, 1, 0, 3, 1, 2, 3, 1};
  JsNurbSurf s{};
  PlanePatch() {
    s.kind = 1;
    // The arrays are members of this object, so the record is marked as not owning them.
    s.flags = JK_NRB_BORROWED;
    s.dir = 1;
    s.uk = JsKnotVec{0, 1, 4, 0.0, 1.0, uk};
    s.vk = JsKnotVec{0, 1, 4, 0.0, 1.0, vk};
    s.stride = 3;
    s.ncp = 4;
    s.cps = cps;
  }
  // A copied record would still point at the arrays of the object it was copied from, so copying
  // is ruled out.
  PlanePatch(const PlanePatch&) = delete;
  PlanePatch& operator=(const PlanePatch&) = delete;
};

TEST(GeomArc, PlaneSurfaceIsPrimitiveTypeZero) {
  PlanePatch patch;
  JsNurbSurf& s = patch.s;
  JsSrfPrim* prim = nullptr;
  ASSERT_EQ(JkNrb2SrfPrim(&s, &prim), 0);
  ASSERT_NE(prim, nullptr);
  EXPECT_EQ(prim->type, 0);
  EXPECT_EQ(prim->kind, JK_PRIM_PLANE);
  EXPECT_NEAR(prim->frame[10], 1.0, 1e-12);  // the normal along z
  EXPECT_NEAR(prim->frame[11], 1.0, 1e-12);  // the origin in z = 1
  ASSERT_EQ(FreeSrfPrim(&prim), 0);
  EXPECT_EQ(prim, nullptr);
  // The record borrows this array, so the write changes the surface itself: one corner rises from
  // z = 1 to z = 5 and leaves the plane of the other three.
  patch.cps[2] = 5;  // no longer planar
  EXPECT_EQ(JkNrb2SrfPrim(&s, &prim), JK_GEOM_NOT_FOUND);
  EXPECT_EQ(prim, nullptr);
}

TEST(GeomArc, PrimitiveFormWordsAndPurge) {
  PlanePatch patch;
  JsNurbSurf& s = patch.s;
  struct Case {
    int form, st;
    bool made;
  };
  // Only the forms 0 and 1 are accepted; a refused form must also replace the preset pointer with
  // null.
  const Case cases[] = {{0, 0, true}, {1, 0, true}, {2, 1, false}, {-1, 1, false}};
  for (const Case& c : cases) {
    JsSrfPrim* prim = reinterpret_cast<JsSrfPrim*>(&s);  // not null before the call
    EXPECT_EQ(JkNrb2SrfPrim(&s, c.form, &prim), c.st) << c.form;
    EXPECT_EQ(prim != nullptr, c.made) << c.form;
    if (prim) {
      EXPECT_EQ(prim->kind, JK_PRIM_PLANE);
    }
    // Called for the refused forms too, so the purge has to accept a null primitive and answer 0.
    EXPECT_EQ(JkSrfPrimPurge(&prim), 0);
    EXPECT_EQ(prim, nullptr);
  }
}

}  // namespace

TEST(GeomArc, ArcDivisionByTheChordTolerance) {
  const double kPi = std::acos(-1.0);
  double step = 0;
  // A quarter of r 1 halved until the sagitta is within 0.02: pi/8.
  ASSERT_EQ(JkArc2BinDiv(1.0, kPi / 2, 0.02, &step), 0);
  // The sagitta is r * (1 - cos(step / 2)). A step of pi/2 gives 0.293, pi/4 gives 0.076 and pi/8
  // gives 0.0192, the first within 0.02.
  EXPECT_DOUBLE_EQ(step, kPi / 8);
  ASSERT_EQ(JkArc2BinDiv(1.0, -kPi / 2, 2.0, &step), 0);
  // The sweep was negative, but the step comes back as a positive size.
  EXPECT_DOUBLE_EQ(step, kPi / 2);  // the whole sweep already fits
  for (double bad : {0.0, -1.0, std::nan("")}) {
    EXPECT_EQ(JkArc2BinDiv(bad, 1.0, 0.1, &step), 1);
    if (bad != -1.0) {  // a sweep counts by its size
      EXPECT_EQ(JkArc2BinDiv(1.0, bad, 0.1, &step), 1);
    }
    EXPECT_EQ(JkArc2BinDiv(1.0, 1.0, bad, &step), 1);
  }
  EXPECT_EQ(JkArc2BinDiv(1.0, 1.0, 0.1, nullptr), 1);
  const double c[2] = {1.0, 2.0};
  // Room for five points as x, y pairs; the call is given the capacity in points, not in doubles.
  double pts[2 * 5] = {};
  int n = 0;
  ASSERT_EQ(JkArc2DivPnts(c, 2.0, 0.0, kPi / 2, kPi / 8, 5, pts, &n), 0);
  // A sweep of pi/2 in steps of pi/8 is 4 segments, and both ends are stored, so 5 points.
  ASSERT_EQ(n, 5);
  EXPECT_DOUBLE_EQ(pts[0], 3.0);
  EXPECT_DOUBLE_EQ(pts[1], 2.0);
  // The last point is the centre plus (0, 2), that is (1, 4). Its x needs a tolerance because the
  // cosine of the rounded pi/2 is not exactly 0.
  EXPECT_NEAR(pts[8], 1.0, 1e-15);
  EXPECT_DOUBLE_EQ(pts[9], 4.0);
  EXPECT_NEAR(pts[3], 2.0 + 2.0 * std::sin(kPi / 8), 1e-15);
  // Too many points for the buffer, a bad step: nothing written.
  pts[0] = -7.0;
  // Half a turn in steps of pi/8 is 8 segments and needs 9 points, more than the 5 allowed.
  EXPECT_EQ(JkArc2DivPnts(c, 2.0, 0.0, kPi, kPi / 8, 5, pts, &n), 1);
  EXPECT_EQ(JkArc2DivPnts(c, 2.0, 0.0, kPi, 0.0, 5, pts, &n), 1);
  EXPECT_EQ(pts[0], -7.0);
  // A sweep of 0 is one segment.
  ASSERT_EQ(JkArc2DivPnts(c, 2.0, 1.0, 1.0, 0.1, 5, pts, &n), 0);
  // The one segment still has two ends, which here are the same point.
  EXPECT_EQ(n, 2);
}
