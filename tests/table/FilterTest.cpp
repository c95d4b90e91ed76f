// Traversal filters: state rules in their three stages, caller tests, and the
// steps into inner and sibling shells and loops.
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "core/JkMsg.h"
#include "query/TtFilter.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TopTabObjInit.h"

namespace {

// The state is written after the initialising call, so the record holds the value asked for, even
// one such as 5 that is none of the named states.
JsFace Face(int mod) {
  JsFace f{};
  JkTopTabObjInit(3, mod, &f);
  f.mod = mod;
  return f;
}

TEST(Filter, ZeroFilterRejectsOnlyDeleted) {
  JsTtfFilter f;
  JkTtfInit(&f);
  struct Case {
    int mod, reject;
  } cases[] = {{JK_TT_UN_MODIFIED, 0}, {JK_TT_MODIFIED, 0}, {JK_TT_DELETED, 1}, {JK_TT_ADDED, 0}, {5, 0}};
  for (const Case& c : cases) {
    JsFace fc = Face(c.mod);
    // -7 is neither answer, so a call that left the result unwritten would be noticed.
    int rej = -7;
    EXPECT_EQ(JkTtfTestFc(&f, &fc, &rej), 0);
    EXPECT_EQ(rej, c.reject) << c.mod;
  }
}

// A null record is rejected with return value 0, not reported as an error. A null filter answers
// like a zeroed one: deleted records are rejected, others kept.
TEST(Filter, NullRecordAndNullFilter) {
  int rej = -7;
  EXPECT_EQ(JkTtfTestFc(nullptr, nullptr, &rej), 0);
  EXPECT_EQ(rej, 1);
  JsFace del = Face(JK_TT_DELETED), live = Face(JK_TT_ADDED);
  EXPECT_EQ(JkTtfTestFc(nullptr, &del, &rej), 0);
  EXPECT_EQ(rej, 1);
  EXPECT_EQ(JkTtfTestFc(nullptr, &live, &rej), 0);
  EXPECT_EQ(rej, 0);
}

TEST(Filter, KindKeepDeletedAloneStillRejects) {
  JsTtfFilter f;
  JkTtfInit(&f);
  // Sets the middle stage alone. The general and final stages still reject deleted records; the
  // face passes only when all three stages keep them.
  f.ent[JK_TTF_FACE].keepDeleted = 1;
  JsFace del = Face(JK_TT_DELETED);
  int rej = 0;
  EXPECT_EQ(JkTtfTestFc(&f, &del, &rej), 0);
  EXPECT_EQ(rej, 1);
  f.ent[JK_TTF_GENERAL].keepDeleted = 1;
  f.ent[JK_TTF_FINAL].keepDeleted = 1;
  EXPECT_EQ(JkTtfTestFc(&f, &del, &rej), 0);
  EXPECT_EQ(rej, 0);
}

TEST(Filter, NoUnmodOnGeneralAppliesToEveryKind) {
  JsTtfFilter f;
  JkTtfInit(&f);
  // The rule is set on the general entry alone, yet it reaches shells and edges, whose own entries
  // stay zeroed.
  JkTtfNoUnmod(&f.ent[JK_TTF_GENERAL]);
  JsShell shl{};
  JkTopTabObjInit(1, 0, &shl);
  shl.mod = JK_TT_UN_MODIFIED;
  JsEdge edg{};
  JkTopTabObjInit(6, 0, &edg);
  edg.mod = JK_TT_UN_MODIFIED;
  int rej = 0;
  EXPECT_EQ(JkTtfTestShl(&f, &shl, &rej), 0);
  EXPECT_EQ(rej, 1);
  EXPECT_EQ(JkTtfTestEdg(&f, &edg, &rej), 0);
  EXPECT_EQ(rej, 1);
  edg.mod = JK_TT_MODIFIED;
  EXPECT_EQ(JkTtfTestEdg(&f, &edg, &rej), 0);
  EXPECT_EQ(rej, 0);
}

TEST(Filter, NoEntsRejectsAllButUnknownState) {
  JsTtfFilter f;
  JkTtfInit(&f);
  JkTtfNoEnts(&f.ent[JK_TTF_LOOP]);
  JsLoop lp{};
  JkTopTabObjInit(4, 0, &lp);
  int rej = 0;
  for (int mod : {0, 1, 2, 3}) {
    lp.mod = mod;
    EXPECT_EQ(JkTtfTestLp(&f, &lp, &rej), 0);
    EXPECT_EQ(rej, 1) << mod;
  }
  // State 5 matches none of the state rules, so even a filter that shuts out all four known states
  // lets it through.
  lp.mod = 5;
  EXPECT_EQ(JkTtfTestLp(&f, &lp, &rej), 0);
  EXPECT_EQ(rej, 0);
}

// Rejects odd db_idx values: 3 gives 1, 4 gives 0. It also counts its calls in the entry's user
// field, which shows whether a record got as far as this test.
int32_t RejectOdd(JsTtfFilter*, JsTtEntFilter* ef, void* rec, int32_t* reject) {
  ++ef->user;
  *reject = static_cast<JsTtEntBase*>(rec)->db_idx % 2;
  return 0;
}
// Returns an error without writing the reject flag, so a flag of 1 afterwards was set by the
// calling filter function.
int32_t Fails(JsTtfFilter*, JsTtEntFilter*, void*, int32_t*) { return 7; }
int32_t Throws(JsTtfFilter*, JsTtEntFilter*, void*, int32_t*) { throw std::runtime_error("test"); }

TEST(Filter, CallerTests) {
  JsTtfFilter f;
  JkTtfInit(&f);
  f.ent[JK_TTF_PEDGE].test = RejectOdd;
  JsPreEdge pe{};
  JkTopTabObjInit(5, 0, &pe);
  int rej = 0;
  pe.db_idx = 3;
  EXPECT_EQ(JkTtfTestPe(&f, &pe, &rej), 0);
  EXPECT_EQ(rej, 1);
  pe.db_idx = 4;
  EXPECT_EQ(JkTtfTestPe(&f, &pe, &rej), 0);
  EXPECT_EQ(rej, 0);
  EXPECT_EQ(f.ent[JK_TTF_PEDGE].user, 2);
  // The state rule runs before the test: a DELETED record never reaches it.
  pe.mod = JK_TT_DELETED;
  EXPECT_EQ(JkTtfTestPe(&f, &pe, &rej), 0);
  EXPECT_EQ(f.ent[JK_TTF_PEDGE].user, 2);

  // The record must be live again, or the state rule would reject it first. db_idx is still 4, so
  // RejectOdd accepts it and the final test is reached.
  pe.mod = JK_TT_ADDED;
  f.ent[JK_TTF_FINAL].test = Fails;
  EXPECT_EQ(JkTtfTestPe(&f, &pe, &rej), 7);
  EXPECT_EQ(rej, 1);
  f.ent[JK_TTF_FINAL].test = Throws;
  // The failing call before left 1 here; resetting it shows that the exception case sets the flag
  // too.
  rej = 0;
  // Empties the log so that the single entry counted below comes from this call.
  JkErrTestClear();
  EXPECT_EQ(JkTtfTestPe(&f, &pe, &rej), 1);
  EXPECT_EQ(rej, 1);
  // The exception is logged as the filter's internal error.
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.base, JkTopoErrID());
  EXPECT_EQ(e.number, TOPO_ERR_INTERNAL);
  EXPECT_NE(std::strstr(e.text, "JkTtfTestPe"), nullptr) << e.text;
}

TEST(Filter, ShellSteps) {
  JsShell top{}, inner{};
  JkTopTabObjInit(1, 0, &top);
  JkTopTabObjInit(1, 0, &inner);
  top.shl_in = 4;
  top.shl_nxt = 7;
  inner.shl_nxt = 5;
  int out = 0;
  EXPECT_EQ(JkTtfGetShlIn(nullptr, &top, &out), 0);
  EXPECT_EQ(out, 4);
  EXPECT_EQ(JkTtfGetShlNxt(nullptr, &top, &out), 0);
  EXPECT_EQ(out, 7);

  JsTtfFilter f;
  JkTtfInit(&f);
  // Siblings are blocked only while the depth is 0. Stepping into the inner shell raises it to 1,
  // after which the inner shell's sibling 5 is given out.
  JkTtfNoSibs(&f.shl);
  EXPECT_EQ(JkTtfGetShlNxt(&f, &top, &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(JkTtfGetShlIn(&f, &top, &out), 0);
  EXPECT_EQ(out, 4);
  EXPECT_EQ(f.shl.depth, 1);
  EXPECT_EQ(JkTtfGetShlNxt(&f, &inner, &out), 0);
  EXPECT_EQ(out, 5);
  // The depth is never lowered: back at the top the siblings are no longer
  // blocked.
  EXPECT_EQ(JkTtfGetShlNxt(&f, &top, &out), 0);
  EXPECT_EQ(out, 7);

  // Initialising again also brings the depth back to 0, which the steps above had raised.
  JkTtfInit(&f);
  JkTtfNoRels(&f.shl);
  EXPECT_EQ(JkTtfGetShlIn(&f, &top, &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(JkTtfGetShlNxt(&f, &top, &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(JkTtfGetShlIn(&f, nullptr, &out), 0);
  EXPECT_EQ(out, -1);
  // A deleted shell leads nowhere, even without a filter and with shl_in still 4.
  top.mod = JK_TT_DELETED;
  EXPECT_EQ(JkTtfGetShlIn(nullptr, &top, &out), 0);
  EXPECT_EQ(out, -1);
}

TEST(Filter, LoopSteps) {
  JsLoop lp{};
  JkTopTabObjInit(4, 0, &lp);
  lp.lp_in = 2;
  lp.lp_nxt = 3;
  JsTtfFilter f;
  JkTtfInit(&f);
  int out = 0;
  EXPECT_EQ(JkTtfGetLpNxt(&f, &lp, &out), 0);
  EXPECT_EQ(out, 3);
  EXPECT_EQ(JkTtfGetLpIn(&f, &lp, &out), 0);
  EXPECT_EQ(out, 2);
  // Each kind keeps its own depth: stepping into a loop leaves the shell depth at 0.
  EXPECT_EQ(f.lp.depth, 1);
  EXPECT_EQ(f.shl.depth, 0);
  JkTtfNoRels(&f.lp);
  // With noInner set and a depth above 0, siblings are not visited.
  EXPECT_EQ(JkTtfGetLpNxt(&f, &lp, &out), 0);
  EXPECT_EQ(out, -1);
  // Without an inner loop no step is made, so the depth stays 0 and sibling rules for the top
  // level still hold.
  lp.lp_in = -1;
  JkTtfInit(&f);
  EXPECT_EQ(JkTtfGetLpIn(&f, &lp, &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(f.lp.depth, 0);
}

}  // namespace
