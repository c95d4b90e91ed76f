// The face split along an iso curve with the real classification of its
// cut and boundary split and a stand-in for the boundary intersection
// (records where the cut crosses the loop), the older traced split, and the
// opening of a closed surface.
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

// The boundary intersection for polygon faces: the one cut of table a gets
// an intersection record where its uv line crosses a pre-edge of the face's
// loop (once per point); the classification and the boundary split are the
// real ones.
struct FakeIsect {
  static inline int cciCalls = 0;
  static int GetCCi(JsApplTopTable* tt, double, int, const JsXRef2* face, JsListObj* idx, int, int,
                    JsShapeIsectTable* a, int) {
    ++cciCalls;
    if (JkTtCount(idx) != 1) return 1;
    JsCutPreImg* pi = nullptr;
    if (JkTtGetPtr(a->list_preimg, 0, &pi) != 0) return 1;
    const JsPoint2 q0 = pi->end_uv[0], q1 = pi->end_uv[1];
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, face->a, face->b, nullptr, &fc) != 0) return 1;
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, fc->lp_indx);
    std::vector<JsPoint2> hits;
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      JcTtCrvPtr c = JcTtPEHndl(tt, JsXRef2{fc->lp_indx, k}).crv();
      JsPoint2 p0{}, p1{};
      if (JkCrvEvalEndPnt(c.get(), 0, &p0) != 0 || JkCrvEvalEndPnt(c.get(), 1, &p1) != 0) return 1;
      // q0 + t (q1 - q0) = p0 + s (p1 - p0)
      const double dx = q1.u - q0.u, dy = q1.v - q0.v, ex = p1.u - p0.u, ey = p1.v - p0.v;
      const double den = dx * ey - dy * ex;
      if (std::fabs(den) < 1e-12) continue;
      const double t = ((p0.u - q0.u) * ey - (p0.v - q0.v) * ex) / den;
      const double s = ((p0.u - q0.u) * dy - (p0.v - q0.v) * dx) / den;
      if (t < 0 || t > 1 || s < -1e-12 || s > 1 + 1e-12) continue;
      const JsPoint2 uv{q0.u + t * dx, q0.v + t * dy};
      if (std::any_of(hits.begin(), hits.end(), [&](const JsPoint2& h) { return std::hypot(h.u - uv.u, h.v - uv.v) < 1e-9; }))
        continue;
      hits.push_back(uv);
      JsCutUvIsect rec{};
      CutUvIsectInit(&rec);
      rec.t = t;
      rec.s = s;
      rec.uv = uv;
      rec.pnt = JcTtFcHndl(tt, *face).eval(uv, 0).pnt;
      rec.preimg_indx = 0;
      rec.xref = {fc->lp_indx, k};
      const int r = JkTtCount(a->list_isect);
      if (JkListSet(a->list_isect, r, &rec) != 0) return 1;
      AppendInt(pi->list_isect, r);
    }
    return 0;
  }
};

class FaceSplitUvTest : public SplitFaceTest {
 protected:
  void SetUp() override {
    SplitFaceTest::SetUp();
    JgIsectTabOps = {&FakeIsect::GetCCi};
    FakeIsect::cciCalls = 0;
    ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &out), 0);
  }
  void TearDown() override {
    JgIsectTabOps = {nullptr};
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
      {1, 5.0, {2, 5, 2, 8}, {5, 8, 2, 8}},  // constant u, at the loop's own vertices
      {1, 3.5, {2, 3.5, 2, 8}, {3.5, 8, 2, 8}},  // the boundary split where it crosses
      {0, 4.0, {2, 8, 2, 4}, {2, 8, 4, 8}},  // direction 0: constant v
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
  EXPECT_EQ(FakeIsect::cciCalls, 1);
}

TEST_F(FaceSplitUvTest, WithoutTheIntersectionStepsNothingChanges) {
  MakeFace({{2, 2}, {8, 2}, {8, 8}, {2, 8}});
  JgIsectTabOps.getCCi = nullptr;
  const int before = TopoAlertCount(913), edges = JkTtCount(t->tbl_edge);
  const JsXRef2 fc = FaceRef();
  EXPECT_EQ(JkFaceSplitUv(t.get(), &fc, 1, 5.0, JgTolPoint, out), 1);
  EXPECT_EQ(TopoAlertCount(913), before + 1);
  EXPECT_EQ(JkTtCount(out), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  EXPECT_EQ(FakeIsect::cciCalls, 0);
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

TEST_F(FaceSplitUvTest, OlderSplitAcrossTheFaceWaitsForTheLoopMaker) {
  MakeFace({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 10}, {0, 10}});
  Split({5, 0}, {5, 10});
  const JsXRef2 fc = FaceRef();
  int n = -1;
  int* faces = reinterpret_cast<int*>(&n);
  const int before = TopoAlertCount(913);
  EXPECT_EQ(JkFaceSplitDEPRECATED2100(t.get(), &fc, 1, edges.data(), curves.data(), nullptr, nullptr, nullptr,
                                      JgTolPoint, 0, &n, &faces),
            1);
  EXPECT_EQ(TopoAlertCount(913), before + 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(faces, nullptr);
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
  // Without the intersection steps the opening fails and hands out nothing.
  JgIsectTabOps.getCCi = nullptr;
  result = reinterpret_cast<JsListObj*>(&result);
  EXPECT_EQ(JkTrmSurfOpen(cyl, JgTolPoint, &result), 1);
  EXPECT_EQ(result, nullptr);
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
