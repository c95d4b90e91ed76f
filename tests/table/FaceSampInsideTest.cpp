// Sample points inside a face: a grid across a square, a face narrower
// than the spacing, edges that count by their stored points, the point
// tolerance put back, and bad arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomTol.h"
#include "sew/FaceSampInside.h"

using namespace tttest;

namespace {

class FaceSamp : public TableTest {
 protected:
  void TearDown() override {
    JkMemFree(reinterpret_cast<void**>(&uv));
    JkMemFree(reinterpret_cast<void**>(&pts));
    TableTest::TearDown();
  }
  int Run(JsXRef2 face, double step) {
    JkMemFree(reinterpret_cast<void**>(&uv));
    JkMemFree(reinterpret_cast<void**>(&pts));
    return FaceSampInside(1e-6, t.get(), &face, step, &count, &uv, &pts);
  }
  // The samples as integer grid points (u, v) when they lie on one within
  // 1e-9; off-grid samples are listed as (-1, -1).
  std::set<std::pair<int, int>> Grid() const {
    std::set<std::pair<int, int>> g;
    for (int i = 0; i < count; ++i) {
      const double ru = std::round(uv[i].u), rv = std::round(uv[i].v);
      const bool on = std::fabs(uv[i].u - ru) < 1e-9 && std::fabs(uv[i].v - rv) < 1e-9;
      g.insert(on ? std::make_pair(static_cast<int>(ru), static_cast<int>(rv)) : std::make_pair(-1, -1));
    }
    return g;
  }
  int count = -1;
  JsPoint2* uv = nullptr;
  JsPoint* pts = nullptr;
};

}  // namespace

TEST_F(FaceSamp, ASquareIsSampledOnAUnitGridInsideItsBoundary) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(10, &face, &loop);
  ASSERT_EQ(Run({shell, face}, 1.0), 0);
  ASSERT_EQ(count, 81);
  std::set<std::pair<int, int>> want;
  for (int u = 1; u <= 9; ++u)
    for (int v = 1; v <= 9; ++v) want.insert({u, v});
  EXPECT_EQ(Grid(), want);
  // The 3D points lie on the plane z = 0 under their uv points.
  for (int i = 0; i < count; ++i) {
    EXPECT_NEAR(pts[i].x, uv[i].u, 1e-9);
    EXPECT_NEAR(pts[i].y, uv[i].v, 1e-9);
    EXPECT_NEAR(pts[i].z, 0.0, 1e-12);
  }
}

TEST_F(FaceSamp, AFaceNarrowerThanTheSpacingHasNoSamples) {
  Builder b(t.get());
  const double box[6] = {0, 10, 0, 0.5, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 1), nullptr, box, &surf);
  const JsPoint2 r[4] = {{0, 0}, {10, 0}, {10, 0.5}, {0, 0.5}};
  b.Loop(shell, face, r, 4);
  ASSERT_EQ(Run({shell, face}, 1.0), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(uv, nullptr);
  EXPECT_EQ(pts, nullptr);
}

TEST_F(FaceSamp, AnEdgeWithStoredPointsCountsThemFrom1710) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(10, &face, &loop);
  // The bottom edge stores 21 points: 20 steps instead of 10, so 50 in all,
  // a spacing of 10 / 12 and 11 lines of 11 samples.
  int32_t rec[2] = {0, 21};
  JsEdge* e = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0)->edg_indx);
  e->app.kind = 25;
  e->app.data = rec;
  {
    FtrVersion v(1710);
    ASSERT_EQ(Run({shell, face}, 1.0), 0);
    EXPECT_EQ(count, 121);
  }
  {
    FtrVersion v(1709);
    ASSERT_EQ(Run({shell, face}, 1.0), 0);
    EXPECT_EQ(count, 81);
  }
  e->app.kind = -1;
  e->app.data = nullptr;
}

TEST_F(FaceSamp, ThePointToleranceIsPutBackAndBadArgumentsFail) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(10, &face, &loop);
  const double saved = JgTolPoint;
  JgTolPoint = 2e-7;
  const JsXRef2 fr{shell, face};
  ASSERT_EQ(FaceSampInside(1e-3, t.get(), &fr, 1.0, &count, &uv, &pts), 0);
  EXPECT_EQ(JgTolPoint, 2e-7);
  const JsXRef2 bad{shell, 42};
  EXPECT_EQ(Run(bad, 1.0), 1);
  EXPECT_EQ(JgTolPoint, 2e-7);
  JgTolPoint = saved;
  EXPECT_EQ(count, 0);
  EXPECT_EQ(uv, nullptr);
  EXPECT_EQ(pts, nullptr);
  EXPECT_EQ(FaceSampInside(1e-6, nullptr, &fr, 1.0, &count, &uv, &pts), 1);
  EXPECT_EQ(FaceSampInside(1e-6, t.get(), &fr, 0.0, &count, &uv, &pts), 1);
  EXPECT_EQ(FaceSampInside(1e-6, t.get(), &fr, 1.0, &count, nullptr, &pts), 1);
}
