// The shell copies: chosen faces of a shell, whole shells with their nesting,
// shapes, and the sharing of edges, vertices and surfaces among the copies.
#include <gtest/gtest.h>

#include <vector>

#include "TableImage.h"
#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "query/LocGeomCnt.h"
#include "query/ShellTree.h"
#include "sew/ShlCopy.h"
#include "table/TopTabCpy.h"
#include "core/JkMem.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

class ShlCopy : public TableTest {};

JsShell* Shl(JsApplTopTable* tt, int s) { return At<JsShell>(tt->tbl_shell, s); }
JsFace* FaceAt(JsApplTopTable* tt, int s, int f) { return At<JsFace>(Shl(tt, s)->list_face, f); }
JsLoop* LoopAt(JsApplTopTable* tt, int l) { return At<JsLoop>(tt->tbl_loop, l); }
JsPreEdge* PeAt(JsApplTopTable* tt, int l, int p) { return At<JsPreEdge>(LoopAt(tt, l)->list_uvcv, p); }

// A destination table with one shape.
int EmptyDest(JsApplTopTable* tt) {
  int shape = -1;
  EXPECT_EQ(JkShapeMk(tt, &shape), 0);
  return shape;
}

std::vector<JsXRef2> Faces(int shell, std::initializer_list<int> which) {
  std::vector<JsXRef2> out;
  for (int f : which) out.push_back({shell, f});
  return out;
}

TEST_F(ShlCopy, WholeCubeIntoAnEmptyTableSharesEdgesAndVertices) {
  Cube c = MakeCube(t.get());
  Table d;
  const int shape = EmptyDest(d.get());
  const auto faces = Faces(c.shell, {0, 1, 2, 3, 4, 5});
  int ns = -1;
  ASSERT_EQ(SelShlCpy(shape, c.shell, 6, faces.data(), t.get(), &ns, d.get()), 0);
  EXPECT_EQ(ns, 0);
  EXPECT_EQ(JkTtCount(Shl(d.get(), ns)->list_face), 6);
  EXPECT_EQ(JkTtCount(d->tbl_edge), 12);
  EXPECT_EQ(JkTtCount(d->tbl_vrtx), 8);
  EXPECT_EQ(JkTtCount(d->tbl_loop), 6);
  for (int e = 0; e < 12; ++e) {
    JsEdge* rec = At<JsEdge>(d->tbl_edge, e);
    EXPECT_EQ(JkTtCount(rec->list_img), 2) << e;
    EXPECT_EQ(rec->mod, JK_TT_ADDED);
    EXPECT_GE(rec->db_idx, 0);
    EXPECT_GE(rec->geom_idx, 0);
  }
  for (int v = 0; v < 8; ++v) {
    EXPECT_EQ(JkTtCount(At<JsVertex>(d->tbl_vrtx, v)->edges), 3) << v;
    EXPECT_EQ(At<JsVertex>(d->tbl_vrtx, v)->shape_indx, shape);
  }
  JsShell* s = Shl(d.get(), ns);
  EXPECT_EQ(s->open_flag, 0);
  EXPECT_EQ(s->shl_nxt, -1);
  EXPECT_EQ(s->shl_in, -1);
  EXPECT_EQ(s->mod, JK_TT_ADDED);
  for (int f = 0; f < 6; ++f) {
    JsFace* fc = FaceAt(d.get(), ns, f);
    EXPECT_EQ(fc->shell_indx, ns);
    EXPECT_EQ(fc->label, nullptr);
    EXPECT_EQ(fc->mod, JK_TT_ADDED);
    EXPECT_EQ(LoopAt(d.get(), fc->lp_indx)->face_indx, (JsXRef2{ns, f}));
  }
  // The marks are gone: a second copy makes its own edges and vertices.
  int again = -1;
  ASSERT_EQ(SelShlCpy(shape, c.shell, 6, faces.data(), t.get(), &again, d.get()), 0);
  EXPECT_EQ(again, 1);
  EXPECT_EQ(JkTtCount(d->tbl_edge), 24);
  EXPECT_EQ(JkTtCount(d->tbl_vrtx), 16);
  // The source is as it was.
  EXPECT_EQ(Shl(t.get(), c.shell)->shl_nxt, -1);
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 2);
}

TEST_F(ShlCopy, ChosenFacesIntoTheSameTableFollowTheSourceShell) {
  Cube c = MakeCube(t.get());
  const int shells = JkTtCount(t->tbl_shell), edges = JkTtCount(t->tbl_edge), vtxs = JkTtCount(t->tbl_vrtx);
  const auto faces = Faces(c.shell, {kBottom, kFront, kLeft});
  int ns = -1;
  ASSERT_EQ(SelShlCpy(c.shape, c.shell, 3, faces.data(), t.get(), &ns, t.get()), 0);
  EXPECT_EQ(ns, shells);
  EXPECT_EQ(Shl(t.get(), c.shell)->shl_nxt, ns);
  EXPECT_EQ(Shl(t.get(), c.shell)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(Shl(t.get(), ns)->open_flag, 1);
  EXPECT_EQ(JkTtCount(Shl(t.get(), ns)->list_face), 3);
  // Three faces round a corner: 9 edges (3 of them shared), 7 vertices.
  EXPECT_EQ(JkTtCount(t->tbl_edge) - edges, 9);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx) - vtxs, 7);
  int twice = 0;
  for (int e = edges; e < JkTtCount(t->tbl_edge); ++e) twice += JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img) == 2;
  EXPECT_EQ(twice, 3);
  const double box[6] = {0, 1, 0, 1, 0, 1};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(Shl(t.get(), ns)->box[i], box[i], 1e-6) << i;
  for (int e = 0; e < edges; ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_UN_MODIFIED);
}

// Within one table the copy joins the source shell's chain, so a shape that
// does not hold the shell would give the copied vertices a shape that does
// not contain them: it is refused and nothing changes. The shape that holds
// the shell copies, its vertices its own.
TEST_F(ShlCopy, WithinATableAShapeThatDoesNotHoldTheShellIsRefused) {
  FtrVersion v(1910);
  const Cube a = MakeCube(t.get());
  const Cube b = MakeCube(t.get());
  ASSERT_NE(a.shape, b.shape);
  const std::string before = TableImage(t.get());
  const long live = JkMemTestLiveBlocks();
  const auto faces = Faces(a.shell, {kBottom});
  int ns = -7;
  JkErrTestClear();
  EXPECT_EQ(SelShlCpy(b.shape, a.shell, 1, faces.data(), t.get(), &ns, t.get()), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_SHELL_OWNED), 1);
  EXPECT_EQ(ns, -7);
  EXPECT_EQ(TableImage(t.get()), before);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  const int vtxs = JkTtCount(t->tbl_vrtx);
  ASSERT_EQ(SelShlCpy(a.shape, a.shell, 1, faces.data(), t.get(), &ns, t.get()), 0);
  int owner = -1;
  EXPECT_EQ(JkShlGtShape2(t.get(), ns, &owner), 0);
  EXPECT_EQ(owner, a.shape);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx) - vtxs, 4);
  for (int i = vtxs; i < JkTtCount(t->tbl_vrtx); ++i) EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, i)->shape_indx, a.shape) << i;
}

TEST_F(ShlCopy, IntoAnotherTableTheSourceChainStays) {
  Cube c = MakeCube(t.get());
  Table d;
  const int shape = EmptyDest(d.get());
  const auto faces = Faces(c.shell, {kTop});
  int ns = -1;
  ASSERT_EQ(SelShlCpy(shape, c.shell, 1, faces.data(), t.get(), &ns, d.get()), 0);
  EXPECT_EQ(Shl(t.get(), c.shell)->shl_nxt, -1);
  EXPECT_EQ(Shl(t.get(), c.shell)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Shl(d.get(), ns)->open_flag, 1);
  EXPECT_EQ(JkTtCount(d->tbl_edge), 4);
}

TEST_F(ShlCopy, DeletedPreEdgeLeavesARingOfTheLiveOnes) {
  Cube c = MakeCube(t.get());
  // Pre-edge 1 of the top loop is dropped from the ring (0 -> 2 kept).
  PeAt(t.get(), c.loop[kTop], 1)->mod = JK_TT_DELETED;
  Table d;
  const int shape = EmptyDest(d.get());
  const auto faces = Faces(c.shell, {kTop});
  int ns = -1;
  ASSERT_EQ(SelShlCpy(shape, c.shell, 1, faces.data(), t.get(), &ns, d.get()), 0);
  const int lp = FaceAt(d.get(), ns, 0)->lp_indx;
  ASSERT_EQ(JkTtCount(LoopAt(d.get(), lp)->list_uvcv), 3);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(PeAt(d.get(), lp, p)->next, (p + 1) % 3);
    EXPECT_EQ(PeAt(d.get(), lp, p)->loop_index, lp);
  }
  EXPECT_EQ(JkTtCount(d->tbl_edge), 3);
}

TEST_F(ShlCopy, DeletedSourceShellGivesNothing) {
  Cube c = MakeCube(t.get());
  Shl(t.get(), c.shell)->mod = JK_TT_DELETED;
  const auto faces = Faces(c.shell, {0});
  int ns = 42;
  const int shells = JkTtCount(t->tbl_shell);
  EXPECT_EQ(SelShlCpy(c.shape, c.shell, 1, faces.data(), t.get(), &ns, t.get()), 0);
  EXPECT_EQ(ns, 42);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shells);
}

TEST_F(ShlCopy, BadArgumentsFailBeforeAnythingChanges) {
  Cube c = MakeCube(t.get());
  const auto faces = Faces(c.shell, {0});
  int ns = -1;
  const int shells = JkTtCount(t->tbl_shell);
  EXPECT_EQ(SelShlCpy(c.shape, c.shell, 1, faces.data(), nullptr, &ns, t.get()), 1);
  EXPECT_EQ(SelShlCpy(c.shape, c.shell, 1, faces.data(), t.get(), nullptr, t.get()), 1);
  EXPECT_EQ(SelShlCpy(c.shape, c.shell, 1, nullptr, t.get(), &ns, t.get()), 1);
  EXPECT_EQ(SelShlCpy(c.shape, c.shell, -1, faces.data(), t.get(), &ns, t.get()), 1);
  EXPECT_NE(SelShlCpy(c.shape, 99, 1, faces.data(), t.get(), &ns, t.get()), 0);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shells);
  // A face index outside the shell fails and adds no shell.
  const auto bad = Faces(c.shell, {6});
  EXPECT_NE(SelShlCpy(c.shape, c.shell, 1, bad.data(), t.get(), &ns, t.get()), 0);
  EXPECT_EQ(JkTtCount(t->tbl_shell), shells);
}

TEST_F(ShlCopy, BrokenRingsAndCyclicTreesEndWithAStatus) {
  struct Case {
    const char* what;
    int kind;
  };
  const Case cases[] = {
      {"ring that never comes back", 0}, {"ring through a missing pre-edge", 1}, {"cyclic loop tree", 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Table s;
    HoledFace h = MakeHoledFace(s.get());
    if (k.kind == 0) PeAt(s.get(), h.outer, 2)->next = 1;
    if (k.kind == 1) PeAt(s.get(), h.outer, 2)->next = 17;
    if (k.kind == 2) LoopAt(s.get(), h.hole)->lp_in = h.outer;
    Table d;
    const int shape = EmptyDest(d.get());
    const auto faces = Faces(h.shell, {h.face});
    int ns = -1;
    EXPECT_EQ(SelShlCpy(shape, h.shell, 1, faces.data(), s.get(), &ns, d.get()), 1);
  }
}

// A chosen face that is not a face of the shell, or chosen faces that are
// all DELETED, give 1 with both tables as they were: no copy makes a shell
// without faces. A live face beside a DELETED one is copied alone.
TEST_F(ShlCopy, AChosenFaceOutsideTheShellOrNoLiveFaceChangesNothing) {
  Cube c = MakeCube(t.get());
  FaceAt(t.get(), c.shell, kFront)->mod = JK_TT_DELETED;
  FaceAt(t.get(), c.shell, kBack)->mod = JK_TT_DELETED;
  struct Case {
    const char* what;
    std::vector<JsXRef2> faces;
  } cases[] = {
      {"a face past the shell's faces", Faces(c.shell, {kTop, 6})},
      {"a negative face", Faces(c.shell, {-1})},
      {"one DELETED face", Faces(c.shell, {kFront})},
      {"two DELETED faces", Faces(c.shell, {kBack, kFront})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (bool same : {true, false}) {
      Table d;
      const int shape = same ? c.shape : EmptyDest(d.get());
      JsApplTopTable* dst = same ? t.get() : d.get();
      const std::string src = TableImage(t.get()), dest = TableImage(d.get());
      JkErrTestClear();
      int ns = -7;
      EXPECT_EQ(SelShlCpy(shape, c.shell, static_cast<int>(k.faces.size()), k.faces.data(), t.get(), &ns, dst), 1);
      EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
      EXPECT_EQ(ns, -7);
      EXPECT_EQ(TableImage(t.get()), src);
      EXPECT_EQ(TableImage(d.get()), dest);
    }
  }
  const auto mixed = Faces(c.shell, {kFront, kTop});
  int ns = -1;
  ASSERT_EQ(SelShlCpy(c.shape, c.shell, 2, mixed.data(), t.get(), &ns, t.get()), 0);
  EXPECT_EQ(JkTtCount(Shl(t.get(), ns)->list_face), 1);
}

TEST_F(ShlCopy, CyclicSiblingChainEndsTheAppendWithAStatus) {
  Cube c = MakeCube(t.get());
  Shl(t.get(), c.shell)->shl_nxt = c.shell;
  JkErrTestClear();
  const auto faces = Faces(c.shell, {0});
  int ns = -1;
  EXPECT_EQ(SelShlCpy(c.shape, c.shell, 1, faces.data(), t.get(), &ns, t.get()), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_SHELL_CHAIN), 1);
  int copy = -1;
  EXPECT_EQ(ShlCpy(c.shape, c.shell, -1, t.get(), 0, 1, &copy, t.get()), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_SHELL_CHAIN), 2);
  EXPECT_EQ(CleanAppData(t.get(), -1, 0, 0), 0);
}

struct LblCall {
  int shell, face;
  const int* label;
  int* number;
};
std::vector<LblCall> gLbl;
int gLblStatus = 0;
int FakeLblNew(JsApplTopTable*, int shell, int face, const int* label, int* number) {
  gLbl.push_back({shell, face, label, number});
  return gLblStatus;
}
std::vector<int> gIncr;
int FakeLblIncr(JsApplTopTable*, int shell, int face, int step) {
  gIncr.insert(gIncr.end(), {shell, face, step});
  return 0;
}
struct LblHooks {
  decltype(JkDbLblFaceNew) savedNew = JkDbLblFaceNew;
  decltype(JkDbLblFaceIncr) savedIncr = JkDbLblFaceIncr;
  LblHooks() {
    JkDbLblFaceNew = FakeLblNew;
    JkDbLblFaceIncr = FakeLblIncr;
    gLbl.clear();
    gIncr.clear();
    gLblStatus = 0;
  }
  ~LblHooks() {
    JkDbLblFaceNew = savedNew;
    JkDbLblFaceIncr = savedIncr;
  }
};

TEST_F(ShlCopy, EveryLiveChosenFaceIsLabelledFromItsSource) {
  LblHooks hooks;
  Cube c = MakeCube(t.get());
  FaceAt(t.get(), c.shell, kFront)->mod = JK_TT_DELETED;
  const auto faces = Faces(c.shell, {kTop, kFront, kLeft});
  int ns = -1;
  ASSERT_EQ(SelShlCpy(c.shape, c.shell, 3, faces.data(), t.get(), &ns, t.get()), 0);
  ASSERT_EQ(gLbl.size(), 2u);
  EXPECT_EQ(gLbl[0].shell, ns);
  EXPECT_EQ(gLbl[0].face, 0);
  EXPECT_EQ(gLbl[0].label, FaceAt(t.get(), c.shell, kTop)->label);
  EXPECT_EQ(gLbl[1].face, 1);
  EXPECT_EQ(gLbl[1].label, FaceAt(t.get(), c.shell, kLeft)->label);
  EXPECT_EQ(gLbl[0].number, &JgTopoFcCpyPosCode);
  EXPECT_EQ(JkTtCount(Shl(t.get(), ns)->list_face), 2);
  // A hook's failure stops the copy with its status.
  gLblStatus = 7;
  EXPECT_EQ(SelShlCpy(c.shape, c.shell, 3, faces.data(), t.get(), &ns, t.get()), 7);
  // The marks were cleared on the failing path too.
  gLblStatus = 0;
  const int edges = JkTtCount(t->tbl_edge);
  const auto top = Faces(c.shell, {kTop});
  ASSERT_EQ(SelShlCpy(c.shape, c.shell, 1, top.data(), t.get(), &ns, t.get()), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge) - edges, 4);
}

TEST_F(ShlCopy, ShellCopyKeepsTheNestingAndTheLabelOffset) {
  LblHooks hooks;
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 1};
  const int outer = b.Shell(0, box);
  AddBoxFaces(b, outer, 0, 1, {0, 1});
  const int inner = b.Shell(0, box);
  const int sib1 = b.Shell(0, box);
  AddBoxFaces(b, sib1, 2, 3, {0});
  const int sib2 = b.Shell(0, box);
  Shl(t.get(), outer)->shl_in = inner;
  Shl(t.get(), outer)->shl_nxt = sib1;
  Shl(t.get(), sib1)->shl_nxt = sib2;
  Shl(t.get(), inner)->shl_nxt = -1;
  Shl(t.get(), sib2)->shl_nxt = -1;
  Table d;
  const int shape = EmptyDest(d.get());
  int copy = -1;
  ASSERT_EQ(ShlCpy(shape, outer, 5, t.get(), 1, 1, &copy, d.get()), 0);
  ASSERT_EQ(CleanAppData(t.get(), outer, 1, 1), 0);
  ASSERT_EQ(JkTtCount(d->tbl_shell), 4);
  JsShell* s = Shl(d.get(), copy);
  EXPECT_EQ(JkTtCount(s->list_face), 2);
  ASSERT_GE(s->shl_in, 0);
  EXPECT_EQ(Shl(d.get(), s->shl_in)->shl_nxt, -1);
  const int c1 = s->shl_nxt;
  ASSERT_GE(c1, 0);
  EXPECT_EQ(JkTtCount(Shl(d.get(), c1)->list_face), 1);
  const int c2 = Shl(d.get(), c1)->shl_nxt;
  ASSERT_GE(c2, 0);
  EXPECT_EQ(JkTtCount(Shl(d.get(), c2)->list_face), 0);
  EXPECT_EQ(Shl(d.get(), c2)->shl_nxt, -1);
  // Each copied face moved its label on by the offset.
  EXPECT_EQ(gIncr, (std::vector<int>{c1, 0, 5, copy, 0, 5, copy, 1, 5}));
  EXPECT_TRUE(gLbl.empty());
}

TEST_F(ShlCopy, FacesOnOneSurfaceShareItsCopyFromVersion830) {
  for (int version : {829, 830}) {
    SCOPED_TRACE(version);
    FtrVersion v(version);
    Table s;
    Builder b(s.get());
    const double box[6] = {0, 1, 0, 1, 0, 0};
    const int shell = b.Shell(1, box);
    int surf = -1;
    const int f0 = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 3, 0, 1), nullptr, box, &surf);
    const JsPoint2 a[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const JsPoint2 c[4] = {{2, 0}, {3, 0}, {3, 1}, {2, 1}};
    b.Loop(shell, f0, a, 4);
    int other = -1;
    const int f1 = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 3, 0, 1), nullptr, box, &other);
    // The second face is moved onto the first one's surface.
    FaceAt(s.get(), shell, f1)->surf = surf;
    At<JsLocGeomDat>(s->list_geom, surf)->cnt = 2;
    b.Loop(shell, f1, c, 4);
    Table d;
    const int shape = EmptyDest(d.get());
    int copy = -1;
    ASSERT_EQ(ShlCpy(shape, shell, 0, s.get(), 0, 0, &copy, d.get()), 0);
    ASSERT_EQ(CleanAppData(s.get(), -1, 0, 0), 0);
    const int g0 = FaceAt(d.get(), copy, 0)->surf, g1 = FaceAt(d.get(), copy, 1)->surf;
    if (version >= 830) {
      EXPECT_EQ(g0, g1);
      EXPECT_EQ(JkLocGeomCntGet(g0, d.get()), 2);
    } else {
      EXPECT_NE(g0, g1);
      EXPECT_EQ(JkLocGeomCntGet(g0, d.get()), 1);
      EXPECT_EQ(JkLocGeomCntGet(g1, d.get()), 1);
    }
  }
}

TEST_F(ShlCopy, TableCopiesGoThroughTheShellCopies) {
  MakeCube(t.get());
  Table d;
  ASSERT_EQ(JkTopTabCopy(t.get(), d.get()), 0);
  EXPECT_EQ(JkTtCount(d->tbl_shape), 1);
  EXPECT_EQ(JkTtCount(d->tbl_shell), 1);
  EXPECT_EQ(JkTtCount(Shl(d.get(), 0)->list_face), 6);
  EXPECT_EQ(JkTtCount(d->tbl_edge), 12);
  EXPECT_EQ(JkTtCount(d->tbl_vrtx), 8);
  EXPECT_EQ(At<JsShape>(d->tbl_shape, 0)->shl_indx, 0);
  EXPECT_EQ(At<JsShape>(d->tbl_shape, 0)->mod, JK_TT_ADDED);
  // A DELETED shape comes over as a DELETED placeholder without shells.
  At<JsShape>(t->tbl_shape, 0)->mod = JK_TT_DELETED;
  Table e;
  ASSERT_EQ(JkTopTabCopy(t.get(), e.get()), 0);
  EXPECT_EQ(At<JsShape>(e->tbl_shape, 0)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(e->tbl_shape, 0)->shl_indx, -1);
  EXPECT_EQ(JkTtCount(e->tbl_shell), 0);
}

TEST_F(ShlCopy, ShapeCopyWithoutShapeListsFails) {
  JsApplTopTable bare{};
  Table d;
  int ns = -1;
  EXPECT_EQ(JkShpCpy(0, 0, &ns, &bare, d.get()), 1);
  EXPECT_EQ(JkShpCpy(0, 0, &ns, nullptr, d.get()), 1);
  EXPECT_EQ(ns, -1);
}

TEST_F(ShlCopy, TransferCopiesIntoANewShapeOrMovesTheTree) {
  Cube c = MakeCube(t.get());
  int shape = -1, result = 9;
  ASSERT_EQ(JkShlXferShp(t.get(), c.shell, 1, &shape, &result, -1), 0);
  EXPECT_EQ(shape, 1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->shl_indx, result);
  EXPECT_EQ(JkTtCount(Shl(t.get(), result)->list_face), 6);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 24);
  int found = -1;
  EXPECT_EQ(JkShellGetShape(t.get(), result, &found), 0);
  EXPECT_EQ(found, shape);
  EXPECT_EQ(JkShellGetShape(t.get(), c.shell, &found), 0);
  EXPECT_EQ(found, c.shape);
  // Without the copy flag the shell itself moves.
  int target = -1;
  ASSERT_EQ(JkShlXferShp(t.get(), c.shell, 0, &target, &result, 0), 0);
  EXPECT_EQ(target, 2);
  EXPECT_EQ(result, c.shell);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, target)->shl_indx, c.shell);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 24);
  EXPECT_EQ(JkShlXferShp(nullptr, c.shell, 0, &target, &result, 0), 1);
}

TEST_F(ShlCopy, ShellShapeAnswersOneWithoutALiveFace) {
  Cube c = MakeCube(t.get());
  int found = 5;
  EXPECT_EQ(JkShellGetShape(t.get(), 7, &found), 1);
  EXPECT_EQ(found, -1);
  for (int f = 0; f < 6; ++f) FaceAt(t.get(), c.shell, f)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShellGetShape(t.get(), c.shell, &found), 1);
  Shl(t.get(), c.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShellGetShape(t.get(), c.shell, &found), 1);
}

TEST_F(ShlCopy, AssociatedEntitiesComeAsAPlainArray) {
  Cube c = MakeCube(t.get());
  int n = -1;
  JsXRef2* arr = nullptr;
  const JsXRef2 shell{-1, c.shell};
  ASSERT_EQ(JkTopTabGetDat(t.get(), JK_TT_SHELL, &shell, JK_TT_FACE, &n, &arr), 0);
  ASSERT_EQ(n, 6);
  ASSERT_NE(arr, nullptr);
  for (int f = 0; f < 6; ++f) EXPECT_EQ(arr[f], (JsXRef2{c.shell, f}));
  JkMemFree(&arr);
  for (int f = 0; f < 6; ++f) FaceAt(t.get(), c.shell, f)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkTopTabGetDat(t.get(), JK_TT_SHELL, &shell, JK_TT_FACE, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(ShlCopy, SameShellFaceCopyReusesTheSourceEdges) {
  Cube c = MakeCube(t.get());
  const int edges = JkTtCount(t->tbl_edge), vtxs = JkTtCount(t->tbl_vrtx);
  JsShell* shl = Shl(t.get(), c.shell);
  ASSERT_EQ(FaceCpy(c.shape, c.shell, kTop, 1, shl, shl, t.get(), t.get(), nullptr), 0);
  ASSERT_EQ(CleanAppData(t.get(), -1, 0, 0), 0);
  EXPECT_EQ(JkTtCount(Shl(t.get(), c.shell)->list_face), 7);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vtxs);
  const int lp = FaceAt(t.get(), c.shell, 6)->lp_indx;
  EXPECT_EQ(LoopAt(t.get(), lp)->face_indx, (JsXRef2{c.shell, 6}));
  for (int p = 0; p < 4; ++p) {
    const int e = PeAt(t.get(), lp, p)->edg_indx;
    EXPECT_EQ(e, PeAt(t.get(), c.loop[kTop], p)->edg_indx);
    EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 3);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->sorted, 0);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_MODIFIED);
  }
  // The flag asks for one table and one shell record.
  JsShell other{};
  EXPECT_EQ(FaceCpy(c.shape, c.shell, kTop, 1, Shl(t.get(), c.shell), &other, t.get(), t.get(), nullptr), 1);
}

TEST_F(ShlCopy, UnusualEdgesAreCopiedAsTheyAre) {
  // 0: a degenerate edge without a curve keeps none; 1: an edge from a
  // vertex back to it gets one vertex copy at both ends.
  for (int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    Table s;
    Cube c = MakeCube(s.get());
    JsEdge* rec = At<JsEdge>(s->tbl_edge, PeAt(s.get(), c.loop[kTop], 0)->edg_indx);
    if (kind == 0) {
      rec->type = JK_EDG_DEGEN;
      rec->geom_idx = -1;
    } else {
      rec->vertices[1] = rec->vertices[0];
    }
    Table d;
    const int shape = EmptyDest(d.get());
    const auto faces = Faces(c.shell, {kTop});
    int ns = -1;
    ASSERT_EQ(SelShlCpy(shape, c.shell, 1, faces.data(), s.get(), &ns, d.get()), 0);
    const int ce = PeAt(d.get(), FaceAt(d.get(), ns, 0)->lp_indx, 0)->edg_indx;
    JsEdge* copy = At<JsEdge>(d->tbl_edge, ce);
    if (kind == 0) {
      EXPECT_EQ(copy->geom_idx, -1);
      EXPECT_EQ(copy->type, JK_EDG_DEGEN);
    } else {
      EXPECT_GE(copy->geom_idx, 0);
      EXPECT_EQ(copy->vertices[0], copy->vertices[1]);
      EXPECT_EQ(Ints(At<JsVertex>(d->tbl_vrtx, copy->vertices[0])->edges).front(), ce);
    }
  }
}

TEST_F(ShlCopy, MarksLeftForAnotherDestinationAreNotFollowed) {
  Cube c = MakeCube(t.get());
  Table d1, d2;
  const int s1 = EmptyDest(d1.get()), s2 = EmptyDest(d2.get());
  int copy = -1;
  // The first copy's marks are left in place.
  ASSERT_EQ(ShlCpy(s1, c.shell, 0, t.get(), 0, 0, &copy, d1.get()), 0);
  ASSERT_EQ(ShlCpy(s2, c.shell, 0, t.get(), 0, 0, &copy, d2.get()), 0);
  ASSERT_EQ(CleanAppData(t.get(), -1, 0, 0), 0);
  EXPECT_EQ(JkTtCount(d2->tbl_edge), 12);
  EXPECT_EQ(JkTtCount(d2->tbl_vrtx), 8);
  for (int e = 0; e < 12; ++e) EXPECT_EQ(JkTtCount(At<JsEdge>(d2->tbl_edge, e)->list_img), 2) << e;
}

TEST_F(ShlCopy, AFailingShellCopyLeavesNoMarks) {
  Cube c = MakeCube(t.get());
  Table d;
  const int shape = EmptyDest(d.get());
  // The last face's ring is broken: the copy fails after five faces.
  PeAt(t.get(), c.loop[kRight], 3)->next = 3;
  int copy = -1;
  EXPECT_EQ(ShlCpy(shape, c.shell, 0, t.get(), 0, 0, &copy, d.get()), 1);
  PeAt(t.get(), c.loop[kRight], 3)->next = 0;
  const int edges = JkTtCount(d->tbl_edge);
  ASSERT_EQ(ShlCpy(shape, c.shell, 0, t.get(), 0, 0, &copy, d.get()), 0);
  ASSERT_EQ(CleanAppData(t.get(), -1, 0, 0), 0);
  EXPECT_EQ(JkTtCount(d->tbl_edge) - edges, 12);
}

TEST_F(ShlCopy, ShapeCopyCountsPositionsPerNestedShellBelowVersion1610) {
  struct Case {
    int version, steps;
  };
  for (const Case& k : {Case{1609, 3}, Case{1610, 1}}) {
    SCOPED_TRACE(k.version);
    FtrVersion v(k.version);
    Table s;
    Builder b(s.get());
    const double box[6] = {0, 1, 0, 1, 0, 1};
    const int outer = b.Shell(0, box);
    AddBoxFaces(b, outer, 0, 1, {0});
    const int inner = b.Shell(0, box);
    const int sib = b.Shell(0, box);
    At<JsShape>(s->tbl_shape, b.shape)->shl_indx = outer;
    Shl(s.get(), outer)->shl_in = inner;
    Shl(s.get(), outer)->shl_nxt = sib;
    Shl(s.get(), inner)->shl_nxt = -1;
    Shl(s.get(), sib)->shl_nxt = -1;
    Table d;
    ASSERT_EQ(JkTopTabResiz(1, 1, 0, 1, 1, 1, 1, 1, d.get()), 0);
    const int before = JgTopoFcCpyPosCode;
    int ns = -1;
    ASSERT_EQ(JkShpCpy(b.shape, 0, &ns, s.get(), d.get()), 0);
    EXPECT_EQ(JgTopoFcCpyPosCode - before, k.steps);
    EXPECT_EQ(ns, 0);
    const int top = At<JsShape>(d->tbl_shape, ns)->shl_indx;
    ASSERT_GE(top, 0);
    EXPECT_EQ(JkTtCount(Shl(d.get(), top)->list_face), 1);
    EXPECT_GE(Shl(d.get(), top)->shl_in, 0);
    EXPECT_GE(Shl(d.get(), top)->shl_nxt, 0);
    EXPECT_EQ(JkTtCount(d->tbl_shell), 3);
  }
}

}  // namespace
