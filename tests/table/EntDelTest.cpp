// Entity deletion through its exported operations: pre-edges with their
// unused edges, vertices and curves, loop trees, faces with nested shells,
// shells unlinked from their shape's tree, the shape's first shell, the
// degenerate two-pre-edge loop, and what a failure leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LoopTreeFace.h"
#include "TtBuild.h"
#include "core/JkEsc.h"
#include "edit/EntDel.h"
#include "edit/LoopLinks.h"
#include "query/ShellTree.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtAttr.h"

using namespace tttest;

namespace {

// The state of every record of the table, in a fixed order.
std::vector<int> States(JsApplTopTable* tt) {
  std::vector<int> out;
  auto each = [&out](JsListObj* list, auto* tag) {
    using T = std::remove_pointer_t<decltype(tag)>;
    for (int i = 0; i < JkTtCount(list); ++i) out.push_back(At<T>(list, i)->mod);
  };
  each(tt->tbl_shape, static_cast<JsShape*>(nullptr));
  each(tt->tbl_shell, static_cast<JsShell*>(nullptr));
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, s);
    each(shl->list_face, static_cast<JsFace*>(nullptr));
    out.push_back(shl->shl_nxt);
    out.push_back(shl->shl_in);
  }
  each(tt->tbl_loop, static_cast<JsLoop*>(nullptr));
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l)
    each(At<JsLoop>(tt->tbl_loop, l)->list_uvcv, static_cast<JsPreEdge*>(nullptr));
  each(tt->tbl_edge, static_cast<JsEdge*>(nullptr));
  each(tt->tbl_vrtx, static_cast<JsVertex*>(nullptr));
  for (int g = 0; g < JkTtCount(tt->list_geom); ++g) out.push_back(At<JsLocGeomDat>(tt->list_geom, g)->mod);
  for (int d = 0; d < JkTtCount(tt->list_idxs); ++d) out.push_back(At<JsDbIdx>(tt->list_idxs, d)->cnt);
  return out;
}

class EntDelTest : public TableTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JkErrTestClear();
  }
  JsShell* Shl(int s) { return At<JsShell>(t->tbl_shell, s); }
  JsShape* Shp(int s) { return At<JsShape>(t->tbl_shape, s); }
  JsLoop* Lp(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* Pe(int l, int i) { return At<JsPreEdge>(Lp(l)->list_uvcv, i); }
  JsEdge* Edge(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsVertex* Vtx(int v) { return At<JsVertex>(t->tbl_vrtx, v); }
  JsLocGeomDat* Geom(int g) { return At<JsLocGeomDat>(t->list_geom, g); }
  JsFace* Face(int shell, int face) {
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
    return fc;
  }
};

// ---- pre-edges, edges and vertices ------------------------------------------

TEST_F(EntDelTest, APreEdgeTakesItsUnusedEdgeVerticesAndCurvesAlong) {
  // An open square: each edge has one pre-image, each vertex two edges.
  struct Case {
    int flag;
    int edgeMod;  // of the edge after its only pre-edge went
  };
  for (const Case& c : {Case{1, JK_TT_DELETED}, Case{0, JK_TT_UN_MODIFIED}}) {
    SCOPED_TRACE(c.flag);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    Builder b(t.get());
    int face = -1, loop = -1;
    b.SquareFace(1.0, &face, &loop);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    const int db = AppendDbIdx(t.get(), 1, 7);
    Pe(loop, 0)->db_idx = db;
    const int e0 = Pe(loop, 0)->edg_indx, e1 = Pe(loop, 1)->edg_indx;
    const int crv0 = Edge(e0)->geom_idx, uv0 = Pe(loop, 0)->uvcv;
    const int shared = Edge(e0)->vertices[1];  // (1, 0): the end of edge 0 and the start of edge 1
    const JsXRef2 p0{loop, 0}, p1{loop, 1};
    ASSERT_EQ(JkPEdgDel2(t.get(), &p0, nullptr, c.flag), 0);
    EXPECT_EQ(Pe(loop, 0)->mod, JK_TT_DELETED);
    EXPECT_EQ(Pe(loop, 0)->db_idx, -1);
    EXPECT_EQ(At<JsDbIdx>(t->list_idxs, db)->cnt, 0);
    EXPECT_EQ(Pe(loop, 0)->uvcv, -1);
    EXPECT_EQ(Geom(uv0)->mod, JK_TT_DELETED);
    EXPECT_EQ(Pe(loop, 0)->edg_indx, e0);  // kept: relinking is the caller's
    EXPECT_EQ(Pe(loop, 0)->next, 1);
    EXPECT_EQ(Edge(e0)->mod, c.edgeMod == JK_TT_DELETED ? JK_TT_DELETED : JK_TT_MODIFIED);
    if (c.flag) {
      EXPECT_EQ(Edge(e0)->list_img, nullptr);
      EXPECT_EQ(Edge(e0)->geom_idx, -1);
      EXPECT_EQ(Geom(crv0)->mod, JK_TT_DELETED);
      EXPECT_EQ(Edge(e0)->vertices[0], -1);
      EXPECT_EQ(Edge(e0)->vertices[1], -1);
    } else {
      EXPECT_EQ(JkTtCount(Edge(e0)->list_img), 0);
      EXPECT_EQ(Geom(crv0)->mod, JK_TT_UN_MODIFIED);
    }
    EXPECT_NE(Vtx(shared)->mod, JK_TT_DELETED);  // it still has edge 1
    ASSERT_EQ(JkPEdgDel2(t.get(), &p1, nullptr, c.flag), 0);
    EXPECT_EQ(Vtx(shared)->mod == JK_TT_DELETED, c.flag == 1);  // its last edge went
    EXPECT_EQ(Edge(e1)->mod == JK_TT_DELETED, c.flag == 1);
    // A second deletion changes nothing.
    const std::vector<int> before = States(t.get());
    ASSERT_EQ(JkPEdgDel2(t.get(), &p0, nullptr, c.flag), 0);
    EXPECT_EQ(States(t.get()), before);
  }
}

TEST_F(EntDelTest, TheCubesPreEdgeAndEdgeDeletion) {
  const Cube c = MakeCube(t.get());
  const JsPreEdge* first = Pe(c.loop[kBottom], 0);
  const int edge = first->edg_indx;
  ASSERT_EQ(JkTtCount(Edge(edge)->list_img), 2);
  const JsXRef2 ref{c.loop[kBottom], 0};
  ASSERT_EQ(JkPEdgDel(t.get(), &ref, nullptr), 0);
  EXPECT_EQ(Edge(edge)->mod, JK_TT_MODIFIED);  // the other face's pre-edge keeps it
  EXPECT_EQ(JkTtCount(Edge(edge)->list_img), 1);
  // The edge itself: its vertices keep their two other edges.
  const int v0 = Edge(edge)->vertices[0], v1 = Edge(edge)->vertices[1];
  const int geom = Edge(edge)->geom_idx;
  ASSERT_EQ(JkEdgeDel(t.get(), edge), 0);
  EXPECT_EQ(Edge(edge)->mod, JK_TT_DELETED);
  EXPECT_EQ(Geom(geom)->mod, JK_TT_DELETED);
  EXPECT_EQ(Geom(geom)->cnt, 0);
  for (int v : {v0, v1}) {
    EXPECT_EQ(Vtx(v)->mod, JK_TT_MODIFIED);
    EXPECT_EQ(JkTtCount(Vtx(v)->edges), 2);
  }
  // An edge already DELETED answers 0 and keeps everything as it is.
  const std::vector<int> before = States(t.get());
  EXPECT_EQ(JkEdgeDel(t.get(), edge), 0);
  EXPECT_EQ(States(t.get()), before);
}

TEST_F(EntDelTest, AnEdgeOnOneVertexReleasesItOnce) {
  Lens l = MakeLens(t.get());
  // Edge 0 runs from vertex 0 back to vertex 0; vertex 0 lists it once and
  // edge 1 too.
  Edge(l.edge[0])->vertices[1] = l.vtx[0];
  JkListDel(&Vtx(l.vtx[1])->edges);
  AppendInt(Vtx(l.vtx[1])->edges, l.edge[1]);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(JkEdgeDel(t.get(), l.edge[0]), 0);
  EXPECT_EQ(Vtx(l.vtx[0])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Ints(Vtx(l.vtx[0])->edges), (std::vector<int>{l.edge[1]}));
}

TEST_F(EntDelTest, DbIdxCntSub) {
  const int idx = AppendDbIdx(t.get(), 2, 4);
  const struct {
    int n, index, status, cnt;
  } cases[] = {
      {0, idx, 0, 2},                  // nothing to take
      {1, -1, 0, 2},                   // no index
      {1, idx, 0, 1}, {2, idx, 1, 1},  // would go below 0: unchanged
      {1, idx, 0, 0}, {1, idx, 1, 0},  // twice released
      {1, 9, 1, 0},                    // no such record
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JkDbIdxCntSub(c.n, c.index, t.get()), c.status) << c.n << " " << c.index;
    EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, c.cnt) << c.n << " " << c.index;
  }
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_USE_COUNT), 2);
}

// ---- loop trees -------------------------------------------------------------

// The loops of the tree face in one order.
std::vector<int> AllLoops(const LoopTree& r) { return {r.O, r.O2, r.H1, r.H2, r.I1, r.I2}; }

TEST_F(EntDelTest, LoopDelOnAnOuterLoopTakesItsFollowersAndHolesButNotTheFace) {
  const LoopTree r = MakeLoopTree(t.get());
  ASSERT_EQ(JkLoopDel(t.get(), r.O), 0);
  for (int l : AllLoops(r)) {
    EXPECT_EQ(Lp(l)->mod, JK_TT_DELETED) << l;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pe(l, i)->mod, JK_TT_DELETED) << l;
  }
  EXPECT_EQ(JkFaceGetMod(Face(r.shell, r.face)), JK_TT_UN_MODIFIED);
  EXPECT_EQ(Lp(r.O)->lp_nxt, r.O2);  // links stay
  EXPECT_EQ(Lp(r.O)->lp_in, r.H1);
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(Edge(e)->mod, JK_TT_DELETED) << e;
}

TEST_F(EntDelTest, LoopDelWalksALoopThenItsFollowersThenItsHoles) {
  // A pre-edge of O2 names an edge that does not exist: the walk stops there,
  // and what it deleted before shows its order.
  const LoopTree r = MakeLoopTree(t.get());
  Pe(r.O2, 2)->edg_indx = 99;
  EXPECT_EQ(JkLoopDel(t.get(), r.O), 1);
  EXPECT_EQ(Lp(r.O)->mod, JK_TT_DELETED);
  EXPECT_EQ(Lp(r.O2)->mod, JK_TT_DELETED);
  for (int l : {r.H1, r.H2, r.I1, r.I2}) EXPECT_EQ(Lp(l)->mod, JK_TT_UN_MODIFIED) << l;
  EXPECT_EQ(Pe(r.O2, 1)->mod, JK_TT_DELETED);
  EXPECT_EQ(Pe(r.O2, 3)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(EntDelTest, LoopDel2WithoutTheFlagKeepsTheEdges) {
  const LoopTree r = MakeLoopTree(t.get());
  ASSERT_EQ(JkLoopDel2(t.get(), r.H1, 0), 0);
  for (int l : {r.H1, r.H2, r.I1, r.I2}) EXPECT_EQ(Lp(l)->mod, JK_TT_DELETED) << l;
  EXPECT_EQ(Lp(r.O)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Lp(r.O2)->mod, JK_TT_UN_MODIFIED);
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_NE(Edge(e)->mod, JK_TT_DELETED) << e;
}

TEST_F(EntDelTest, LoopCountsSkipWhatHangsBelowADeletedLoop) {
  const LoopTree r = MakeLoopTree(t.get());
  const struct {
    const char* what;
    int deleted;  // a loop marked DELETED first, -1 none
    int from;
    int count;
  } cases[] = {
      {"whole tree", -1, r.O, 6},           {"from the second outer loop", -1, r.O2, 1},
      {"from the first hole", -1, r.H1, 4}, {"first hole deleted: its follower and islands too", r.H1, r.O, 2},
      {"an island deleted", r.I1, r.O, 4},  {"a deleted start", r.O, r.O, 0},
  };
  for (const auto& c : cases) {
    if (c.deleted >= 0) Lp(c.deleted)->mod = JK_TT_DELETED;
    int count = 10;
    ASSERT_EQ(JkFaceGetLoopNum(t.get(), c.from, &count), 0) << c.what;
    EXPECT_EQ(count, 10 + c.count) << c.what;
    if (c.deleted >= 0) Lp(c.deleted)->mod = JK_TT_UN_MODIFIED;
  }
}

TEST_F(EntDelTest, ACyclicLoopTreeAnswersOneWithNothingChanged) {
  const LoopTree r = MakeLoopTree(t.get());
  const struct {
    const char* what;
    int from, to;
    bool in;
  } cases[] = {
      {"an island back to the outer loop", r.I2, r.O, false},
      {"a loop nested in itself", r.H2, r.H2, true},
      {"two parents share an island", r.O2, r.I1, true},
  };
  for (const auto& c : cases) {
    JsLoop* lp = Lp(c.from);
    int* link = c.in ? &lp->lp_in : &lp->lp_nxt;
    const int old = *link;
    *link = c.to;
    const std::vector<int> before = States(t.get());
    JkErrTestClear();
    EXPECT_EQ(JkLoopDel(t.get(), r.O), 1) << c.what;
    EXPECT_EQ(States(t.get()), before) << c.what;
    int count = 0;
    EXPECT_EQ(JkFaceGetLoopNum(t.get(), r.O, &count), 1) << c.what;
    EXPECT_EQ(count, 0) << c.what;
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_LOOP_TREE), 2) << c.what;
    *link = old;
  }
  EXPECT_EQ(JkLoopDel(t.get(), 99), 1);
  int count = 0;
  EXPECT_EQ(JkFaceGetLoopNum(t.get(), 99, &count), 1);
  EXPECT_EQ(JkFaceGetLoopNum(nullptr, r.O, &count), 1);
  EXPECT_EQ(JkFaceGetLoopNum(t.get(), r.O, nullptr), 1);
}

// ---- shells -----------------------------------------------------------------

// shape -> s0 -> s1 -> s2 (siblings); s1 holds s3 -> s4; s5 lies in no tree.
// Every shell has one face of its own (MakeLens-like records without
// geometry), all UN_MODIFIED; the shape and every shell have a database index
// of count 1.
struct Shells {
  int shape = -1;
  int s[6] = {-1, -1, -1, -1, -1, -1};
  int dbShape = -1;
  int db[6] = {-1, -1, -1, -1, -1, -1};
};

Shells MakeShells(JsApplTopTable* tt) {
  Shells r;
  EXPECT_EQ(JkShapeMk(tt, &r.shape), 0);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(JkShlMk(tt, 3, 2, -1, &r.s[k]), 0);
    JsFace fc{};
    JkTopTabObjInit(3, 3, &fc);
    fc.shell_indx = r.s[k];
    JsShell* shl = At<JsShell>(tt->tbl_shell, r.s[k]);
    EXPECT_EQ(JkTtSet(shl->list_face, 0, &fc), 0);
    r.db[k] = AppendDbIdx(tt, 1, 100 + k);
    shl->db_idx = r.db[k];
  }
  r.dbShape = AppendDbIdx(tt, 1, 99);
  At<JsShape>(tt->tbl_shape, r.shape)->db_idx = r.dbShape;
  At<JsShape>(tt->tbl_shape, r.shape)->shl_indx = r.s[0];
  At<JsShell>(tt->tbl_shell, r.s[0])->shl_nxt = r.s[1];
  At<JsShell>(tt->tbl_shell, r.s[1])->shl_nxt = r.s[2];
  At<JsShell>(tt->tbl_shell, r.s[1])->shl_in = r.s[3];
  At<JsShell>(tt->tbl_shell, r.s[3])->shl_nxt = r.s[4];
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return r;
}

void KillFaces(JsApplTopTable* tt, int shell) {
  JsShell* shl = At<JsShell>(tt->tbl_shell, shell);
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) JkFaceSetMod(At<JsFace>(shl->list_face, f), JK_TT_DELETED);
}

// The shells of the shape's tree in the order JkShpGetShls lists them.
std::vector<int> TreeOf(JsApplTopTable* tt, int shape) {
  JsListObj* list = nullptr;
  EXPECT_EQ(JkShpGetShls(tt, shape, &list), 0);
  std::vector<int> out = Ints(list);
  JkListDel(&list);
  return out;
}

TEST_F(EntDelTest, ShlDelChkLeavesAShellWithALiveFace) {
  const Shells r = MakeShells(t.get());
  const std::vector<int> before = States(t.get());
  int deletedShape = 7;
  ASSERT_EQ(JkShlDelChk(t.get(), r.s[1], &deletedShape), 0);
  EXPECT_EQ(deletedShape, -1);
  EXPECT_EQ(States(t.get()), before);
}

TEST_F(EntDelTest, ShlDelChkUnlinksTheShellFromItsTree) {
  struct Case {
    const char* what;
    int shell;              // index into Shells::s
    std::vector<int> tree;  // the shape's tree afterwards, as indices into s
    int touched;            // the shell (index into s) whose link was rewritten, -1 the shape
  };
  const Case cases[] = {
      // s1's nested shells go to the end of its chain, then s0 skips it.
      {"a middle sibling with nested shells", 1, {0, 2, 3, 4}, 0},
      {"the last sibling", 2, {0, 1, 3, 4}, 1},
      {"the shape's first shell", 0, {1, 2, 3, 4}, -1},
      {"a nested first shell", 3, {0, 1, 2, 4}, 1},
      {"a nested follower", 4, {0, 1, 2, 3}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    const Shells r = MakeShells(t.get());
    KillFaces(t.get(), r.s[c.shell]);
    int deletedShape = 7;
    ASSERT_EQ(JkShlDelChk(t.get(), r.s[c.shell], &deletedShape), 0);
    EXPECT_EQ(deletedShape, -1);
    EXPECT_EQ(Shl(r.s[c.shell])->mod, JK_TT_DELETED);
    EXPECT_EQ(At<JsDbIdx>(t->list_idxs, r.db[c.shell])->cnt, 0);
    std::vector<int> want;
    for (int k : c.tree) want.push_back(r.s[k]);
    std::vector<int> got = TreeOf(t.get(), r.shape);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(c.touched < 0 ? Shp(r.shape)->mod : Shl(r.s[c.touched])->mod, JK_TT_MODIFIED);
    EXPECT_EQ(Shp(r.shape)->mod == JK_TT_DELETED, false);
  }
}

TEST_F(EntDelTest, ShlDelChkOfAShapesOnlyShellDeletesTheShape) {
  int shape = -1, shell = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
  const int db = AppendDbIdx(t.get(), 1, 5);
  Shp(shape)->db_idx = db;
  int deletedShape = -1;
  ASSERT_EQ(JkShlDelChk(t.get(), shell, &deletedShape), 0);
  EXPECT_EQ(deletedShape, shape);
  EXPECT_EQ(Shl(shell)->mod, JK_TT_DELETED);
  EXPECT_EQ(Shp(shape)->mod, JK_TT_DELETED);
  EXPECT_EQ(Shp(shape)->shl_indx, -1);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, db)->cnt, 0);
}

TEST_F(EntDelTest, ShlDelChkOfAShellInNoTreeStillDeletesIt) {
  const Shells r = MakeShells(t.get());
  KillFaces(t.get(), r.s[5]);
  const std::vector<int> tree = TreeOf(t.get(), r.shape);
  int deletedShape = 7;
  ASSERT_EQ(JkShlDelChk(t.get(), r.s[5], &deletedShape), 0);
  EXPECT_EQ(deletedShape, -1);
  EXPECT_EQ(Shl(r.s[5])->mod, JK_TT_DELETED);
  EXPECT_EQ(TreeOf(t.get(), r.shape), tree);
  EXPECT_EQ(Shp(r.shape)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(EntDelTest, ShlDelChkOnACyclicChainAnswersOneBeforeAnyChange) {
  // s2 -> s1 closes the sibling chain; deleting s2, whose nested shells would
  // go to the end of that chain, must not loop.
  const Shells r = MakeShells(t.get());
  Shl(r.s[2])->shl_nxt = r.s[1];
  Shl(r.s[1])->shl_in = -1;
  Shl(r.s[2])->shl_in = r.s[3];
  KillFaces(t.get(), r.s[2]);
  const std::vector<int> before = States(t.get());
  int deletedShape = 7;
  EXPECT_EQ(JkShlDelChk(t.get(), r.s[2], &deletedShape), 1);
  EXPECT_EQ(deletedShape, -1);
  EXPECT_EQ(States(t.get()), before);
}

TEST_F(EntDelTest, ShlDelRemovesEveryFaceThenTheShell) {
  const Shells r = MakeShells(t.get());
  ASSERT_EQ(JkShlDel(t.get(), r.s[4]), 0);
  EXPECT_EQ(JkFaceGetMod(Face(r.s[4], 0)), JK_TT_DELETED);
  EXPECT_EQ(Shl(r.s[4])->mod, JK_TT_DELETED);
  EXPECT_EQ(Shl(r.s[3])->shl_nxt, -1);
}

TEST_F(EntDelTest, ShellTreeSearchOnADamagedTreeRaisesTheEscapeFlag) {
  const int flag = JgEscapeFlag;
  const struct {
    const char* what;
    bool deep;  // a tree four levels deep; else a cyclic sibling chain
  } cases[] = {{"too deep", true}, {"cyclic siblings", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    const Shells r = MakeShells(t.get());
    if (c.deep) {
      Shl(r.s[3])->shl_in = r.s[4];  // s1 > s3 > s4 > s5: depth 3
      Shl(r.s[3])->shl_nxt = -1;
      Shl(r.s[4])->shl_in = r.s[5];
    } else {
      Shl(r.s[2])->shl_nxt = r.s[1];
    }
    JkErrTestClear();
    JgEscapeFlag = 0;
    int ref = -2, depth = -2, start = -2;
    EXPECT_EQ(ShlTreeFindRef(t.get(), r.s[0], 0, 99, &ref, &depth, &start), 1);
    EXPECT_EQ(JgEscapeFlag, 1);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_SHELL_TREE), 1);
    EXPECT_EQ(ref, -2);
    JgEscapeFlag = 0;
    int shape = -2;
    EXPECT_EQ(JkShlGetInfo(t.get(), 99, &ref, &shape, &depth, &start), 1);
    EXPECT_EQ(JgEscapeFlag, 1);
    EXPECT_EQ(ref, -1);
  }
  JgEscapeFlag = flag;
}

TEST_F(EntDelTest, ShellInfoOfAShellNoTreeHolds) {
  const Shells r = MakeShells(t.get());
  int ref = -2, shape = -2, depth = -2, start = -2;
  EXPECT_EQ(JkShlGetInfo(t.get(), r.s[5], &ref, &shape, &depth, &start), JK_SHL_NOT_IN_TREE);
  EXPECT_EQ(ref, -1);
  EXPECT_EQ(shape, -2);
  Table empty;
  EXPECT_EQ(JkShlGetInfo(empty.get(), 0, &ref, &shape, &depth, &start), JK_SHL_NOT_IN_TREE);
}

TEST_F(EntDelTest, ShpGetShlGivesTheFirstShellAndItsObject) {
  const Shells r = MakeShells(t.get());
  int shell = -2, db = -2;
  ASSERT_EQ(JkShpGetShl(t.get(), r.shape, &shell, &db), 0);
  EXPECT_EQ(shell, r.s[0]);
  EXPECT_EQ(db, 100);
  shell = -2;
  ASSERT_EQ(JkShpGetShl(t.get(), r.shape, &shell, nullptr), 0);
  EXPECT_EQ(shell, r.s[0]);
  // Without a database index the shell's object cannot be given.
  Shl(r.s[0])->db_idx = -1;
  EXPECT_EQ(JkShpGetShl(t.get(), r.shape, &shell, &db), 1);
  EXPECT_EQ(shell, -1);
  EXPECT_EQ(db, -1);
  const struct {
    const char* what;
    void (*set)(JsShape*);
  } cases[] = {
      {"deleted", [](JsShape* s) { s->mod = JK_TT_DELETED; }},
      {"no shells", [](JsShape* s) { s->shl_indx = -1; }},
  };
  for (const auto& c : cases) {
    const JsShape saved = *Shp(r.shape);
    c.set(Shp(r.shape));
    shell = db = -2;
    EXPECT_EQ(JkShpGetShl(t.get(), r.shape, &shell, &db), 0) << c.what;
    EXPECT_EQ(shell, -1) << c.what;
    EXPECT_EQ(db, -1) << c.what;
    *Shp(r.shape) = saved;
  }
  shell = db = -2;
  EXPECT_EQ(JkShpGetShl(t.get(), 9, &shell, &db), 1);
  EXPECT_EQ(shell, -1);
  EXPECT_EQ(JkShpGetShl(nullptr, r.shape, &shell, &db), 1);
  EXPECT_EQ(JkShpGetShl(t.get(), r.shape, nullptr, &db), 1);
}

// ---- faces ------------------------------------------------------------------

TEST_F(EntDelTest, FaceDelMovesNestedShellsToTheShapesTopLevel) {
  // The lens face's shell holds two nested shells.
  Lens l = MakeLens(t.get());
  int n0 = -1, n1 = -1, other = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &n0), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &n1), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, l.shape, &other), 0);
  Shl(l.shell)->shl_in = n0;
  Shl(n0)->shl_nxt = n1;
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  int last = Shp(l.shape)->shl_indx;
  while (Shl(last)->shl_nxt >= 0) last = Shl(last)->shl_nxt;
  JsFace* fc = Face(l.shell, l.face);
  fc->app.kind = 17;
  ASSERT_EQ(JkMemAlloc(16, &fc->app.data), 0);
  ASSERT_EQ(TtBaseAddAttr(fc, JkTtAttrNum(1, 2.0, 1, 1)), 0);
  const JsXRef2 ref{l.shell, l.face};
  ASSERT_EQ(JkFaceDel(t.get(), &ref, nullptr), 0);
  fc = Face(l.shell, l.face);
  EXPECT_EQ(JkFaceGetMod(fc), JK_TT_DELETED);
  EXPECT_NE(fc->app.kind, 17);
  EXPECT_EQ(fc->app.data, nullptr);
  EXPECT_EQ(fc->attrs, nullptr);
  EXPECT_EQ(Lp(l.loop)->mod, JK_TT_DELETED);
  EXPECT_EQ(Shl(l.shell)->shl_in, -1);
  EXPECT_EQ(Shl(l.shell)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Shl(last)->shl_nxt, n0);  // at the end of the top-level chain
  EXPECT_EQ(Shl(n0)->shl_nxt, n1);
  std::vector<int> tree = TreeOf(t.get(), l.shape);
  std::sort(tree.begin(), tree.end());
  EXPECT_EQ(tree, (std::vector<int>{l.shell, n0, n1, other}));
}

TEST_F(EntDelTest, FaceDelOfTheCubeReleasesItsSurfaceAndLoop) {
  const Cube c = MakeCube(t.get());
  const JsXRef2 ref{c.shell, c.face[kTop]};
  JsShell* cache = nullptr;
  ASSERT_EQ(JkFaceDel(t.get(), &ref, &cache), 0);
  EXPECT_EQ(cache, Shl(c.shell));
  JsFace* fc = Face(c.shell, c.face[kTop]);
  EXPECT_EQ(fc->surf, -1);
  EXPECT_EQ(Geom(c.surf[kTop])->mod, JK_TT_DELETED);
  EXPECT_EQ(Lp(c.loop[kTop])->mod, JK_TT_DELETED);
  // The top's edges keep their other face.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Edge(Pe(c.loop[kTop], i)->edg_indx)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkFaceGetMod(Face(c.shell, c.face[kBottom])), JK_TT_UN_MODIFIED);
}

// ---- the degenerate loop ------------------------------------------------------

class LoopDelDegenTest : public EntDelTest {
 protected:
  void SetUp() override {
    EntDelTest::SetUp();
    l = MakeLens(t.get());
  }
  // The edge's pre-images, in order.
  std::vector<JsXRef2> Images(int e) {
    std::vector<JsXRef2> out;
    for (int i = 0; i < JkTtCount(Edge(e)->list_img); ++i) out.push_back(*At<JsXRef2>(Edge(e)->list_img, i));
    return out;
  }
  Lens l;
};

// Below 2100 both edges outlive their pre-edges and the second is merged into
// the first, which keeps the lens's two vertices, no pre-image, and is the
// only edge its vertices list; from 2100 both edges go with their last
// pre-image (letting go of their vertices) and nothing is merged.
TEST_F(LoopDelDegenTest, TwoPreEdgesSharingTheirVerticesGoWithTheFace) {
  struct Case {
    int version;
    int mod0, mod1;             // of the lens's two edges afterwards
    bool ends;                  // the first edge still runs between the lens's vertices
    std::vector<int> vtxEdges;  // each vertex's edge list, as indices into l.edge
  };
  for (const Case& c :
       {Case{2099, JK_TT_ADDED, JK_TT_DELETED, true, {0}}, Case{2100, JK_TT_DELETED, JK_TT_DELETED, false, {}}}) {
    SCOPED_TRACE(c.version);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    l = MakeLens(t.get());
    FtrVersion v(c.version);
    ASSERT_EQ(JkLoopDelDegen(t.get(), l.loop), 0);
    EXPECT_EQ(Pe(l.loop, 0)->mod, JK_TT_DELETED);
    EXPECT_EQ(Pe(l.loop, 1)->mod, JK_TT_DELETED);
    EXPECT_EQ(Lp(l.loop)->mod, JK_TT_DELETED);
    EXPECT_EQ(JkFaceGetMod(Face(l.shell, l.face)), JK_TT_DELETED);
    EXPECT_EQ(Edge(l.edge[0])->mod, c.mod0);
    EXPECT_EQ(Edge(l.edge[1])->mod, c.mod1);
    EXPECT_EQ(Images(l.edge[0]), (std::vector<JsXRef2>{}));
    EXPECT_EQ(Edge(l.edge[0])->vertices[0], c.ends ? l.vtx[0] : -1);
    EXPECT_EQ(Edge(l.edge[0])->vertices[1], c.ends ? l.vtx[1] : -1);
    std::vector<int> listed;
    for (int k : c.vtxEdges) listed.push_back(l.edge[k]);
    for (int vtx : l.vtx) EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, vtx)->edges), listed) << vtx;
  }
}

// The second edge runs the other way: the merge takes it with direction -1,
// and the first edge keeps its own vertex order.
TEST_F(LoopDelDegenTest, SwappedVerticesAreShared) {
  Edge(l.edge[1])->vertices[0] = l.vtx[1];
  Edge(l.edge[1])->vertices[1] = l.vtx[0];
  FtrVersion v(2099);
  ASSERT_EQ(JkLoopDelDegen(t.get(), l.loop), 0);
  EXPECT_EQ(Edge(l.edge[0])->mod, JK_TT_ADDED);
  EXPECT_EQ(Edge(l.edge[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(Edge(l.edge[0])->vertices[0], l.vtx[0]);
  EXPECT_EQ(Edge(l.edge[0])->vertices[1], l.vtx[1]);
  for (int vtx : l.vtx) EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, vtx)->edges), (std::vector<int>{l.edge[0]})) << vtx;
}

TEST_F(LoopDelDegenTest, ALoopThatIsNotDegenerateIsLeftAsItIs) {
  const struct {
    const char* what;
    void (*spoil)(JsApplTopTable*, const Lens&);
  } cases[] = {
      {"three pre-edges",
       [](JsApplTopTable* tt, const Lens& l) {
         JsPreEdge pe = *At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, l.loop)->list_uvcv, 0);
         pe.next = 0;
         const int third = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, l.loop)->list_uvcv, 5, &pe);
         At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, l.loop)->list_uvcv, 1)->next = third;
       }},
      {"a pre-edge closing on itself",
       [](JsApplTopTable* tt, const Lens& l) {
         At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, l.loop)->list_uvcv, 0)->next = 0;
       }},
      {"vertices not shared",
       [](JsApplTopTable* tt, const Lens& l) {
         JsVertex v{};
         JkTopTabObjInit(7, 3, &v);
         At<JsEdge>(tt->tbl_edge, l.edge[1])->vertices[1] = Append<JsVertex>(tt->tbl_vrtx, 7, &v);
       }},
      {"not the first loop",
       [](JsApplTopTable* tt, const Lens& l) {
         const int other = Append<JsLoop>(tt->tbl_loop, 4);
         JsFace* fc = nullptr;
         JkFaceGet(tt, l.shell, l.face, nullptr, &fc);
         fc->lp_indx = other;
         At<JsLoop>(tt->tbl_loop, other)->lp_nxt = l.loop;
       }},
      {"a sibling", [](JsApplTopTable* tt,
                       const Lens& l) { At<JsLoop>(tt->tbl_loop, l.loop)->lp_nxt = Append<JsLoop>(tt->tbl_loop, 4); }},
      {"a hole", [](JsApplTopTable* tt,
                    const Lens& l) { At<JsLoop>(tt->tbl_loop, l.loop)->lp_in = Append<JsLoop>(tt->tbl_loop, 4); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    l = MakeLens(t.get());
    c.spoil(t.get(), l);
    const std::vector<int> before = States(t.get());
    JkErrTestClear();
    FtrVersion v(2099);
    EXPECT_EQ(JkLoopDelDegen(t.get(), l.loop), 1);
    EXPECT_EQ(States(t.get()), before);
    EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
    // Nothing merged: each edge keeps its own pre-edge.
    EXPECT_EQ(Images(l.edge[0]), (std::vector<JsXRef2>{{l.loop, 0}}));
    EXPECT_EQ(Images(l.edge[1]), (std::vector<JsXRef2>{{l.loop, 1}}));
  }
}

// A merge that fails once the pre-edges are gone (here the second edge has
// no pre-image list) answers 1: the pre-edges and the loop stay DELETED, both
// edges and the face stay. From 2100 that edge goes as unused, no merge is
// due and the face goes too.
TEST_F(LoopDelDegenTest, AFailingMergeLeavesWhatWasDeleted) {
  JkListDel(&Edge(l.edge[1])->list_img);
  {
    FtrVersion v(2099);
    EXPECT_EQ(JkLoopDelDegen(t.get(), l.loop), 1);
  }
  EXPECT_EQ(Pe(l.loop, 0)->mod, JK_TT_DELETED);
  EXPECT_EQ(Pe(l.loop, 1)->mod, JK_TT_DELETED);
  EXPECT_EQ(Lp(l.loop)->mod, JK_TT_DELETED);
  EXPECT_EQ(Edge(l.edge[0])->mod, JK_TT_ADDED);
  EXPECT_EQ(Edge(l.edge[1])->mod, JK_TT_ADDED);
  EXPECT_EQ(JkFaceGetMod(Face(l.shell, l.face)), JK_TT_ADDED);
  for (int vtx : l.vtx) {
    EXPECT_EQ(Ints(At<JsVertex>(t->tbl_vrtx, vtx)->edges), (std::vector<int>{l.edge[0], l.edge[1]})) << vtx;
  }

  Table fresh;
  std::swap(fresh.tt, t.tt);
  l = MakeLens(t.get());
  JkListDel(&Edge(l.edge[1])->list_img);
  FtrVersion v(2100);
  EXPECT_EQ(JkLoopDelDegen(t.get(), l.loop), 0);
  EXPECT_EQ(Edge(l.edge[0])->mod, JK_TT_DELETED);
  EXPECT_EQ(Edge(l.edge[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(JkFaceGetMod(Face(l.shell, l.face)), JK_TT_DELETED);
}

// ---- allocation failures ------------------------------------------------------

TEST_F(EntDelTest, AFailedAllocationLeavesTheTableAsItWas) {
  const struct {
    const char* what;
    int (*run)(JsApplTopTable*, const LoopTree&);
  } cases[] = {
      {"JkLoopDel", [](JsApplTopTable* tt, const LoopTree& r) { return JkLoopDel(tt, r.O); }},
      {"JkFaceDel",
       [](JsApplTopTable* tt, const LoopTree& r) {
         const JsXRef2 ref{r.shell, r.face};
         return JkFaceDel(tt, &ref, nullptr);
       }},
      {"JkFaceGetLoopNum",
       [](JsApplTopTable* tt, const LoopTree& r) {
         int n = 0;
         return JkFaceGetLoopNum(tt, r.O, &n);
       }},
      {"JkShapeDel",
       [](JsApplTopTable* tt, const LoopTree& r) {
         int shape = -1;
         EXPECT_EQ(JkShlGtShape(tt, r.shell, &shape), 0);
         return JkShapeDel(tt, shape);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool done = false;
    for (long n = 1; n < 1000 && !done; ++n) {
      Table fresh;
      std::swap(fresh.tt, t.tt);
      const LoopTree r = MakeLoopTree(t.get());
      const std::vector<int> before = States(t.get());
      JkMemTestFailAt(n);
      const int st = c.run(t.get(), r);
      JkMemTestFailAt(0);
      if (st == 0) {
        done = true;
        EXPECT_GT(n, 1);  // the first allocation is always needed
      } else {
        EXPECT_EQ(st, 1) << n;
        EXPECT_EQ(States(t.get()), before) << n;
      }
    }
    EXPECT_TRUE(done);
  }
}

}  // namespace
