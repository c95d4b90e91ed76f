// Closing the gap between two open edges of a shell: the merge of two edges
// on one curve, the planar patch face over a gap, the patch only half merged
// when the second edge is in another shell, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "TtGap.h"
#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "geom/GeomTol.h"
#include "repair/EdgOpnAddShlFc.h"
#include "repair/PassFacDirOvrEdg.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// Fixture for the cases that run at version 1900. The test for version 1910 derives from TableTest
// instead and creates its own FtrVersion, since this member would already have chosen 1900.
class EdgOpnTest : public LblHookTest {
 protected:
  FtrVersion v{1900};
};

}  // namespace

TEST_F(EdgOpnTest, TwoEdgesOnOneCurveAreMerged) {
  // The second argument is the y at which the second edge lies, while the first edge lies at y =
  // 1. So 1.0 gives two edges on one line, 1.001 a gap of 0.001 and 2.0 a gap of 1.0. The last
  // argument puts the second edge in another shell.
  const Gap g = MakeGap(t.get(), 1.0, false);
  int result = -1;
  // The start values -1 and {7, 7} are no valid answers here, so the checks below prove that the
  // call wrote both outputs.
  JsXRef2 face{7, 7};
  ASSERT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 0);
  EXPECT_EQ(result, kEdgOpnMerged);
  // After a merge the pair names no face: a is -1 and b holds the index of the edge that survives.
  EXPECT_EQ(face, (JsXRef2{-1, g.edge1}));
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, g.edge2)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 2);
  // A merge makes no new face, so the label hook must not be called.
  EXPECT_TRUE(Lbl::calls.empty());
}

TEST_F(EdgOpnTest, PlanarGapGetsAPatchFaceMergedIntoBothEdges) {
  const Gap g = MakeGap(t.get(), 1.001, false);
  // Entries are appended, so the counts taken before the call are the indices of the first new
  // edge and the first new face.
  const int nEdges = JkTtCount(t->tbl_edge);
  const int nFaces = JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face);
  // The call raises this global by one for the patch and passes the old value to the label hook.
  // It is put back afterwards so that later tests start from the same value.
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
  // The first and third edges appended are the patch's two sides along the gap: the first is
  // merged into edge1, the third into edge2. Merged edges are only marked deleted, so the indices
  // of the others stay valid, and each open edge ends with two images.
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
  // Takes back the one step by which making the patch raised the global counter.
  JgApplPosCode -= 1;
  EXPECT_EQ(result, kEdgOpnPatched);
  EXPECT_EQ(face.a, g.shells[0]);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, nEdges)->mod, JK_TT_DELETED);
  // The patch belongs to the first edge's shell, so only its side at edge1 can be merged. The side
  // facing edge2 stays a live added edge, and edge2 keeps its single image.
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, nEdges + 2)->mod, JK_TT_ADDED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 2);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge2)->list_img), 1);
}

TEST_F(EdgOpnTest, EdgesThatAreNotOpenOrNotThereAreRefused) {
  const Cube c = MakeCube(t.get());
  // An edge between two faces of the cube already has two pre-edges, so there is no open side to
  // close.
  const int shared = CommonEdge(t.get(), c.shell, c.face[kBottom], c.face[kFront]);
  const int nEdges = JkTtCount(t->tbl_edge);
  JsEdge* bare = nullptr;
  {
    // An edge record with no image list at all, appended behind the cube's edges and so found at
    // index nEdges. It differs from the shared edge, whose list exists and is full.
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
  // An edge that is merely not open is no error: status 0 with nothing done. An edge without a
  // list, or an index past the end of the table, gives status 1. The outputs are reset to
  // "nothing" and {-1, -1} in all three cases.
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
  // The one extra entry is the bare edge appended above; the refused calls added none.
  EXPECT_EQ(JkTtCount(t->tbl_edge), nEdges + 1);
}

TEST_F(EdgOpnTest, WithoutTheLabelHookNoPatchIsMade) {
  const Gap g = MakeGap(t.get(), 1.001, false);
  // The patch face cannot be labelled without this hook. The call then fails with a single alert
  // before it appends an edge or a face, so the counts stay as they were. When the hook exists but
  // returns an error, a deleted face is left behind instead.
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

TEST_F(TableTest, FromVersion1910TheHealingClosesTheGap) {
  FtrVersion v(1910);
  // Edges 1.0 apart, above every point tolerance: the gap closing replaces
  // both by one edge along the curve halfway between them, which lies on
  // the plane of both squares.
  const Gap g = MakeGap(t.get(), 2.0, false);
  const int edges = JkTtCount(t->tbl_edge);
  int result = -1;
  JsXRef2 face{7, 7};
  ASSERT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 1, &result, &face), 0);
  EXPECT_EQ(result, kEdgOpnMerged);
  EXPECT_EQ(face.a, -1);
  // An index at or past the old count means that the surviving edge is a new one, unlike the plain
  // merge, which keeps edge1.
  ASSERT_GE(face.b, edges);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, g.edge1)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, g.edge2)->mod, JK_TT_DELETED);
  const JsEdge* ne = At<JsEdge>(t->tbl_edge, face.b);
  EXPECT_EQ(JkTtCount(ne->list_img), 2);
  // Halfway between y = 1.0 and y = 2.0.
  EXPECT_NEAR(At<JsVertex>(t->tbl_vrtx, ne->vertices[0])->pnt.y, 1.5, 1e-9);
  // Edges on one line (no gap, below the tolerance): merged.
  Table t0;
  const Gap g0 = MakeGap(t0.get(), 1.0, false);
  ASSERT_EQ(EdgOpnAddShlFc(t0.get(), g0.edge1, g0.edge2, 0, &result, &face), 0);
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
    // Deleted edges were merged away, and an edge with a single image has no second face to
    // compare directions with.
    if (ed->mod == JK_TT_DELETED || JkTtCount(ed->list_img) != 2) continue;
    int pass = -1;
    ASSERT_EQ(PassFacDirOvrEdg(t.get(), e, &pass), 0) << e;
    EXPECT_EQ(pass, 0) << e;
    ++shared;
  }
  // One edge towards each square. The count also keeps the loop from passing without having
  // compared anything.
  EXPECT_EQ(shared, 2);
}

TEST_F(EdgOpnTest, AFailureAfterThePatchIsMadeDeletesIt) {
  const Gap g = MakeGap(t.get(), 1.001, false);
  const int nFaces = JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face);
  // Makes the label hook report 5, which the call must hand on unchanged as its own status.
  Lbl::status = 5;
  int result = -1;
  JsXRef2 face{7, 7};
  EXPECT_EQ(EdgOpnAddShlFc(t.get(), g.edge1, g.edge2, 0, &result, &face), 5);
  JgApplPosCode -= 1;
  EXPECT_EQ(result, kEdgOpnNothing);
  EXPECT_EQ(face, (JsXRef2{-1, -1}));
  // The hook runs after the face has been appended, so the entry remains in the list and is only
  // marked deleted. Callers that count faces must look at mod.
  ASSERT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, g.shells[0])->list_face), nFaces + 1);
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, g.shells[0])->list_face, nFaces)->mod, JK_TT_DELETED);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, g.edge1)->list_img), 1);
}

// Runs without a fixture, so the hook and the position counter are saved and restored by hand.
// FailWalk gets three callbacks: one builds the gap, one makes the call and one checks the table
// that is left.
TEST(EdgOpnAddShlFcWalk, AFailureLeavesNoPatchFace) {
  FtrVersion v(1900);
  auto* saved = JkDbLblFaceNew;
  JkDbLblFaceNew = &Lbl::Fn;
  Lbl::status = 0;
  const int pos = JgApplPosCode;
  // Carries the gap and the face count before the call from the building step to the other two.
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
        // Starts at the first face the call could have appended. There may be none, if the failure
        // came early; one that is there must be marked deleted.
        for (int f = x.nFaces; f < JkTtCount(shl->list_face); ++f)
          EXPECT_EQ(At<JsFace>(shl->list_face, f)->mod, JK_TT_DELETED);
        // One image on both edges shows that no merge was left half done.
        EXPECT_EQ(JkTtCount(At<JsEdge>(tt->tbl_edge, x.g.edge1)->list_img), 1);
        EXPECT_EQ(JkTtCount(At<JsEdge>(tt->tbl_edge, x.g.edge2)->list_img), 1);
      });
  // Set back to the saved value, not lowered by one, because the number of patches made during the
  // walk is not known here.
  JgApplPosCode = pos;
  JkDbLblFaceNew = saved;
}
