// A loop's pre-edges in chain order: closed, open and stray chains, loops
// without live pre-edges, and the pre-edges a closed chain leaves out.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "edit/LoopPEdgChain.h"

using namespace tttest;

namespace {

class LoopPEdgChainTest : public TableTest {
 protected:
  // A unit square face; its loop's pre-edges run 0 -> 1 -> 2 -> 3 -> 0.
  void SetUp() override { shell = b.SquareFace(1.0, &face, &loop); }
  // Looks the record up anew on each call, so no pointer has to be kept across an append to the
  // list.
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  // An orphan pre-edge on a diagonal edge of its own (next -1), appended.
  int AddOrphan(int* edge) {
    // The start of side 0 and the end of side 1 are opposite corners, so the new edge coincides
    // with none of the square's sides.
    const JsEdge* e0 = At<JsEdge>(t->tbl_edge, Pe(0)->edg_indx);
    const JsEdge* e1 = At<JsEdge>(t->tbl_edge, Pe(1)->edg_indx);
    int dir = 1;
    *edge = b.Edge(e0->vertices[0], e1->vertices[1], &dir);
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.edg_indx = *edge;
    pe.loop_index = loop;
    pe.next = -1;
    pe.edge_dir = 1;
    pe.loop_dir = 1;
    const int idx = Append<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 5, &pe);
    // The edge's pair needs the index that Append returns, so it is added last. No other pre-edge
    // names that index as its next, which is what keeps the orphan out of the chain.
    AppendRef(At<JsEdge>(t->tbl_edge, *edge)->list_img, {loop, idx});
    return idx;
  }
  struct Out {
    int st, len, state;
    std::vector<int> chain;
  };
  Out Run(JsLoop* lp = nullptr) {
    // The fillers of -9 show what the call wrote. The chain gets a slot for every pre-edge record,
    // deleted ones included, so an expected -1 at its end is a slot the call itself filled.
    Out o{-9, -9, -9, std::vector<int>(JkTtCount(At<JsLoop>(t->tbl_loop, loop)->list_uvcv), -9)};
    o.st = HealLpGetPeLst(t.get(), loop, lp, &o.len, o.chain.data(), &o.state);
    return o;
  }
  Builder b{t.get()};
  int shell = -1, face = -1, loop = -1;
};

// The chain returns to 0 after four of the five records. Closing is what condemns the left-out
// pre-edge, and its edge, used by nothing else, goes with it.
TEST_F(LoopPEdgChainTest, ClosedChainDeletesTheOrphan) {
  int edge = -1;
  const int orphan = AddOrphan(&edge);
  const Out o = Run();
  EXPECT_EQ(o.st, 0);
  EXPECT_EQ(o.state, JK_LP_CHAIN_CLOSED);
  EXPECT_EQ(o.len, 4);
  EXPECT_EQ(o.chain, (std::vector<int>{0, 1, 2, 3, -1}));
  EXPECT_EQ(Pe(orphan)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->mod, JK_TT_DELETED);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Pe(i)->mod, JK_TT_ADDED) << i;
}

TEST_F(LoopPEdgChainTest, ChainsThatDoNotCloseAreOpen) {
  struct Case {
    const char* name;
    int at, next;  // pre-edge at takes next
    int len;
    std::vector<int> chain;
  };
  // Records run 0 to 3, so a next of 4 ends the chain just as -1 does. Leading 3 to 1 reaches all
  // four records, yet counts as open because the chain comes back to a record other than its
  // first.
  const Case cases[] = {
      {"ends at next -1", 2, -1, 3, {0, 1, 2, -1}},
      {"next past the list", 2, 4, 3, {0, 1, 2, -1}},
      {"runs into the second", 3, 1, 4, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    const int saved = Pe(c.at)->next;
    Pe(c.at)->next = c.next;
    const Out o = Run();
    EXPECT_EQ(o.st, 0) << c.name;
    EXPECT_EQ(o.state, JK_LP_CHAIN_OPEN) << c.name;
    EXPECT_EQ(o.len, c.len) << c.name;
    EXPECT_EQ(o.chain, c.chain) << c.name;
    // In the first two cases pre-edge 3 is never reached and must still survive, as an open chain
    // deletes nothing.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pe(i)->mod, JK_TT_ADDED) << c.name << i;
    // The cases share one table, so the ring is closed again for the next one.
    Pe(c.at)->next = saved;
  }
}

TEST_F(LoopPEdgChainTest, OpenChainKeepsTheOrphan) {
  int edge = -1;
  const int orphan = AddOrphan(&edge);
  // Cutting the last link keeps the length at 4 and changes only whether the chain closes.
  Pe(3)->next = -1;
  const Out o = Run();
  EXPECT_EQ(o.state, JK_LP_CHAIN_OPEN);
  EXPECT_EQ(o.len, 4);
  EXPECT_EQ(Pe(orphan)->mod, JK_TT_ADDED);
}

TEST_F(LoopPEdgChainTest, DeletedPreEdgesAreLeftOutOfTheChain) {
  // 0 deleted, 3 -> 1: the chain starts at the first live one and closes.
  Pe(0)->mod = JK_TT_DELETED;
  // Without this link 3 would still lead to the deleted 0, and the chain could not come back to 1,
  // its first live record.
  Pe(3)->next = 1;
  const Out o = Run();
  EXPECT_EQ(o.st, 0);
  EXPECT_EQ(o.state, JK_LP_CHAIN_CLOSED);
  EXPECT_EQ(o.len, 3);
  EXPECT_EQ(o.chain, (std::vector<int>{1, 2, 3, -1}));
}

TEST_F(LoopPEdgChainTest, NoLivePreEdgeGivesStateOne) {
  struct Case {
    const char* name;
    bool loopDeleted;
  };
  // Both cases answer status 0 with an empty chain. In the second the pre-edges stay live and the
  // loop's own mod alone decides.
  for (const Case& c : {Case{"only deleted pre-edges", false}, Case{"deleted loop", true}}) {
    Table tt;
    Builder bb(tt.get());
    int f = -1, l = -1;
    bb.SquareFace(1.0, &f, &l);
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
    if (c.loopDeleted) {
      lp->mod = JK_TT_DELETED;
    } else {
      for (int i = 0; i < 4; ++i) At<JsPreEdge>(lp->list_uvcv, i)->mod = JK_TT_DELETED;
    }
    int len = -9, state = -9;
    int chain[4] = {-9, -9, -9, -9};
    EXPECT_EQ(HealLpGetPeLst(tt.get(), l, lp, &len, chain, &state), 0) << c.name;
    EXPECT_EQ(state, JK_LP_CHAIN_NONE) << c.name;
    EXPECT_EQ(len, 0) << c.name;
  }
}

TEST_F(LoopPEdgChainTest, BadArgumentsFail) {
  int len = -9, state = -9, chain[4];
  EXPECT_EQ(HealLpGetPeLst(nullptr, loop, nullptr, &len, chain, &state), 1);
  EXPECT_EQ(HealLpGetPeLst(t.get(), loop, nullptr, nullptr, chain, &state), 1);
  // Indices past the table and below zero are refused alike when no loop record is passed.
  EXPECT_EQ(HealLpGetPeLst(t.get(), 99, nullptr, &len, chain, &state), 1);
  EXPECT_EQ(HealLpGetPeLst(t.get(), -1, nullptr, &len, chain, &state), 1);
}

}  // namespace
