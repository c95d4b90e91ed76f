// The table facetter on closed bodies: the cube, a cylinder (its side and
// two caps), a sphere and a torus with both seams shared close up without
// cracks: every edge of the facets is used once each way, no facet has no
// area or repeats another, each carries its triangle's own normal, and the
// volume lies within the tolerance's share of the exact one.
#include <admesh/stl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../geom/GeomHardUtil.h"
#include "../geom/GeomTestUtil.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/TrmFaceMk.h"
#include "geom/GeomCopy.h"
#include "table/TtShapes.h"
#include "tess/FacetChecks.h"
#include "tess/FacetTopTab.h"
#include "tess/StlFile.h"
#include "tess/TessFaces.h"

using namespace tttest;
using namespace tesstest;

namespace {

// The 2D unit circle about the origin starting at (x0, y0) and running
// counter-clockwise.
JsNurbCurv* UvCircle(double x0, double y0) {
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_CIRCLE;
  prim.dim = 2;
  prim.normal = {0, 0, 1};
  prim.xdir = {x0, y0, 0};
  prim.radius = 1.0;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkNrbPrim2Crv(&prim, &crv), 0);
  return crv;
}

class FacetBody : public HungRepTest {
 protected:
  void SetUp() override {
    HungRepTest::SetUp();
    JgApplStockLoad = JgApplStlVerify = JgApplStlFix = JgFacetUseQuad = 0;
  }
  void TearDown() override {
    JkListDel(&list);
    JgApplStockLoad = stock;
    JgApplStlVerify = verify;
    JgApplStlFix = fix;
    JgFacetUseQuad = quad;
    HungRepTest::TearDown();
  }
  std::vector<JsStlFacet> Run(double tol) {
    JkListDel(&list);
    EXPECT_EQ(JkFacetTopTab(&tol, t.get(), 0, 0, nullptr, &list, nullptr, 1), 0);
    std::vector<JsStlFacet> out(static_cast<size_t>(list ? list->count : 0));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(JkListGet(list, static_cast<int>(i), &out[i]), 0);
    return out;
  }
  void Expect(double tol, double exact, double share) {
    const std::vector<JsStlFacet> f = Run(tol);
    ASSERT_GT(f.size(), 0u);
    const BodyFacets b = CheckBody(f);
    ExpectClosed(b);
    EXPECT_LE(b.volume, exact + 1e-9);
    EXPECT_GE(b.volume, exact - share);
    // Written as one binary STL, ADMesh's exact check finds every edge
    // connected, no facet degenerate or backwards, each normal right.
    // A file of this test's own: ctest runs the cases side by side.
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string path = testing::TempDir() + "facet-body-" + info->test_suite_name() + "-" + info->name() + "-" +
                       std::to_string(::getpid()) + ".stl";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(STLprint(out, list), 0);
    std::fclose(out);
    stl_file stl{};
    stl_open(&stl, path.data());
    ASSERT_EQ(stl_get_error(&stl), 0);
    stl_repair(&stl, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0);
    stl_calculate_volume(&stl);
    EXPECT_EQ(stl.stats.number_of_facets, static_cast<int>(f.size()));
    EXPECT_EQ(stl.stats.facets_w_1_bad_edge, 0);
    EXPECT_EQ(stl.stats.facets_w_2_bad_edge, 0);
    EXPECT_EQ(stl.stats.facets_w_3_bad_edge, 0);
    EXPECT_EQ(stl.stats.degenerate_facets, 0);
    EXPECT_EQ(stl.stats.backwards_edges, 0);
    EXPECT_EQ(stl.stats.normals_fixed, 0);
    EXPECT_NEAR(stl.stats.volume, exact, share + 1e-6 * exact);  // its volume is a float
    stl_close(&stl);
    std::remove(path.c_str());
  }
  FtrVersion version{2300};
  int stock = JgApplStockLoad, verify = JgApplStlVerify, fix = JgApplStlFix, quad = JgFacetUseQuad;
  JsListObj* list = nullptr;
};

TEST_F(FacetBody, Cube) {
  MakeCube(t.get());
  Expect(0.01, 1.0, 1e-9);
}

// The table fixture's cylinder, its caps given planes and circles in (u, v).
TEST_F(FacetBody, Cylinder) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
  At<JsFace>(shl->list_face, c.side)->face_dir = -1;  // the side's natural normal points in
  const struct {
    int face, loop;
    JsNurbSurf* srf;
    JsNurbCurv* uv;
  } caps[] = {{c.top, c.topLoop, MakePlane({0, 0, 2}, {1, 0, 0}, {0, 1, 0}, -2, 2, -2, 2), UvCircle(1, 0)},
              {c.bottom, c.bottomLoop, MakePlane({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, -2, 2, -2, 2), UvCircle(0, 1)}};
  for (const auto& cap : caps) {
    At<JsFace>(shl->list_face, cap.face)->surf = AppendGeom(t.get(), JK_TTGEOM_SURF, cap.srf, 1);
    JsLoop* lp = At<JsLoop>(t->tbl_loop, cap.loop);
    const double box[4] = {-1, 1, -1, 1};
    std::copy(box, box + 4, lp->box);
    JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, 0);
    pe->interval[0] = cap.uv->kv.t0;
    pe->interval[1] = cap.uv->kv.t1;
    pe->uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, cap.uv, 1);
  }
  for (double tol : {0.002, 0.02}) {
    SCOPED_TRACE(tol);
    Expect(tol, 2 * M_PI, 2 * M_PI * 2 * tol);
  }
}

// A closed surface made one face by the trimmed-face maker, its seams and
// poles shared (the natural boundary's seam edge, the other seam merged).
class FacetClosedSrf : public FacetBody {
 protected:
  void Make(JsNurbSurf* srf, int faceDir) {
    int shape = -1, shell = -1, face = -1;
    ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
    ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
    ASSERT_EQ(JkTrmFaceMk(t.get(), shell, srf, &face), 0);
    JkSrfFree(&srf);
    FaceRec(t.get(), shell, face)->face_dir = faceDir;
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
};

TEST_F(FacetClosedSrf, Sphere) {
  Make(geomtest::Sphere(1.0), -1);  // its natural normal points in
  for (double tol : {0.002, 0.02}) {
    SCOPED_TRACE(tol);
    Expect(tol, 4 * M_PI / 3, 4 * M_PI * 2 * tol);
  }
}

TEST_F(FacetClosedSrf, Torus) {
  Make(hardtest::Torus(3.0, 1.0), 1);
  for (double tol : {0.004, 0.04}) {
    SCOPED_TRACE(tol);
    Expect(tol, 2 * M_PI * M_PI * 3, 4 * M_PI * M_PI * 3 * 2 * tol);
  }
}

}  // namespace
