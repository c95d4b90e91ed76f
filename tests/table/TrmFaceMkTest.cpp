// Trimmed face creation and the seam merge: faces on untrimmed and trimmed
// surfaces, the seam merge through the edge merge's slot, and the edges the
// check passes over.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "edit/CoinEdgMerge.h"
#include "edit/TrmFaceMk.h"
#include "geom/GeomCopy.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

namespace {

using tttest::At;
using tttest::MakeLens;
using tttest::MakePlane;
using tttest::FtrVersion;
using tttest::MakeCylSrf;
using tttest::MakeLine2;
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
    JgCoinEdgOps.edgMerge = savedMerge;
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
  // The edge merge as start-up left it, put back when the test ends.
  int (*const savedMerge)(JsApplTopTable*, int, int, double) = JgCoinEdgOps.edgMerge;
  JsNurbSurf* srf = nullptr;
  std::vector<JsNurbCurv*> crvs;
};

// The edge merge's slot, filled for one test: records its calls and, as the
// merge does, deletes the edge merged away.
std::vector<std::pair<int, int>> gMerged;
int RecordMerge(JsApplTopTable* tt, int keep, int other, double) {
  gMerged.push_back({keep, other});
  At<JsEdge>(tt->tbl_edge, other)->mod = JK_TT_DELETED;
  return 0;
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
// check has nothing to merge; before, the two seam edges are merged, which
// needs the edge merge (unset: 1 and Topo alert 913; filled: called once
// with the two seam edges).
TEST_F(TrmFaceMake, AClosedSurfaceHasItsSeamMerged) {
  struct Case {
    int version;
    bool mergeSet;
    int status;
    int edges;
    std::vector<std::pair<int, int>> merged;
  };
  const std::vector<Case> cases = {
      {1900, false, 0, 3, {}},
      {1899, false, 1, 4, {}},
      {1899, true, 0, 4, {{1, 3}}},
  };
  for (const Case& k : cases) {
    Table tb;
    JsApplTopTable* tt = tb.get();
    FtrVersion fv(k.version);
    const int shl = ShapeShell(tt);
    JsNurbSurf* cyl = MakeCylSrf(1.0, 2.0);
    gMerged.clear();
    JgCoinEdgOps.edgMerge = k.mergeSet ? RecordMerge : nullptr;
    const int alerts = TopoAlertCount(TOPO_ERR_NO_HOOK);
    int face = -1;
    EXPECT_EQ(JkTrmFaceMk(tt, shl, cyl, &face), k.status) << k.version << k.mergeSet;
    JgCoinEdgOps.edgMerge = savedMerge;
    JkSrfFree(&cyl);
    EXPECT_EQ(face, 0);
    EXPECT_EQ(JkTtCount(tt->tbl_edge), k.edges) << k.version;
    EXPECT_EQ(gMerged, k.merged) << k.version << k.mergeSet;
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK) - alerts, k.status) << k.version << k.mergeSet;
  }
}

// A trimmed plane: before 1200 the face takes the loop of its boundary, with
// its box from the loop and the loop directions set; from 1200 the shell edge
// maker is missing, and neither face nor loop is left.
TEST_F(TrmFaceMake, ATrimmedSurfaceGetsTheLoopsOfItsBoundary) {
  struct Case {
    int version;
    int status;
  };
  const Case cases[] = {{1199, 0}, {1200, 1}};
  for (const Case& k : cases) {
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
    if (k.status != 0) {
      EXPECT_EQ(face, -7);
      EXPECT_EQ(JkTtCount(s->list_face), 0);
      EXPECT_EQ(Live(tt->tbl_loop, sizeof(JsLoop)), 0);
      continue;
    }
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
