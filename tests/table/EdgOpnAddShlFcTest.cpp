// Closing the gap between two open edges of a shell: the merge of two edges
// on one curve, the planar patch face over a gap, the patch only half merged
// when the second edge is in another shell, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "geom/GeomTol.h"
#include "repair/EdgOpnAddShlFc.h"
#include "repair/PassFacDirOvrEdg.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// The label hook: records each call.
struct Lbl {
  static inline std::vector<std::vector<int>> calls;
  static inline int status = 0;
  static int Fn(JsApplTopTable*, int shell, int face, const int* label, int* number) {
    calls.push_back({shell, face, label ? *label : -100, number ? *number : -100});
    return status;
  }
};

// The face direction step: asks for a flip, once recorded.
// Two squares of the plane z = 0 in one open shell, [0, 1] x [0, 1] and
// [0, 1] x [y0, y0 + 1], each counter-clockwise with edges of its own:
// edge1 the first's top side (1, 1)-(0, 1), edge2 the second's bottom side
// (0, y0)-(1, y0). With otherShell the second square is in a shell of its
// own.
struct Gap {
  int shells[2] = {-1, -1};
  int faces[2] = {-1, -1};
  int edge1 = -1, edge2 = -1;
};

int EdgeBetween(JsApplTopTable* tt, int loop, JsPoint a, JsPoint b) {
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    const int e = At<JsPreEdge>(lp->list_uvcv, i)->edg_indx;
    const JsEdge* er = At<JsEdge>(tt->tbl_edge, e);
    const JsPoint p = At<JsVertex>(tt->tbl_vrtx, er->vertices[0])->pnt, q = At<JsVertex>(tt->tbl_vrtx, er->vertices[1])->pnt;
    const auto same = [](JsPoint x, JsPoint y) {
      return std::fabs(x.x - y.x) < 1e-12 && std::fabs(x.y - y.y) < 1e-12 && std::fabs(x.z - y.z) < 1e-12;
    };
    if ((same(p, a) && same(q, b)) || (same(p, b) && same(q, a))) return e;
  }
  return -1;
}

Gap MakeGap(JsApplTopTable* tt, double y0, bool otherShell) {
  Builder b(tt);
  Gap g;
  const double box[6] = {0, 1, 0, y0 + 1, 0, 0};
  g.shells[0] = b.Shell(1, box);
  g.shells[1] = otherShell ? b.Shell(1, box) : g.shells[0];
  const double ys[2] = {0.0, y0};
  int loops[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    b.edgeAt.clear();  // each square's edges are its own
    int surf = -1;
    g.faces[k] = b.Face(g.shells[k], MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, y0 + 2), nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, ys[k]}, {1, ys[k]}, {1, ys[k] + 1}, {0, ys[k] + 1}};
    loops[k] = b.Loop(g.shells[k], g.faces[k], sq, 4);
  }
  g.edge1 = EdgeBetween(tt, loops[0], {1, 1, 0}, {0, 1, 0});
  g.edge2 = EdgeBetween(tt, loops[1], {0, y0, 0}, {1, y0, 0});
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return g;
}

class EdgOpnTest : public TableTest {
 protected:
  void SetUp() override {
    saved = JkDbLblFaceNew;
    JkDbLblFaceNew = &Lbl::Fn;
    Lbl::calls.clear();
    Lbl::status = 0;
  }
  void TearDown() override {
    JkDbLblFaceNew = saved;
    TableTest::TearDown();
  }
  int (*saved)(JsApplTopTable*, int, int, const int*, int*) = nullptr;
  FtrVersion v{1900};
};

}  // namespace

TEST_F(EdgOpnTest, TwoEdgesOnOneCurveAreMerged) {
  const Gap g = MakeGap(t.get(), 1.0, false);
  int result = -1;
  JsXRef2 face{7, 7};
  ASSERT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 0);
  EXPECT_EQ(result, kEdgOpnMerged);
  EXPECT_EQ(face, (JsXRef2{-1, g.edge1}));
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, g.edge2)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 2);
  EXPECT_TRUE(Lbl::calls.empty());
}

TEST_F(EdgOpnTest, PlanarGapGetsAPatchFaceMergedIntoBothEdges) {
  const Gap g = MakeGap(t.get(), 1.001, false);
  const int nEdges = JkTtCount(t->tbl_edge);
  const int nFaces = JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face);
  const int pos = JgApplPosCode;
  int result = -1;
  JsXRef2 face{7, 7};
  JkErrTestClear();
  ASSERT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 0);
  EXPECT_EQ(result, kEdgOpnPatched);
  EXPECT_EQ(face, (JsXRef2{g.shells[0], nFaces}));
  // edge1's pre-edge runs with its edge, loop and face: the patch is made
  // against its surface, and the direction step across its neighbour's edge
  // turns it back.
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, face.a)->list_face, face.b)->face_dir, 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 0);
  EXPECT_EQ(Lbl::calls, (std::vector<std::vector<int>>{{g.shells[0], nFaces, -100, pos}}));
  EXPECT_EQ(JgApplPosCode, pos + 1);
  JgApplPosCode = pos;
  // The patch's edges along the gap went into the open edges.
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, nEdges)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, nEdges + 2)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 2);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge2)->list_img), 2);
}

TEST_F(EdgOpnTest, SecondEdgeInAnotherShellIsNotMerged) {
  const Gap g = MakeGap(t.get(), 1.001, true);
  const int nEdges = JkTtCount(t->tbl_edge);
  int result = -1;
  JsXRef2 face{7, 7};
  ASSERT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 0);
  JgApplPosCode -= 1;
  EXPECT_EQ(result, kEdgOpnPatched);
  EXPECT_EQ(face.a, g.shells[0]);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, nEdges)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, nEdges + 2)->mod, JK_TT_ADDED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 2);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge2)->list_img), 1);
}

TEST_F(EdgOpnTest, EdgesThatAreNotOpenOrNotThereAreRefused) {
  const Cube c = MakeCube(t.get());
  const int shared = CommonEdge(t.get(), c.shell, c.face[kBottom], c.face[kFront]);
  const int nEdges = JkTtCount(t->tbl_edge);
  JsEdge* bare = nullptr;
  {
    JsEdge e{};
    JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &e);
    Append<JsEdge>(t->tbl_edge, JK_TT_EDGE, &e);
    bare = At<JsEdge>(t->tbl_edge, nEdges);
    ASSERT_EQ(bare->list_img, nullptr);
  }
  struct Case {
    const char* name;
    int e1, e2, status;
  };
  const Case cases[] = {
      {"a two-pre-edge edge", shared, shared, 0},
      {"no pre-edge list", nEdges, shared, 1},
      {"no such edge", 99, shared, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int result = -1;
    JsXRef2 face{7, 7};
    EXPECT_EQ(EdgOpnAddShlFc(t.get(), k.e1, k.e2, 0, &result, &face), k.status);
    EXPECT_EQ(result, kEdgOpnNothing);
    EXPECT_EQ(face, (JsXRef2{-1, -1}));
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, shared)->mod, JK_TT_UN_MODIFIED);
  }
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdges + 1);
}

TEST_F(EdgOpnTest, WithoutTheLabelHookNoPatchIsMade) {
  const Gap g = MakeGap(t.get(), 1.001, false);
  JkDbLblFaceNew = nullptr;
  const int nEdges = JkTtCount(t->tbl_edge);
  const int nFaces = JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face);
  int result = -1;
  JsXRef2 face{7, 7};
  JkErrTestClear();
  EXPECT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 1);
  EXPECT_EQ(result, kEdgOpnNothing);
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdges);
  EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face), nFaces);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, g.edge1)->mod, JK_TT_UN_MODIFIED);
}

namespace {
// A stand-in of the healing's gap closing, noting the edges and the middle
// of the gap curve it is handed.
struct GapSteps {
  static inline int kind = 2;
  static inline std::vector<int> closed;
  static inline JsPoint middle{};
  static int Close(double, JsApplTopTable*, int e1, int e2, const JsNurbCurv* crv, int* k, JsXRef2* face) {
    closed = {e1, e2};
    JsEvalCurv ev{};
    EXPECT_EQ(JkCrvEvalGeom(crv, 0.5 * (crv->kv.t0 + crv->kv.t1), 0, 0, &ev), 0);
    middle = ev.pnt;
    *k = kind;
    *face = {0, 9};
    return 0;
  }
};
}  // namespace

TEST_F(TableTest, FromVersion1910TheHealingClosesTheGap) {
  FtrVersion v(1910);
  // Edges 1.0 apart, above every point tolerance: the healing closes the
  // gap along the curve halfway between them.
  const Gap g = MakeGap(t.get(), 2.0, false);
  int result = -1;
  JsXRef2 face{7, 7};
  JkErrTestClear();
  EXPECT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 1);
  JgEdgOpnOps.yeEdgGapClose = &GapSteps::Close;
  struct Case {
    int kind, result;
  };
  for (const Case& k : {Case{0, 0}, Case{2, 2}, Case{5, 1}}) {
    SCOPED_TRACE(k.kind);
    GapSteps::kind = k.kind;
    GapSteps::closed.clear();
    ASSERT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 1, &result, &face), 0);
    EXPECT_EQ(result, k.result);
    EXPECT_EQ(face, (JsXRef2{0, 9}));
    EXPECT_EQ(GapSteps::closed, (std::vector<int>{g.edge1, g.edge2}));
    EXPECT_NEAR(GapSteps::middle.x, 0.5, 1e-12);
    EXPECT_NEAR(GapSteps::middle.y, 1.5, 1e-12);
    EXPECT_NEAR(GapSteps::middle.z, 0.0, 1e-12);
  }
  // Edges on one line (no gap, below the tolerance): merged.
  Table t0;
  const Gap g0 = MakeGap(t0.get(), 1.0, false);
  GapSteps::closed.clear();
  ASSERT_EQ(EdgOpnAddShlFc(t0.get(), g0.edge1, g0.edge2, 0, &result, &face), 0);
  JgEdgOpnOps.yeEdgGapClose = nullptr;
  EXPECT_TRUE(GapSteps::closed.empty());
  EXPECT_EQ(result, kEdgOpnMerged);
  EXPECT_EQ(face, (JsXRef2{-1, g0.edge1}));
  EXPECT_EQ(At<JsEdge>(t0->tbl_edge, g0.edge2)->mod, JK_TT_DELETED);
}

TEST_F(EdgOpnTest, PatchFaceTakesTheDirectionItsNeighbourAsks) {
  const Gap g = MakeGap(t.get(), 1.001, false);
  int result = -1;
  JsXRef2 face{7, 7};
  ASSERT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 0);
  JgApplPosCode -= 1;
  // Across every edge the patch now shares with a square, the two faces
  // agree: no flip is asked.
  int shared = 0;
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
    const JsEdge* ed = At<JsEdge>(t->tbl_edge, e);
    if (ed->mod == JK_TT_DELETED || JkTtCount(ed->list_img) != 2) continue;
    int pass = -1;
    ASSERT_EQ(PassFacDirOvrEdg(t.get(), e, &pass), 0) << e;
    EXPECT_EQ(pass, 0) << e;
    ++shared;
  }
  EXPECT_EQ(shared, 2);
}

TEST_F(EdgOpnTest, AFailureAfterThePatchIsMadeDeletesIt) {
  const Gap g = MakeGap(t.get(), 1.001, false);
  const int nFaces = JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face);
  Lbl::status = 5;
  int result = -1;
  JsXRef2 face{7, 7};
  EXPECT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 5);
  JgApplPosCode -= 1;
  EXPECT_EQ(result, kEdgOpnNothing);
  EXPECT_EQ(face, (JsXRef2{-1, -1}));
  ASSERT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face), nFaces + 1);
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, g.shells[0])->list_face, nFaces)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 1);
}

TEST(EdgOpnAddShlFcWalk, AFailureLeavesNoPatchFace) {
  FtrVersion v(1900);
  auto* saved = JkDbLblFaceNew;
  JkDbLblFaceNew = &Lbl::Fn;
  Lbl::status = 0;
  const int pos = JgApplPosCode;
  struct Ctx {
    Gap g;
    int nFaces;
  };
  FailWalk(
      "EdgOpnAddShlFc",
      [](JsApplTopTable* tt) {
        const Gap g = MakeGap(tt, 1.001, false);
        return Ctx{g, JkTtCount(At<JsShell>(tt->tbl_shell, g.shells[0])->list_face)};
      },
      [](JsApplTopTable* tt, const Ctx& x) {
        int result = -1;
        JsXRef2 face{};
        return EdgOpnAddShlFc(tt, x.g.edge1, x.g.edge2, 0, &result, &face);
      },
      [](JsApplTopTable* tt, const Ctx& x) {
        const JsShell* shl = At<JsShell>(tt->tbl_shell, x.g.shells[0]);
        for (int f = x.nFaces; f < JkTtCount(shl->list_face); ++f)
          EXPECT_EQ(At<JsFace>(shl->list_face, f)->mod, JK_TT_DELETED);
        EXPECT_EQ(JkTtCount(At<JsEdge>(tt->tbl_edge, x.g.edge1)->list_img), 1);
        EXPECT_EQ(JkTtCount(At<JsEdge>(tt->tbl_edge, x.g.edge2)->list_img), 1);
      });
  JgApplPosCode = pos;
  JkDbLblFaceNew = saved;
}
