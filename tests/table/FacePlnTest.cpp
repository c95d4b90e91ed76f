// The face-plane section and the offset-curve surface extension.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "split/IsectFacePln.h"
#include "split/OfstCvXtndSf.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// Each test gets its own cube in the fixture's table; the cube's shell and face indices mean
// something only together with that table.
class FacePlnTest : public TableTest {
 protected:
  void SetUp() override { c = MakeCube(t.get()); }
  // The curves sit by value in one array, so each is purged in place before the single block is
  // freed; freeing the block first would lose what the curves own.
  void Release(int n, JsNurbCurv** crvs) {
    for (int i = 0; i < n; ++i) JkCrvPurge(&(*crvs)[i]);
    JkMemFree(crvs);
  }
  Cube c;
};

// The frame with origin o, x axis x and z axis z (y = z x x), rows [R | t].
std::vector<double> Frame(JsPoint o, JsPoint x, JsPoint z) {
  // Nothing is normalised, so x and z must be unit length and perpendicular. For z = (1, 0, 0) and
  // x = (0, 1, 0) this gives y = (0, 0, 1).
  const JsPoint y{z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x};
  // Twelve values, row by row: the axes are the columns and the origin lands at indices 3, 7 and
  // 11.
  return {x.x, y.x, z.x, o.x, x.y, y.y, z.y, o.y, x.z, y.z, z.z, o.z};
}

TEST_F(FacePlnTest, APlaneThroughTheTopFaceGivesItsSection) {
  const JsXRef2 top{c.shell, c.face[kTop]};
  const std::vector<double> fr = Frame({0.5, 0, 0}, {0, 1, 0}, {1, 0, 0});  // the plane x = 0.5
  int n = -1;
  JsNurbCurv* crvs = nullptr;
  ASSERT_EQ(JkIsectFacePln(t.get(), &top, fr.data(), 0, 1, &n, &crvs), 0);
  ASSERT_EQ(n, 1);
  JsPoint p{};
  // The parameter comes from the curve's own knot range, as the section need not run over [0, 1].
  ASSERT_EQ(JkCrvEvalPnt(&crvs[0], 0.5 * (crvs[0].kv.t0 + crvs[0].kv.t1), &p), 0);
  EXPECT_NEAR(p.x, 0.5, 1e-9);
  EXPECT_NEAR(p.z, 1.0, 1e-9);
  Release(n, &crvs);
}

TEST_F(FacePlnTest, To2DGivesTheFrameCoordinates) {
  const JsXRef2 top{c.shell, c.face[kTop]};
  const std::vector<double> fr = Frame({0.5, 0, 0}, {0, 1, 0}, {1, 0, 0});
  int n = -1;
  JsNurbCurv* crvs = nullptr;
  ASSERT_EQ(JkIsectFacePln(t.get(), &top, fr.data(), 1, 1, &n, &crvs), 0);
  ASSERT_EQ(n, 1);
  // Frame x is the model's y, frame y the model's z (1 on the top face).
  const JsNurbCurv& cv = crvs[0];
  // A rational curve's stride includes the weight, which is not a coordinate.
  const int dim = cv.stride - (cv.rational ? 1 : 0);
  EXPECT_EQ(dim, 2);
  for (int k = 0; k < cv.ncp; ++k) {
    const double* q = cv.cps + static_cast<size_t>(k) * cv.stride;
    const double w = cv.rational ? q[cv.stride - 1] : 1.0;
    EXPECT_NEAR(q[1] / w, 1.0, 1e-9);
  }
  Release(n, &crvs);
}

TEST_F(FacePlnTest, APlaneMissingTheFaceGivesNoCurve) {
  const JsXRef2 top{c.shell, c.face[kTop]};
  const std::vector<double> fr = Frame({5, 0, 0}, {0, 1, 0}, {1, 0, 0});
  int n = -1;
  // A non-null filler, never dereferenced, so the null check below proves that the call itself
  // cleared the pointer.
  JsNurbCurv* crvs = reinterpret_cast<JsNurbCurv*>(&n);
  ASSERT_EQ(JkIsectFacePln(t.get(), &top, fr.data(), 0, 1, &n, &crvs), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(crvs, nullptr);
  // A cube has six faces, so index 40 is refused with status 1, whereas a plane that misses is a
  // success with no curves.
  const JsXRef2 bad{c.shell, 40};
  EXPECT_EQ(JkIsectFacePln(t.get(), &bad, fr.data(), 0, 1, &n, &crvs), 1);
  EXPECT_EQ(n, 0);
}

TEST(OfstCvXtndSf, CurvesOnTheBaseLeaveItUnchanged) {
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 4, 0, 4);
  JsNurbSurf* base = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 4, 0, 4);
  JsOfstCvRec rec{};
  // Offset by 1e-3 the line moves only to v = 1.001, well within [0, 4].
  rec.crv = MakeLine2({1, 1}, {3, 1});
  ASSERT_EQ(OfstCvXtndSf(srf, 1, &rec, base, 1e-3, 1, 0), 0);
  // Compared exactly, since an untouched base keeps its knots bit for bit.
  EXPECT_EQ(base->uk.knots[0], 0.0);
  EXPECT_EQ(base->uk.knots[base->uk.nknots - 1], 4.0);
  EXPECT_EQ(base->vk.knots[base->vk.nknots - 1], 4.0);
  EXPECT_EQ(OfstCvXtndSf(srf, 0, nullptr, base, 1e-3, 1, 0), 0);  // no curves
  EXPECT_EQ(OfstCvXtndSf(nullptr, 1, &rec, base, 1e-3, 1, 0), 1);
  JkCrvFree(&rec.crv);
  JkSrfFree(&srf);
  JkSrfFree(&base);
}

}  // namespace

namespace {

TEST(OfstCvXtndSf, CurvesLeavingOnBothSidesExtendBothSides) {
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 4, 0, 4);
  JsNurbSurf* base = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 4, 0, 4);
  // Stepped across by the offset 0.2 (normal x tangent), the first curve
  // leaves the surface below u = 0, the second above u = 4.
  JsOfstCvRec recs[2]{};
  // The normal is +z. Tangent +v steps towards -u, 0.05 - 0.2 = -0.15; the second line runs the
  // other way and reaches 3.95 + 0.2 = 4.15.
  recs[0].crv = MakeLine2({0.05, 1}, {0.05, 3});
  recs[1].crv = MakeLine2({3.95, 3}, {3.95, 1});
  ASSERT_EQ(OfstCvXtndSf(srf, 2, recs, base, 0.2, 19, 1), 0);
  EXPECT_LT(base->uk.t0, 0.0);
  EXPECT_GT(base->uk.t1, 4.0);
  // Both lines stay within v 1 to 3, so v must not grow.
  EXPECT_EQ(base->vk.t0, 0.0);
  EXPECT_EQ(base->vk.t1, 4.0);
  for (JsOfstCvRec& r : recs) JkCrvFree(&r.crv);
  JkSrfFree(&srf);
  JkSrfFree(&base);
}

}  // namespace
