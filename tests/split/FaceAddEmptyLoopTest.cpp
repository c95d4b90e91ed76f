// The empty loop a split edge's slit is made in: a free DELETED loop slot
// taken back (with its database count when it has one) before a new loop is
// made, a DELETED loop that something still names left alone, and what a
// failure leaves.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "split/FaceAddEmptyLoop.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

class FaceAddEmptyLoopTest : public TableTest {
 protected:
  void SetUp() override { Build(t.get()); }
  // The square face, its loop 0, and a DELETED loop 1 of no face holding
  // one stale pre-edge, with a database index of use count 1.
  void Build(JsApplTopTable* tt) {
    Builder b(tt);
    shell = b.SquareFace(10.0, &face, &L0);
    JsLoop lp{};
    JkTopTabObjInit(4, 3, &lp);
    lp.mod = JK_TT_DELETED;
    lp.db_idx = AppendDbIdx(tt, 1, 77);
    lp.face_indx = {shell, face};
    lp.lp_nxt = L0;
    lp.lp_in = 0;
    dead = Append<JsLoop>(tt->tbl_loop, 4, &lp);
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, dead)->list_uvcv, 5, &pe);
    SetAllMod(tt, JK_TT_UN_MODIFIED);
    At<JsLoop>(tt->tbl_loop, dead)->mod = JK_TT_DELETED;
  }
  JsLoop* Lp(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsFace* Fc(JsApplTopTable* tt) { return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face); }
  int DbCount(JsApplTopTable* tt, int idx) { return At<JsDbIdx>(tt->list_idxs, idx)->cnt; }
  int Add() { return FaceAddEmptyLoop(t.get(), {shell, face}); }

  int shell = -1, face = -1, L0 = -1, dead = -1;
};

// The free slot comes back first: MODIFIED, its count raised, emptied, at
// the head of the face's chain.
TEST_F(FaceAddEmptyLoopTest, RevivesAFreeDeletedSlotFirst) {
  const int loops = JkTtCount(t->tbl_loop);
  const int idx = Lp(dead)->db_idx;
  EXPECT_EQ(Add(), dead);
  EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
  const JsLoop* lp = Lp(dead);
  EXPECT_EQ(lp->mod, JK_TT_MODIFIED);
  EXPECT_EQ(DbCount(t.get(), idx), 2);
  EXPECT_EQ(lp->face_indx, (JsXRef2{shell, face}));
  EXPECT_EQ(lp->lp_nxt, L0);
  EXPECT_EQ(lp->lp_in, -1);
  EXPECT_EQ(JkTtCount(lp->list_uvcv), 0);
  EXPECT_EQ(Fc(t.get())->lp_indx, dead);
  EXPECT_EQ(Fc(t.get())->mod, JK_TT_MODIFIED);
  // No free slot is left: the next one is new, ADDED, in front of it.
  const int fresh = Add();
  EXPECT_EQ(fresh, loops);
  EXPECT_EQ(Lp(fresh)->mod, JK_TT_ADDED);
  EXPECT_EQ(Lp(fresh)->lp_nxt, dead);
  EXPECT_EQ(Lp(fresh)->face_indx, (JsXRef2{shell, face}));
  EXPECT_EQ(Fc(t.get())->lp_indx, fresh);
}

// A slot without a database index (-1) is revived without touching any
// count; one without a pre-edge list gets an empty one.
TEST_F(FaceAddEmptyLoopTest, SlotWithoutDatabaseIndexOrList) {
  Lp(dead)->db_idx = -1;
  JkListDel(&Lp(dead)->list_uvcv);
  EXPECT_EQ(Add(), dead);
  EXPECT_EQ(DbCount(t.get(), 0), 1);
  ASSERT_NE(Lp(dead)->list_uvcv, nullptr);
  EXPECT_EQ(Lp(dead)->list_uvcv->elemSize, static_cast<int>(sizeof(JsPreEdge)));
  EXPECT_EQ(Lp(dead)->list_uvcv->capacity, 10);
  EXPECT_EQ(JkTtCount(Lp(dead)->list_uvcv), 0);
}

// A DELETED loop that a loop chain, a face or an edge's pre-image still
// names is not taken (that would splice its chain or its edge into this
// face): a new loop is made.
TEST_F(FaceAddEmptyLoopTest, NamedDeletedLoopIsLeftAlone) {
  struct Case {
    const char* what;
    void (*name)(JsApplTopTable* tt, int dead, int l0);
  } cases[] = {
      {"a loop's lp_nxt", [](JsApplTopTable* tt, int d, int l0) { At<JsLoop>(tt->tbl_loop, l0)->lp_nxt = d; }},
      {"a loop's lp_in", [](JsApplTopTable* tt, int d, int l0) { At<JsLoop>(tt->tbl_loop, l0)->lp_in = d; }},
      {"a face's first loop",
       [](JsApplTopTable* tt, int d, int) {
         JsFace fc{};
         JkTopTabObjInit(3, 3, &fc);
         fc.lp_indx = d;
         Append<JsFace>(At<JsShell>(tt->tbl_shell, 0)->list_face, 3, &fc);
       }},
      {"an edge's pre-image",
       [](JsApplTopTable* tt, int d, int) {
         AppendRef(At<JsEdge>(tt->tbl_edge, 0)->list_img, {d, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table tab;
    Build(tab.get());
    c.name(tab.get(), dead, L0);
    const int loops = JkTtCount(tab->tbl_loop);
    EXPECT_EQ(FaceAddEmptyLoop(tab.get(), {shell, face}), loops);
    EXPECT_EQ(At<JsLoop>(tab->tbl_loop, dead)->mod, JK_TT_DELETED);
    EXPECT_EQ(DbCount(tab.get(), 0), 1);
  }
}

// The scan runs from loop 0: of two free slots the lower is taken.
TEST_F(FaceAddEmptyLoopTest, LowestFreeSlotFirst) {
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.mod = JK_TT_DELETED;
  const int second = Append<JsLoop>(t->tbl_loop, 4, &lp);
  EXPECT_EQ(Add(), dead);
  EXPECT_EQ(Add(), second);
  EXPECT_EQ(Lp(second)->lp_nxt, dead);
}

TEST_F(FaceAddEmptyLoopTest, BadFaceRaisesBeforeAnyChange) {
  using Where = std::pair<std::string, int>;
  const int loops = JkTtCount(t->tbl_loop);
  EXPECT_EQ(Thrown([&] { FaceAddEmptyLoop(t.get(), {shell, 5}); }), (Where{JK_FCG_FILE, JK_FCG_LINE_EMPTY_LOOP_FACE}));
  EXPECT_EQ(Thrown([&] { FaceAddEmptyLoop(t.get(), {9, 0}); }), (Where{JK_FCG_FILE, JK_FCG_LINE_EMPTY_LOOP_FACE}));
  EXPECT_EQ(Thrown([&] {
              FaceAddEmptyLoop(nullptr, {shell, face});
            }),
            (Where{JK_FCG_FILE, JK_FCG_LINE_EMPTY_LOOP_FACE}));
  EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
  EXPECT_EQ(Lp(dead)->mod, JK_TT_DELETED);
  EXPECT_EQ(Fc(t.get())->lp_indx, L0);
}

// Every allocation of a new loop or of a revived slot's list failing in
// turn: the operation raises and the table is as it was (no loop, the face's
// chain and the count unchanged); the run that gets through makes the loop.
TEST_F(FaceAddEmptyLoopTest, AllocationFailuresLeaveTheTable) {
  struct Case {
    const char* what;
    bool slot;  // a free slot without a list (else no free slot)
  } cases[] = {{"new loop", false}, {"revived slot's list", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool through = false;
    for (long k = 1; k < 100 && !through; ++k) {
      const long live = JkMemTestLiveBlocks();
      {
        Table tab;
        Build(tab.get());
        JsLoop* d = At<JsLoop>(tab->tbl_loop, dead);
        if (c.slot)
          JkListDel(&d->list_uvcv);
        else
          d->mod = JK_TT_UN_MODIFIED;
        const int loops = JkTtCount(tab->tbl_loop);
        const long calls = JkMemTestAllocCount();
        JkErrDisable();
        JkMemTestFailAt(k);
        int got = -1;
        const auto where = Thrown([&] { got = FaceAddEmptyLoop(tab.get(), {shell, face}); });
        through = JkMemTestAllocCount() - calls < k;
        JkMemTestFailAt(0);
        JkErrEnable();
        if (through) {
          EXPECT_EQ(where.second, 0);
          EXPECT_EQ(got, c.slot ? dead : loops);
        } else {
          EXPECT_EQ(where, (std::pair<std::string, int>{JK_FCG_FILE, JK_FCG_LINE_EMPTY_LOOP_MK}));
          EXPECT_EQ(JkTtCount(tab->tbl_loop), loops);
          EXPECT_EQ(Fc(tab.get())->lp_indx, L0);
          EXPECT_EQ(DbCount(tab.get(), 0), 1);
          EXPECT_EQ(At<JsLoop>(tab->tbl_loop, dead)->mod, c.slot ? JK_TT_DELETED : JK_TT_UN_MODIFIED);
        }
      }
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
    }
    EXPECT_TRUE(through);
  }
}

}  // namespace
