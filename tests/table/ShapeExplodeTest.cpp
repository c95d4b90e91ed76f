// Visible shells of a shape, shape explode and the vertex split of all shells.
#include <vector>

#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "table/TableHooks.h"
#include "core/JkMem.h"
#include "edit/ShapeExplode.h"
#include "edit/Unshare.h"

using namespace tttest;

namespace {

// A shape whose shells each hold one unit square face of the plane z = 0,
// the i-th from (x0 + i, y0 + i); vertices are shared by position.
struct Shells {
  int shape = -1;
  std::vector<int> shell;
};

// Adds one square to the given shape, or to none when shape is -1. The plane's origin is the
// square's own corner, so the loop has the same parameters from 0 to 1 wherever the square lies.
int SquareShell(Builder& b, JsApplTopTable* tt, int shape, double x0, double y0) {
  const double box[6] = {x0, x0 + 1, y0, y0 + 1, 0, 0};
  int shl = -1;
  EXPECT_EQ(JkShlMk(tt, 3, 2, shape, &shl), 0);
  int surf = -1;
  const int face = b.Face(shl, MakePlane({x0, y0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
  const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.Loop(shl, face, sq, 4);
  return shl;
}

// The step decides whether the squares touch. With 5.0 they lie apart and have four vertices each;
// with 1.0 the upper right corner of one is the lower left corner of the next, and they share that
// vertex.
Shells MakeShells(JsApplTopTable* tt, int n, double step) {
  Builder b(tt);
  Shells s;
  s.shape = b.shape;
  for (int i = 0; i < n; ++i) s.shell.push_back(SquareShell(b, tt, b.shape, step * i, step * i));
  return s;
}

JsShell* Shl(JsApplTopTable* tt, int i) { return At<JsShell>(tt->tbl_shell, i); }

// The shapes of the vertices of the shell's first face, one per vertex.
std::vector<int> VtxShapes(JsApplTopTable* tt, int shell) {
  // Reads the first face's loop only, and of each edge only its start vertex, which is enough for
  // shells of one square.
  std::vector<int> out;
  const JsFace* fc = At<JsFace>(Shl(tt, shell)->list_face, 0);
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, fc->lp_indx);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    const JsEdge* e = At<JsEdge>(tt->tbl_edge, pe->edg_indx);
    out.push_back(At<JsVertex>(tt->tbl_vrtx, e->vertices[0])->shape_indx);
  }
  return out;
}

// Index of the one shell the hook hides; -1 hides none and -2 hides all of them.
int gHidden = -1;
// Index of the shell at which the hook fails, or -1 for no failure.
int gFailAt = -1;
// The failure is tested first and leaves *visible unset. Its code 7 differs from the 1 used for
// refused input elsewhere, so a test can tell that the hook's own code was passed on.
int VisHook(JsApplTopTable*, int shell, int* visible) {
  if (shell == gFailAt) return 7;
  *visible = gHidden == -2 || shell == gHidden ? 0 : 1;
  return 0;
}

// Installs the hook for one block and puts the former one back on leaving it, also when a failed
// ASSERT returns early. Without that, later tests would ask this hook about their shells.
struct VisHookScope {
  decltype(JkDbInqShellVis) saved = JkDbInqShellVis;
  explicit VisHookScope(int hidden, int failAt = -1) {
    gHidden = hidden;
    gFailAt = failAt;
    JkDbInqShellVis = VisHook;
  }
  ~VisHookScope() { JkDbInqShellVis = saved; }
};

}  // namespace

class ShapeExplode : public TableTest {};

TEST_F(ShapeExplode, VisibleShellsFollowTheHook) {
  Shells s = MakeShells(t.get(), 3, 5.0);
  int n = -1, nVis = -1;
  int* vis = nullptr;
  // No hook: every shell is visible.
  ASSERT_EQ(JkShpGetVisShls(t.get(), s.shape, &n, &nVis, &vis), 0);
  // The first count takes in hidden shells too; only the second count and the array follow the
  // hook.
  EXPECT_EQ(n, 3);
  ASSERT_EQ(nVis, 3);
  EXPECT_EQ((std::vector<int>(vis, vis + 3)), s.shell);
  // The array belongs to the caller and is freed after each call that returned one.
  JkMemFree(&vis);
  {
    VisHookScope hook(s.shell[1]);
    ASSERT_EQ(JkShpGetVisShls(t.get(), s.shape, &n, &nVis, &vis), 0);
    EXPECT_EQ(n, 3);
    ASSERT_EQ(nVis, 2);
    EXPECT_EQ((std::vector<int>(vis, vis + 2)), (std::vector<int>{s.shell[0], s.shell[2]}));
    JkMemFree(&vis);
  }
  {
    VisHookScope hook(-2);
    ASSERT_EQ(JkShpGetVisShls(t.get(), s.shape, &n, &nVis, &vis), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(nVis, 0);
    // With nothing visible there is no array at all, so there is nothing to free.
    EXPECT_EQ(vis, nullptr);
  }
  {
    // The hook fails at the third shell, after two were found visible. That partial result must
    // not come out: the count is 0 and the array null.
    VisHookScope hook(-1, s.shell[2]);
    EXPECT_EQ(JkShpGetVisShls(t.get(), s.shape, &n, &nVis, &vis), 7);
    EXPECT_EQ(nVis, 0);
    EXPECT_EQ(vis, nullptr);
  }
}

TEST_F(ShapeExplode, AShapeWithoutShellsOrABadShapeGivesNothing) {
  int shape = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  int n = -1, nVis = -1;
  int* vis = nullptr;
  EXPECT_EQ(JkShpGetVisShls(t.get(), shape, &n, &nVis, &vis), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(nVis, 0);
  EXPECT_EQ(vis, nullptr);
  EXPECT_NE(JkShpGetVisShls(t.get(), shape + 4, &n, &nVis, &vis), 0);
  EXPECT_EQ(vis, nullptr);
  EXPECT_NE(JkShpGetVisShls(t.get(), shape, nullptr, &nVis, &vis), 0);
  // An empty shape is no error for the explode, and no shape is added.
  EXPECT_EQ(JkShapeExplode(t.get(), shape), 0);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
}

TEST_F(ShapeExplode, EveryTopLevelShellAfterTheFirstGetsAShape) {
  for (int version : {1999, 2000}) {
    Table tab;
    FtrVersion v(version);
    Shells s = MakeShells(tab.get(), 3, 5.0);
    // A shell nested in the second one.
    Builder b(tab.get());
    // Made in no shape and linked only as the inner shell of the second one, so it must move along
    // with that shell and not get a shape of its own.
    const int inner = SquareShell(b, tab.get(), -1, 20.0, 20.0);
    Shl(tab.get(), s.shell[1])->shl_in = inner;
    const int ownShape = s.shape;
    // The nested square's vertices were made in the builder's own shape.
    for (int i = 0; i < JkTtCount(tab->tbl_vrtx); ++i) At<JsVertex>(tab->tbl_vrtx, i)->shape_indx = ownShape;
    // Clears the marks left by the building, so that those checked below come from the explode
    // alone.
    SetAllMod(tab.get(), JK_TT_UN_MODIFIED);
    // Counted after the second builder, which has a shape of its own, so the new shapes are k and
    // k + 1.
    const int k = JkTtCount(tab->tbl_shape);

    ASSERT_EQ(JkShapeExplode(tab.get(), s.shape), 0);
    ASSERT_EQ(JkTtCount(tab->tbl_shape), k + 2);
    EXPECT_EQ(At<JsShape>(tab->tbl_shape, s.shape)->shl_indx, s.shell[0]);
    EXPECT_EQ(At<JsShape>(tab->tbl_shape, k)->shl_indx, s.shell[1]);
    EXPECT_EQ(At<JsShape>(tab->tbl_shape, k + 1)->shl_indx, s.shell[2]);
    EXPECT_EQ(At<JsShape>(tab->tbl_shape, k)->mod, JK_TT_ADDED);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Shl(tab.get(), s.shell[i])->shl_nxt, -1) << i;
    EXPECT_EQ(Shl(tab.get(), s.shell[0])->mod, JK_TT_MODIFIED);
    EXPECT_EQ(Shl(tab.get(), s.shell[1])->mod, JK_TT_MODIFIED);
    // The first two shells lost their link to the next one and are marked changed. The third ended
    // the chain already, so its record stays as it was.
    EXPECT_EQ(Shl(tab.get(), s.shell[2])->mod, JK_TT_UN_MODIFIED);
    EXPECT_EQ(Shl(tab.get(), s.shell[1])->shl_in, inner);
    EXPECT_EQ(VtxShapes(tab.get(), s.shell[0]), (std::vector<int>(4, ownShape)));
    EXPECT_EQ(VtxShapes(tab.get(), s.shell[1]), (std::vector<int>(4, k)));
    // The nested shell's vertices follow the shell around it into shape k.
    EXPECT_EQ(VtxShapes(tab.get(), inner), (std::vector<int>(4, k)));
    EXPECT_EQ(VtxShapes(tab.get(), s.shell[2]), (std::vector<int>(4, k + 1)));
    // Below 2000 a vertex whose shape is set is marked changed.
    const JsFace* fc = At<JsFace>(Shl(tab.get(), s.shell[2])->list_face, 0);
    const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, fc->lp_indx)->list_uvcv, 0);
    const int vtx = At<JsEdge>(tab->tbl_edge, pe->edg_indx)->vertices[0];
    EXPECT_EQ(At<JsVertex>(tab->tbl_vrtx, vtx)->mod, version < 2000 ? JK_TT_MODIFIED : JK_TT_UN_MODIFIED);
    const JsFace* f0 = At<JsFace>(Shl(tab.get(), s.shell[0])->list_face, 0);
    const JsPreEdge* p0 = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, f0->lp_indx)->list_uvcv, 0);
    // The first shell stays in its shape, so its vertices keep their mark in both versions.
    EXPECT_EQ(At<JsVertex>(tab->tbl_vrtx, At<JsEdge>(tab->tbl_edge, p0->edg_indx)->vertices[0])->mod,
              JK_TT_UN_MODIFIED);
  }
}

TEST_F(ShapeExplode, OneShellChangesNothing) {
  Shells s = MakeShells(t.get(), 1, 5.0);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkShapeExplode(t.get(), s.shape), 0);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
  EXPECT_EQ(Shl(t.get(), s.shell[0])->mod, JK_TT_UN_MODIFIED);
}

TEST_F(ShapeExplode, ADeletedShellInTheChainFailsBeforeAnyChange) {
  Shells s = MakeShells(t.get(), 3, 5.0);
  Shl(t.get(), s.shell[2])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShapeExplode(t.get(), s.shape), 1);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
  // The links are still whole although the deleted shell comes last, so the chain is checked to
  // its end before the first link is cut.
  EXPECT_EQ(Shl(t.get(), s.shell[0])->shl_nxt, s.shell[1]);
  EXPECT_EQ(Shl(t.get(), s.shell[1])->shl_nxt, s.shell[2]);
  Shl(t.get(), s.shell[2])->mod = JK_TT_ADDED;
  Shl(t.get(), s.shell[0])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShapeExplode(t.get(), s.shape), 1);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
  // A cyclic chain is refused too.
  Shl(t.get(), s.shell[0])->mod = JK_TT_ADDED;
  // The chain now runs 0, 1, 2, 0 and never reaches -1, so a walk that only looked for the end
  // would not stop.
  Shl(t.get(), s.shell[2])->shl_nxt = s.shell[0];
  EXPECT_EQ(JkShapeExplode(t.get(), s.shape), 1);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
  EXPECT_EQ(Shl(t.get(), s.shell[0])->shl_nxt, s.shell[1]);
}

TEST_F(ShapeExplode, VertexShapesStopAtADeletedShell) {
  Shells s = MakeShells(t.get(), 2, 5.0);
  // One entry per vertex, filled with 9 so that the check for 1 shows each entry was written.
  std::vector<int> visited(JkTtCount(t->tbl_vrtx), 9);
  EXPECT_EQ(JkShpSetVtxRef(t.get(), s.shape, visited.data()), 0);
  EXPECT_EQ(visited, std::vector<int>(visited.size(), 1));
  Shl(t.get(), s.shell[1])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShpSetVtxRef(t.get(), s.shape, visited.data()), 1);
  EXPECT_NE(JkShpSetVtxRef(t.get(), s.shape, nullptr), 0);
}

TEST_F(ShapeExplode, ShellsAreSplitAtChangedSharedVertices) {
  // Two squares touching at the corner (1, 1, 0), each in its own shell.
  Shells s = MakeShells(t.get(), 2, 1.0);
  const int n = JkTtCount(t->tbl_vrtx);
  // Two squares of four corners with one in common: 4 + 4 - 1 = 7.
  ASSERT_EQ(n, 7);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  // The corner is shared by both shells but not marked changed, so nothing is split yet.
  EXPECT_EQ(JkTTVtxSpltShl(t.get()), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), n);
  int shared = -1;
  for (int i = 0; i < n; ++i) {
    const JsPoint p = At<JsVertex>(t->tbl_vrtx, i)->pnt;
    if (p.x == 1.0 && p.y == 1.0) shared = i;
  }
  ASSERT_GE(shared, 0);
  At<JsVertex>(t->tbl_vrtx, shared)->mod = JK_TT_MODIFIED;
  EXPECT_EQ(JkTTVtxSpltShl(t.get()), 0);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), n + 1);
  const JsVertex* made = At<JsVertex>(t->tbl_vrtx, n);
  EXPECT_EQ(made->pnt.x, 1.0);
  EXPECT_EQ(made->pnt.y, 1.0);
  // The shared corner had four edges, two from each square; after the split each of the two
  // vertices holds one square's pair.
  EXPECT_EQ(JkTtCount(made->edges), 2);
  EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, shared)->edges), 2);
}

TEST_F(ShapeExplode, OneShellIsNotSplit) {
  MakeCube(t.get());
  // Every vertex is marked changed, so only the lack of a second shell keeps them from being
  // split.
  SetAllMod(t.get(), JK_TT_MODIFIED);
  const int n = JkTtCount(t->tbl_vrtx);
  EXPECT_EQ(JkTTVtxSpltShl(t.get()), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), n);
  EXPECT_EQ(JkTTVtxSpltShl(nullptr), 1);
}
