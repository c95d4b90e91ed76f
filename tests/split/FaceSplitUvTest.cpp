// The face split along an iso curve with the real boundary intersection,
// classification and boundary split of its cut, the older traced split, and
// the opening of a closed surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SplitFaceFixture.h"
#include "edit/EdgSplit.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "isect/CutCrvRefine.h"
#include "isect/IsectTabOps.h"
#include "query/FaceLim.h"
#include "split/FaceSplitUv.h"
#include "split/TrmSurfOpen.h"

using namespace splittest;

namespace {

class FaceSplitUvTest : public SplitFaceTest {
 protected:
  void SetUp() override {
    SplitFaceTest::SetUp();
    ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &out), 0);
  }
  void TearDown() override {
    JkListDel(&out);
    SplitFaceTest::TearDown();
  }
  // The parameter box of face f of the shell.
  std::vector<double> Box(int f) {
    double box[4] = {0, 0, 0, 0};
    EXPECT_EQ(JkFaceGetUvBox(t.get(), shell, f, box), 0);
    return {box[0], box[1], box[2], box[3]};
  }
  JsListObj* out = nullptr;
};

void ExpectBox(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-9) << k;
}

}  // namespace

TEST_F(FaceSplitUvTest, AnIsoCurveAcrossTheFaceMakesTwoFaces) {
  struct Case {
    int dir;
    double par;
    std::vector<double> box0, box1;  // the two faces' parameter boxes, in either order
  };
  const Case cases[] = {
      {1, 5.0, {2, 5, 2, 8}, {5, 8, 2, 8}},      // constant u, at the loop's own vertices
      {1, 3.5, {2, 3.5, 2, 8}, {3.5, 8, 2, 8}},  // the boundary split where it crosses
      {0, 4.0, {2, 8, 2, 4}, {2, 8, 4, 8}},      // direction 0: constant v
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir * 100 + c.par);
    Fresh();
    MakeFace({{2, 2}, {5, 2}, {8, 2}, {8, 8}, {5, 8}, {2, 8}});
    JkListReset(out);
    const JsXRef2 fc = FaceRef();
    ASSERT_EQ(JkFaceSplitUv(t.get(), &fc, c.dir, c.par, JgTolPoint, out), 0);
    ASSERT_EQ(JkTtCount(out), 2);
    std::vector<double> b0 = Box(Ints(out)[0]), b1 = Box(Ints(out)[1]);
    if (b0[0] + b0[2] > b1[0] + b1[2]) std::swap(b0, b1);
    ExpectBox(b0, c.box0);
    ExpectBox(b1, c.box1);
  }
}

TEST_F(FaceSplitUvTest, AnIsoValueOutsideTheFaceChangesNothing) {
  MakeFace({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  const int edges = JkTtCount(t->tbl_edge);
  const JsXRef2 fc = FaceRef();
  ASSERT_EQ(JkFaceSplitUv(t.get(), &fc, 1, 9.0, JgTolPoint, out), 0);
  EXPECT_EQ(JkTtCount(out), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  EXPECT_EQ(JkFaceSplitUv(t.get(), &fc, 1, 5.0, JgTolPoint, nullptr), 1);
}

TEST_F(FaceSplitUvTest, OlderSplitWithoutAChainKeepsOneFace) {
  MakeSquare();
  // A split edge standing free in the face closes no chain.
  Split({3, 3}, {5, 5});
  const JsXRef2 fc = FaceRef();
  int n = -1;
  int* faces = nullptr;
  ASSERT_EQ(JkFaceSplitDEPRECATED2100(t.get(), &fc, 1, edges.data(), curves.data(), nullptr, nullptr, nullptr,
                                      JgTolPoint, 0, &n, &faces),
            0);
  EXPECT_EQ(n, 1);
  ASSERT_NE(faces, nullptr);
  JkMemFree(&faces);
}

TEST_F(FaceSplitUvTest, OlderSplitAcrossTheFaceMakesTwoFaces) {
  MakeFace({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}});
  Split({5, 0}, {5, 10});
  const JsXRef2 fc = FaceRef();
  int n = -1;
  int* faces = reinterpret_cast<int*>(&n);
  ASSERT_EQ(JkFaceSplitDEPRECATED2100(t.get(), &fc, 1, edges.data(), curves.data(), nullptr, nullptr, nullptr,
                                      JgTolPoint, 0, &n, &faces),
            0);
  ASSERT_EQ(n, 2);
  ASSERT_NE(faces, nullptr);
  // The halves left and right of the cut.
  std::vector<std::vector<double>> boxes = {Box(faces[0]), Box(faces[1])};
  std::sort(boxes.begin(), boxes.end());
  ExpectBox(boxes[0], {0, 5, 0, 10});
  ExpectBox(boxes[1], {5, 10, 0, 10});
  JkMemFree(&faces);
  EXPECT_EQ(JkFaceSplitDEPRECATED2100(t.get(), &fc, 0, edges.data(), curves.data(), nullptr, nullptr, nullptr,
                                      JgTolPoint, 0, &n, &faces),
            1);
}

TEST_F(FaceSplitUvTest, ASurfaceClosedInNeitherDirectionStaysWhole) {
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  JsListObj* result = reinterpret_cast<JsListObj*>(&result);
  EXPECT_EQ(JkTrmSurfOpen(plane, JgTolPoint, &result), 0);
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(JkTrmSurfOpen(nullptr, JgTolPoint, &result), 1);
  JkSrfFree(&plane);
}

TEST_F(FaceSplitUvTest, ACylinderClosedInUIsCutOnceAtTheMiddle) {
  JsNurbSurf* cyl = MakeCylSrf(1.0, 2.0);
  ASSERT_NE(cyl, nullptr);
  JsListObj* result = nullptr;
  ASSERT_EQ(JkTrmSurfOpen(cyl, JgTolPoint, &result), 0);
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(JkTtCount(result), 2);
  const double mid = 0.5 * (cyl->uk.t0 + cyl->uk.t1);
  for (int i = 0; i < 2; ++i) {
    JsNurbSurf* s = nullptr;
    ASSERT_EQ(JkListGet(result, i, &s), 0);
    EXPECT_EQ(s->uk.closed, 0) << i;
    EXPECT_NEAR(i == 0 ? s->uk.t1 : s->uk.t0, mid, 1e-9) << i;
    JkSrfFree(&s);
  }
  JkListDel(&result);
  JkSrfFree(&cyl);
}

TEST_F(FaceSplitUvTest, AKnotNearTheMiddleIsTheSplitValue) {
  // The cylinder's circle, its double knots moved: the middle of the range
  // lies in the span [0.45, 0.7] of a range of 1, whose nearer knot 0.45 is
  // within a tenth of the range from it.
  JsNurbSurf* cyl = MakeCylSrf(1.0, 2.0);
  ASSERT_NE(cyl, nullptr);
  ASSERT_EQ(cyl->uk.degree, 2);
  ASSERT_EQ(cyl->uk.nknots, 12);
  const double t0 = cyl->uk.t0, len = cyl->uk.t1 - cyl->uk.t0;
  const double inner[6] = {0.2, 0.2, 0.45, 0.45, 0.7, 0.7};
  for (int i = 0; i < 6; ++i) cyl->uk.knots[3 + i] = t0 + inner[i] * len;
  JsListObj* result = nullptr;
  ASSERT_EQ(JkTrmSurfOpen(cyl, JgTolPoint, &result), 0);
  ASSERT_EQ(JkTtCount(result), 2);
  JsNurbSurf* s[2] = {nullptr, nullptr};
  ASSERT_EQ(JkListGet(result, 0, &s[0]), 0);
  ASSERT_EQ(JkListGet(result, 1, &s[1]), 0);
  const double cut = std::min(s[0]->uk.t1, s[1]->uk.t1);
  EXPECT_NEAR(cut, t0 + 0.45 * len, 1e-9);
  JkSrfFree(&s[0]);
  JkSrfFree(&s[1]);
  JkListDel(&result);
  JkSrfFree(&cyl);
}
