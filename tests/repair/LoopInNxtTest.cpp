// The chain edits of a loop tree: JkLoopInNxtRem and JkLoopInNxtSet.
#include "repair/LoopInNxt.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// Loops 0..n-1 of no face, all UN_MODIFIED.
void Loops(JsApplTopTable* tt, int n) {
  for (int i = 0; i < n; ++i) Append<JsLoop>(tt->tbl_loop, 4);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
}

JsLoop* Lp(JsApplTopTable* tt, int i) { return At<JsLoop>(tt->tbl_loop, i); }

}  // namespace

class LoopInNxt : public TableTest {};

// Without splice the owner's field is cut to -1 and the removed head keeps its tail, so 1 -> 2 ->
// 3 leaves as a whole. With splice the field moves on to 2 and loop 1 leaves alone with lp_nxt -1,
// which is why it then counts as MODIFIED.
TEST_F(LoopInNxt, RemoveTheHeadOfEitherChain) {
  struct Case {
    int which, splice;
    int wantField;  // the chain field of loop 0 afterwards
    int wantNext1;  // loop 1's lp_nxt afterwards
    int wantMod1;   // loop 1's state afterwards
  };
  const Case cases[] = {
      {JK_LP_CHAIN_NXT, 0, -1, 2, JK_TT_UN_MODIFIED},
      {JK_LP_CHAIN_NXT, 1, 2, -1, JK_TT_MODIFIED},
      {JK_LP_CHAIN_IN, 0, -1, 2, JK_TT_UN_MODIFIED},
      {JK_LP_CHAIN_IN, 1, 2, -1, JK_TT_MODIFIED},
  };
  for (const Case& c : cases) {
    Table tab;
    Loops(tab.get(), 4);
    // Loop 0's chain: 1 -> 2 -> 3.
    (c.which == JK_LP_CHAIN_NXT ? Lp(tab.get(), 0)->lp_nxt : Lp(tab.get(), 0)->lp_in) = 1;
    Lp(tab.get(), 1)->lp_nxt = 2;
    Lp(tab.get(), 2)->lp_nxt = 3;
    int removed = -2;
    ASSERT_EQ(JkLoopInNxtRem(tab.get(), c.which, c.splice, 0, &removed), 0);
    EXPECT_EQ(removed, 1);
    const JsLoop* l0 = Lp(tab.get(), 0);
    EXPECT_EQ(c.which == JK_LP_CHAIN_NXT ? l0->lp_nxt : l0->lp_in, c.wantField);
    // The chain field that was not selected stays -1: a call edits one of the two chains, not
    // both.
    EXPECT_EQ(c.which == JK_LP_CHAIN_NXT ? l0->lp_in : l0->lp_nxt, -1);
    EXPECT_EQ(l0->mod, JK_TT_MODIFIED);
    EXPECT_EQ(Lp(tab.get(), 1)->lp_nxt, c.wantNext1);
    EXPECT_EQ(Lp(tab.get(), 1)->mod, c.wantMod1);
    EXPECT_EQ(Lp(tab.get(), 2)->lp_nxt, 3);
  }
}

// Nothing to remove is a success: the call returns 0 and overwrites the 5 with -1, so the index
// alone tells that the chain was empty.
TEST_F(LoopInNxt, AnEmptyChainGivesNoLoop) {
  Loops(t.get(), 1);
  for (int splice : {0, 1}) {
    int removed = 5;
    ASSERT_EQ(JkLoopInNxtRem(t.get(), JK_LP_CHAIN_IN, splice, 0, &removed), 0);
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(Lp(t.get(), 0)->lp_in, -1);
  }
}

// The old head becomes the successor of the new one: 0 -> 1 turns into 0 -> 2 -> 1.
TEST_F(LoopInNxt, SetPutsTheLoopAtTheHead) {
  Loops(t.get(), 3);
  Lp(t.get(), 0)->lp_in = 1;
  ASSERT_EQ(JkLoopInNxtSet(t.get(), JK_LP_CHAIN_IN, 0, 2), 0);
  EXPECT_EQ(Lp(t.get(), 0)->lp_in, 2);
  EXPECT_EQ(Lp(t.get(), 2)->lp_nxt, 1);
  EXPECT_EQ(Lp(t.get(), 2)->mod, JK_TT_MODIFIED);
  // Already the head: nothing changes.
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  // Linking loop 2 in front of itself would set its lp_nxt to 2 and lose loop 1, so a loop that
  // already heads the chain is left alone.
  ASSERT_EQ(JkLoopInNxtSet(t.get(), JK_LP_CHAIN_IN, 0, 2), 0);
  EXPECT_EQ(Lp(t.get(), 0)->lp_in, 2);
  EXPECT_EQ(Lp(t.get(), 2)->lp_nxt, 1);
  EXPECT_EQ(Lp(t.get(), 0)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Lp(t.get(), 2)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(LoopInNxt, BadArgumentsChangeNothing) {
  Loops(t.get(), 2);
  int removed = 5;
  EXPECT_EQ(JkLoopInNxtRem(t.get(), 2, 0, 0, &removed), 1);
  EXPECT_EQ(removed, -1);
  EXPECT_EQ(JkLoopInNxtRem(t.get(), JK_LP_CHAIN_NXT, 0, 9, &removed), 1);
  EXPECT_EQ(JkLoopInNxtRem(nullptr, JK_LP_CHAIN_NXT, 0, 0, &removed), 1);
  EXPECT_EQ(JkLoopInNxtRem(t.get(), JK_LP_CHAIN_NXT, 0, 0, nullptr), 1);
  EXPECT_EQ(JkLoopInNxtSet(t.get(), -1, 0, 1), 1);
  // Loop 0 cannot head its own chain; that link would be a cycle.
  EXPECT_EQ(JkLoopInNxtSet(t.get(), JK_LP_CHAIN_IN, 0, 0), 1);
  EXPECT_EQ(JkLoopInNxtSet(t.get(), JK_LP_CHAIN_IN, 0, 9), 1);
  EXPECT_EQ(Lp(t.get(), 0)->lp_in, -1);
  EXPECT_EQ(Lp(t.get(), 0)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Lp(t.get(), 1)->lp_nxt, -1);
}
