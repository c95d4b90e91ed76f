// Shape and shell tree queries and moves: subtree listings with and without
// filters, the shape or top-level shell of a shell, detaching and moving a
// shell with its subtree, and the check tolerance setter.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "edit/EntDel.h"
#include "edit/ShlTreeMove.h"
#include "geom/GeomTol.h"
#include "query/ShellTree.h"
#include "query/TtFilter.h"
#include "table/check/PuErr.h"
#include "table/check/PuTolSet.h"

using namespace tttest;

namespace {

// One shape whose top-level chain is A -> B -> C, with D nested in A and E
// nested in B, and a shell L in no tree.
struct Forest {
  int shape = -1;
  // Indices into the shell table; the tests look up the record through At whenever they need it.
  int a = -1, b = -1, c = -1, d = -1, e = -1, loose = -1;
};

// JkShlMk appends to the shape's chain, so the order of the calls gives A -> B -> C. The other
// three are made with shape -1 and so belong to no chain until the shl_in links are written by
// hand. The checks are EXPECT because an ASSERT cannot be used in a function that returns a value.
Forest MakeForest(JsApplTopTable* tt) {
  Forest f;
  EXPECT_EQ(JkShapeMk(tt, &f.shape), 0);
  for (int* s : {&f.a, &f.b, &f.c}) EXPECT_EQ(JkShlMk(tt, 0, 1, f.shape, s), 0);
  for (int* s : {&f.d, &f.e, &f.loose}) EXPECT_EQ(JkShlMk(tt, 0, 1, -1, s), 0);
  At<JsShell>(tt->tbl_shell, f.a)->shl_in = f.d;
  At<JsShell>(tt->tbl_shell, f.b)->shl_in = f.e;
  return f;
}

// Copies the listing into a vector and deletes the list, so callers own nothing. The status goes
// out separately because a failed walk is tested too, and the list may then be null.
std::vector<int> Listed(JsApplTopTable* tt, int shell, JsTtfFilter* filter, int* status) {
  JsListObj* list = nullptr;
  *status = JkShlGetShls2(tt, shell, filter, &list);
  std::vector<int> out = Ints(list);
  if (list) JkListDel(&list);
  return out;
}

// Rejects a shell whose layer equals the user value of the filter entry. The return value is the
// status of the test itself, so a rejection still returns 0.
int32_t RejectUser(JsTtfFilter*, JsTtEntFilter* ef, void* rec, int32_t* reject) {
  *reject = static_cast<JsShell*>(rec)->layer == ef->user ? 1 : 0;
  return 0;
}

class ShellTreeTest : public TableTest {};

// The walk lists a whole sibling chain before it goes down, then visits the nested shells from the
// last sibling back: A, B, C, then E under B, then D under A. Starting at B leaves out A and D,
// since siblings are followed forward only.
TEST_F(ShellTreeTest, ListsShellSiblingsThenNestedShellsLastSiblingFirst) {
  Forest f = MakeForest(t.get());
  int st = -1;
  EXPECT_EQ(Listed(t.get(), f.a, nullptr, &st), (std::vector<int>{f.a, f.b, f.c, f.e, f.d}));
  EXPECT_EQ(st, 0);
  EXPECT_EQ(Listed(t.get(), f.b, nullptr, &st), (std::vector<int>{f.b, f.c, f.e}));
  EXPECT_EQ(st, 0);
}

// Rejecting B also loses C and E, which pass the filter themselves but are reached through B. A's
// nested shell D is still listed because A was accepted.
TEST_F(ShellTreeTest, RejectedShellEndsItsChain) {
  Forest f = MakeForest(t.get());
  At<JsShell>(t->tbl_shell, f.b)->layer = 7;
  JsTtfFilter filter;
  JkTtfInit(&filter);
  filter.ent[JK_TTF_SHELL].test = RejectUser;
  filter.ent[JK_TTF_SHELL].user = 7;
  int st = -1;
  EXPECT_EQ(Listed(t.get(), f.a, &filter, &st), (std::vector<int>{f.a, f.d}));
  EXPECT_EQ(st, 0);
  // Without a filter a DELETED shell ends the chain in the same way.
  At<JsShell>(t->tbl_shell, f.b)->mod = JK_TT_DELETED;
  EXPECT_EQ(Listed(t.get(), f.a, nullptr, &st), (std::vector<int>{f.a, f.d}));
}

// The sibling rule depends on the depth held in the filter, which is raised while a nested walk
// runs. If it were not lowered again on the way out, A's siblings would be judged at the wrong
// depth and the filter could not be used for a second listing.
TEST_F(ShellTreeTest, FilterDepthIsRestoredAfterEachNestedWalk) {
  Forest f = MakeForest(t.get());
  JsTtfFilter filter;
  JkTtfInit(&filter);
  JkTtfNoSibs(&filter.shl);
  int st = -1;
  // No siblings at the top level: B and C are left out although A's nested
  // walk raised the depth.
  EXPECT_EQ(Listed(t.get(), f.a, &filter, &st), (std::vector<int>{f.a, f.d}));
  EXPECT_EQ(st, 0);
  EXPECT_EQ(filter.shl.depth, 0);
}

TEST_F(ShellTreeTest, CyclicTreeFailsWithOne) {
  Forest f = MakeForest(t.get());
  // A holds D and D holds A, a cycle through the nesting links.
  At<JsShell>(t->tbl_shell, f.d)->shl_in = f.a;
  int st = -1;
  Listed(t.get(), f.a, nullptr, &st);
  EXPECT_EQ(st, 1);
  // The plain listing lists each shell once and ends the cycle with 0.
  JsListObj* plain = nullptr;
  // The value put in first shows that the plain listing appends and keeps what the list held.
  AppendInt(plain, -7);
  EXPECT_EQ(ShlGetShls(t->tbl_shell, f.a, plain), 0);
  EXPECT_EQ(Ints(plain), (std::vector<int>{-7, f.a, f.b, f.c, f.e, f.d}));
  JkListDel(&plain);
  // The nesting cycle is undone before the sibling cycle B -> C -> B is made, so each failure
  // below has one cause.
  At<JsShell>(t->tbl_shell, f.d)->shl_in = -1;
  At<JsShell>(t->tbl_shell, f.c)->shl_nxt = f.b;
  JsListObj* list = nullptr;
  EXPECT_EQ(JkShlGetShls(t.get(), f.a, &list), 1);
  EXPECT_EQ(list, nullptr);  // the list it made is deleted again
  int top = 0, shape = 0, has = 0;
  // The loose shell is in no tree, so the searches for it cannot stop early and must run into the
  // cycle. Status 1 then tells a search that was cut short from one that ended without a find,
  // which JkShlFindShape answers with 0 and -1.
  EXPECT_EQ(JkShlGetTopShl(t.get(), f.loose, &top), 1);
  EXPECT_EQ(top, -1);
  EXPECT_EQ(JkShlFindShape(t.get(), f.loose, &shape), 1);
  EXPECT_EQ(shape, -1);
  EXPECT_EQ(JkShlGtShape2(t.get(), f.loose, &shape), 1);
  // The shell E now holds itself, which puts a cycle inside the subtree of B that JkShlHasShl
  // walks.
  At<JsShell>(t->tbl_shell, f.e)->shl_in = f.e;
  EXPECT_EQ(JkShlHasShl(t.get(), f.b, f.loose, &has), 1);
}

TEST_F(ShellTreeTest, ExistingListIsAppendedTo) {
  Forest f = MakeForest(t.get());
  JsListObj* list = nullptr;
  AppendInt(list, 99);
  EXPECT_EQ(JkShlGetShls(t.get(), f.b, &list), 0);
  EXPECT_EQ(Ints(list), (std::vector<int>{99, f.b, f.c, f.e}));
  JkListDel(&list);
}

// A shell counts as having itself. Siblings do not count, nor do shells nested in them: A has D
// but neither B nor E, while B has E. A target of -1 is no error and is answered with 0.
TEST_F(ShellTreeTest, HasShlLooksBelowTheShellOnly) {
  Forest f = MakeForest(t.get());
  struct Case {
    int shell, target, status, has;
  };
  const Case cases[] = {
      {f.a, f.a, 0, 1}, {f.a, f.d, 0, 1}, {f.a, f.b, 0, 0},  // a sibling, though A has a nested shell
      {f.a, f.e, 0, 0}, {f.b, f.e, 0, 1}, {f.a, -1, 0, 0},
  };
  for (const Case& c : cases) {
    int has = -1;
    EXPECT_EQ(JkShlHasShl(t.get(), c.shell, c.target, &has), c.status) << c.shell << " " << c.target;
    EXPECT_EQ(has, c.has) << c.shell << " " << c.target;
  }
  // D is still linked under A, but a DELETED starting shell makes the call fail instead of
  // answering.
  At<JsShell>(t->tbl_shell, f.a)->mod = JK_TT_DELETED;
  int has = -1;
  EXPECT_EQ(JkShlHasShl(t.get(), f.a, f.d, &has), 1);
}

// The top-level shell of E is B, and C is its own. For a shell in no tree JkShlGetTopShl fails
// with 1, while the two shape queries succeed and give -1, so callers must treat the statuses
// differently.
TEST_F(ShellTreeTest, TopShellAndShapeOfNestedShells) {
  Forest f = MakeForest(t.get());
  int top = 0;
  EXPECT_EQ(JkShlGetTopShl(t.get(), f.e, &top), 0);
  EXPECT_EQ(top, f.b);
  EXPECT_EQ(JkShlGetTopShl(t.get(), f.c, &top), 0);
  EXPECT_EQ(top, f.c);
  EXPECT_EQ(JkShlGetTopShl(t.get(), f.loose, &top), 1);
  EXPECT_EQ(top, -1);
  EXPECT_EQ(JkShlGetTopShl(t.get(), -1, &top), 1);
  int shape = -2;
  EXPECT_EQ(JkShlFindShape(t.get(), f.e, &shape), 0);
  EXPECT_EQ(shape, f.shape);
  EXPECT_EQ(JkShlFindShape(t.get(), f.loose, &shape), 0);
  EXPECT_EQ(shape, -1);
  EXPECT_EQ(JkShlGtShape2(t.get(), f.d, &shape), 0);
  EXPECT_EQ(shape, f.shape);
  EXPECT_EQ(JkShlGtShape2(t.get(), f.loose, &shape), 0);
  EXPECT_EQ(shape, -1);
  // A DELETED shell ends the part of the search that reaches it.
  At<JsShell>(t->tbl_shell, f.b)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlFindShape(t.get(), f.e, &shape), 0);
  EXPECT_EQ(shape, -1);
  EXPECT_EQ(JkShlGetTopShl(t.get(), f.c, &top), 1);
}

// The shells of the forest are empty, so nothing below E can name its shape; the answer has to
// come from the walk through A and B down to E.
TEST_F(ShellTreeTest, ShapeOfShellFallsBackToTreeSearch) {
  Forest f = MakeForest(t.get());
  int shape = -2;
  EXPECT_EQ(JkShlGtShape(t.get(), f.e, &shape), 0);
  EXPECT_EQ(shape, f.shape);
}

TEST_F(ShellTreeTest, DetachRelinksTheShellThatLinkedToIt) {
  Forest f = MakeForest(t.get());
  // Every state is reset first, so a MODIFIED found later was set by the detaching.
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  int shape = -2, depth = -2;
  EXPECT_EQ(JkShlDtch(t.get(), f.b, &shape, &depth), 0);
  EXPECT_EQ(shape, f.shape);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.a)->shl_nxt, f.c);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.a)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.b)->shl_nxt, -1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.b)->shl_in, f.e);  // keeps its subtree
  // The detached shells cover each kind of link that can lead to one: the shl_nxt of a sibling for
  // B, the shl_in of a parent for D, and the shl_indx of the shape for A and C. The depth is 0 on
  // the top-level chain and 1 for D.
  EXPECT_EQ(JkShlDtch(t.get(), f.d, &shape, &depth), 0);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.a)->shl_in, -1);
  EXPECT_EQ(JkShlDtch(t.get(), f.a, &shape, &depth), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, f.shape)->shl_indx, f.c);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, f.shape)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkShlDtch(t.get(), f.c, &shape, &depth), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, f.shape)->shl_indx, -1);
  // Being in no tree has a status of its own, so a caller can tell it from other failures.
  EXPECT_EQ(JkShlDtch(t.get(), f.loose, &shape, &depth), JK_SHL_NOT_IN_TREE);
  EXPECT_EQ(shape, -1);
}

TEST_F(ShellTreeTest, MovingAnOnlyShellDeletesItsShapeAndReleasesTheIndex) {
  Cube c = MakeCube(t.get());
  // The index record starts with one use, held by the cube's shape; deleting that shape must bring
  // the count to 0 and clear the shape's db_idx.
  const int idx = AppendDbIdx(t.get(), 1, 7);
  At<JsShape>(t->tbl_shape, c.shape)->db_idx = idx;
  int other = -1, second = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &other), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, other, &second), 0);
  int shape = other;
  EXPECT_EQ(ShlTreeMoveShp(t.get(), c.shell, -1, &shape), 0);
  EXPECT_EQ(shape, other);
  const JsShape* old = At<JsShape>(t->tbl_shape, c.shape);
  EXPECT_EQ(old->mod, JK_TT_DELETED);
  EXPECT_EQ(old->db_idx, -1);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 0);
  // The moved shell becomes the head of its new shape and the shell that was there follows it.
  // Vertices keep their own shape index, so the move has to rewrite it on each of them.
  EXPECT_EQ(At<JsShape>(t->tbl_shape, other)->shl_indx, c.shell);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell)->shl_nxt, second);
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->shape_indx, other);
}

// A shape of -1 asks for a new one. It is appended to the table, so its index equals the count
// taken before the call, and it is handed back through the same argument.
TEST_F(ShellTreeTest, MovingToNoShapeMakesOne) {
  Cube c = MakeCube(t.get());
  const int shapes = JkTtCount(t->tbl_shape);
  int shape = -1;
  EXPECT_EQ(ShlTreeMoveShp(t.get(), c.shell, -1, &shape), 0);
  EXPECT_EQ(shape, shapes);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->shl_indx, c.shell);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, c.shape)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, 0)->shape_indx, shape);
}

TEST_F(ShellTreeTest, VerticesBecomeModifiedBelowVersion2000Only) {
  struct Case {
    int version;
    int state;
  };
  const Case cases[] = {{1999, JK_TT_MODIFIED}, {2000, JK_TT_UN_MODIFIED}, {2300, JK_TT_UN_MODIFIED}};
  for (const Case& k : cases) {
    // A move changes the table for good, so each version gets its own; the limit lies between 1999
    // and 2000.
    Table tab;
    Cube c = MakeCube(tab.get());
    FtrVersion fv(k.version);
    int shape = -1;
    EXPECT_EQ(ShlTreeMoveShp(tab.get(), c.shell, -1, &shape), 0);
    for (int v = 0; v < JkTtCount(tab->tbl_vrtx); ++v) {
      EXPECT_EQ(At<JsVertex>(tab->tbl_vrtx, v)->mod, k.state) << "version " << k.version << ", vertex " << v;
    }
  }
}

// Taking out the only shell leaves its shape empty, which is what deletes the old shape in a move
// elsewhere. When source and target are the same shape it must survive to take the shell back.
TEST_F(ShellTreeTest, OnlyShellMovedIntoItsOwnShapeStaysThere) {
  Cube c = MakeCube(t.get());
  int shape = c.shape;
  EXPECT_EQ(ShlTreeMoveShp(t.get(), c.shell, -1, &shape), 0);
  EXPECT_EQ(shape, c.shape);
  EXPECT_NE(At<JsShape>(t->tbl_shape, c.shape)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, c.shape)->shl_indx, c.shell);
}

TEST_F(ShellTreeTest, InsertAfterAShellOfAnotherShapeIsRefused) {
  Forest f = MakeForest(t.get());
  int other = -1, x = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &other), 0);
  ASSERT_EQ(JkShlMk(t.get(), 0, 1, other, &x), 0);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  struct Case {
    int shell, after, shape;
  };
  const Case refused[] = {
      {f.b, x, f.shape},     // after lies in another shape
      {f.b, x, -1},          // after needs a given shape
      {f.b, f.b, f.shape},   // after itself
      {f.b, f.e, f.shape},   // after a shell of its own subtree
      {f.loose, -1, other},  // in no tree
  };
  // The links and states are compared after each refusal: the arguments have to be checked before
  // the shell is detached, or a refused move would leave B out of its chain.
  for (const Case& c : refused) {
    int shape = c.shape;
    EXPECT_EQ(ShlTreeMoveShp(t.get(), c.shell, c.after, &shape), 1) << c.shell << " " << c.after;
    EXPECT_EQ(shape, c.shape);
    EXPECT_EQ(At<JsShell>(t->tbl_shell, f.a)->shl_nxt, f.b);
    EXPECT_EQ(At<JsShell>(t->tbl_shell, f.b)->shl_nxt, f.c);
    EXPECT_EQ(At<JsShell>(t->tbl_shell, f.b)->mod, JK_TT_UN_MODIFIED);
  }
  // The two shapes made by the test are still the only ones, so the refused call with shape -1
  // made none.
  EXPECT_EQ(JkTtCount(t->tbl_shape), 2);
}

// Moving C behind A gives the chain A -> C -> B, and the listing then goes down from B (E) before
// A (D). The second move lifts D from under A to the head of the chain, so A's shl_in must be
// cleared or D would be reachable twice.
TEST_F(ShellTreeTest, InsertAfterPutsTheShellBehindIt) {
  Forest f = MakeForest(t.get());
  int shape = f.shape;
  EXPECT_EQ(ShlTreeMoveShp(t.get(), f.c, f.a, &shape), 0);
  int st = -1;
  EXPECT_EQ(Listed(t.get(), f.a, nullptr, &st), (std::vector<int>{f.a, f.c, f.b, f.e, f.d}));
  // The nested shell D moved to the head of the shape.
  EXPECT_EQ(ShlTreeMoveShp(t.get(), f.d, -1, &shape), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, f.shape)->shl_indx, f.d);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.d)->shl_nxt, f.a);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.a)->shl_in, -1);
}

// The status is 0, so a caller can't take success as proof of a move: the shape stays -1, no shape
// is made and A still links to B.
TEST_F(ShellTreeTest, MovingADeletedShellDoesNothing) {
  Forest f = MakeForest(t.get());
  At<JsShell>(t->tbl_shell, f.b)->mod = JK_TT_DELETED;
  int shape = -1;
  EXPECT_EQ(ShlTreeMoveShp(t.get(), f.b, -1, &shape), 0);
  EXPECT_EQ(shape, -1);
  EXPECT_EQ(JkTtCount(t->tbl_shape), 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, f.a)->shl_nxt, f.b);
}

// The check tolerances for one scope.
struct SavedTols {
  // The tolerances are globals. Their values are copied when the object is made, so it has to be
  // declared before the test changes any of them.
  double same = JgChkTolCvSame, min = JgChkTolCvMin, gap = JgChkTolGap;
  int sample = JgChkCvSample;
  // Restoring in the destructor covers an early return from the test as well, so later tests see
  // the old values.
  ~SavedTols() {
    JgChkTolCvSame = same;
    JgChkTolCvMin = min;
    JgChkTolGap = gap;
    JgChkCvSample = sample;
  }
};

// A positive tolerance is stored and zero sets JgTolPoint. A negative or NaN argument keeps the
// present value if that is positive, and otherwise JgTolPoint is taken: -1.0 keeps 0.1 but
// replaces a stored -1.0. For the sample count 0 sets 15, a negative argument keeps the present
// count, and the result is raised to at least 2, so both an argument of 1 and a kept 1 end as 2.
TEST(PuTolSetTest, StoresPositiveKeepsNegativeAndRaisesTheCount) {
  SavedTols saved;
  struct Case {
    double before[3];
    int sampleBefore;
    double args[3];
    int sampleArg;
    double after[3];
    int sampleAfter;
  };
  const double p = JgTolPoint;
  const Case cases[] = {
      {{0.1, 0.2, 0.3}, 9, {-1.0, 0.5, -1.0}, 1, {0.1, 0.5, 0.3}, 2},
      {{-1.0, -1.0, -1.0}, 15, {-1.0, 0.5, -1.0}, 1, {p, 0.5, p}, 2},
      {{0.1, 0.2, 0.3}, 9, {0.0, 0.0, 0.0}, 0, {p, p, p}, 15},
      {{0.1, 0.2, 0.3}, 9, {std::nan(""), 2.0, 3.0}, -4, {0.1, 2.0, 3.0}, 9},
      {{0.1, 0.2, 0.3}, 1, {-1.0, -1.0, -1.0}, -1, {0.1, 0.2, 0.3}, 2},
  };
  for (const Case& c : cases) {
    JgChkTolCvSame = c.before[0];
    JgChkTolCvMin = c.before[1];
    JgChkTolGap = c.before[2];
    JgChkCvSample = c.sampleBefore;
    // The sample count is the third argument and the gap tolerance the fourth, so args[2] comes
    // last here.
    EXPECT_EQ(PuTolSet(c.args[0], c.args[1], c.sampleArg, c.args[2]), 0);
    EXPECT_EQ(JgChkTolCvSame, c.after[0]);
    EXPECT_EQ(JgChkTolCvMin, c.after[1]);
    EXPECT_EQ(JgChkTolGap, c.after[2]);
    EXPECT_EQ(JgChkCvSample, c.sampleAfter);
  }
}

}  // namespace
