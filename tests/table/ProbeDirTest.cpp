// The probe directions of the face-direction rays (FcDirProbeDir, also
// JkPtDirPerturb).
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GeomXform.h"
#include "query/ProbeDir.h"

namespace {

// Component of a along frame axis 0, 1 or 2. An axis is read with a stride of four, so axis 2 is
// f[2], f[6], f[10].
double Dot(const JsPoint& a, const double* f, int axis) {
  return a.x * f[axis] + a.y * f[4 + axis] + a.z * f[8 + axis];
}

}  // namespace

TEST(ProbeDir, RowsMappedIntoTheFrameOfTheDirection) {
  struct Row {
    int k;
    double c[3];
  };
  const Row rows[] = {
      {0, {0.441836, -0.635377, 0.633307}},  {1, {-0.373487, 0.0599717, 0.925695}},
      {2, {-0.62895, 0.284265, 0.723612}},   {3, {-0.872661, 0.20936, 0.441171}},
      {8, {0.932922, -0.358968, 0.0282517}}, {11, {-0.967165, -0.0717734, 0.243804}},
      {19, {0.160304, -0.634501, 0.756116}},
  };
  // dir has length 5 on purpose: the results must still come out as unit vectors.
  const JsPoint origin{1, 2, 3}, dir{0, 3, 4};
  double f[16];
  ASSERT_EQ(JkPtDir2Frame(&origin, &dir, f), 0);
  for (const Row& r : rows) {
    JsPoint out{}, alias{};
    ASSERT_EQ(FcDirProbeDir(r.k, origin, dir, &out), 0) << r.k;
    ASSERT_EQ(JkPtDirPerturb(r.k, origin, dir, &alias), 0) << r.k;
    EXPECT_EQ(alias.x, out.x);
    EXPECT_EQ(alias.y, out.y);
    EXPECT_EQ(alias.z, out.z);
    // The literals are rounded and not exactly of unit length, so they are normalised first;
    // otherwise the 1e-15 tolerance could not be met.
    const double len = std::sqrt(r.c[0] * r.c[0] + r.c[1] * r.c[1] + r.c[2] * r.c[2]);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(Dot(out, f, axis), r.c[axis] / len, 1e-15) << r.k;
  }
  for (int k = 0; k < kFcProbeDirs; ++k) {
    JsPoint out{};
    ASSERT_EQ(FcDirProbeDir(k, origin, dir, &out), 0) << k;
    EXPECT_NEAR(std::sqrt(out.x * out.x + out.y * out.y + out.z * out.z), 1.0, 1e-15) << k;
    // A positive third component for every index means that no probe lies in or behind the plane
    // of the first two frame axes.
    EXPECT_GT(Dot(out, f, 2), 0.0) << k;
  }
}

TEST(ProbeDir, IndexOutsideTheTableLeavesTheOutput) {
  const JsPoint origin{0, 0, 0}, dir{0, 0, 1};
  // kFcProbeDirs is the first index past the table. The 7, 8, 9 set beforehand show that a refused
  // index writes nothing.
  for (int k : {kFcProbeDirs, 25, -1}) {
    JsPoint out{7, 8, 9};
    EXPECT_EQ(FcDirProbeDir(k, origin, dir, &out), 1) << k;
    EXPECT_EQ(out.x, 7);
    EXPECT_EQ(out.y, 8);
    EXPECT_EQ(out.z, 9);
  }
}
