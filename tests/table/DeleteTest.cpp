/*
 * Builds small in-memory topology tables and checks what deletions leave behind in them. Records
 * stay addressable by index after a delete, so the tests read the mod field of the same index to
 * see whether an entity went, stayed or was changed. Counts held by shared records, such as a
 * vertex's edge list or a database index's count, decide whether a removal cascades. The shell
 * tests cover the same table from the query side: how a shell is linked into its shape's tree,
 * before and after an unlink.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "edit/EntDel.h"
#include "edit/VtxAdj.h"
#include "query/ShellTree.h"
#include "table/TtRecFlags.h"

using tttest::At;
using tttest::Table;

TEST(EntDel, DbIdxCntSubRefusesNegativeCounts) {
  Table t;
  int i = tttest::AppendDbIdx(t.get(), 1, 4);
  EXPECT_EQ(JkDbIdxCntSub(0, i, t.get()), 0);
  EXPECT_EQ(JkDbIdxCntSub(1, -1, t.get()), 0);
  // The count goes 1 to 0 here; the same call again returns 1 and leaves 0 in place, so a failed
  // subtraction has no partial effect. Index -1 with amount 1 is accepted as nothing to do, while
  // index 9, past the one entry, fails.
  EXPECT_EQ(JkDbIdxCntSub(1, i, t.get()), 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, i)->cnt, 0);
  EXPECT_EQ(JkDbIdxCntSub(1, i, t.get()), 1);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, i)->cnt, 0);
  EXPECT_EQ(JkDbIdxCntSub(1, 9, t.get()), 1);
}

TEST(EntDel, PreEdgeTwiceAndUnusedEdgeCascade) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  JsXRef2 pe{l.loop, 0};
  ASSERT_EQ(JkPEdgDel(t.get(), &pe, nullptr), 0);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, l.edge[0])->mod, JK_TT_DELETED);
  // The vertices still hold the second edge.
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, l.vtx[0])->mod, JK_TT_ADDED);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, l.vtx[0])->edges->count, 1);
  ASSERT_EQ(JkPEdgDel(t.get(), &pe, nullptr), 0);  // second time: nothing
  // The final 0 keeps the edge record although its only pre-image goes, whereas the plain form
  // above marked edge 0 deleted.
  JsXRef2 pe1{l.loop, 1};
  ASSERT_EQ(JkPEdgDel2(t.get(), &pe1, nullptr, 0), 0);
  JsEdge* e1 = At<JsEdge>(t->tbl_edge, l.edge[1]);
  EXPECT_EQ(e1->mod, JK_TT_ADDED);  // kept, with an empty pre-image list
  EXPECT_EQ(e1->list_img->count, 0);
}

TEST(EntDel, ShellTreeOfSiblingsIsListedAndUnlinkedInPlace) {
  Table t;
  int shape = -1, s[3];
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  // Shells made under one shape become siblings in creation order: s[0], then s[1], then s[2].
  for (int& i : s) ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &i), 0);
  JsListObj* list = nullptr;
  ASSERT_EQ(JkShpGetShls(t.get(), shape, &list), 0);
  ASSERT_EQ(list->count, 3);
  JkListDel(&list);
  // Deleting the middle shell links its predecessor to its successor.
  ASSERT_EQ(JkShlDel(t.get(), s[1]), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[0])->shl_nxt, s[2]);
  int ref = -2, shp = -2, rd = -2, sd = -2;
  EXPECT_EQ(JkShlGetInfo(t.get(), s[2], &ref, &shp, &rd, &sd), 0);
  EXPECT_EQ(ref, s[0]);
  EXPECT_EQ(shp, shape);
  // Equal depths mean that s[2] hangs on s[0] by a sibling link, not as a nested shell.
  EXPECT_EQ(rd, sd);
}

TEST(EntDel, CyclicShellTreeEndsWithAStatus) {
  Table t;
  const tttest::CyclicShells c = tttest::MakeCyclicShells(t.get());
  int ref = -1, shp = -1, rd = -1, sd = -1;
  EXPECT_EQ(JkShlGetInfo(t.get(), c.loose, &ref, &shp, &rd, &sd), 1);
  JsListObj* list = nullptr;
  EXPECT_EQ(JkShpGetShls(t.get(), c.shape, &list), 0);
  // The table's shell count bounds the list, so a cycle cannot make the walk grow it without end.
  EXPECT_LE(list->count, t->tbl_shell->count);
  JkListDel(&list);
}

TEST(EntDel, VertexDrefOfTheLastEdgeDeletesTheVertex) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  // The vertex starts with two edges: dropping the first leaves one and the vertex stays, dropping
  // the second empties the list and deletes it.
  ASSERT_EQ(JkVtxDrefEdg(t.get(), l.vtx[0], l.edge[0], 1), 0);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, l.vtx[0])->mod, JK_TT_ADDED);
  ASSERT_EQ(JkVtxDrefEdg(t.get(), l.vtx[0], l.edge[1], 1), 0);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, l.vtx[0])->mod, JK_TT_DELETED);
  EXPECT_NE(JkVtxDrefEdg(t.get(), 99, 0, 1), 0);
}

// A removal touches the vertex; only the first entry goes; an edge not in
// the list changes nothing.
TEST(EntDel, VertexDrefTouchesTheVertexAndRemovesOneEntry) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  JsVertex* v = At<JsVertex>(t->tbl_vrtx, l.vtx[0]);
  tttest::AppendInt(v->edges, l.edge[0]);
  // The builder leaves the vertex marked as added, which would hide a change to modified, so the
  // mark is reset first.
  v->mod = JK_TT_UN_MODIFIED;
  ASSERT_EQ(JkVtxDrefEdg(t.get(), l.vtx[0], 7, 1), 0);
  v = At<JsVertex>(t->tbl_vrtx, l.vtx[0]);
  EXPECT_EQ(v->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(tttest::Ints(v->edges), (std::vector<int>{l.edge[0], l.edge[1], l.edge[0]}));
  // A set tolerance makes the reset to the unset value visible after a real removal.
  v->tol = 0.5;
  ASSERT_EQ(JkVtxDrefEdg(t.get(), l.vtx[0], l.edge[0], 1), 0);
  v = At<JsVertex>(t->tbl_vrtx, l.vtx[0]);
  EXPECT_EQ(v->mod, JK_TT_MODIFIED);
  EXPECT_EQ(v->tol, JK_TT_TOL_UNSET);
  EXPECT_EQ(tttest::Ints(v->edges), (std::vector<int>{l.edge[1], l.edge[0]}));
}

TEST(EntDel, ShellInfoFindsTheLinkToEachShellOfANestedTree) {
  // shape -> s0; s0: next s1, nested s2; s1: nested s3; s2: next s4; s5 in no tree.
  Table t;
  int shape = -1, s[6];
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  // With -1 for the shape no links are made, so the tree is wired by hand below and s[5] stays
  // outside it.
  for (int& i : s) ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &i), 0);
  At<JsShape>(t->tbl_shape, shape)->shl_indx = s[0];
  At<JsShell>(t->tbl_shell, s[0])->shl_nxt = s[1];
  At<JsShell>(t->tbl_shell, s[0])->shl_in = s[2];
  At<JsShell>(t->tbl_shell, s[1])->shl_in = s[3];
  At<JsShell>(t->tbl_shell, s[2])->shl_nxt = s[4];
  // The start depth is that of the shell holding the link, and the reference depth is that of the
  // shell found. A sibling link keeps them equal, a nested link adds one: s[3] hangs below s[1] at
  // depth 0, giving 1 and 0.
  const struct {
    int shell;
    int ref;
    int refDepth;
    int startDepth;
  } cases[] = {
      {s[0], -1, 0, -1},   // the shape links to it
      {s[1], s[0], 0, 0},  // a next sibling
      {s[2], s[0], 1, 0},  // a nested shell of the start
      {s[3], s[1], 1, 0},  // a nested shell of a sibling
      {s[4], s[2], 1, 1},  // a sibling one level down
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shell);
    int ref = -2, shp = -2, rd = -2, sd = -2;
    ASSERT_EQ(JkShlGetInfo(t.get(), c.shell, &ref, &shp, &rd, &sd), 0);
    EXPECT_EQ(ref, c.ref);
    EXPECT_EQ(shp, shape);
    EXPECT_EQ(rd, c.refDepth);
    EXPECT_EQ(sd, c.startDepth);
  }
  int ref = -2, shp = -2, rd = -2, sd = -2;
  EXPECT_EQ(JkShlGetInfo(t.get(), s[5], &ref, &shp, &rd, &sd), JK_SHL_NOT_IN_TREE);
  EXPECT_EQ(ref, -1);
  EXPECT_EQ(shp, -2);  // untouched when no tree holds the shell
}

TEST(EntDel, ASecondDeleteOfAnEdgeOrAFaceChangesNothing) {
  const struct {
    const char* what;
    void (*share)(JsApplTopTable*, const tttest::Lens&, int);
    int (*del)(JsApplTopTable*, const tttest::Lens&);
  } cases[] = {
      {"edge",
       [](JsApplTopTable* tt, const tttest::Lens& l, int idx) { At<JsEdge>(tt->tbl_edge, l.edge[0])->db_idx = idx; },
       [](JsApplTopTable* tt, const tttest::Lens& l) { return JkEdgeDel(tt, l.edge[0]); }},
      {"face",
       [](JsApplTopTable* tt, const tttest::Lens& l, int idx) {
         JsFace* fc = nullptr;
         // ASSERT_EQ returns only from this lambda, so a failure here does not stop the test body.
         ASSERT_EQ(JkFaceGet(tt, l.shell, l.face, nullptr, &fc), 0);
         fc->db_idx = idx;
       },
       [](JsApplTopTable* tt, const tttest::Lens& l) {
         JsXRef2 ref{l.shell, l.face};
         return JkFaceDel(tt, &ref, nullptr);
       }},
  };
  for (const auto& c : cases) {
    Table t;
    tttest::Lens l = tttest::MakeLens(t.get());
    // One database index the entity shares with another user of it.
    const int idx = tttest::AppendDbIdx(t.get(), 2, 5);
    c.share(t.get(), l, idx);
    ASSERT_EQ(c.del(t.get(), l), 0) << c.what;
    EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1) << c.what;
    EXPECT_EQ(c.del(t.get(), l), 0) << c.what;
    EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1) << c.what << ": the other user keeps its count";
  }
}
