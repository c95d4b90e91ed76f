// The render frame fitted to the point buffer, the centroid that orients
// it, and the fade-shell set of the shaded echo.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkGlobals.h"
#include "display/CdRndrFrame.h"
#include "display/CdShdEchoFade.h"
#include "geom/GeomRecords.h"
#include "pick/CdPickState.h"

namespace {

// A curve record over the given coordinates (stride values a point).
JsNurbCurv Curve(std::vector<double>& cps, int stride, int rational) {
  JsNurbCurv c{};
  c.rational = rational;
  c.stride = stride;
  c.ncp = static_cast<int32_t>(cps.size()) / stride;
  c.cps = cps.data();
  return c;
}

std::vector<double> Origin() {
  JsMat3 m{};
  EXPECT_EQ(CdDispRndrFrameGet(&m), 0);
  return {m.m[0][3], m.m[1][3], m.m[2][3]};
}
std::vector<double> Column(int c) {
  JsMat3 m{};
  EXPECT_EQ(CdDispRndrFrameGet(&m), 0);
  return {m.m[0][c], m.m[1][c], m.m[2][c]};
}

class RndrFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    CdDispPntBufFrame();            // the buffer empty
    CdFaceVBOCentroidGet(nullptr);  // the sums at 0, the last centroid 0
    savedStd = JgCdStdDispPpath;
    savedVersion = JgFtrVersion;
  }
  void TearDown() override {
    CdShdEchoFadeShellClear();
    JgCdStdDispPpath = savedStd;
    JgFtrVersion = savedVersion;
  }
  // Fits the frame to (x0, 0, 0) .. (x0 + 2, 1, 0) as a plain curve.
  void FitAt(double x0) {
    std::vector<double> p = {x0, 0, 0, x0 + 2, 0, 0, x0, 1, 0, x0 + 2, 1, 0};
    const JsNurbCurv c = Curve(p, 3, 0);
    ASSERT_EQ(CdDispPntBufAppend(&c), 0);
    ASSERT_EQ(CdDispPntBufFrame(), 0);
  }
  JsPickPath savedStd{};
  int savedVersion = 0;
};

TEST_F(RndrFrame, ARationalCurvesPointsAreDividedByTheirWeights) {
  // (0,0,0), (3,0,0), (0,3,0) stored with weight 2.
  std::vector<double> w = {0, 0, 0, 2, 6, 0, 0, 2, 0, 6, 0, 2};
  const JsNurbCurv c = Curve(w, 4, 1);
  ASSERT_EQ(CdDispPntBufAppend(&c), 0);
  ASSERT_EQ(CdDispPntBufFrame(), 0);
  const std::vector<double> o = Origin();
  EXPECT_DOUBLE_EQ(o[0], 1.0);
  EXPECT_DOUBLE_EQ(o[1], 1.0);
  EXPECT_DOUBLE_EQ(o[2], 0.0);
}

TEST_F(RndrFrame, CurvesOfAnotherDimensionAddNothing) {
  FitAt(10);
  // A 2D curve, a rational 2D curve (stride 3), no points, a null curve.
  std::vector<double> p2 = {0, 0, 5, 5};
  std::vector<double> r2 = {0, 0, 1, 5, 5, 1};
  std::vector<double> none;
  for (const JsNurbCurv& c : {Curve(p2, 2, 0), Curve(r2, 3, 1), Curve(none, 3, 0)}) {
    ASSERT_EQ(CdDispPntBufAppend(&c), 0);
  }
  EXPECT_EQ(CdDispPntBufAppend(nullptr), 1);
  ASSERT_EQ(CdDispPntBufFrame(), 0);
  EXPECT_EQ(Origin(), (std::vector<double>{11, 0.5, 0}));
}

TEST_F(RndrFrame, AnEmptyBufferOrAFailedFitKeepsTheFrameAndTheBufferIsEmptied) {
  FitAt(10);
  ASSERT_EQ(CdDispPntBufFrame(), 0);  // empty
  EXPECT_EQ(Origin(), (std::vector<double>{11, 0.5, 0}));
  // One point cannot be fitted: the frame stays, and the point is gone.
  std::vector<double> one = {50, 50, 50};
  const JsNurbCurv c = Curve(one, 3, 0);
  ASSERT_EQ(CdDispPntBufAppend(&c), 0);
  ASSERT_EQ(CdDispPntBufFrame(), 0);
  EXPECT_EQ(Origin(), (std::vector<double>{11, 0.5, 0}));
  FitAt(-4);
  EXPECT_EQ(Origin(), (std::vector<double>{-3, 0.5, 0}));
}

TEST_F(RndrFrame, AnOlderDocumentsFrameIsKeptRightHanded) {
  JgFtrVersion = 2000;
  FitAt(0);
  const std::vector<double> x = Column(0), y = Column(1), z = Column(2);
  const double triple =
      x[0] * (y[1] * z[2] - y[2] * z[1]) - x[1] * (y[0] * z[2] - y[2] * z[0]) + x[2] * (y[0] * z[1] - y[1] * z[0]);
  EXPECT_DOUBLE_EQ(triple, 1.0);
}

TEST_F(RndrFrame, AFrameFacingAwayFromTheCentroidIsTurned) {
  FitAt(0);
  const std::vector<double> z = Column(2);
  const std::vector<double> x = Column(0);
  // The centroid along z keeps the axes; against it reverses all three.
  for (const double s : {1.0, -1.0}) {
    const double p[3] = {s * z[0], s * z[1], s * z[2]};
    ASSERT_EQ(CdFaceVBOAccumCentroid(p, 2.0), 0);
    ASSERT_EQ(CdFaceVBOCentroidGet(nullptr), 0);
    EXPECT_EQ(Column(2), (std::vector<double>{s * z[0], s * z[1], s * z[2]})) << s;
    EXPECT_EQ(Column(0), (std::vector<double>{s * x[0], s * x[1], s * x[2]})) << s;
    EXPECT_EQ(Origin(), (std::vector<double>{1, 0.5, 0})) << s;
  }
  JsMat3 m{};
  m.ident = 1;
  ASSERT_EQ(CdDispRndrFrameGet(&m), 0);
  EXPECT_EQ(m.ident, 0);
  EXPECT_EQ(CdDispRndrFrameGet(nullptr), 1);
}

TEST_F(RndrFrame, TheCentroidIsTheWeightedMeanOrTheRawSums) {
  struct Case {
    std::vector<double> weights;
    std::vector<double> want;
  };
  // Points (2, 0, 0) and (0, 4, 0) with the weights given.
  const Case cases[] = {
      {{1, 1}, {1, 2, 0}},
      {{3, 1}, {1.5, 1, 0}},
      {{1, -1}, {2, -4, 0}},  // the weights cancel: the raw sums
      {{}, {0, 0, 0}},
  };
  const double pts[2][3] = {{2, 0, 0}, {0, 4, 0}};
  for (const Case& c : cases) {
    for (size_t k = 0; k < c.weights.size(); ++k) ASSERT_EQ(CdFaceVBOAccumCentroid(pts[k], c.weights[k]), 0);
    double out[3] = {9, 9, 9};
    ASSERT_EQ(CdFaceVBOCentroidGet(out), 0);
    EXPECT_EQ(std::vector<double>(out, out + 3), c.want) << c.weights.size();
  }
  EXPECT_EQ(CdFaceVBOAccumCentroid(nullptr, 1.0), 1);
}

TEST_F(RndrFrame, FadeShellsAreFoundThroughTheStandardDisplayPath) {
  EXPECT_EQ(CdShdEchoFadeShellCheck(-1), 0);
  EXPECT_EQ(CdShdEchoFadeShellCheck(5), 0);
  ASSERT_EQ(CdShdEchoFadeShellAdd(5), 0);
  ASSERT_EQ(CdShdEchoFadeShellAdd(5), 0);  // once
  EXPECT_EQ(CdShdEchoFadeShellCheck(-1), 1);
  // The standard path, the shell asked, the answer.
  struct Case {
    std::vector<int> path;
    int shell, want;
  };
  const Case cases[] = {{{-1}, 5, 1}, {{-1}, 6, 0}, {{-1, 3}, 5, 0}, {{}, 5, 0}};
  for (const Case& c : cases) {
    JgCdStdDispPpath = JsPickPath{};
    JgCdStdDispPpath.count = static_cast<int32_t>(c.path.size());
    for (size_t k = 0; k < c.path.size(); ++k) JgCdStdDispPpath.ent[k] = c.path[k];
    EXPECT_EQ(CdShdEchoFadeShellCheck(c.shell), c.want) << c.path.size() << " " << c.shell;
  }
  // A full standard path leaves no room for the shell.
  JgCdStdDispPpath.count = kJsPickPathMax;
  EXPECT_EQ(CdShdEchoFadeShellCheck(5), 0);
  // -1 asks only whether any shell is registered, whatever the path.
  EXPECT_EQ(CdShdEchoFadeShellCheck(-1), 1);
  ASSERT_EQ(CdShdEchoFadeShellClear(), 0);
  EXPECT_EQ(CdShdEchoFadeShellCheck(-1), 0);
}

}  // namespace
