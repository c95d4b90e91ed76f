// Shell chains of shapes under the life-cycle calls: a shell belongs to one
// shape, and no sequence of calls that succeed leaves a cyclic chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "TestOut.h"
#include "TtBuild.h"
#include "TtLifeCycle.h"
#include "core/JkMsg.h"
#include "core/TestRefusal.h"
#include "edit/EntDel.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using tttest::At;
using tttest::Table;

namespace {

bool Chain(JsApplTopTable* tt, int shape, std::vector<int>* shells) { return ttlife::Chain(tt, shape, shells); }

::testing::AssertionResult ChainsAreSound(JsApplTopTable* tt) {
  const std::string fault = ttlife::ChainFault(tt);
  if (fault.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fault;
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
  // shells (TtLifeCycle.h), with indices that are valid and some that are
  // not; the chains are checked after every call, whatever it answered. The
  // sequences are kept as seeds of the topology fuzz target.
  const std::filesystem::path seeds = std::filesystem::path(TarvoTestOutDir()) / "topo-seeds";
  std::filesystem::create_directories(seeds);
  JkErrDisable();
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::vector<uint8_t> bytes(180);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
    if (seed <= 40) {
      std::ofstream(seeds / ("sequence-" + std::to_string(seed)), std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Table t;
    ttlife::Bytes in(bytes.data(), bytes.size());
    std::string calls;
    while (!in.done()) {
      ttlife::Step(t.get(), in, &calls);
      ASSERT_TRUE(ChainsAreSound(t.get())) << "after" << calls;
    }
  }
  JkErrEnable();
}
