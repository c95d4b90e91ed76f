// Surface sampling for facetting: the adaptive grid within a chordal
// tolerance, the grid of points and normals (at a pole too) and the
// refusals.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "geom/GeomSrfSample.h"
#include "GeomTestUtil.h"

using namespace geomtest;

namespace {
struct Samples {
  double* s = nullptr;
  ~Samples() {
    if (s) JkMemFree(&s);
  }
};
JsPoint At(const JsNurbSurf* srf, double u, double v) {
  JsEvalSurf e{};
  EXPECT_EQ(JkSrfEvalGeom(srf, u, v, 0, &e), 0);
  return e.pnt;
}
}  // namespace

TEST(GeomSrfSample, PlaneKeepsTheGivenValuesInsideTheBoxWithItsEnds) {
  OwnedSrf plane(1, {0, 0, 4, 4}, 1, {0, 0, 2, 2}, {0, 0, 0, 4, 0, 0, 0, 2, 0, 4, 2, 0}, 0);
  const JsPoint2 bnd[4] = {{1, 0.5}, {3, 0.5}, {3, 1.5}, {1, 1.5}};
  const double us[] = {0.0, 2.0, 2.5, 3.5}, vs[] = {1.0};
  for (int refine : {0, 1, static_cast<int>(kSrfSampleRefineTri)}) {
    int rows = 0, cols = 0;
    Samples out;
    ASSERT_EQ(SrfMeshSample(&plane.s, 4, bnd, 4, us, 1, vs, 1e-3, nullptr, nullptr, 0.0, refine, &rows, &cols, &out.s),
              0);
    ASSERT_EQ(cols, 4) << refine;  // 1 (end), 2, 2.5, 3 (end); 0 and 3.5 lie outside
    ASSERT_EQ(rows, 3) << refine;  // 0.5, 1, 1.5
    const double wantU[] = {1.0, 2.0, 2.5, 3.0}, wantV[] = {0.5, 1.0, 1.5};
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < cols; ++i) {
        const double* s = out.s + (j * cols + i) * kSrfSampleStride;
        EXPECT_EQ(s[0], wantU[i]);
        EXPECT_EQ(s[1], wantV[j]);
        EXPECT_NEAR(s[2], wantU[i], 1e-15);
        EXPECT_NEAR(s[3], wantV[j], 1e-15);
        EXPECT_EQ(s[7], 1.0);
      }
  }
}

TEST(GeomSrfSample, CylinderIsRefinedUntilEveryChordMiddleIsWithinTolerance) {
  JsNurbSurf* cyl = Cylinder(1.0, 2.0);
  const double u0 = cyl->uk.t0, u1 = cyl->uk.t1, v0 = cyl->vk.t0, v1 = cyl->vk.t1;
  const JsPoint2 bnd[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const double tol = 1e-3;
  int rows = 0, cols = 0;
  Samples out;
  ASSERT_EQ(SrfMeshSample(cyl, 4, bnd, 0, nullptr, 0, nullptr, tol, nullptr, nullptr, 0.0, 1, &rows, &cols, &out.s), 0);
  // One direction runs round the axis (refined), the other along it (a
  // straight line: its two ends only).
  EXPECT_EQ(std::min(rows, cols), 2);
  EXPECT_GT(std::max(rows, cols), 2);
  auto sample = [&](int i, int j) { return out.s + (j * cols + i) * kSrfSampleStride; };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i)
      for (int along = 0; along < 2; ++along) {
        if ((along == 0 && i + 1 >= cols) || (along == 1 && j + 1 >= rows)) continue;
        const double* a = sample(i, j);
        const double* b = along == 0 ? sample(i + 1, j) : sample(i, j + 1);
        const JsPoint mid = At(cyl, 0.5 * (a[0] + b[0]), 0.5 * (a[1] + b[1]));
        const JsPoint chord{(a[2] + b[2]) / 2, (a[3] + b[3]) / 2, (a[4] + b[4]) / 2};
        EXPECT_LE(Dist(mid, chord), tol) << i << " " << j << " " << along;
        EXPECT_GT(along == 0 ? b[0] - a[0] : b[1] - a[1], 0.0);
      }
  JkSrfFree(cyl);
}

// The triangle rule on a sphere: every cell, cut by either diagonal, lies
// within the tolerance at the middles of its sides, its diagonals and its
// triangles, and each knot span of the sphere is cut into equal parts.
TEST(GeomSrfSample, SphereCellsHoldTheToleranceAsTriangles) {
  JsNurbSurf* sph = Sphere(1.0);
  const double u0 = sph->uk.t0, u1 = sph->uk.t1, v0 = sph->vk.t0, v1 = sph->vk.t1;
  const JsPoint2 bnd[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const double us[] = {kPi / 2}, vs[] = {kPi / 2, kPi, 3 * kPi / 2};
  for (double tol : {1e-2, 1e-3}) {
    SCOPED_TRACE(tol);
    int rows = 0, cols = 0;
    Samples out;
    ASSERT_EQ(
        SrfMeshSample(sph, 4, bnd, 1, us, 3, vs, tol, nullptr, nullptr, 0.0, kSrfSampleRefineTri, &rows, &cols, &out.s),
        0);
    ASSERT_EQ((cols - 1) % 2, 0);
    ASSERT_EQ((rows - 1) % 4, 0);
    auto S = [&](int i, int j) { return out.s + (j * cols + i) * kSrfSampleStride; };
    auto P = [&](int i, int j) { return JsPoint{S(i, j)[2], S(i, j)[3], S(i, j)[4]}; };
    for (int i = 0; i + 1 < cols; ++i) EXPECT_NEAR(S(i + 1, 0)[0] - S(i, 0)[0], kPi / (cols - 1), 1e-12) << i;
    for (int j = 0; j + 1 < rows; ++j) EXPECT_NEAR(S(0, j + 1)[1] - S(0, j)[1], 2 * kPi / (rows - 1), 1e-12) << j;
    double worst = 0;
    auto off = [&](double u, double v, std::initializer_list<JsPoint> pts) {
      JsPoint c{0, 0, 0};
      for (const JsPoint& p : pts) c = {c.x + p.x / pts.size(), c.y + p.y / pts.size(), c.z + p.z / pts.size()};
      worst = std::max(worst, Dist(At(sph, u, v), c));
    };
    for (int j = 0; j + 1 < rows; ++j)
      for (int i = 0; i + 1 < cols; ++i) {
        const double a0 = S(i, j)[0], a1 = S(i + 1, j)[0], b0 = S(i, j)[1], b1 = S(i, j + 1)[1];
        const JsPoint a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), d = P(i, j + 1);
        off((a0 + a1) / 2, b0, {a, b});
        off(a0, (b0 + b1) / 2, {a, d});
        off((a0 + a1) / 2, (b0 + b1) / 2, {a, c});
        off((a0 + a1) / 2, (b0 + b1) / 2, {b, d});
        off((a0 + 2 * a1) / 3, (2 * b0 + b1) / 3, {a, b, c});
        off((2 * a0 + a1) / 3, (b0 + 2 * b1) / 3, {a, c, d});
        off((2 * a0 + a1) / 3, (2 * b0 + b1) / 3, {a, b, d});
        off((a0 + 2 * a1) / 3, (b0 + 2 * b1) / 3, {b, c, d});
      }
    EXPECT_LE(worst, tol);
  }
  JkSrfFree(sph);
}

TEST(GeomSrfSample, GridNormalsAreDefinedAtThePoles) {
  JsNurbSurf* sph = Sphere(2.0);
  const double us[3] = {sph->uk.t0, 0.5 * (sph->uk.t0 + sph->uk.t1), sph->uk.t1};
  const double vs[3] = {sph->vk.t0, 0.5 * (sph->vk.t0 + sph->vk.t1), sph->vk.t1};
  JsPoint pts[9], nrms[9];
  ASSERT_EQ(EvSurfGridNorm(sph, 3, us, 3, vs, pts, nrms), 0);
  for (int k = 0; k < 9; ++k) {
    const double dot = (nrms[k].x * pts[k].x + nrms[k].y * pts[k].y + nrms[k].z * pts[k].z) / 2.0;
    EXPECT_NEAR(std::fabs(dot), 1.0, 1e-6) << k;
  }
  JkSrfFree(sph);
}

TEST(GeomSrfSample, BadArgumentsAreRefusedWithNothingMade) {
  OwnedSrf plane(1, {0, 0, 1, 1}, 1, {0, 0, 1, 1}, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, 0);
  const JsPoint2 inside[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const JsPoint2 outside[4] = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
  struct Case {
    const char* what;
    int nBnd;
    const JsPoint2* bnd;
    double tol;
  } cases[] = {
      {"two boundary points", 2, inside, 1e-3},
      {"zero tolerance", 4, inside, 0.0},
      {"box past the surface", 4, outside, 1e-3},
  };
  for (const Case& c : cases) {
    int rows = 9, cols = 9;
    double* s = reinterpret_cast<double*>(&rows);
    EXPECT_EQ(SrfMeshSample(&plane.s, c.nBnd, c.bnd, 0, nullptr, 0, nullptr, c.tol, nullptr, nullptr, 0.0, 1, &rows,
                            &cols, &s),
              1)
        << c.what;
    EXPECT_EQ(rows, 0) << c.what;
    EXPECT_EQ(cols, 0) << c.what;
    EXPECT_EQ(s, nullptr) << c.what;
  }
  JsPoint p[1], n[1];
  const double u[1] = {0.5};
  EXPECT_EQ(EvSurfGridNorm(&plane.s, 0, u, 1, u, p, n), 1);
  const double far[1] = {5.0};
  EXPECT_EQ(EvSurfGridNorm(&plane.s, 1, far, 1, u, p, n), 1);
}
