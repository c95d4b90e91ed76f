// The table guard: a rollback gives back every list as it was and frees what
// was made since; without one the changes stay; a guard that cannot copy the
// lists fails before anything changes. The surface kind test inside a
// geometry add fails the add when it cannot be made.
#include <gtest/gtest.h>

#include <string>

#include "TableImage.h"
#include "TtBuild.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/TestFailingNew.h"
#include "edit/EntMk.h"
#include "geom/GeomCopy.h"
#include "query/GeomSlot.h"
#include "table/TopTabLife.h"
#include "table/TopTabTxn.h"
#include "table/TopoInit.h"

namespace {

using namespace tttest;

// Changes of every kind the guard must undo: records appended to the
// table's lists and to lists of existing records, a new shell with its face
// list, a link of an existing record rewritten, a list an existing record
// owned let go, and a list the table did not have made.
void Scribble(JsApplTopTable* tt, const Cube& c) {
  int vtx = -1;
  const JsPoint far{5, 5, 5};
  ASSERT_EQ(JkVtxMk(tt, &far, 1e-6, c.shape, &vtx), 0);
  ASSERT_EQ(JkVtxAddEdg(tt, 0, 5), 0);
  int shell = -1;
  ASSERT_EQ(JkShlMk(tt, JK_TT_ADDED, 4, -1, &shell), 0);
  At<JsShell>(tt->tbl_shell, c.shell)->shl_nxt = shell;
  At<JsFace>(At<JsShell>(tt->tbl_shell, c.shell)->list_face, c.face[kTop])->mod = JK_TT_DELETED;
  JsPreEdge pe = *At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, c.loop[kTop])->list_uvcv, 0);
  ASSERT_EQ(JkTtSet(At<JsLoop>(tt->tbl_loop, c.loop[kTop])->list_uvcv, 4, &pe), 0);
  JsEdge* e = At<JsEdge>(tt->tbl_edge, 5);
  ASSERT_EQ(JkListDel(&e->list_img), 0);
  ASSERT_EQ(JkListMk(2, sizeof(JsXRef2), 1, 1, 0, &e->list_img), 0);
  ASSERT_EQ(JkListMk(2, sizeof(JsTtRegion), 1, 1, 0, &tt->tbl_reserved), 0);
}

TEST(TopTabTxn, ARollbackGivesEveryListBackAndFreesWhatWasMade) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  Table t;
  const Cube c = MakeCube(t.get());
  const std::string before = TableImage(t.get());
  const long blocks = JkMemTestLiveBlocks();
  {
    JkTopTabTxn txn(t.get());
    ASSERT_EQ(txn.Begin(), 0);
    Scribble(t.get(), c);
    ASSERT_NE(TableImage(t.get()), before);
    txn.Rollback();
  }
  EXPECT_EQ(TableImage(t.get()), before);
  EXPECT_EQ(JkMemTestLiveBlocks(), blocks);
  EXPECT_EQ(t->tbl_reserved, nullptr);
  EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, 5)->list_img), 2);
  // The table is whole: it can be changed and guarded again.
  JkTopTabTxn again(t.get());
  ASSERT_EQ(again.Begin(), 0);
  Scribble(t.get(), c);
  again.Rollback();
  EXPECT_EQ(TableImage(t.get()), before);
}

TEST(TopTabTxn, WithoutARollbackTheChangesStayAndTheCopiesGo) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  // The same changes made on a cube without a guard, and what they cost.
  Table u;
  const Cube cu = MakeCube(u.get());
  const long b0 = JkMemTestLiveBlocks();
  Scribble(u.get(), cu);
  const long made = JkMemTestLiveBlocks() - b0;
  Table t;
  const Cube c = MakeCube(t.get());
  const long b1 = JkMemTestLiveBlocks();
  {
    JkTopTabTxn txn(t.get());
    ASSERT_EQ(txn.Begin(), 0);
    Scribble(t.get(), c);
  }
  EXPECT_EQ(TableImage(t.get()), TableImage(u.get()));
  EXPECT_EQ(JkMemTestLiveBlocks() - b1, made);
}

TEST(TopTabTxn, ABeginThatCannotCopyChangesNothing) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  JkErrDisable();
  for (int hook = 0; hook < 2; ++hook) {
    for (long k = 1;; ++k) {
      ASSERT_LT(k, 1000);
      Table t;
      MakeCube(t.get());
      const std::string before = TableImage(t.get());
      const long blocks = JkMemTestLiveBlocks();
      hook == 0 ? JkMemTestFailAt(k) : TestFailNewAt(k);
      JkTopTabTxn txn(t.get());
      const int rc = txn.Begin();
      const bool through = hook == 0 ? rc == 0 : TestFailNewPending() != 0;
      JkMemTestFailAt(0);
      TestFailNewAt(0);
      if (through) {
        EXPECT_EQ(rc, 0);
        break;
      }
      EXPECT_EQ(rc, 1) << k;
      EXPECT_EQ(TableImage(t.get()), before) << k;
      EXPECT_EQ(JkMemTestLiveBlocks(), blocks) << k;
    }
  }
  JkErrEnable();
}

TEST(TopTabTxn, ANullTableIsGuardedByNothing) {
  JkTopTabTxn txn(nullptr);
  EXPECT_EQ(txn.Begin(), 0);
  txn.Rollback();
}

// A plane added as a surface keeps its kind when the test confirms it; when
// the test cannot run (operator new failing inside it) the add fails and
// appends nothing, instead of storing the plane as a free-form surface.
TEST(TopTabTxn, ASurfaceKindTestThatCannotRunFailsTheAdd) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  FtrVersion fv(2300);
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  ASSERT_NE(plane, nullptr);
  plane->kind = JK_SRF_PLANE;
  JkErrDisable();
  long failures = 0;
  for (long k = 1;; ++k) {
    ASSERT_LT(k, 1000);
    Table t;
    MakeCube(t.get());
    const int count = JkTtCount(t->list_geom);
    TestFailNewAt(k);
    int idx = -1;
    const int rc = JkTopTabAddGeom(t.get(), JK_ADDGEOM_SURF, plane, -1, nullptr, &idx);
    const bool through = TestFailNewPending() != 0;
    TestFailNewAt(0);
    if (through) {
      ASSERT_EQ(rc, 0);
      EXPECT_EQ(static_cast<JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, idx)->geom_ent.blk)->kind, JK_SRF_PLANE);
      break;
    }
    ++failures;
    EXPECT_EQ(rc, JK_ADDGEOM_COPY_FAILED) << k;
    EXPECT_EQ(JkTtCount(t->list_geom), count) << k;
  }
  JkErrEnable();
  EXPECT_GT(failures, 0);
  JkSrfFree(&plane);
}

}  // namespace
