// Trimmed face creation and the seam merge: faces on untrimmed and trimmed
// surfaces, the seam merge through the real edge merge, and the edges the
// check passes over.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "edit/TrmFaceMk.h"
#include "geom/GeomCopy.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

namespace {

using tttest::At;
using tttest::FtrVersion;
using tttest::MakeCylSrf;
using tttest::MakeLens;
using tttest::MakeLine2;
using tttest::MakePlane;
using tttest::ShapeShell;
using tttest::Table;
using tttest::TableTest;
using tttest::TopoAlertCount;

using TrmFace = TableTest;

TEST_F(TrmFace, NoNewEdgesDoNothing) {
  MakeLens(t.get());
  EXPECT_EQ(FaceMkSeamChk(t.get(), t->tbl_edge->count), 0);
  EXPECT_EQ(FaceMkSeamChk(nullptr, 0), 1);
}

TEST_F(TrmFace, EdgesThatTakeNoPartAreSkipped) {
  const tttest::Lens l = MakeLens(t.get());
  // Deleted, degenerate or used twice: skipped before any geometry is read.
  At<JsEdge>(t->tbl_edge, l.edge[0])->mod = JK_TT_DELETED;
  At<JsEdge>(t->tbl_edge, l.edge[1])->type = JK_EDG_DEGEN;
  EXPECT_EQ(FaceMkSeamChk(t.get(), 0), 0);
  At<JsEdge>(t->tbl_edge, l.edge[0])->mod = JK_TT_MODIFIED;
  At<JsEdge>(t->tbl_edge, l.edge[1])->type = JK_EDG_STD;
  tttest::AppendRef(At<JsEdge>(t->tbl_edge, l.edge[0])->list_img, {l.loop, 1});
  tttest::AppendRef(At<JsEdge>(t->tbl_edge, l.edge[1])->list_img, {l.loop, 0});
  EXPECT_EQ(FaceMkSeamChk(t.get(), 0), 0);
}

// A face on a shape's shell, the surface released when the test ends.
class TrmFaceMake : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
    ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
  }
  void TearDown() override {
    if (srf) {
      srf->trim = nullptr;
      srf->ntrim = 0;
    }
    JkSrfFree(&srf);
    for (JsNurbCurv*& c : crvs) JkCrvFree(&c);
    TableTest::TearDown();
  }
  JsShell* Shl() { return At<JsShell>(t->tbl_shell, shell); }
  JsFace* Fc(int f) { return At<JsFace>(Shl()->list_face, f); }
  int Live(JsListObj* list, int size) {
    int n = 0;
    for (int i = 0; i < JkTtCount(list); ++i) {
      void* p = nullptr;
      EXPECT_EQ(JkTtListGetPtr(list, size, i, &p), 0);
      n += static_cast<JsTtEntBase*>(p)->mod != JK_TT_DELETED;
    }
    return n;
  }
  int shape = -1, shell = -1;
  JsNurbSurf* srf = nullptr;
  std::vector<JsNurbCurv*> crvs;
};

// The pre-image list of an edge, in order.
std::vector<JsXRef2> Images(JsApplTopTable* tt, int edge) {
  std::vector<JsXRef2> out;
  JsListObj* list = At<JsEdge>(tt->tbl_edge, edge)->list_img;
  for (int i = 0; i < JkTtCount(list); ++i) out.push_back(*At<JsXRef2>(list, i));
  return out;
}

TEST_F(TrmFaceMake, AnUntrimmedPlaneGetsItsNaturalBoundary) {
  srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  int face = -7;
  ASSERT_EQ(JkTrmFaceMk(t.get(), shell, srf, &face), 0);
  EXPECT_EQ(face, 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 4);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 4);
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, Fc(face)->lp_indx)->list_uvcv), 4);
  // The output may be null.
  ASSERT_EQ(JkTrmFaceMk(t.get(), shell, srf, nullptr), 0);
  EXPECT_EQ(JkTtCount(Shl()->list_face), 2);
  EXPECT_EQ(JkTrmFaceMk(t.get(), shell, nullptr, &face), 1);
  EXPECT_EQ(JkTrmFaceMk(nullptr, shell, srf, &face), 1);
}

// An untrimmed cylinder: from 1900 its seam is one edge already and the seam
// check has nothing to merge; before, the natural boundary leaves two seam
// edges (1 and 3, on the loop's pre-edges 1 and 3), and the seam check merges
// the second into the first: edge 3 is DELETED, edge 1 carries both
// pre-images between the same two vertices, and the vertices list it alone.
TEST_F(TrmFaceMake, AClosedSurfaceHasItsSeamMerged) {
  struct Case {
    int version;
    int edges;                        // in the table
    std::vector<int> deleted;         // edges DELETED
    int seam;                         // the seam edge left
    std::vector<JsXRef2> seamImages;  // its pre-images as {loop, pre-edge}
  };
  // Either way the seam runs from vertex 0 (on the bottom circle, edge 0) to
  // vertex 1 (on the top circle, edge 2).
  const std::vector<Case> cases = {
      {1900, 3, {}, 1, {{0, 1}, {0, 3}}},
      {1899, 4, {3}, 1, {{0, 1}, {0, 3}}},
  };
  const std::vector<std::vector<int>> vertexEdges = {{0, 1}, {1, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    Table tb;
    JsApplTopTable* tt = tb.get();
    FtrVersion fv(k.version);
    const int shl = ShapeShell(tt);
    JsNurbSurf* cyl = MakeCylSrf(1.0, 2.0);
    const int alerts = TopoAlertCount(TOPO_ERR_NO_HOOK);
    int face = -1;
    EXPECT_EQ(JkTrmFaceMk(tt, shl, cyl, &face), 0);
    JkSrfFree(&cyl);
    EXPECT_EQ(face, 0);
    ASSERT_EQ(JkTtCount(tt->tbl_edge), k.edges);
    std::vector<int> deleted;
    for (int e = 0; e < k.edges; ++e)
      if (At<JsEdge>(tt->tbl_edge, e)->mod == JK_TT_DELETED) deleted.push_back(e);
    EXPECT_EQ(deleted, k.deleted);
    EXPECT_EQ(Images(tt, k.seam), k.seamImages);
    const JsEdge* seam = At<JsEdge>(tt->tbl_edge, k.seam);
    EXPECT_EQ(seam->vertices[0], 0);
    EXPECT_EQ(seam->vertices[1], 1);
    for (int v = 0; v < 2; ++v) {
      EXPECT_EQ(tttest::Ints(At<JsVertex>(tt->tbl_vrtx, v)->edges), vertexEdges[static_cast<size_t>(v)]) << v;
    }
    for (const JsXRef2& r : k.seamImages) {
      EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b)->edg_indx, k.seam) << r.b;
    }
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), alerts);
  }
}

// A trimmed plane takes the loop of its boundary, with its box from the loop
// and the loop directions set: before 1200 on plain edges, from 1200 on edges
// of its shell.
TEST_F(TrmFaceMake, ATrimmedSurfaceGetsTheLoopsOfItsBoundary) {
  struct Case {
    int version;
    int status;
  };
  const Case cases[] = {{1199, 0}, {1200, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.version);
    Table tb;
    JsApplTopTable* tt = tb.get();
    FtrVersion fv(k.version);
    const int shl = ShapeShell(tt);
    JkSrfFree(&srf);
    srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10);
    const JsPoint2 p[4] = {{2, 2}, {4, 2}, {4, 5}, {2, 5}};
    std::vector<JsNurbCurv> sq;
    for (int i = 0; i < 4; ++i) {
      crvs.push_back(MakeLine2(p[i], p[(i + 1) % 4]));
      sq.push_back(*crvs.back());
    }
    JsTrmBndNode node{4, -1, -1, sq.data()};
    srf->trim = &node;
    srf->ntrim = 1;
    int face = -7;
    EXPECT_EQ(JkTrmFaceMk(tt, shl, srf, &face), k.status) << k.version;
    srf->trim = nullptr;
    srf->ntrim = 0;
    JsShell* s = At<JsShell>(tt->tbl_shell, shl);
    ASSERT_EQ(face, 0);
    const JsFace* fc = At<JsFace>(s->list_face, face);
    ASSERT_GE(fc->lp_indx, 0);
    const JsLoop* l = At<JsLoop>(tt->tbl_loop, fc->lp_indx);
    EXPECT_EQ(l->face_indx, (JsXRef2{shl, face}));
    EXPECT_EQ(JkTtCount(l->list_uvcv), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At<JsPreEdge>(l->list_uvcv, i)->loop_dir, 1) << i;
    EXPECT_EQ((std::vector<double>(fc->box, fc->box + 6)), (std::vector<double>{2, 4, 2, 5, 0, 0}));
    EXPECT_EQ((std::vector<double>(s->box, s->box + 6)), (std::vector<double>{2, 4, 2, 5, 0, 0}));
  }
}

}  // namespace
