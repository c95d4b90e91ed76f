// Shell chains of shapes under the life-cycle calls: a shell belongs to one
// shape, and no sequence of calls that succeed leaves a cyclic chain.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TtBuild.h"
#include "core/JkMsg.h"
#include "core/TestRefusal.h"
#include "edit/EntDel.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using tttest::At;
using tttest::Table;

namespace {

// The shells of shape's chain in order; false when the chain runs past the
// shell count (a cycle) or names a shell that is not there.
bool Chain(JsApplTopTable* tt, int shape, std::vector<int>* shells) {
  shells->clear();
  const int limit = JkTtCount(tt->tbl_shell);
  for (int cur = At<JsShape>(tt->tbl_shape, shape)->shl_indx; cur >= 0;) {
    if (static_cast<int>(shells->size()) >= limit || cur >= limit) return false;
    shells->push_back(cur);
    cur = At<JsShell>(tt->tbl_shell, cur)->shl_nxt;
  }
  return true;
}

// Every shape's chain ends within the shell count and no shell is in two.
::testing::AssertionResult ChainsAreSound(JsApplTopTable* tt) {
  std::vector<int> owner(static_cast<size_t>(JkTtCount(tt->tbl_shell)), -1);
  for (int s = 0; s < JkTtCount(tt->tbl_shape); ++s) {
    std::vector<int> shells;
    if (!Chain(tt, s, &shells)) return ::testing::AssertionFailure() << "shape " << s << ": the chain does not end";
    for (int shl : shells) {
      if (owner[static_cast<size_t>(shl)] >= 0) {
        return ::testing::AssertionFailure()
               << "shell " << shl << " is in the chains of shapes " << owner[static_cast<size_t>(shl)] << " and " << s;
      }
      owner[static_cast<size_t>(shl)] = s;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ShellChains, AShellOfAnotherShapesChainIsRefusedAndNothingChanges) {
  ASSERT_EQ(JkTopoInit(0, 0), 0);
  Table t;
  int a = -1, c = -1, s0 = -1, s1 = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &a), 0);
  ASSERT_EQ(JkShapeMk(t.get(), &c), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, a, &s0), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, a, &s1), 0);
  JkErrTestClear();
  EXPECT_EQ(JkShlAddToShp(t.get(), c, s1), 1) << "the last shell of a's chain";
  EXPECT_EQ(JkShlAddToShp(t.get(), c, s0), 1) << "the head of a's chain";
  EXPECT_EQ(TestAlertCount(JkTopoErrID(), TOPO_ERR_SHELL_OWNED), 2);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, c)->shl_indx, -1);
  std::vector<int> chain;
  ASSERT_TRUE(Chain(t.get(), a, &chain));
  EXPECT_EQ(chain, (std::vector<int>{s0, s1}));
  int s2 = -1;
  EXPECT_EQ(JkShlMk(t.get(), 3, 1, a, &s2), 0) << "a's chain is still open to a new shell";
  ASSERT_TRUE(Chain(t.get(), a, &chain));
  EXPECT_EQ(chain, (std::vector<int>{s0, s1, s2}));
  // Its own shape takes it again as before: once.
  EXPECT_EQ(JkShlAddToShp(t.get(), a, s1), 0);
  ASSERT_TRUE(Chain(t.get(), a, &chain));
  EXPECT_EQ(chain, (std::vector<int>{s0, s1, s2}));
}

TEST(ShellChains, ADeletedShellIsNotLinkedAgainWithTheLinkItKept) {
  ASSERT_EQ(JkTopoInit(0, 0), 0);
  Table t;
  int a = -1, c = -1, s[3];
  ASSERT_EQ(JkShapeMk(t.get(), &a), 0);
  ASSERT_EQ(JkShapeMk(t.get(), &c), 0);
  for (int& i : s) ASSERT_EQ(JkShlMk(t.get(), 3, 1, a, &i), 0);
  ASSERT_EQ(JkShlDel(t.get(), s[1]), 0);
  ASSERT_EQ(At<JsShell>(t->tbl_shell, s[1])->shl_nxt, s[2]) << "the deleted record keeps its link";
  JkErrTestClear();
  EXPECT_EQ(JkShlAddToShp(t.get(), c, s[1]), 1);
  EXPECT_EQ(TestAlertCount(JkTopoErrID(), TOPO_ERR_BAD_ARG), 1);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, c)->shl_indx, -1);
  EXPECT_TRUE(ChainsAreSound(t.get()));
}

TEST(ShellChains, AShellIsNotLinkedWithATailThatSitsInAChain) {
  ASSERT_EQ(JkTopoInit(0, 0), 0);
  Table t;
  int a = -1, s0 = -1, s1 = -1, loose = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &a), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, a, &s0), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, a, &s1), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &loose), 0);
  // A damaged record: the loose shell links into a's own chain, so linking
  // it after s1 would close s0 -> s1 -> loose -> s0.
  At<JsShell>(t->tbl_shell, loose)->shl_nxt = s0;
  JkErrTestClear();
  EXPECT_EQ(JkShlAddToShp(t.get(), a, loose), 1);
  EXPECT_EQ(TestAlertCount(JkTopoErrID(), TOPO_ERR_SHELL_OWNED), 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, s1)->shl_nxt, -1);
  EXPECT_TRUE(ChainsAreSound(t.get()));
}

TEST(ShellChains, NoSequenceOfLifeCycleCallsLeavesACycle) {
  // Random sequences of the calls that make, link and delete shapes and
  // shells, with indices that are valid and some that are not; the chains
  // are checked after every call, whatever it answered.
  JkErrDisable();
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    Table t;
    std::string calls;
    for (int step = 0; step < 60; ++step) {
      const int shapes = JkTtCount(t->tbl_shape);
      const int shells = JkTtCount(t->tbl_shell);
      auto pick = [&](int n) { return std::uniform_int_distribution<int>(-1, n)(rng); };
      int out = -1;
      switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 0:
          JkShapeMk(t.get(), &out);
          calls += " ShapeMk";
          break;
        case 1: {
          const int shape = pick(shapes);
          JkShlMk(t.get(), 3, 1, shape, &out);
          calls += " ShlMk(" + std::to_string(shape) + ")";
          break;
        }
        case 2:
        case 3: {
          const int shape = pick(shapes);
          const int shell = pick(shells);
          JkShlAddToShp(t.get(), shape, shell);
          calls += " AddToShp(" + std::to_string(shape) + "," + std::to_string(shell) + ")";
          break;
        }
        case 4: {
          const int shape = pick(shapes - 1);
          JkShapeDel(t.get(), shape);
          calls += " ShapeDel(" + std::to_string(shape) + ")";
          break;
        }
        default: {
          if (shells == 0) break;
          const int shell = std::uniform_int_distribution<int>(0, shells - 1)(rng);
          if (At<JsShell>(t->tbl_shell, shell)->mod == JK_TT_DELETED) break;
          JkShlDel(t.get(), shell);
          calls += " ShlDel(" + std::to_string(shell) + ")";
          break;
        }
      }
      ASSERT_TRUE(ChainsAreSound(t.get())) << "after" << calls;
    }
  }
  JkErrEnable();
}
