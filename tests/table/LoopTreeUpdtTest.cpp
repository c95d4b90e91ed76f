// The loop tree update of a face: removals that move inner loops up, loops
// added around, inside and beside others, loops the tree does not hold, and
// what a failure leaves; and the runs of marked pre-edges of a loop's ring.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "LoopTreeFace.h"
#include "TtBuild.h"
#include "sew/LoopTreeUpdt.h"
#include "sew/PEdgRuns.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

class LoopTreeUpdt : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    lt = MakeLoopTree(t.get());
  }
  // A square loop of the face that no loop links to.
  int NewLoop(double x0, double y0, double s) {
    Builder b(t.get());
    const JsPoint2 uv[4] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
    const int loop = b.Loop(lt.shell, lt.face, uv, 4);
    for (int i = 0; i < JkTtCount(t->tbl_loop); ++i) {
      JsLoop* lp = At<JsLoop>(t->tbl_loop, i);
      if (lp->lp_nxt == loop) lp->lp_nxt = -1;
      if (lp->lp_in == loop) lp->lp_in = -1;
    }
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    return loop;
  }
  // {lp_nxt, lp_in} of a loop.
  std::vector<int> LinksOf(int loop) {
    const JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
    return {lp->lp_nxt, lp->lp_in};
  }
  // Inserts one loop into the tree of O, which stays its root.
  void AddOne(int m) {
    int root = 7;
    ASSERT_EQ(JkLpTreeUpdt(t.get(), lt.O, 1, &m, 0, nullptr, &root), 0);
    EXPECT_EQ(root, lt.O);
  }
  int Mod(int loop) { return At<JsLoop>(t->tbl_loop, loop)->mod; }
  LoopTree lt;
};

using Links = std::vector<int>;

}  // namespace

TEST_F(LoopTreeUpdt, RemovingAnOuterLoopMovesItsHolesUpAfterItsSiblings) {
  int root = 7;
  ASSERT_EQ(JkLpTreeUpdt(t.get(), lt.O, 0, nullptr, 1, &lt.O, &root), 0);
  EXPECT_EQ(root, lt.O2);
  EXPECT_EQ(Mod(lt.O), JK_TT_DELETED);
  EXPECT_EQ(LinksOf(lt.O2), (Links{lt.H1, -1}));
  EXPECT_EQ(LinksOf(lt.H1), (Links{lt.H2, lt.I1}));
  EXPECT_EQ(LinksOf(lt.H2), (Links{-1, -1}));
  EXPECT_EQ(LinksOf(lt.I1), (Links{lt.I2, -1}));
  EXPECT_EQ(Mod(lt.O2), JK_TT_MODIFIED);
}

TEST_F(LoopTreeUpdt, AnAddedLoopAroundSiblingsTakesThemInAndComesFirst) {
  // Around H1 (1 .. 4) but not H2 (4.5 .. 5.5).
  const int m = NewLoop(0.5, 0.5, 3.8);
  AddOne(m);
  EXPECT_EQ(LinksOf(lt.O), (Links{lt.O2, m}));
  EXPECT_EQ(LinksOf(m), (Links{lt.H2, lt.H1}));
  EXPECT_EQ(LinksOf(lt.H1), (Links{-1, lt.I1}));
  EXPECT_EQ(LinksOf(lt.H2), (Links{-1, -1}));
}

TEST_F(LoopTreeUpdt, AnAddedLoopInsideAHoleBecomesItsInnerLoop) {
  // Inside H1, beside its islands I1 and I2: the islands stay at its level,
  // prepended, so in reverse of their old order.
  const int m = NewLoop(3.2, 3.2, 0.5);
  AddOne(m);
  EXPECT_EQ(LinksOf(lt.H1), (Links{lt.H2, m}));
  EXPECT_EQ(LinksOf(m), (Links{lt.I2, -1}));
  EXPECT_EQ(LinksOf(lt.I2), (Links{lt.I1, -1}));
  EXPECT_EQ(LinksOf(lt.I1), (Links{-1, -1}));
  EXPECT_EQ(Mod(lt.O), JK_TT_UN_MODIFIED);
}

TEST_F(LoopTreeUpdt, ALoopTheTreeDoesNotHoldIsPassedOver) {
  const int stray = NewLoop(8, 8, 1);
  int root = 7;
  ASSERT_EQ(JkLpTreeUpdt(t.get(), lt.O, 0, nullptr, 1, &stray, &root), 0);
  EXPECT_EQ(root, lt.O);
  EXPECT_EQ(Mod(stray), JK_TT_UN_MODIFIED);
  EXPECT_EQ(LinksOf(lt.O), (Links{lt.O2, lt.H1}));
  EXPECT_EQ(LinksOf(lt.H1), (Links{lt.H2, lt.I1}));
  EXPECT_EQ(Mod(lt.H1), JK_TT_UN_MODIFIED);
}

TEST_F(LoopTreeUpdt, RemovingEveryLoopAnswers0WithNoRoot) {
  const int all[6] = {lt.I2, lt.O, lt.H2, lt.O2, lt.I1, lt.H1};
  int root = 7;
  ASSERT_EQ(JkLpTreeUpdt(t.get(), lt.O, 0, nullptr, 6, all, &root), 0);
  EXPECT_EQ(root, -1);
  for (int loop : all) EXPECT_EQ(Mod(loop), JK_TT_DELETED);
}

TEST_F(LoopTreeUpdt, FailuresLeaveNoRoot) {
  int root = 7;
  // A root that cannot be read.
  EXPECT_EQ(JkLpTreeUpdt(t.get(), 99, 0, nullptr, 0, nullptr, &root), 1);
  EXPECT_EQ(root, -1);
  // Cyclic links: I2 leads back to I1.
  At<JsLoop>(t->tbl_loop, lt.I2)->lp_nxt = lt.I1;
  root = 7;
  EXPECT_EQ(JkLpTreeUpdt(t.get(), lt.O, 0, nullptr, 1, &lt.O, &root), 1);
  EXPECT_EQ(root, -1);
  EXPECT_EQ(Mod(lt.O), JK_TT_UN_MODIFIED);
  // An added loop that cannot be read: nothing is written.
  At<JsLoop>(t->tbl_loop, lt.I2)->lp_nxt = -1;
  const int bad = 99;
  root = 7;
  EXPECT_EQ(JkLpTreeUpdt(t.get(), lt.O, 1, &bad, 0, nullptr, &root), 1);
  EXPECT_EQ(root, -1);
  EXPECT_EQ(LinksOf(lt.O), (Links{lt.O2, lt.H1}));
  EXPECT_EQ(JkLpTreeUpdt(nullptr, lt.O, 0, nullptr, 0, nullptr, &root), 1);
  EXPECT_EQ(JkLpTreeUpdt(t.get(), lt.O, 0, nullptr, 0, nullptr, nullptr), 1);
  EXPECT_EQ(JkLpTreeUpdt(t.get(), lt.O, 1, nullptr, 0, nullptr, &root), 1);
}

TEST(YeLpSortPEdgSeg, RunsOfMarkedPreEdges) {
  // Entries differ from their positions, so that the runs show positions.
  const int ring[6] = {10, 11, 12, 13, 14, 15};
  struct Case {
    const char* name;
    std::set<int> marked;
    std::vector<std::vector<int>> runs;
  };
  const Case cases[] = {
      {"across the end", {15, 10, 11}, {{5, 0, 1}}},
      {"two single runs", {11, 13}, {{1}, {3}}},
      {"all", {10, 11, 12, 13, 14, 15}, {{0, 1, 2, 3, 4, 5}}},
      {"none", {}, {}},
      {"first only", {10}, {{0}}},
      {"last only", {15}, {{5}}},
      {"wrapping run and another", {14, 15, 10, 12}, {{4, 5, 0}, {2}}},
      {"unknown entries", {1, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<int>> runs;
    EXPECT_EQ(YeLpSortPEdgSeg(ring, 6, c.marked, runs), 0);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(YeLpSortPEdgSeg, AppendsAndRefusesABadRing) {
  const int ring[2] = {4, 5};
  std::vector<std::vector<int>> runs{{9}};
  EXPECT_EQ(YeLpSortPEdgSeg(ring, 2, {5}, runs), 0);
  EXPECT_EQ(runs, (std::vector<std::vector<int>>{{9}, {1}}));
  EXPECT_EQ(YeLpSortPEdgSeg(ring, 0, {5}, runs), 0);
  EXPECT_EQ(YeLpSortPEdgSeg(nullptr, 2, {5}, runs), 1);
  EXPECT_EQ(YeLpSortPEdgSeg(ring, -1, {5}, runs), 1);
  EXPECT_EQ(runs, (std::vector<std::vector<int>>{{9}, {1}}));
}
