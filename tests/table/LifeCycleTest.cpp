/*
 * Checks how a topology table is reserved, filled, marked deleted and freed. JkTopTabResiz makes
 * or grows the lists, and JkShapeMk and JkShlMk append records to them, reserving lists first when
 * the table is empty. JkShapeDel only marks records deleted and lets go of what they refer to,
 * while JkTopTabDel frees the lists and clears their pointers. Leak checks take the live block
 * count before the work and compare it afterwards, and JkMemTestFailAt(n) makes an allocation fail
 * until a call with 0 switches that off. JkDbFreeGeom is a global hook, so a test that changes it
 * puts the old value back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "edit/EntDel.h"
#include "geom/GeomCopy.h"
#include "table/FcXRef.h"
#include "table/TtGeomFree.h"
#include "table/TopTabLife.h"
#include "table/TtAttr.h"
#include "table/EdgRep.h"
#include "geom/GeomMake.h"
#include "table/TableHooks.h"

using tttest::At;
using tttest::Table;

TEST(TopTabResiz, ZeroCountsMakeOnlyTheFaceCrossReferenceTable) {
  const long live = JkMemTestLiveBlocks();
  Table t;
  ASSERT_EQ(JkTopTabResiz(0, 0, 0, 0, 0, 0, 0, 0, t.get()), 0);
  EXPECT_EQ(t->tbl_shape, nullptr);
  EXPECT_EQ(t->tbl_shell, nullptr);
  EXPECT_EQ(t->tbl_loop, nullptr);
  EXPECT_EQ(t->tbl_edge, nullptr);
  EXPECT_EQ(t->tbl_vrtx, nullptr);
  EXPECT_EQ(t->list_geom, nullptr);
  EXPECT_EQ(t->list_idxs, nullptr);
  ASSERT_NE(t->fc_xref, nullptr);
  // A count of 0 means no list, yet this table and its own lists are made on every successful
  // call.
  EXPECT_NE(t->fc_xref->split_fwd, nullptr);
  EXPECT_NE(t->fc_xref->end_caps, nullptr);
  // Deleting a table of null lists frees only that table.
  ASSERT_EQ(JkTopTabDel(t.get()), 0);
  EXPECT_EQ(t->fc_xref, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(TopTabResiz, ACountWithoutAMagnitudeIsRefused) {
  Table t;
  JkErrTestClear();
  // A negative count asks for a linked list with room for its magnitude, and INT_MIN has no
  // positive int counterpart.
  EXPECT_EQ(JkTopTabResiz(INT_MIN, 0, 0, 0, 0, 0, 0, 0, t.get()), 1);
  EXPECT_GT(JkErrTestCount(), 0);
  EXPECT_EQ(t->tbl_shape, nullptr);
  EXPECT_EQ(t->fc_xref, nullptr);
  // One failing count undoes the lists made before it.
  EXPECT_EQ(JkTopTabResiz(1, 1, 0, 0, 0, 0, 0, INT_MIN, t.get()), 1);
  EXPECT_EQ(t->tbl_shape, nullptr);
  EXPECT_EQ(t->tbl_shell, nullptr);
}

TEST(TopTabResiz, ReservesWithoutAddingAndMinimumCapacities) {
  Table t;
  ASSERT_EQ(JkTopTabResiz(0, 5, 0, 0, 0, 0, 0, 0, t.get()), 0);
  ASSERT_NE(t->tbl_shell, nullptr);
  EXPECT_EQ(t->tbl_shell->count, 0);
  // Five were asked for, but the shell list has a minimum of 100. The count stays 0, so the first
  // shell made below gets index 0.
  EXPECT_EQ(t->tbl_shell->capacity, 100);
  EXPECT_EQ(t->tbl_shell->kind, 3);
  int shell = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 4, -1, &shell), 0);
  EXPECT_EQ(shell, 0);

  // The counts stand for shapes, shells, a third one left at 0 here, then loops, edges, vertices,
  // geometry and database indices. The last five are far below their lists' minimums, so the
  // minimums win: 3 loops give a capacity of 1000.
  ASSERT_EQ(JkTopTabResiz(2, 0, 0, 3, 4, 5, 6, 7, t.get()), 0);
  EXPECT_GE(t->tbl_shape->capacity, 2);
  EXPECT_EQ(t->tbl_loop->capacity, 1000);
  EXPECT_EQ(t->tbl_edge->capacity, 2000);
  EXPECT_EQ(t->tbl_vrtx->capacity, 1500);
  EXPECT_EQ(t->list_geom->capacity, 7000);
  EXPECT_EQ(t->list_idxs->capacity, 16600);
  EXPECT_EQ(t->list_idxs->kind, 2);
  EXPECT_EQ(t->tbl_loop->count, 0);
}

TEST(TopTabResiz, NegativeCountMakesALinkedListTheFirstTime) {
  Table t;
  ASSERT_EQ(JkTopTabResiz(-3, 0, 0, 0, 0, 0, 0, -2, t.get()), 0);
  EXPECT_EQ(t->tbl_shape->kind, 1);
  // The sign picks the kind of list and the magnitude the room, so -3 still reserves at least
  // three.
  EXPECT_GE(t->tbl_shape->capacity, 3);
  EXPECT_EQ(t->list_idxs->kind, 2);  // always an array list
}

TEST(TopTabResiz, GrowsAFullListAndKeepsItsRecords) {
  Table t;
  int shape = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(shape, 1);
  // A marker value, to show that growing the list carries the old records over.
  At<JsShape>(t->tbl_shape, 0)->shl_indx = 42;
  ASSERT_EQ(JkTopTabResiz(20, 0, 0, 0, 0, 0, 0, 0, t.get()), 0);
  EXPECT_EQ(t->tbl_shape->count, 2);
  // The count is room on top of what is in use: 2 shapes plus 20 asked for gives at least 22.
  EXPECT_GE(t->tbl_shape->capacity, 22);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, 0)->shl_indx, 42);
}

TEST(TopTabResiz, FailureDeletesTheListsItMade) {
  // Walk every allocation of a reservation of all seven lists: at each
  // failure the table is left as it was and nothing leaks.
  for (long n = 1; n < 40; ++n) {
    long live = JkMemTestLiveBlocks();
    // A bare struct is used so that the blocks counted come from the call alone. It is deleted by
    // hand only after success, because a failed call must leave nothing to free.
    JsApplTopTable tt{};
    JkMemTestFailAt(n);
    int st = JkTopTabResiz(1, 1, 0, 1, 1, 1, 1, 1, &tt);
    // Switched off at once, so that no later allocation is made to fail.
    JkMemTestFailAt(0);
    // Success means n has gone past the last allocation the call makes, so every failure point
    // before it has been tried.
    if (st == 0) {
      JkTopTabDel(&tt);
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
      break;
    }
    EXPECT_EQ(tt.tbl_shape, nullptr) << n;
    EXPECT_EQ(tt.list_idxs, nullptr) << n;
    EXPECT_EQ(tt.fc_xref, nullptr) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
}

TEST(TopTabResiz, ExistingListOfTheWrongSizeIsRefused) {
  Table t;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &t->tbl_loop), 0);
  // The existing loop list has 4-byte elements, so it is refused rather than grown or replaced.
  EXPECT_NE(JkTopTabResiz(0, 0, 0, 3, 0, 0, 0, 0, t.get()), 0);
  EXPECT_EQ(t->tbl_loop->count, 0);
  EXPECT_EQ(t->tbl_loop->elemSize, 4);
  // Table deletion stops at the foreign list too; it is the test's to free.
  EXPECT_EQ(JkTopTabDel(t.get()), 1);
  JkListDel(&t->tbl_loop);
}

TEST(TopTabShapes, ShapeMkAppendsAddedShapes) {
  Table t;
  int shape = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  EXPECT_EQ(shape, 0);
  EXPECT_EQ(t->tbl_shape->count, 1);
  JsShape* s = At<JsShape>(t->tbl_shape, 0);
  EXPECT_EQ(s->mod, JK_TT_ADDED);
  // An shl_indx of -1 marks a shape without shells.
  EXPECT_EQ(s->shl_indx, -1);
  // The first shape reserved the other lists too.
  EXPECT_NE(t->tbl_shell, nullptr);
  EXPECT_NE(t->list_idxs, nullptr);
  EXPECT_EQ(t->list_idxs->count, 0);
}

TEST(TopTabShapes, NullTableOrOutputGivesOne) {
  Table t;
  int shape = 5;
  EXPECT_EQ(JkShapeMk(nullptr, &shape), 1);
  // JkShapeMk leaves the output alone when the table is null, whereas JkShlMk below resets its
  // output to -1.
  EXPECT_EQ(shape, 5);
  EXPECT_EQ(JkShapeMk(t.get(), nullptr), 1);
  EXPECT_EQ(t->tbl_shape, nullptr);
  int shell = 5;
  EXPECT_EQ(JkShlMk(nullptr, 3, 1, -1, &shell), 1);
  EXPECT_EQ(shell, -1);
  EXPECT_EQ(JkShlMk(t.get(), 3, 1, -1, nullptr), 1);
  EXPECT_EQ(JkFirstShp(nullptr, &shape), 1);
  EXPECT_EQ(JkFirstShp(t.get(), nullptr), 1);
  EXPECT_EQ(JkShlAddToShp(nullptr, 0, 0), 1);
  EXPECT_EQ(JkShapeDel(nullptr, 0), 1);
  EXPECT_EQ(JkTopTabResiz(1, 1, 1, 1, 1, 1, 1, 1, nullptr), 1);
  // Deleting a null table counts as done and gives 0, unlike the calls above.
  EXPECT_EQ(JkTopTabDel(nullptr), 0);
}

TEST(TopTabShapes, ShellMkMakesItsFaceListAndLinksIntoTheShape) {
  Table t;
  int shape = -1, s0 = -1, s1 = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), JK_TT_ADDED, 6, shape, &s0), 0);
  ASSERT_EQ(JkShlMk(t.get(), JK_TT_MODIFIED, 2, shape, &s1), 0);
  EXPECT_EQ(s0, 0);
  EXPECT_EQ(s1, 1);
  JsShell* shl0 = At<JsShell>(t->tbl_shell, s0);
  ASSERT_NE(shl0->list_face, nullptr);
  EXPECT_EQ(shl0->list_face->kind, 2);
  EXPECT_EQ(shl0->list_face->elemSize, static_cast<int>(sizeof(JsFace)));
  // The face list takes the capacity asked for, without the large minimums of the table's own
  // lists.
  EXPECT_EQ(shl0->list_face->capacity, 6);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s1)->mod, JK_TT_MODIFIED);
  // Shells form a chain: the shape's shl_indx names the first and each shell's shl_nxt the one
  // after it, so the second shell hangs off the first.
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->shl_indx, s0);
  EXPECT_EQ(shl0->shl_nxt, s1);
}

TEST(TopTabShapes, ShellMkWithABadShapeKeepsTheShellAndFails) {
  Table t;
  int shell = -1;
  // There is no shape 4. The shell is appended before it is linked, so the call fails but the
  // shell stays and its index is returned; a caller cannot take a status of 1 to mean that nothing
  // was added.
  EXPECT_EQ(JkShlMk(t.get(), 3, 1, 4, &shell), 1);
  EXPECT_EQ(shell, 0);
  EXPECT_EQ(t->tbl_shell->count, 1);
}

TEST(TopTabShapes, ShellMkOnAnEmptyTableLeavesItEmptyWhenItFails) {
  long failures = 0;
  for (long n = 1; n < 60; ++n) {
    // A fresh table for each n makes the call reserve the lists itself, so the failure can strike
    // during the reservation as well as in the shell's own steps.
    Table t;
    const long live = JkMemTestLiveBlocks();
    int shell = 9;
    JkMemTestFailAt(n);
    const int st = JkShlMk(t.get(), 3, 1, -1, &shell);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(shell, 0);
      // Guards against a pass in which the injected failure never struck.
      EXPECT_GT(failures, 0);
      return;
    }
    ++failures;
    // The -1 must replace the 9, so that no stale index is left with the caller.
    EXPECT_EQ(shell, -1) << n;
    EXPECT_EQ(t->tbl_shell, nullptr) << n;
    EXPECT_EQ(t->fc_xref, nullptr) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  ADD_FAILURE() << "JkShlMk never succeeded";
}

TEST(TopTabShapes, ShellMkDoesNotLeakItsFaceListWhenTheAppendFails) {
  Table t;
  // Reserving up front keeps the table's own lists out of the allocations counted below.
  ASSERT_EQ(JkTopTabResiz(0, 1, 0, 0, 0, 0, 0, 0, t.get()), 0);
  // Fill the reserved room so that the next append must grow the list.
  for (int i = 0; t->tbl_shell->count < t->tbl_shell->capacity; ++i) {
    int s = -1;
    ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &s), 0);
  }
  // The allocations the face list alone takes: failures past them hit the
  // append of the shell record, after the face list was made.
  const long before = JkMemTestAllocCount();
  JsListObj* probe = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsFace)), 1, 1, 0, &probe), 0);
  const long faceListAllocs = JkMemTestAllocCount() - before;
  JkListDel(&probe);

  const int count = t->tbl_shell->count;
  long failures = 0;
  for (long n = 1; n < 20; ++n) {
    const long live = JkMemTestLiveBlocks();
    // A value that is no answer here, so both the -1 of a failure and the index of a success show
    // up as written.
    int shell = 9;
    JkMemTestFailAt(n);
    int st = JkShlMk(t.get(), 3, 1, -1, &shell);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(shell, count);
      break;
    }
    ++failures;
    EXPECT_EQ(shell, -1) << n;
    EXPECT_EQ(t->tbl_shell->count, count) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  // More failures than the face list alone can cause means that at least one hit the append. If
  // the list took 2 allocations, n = 1 and 2 would fail inside it and n = 3 would be the first to
  // fail after it.
  EXPECT_GT(failures, faceListAllocs);
}

TEST(TopTabShapes, AddToShapeTwiceLinksOnce) {
  Table t;
  int shape = -1, s0 = -1, s1 = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &s0), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &s1), 0);
  // A new shape is marked added, so the mark is reset here to make the change to modified visible.
  At<JsShape>(t->tbl_shape, shape)->mod = JK_TT_UN_MODIFIED;
  ASSERT_EQ(JkShlAddToShp(t.get(), shape, s0), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->mod, JK_TT_MODIFIED);
  ASSERT_EQ(JkShlAddToShp(t.get(), shape, s0), 0);
  ASSERT_EQ(JkShlAddToShp(t.get(), shape, s1), 0);
  ASSERT_EQ(JkShlAddToShp(t.get(), shape, s1), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->shl_indx, s0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s0)->shl_nxt, s1);
  // A second link of the last shell would have pointed it at itself and closed the chain into a
  // loop.
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s1)->shl_nxt, -1);
}

TEST(TopTabShapes, AddToShapeRefusesACyclicChainAndChangesNothing) {
  Table t;
  int shape = -1, s[3];
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  // Builds the chain s[0], s[1], s[2], which the damage below turns into one without an end.
  for (int& i : s) ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &i), 0);
  int extra = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &extra), 0);
  // Damage: the last shell links back to the second.
  At<JsShell>(t->tbl_shell, s[2])->shl_nxt = s[1];
  JkErrTestClear();
  // The new shell belongs after the last one, and a walk that looks for the -1 would never finish
  // here. The call must notice the loop, report an error and leave all links as they were, the
  // damaged one included.
  EXPECT_EQ(JkShlAddToShp(t.get(), shape, extra), 1);
  EXPECT_GT(JkErrTestCount(), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[0])->shl_nxt, s[1]);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[1])->shl_nxt, s[2]);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s[2])->shl_nxt, s[1]);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, extra)->shl_nxt, -1);
}

TEST(TopTabShapes, AddToShapeRejectsBadIndices) {
  Table t;
  int shape = -1, shell = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &shell), 0);
  // One shape and one shell exist, both at index 0, so 3, 7 and -1 all miss.
  EXPECT_EQ(JkShlAddToShp(t.get(), 3, shell), 1);
  EXPECT_EQ(JkShlAddToShp(t.get(), shape, 7), 1);
  EXPECT_EQ(JkShlAddToShp(t.get(), shape, -1), 1);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->shl_indx, -1);
}

TEST(TopTabShapes, ListsOfTheWrongElementSizeAreRefusedAndKeptAsTheyAre) {
  struct Case {
    const char* what;
    // The member pointer names the list that is swapped for a foreign one, so one loop can test
    // each call against the list it reads.
    JsListObj* JsApplTopTable::*slot;
    std::function<int(JsApplTopTable*)> op;
  } cases[] = {
      {"JkShapeMk", &JsApplTopTable::tbl_shape,
       [](JsApplTopTable* tt) {
         int s = -1;
         return JkShapeMk(tt, &s);
       }},
      {"JkShlMk", &JsApplTopTable::tbl_shell,
       [](JsApplTopTable* tt) {
         int s = -1;
         return JkShlMk(tt, 3, 4, -1, &s);
       }},
      {"JkShlAddToShp shapes", &JsApplTopTable::tbl_shape, [](JsApplTopTable* tt) { return JkShlAddToShp(tt, 0, 0); }},
      {"JkShlAddToShp shells", &JsApplTopTable::tbl_shell, [](JsApplTopTable* tt) { return JkShlAddToShp(tt, 0, 0); }},
      {"JkFirstShp", &JsApplTopTable::tbl_shape,
       [](JsApplTopTable* tt) {
         int s = -1;
         return JkFirstShp(tt, &s);
       }},
      {"JkShapeDel", &JsApplTopTable::tbl_shape, [](JsApplTopTable* tt) { return JkShapeDel(tt, 0); }},
  };
  for (const Case& c : cases) {
    Table t;
    int shape = -1, shell = -1;
    ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
    ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &shell), 0);
    JsListObj* ints = nullptr;
    ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &ints), 0);
    // One known value in the foreign list shows whether the call wrote to it or cleared it.
    const int32_t v = 77;
    ASSERT_EQ(JkListSet(ints, 0, &v), 0);
    // The real list is kept aside and put back before the final checks, since the table would
    // otherwise lose it and leak its records.
    JsListObj* real = t.tt.*c.slot;
    t.tt.*c.slot = ints;
    // Counted after the swap, so any block the refused call leaves behind shows up.
    const long live = JkMemTestLiveBlocks();
    JkErrTestClear();
    EXPECT_EQ(c.op(t.get()), 1) << c.what;
    EXPECT_GT(JkErrTestCount(), 0) << c.what;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << c.what;
    EXPECT_EQ(t.tt.*c.slot, ints) << c.what;
    EXPECT_EQ(ints->count, 1) << c.what;
    int32_t back = 0;
    ASSERT_EQ(JkListGet(ints, 0, &back), 0);
    EXPECT_EQ(back, 77) << c.what;
    t.tt.*c.slot = real;
    JkListDel(&ints);
    // The real lists must be untouched too: the shape has no shell linked and has not been marked
    // modified.
    EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->shl_indx, -1) << c.what;
    EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->mod, JK_TT_ADDED) << c.what;
    EXPECT_EQ(t->tbl_shape->count, 1) << c.what;
    EXPECT_EQ(t->tbl_shell->count, 1) << c.what;
  }
}

TEST(TopTabShapes, ShapeDelOfABadIndexFailsAndLeavesNothingBehind) {
  Table t;
  int shape = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  const long live = JkMemTestLiveBlocks();
  EXPECT_EQ(JkShapeDel(t.get(), 4), 1);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);  // the temporary shell list is gone
  EXPECT_EQ(At<JsShape>(t->tbl_shape, shape)->mod, JK_TT_ADDED);
}

TEST(TopTabShapes, FirstShapeSkipsDeletedShapesOrMakesOne) {
  Table t;
  int shape = -1;
  ASSERT_EQ(JkFirstShp(t.get(), &shape), 0);
  EXPECT_EQ(shape, 0);
  ASSERT_EQ(JkFirstShp(t.get(), &shape), 0);
  EXPECT_EQ(shape, 0);
  // A deleted shape keeps its place in the list, so the next live one is made at index 1 rather
  // than reusing 0.
  At<JsShape>(t->tbl_shape, 0)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkFirstShp(t.get(), &shape), 0);
  EXPECT_EQ(shape, 1);
}

TEST(TopTabShapes, DeletingTheOnlyShapeReleasesItsDatabaseIndexOnce) {
  // Runs with and without a shell, because the index must be released exactly once in both cases.
  for (bool withShell : {false, true}) {
    Table t;
    int shape = -1;
    ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
    // The use count starts at 2, so one release leaves 1 and a double release would show as 0.
    int idx = tttest::AppendDbIdx(t.get(), 2, 11);
    At<JsShape>(t->tbl_shape, shape)->db_idx = idx;
    if (withShell) {
      int shell = -1;
      ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
    }
    ASSERT_EQ(JkShapeDel(t.get(), shape), 0);
    EXPECT_STREQ(JkTtModName(At<JsShape>(t->tbl_shape, shape)->mod), "DELETED");
    EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1) << withShell;
    // Deleting it again changes nothing.
    ASSERT_EQ(JkShapeDel(t.get(), shape), 0);
    EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1);
  }
}

TEST(TopTabShapes, NegativeShapeDeletesNothing) {
  Table t;
  int shape = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  // A negative index means no shape and succeeds, while an index past the end, such as 4 above,
  // fails.
  EXPECT_EQ(JkShapeDel(t.get(), -1), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, 0)->mod, JK_TT_ADDED);
}

TEST(TopTabShapes, ShapeDeletionCascadesToShellsFacesLoopsEdgesAndVertices) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  // The count starts at 1, so the face's single release brings it to 0.
  const int idx = tttest::AppendDbIdx(t.get(), 1, 3);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), l.shell, l.face, nullptr, &fc), 0);
  fc->db_idx = idx;
  const int g = tttest::AppendGeom(t.get(), JK_TTGEOM_SQ00TO10, nullptr, 1);
  fc->surf = g;
  ASSERT_EQ(JkShapeDel(t.get(), l.shape), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, l.shape)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, l.shell)->mod, JK_TT_DELETED);
  // Read again after the deletion, which also shows that a deleted face can still be fetched by
  // its index.
  ASSERT_EQ(JkFaceGet(t.get(), l.shell, l.face, nullptr, &fc), 0);
  EXPECT_EQ(fc->mod, JK_TT_DELETED);
  // The face drops its surface index, and the geometry record it named is marked deleted.
  EXPECT_EQ(fc->surf, -1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 0);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, l.loop)->mod, JK_TT_DELETED);
  for (int e : l.edge) {
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_DELETED);
    // The marked records stay in their lists, but the lists hanging off them are freed already:
    // the images of an edge and the edges of a vertex.
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->list_img, nullptr);
  }
  for (int v : l.vtx) {
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->mod, JK_TT_DELETED);
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v)->edges, nullptr);
  }
}

TEST(TopTabDel, FreesEverythingIncludingEveryAttributeRing) {
  // Taken before the table exists and compared after its scope ends, so the table's own cleanup is
  // covered too.
  const long live = JkMemTestLiveBlocks();
  {
    Table t;
    tttest::Lens l = tttest::MakeLens(t.get());
    JsFace* fc = nullptr;
    ASSERT_EQ(JkFaceGet(t.get(), l.shell, l.face, nullptr, &fc), 0);
    ASSERT_EQ(JkMemAlloc(4 * sizeof(int32_t), &fc->label), 0);
    // One owner of each kind, including the loop's edge use, which lives in a list inside the
    // loop.
    JsTtEntBase* owners[] = {At<JsShape>(t->tbl_shape, l.shape),
                             At<JsShell>(t->tbl_shell, l.shell),
                             fc,
                             At<JsLoop>(t->tbl_loop, l.loop),
                             At<JsPreEdge>(At<JsLoop>(t->tbl_loop, l.loop)->list_uvcv, 0),
                             At<JsEdge>(t->tbl_edge, l.edge[0]),
                             At<JsVertex>(t->tbl_vrtx, l.vtx[0])};
    for (JsTtEntBase* o : owners) {
      // Two attributes for each owner, so that freeing just the first of a ring would show as a
      // leak.
      ASSERT_EQ(TtBaseAddAttr(o, JkTtAttr(1, 0, 1)), 0);
      ASSERT_EQ(TtBaseAddAttr(o, JkTtAttr(2, 0, 2)), 0);
    }
    JsEdge* e = At<JsEdge>(t->tbl_edge, l.edge[1]);
    // The representation holds two further arrays, so freeing the edge means freeing both of them
    // and then the block itself.
    ASSERT_EQ(JkMemAlloc(sizeof(EdgRep), &e->edge_rep), 0);
    *e->edge_rep = EdgRep{};
    ASSERT_EQ(JkMemAlloc(7 * sizeof(double), &e->edge_rep->pnts), 0);
    ASSERT_EQ(JkMemAlloc(1 * sizeof(double), &e->edge_rep->params), 0);
    tttest::AppendDbIdx(t.get(), 1, 1);
    ASSERT_EQ(JkListMk(2, sizeof(JsTtRegion), 1, 1, 0, &t->tbl_reserved), 0);
    JsTtRegion r{};
    JkTopTabObjInit(JK_TT_REGION, JK_TT_ADDED, &r);
    // Each region owns a list. It passes to the table when the record is set below, so the local r
    // must not free it.
    ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &r.list), 0);
    ASSERT_EQ(JkListSet(t->tbl_reserved, 0, &r), 0);
    ASSERT_EQ(JkTopTabDel(t.get()), 0);
    EXPECT_EQ(t->tbl_shape, nullptr);
    EXPECT_EQ(t->tbl_shell, nullptr);
    EXPECT_EQ(t->tbl_reserved, nullptr);
    EXPECT_EQ(t->fc_xref, nullptr);
    EXPECT_EQ(JkTopTabDel(t.get()), 0);  // a second delete finds nothing
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

namespace {

// Two owned curves and a ruled surface between them in a table's geometry list.
void AddOwnedGeometry(JsApplTopTable* tt) {
  const double a0[3] = {0, 0, 0}, a1[3] = {1, 0, 0}, b0[3] = {0, 1, 0}, b1[3] = {1, 1, 0};
  JsNurbCurv* c1 = nullptr;
  JsNurbCurv* c2 = nullptr;
  ASSERT_EQ(MakeLine(a0, a1, 3, &c1), 0);
  ASSERT_EQ(MakeLine(b0, b1, 3, &c2), 0);
  JsNurbSurf* srf = nullptr;
  // The surface is built from the two curves but all three are stored as separate records, each
  // released by itself.
  ASSERT_EQ(JkCv2CvMkRule(1e-6, c1, c2, &srf), 0);
  tttest::AppendGeom(tt, JK_TTGEOM_CURVE, c1, 1);
  tttest::AppendGeom(tt, JK_TTGEOM_CURVE, c2, 1);
  tttest::AppendGeom(tt, JK_TTGEOM_SURF, srf, 1);
  // The last two records carry no geometry pointer, so a release must cope with a null one.
  tttest::AppendGeom(tt, JK_TTGEOM_SQ11TO01, nullptr, 1);
  tttest::AppendGeom(tt, JK_TTGEOM_NONE, nullptr, 0);
}

int gHookCalls = 0;
int CountingFree(void* word, JsGeomEnt* geom) {
  ++gHookCalls;
  // Counts the call and then does the real work, so leak checks still hold with the hook in place.
  return JkTtGeomFreeByType(word, geom);
}

}  // namespace

TEST(TopTabDel, WithoutTheHookFreesCurvesAndSurfacesByType) {
  int (*saved)(void*, JsGeomEnt*) = JkDbFreeGeom;
  // With no hook set, the deletion has to release the geometry by type on its own.
  JkDbFreeGeom = nullptr;
  const long live = JkMemTestLiveBlocks();
  {
    Table t;
    AddOwnedGeometry(t.get());
    EXPECT_GT(JkMemTestLiveBlocks(), live);
    EXPECT_EQ(JkTopTabDel(t.get()), 0);
    EXPECT_EQ(t->list_geom, nullptr);
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // Restored only after the table is gone, so that its whole life runs without the hook.
  JkDbFreeGeom = saved;
}

TEST(TopTabDel, HandsEveryGeometryRecordToTheHook) {
  int (*saved)(void*, JsGeomEnt*) = JkDbFreeGeom;
  JkDbFreeGeom = CountingFree;
  gHookCalls = 0;
  const long live = JkMemTestLiveBlocks();
  {
    Table t;
    AddOwnedGeometry(t.get());
    EXPECT_EQ(JkTopTabDel(t.get()), 0);
  }
  JkDbFreeGeom = saved;
  // One call for each of the five records, including the two without a geometry pointer.
  EXPECT_EQ(gHookCalls, 5);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(TopTabDel, AReleaseTheHookFailsStopsTheDeletionWithItsStatus) {
  int (*saved)(void*, JsGeomEnt*) = JkDbFreeGeom;
  gHookCalls = 0;
  JkDbFreeGeom = [](void* word, JsGeomEnt* geom) {
    // The first record is released normally and the second fails, which leaves the list partly
    // released.
    if (++gHookCalls == 2) return 7;
    return JkTtGeomFreeByType(word, geom);
  };
  const long live = JkMemTestLiveBlocks();
  {
    Table t;
    int shape = -1;
    ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
    AddOwnedGeometry(t.get());
    // The hook's own status comes back unchanged, and no third record is tried.
    EXPECT_EQ(JkTopTabDel(t.get()), 7);
    EXPECT_EQ(gHookCalls, 2);
    EXPECT_NE(t->list_geom, nullptr);
    EXPECT_NE(t->tbl_shape, nullptr) << "the steps after the failing one are left";
    // Once the hook releases it, a second deletion frees the rest.
    JkDbFreeGeom = CountingFree;
    // The first record was released in the failed run, so this one must not free it again.
    EXPECT_EQ(JkTopTabDel(t.get()), 0);
    EXPECT_EQ(t->tbl_shape, nullptr);
  }
  JkDbFreeGeom = saved;
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(TopTabDel, GeometryListOfTheWrongSizeGivesTwoAndKeepsTheRest) {
  Table t;
  int shape = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  // Making the first shape reserved a proper geometry list, which has to go before the foreign one
  // takes its place.
  JkListDel(&t->list_geom);
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &t->list_geom), 0);
  int v = 0;
  ASSERT_EQ(JkListSet(t->list_geom, 0, &v), 0);
  // Geometry is handled before the shapes, so a list that cannot be read stops the deletion while
  // the shape list is still there.
  EXPECT_EQ(JkTopTabDel(t.get()), JK_TOPTABDEL_GEOM_UNREAD);
  EXPECT_NE(t->tbl_shape, nullptr);
  // The foreign list is the test's to free; with its pointer cleared, it no longer stands in the
  // way of deleting the rest of the table.
  JkListDel(&t->list_geom);
}
