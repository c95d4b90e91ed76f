// Cylinder segments made, compared and merged, their surfaces, ruling and
// circle images, a curve meeting a line, two planes merged and the rotation
// about an axis through a point.
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GeomCopy.h"
#include "geom/GeomCylSeg.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"

namespace {

// Revolves a vertical line into a cylinder patch, reduces the patch to a segment record and checks
// that record, its merges and the surface rebuilt from it against hand-computed angles and points.
// The image tests go the other way: a 3D line or arc becomes a curve in the surface's (u, v)
// plane, which is evaluated back to 3D or compared in v directly. In these surfaces u runs along
// the height and v is the angle. The last tests need no cylinder and work on plain curves,
// rectangles and matrices.
constexpr double kTol = 1e-6;
constexpr double kPi = M_PI;

// The cylinder of radius r about the z axis (turned about dirZ times the z
// axis) from z = 0 to h over the angles a0..a1 of that turn.
JsNurbSurf* Cyl(double r, double h, double a0, double a1, double dirZ = 1.0, double x0 = 0.0) {
  // The profile runs upwards from z = 0, which makes u = 0 the bottom and u = 1 the top. With dirZ
  // = -1 the same angles turn clockwise seen from +z, so 0..pi covers the half with y below 0.
  const JsPoint p{x0 + r, 0, 0}, q{x0 + r, 0, h};
  JsNurbCurv* profile = nullptr;
  EXPECT_EQ(MakeLine(&p, &q, 3, &profile), 0);
  JsRevDef def{};
  def.origin = {x0, 0, 0};
  def.axis = {0, 0, dirZ};
  def.profile = profile;
  def.a0 = a0;
  def.a1 = a1;
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(6, &def, &s), 0);
  JkCrvFree(&profile);
  // A failed EXPECT does not leave the function, so s can still be null here. The caller owns the
  // returned surface.
  if (s) s->kind = JK_SRF_CYLINDER;
  return s;
}

// Takes over the surface and frees it, so a call can be nested as Seg(Cyl(...)). The record is
// returned by value and is used after the surface is gone.
JsCylSeg Seg(JsNurbSurf* s) {
  JsCylSeg seg{};
  EXPECT_EQ(JkNrb2CylSeg(s, &seg), 0);
  JkSrfFree(&s);
  return seg;
}

// The frame is a 4 x 4 matrix stored row by row, so its z axis is the third column: entries 2, 6
// and 10.
JsPoint Axis(const JsCylSeg& s) { return {s.frame[2], s.frame[6], s.frame[10]}; }

// Goes from the curve parameter to (u, v) and from there to the 3D point, so an image can be
// compared with the curve it came from.
JsPoint EvalUv(const JsNurbSurf* s, const JsNurbCurv* uv, double t) {
  JsEvalCurv ec{};
  EXPECT_EQ(JkCrvEvalGeom(uv, t, 0, 0, &ec), 0);
  JsEvalSurf es{};
  EXPECT_EQ(JkSrfEvalGeom(s, ec.pnt.x, ec.pnt.y, 0, &es), 0);
  return es.pnt;
}

TEST(GeomCylSeg, SegmentOfHalfCylinders) {
  struct Case {
    double a0, a1, dirZ;
    int sense;
  } cases[] = {{0, kPi, 1, kJkCylSenseCcw}, {kPi, 2 * kPi, 1, kJkCylSenseCcw}, {0, kPi, -1, kJkCylSenseCw}};
  for (const Case& c : cases) {
    const JsCylSeg s = Seg(Cyl(1.0, 2.0, c.a0, c.a1, c.dirZ));
    EXPECT_NEAR(s.radius, 1.0, 1e-9);
    EXPECT_NEAR(s.h1 - s.h0, 2.0, 1e-9);
    EXPECT_NEAR(s.angle, kPi, 1e-9);
    EXPECT_EQ(s.sense, c.sense);
    EXPECT_EQ(s.layout, 1);
    // The axis points up even for the patch turned about -z; the direction of that turn shows in
    // the sense instead.
    EXPECT_NEAR(Axis(s).z, 1.0, 1e-12);
  }
  const JsCylSeg full = Seg(Cyl(1.0, 2.0, 0, 2 * kPi));
  EXPECT_NEAR(full.angle, 2 * kPi, 1e-9);
}

TEST(GeomCylSeg, PlaneIsNoCylinder) {
  JsPlaneDef pd{};
  pd.width = pd.height = 1.0;
  pd.frame.m[0][0] = pd.frame.m[1][1] = pd.frame.m[2][2] = 1.0;
  JsNurbSurf* pl = nullptr;
  ASSERT_EQ(JkNrbMkSrf(0, &pd, &pl), 0);
  JsCylSeg seg{};
  EXPECT_EQ(JkNrb2CylSeg(pl, &seg), JK_GEOM_NOT_FOUND);
  JkSrfFree(&pl);
  EXPECT_EQ(JkNrb2CylSeg(nullptr, &seg), 1);
}

TEST(GeomCylSeg, MergeableOnlyOnOneCylinder) {
  const JsCylSeg a = Seg(Cyl(1.0, 2.0, 0, kPi));
  // The first two partners are the other half of the same cylinder, reached by a later start or by
  // the opposite turn. The last two differ in radius (1.5) and in the place of the axis (0.5 along
  // x).
  struct Case {
    JsCylSeg b;
    int mergeable;
  } cases[] = {{Seg(Cyl(1.0, 2.0, kPi, 2 * kPi)), 1},
               {Seg(Cyl(1.0, 2.0, 0, kPi, -1)), 1},
               {Seg(Cyl(1.5, 2.0, kPi, 2 * kPi)), 0},
               {Seg(Cyl(1.0, 2.0, kPi, 2 * kPi, 1, 0.5)), 0}};
  for (const Case& c : cases) {
    int m = -1;
    // Segments that do not fit together are a valid question: the status stays 0 and the answer is
    // in m. Merging such a pair is refused with status 1, as checked below.
    EXPECT_EQ(CylSegChkMrg(kTol, &a, &c.b, 0, &m), 0);
    EXPECT_EQ(m, c.mergeable);
  }
  JsCylSeg out{};
  EXPECT_EQ(CylSegMerge(kTol, &a, &cases[2].b, 0, &out), 1);
}

TEST(GeomCylSeg, MergedExtents) {
  const JsCylSeg a = Seg(Cyl(1.0, 2.0, 0, kPi));
  // The merged range covers both parts and leaves out the largest gap. With 0..pi and 3pi/2..7pi/4
  // the gaps are pi/2 and pi/4, so the result starts at 3pi/2 and sweeps 3pi/2 across angle 0.
  // With 5pi/4..3pi/2 the larger gap lies at the end, so the start stays 0 and the small gap after
  // pi is filled.
  struct Case {
    JsCylSeg b;
    double start, sweep;  // right-handed about +z from +x
  } cases[] = {{Seg(Cyl(1.0, 2.0, kPi, 2 * kPi)), 0.0, 2 * kPi},
               {Seg(Cyl(1.0, 2.0, 0, kPi, -1)), 0.0, 2 * kPi},
               {Seg(Cyl(1.0, 2.0, kPi / 2, 3 * kPi / 2)), 0.0, 3 * kPi / 2},
               {Seg(Cyl(1.0, 2.0, 5 * kPi / 4, 3 * kPi / 2)), 0.0, 3 * kPi / 2},
               {Seg(Cyl(1.0, 2.0, 3 * kPi / 2, 7 * kPi / 4)), 3 * kPi / 2, 3 * kPi / 2}};
  for (const Case& c : cases) {
    JsCylSeg m{};
    ASSERT_EQ(CylSegMerge(kTol, &a, &c.b, 0, &m), 0);
    EXPECT_NEAR(m.angle, c.sweep, 1e-9);
    JsNurbSurf* s = nullptr;
    ASSERT_EQ(JkCylSeg2Nrb(kTol, &m, &s), 0);
    EXPECT_EQ(s->kind, JK_SRF_CYLINDER);
    // The exact comparison works because the table holds the very same expression 2 * kPi.
    EXPECT_EQ(s->vk.closed, c.sweep == 2 * kPi ? 1 : 0);
    JsEvalSurf ev{};
    // The corner at u = 0 and the first v must be the start angle at the bottom; the opposite
    // corner below must be the end angle at the top. Together they fix both the place and the
    // direction of the sweep.
    ASSERT_EQ(JkSrfEvalGeom(s, 0.0, s->vk.t0, 0, &ev), 0);
    EXPECT_NEAR(ev.pnt.x, std::cos(c.start), 1e-9);
    EXPECT_NEAR(ev.pnt.y, std::sin(c.start), 1e-9);
    EXPECT_NEAR(ev.pnt.z, 0.0, 1e-9);
    ASSERT_EQ(JkSrfEvalGeom(s, 1.0, s->vk.t1, 0, &ev), 0);
    EXPECT_NEAR(ev.pnt.x, std::cos(c.start + c.sweep), 1e-9);
    EXPECT_NEAR(ev.pnt.y, std::sin(c.start + c.sweep), 1e-9);
    EXPECT_NEAR(ev.pnt.z, 2.0, 1e-9);
    JkSrfFree(&s);
  }
}

TEST(GeomCylSeg, RulingImages) {
  JsNurbSurf* s = Cyl(1.0, 2.0, 0, 2 * kPi);
  // Cyl sets nothing but the kind, so the test itself states that v closes on itself.
  s->vk.closed = 1;
  JsCylSeg seg{};
  ASSERT_EQ(JkNrb2CylSeg(s, &seg), 0);
  // The ruling at (1, 0) lies on the seam and has two images, at v = 0 and v = 2pi; the one at
  // (-1, 0) has a single image at v = pi. The second line runs downwards, and its image must keep
  // that direction.
  struct Case {
    JsPoint p, q;
    int n;
    double v[2];
  } cases[] = {{{1, 0, 0}, {1, 0, 2}, 2, {0.0, 2 * kPi}}, {{-1, 0, 2}, {-1, 0, 0}, 1, {kPi, 0}}};
  for (const Case& c : cases) {
    JsNurbCurv* line = nullptr;
    ASSERT_EQ(MakeLine(&c.p, &c.q, 3, &line), 0);
    int n = 0;
    JsGeomEnt img[2]{};
    ASSERT_EQ(CylLinePreImg(s, seg.frame, line, kTol, 1, &n, img), 0);
    ASSERT_EQ(n, c.n);
    for (int k = 0; k < n; ++k) {
      EXPECT_EQ(img[k].kind, JK_ENT_UVCURVE);
      const JsPoint a = EvalUv(s, img[k].crv, img[k].crv->kv.t0), b = EvalUv(s, img[k].crv, img[k].crv->kv.t1);
      EXPECT_NEAR(a.x, c.p.x, 1e-9);
      EXPECT_NEAR(a.z, c.p.z, 1e-9);
      EXPECT_NEAR(b.z, c.q.z, 1e-9);
      // Both seam images evaluate to the same 3D points, so the v value itself has to be compared
      // to tell 0 from 2pi.
      EXPECT_NEAR(img[k].crv->box[2], c.v[k], 1e-9);
      JkCrvFree(&img[k].crv);
    }
    JkCrvFree(&line);
  }
  // A line across the rulings is no ruling.
  const JsPoint p{1, 0, 0}, q{0, 1, 2};
  // Both ends lie on the cylinder, but the middle (0.5, 0.5, 1) is about 0.71 from the axis, so
  // testing the ends alone would not be enough.
  JsNurbCurv* slant = nullptr;
  ASSERT_EQ(MakeLine(&p, &q, 3, &slant), 0);
  int n = 0;
  JsGeomEnt img[2]{};
  EXPECT_EQ(CylLinePreImg(s, seg.frame, slant, kTol, 1, &n, img), 1);
  EXPECT_EQ(n, 0);
  JkCrvFree(&slant);
  JkSrfFree(&s);
}

TEST(GeomCylSeg, CircleImages) {
  JsNurbSurf* s = Cyl(1.0, 2.0, 0, 2 * kPi);
  s->vk.closed = 1;
  JsCylSeg seg{};
  ASSERT_EQ(JkNrb2CylSeg(s, &seg), 0);
  struct Case {
    double a0, a1, z;
    double v0, v1;  // the image's angular ends
  } cases[] = {{0, kPi, 1.0, 0, kPi}, {kPi, 2 * kPi, 2.0, kPi, 2 * kPi}, {0, 2 * kPi, 0.5, 0, 2 * kPi}};
  for (const Case& c : cases) {
    // The last column of the placement lifts the circle to height z. On a cylinder of height 2 its
    // image then has u = z / 2, for example 0.25 for z = 0.5.
    const JsArc3Form f{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, c.z}, {0, 0, 0, 1}}, 1.0, c.a0, c.a1};
    JsNurbCurv* arc = nullptr;
    ASSERT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &arc), 0);
    int n = 0;
    JsGeomEnt img[2]{};
    ASSERT_EQ(CylSegCirPreImg(kTol, s, &seg, arc, &n, img), 0);
    // A whole circle also gives one image, running from v = 0 to 2pi without a split at the seam.
    ASSERT_EQ(n, 1);
    JsEvalCurv e0{}, e1{};
    ASSERT_EQ(JkCrvEvalGeom(img[0].crv, img[0].crv->kv.t0, 0, 1, &e0), 0);
    ASSERT_EQ(JkCrvEvalGeom(img[0].crv, img[0].crv->kv.t1, 0, 0, &e1), 0);
    EXPECT_NEAR(e0.pnt.y, c.v0, 1e-9);
    EXPECT_NEAR(e1.pnt.y, c.v1, 1e-9);
    EXPECT_NEAR(e0.pnt.x, c.z / 2.0, 1e-9);
    JkCrvFree(&img[0].crv);
    JkCrvFree(&arc);
  }
  // A circle of another radius is not on the surface.
  const JsArc3Form f{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 1}}, 2.0, 0, kPi};
  JsNurbCurv* arc = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &arc), 0);
  int n = 0;
  JsGeomEnt img[2]{};
  EXPECT_EQ(CylSegCirPreImg(kTol, s, &seg, arc, &n, img), JK_GEOM_NOT_FOUND);
  JkCrvFree(&arc);
  JkSrfFree(&s);
}

TEST(GeomCylSeg, CurveMeetsLine) {
  const JsArc3Form f{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1.0, 0, kPi};
  JsNurbCurv* arc = nullptr;
  ASSERT_EQ(JkNrbMkCrv(21, 3, &f, 0.0, &arc), 0);
  const JsPoint up{0, 0, 1};
  // The line runs along z through the point, so the point's own height does not matter: (0, 1, 5)
  // meets the arc at (0, 1, 0). The point (0, -1, 0) is on the full circle but not on this upper
  // half, so nothing is found.
  struct Case {
    JsPoint pnt;
    int st;
  } cases[] = {{{0, 1, 5}, 0}, {{-1, 0, -3}, 0}, {{0, -1, 0}, JK_GEOM_NOT_FOUND}};
  for (const Case& c : cases) {
    double t = -1.0;
    ASSERT_EQ(Calc3dConParam(arc, &up, &c.pnt, kTol, &t), c.st);
    if (c.st != 0) continue;
    JsEvalCurv ev{};
    ASSERT_EQ(JkCrvEvalGeom(arc, t, 0, 0, &ev), 0);
    // Just x and y are compared, since the meeting point may lie anywhere along z from the given
    // point.
    EXPECT_NEAR(ev.pnt.x, c.pnt.x, 1e-7);
    EXPECT_NEAR(ev.pnt.y, c.pnt.y, 1e-7);
  }
  const JsPoint zero{0, 0, 0}, p{0, 1, 0};
  double t = 0.0;
  EXPECT_EQ(Calc3dConParam(arc, &zero, &p, kTol, &t), 1);
  JkCrvFree(&arc);
}

JsPlaneDef Plane(JsPoint o, JsPoint x, JsPoint y, double w, double h) {
  JsPlaneDef p{};
  p.width = w;
  p.height = h;
  // Each row holds one coordinate of x, y and the origin, which go to columns 0, 1 and 3 of the
  // placement.
  const double c[3][3] = {{x.x, y.x, o.x}, {x.y, y.y, o.y}, {x.z, y.z, o.z}};
  for (int i = 0; i < 3; ++i) {
    p.frame.m[i][0] = c[i][0];
    p.frame.m[i][1] = c[i][1];
    p.frame.m[i][3] = c[i][2];
  }
  return p;
}

TEST(GeomCylSeg, PlanesMerge) {
  const JsPlaneDef a = Plane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1);
  // The result is the rectangle around both parts, in the axes of the first. The second partner
  // covers x from -1 to 0 and y from -2 to -1 with its axes swapped, which gives origin (-1, -2),
  // width 2 and height 3 although the parts do not touch. A parallel plane one unit higher and an
  // x axis leaning out of the plane by 0.01 both answer 2.
  struct Case {
    JsPlaneDef b;
    int st;
    double ox, oy, w, h;
  } cases[] = {{Plane({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1, 1), 0, 0, 0, 2, 1},
               {Plane({-1, -2, 0}, {0, 1, 0}, {1, 0, 0}, 1, 1), 0, -1, -2, 2, 3},
               {Plane({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 1, 1), 2, 0, 0, 0, 0},
               {Plane({1, 0, 0}, {1, 0, 0.01}, {0, 1, 0}, 1, 1), 2, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    JsPlaneDef m{};
    ASSERT_EQ(JkPlaneMerge(kTol, 1e-12, &a, &c.b, &m), c.st);
    if (c.st != 0) continue;
    EXPECT_NEAR(m.frame.m[0][3], c.ox, 1e-12);
    EXPECT_NEAR(m.frame.m[1][3], c.oy, 1e-12);
    EXPECT_NEAR(m.width, c.w, 1e-12);
    EXPECT_NEAR(m.height, c.h, 1e-12);
  }
}

TEST(GeomCylSeg, RotationAboutAxisThroughPoint) {
  // The offset (1, 0) from the centre turns to (0, 1), so the point lands at (1, 1, 5). A turn
  // about the origin would give (0, 2, 5), so this also checks the translation in entries 3, 7 and
  // 11. The axis has length 2 to show that it need not be a unit vector.
  const JsPoint c{1, 0, 0}, z{0, 0, 2}, p{2, 0, 5};
  double m[16];
  ASSERT_EQ(JkMat4Rotate(&c, &z, kPi / 2, m), 0);
  const double x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
  const double y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
  const double w = m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11];
  EXPECT_NEAR(x, 1.0, 1e-12);
  EXPECT_NEAR(y, 1.0, 1e-12);
  EXPECT_NEAR(w, 5.0, 1e-12);
  const JsPoint zero{0, 0, 0};
  EXPECT_EQ(JkMat4Rotate(&c, &zero, 1.0, m), 1);
}

}  // namespace
