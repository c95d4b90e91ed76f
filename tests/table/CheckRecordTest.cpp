// Check error records: the slots PuErrSet fills per code, the texts of
// TtChkErrStr, the collector JkTopTabCkLogErr with the check level, the
// printer of the store, and the nesting walks of shells and loops.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "TtBuild.h"
#include "core/JkMsg.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "table/check/PuErrOut.h"
#include "table/check/TtChkErrStr.h"
#include "table/check/TtChkLog.h"
#include "table/check/TtChkNest.h"

using namespace tttest;

namespace {

std::vector<PuErrRec> gRecs;
int Record(PuErrRec* r) {
  // The record is copied, so a test can still look at it after the call that reported it has
  // returned.
  gRecs.push_back(*r);
  return 0;
}

// Sends each reported record to gRecs and the printed text to a string stream. Callback, output
// stream, display mode and error store are shared by the whole process, so TearDown puts them back
// for the next test.
class CheckRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    JkTopoGlobal(0, 0);
    gRecs.clear();
    JgChkErrCb = Record;
    SetCheckFile(&out);
    // With 0 the texts show plain table indices, which lets the expected strings be written down
    // directly. TearDown sets it back to 1.
    JgTtShwIndxTyp = 0;
  }
  void TearDown() override {
    JgChkErrCb = nullptr;
    // The stream is a member of the fixture and dies with it, so the checker has to let go of it
    // first.
    SetCheckFile(nullptr);
    JgTtShwIndxTyp = 1;
    // One test switches healable errors off. Switching them on here keeps that from reaching the
    // next test.
    JkTopTabLogHealableFatalErr();
    PuErrInit();
    JkTopTabDel(t.get());
  }
  // At least one record must have been reported. The reference points into the vector, and a later
  // report may move its elements, so a record that is needed longer has to be copied.
  const PuErrRec& Last() { return gRecs.back(); }
  std::string Text(const PuErrRec& r) {
    char buf[kTtChkErrStrSize];
    EXPECT_EQ(TtChkErrStr(&r, buf), 0);
    return buf;
  }
  std::ostringstream out;
  Table t;
};

TEST_F(CheckRecord, NothingIsBuiltWithoutACallback) {
  JgChkErrCb = nullptr;
  PuErrSet(3, 118, nullptr, 4);
  EXPECT_TRUE(gRecs.empty());
  EXPECT_EQ(out.str(), "");
}

TEST_F(CheckRecord, EachCodeFillsItsOwnSlots) {
  // The same argument position means something else for each code. The single number of 118 is a
  // vertex, while the three numbers of 214 are edge, loop and pre-edge. Slots that a code does not
  // use stay 0.
  PuErrSet(3, 118, t.get(), 4);
  EXPECT_EQ(Last().errnum, 118);
  EXPECT_EQ(Last().type, 3);
  EXPECT_EQ(Last().toptbl, t.get());
  EXPECT_EQ(Last().vtx[0], 4);
  EXPECT_EQ(Last().edg[0], 0);
  PuErrSet(3, 214, t.get(), 7, 2, 1);
  EXPECT_EQ(Last().edg[0], 7);
  EXPECT_EQ(Last().loop[0], 2);
  EXPECT_EQ(Last().pedg[0], 1);
  PuErrSet(3, 605, t.get(), 3, 1, 6);
  EXPECT_EQ(Last().face[0], 3);
  EXPECT_EQ(Last().shell[0], 1);
  EXPECT_EQ(Last().shell[1], 6);
  // The code takes one shell but fills both shell slots with it, because its text names the shell
  // twice when the two faces are described.
  PuErrSet(3, 507, t.get(), 2, 5, 0);
  EXPECT_EQ(Last().shell[0], 2);
  EXPECT_EQ(Last().shell[1], 2);
  EXPECT_EQ(Last().face[0], 5);
  EXPECT_EQ(Last().face[1], 0);
  PuErrSet(3, 709, t.get(), 4, 1, 9, 3);
  EXPECT_EQ(Last().loop[0], 4);
  EXPECT_EQ(Last().pedg[0], 1);
  EXPECT_EQ(Last().pedg[1], 9);
  EXPECT_EQ(Last().ival[2], 3);
  PuErrSet(1, 110, t.get(), 1, 2, 0.5, 0.25);
  EXPECT_EQ(Last().vtx[0], 1);
  EXPECT_EQ(Last().edg[0], 2);
  EXPECT_EQ(Last().dval[0], 0.5);
  EXPECT_EQ(Last().dval[1], 0.25);
  // The third number decides where the last two go. With 5 the values 2 and 6 become pre-edge and
  // loop; in the next call, with 3, the same values become face and shell.
  PuErrSet(4, 9, t.get(), 3, 8, 5, 2, 6);
  EXPECT_EQ(Last().pedg[0], 2);
  EXPECT_EQ(Last().loop[0], 6);
  PuErrSet(4, 26, t.get(), 3, 8, 3, 2, 6);
  EXPECT_EQ(Last().face[0], 2);
  EXPECT_EQ(Last().shell[0], 6);
  PuErrSet(3, 12, t.get(), 5, 4, 1);
  EXPECT_EQ(Last().ival[3], 5);
  EXPECT_EQ(Last().loop[0], 4);
  EXPECT_EQ(Last().pedg[0], 1);
}

TEST_F(CheckRecord, TwoPreEdgesAreStoredInOneOrder) {
  PuErrSet(3, 216, t.get(), 1, 4, 0, 2, 0.5, 0.1);
  // This has to be a copy, since the next report may move the elements of the vector.
  const PuErrRec a = Last();
  // The same two pre-edges are given the other way round. In both calls the one in loop 2 is
  // stored first, so the records are equal byte for byte and the collector can recognise one as a
  // repeat of the other.
  PuErrSet(3, 216, t.get(), 0, 2, 1, 4, 0.5, 0.1);
  const PuErrRec& b = Last();
  EXPECT_EQ(a.loop[0], 2);
  EXPECT_EQ(a.pedg[0], 0);
  EXPECT_EQ(a.loop[1], 4);
  EXPECT_EQ(a.pedg[1], 1);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST_F(CheckRecord, TwoLoopPointsCountOneOrTwoByThePointTolerance) {
  // The six numbers are two points. These lie 1e-9 apart and count as one; the pair in the next
  // call lies 1 apart and counts as two.
  PuErrSet(2, 335, t.get(), 1, 2, 0.0, 0.0, 0.0, 0.0, 0.0, 1e-9);
  EXPECT_EQ(Last().ival[3], 1);
  PuErrSet(2, 335, t.get(), 1, 2, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0);
  EXPECT_EQ(Last().ival[3], 2);
}

TEST_F(CheckRecord, AnUnknownCodeIsAnnouncedAndStillHandedOver) {
  PuErrSet(3, 2, t.get(), 5, 6);
  ASSERT_EQ(gRecs.size(), 1u);
  EXPECT_EQ(Last().errnum, 2);
  // None of the arguments is stored, because an unknown code does not say which slots they belong
  // to.
  EXPECT_EQ(Last().vtx[0], 0);
  EXPECT_EQ(out.str(), "PuErrSet: Invalid errnum(2)\n");
}

struct TextCase {
  int type;
  int code;
  // Slot values in the order that Build uses. A shorter list leaves the remaining slots at 0.
  std::vector<int> ints;
  const char* text;
};

PuErrRec Build(int type, int code, const std::vector<int>& v) {
  PuErrRec r{};
  r.type = type;
  r.errnum = code;
  // The slots the cases below name, in this order.
  const int n = static_cast<int>(v.size());
  int* slots[] = {&r.vtx[0],   &r.edg[0],   &r.loop[0], &r.pedg[0], &r.shell[0], &r.face[0],
                  &r.shape[0], &r.shell[1], &r.face[1], &r.ival[2], &r.ival[3],  &r.shape[1]};
  // The list is matched to the slots by position, so {0, 7, 2, 1} sets edge 7, loop 2 and pre-edge
  // 1. The limit of 12 is the length of the slot array.
  for (int i = 0; i < n && i < 12; ++i) *slots[i] = v[static_cast<size_t>(i)];
  return r;
}

TEST_F(CheckRecord, TextsNameTheSlotsOfTheirCode) {
  // Some codes choose their wording by value: 112 says that the shape is not set for -1, but that
  // it lacks the vertex for 2. The type matters as well, since code 1 has a text under type 3 and
  // an empty one under type 2. An empty text is a valid answer and differs from the wrong errnum
  // text, which 120 and 9999 get.
  const TextCase cases[] = {
      {3, 118, {4}, "V[4]->mod is invalid"},
      {3, 105, {4, 2}, "Unable to get the [2]th edge entity from V[4]"},
      {3, 214, {0, 7, 2, 1}, "E[7] has two identical pre_edges: L[2]/PE[1]"},
      {3, 704, {0, 7, 2, 1}, "End of L[2]/PE[1] does not match start of next edge(E[7])"},
      {3, 507, {0, 0, 0, 0, 3, 5, 0, 3, 0}, "Shell[3]->list_face[5] can not be traced from F[0]"},
      {3, 605, {0, 0, 0, 0, 1, 2, 0, 6}, "Shell[1]->list_face[2]->shell_indx(=6) is not Shell[1]"},
      {3, 112, {4, 0, 0, 0, 0, 0, -1}, "V[4]->shape_indx is not set(=-1)"},
      {3, 112, {4, 0, 0, 0, 0, 0, 2}, "V[4] is pointing shape[2] but shape doesn't contain the vertex"},
      {3, 114, {4, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1}, "V[4]->shape_indx is wrong(=5, max=1)"},
      {3, 709, {0, 0, 2, 1, 0, 0, 0, 0, 0, 4}, "L[2]/PE[1]->next is out of range(0<=n<4) or deleted"},
      {3, 1, {}, "Fatal Error: could not proceed checking"},
      {2, 1, {}, ""},
      {3, 120, {}, "TtChkErrStr: wrong errnum"},
      {3, 9999, {}, "TtChkErrStr: wrong errnum"},
      {3, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}, ""},
  };
  for (const TextCase& c : cases) {
    // Adds the code to a failure message, as the checks of all cases share one line.
    SCOPED_TRACE(c.code);
    EXPECT_EQ(Text(Build(c.type, c.code, c.ints)), c.text);
  }
}

TEST_F(CheckRecord, TextsWithChosenForms) {
  PuErrRec r{};
  r.type = 4;
  r.errnum = 14;
  r.ival[4] = 6;
  r.edg[0] = 3;
  r.ival[2] = 3;
  r.ival[3] = 2;
  EXPECT_EQ(Text(r), "E[3]->cp.plane(=PLANE) is wrong(should be LINE)");
  // The value 0 has no name to print. The text then shows both sides as numbers, so the expected
  // LINE turns into 2.
  r.ival[2] = 0;
  EXPECT_EQ(Text(r), "E[3]->cp.plane(=0) is wrong(should be 2)");
  r.errnum = 16;
  r.ival[3] = 6;
  r.ival[2] = 5;
  EXPECT_EQ(Text(r), "E[3]->cv->closed is CLOSED, actually it's not.");
  // The record is cleared between codes so that slots left from the previous one cannot change the
  // text.
  r = PuErrRec{};
  r.type = 3;
  r.errnum = 6;
  r.ival[0] = 2;
  r.ival[1] = 7;
  EXPECT_EQ(Text(r), "Geom[2](idx=7) is not referenced");
  // A count above 0 adds the part about deleted entities; with 0 that part is left out.
  r.ival[2] = 3;
  EXPECT_EQ(Text(r), "Geom[2](idx=7) is not referenced (referenced by 3 deleted entity(s))");
  r = PuErrRec{};
  r.type = 1;
  r.errnum = 113;
  r.vtx[0] = 1;
  // The text prints these two in reverse: dval[1] is the outdated value and dval[0] the one it
  // should be.
  r.dval[0] = 0.5;
  r.dval[1] = 0.25;
  EXPECT_EQ(Text(r), "V[1] gap value is outdated(=0.250000), should be(=0.500000)");
}

TEST_F(CheckRecord, EntitiesAreShownByTheirDatabaseIdentifiers) {
  const Lens l = MakeLens(t.get());
  // The shown identifier is the record's document object, not its entry in
  // the document's list.
  const int db = AppendDbIdx(t.get(), 1, 57);
  // Setting idx to a number other than 57 shows which of the two fields the text takes.
  At<JsDbIdx>(t->list_idxs, db)->idx = 12;
  At<JsVertex>(t->tbl_vrtx, l.vtx[1])->db_idx = db;
  PuErrRec r{};
  r.type = 1;
  r.errnum = 104;
  r.toptbl = t.get();
  r.vtx[0] = l.vtx[1];
  JgTtShwIndxTyp = 1;
  EXPECT_EQ(Text(r), "V[57] has old app data");
  // This vertex was given no database record, so its identifier is shown as -1.
  r.vtx[0] = l.vtx[0];
  EXPECT_EQ(Text(r), "V[-1] has old app data");
  r.errnum = 119;  // an invalid db_idx is named by the table index
  EXPECT_EQ(Text(r), "V[0]->db_idx is invalid");
  JgTtShwIndxTyp = 0;
  r.errnum = 104;
  EXPECT_EQ(Text(r), "V[0] has old app data");
}

TEST_F(CheckRecord, ANullRecordOrBufferIsRefused) {
  char buf[kTtChkErrStrSize];
  EXPECT_EQ(TtChkErrStr(nullptr, buf), 1);
  // The buffer was not initialised, so this shows that the call writes an empty string even when
  // it refuses the record.
  EXPECT_EQ(buf[0], '\0');
  PuErrRec r{};
  EXPECT_EQ(TtChkErrStr(&r, nullptr), 1);
}

// ---- the collector -------------------------------------------------------------

TEST_F(CheckRecord, TheCollectorKeepsEachRecordOnceByLevel) {
  // The collector now takes the place of Record, so the results are in PuErrors and gRecs stays
  // empty.
  JgChkErrCb = JkTopTabCkLogErr;
  PuErrSet(1, 102, t.get());
  PuErrSet(3, 118, t.get(), 4);
  PuErrSet(3, 118, t.get(), 4);
  PuErrSet(4, 9, t.get(), 0, 1, 7, 3, 0);
  ASSERT_NE(PuErrors.list, nullptr);
  // Four reports leave three records because the second 118 repeats the first. The totals count
  // one of type 1 and one of type 3; the record of type 4 is stored without being counted in
  // either.
  EXPECT_EQ(PuErrors.list->count, 3);
  EXPECT_EQ(PuErrors.warnings, 1);
  EXPECT_EQ(PuErrors.errors, 1);
  // At level 1 a record of type 3 is turned away with 1, and one of type 1 is kept with 0. The
  // list therefore grows by one, from 3 to 4.
  JgCheckLevel = 1;
  PuErrRec r{};
  r.type = 3;
  r.errnum = 119;
  EXPECT_EQ(JkTopTabCkLogErr(&r), 1);
  r.type = 1;
  EXPECT_EQ(JkTopTabCkLogErr(&r), 0);
  EXPECT_EQ(PuErrors.list->count, 4);
  // TearDown does not set the level, so the test puts it back itself.
  JgCheckLevel = 15;
}

TEST_F(CheckRecord, HealableFatalRecordsCanBeLeftOut) {
  JgChkErrCb = JkTopTabCkLogErr;
  JkTopTabSkipHealableFatalErr();
  PuErrSet(3, 118, t.get(), 4);     // healable
  PuErrSet(3, 211, t.get(), 4, 1);  // not healable
  EXPECT_EQ(PuErrors.errors, 1);
  JkTopTabLogHealableFatalErr();
  // This repeats the record that was skipped above. It is counted now, so the skipped one was not
  // stored; otherwise this one would be dropped as a duplicate.
  PuErrSet(3, 118, t.get(), 4);
  EXPECT_EQ(PuErrors.errors, 2);
}

TEST_F(CheckRecord, AnUnknownTypeIsKeptAndAnnounced) {
  PuErrRec r{};
  r.type = 7;
  r.errnum = 118;
  EXPECT_EQ(JkTopTabCkLogErr(&r), 0);
  // A type outside the known ones is stored, but it adds to neither total.
  EXPECT_EQ(PuErrors.warnings + PuErrors.errors, 0);
  EXPECT_EQ(PuErrors.list->count, 1);
  EXPECT_EQ(out.str(), "PuErrSet: Invalid error.type(7)\n");
}

TEST_F(CheckRecord, TheHealableSetIsExactlyItsSeventySixCodes) {
  int n = 0;
  // The answer is 1 or 0, so the sum is the size of the set. It notices a code that was added or
  // lost, which the samples below could miss.
  for (int code = 0; code < 1000; ++code) n += JkIsHealableFatalErr(code);
  EXPECT_EQ(n, 76);
  for (int code : {6, 7, 24, 25, 106, 119, 205, 223, 229, 306, 320, 327, 405, 409, 510, 524, 605, 617, 705, 717}) {
    EXPECT_EQ(JkIsHealableFatalErr(code), 1) << code;
  }
  for (int code : {1, 101, 117, 201, 211, 222, 609, 704, 715}) EXPECT_EQ(JkIsHealableFatalErr(code), 0) << code;
}

TEST_F(CheckRecord, ThePrinterListsTheStoreAndItsTotals) {
  JgChkErrCb = JkTopTabCkLogErr;
  PuErrPrint();
  EXPECT_EQ(out.str(), std::string(79, '-') + "\nTopTab Checker: No error!\n");
  // Empties the stream so that the next comparison sees only the second printout.
  out.str("");
  PuErrSet(3, 118, t.get(), 4);
  // The same code for another vertex is not a duplicate, so both records are stored. The total is
  // then 2 but the number of types is 1. The record of type 4 prints as an indented line below the
  // error before it and is not counted.
  PuErrSet(3, 118, t.get(), 5);
  PuErrSet(4, 9, t.get(), 0, 1, 7, 3, 0);
  PuErrPrint();
  EXPECT_EQ(out.str(), std::string(79, '-') +
                           "\nV[4]->mod is invalid\nV[5]->mod is invalid\n          It is referenced by V[3]\n"
                           "Total of 2 warnings/errors in the topology table\n(1 types of warnings/errors)\n");
}

// ---- nesting walks -------------------------------------------------------------

TEST_F(CheckRecord, AShellTreeMetTwiceIsReportedAndCutWithRepair) {
  const CyclicShells c = MakeCyclicShells(t.get());
  EXPECT_EQ(JkShlChkNest(t.get(), c.shell[0], 0), 1);
  ASSERT_EQ(gRecs.size(), 1u);
  EXPECT_EQ(Last().errnum, 513);
  EXPECT_EQ(Last().shell[0], c.shell[0]);
  // With repair the walk returns 0 and cuts the link that leads back, here the next link of
  // shell[1]. The walk after it finds nothing left to report.
  EXPECT_EQ(JkShlChkNest(t.get(), c.shell[0], 1), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell[1])->shl_nxt, -1);
  gRecs.clear();
  EXPECT_EQ(JkShlChkNest(t.get(), c.shell[0], 0), 0);
  EXPECT_TRUE(gRecs.empty());
}

TEST_F(CheckRecord, AShellThatIsItsOwnNextIsReportedOnce) {
  const CyclicShells c = MakeCyclicShells(t.get());
  At<JsShell>(t->tbl_shell, c.loose)->shl_nxt = c.loose;
  EXPECT_EQ(JkShlChkNest(t.get(), c.loose, 0), 1);
  // A shell that links to itself is met again on the first step. The walk has to stop there, or it
  // would report the same shell without end.
  ASSERT_EQ(gRecs.size(), 1u);
  EXPECT_EQ(Last().shell[0], c.loose);
}

TEST_F(CheckRecord, LoopReachAndLoopTreeWalk) {
  const HoledFace h = MakeHoledFace(t.get());
  int found = -1;
  // The return value is only the status; the answer is in found. The search goes from the outer
  // loop down to its hole, but not from the hole back up.
  EXPECT_EQ(JkLoopIsReachable(t->tbl_loop, h.outer, h.hole, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(JkLoopIsReachable(t->tbl_loop, h.hole, h.outer, &found), 0);
  EXPECT_EQ(found, 0);
  // A loop with both a next sibling and an inner loop reaches either.
  int sibling = -1;
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  sibling = Append<JsLoop>(t->tbl_loop, 4, &lp);
  At<JsLoop>(t->tbl_loop, h.outer)->lp_nxt = sibling;
  EXPECT_EQ(JkLoopIsReachable(t->tbl_loop, h.outer, sibling, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(JkLoopIsReachable(t->tbl_loop, h.outer, h.hole, &found), 0);
  EXPECT_EQ(found, 1);
  // The sibling link is removed again, so the cycle made next is the only irregular link.
  At<JsLoop>(t->tbl_loop, h.outer)->lp_nxt = -1;
  // A hole that names the outer loop again: met twice.
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = h.outer;
  // Loop 99 is not in the chain, so the search has to visit everything it can reach. The hole and
  // the outer loop now lead to each other, and the call must still come to an end.
  EXPECT_EQ(JkLoopIsReachable(t->tbl_loop, h.hole, 99, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(JkLoopChkNest(t.get(), h.outer, 0), 1);
  EXPECT_EQ(Last().errnum, 320);
  EXPECT_EQ(Last().loop[0], h.outer);
  // Repair cuts the link from the hole back to the outer loop, so the hole has no next loop any
  // more.
  EXPECT_EQ(JkLoopChkNest(t.get(), h.outer, 1), 0);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt, -1);
}

// Without an output the reach test fails, logged.
TEST_F(CheckRecord, LoopReachWithoutAnOutputFailsLogged) {
  const HoledFace h = MakeHoledFace(t.get());
  // The alert count runs on across tests, so only its growth by one is compared.
  const int before = TopoAlertCount(TOPO_ERR_BAD_ARG);
  EXPECT_EQ(JkLoopIsReachable(t->tbl_loop, h.outer, h.hole, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), before + 1);
}

TEST_F(CheckRecord, AShapeHoldsTheVerticesOfItsShells) {
  const Lens l = MakeLens(t.get());
  int shell = -1, face = -1, found = -1;
  EXPECT_EQ(JkShapeHasVtx(t.get(), l.shape, l.vtx[1], &shell, &face, &found), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(shell, l.shell);
  EXPECT_EQ(face, l.face);
  EXPECT_EQ(JkShapeHasVtx(t.get(), l.shape, 99, &shell, &face, &found), 0);
  EXPECT_EQ(found, 0);
  // On a miss the shell output is set to -1, so the number from the successful search before it
  // does not remain.
  EXPECT_EQ(shell, -1);
  // A deleted shape is treated as holding nothing: the status is still 0 and found is 0. A shape
  // index that does not exist, as in the last call, returns 1 instead.
  At<JsShape>(t->tbl_shape, l.shape)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShapeHasVtx(t.get(), l.shape, l.vtx[1], &shell, &face, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(JkShapeHasVtx(t.get(), 5, l.vtx[1], &shell, &face, &found), 1);
}

}  // namespace

namespace {

TEST_F(CheckRecord, ThePrinterLogsTheWarningAndErrorCounts) {
  JgChkErrCb = JkTopTabCkLogErr;
  // Clears the log so that entries from earlier work do not shift the two read below.
  JkErrTestClear();
  PuErrSet(1, 104, t.get(), 4);
  PuErrSet(3, 118, t.get(), 4);
  PuErrSet(3, 118, t.get(), 5);
  PuErrPrint();
  // Three stored records give two log entries, one for each kind that occurred and not one for
  // each record.
  ASSERT_EQ(JkErrTestCount(), 2);
  JkErrLogEntry warn{}, err{};
  ASSERT_EQ(JkErrTestEntry(0, &warn), 0);
  ASSERT_EQ(JkErrTestEntry(1, &err), 0);
  EXPECT_EQ(warn.base, JkTopoErrID());
  EXPECT_EQ(warn.number, 2);
  EXPECT_EQ(err.base, JkTopoErrID());
  EXPECT_EQ(err.number, 1);
  JkErrTestClear();
  // Once the store is empty, printing must add no entry to the log.
  PuErrInit();
  PuErrPrint();
  EXPECT_EQ(JkErrTestCount(), 0);
}

}  // namespace
