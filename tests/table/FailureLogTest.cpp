// Failures of the topology operations: each fault is logged once, against
// "Topo.ALERT", with the alert that says what it is and the operation's name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TtBuild.h"
#include "core/JkMsg.h"
#include "edit/EdgPEdgRef.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/VtxAdj.h"
#include "query/EdgGtShape.h"
#include "query/LocGeomCnt.h"
#include "query/ShellTree.h"
#include "table/FcXRef.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtAttr.h"

using tttest::At;
using tttest::Table;

namespace {

// Drives the topology operations into refusals with null pointers, detached lists, oversized count
// subtractions and cyclic links, and compares the status each call returns with what it leaves in
// the test error log. ExpectLoggedOnce clears that log, runs one call and judges the copy that Log
// makes of it as Logged values. The log is shared by the tests, so it has to be cleared right
// before the call being judged. The last test turns the check round: a search that merely finds
// nothing must leave the log empty.
struct Logged {
  int base;
  int number;
  std::string text;
};

// Copies the entries into owned strings, so the result no longer depends on the log. An entry that
// cannot be read is left out, which makes the result shorter than JkErrTestCount().
std::vector<Logged> Log() {
  std::vector<Logged> out;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0) out.push_back({e.base, e.number, e.text});
  }
  return out;
}

// Runs op on a cleared log: its status, and the log must then hold exactly
// one entry, the topology alert number naming op.
void ExpectLoggedOnce(const char* op, int status, int number, const std::function<int()>& run) {
  SCOPED_TRACE(op);
  // Drops what the fixture, the table setup or an earlier case logged; without this the count of
  // one below would include their entries.
  JkErrTestClear();
  EXPECT_EQ(run(), status);
  const std::vector<Logged> log = Log();
  // A failed ASSERT leaves only this helper: log[0] is not read from an empty log, and the calling
  // test still goes on to its next case.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].base, JkTopoErrID());
  EXPECT_EQ(log[0].number, number);
  // The name may stand anywhere in the text, so the wording around it can change without breaking
  // the tests.
  EXPECT_NE(log[0].text.find(op), std::string::npos) << log[0].text;
}

class TopoFailures : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no case runs on a topology layer that
  // did not initialise.
  void SetUp() override { ASSERT_EQ(JkTopoInit(0, 0), 0); }
};

}  // namespace

TEST_F(TopoFailures, ANullTableOrOutputIsLoggedOnceByEveryOperation) {
  // The lambdas below capture these locals by reference, so they must be declared before the table
  // of cases and outlive its loop.
  JsPoint pt{0, 0, 0};
  JsXRef2 ref{0, 0};
  int out = -1;
  JsListObj* list = nullptr;
  JsTtAttr attr{};
  JsTtAttr* attrOut = nullptr;
  int refShell = -1, refDepth = -1, startDepth = -1;
  // One row per operation. The status is kept per row because JkFcXRefInit answers its own code
  // where the others answer 1, while the alert number is the same for all rows. A new row must
  // give the name exactly as the operation logs it.
  const struct {
    const char* op;
    int status;
    std::function<int()> run;
  } cases[] = {
      {"JkTopTabResiz", 1, [] { return JkTopTabResiz(1, 1, 0, 1, 1, 1, 1, 1, nullptr); }},
      {"JkShapeMk", 1, [&] { return JkShapeMk(nullptr, &out); }},
      {"JkShlMk", 1, [&] { return JkShlMk(nullptr, 3, 1, -1, &out); }},
      {"JkShlAddToShp", 1, [] { return JkShlAddToShp(nullptr, 0, 0); }},
      {"JkFirstShp", 1, [&] { return JkFirstShp(nullptr, &out); }},
      {"JkShapeDel", 1, [] { return JkShapeDel(nullptr, 0); }},
      {"JkFaceGet", 1, [] { return JkFaceGet(nullptr, 0, 0, nullptr, nullptr); }},
      {"JkPEdgGetEdg", 1, [&] { return JkPEdgGetEdg(nullptr, 0, 0, &out); }},
      {"JkDbIdxGet", 1, [&] { return JkDbIdxGet(0, nullptr, &out); }},
      {"JkFcXRefInit", JK_FCXREF_INIT_FAILED, [] { return JkFcXRefInit(nullptr); }},
      {"JkTtAttrDup", 1, [&] { return JkTtAttrDup(nullptr, &attrOut); }},
      {"TtBaseAddAttr", 1, [&] { return TtBaseAddAttr(nullptr, &attr); }},
      {"JkLocGeomCntSub", 1, [] { return JkLocGeomCntSub(1, 0, nullptr); }},
      {"JkLocGeomMark", 1, [] { return JkLocGeomMark(JK_TT_DELETED, 0, nullptr); }},
      {"JkEdgGtShape", 1, [&] { return JkEdgGtShape(nullptr, 0, &out); }},
      {"JkLpGtShape", 1, [&] { return JkLpGtShape(nullptr, 0, &out); }},
      {"JkShlGtShape", 1, [&] { return JkShlGtShape(nullptr, 0, &out); }},
      {"JkShpAtchShl", 1, [] { return JkShpAtchShl(nullptr, 0, 0); }},
      {"ShlGetShls", 1, [&] { return ShlGetShls(nullptr, 0, list); }},
      {"JkDbIdxCntSub", 1, [] { return JkDbIdxCntSub(1, 0, nullptr); }},
      {"JkVtxDel", 1, [] { return JkVtxDel(nullptr, 0); }},
      {"JkEdgeDel", 1, [] { return JkEdgeDel(nullptr, 0); }},
      {"JkPEdgDel2", 1, [&] { return JkPEdgDel2(nullptr, &ref, nullptr, 1); }},
      {"JkLpDel", 1, [] { return JkLpDel(nullptr, 0, nullptr, 1); }},
      {"JkLoopDel2", 1, [] { return JkLoopDel2(nullptr, 0, 1); }},
      {"JkFaceDel", 1, [&] { return JkFaceDel(nullptr, &ref, nullptr); }},
      {"JkShlDel", 1, [] { return JkShlDel(nullptr, 0); }},
      {"JkShlGetInfo", 1, [] { return JkShlGetInfo(nullptr, 0, nullptr, nullptr, nullptr, nullptr); }},
      {"ShlTreeFindRef", 1, [&] { return ShlTreeFindRef(nullptr, 0, 0, 1, &refShell, &refDepth, &startDepth); }},
      {"JkShlDelChk", 1, [] { return JkShlDelChk(nullptr, 0, nullptr); }},
      {"JkShpGetShls", 1, [&] { return JkShpGetShls(nullptr, 0, &list); }},
      {"JkEdgeDrefPedg", 1, [&] { return JkEdgeDrefPedg(nullptr, &ref, 0, 1); }},
      {"JkVtxDrefEdg", 1, [] { return JkVtxDrefEdg(nullptr, 0, 0, 1); }},
      {"JkLoopMk", 1, [&] { return JkLoopMk(nullptr, &out); }},
      {"JkVtxMkUnique", 1, [&] { return JkVtxMkUnique(nullptr, &pt, 0, &out); }},
      {"JkVtxMk", 1, [&] { return JkVtxMk(nullptr, &pt, 0.1, 0, &out); }},
      {"JkVtxAddEdg", 1, [] { return JkVtxAddEdg(nullptr, 0, 0); }},
  };
  for (const auto& c : cases) ExpectLoggedOnce(c.op, c.status, TOPO_ERR_BAD_ARG, c.run);
  // JkShpGetShls was handed the address of this pointer; a refused call must not have stored a
  // list in it.
  EXPECT_EQ(list, nullptr);
}

// ShlTreeFindRef read the table and wrote its outputs without a check: a
// null table or output was a null dereference.
TEST_F(TopoFailures, ShellTreeSearchRefusesANullTableOrOutput) {
  Table t;
  int shape = -1, s0 = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &s0), 0);
  int ref = -1, rd = -1, sd = -1;
  // Each of the three calls nulls a different output and keeps the table and shell valid, so the
  // refusal can only come from that one pointer.
  ExpectLoggedOnce("ShlTreeFindRef", 1, TOPO_ERR_BAD_ARG,
                   [&] { return ShlTreeFindRef(t.get(), s0, 0, s0, nullptr, &rd, &sd); });
  ExpectLoggedOnce("ShlTreeFindRef", 1, TOPO_ERR_BAD_ARG,
                   [&] { return ShlTreeFindRef(t.get(), s0, 0, s0, &ref, nullptr, &sd); });
  ExpectLoggedOnce("ShlTreeFindRef", 1, TOPO_ERR_BAD_ARG,
                   [&] { return ShlTreeFindRef(t.get(), s0, 0, s0, &ref, &rd, nullptr); });
}

TEST_F(TopoFailures, ARecordWithoutTheListAnIndexNeedsIsLoggedAsABadIndex) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  JsLoop* lp = At<JsLoop>(t->tbl_loop, l.loop);
  JsListObj* pes = lp->list_uvcv;
  // The loop record itself stays live and only its list is detached, so the index is refused for
  // want of a list. The old pointer is kept in pes and put back below, otherwise the table would
  // no longer hold its own list.
  lp->list_uvcv = nullptr;
  int edge = -1;
  // The reference names the loop first and the place in its list second; JkPEdgGetEdg takes the
  // same two numbers the other way round.
  const JsXRef2 pe{l.loop, 0};
  ExpectLoggedOnce("JkPEdgGetEdg", JK_TT_NO_PEDGE_LIST, TOPO_ERR_BAD_ARG,
                   [&] { return JkPEdgGetEdg(t.get(), 0, l.loop, &edge); });
  ExpectLoggedOnce("JkPEdgDel2", JK_TT_NO_PEDGE_LIST, TOPO_ERR_BAD_ARG,
                   [&] { return JkPEdgDel2(t.get(), &pe, nullptr, 1); });
  lp->list_uvcv = pes;

  JsShell* shl = At<JsShell>(t->tbl_shell, l.shell);
  JsListObj* faces = shl->list_face;
  // Same detachment for a shell's faces, but here the operations answer the plain status 1 rather
  // than a code of their own.
  shl->list_face = nullptr;
  const JsXRef2 face{l.shell, l.face};
  JsFace* fc = nullptr;
  ExpectLoggedOnce("JkFaceGet", 1, TOPO_ERR_BAD_ARG, [&] { return JkFaceGet(t.get(), l.shell, l.face, nullptr, &fc); });
  ExpectLoggedOnce("JkFaceDel", 1, TOPO_ERR_BAD_ARG, [&] { return JkFaceDel(t.get(), &face, nullptr); });
  shl->list_face = faces;
}

TEST_F(TopoFailures, UseCountsThatWouldGoBelowZeroAreLoggedAndKept) {
  Table t;
  const int idx = tttest::AppendDbIdx(t.get(), 1, 4);
  // The record starts with a count of 1, so taking 2 would give -1. The call must refuse the whole
  // subtraction and leave 1, not stop at 0.
  ExpectLoggedOnce("JkDbIdxCntSub", 1, TOPO_ERR_USE_COUNT, [&] { return JkDbIdxCntSub(2, idx, t.get()); });
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, idx)->cnt, 1);
  const int g = tttest::AppendGeom(t.get(), JK_TTGEOM_NONE, nullptr, 1);
  // Likewise 1 - 3 would give -2, and the count stays 1.
  ExpectLoggedOnce("JkLocGeomCntSub", 1, TOPO_ERR_USE_COUNT, [&] { return JkLocGeomCntSub(3, g, t.get()); });
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->cnt, 1);
}

TEST_F(TopoFailures, ACyclicLoopTreeIsLoggedOnce) {
  Table t;
  tttest::Lens l = tttest::MakeLens(t.get());
  // The loop becomes its own next sibling, so following lp_nxt never reaches an end. The call has
  // to notice this and return, with one entry rather than one per round.
  At<JsLoop>(t->tbl_loop, l.loop)->lp_nxt = l.loop;
  ExpectLoggedOnce("JkLoopDel2", 1, TOPO_ERR_LOOP_TREE, [&] { return JkLoopDel2(t.get(), l.loop, 1); });
}

TEST_F(TopoFailures, ACyclicShellTreeEndsTheShapeSearchWithOneEntry) {
  Table t;
  const tttest::CyclicShells c = tttest::MakeCyclicShells(t.get());
  // Starts at a value the search would not leave by itself, so the -1 below proves that the output
  // is written even when the search fails.
  int found = 7;
  ExpectLoggedOnce("JkShlGtShape", 1, TOPO_ERR_SHELL_TREE, [&] { return JkShlGtShape(t.get(), c.loose, &found); });
  EXPECT_EQ(found, -1);
}

TEST_F(TopoFailures, AnswersOfTheSearchesAreNotLogged) {
  Table t;
  int shape = -1, shell = -1, loose = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
  // Passing -1 as the shape leaves this shell outside every shape's tree, unlike the one made just
  // before.
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &loose), 0);
  // From here to the end nothing may be logged, including by the calls that build the loop and the
  // edge.
  JkErrTestClear();
  int ref = -1, shp = -1, rd = -1, sd = -1;
  EXPECT_EQ(JkShlGetInfo(t.get(), loose, &ref, &shp, &rd, &sd), JK_SHL_NOT_IN_TREE);
  int found = 7;
  // The status 1 is also what a fault returns, so a caller can tell this answer from a fault only
  // by the empty log and the -1 in found.
  EXPECT_EQ(JkShlGtShape(t.get(), loose, &found), 1);  // in no shape's tree
  EXPECT_EQ(found, -1);
  int loop = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &loop), 0);
  EXPECT_EQ(JkLpGtShape(t.get(), loop, &found), 1);  // a loop without pre-edges
  const int edge = tttest::Append<JsEdge>(t->tbl_edge, JK_TT_EDGE);
  EXPECT_EQ(JkEdgGtShape(t.get(), edge, &found), 1);  // an edge without vertices
  EXPECT_EQ(JkErrTestCount(), 0);
}
