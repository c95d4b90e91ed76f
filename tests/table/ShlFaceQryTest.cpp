// Small shell and face queries: the reversal of a shape's faces, live face
// counts, top-level shells of a set, shell containment of open shells, the
// loop tree's face, and the shell of an edge.
#include "TtBuild.h"
#include "core/JkMem.h"
#include "query/EdgGtShape.h"
#include "query/ShellClsfy.h"
#include "query/ShlFaceQry.h"
#include "sew/FaceMoveShell.h"
#include "sew/ShapeRvrs.h"
#include "sew/ShlMerge.h"

namespace {
using namespace tttest;

// Looks the record up anew by shell and then by position in that shell's face list. The pointer
// leads to the table's own record, so the tests write through it as well as read.
JsFace* Fc(JsApplTopTable* tt, int shell, int f) { return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, f); }

TEST_F(TableTest, ShapeReversalMapsSolidSideCodes) {
  Cube c = MakeCube(t.get());
  // Codes 0 and 2 are the ones the reversal changes; 1 and 5 are there to show that they stay.
  // With flag 1, 0 and 2 swap, while with flag 0 they become 4 and 3.
  const int sides[6] = {0, 2, 1, 0, 2, 5};
  for (int f = 0; f < 6; ++f) {
    Fc(t.get(), c.shell, f)->solid_side = sides[f];
    // Alternating directions show the negation both ways: even faces go from 1 to -1, odd ones
    // from -1 to 1.
    Fc(t.get(), c.shell, f)->face_dir = f % 2 == 0 ? 1 : -1;
  }
  // Taken once the cube stands, so an equal count after a reversal means that it kept no block of
  // its own.
  const long live = JkMemTestLiveBlocks();
  struct Case {
    int flag;
    int want[6];  // solid_side after one reversal
  } cases[] = {{1, {2, 0, 1, 2, 0, 5}}, {0, {4, 3, 1, 4, 3, 5}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flag);
    // Clears the marks of the round before, so that a MODIFIED found below comes from this round's
    // reversal.
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    // face_dir needs no such reset: the two reversals of a round cancel out, which the check after
    // the second one confirms.
    for (int f = 0; f < 6; ++f) Fc(t.get(), c.shell, f)->solid_side = sides[f];
    ASSERT_EQ(JkShapeRvrs(c.shape, t.get(), k.flag), 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell)->mod, JK_TT_MODIFIED);
    for (int f = 0; f < 6; ++f) {
      const JsFace* fc = Fc(t.get(), c.shell, f);
      EXPECT_EQ(fc->solid_side, k.want[f]) << f;
      EXPECT_EQ(fc->face_dir, f % 2 == 0 ? -1 : 1) << f;
      EXPECT_EQ(fc->mod, JK_TT_MODIFIED) << f;
    }
    // A second reversal with the flag set restores codes 0 and 2.
    ASSERT_EQ(JkShapeRvrs(c.shape, t.get(), 1), 0);
    for (int f = 0; f < 6; ++f) EXPECT_EQ(Fc(t.get(), c.shell, f)->face_dir, f % 2 == 0 ? 1 : -1) << f;
    // With flag 1 the swap is its own inverse, such as 0 to 2 and back to 0. After flag 0 the
    // codes were 4 and 3, and this test makes no statement on what the second reversal turns them
    // into.
    if (k.flag == 1) {
      for (int f = 0; f < 6; ++f) EXPECT_EQ(Fc(t.get(), c.shell, f)->solid_side, sides[f]) << f;
    }
  }
  EXPECT_EQ(JkShapeRvrs(c.shape, nullptr, 1), 1);
}

TEST_F(TableTest, ShellFaceCountLeavesOutDeletedFaces) {
  Cube c = MakeCube(t.get());
  // Of the four states a face can be in here, DELETED alone is left out: 6 faces less this one
  // gives 5, with the ADDED and the MODIFIED face counted.
  Fc(t.get(), c.shell, 0)->mod = JK_TT_DELETED;
  Fc(t.get(), c.shell, 1)->mod = JK_TT_ADDED;
  Fc(t.get(), c.shell, 2)->mod = JK_TT_MODIFIED;
  int n = -1;
  EXPECT_EQ(JkShlGetNumFace(t.get(), c.shell, &n), 0);
  EXPECT_EQ(n, 5);
  // A bad index: 1 with 0.
  for (int bad : {-1, JkTtCount(t->tbl_shell)}) {
    // Starting from -1 shows that the 0 is written by the failing call.
    n = -1;
    EXPECT_EQ(JkShlGetNumFace(t.get(), bad, &n), 1) << bad;
    EXPECT_EQ(n, 0) << bad;
  }
  // No face list: 0 with 0.
  JsShell* s = At<JsShell>(t->tbl_shell, c.shell);
  JsListObj* faces = s->list_face;
  // The list is detached, not freed; it goes back below so that the shell holds its faces again
  // when the test ends.
  s->list_face = nullptr;
  n = -1;
  EXPECT_EQ(JkShlGetNumFace(t.get(), c.shell, &n), 0);
  EXPECT_EQ(n, 0);
  s->list_face = faces;
  EXPECT_EQ(JkShlGetNumFace(t.get(), c.shell, nullptr), 1);
}

TEST_F(TableTest, TopShellsOfASetComeOnce) {
  int shape = -1, a = -1, b = -1, d = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), 0, 1, shape, &a), 0);
  ASSERT_EQ(JkShlMk(t.get(), 0, 1, shape, &b), 0);
  ASSERT_EQ(JkShlMk(t.get(), 0, 1, -1, &d), 0);
  // d was made without a shape and hangs in the tree through this link alone, which makes a its
  // top shell.
  At<JsShell>(t->tbl_shell, a)->shl_in = d;
  JsListObj* set = nullptr;
  // The top shells met in turn are a, a, b, a, which must come out as a, b: first meeting decides
  // the place, and repeats are dropped.
  for (int s : {d, a, b, d}) AppendInt(set, s);
  JsListObj* out = nullptr;
  EXPECT_EQ(JkShlsGetTopShls(t.get(), set, 0, &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->capacity, 10);
  EXPECT_EQ(Ints(out), (std::vector<int>{a, b}));
  // A shell of no tree: the top-shell query's status; what came before stays.
  int loose = -1;
  ASSERT_EQ(JkShlMk(t.get(), 0, 1, -1, &loose), 0);
  AppendInt(set, loose);
  // out goes in still holding a and b from the first call, and must not hold either of them twice
  // afterwards.
  EXPECT_EQ(JkShlsGetTopShls(t.get(), set, 0, &out), 1);
  EXPECT_EQ(Ints(out), (std::vector<int>{a, b}));
  JkListDel(&out);
  JkListDel(&set);
  EXPECT_EQ(JkShlsGetTopShls(t.get(), nullptr, 0, &out), 1);
}

TEST_F(TableTest, TwoOpenShellsNeverContainEachOther) {
  int shape = -1;
  const int outer = MakeBox(t.get(), 0, 4, &shape);
  const int inner = MakeBox(t.get(), 1, 2, &shape);
  int rel = -1;
  ASSERT_EQ(JkShlInShlChk(t.get(), outer, inner, &rel), 0);
  // The box from 1 to 2 lies inside the one from 0 to 4, so with closed shells the answer is
  // containment.
  EXPECT_EQ(rel, 1);
  At<JsShell>(t->tbl_shell, outer)->open_flag = 1;
  At<JsShell>(t->tbl_shell, inner)->open_flag = 1;
  rel = -1;
  ASSERT_EQ(JkShlInShlChk(t.get(), outer, inner, &rel), 0);
  // The boxes have not moved; the open flags alone turn the answer from 1 into 2.
  EXPECT_EQ(rel, 2);
}

TEST_F(TableTest, LoopTreeFaceStopsAtADeletedLoop) {
  Builder b(t.get());
  const double box[6] = {0, 4, 0, 4, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 5, -1, 5), nullptr, box, &surf);
  const JsPoint2 sq[4] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const JsPoint2 h1[4] = {{1, 1}, {1, 2}, {2, 2}, {2, 1}};
  const JsPoint2 h2[4] = {{3, 3}, {3, 3.5}, {3.5, 3.5}, {3.5, 3}};
  const int outer = b.Loop(shell, face, sq, 4);
  const int hole1 = b.Loop(shell, face, h1, 4);
  const int hole2 = b.Loop(shell, face, h2, 4);
  // Levels the marks first, so that MODIFIED on one loop and UN_MODIFIED on another tell which of
  // them the walk wrote.
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  // outer holds hole1, whose sibling is hole2; hole1 is DELETED.
  At<JsLoop>(t->tbl_loop, outer)->lp_in = hole1;
  At<JsLoop>(t->tbl_loop, outer)->lp_nxt = -1;
  At<JsLoop>(t->tbl_loop, hole1)->lp_nxt = hole2;
  At<JsLoop>(t->tbl_loop, hole1)->mod = JK_TT_DELETED;
  At<JsLoop>(t->tbl_loop, hole2)->lp_nxt = -1;
  // The walk goes from outer down to hole1 and ends there. hole2 is not deleted, but it can be
  // reached through hole1 alone, so it keeps its old face too. The pair 7, 3 is stored as given,
  // though this test built just one shell and one face.
  ASSERT_EQ(LpTreeSetFace(t.get(), 7, 3, outer), 0);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, outer)->face_indx, (JsXRef2{7, 3}));
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, outer)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, hole1)->face_indx, (JsXRef2{shell, face}));
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, hole1)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, hole2)->face_indx, (JsXRef2{shell, face}));
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, hole2)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(LpTreeSetFace(t.get(), 7, 3, 999), 1);
}

TEST_F(TableTest, MovingAFaceWithAnUnreadableLoopFails) {
  int shape = -1;
  const int from = MakeBox(t.get(), 0, 1, &shape);
  const int to = MakeBox(t.get(), 2, 3, &shape);
  // The face itself can be read, but its loop index leads past the loop table, so the failure
  // comes from the loop.
  Fc(t.get(), from, 0)->lp_indx = 999;
  const JsXRef2 ref{from, 0};
  int moved = 5;
  EXPECT_EQ(JkFaceMoveShell(t.get(), &ref, to, &moved), 1);
  // Nothing moved.
  EXPECT_EQ(moved, -1);
  EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, to)->list_face), 6);
  EXPECT_EQ(Fc(t.get(), from, 0)->mod, JK_TT_ADDED);
}

TEST_F(TableTest, ClosedFlagStatuses) {
  int shape = -1;
  const int s = MakeBox(t.get(), 0, 1, &shape);
  // Set to open by hand, so that the 0 found after the call must have been written by it.
  At<JsShell>(t->tbl_shell, s)->open_flag = 1;
  EXPECT_EQ(JkShlSetClsdFlg(t.get(), s), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s)->open_flag, 0);
  // One shell that cannot be read: its read status; the all-shells forms
  // without a shell list: 1.
  EXPECT_EQ(JkShlSetClsdFlg(t.get(), 99), 1);
  JsListObj* shells = t->tbl_shell;
  t->tbl_shell = nullptr;
  for (int which : {-1, -2, 0}) EXPECT_EQ(JkShlSetClsdFlg(t.get(), which), 1) << which;
  t->tbl_shell = shells;
}

TEST_F(TableTest, ShellOfAWireEdgeIsNone) {
  Cube c = MakeCube(t.get());
  const int v0 = AppendVertex(t.get(), {5, 5, 5}), v1 = AppendVertex(t.get(), {6, 5, 5});
  // The edge joins two new vertices away from the cube and no loop is built on it, so there is no
  // face to lead to a shell.
  const int e = AppendEdge(t.get(), v0, v1, MakeLine3({5, 5, 5}, {6, 5, 5}), true);
  int shell = 7;
  EXPECT_EQ(JkEdgGtShlIndx(t.get(), e, &shell), 0);
  EXPECT_EQ(shell, -1);
  EXPECT_EQ(JkEdgGtShlIndx(t.get(), e, nullptr), 0);
  shell = 7;
  EXPECT_EQ(JkEdgGtShlIndx(t.get(), 0, &shell), 0);
  EXPECT_EQ(shell, c.shell);
  EXPECT_EQ(JkEdgGtShlIndx(t.get(), 0, nullptr), 0);
  shell = 7;
  // A bad index also leaves -1, just like the wire edge above; the status, 1 against 0, is what
  // tells the two apart.
  EXPECT_EQ(JkEdgGtShlIndx(t.get(), 9999, &shell), 1);
  EXPECT_EQ(shell, -1);
}

}  // namespace
