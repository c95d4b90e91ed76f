// Conversions between placements, frames, four-row matrices and arc forms,
// and the guards over temporary arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "curve/CdCvt.h"

namespace {

TEST(CdCvt, FramesAndPlacementsRoundTrip) {
  const double o[3] = {1, 2, 3}, x[3] = {0, 1, 0}, y[3] = {-1, 0, 0}, z[3] = {0, 0, 1};
  JsMat3 m{};
  // The flag is set beforehand to show that CdCvtFrame2Mat clears it. Elements are indexed by row
  // and then column, with the axes in columns 0 to 2 and the origin in column 3.
  m.ident = 1;
  ASSERT_EQ(CdCvtFrame2Mat(o, x, y, z, &m), 0);
  EXPECT_EQ(m.ident, 0);
  EXPECT_EQ(m.m[1][0], 1.0);  // the x axis is the first column
  EXPECT_EQ(m.m[0][1], -1.0);
  EXPECT_EQ(m.m[2][3], 3.0);
  double o2[3], x2[3], y2[3], z2[3];
  ASSERT_EQ(CdCvtMat2Frame(&m, o2, x2, y2, z2), 0);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(o2[k], o[k]);
    EXPECT_EQ(x2[k], x[k]);
    EXPECT_EQ(y2[k], y[k]);
    EXPECT_EQ(z2[k], z[k]);
  }
  EXPECT_EQ(CdCvtFrame2Mat(o, x, nullptr, z, &m), 1);
}

TEST(CdCvt, FourRowMatricesAndTheIdentityFlag) {
  // The flag follows from the diagonal and the translation column, so the third case gets 1
  // although it holds 0.5. The elements are stored even then, and CdCvtDDMat returns them whatever
  // the flag says.
  const struct {
    double rows[4][4];
    uint8_t flag;
  } cases[] = {
      {{{1, 0, 0, 5}, {0, 1, 0, 0}, {0, 0, 1, 0}, {9, 9, 9, 9}}, 0},    // a translation
      {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {9, 9, 9, 9}}, 1},    // the identity rows; row 4 not read
      {{{1, 0.5, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 1},  // off-diagonal terms not tested
      {{{0, -1, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}, 0},   // a quarter turn
  };
  for (const auto& c : cases) {
    JsMat3 m{};
    ASSERT_EQ(CdCvtDDMatV(c.rows, &m), 0);
    EXPECT_EQ(m.ident, c.flag);
    double back[4][4];
    ASSERT_EQ(CdCvtDDMat(&m, back), 0);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_EQ(back[i][j], c.rows[i][j]);
    EXPECT_EQ(back[3][0], 0.0);
    EXPECT_EQ(back[3][3], 1.0);
  }
}

TEST(CdCvt, TheFirstTwoAxes) {
  JsMat3 m = JgIdentMat3;
  const double axes[6] = {0, 1, 0, 0, 0, 1};
  ASSERT_EQ(CdAlignGeomSetAxes(axes, &m), 0);
  EXPECT_EQ(m.ident, 1);  // nothing else changes
  // This element belongs to the z axis, which is not recomputed from the two new axes.
  EXPECT_EQ(m.m[2][2], 1.0);
  double got[6];
  ASSERT_EQ(CdMatGetXYAxes(&m, got), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], axes[k]);
}

TEST(CdCvt, ArcsFromThreePointsRunCounterClockwise) {
  const double c[2] = {1, 1};
  // An end angle that is not above the start is raised by a full turn, and the return value
  // reports it. In the last case the start is pi and the end pi / 2, which becomes 2.5 pi.
  const struct {
    double s[2], e[2];
    double start, end;
    int answer;
  } cases[] = {
      {{2, 1}, {1, 2}, 0, M_PI / 2, 0},
      {{1, 0}, {2, 1}, 1.5 * M_PI, 2 * M_PI, kCdArcEndRaised},  // start straight below: 3 pi / 2
      {{1, 2}, {2, 1}, M_PI / 2, 2 * M_PI, kCdArcEndRaised},    // the end angle 0 lies below the start
      {{2, 1}, {2, 1}, 0, 2 * M_PI, kCdArcEndRaised},           // equal points: a full circle
      {{1, 2}, {0, 1}, M_PI / 2, M_PI, 0},
      {{0, 1}, {1, 2}, M_PI, 2.5 * M_PI, kCdArcEndRaised},
  };
  for (const auto& k : cases) {
    double arc[5];
    const int st = Cd3PtsTo2DArc(c, k.s, k.e, arc);
    EXPECT_EQ(arc[kCdArc2Radius], 1.0);
    EXPECT_DOUBLE_EQ(arc[kCdArc2Start], k.start) << k.s[0] << "," << k.s[1];
    EXPECT_EQ(st, k.answer) << k.s[0] << "," << k.s[1];
    EXPECT_DOUBLE_EQ(arc[kCdArc2End], k.end) << k.e[0] << "," << k.e[1];
    EXPECT_EQ(arc[kCdArc2Cx], 1.0);
    double cc[2], ss[2], ee[2];
    // A raised end angle still names the same point, so converting back must give the input points
    // in all cases.
    ASSERT_EQ(CdCvtArc2(arc, cc, ss, ee), 0);
    EXPECT_EQ(cc[1], 1.0);
    EXPECT_NEAR(ss[0], k.s[0], 1e-15);
    EXPECT_NEAR(ss[1], k.s[1], 1e-15);
    EXPECT_NEAR(ee[0], k.e[0], 1e-15);
    EXPECT_NEAR(ee[1], k.e[1], 1e-15);
  }
}

TEST(CdCvt, APlacedQuarterArcGivesItsWorldEnds) {
  JsCdArc3Form arc{};
  // Placed at (10, 0, 5) with its x axis along world y and z up.
  const double m[4][4] = {{0, -1, 0, 10}, {1, 0, 0, 0}, {0, 0, 1, 5}, {0, 0, 0, 1}};
  std::memcpy(arc.m, m, sizeof(m));
  arc.radius = 2;
  arc.start = 0;
  arc.end = M_PI / 2;
  double c[3], s[3], e[3];
  ASSERT_EQ(CdCvtArc3(&arc, c, s, e), 0);
  // Columns 0 and 1 of m are the arc's x axis (0, 1, 0) and y axis (-1, 0, 0). Angle 0 gives the
  // centre plus 2 times x, and pi / 2 the centre plus 2 times y.
  const double wantC[3] = {10, 0, 5}, wantS[3] = {10, 2, 5}, wantE[3] = {8, 0, 5};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(c[k], wantC[k]);
    EXPECT_NEAR(s[k], wantS[k], 1e-12) << k;
    EXPECT_NEAR(e[k], wantE[k], 1e-12) << k;
  }
}

int gElements = 0;
// A plain function has no state of its own, so the calls are counted in a global that is zeroed
// before a guard is made.
void CountElement(void*) { ++gElements; }

TEST(CdCvt, TheArrayGuardsRunTheElementFunctionThenFree) {
  const struct {
    int count;
    bool fn;
    int calls;
  } cases[] = {{3, true, 3}, {0, true, 0}, {3, false, 0}};
  for (const auto& c : cases) {
    void* arr = nullptr;
    ASSERT_EQ(JkMemAlloc(16 * 3, &arr), 0);
    // The guard takes the addresses of arr and count, and the inner block ends its life before the
    // checks. The array is freed and its pointer cleared even with no elements or no function.
    int count = c.count;
    gElements = 0;
    { CdArr16Free guard(&arr, &count, c.fn ? CountElement : nullptr); }
    EXPECT_EQ(arr, nullptr);
    EXPECT_EQ(gElements, c.calls);
  }
  void* none = nullptr;
  int count = 2;
  gElements = 0;
  { CdArrCleanup136 guard(&none, &count, CountElement); }
  EXPECT_EQ(gElements, 0);
}

}  // namespace
