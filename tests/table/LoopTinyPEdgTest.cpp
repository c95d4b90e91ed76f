// The tiny pre-edges of a loop handed to the healing layer in chain order:
// the walk, the old rule for short loops, and a missing or failing remover.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "edit/LoopTinyPEdg.h"

using namespace tttest;

namespace {

std::vector<std::pair<int, int>> gCalls;
int gKillAt = -1;
int gFailAt = -1;

int Kill(JsApplTopTable*, int pe, int loop, const double*, int* killed) {
  gCalls.push_back({pe, loop});
  *killed = pe == gKillAt ? 1 : 0;
  return pe == gFailAt ? 1 : 0;
}

class LoopTinyPEdgTest : public TableTest {
 protected:
  void SetUp() override {
    saved = JgTtUpCalls;
    JgTtUpCalls.lpPEdgKillTiny = Kill;
    gCalls.clear();
    gKillAt = gFailAt = -1;
    b.SquareFace(1.0, &face, &loop);
  }
  void TearDown() override {
    JgTtUpCalls = saved;
    TableTest::TearDown();
  }
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  JsTtUpCalls saved{};
  Builder b{t.get()};
  int face = -1, loop = -1;
  const double tol[2] = {1e-6, 1e-6};
};

TEST_F(LoopTinyPEdgTest, WalksTheChainFromTheFirstLivePreEdge) {
  // 0 deleted; the chain 1 -> 3 -> 2 -> 0 -> 1.
  Pe(0)->mod = JK_TT_DELETED;
  Pe(1)->next = 3;
  Pe(3)->next = 2;
  Pe(2)->next = 0;
  gKillAt = 2;
  int deleted = -1;
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, tol, &deleted), 0);
  EXPECT_EQ(gCalls, (std::vector<std::pair<int, int>>{{1, loop}, {3, loop}, {2, loop}}));
  EXPECT_EQ(deleted, 1);
}

TEST_F(LoopTinyPEdgTest, ShortLoopsOfOldDocumentsAreLeftAlone) {
  Pe(0)->mod = JK_TT_DELETED;
  struct Case {
    int version;
    size_t calls;
  };
  for (const Case& c : {Case{1809, 0}, Case{1810, 3}}) {
    FtrVersion v(c.version);
    gCalls.clear();
    int deleted = -1;
    EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, tol, &deleted), 0) << c.version;
    EXPECT_EQ(gCalls.size(), c.calls) << c.version;
    EXPECT_EQ(deleted, 0) << c.version;
  }
}

TEST_F(LoopTinyPEdgTest, FailuresAnswerOne) {
  int deleted = -1;
  gFailAt = 1;
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, tol, &deleted), 1);
  EXPECT_EQ(gCalls.size(), 2u);
  gFailAt = -1;
  JgTtUpCalls.lpPEdgKillTiny = nullptr;
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, tol, &deleted), 1);
  JgTtUpCalls.lpPEdgKillTiny = Kill;
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), -1, tol, &deleted), 1);
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), 99, tol, &deleted), 1);
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, tol, nullptr), 1);
  At<JsLoop>(t->tbl_loop, loop)->mod = JK_TT_DELETED;
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, tol, &deleted), 1);
  EXPECT_EQ(gCalls.size(), 2u);
}

TEST_F(LoopTinyPEdgTest, LoopWithoutLivePreEdgeIsLeftAlone) {
  for (int i = 0; i < 4; ++i) Pe(i)->mod = JK_TT_DELETED;
  int deleted = -1;
  EXPECT_EQ(DelTinyPEdgInLp(t.get(), loop, tol, &deleted), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_TRUE(gCalls.empty());
}

}  // namespace
