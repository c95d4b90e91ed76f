// The full table check and the list use-count checks: progress, escape, the
// collector it installs, the level printer, and the counts of the database
// index and geometry lists.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ChkCollect.h"
#include "TtBuild.h"
#include "core/JkEsc.h"
#include "core/JkMsg.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"
#include "table/check/TtChkLog.h"
#include "ttcheck/TtChkDriver.h"
#include "ttcheck/TtChkLists.h"

using namespace tttest;

namespace {

// The tests share their state through globals: gRecs is a reference to the collector's own vector,
// so clearing it empties what Record fills, and gProgress holds the values Working was called
// with. A test builds a table, installs one or both callbacks, runs a check and compares codes,
// counts and progress. The fixture clears both vectors before each test and takes the callbacks
// out after it.
std::vector<PuErrRec>& gRecs = ChkRecs();
int (*const Record)(PuErrRec*) = ChkRecord;
std::vector<int> gProgress;
int Working(int p) {
  gProgress.push_back(p);
  return 0;
}

class TableChk : public ::testing::Test {
 protected:
  void SetUp() override {
    JkTopoGlobal(0, 0);
    gRecs.clear();
    gProgress.clear();
  }
  // The callbacks are globals that outlive the test, so they are reset here. The table is deleted
  // by hand because the block count is compared before t's own destructor runs.
  void TearDown() override {
    JgChkErrCb = nullptr;
    JgChkWorkingCb = nullptr;
    PuErrInit();
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  static std::vector<int> Codes() { return ChkCodes(); }
  // Members are initialised in declaration order, so this baseline is taken before t exists.
  // Declared after t, it would include whatever the table had allocated by then.
  const long live = JkMemTestLiveBlocks();
  Table t;
};

TEST_F(TableChk, ATableWithoutShapesIsNotChecked) {
  JgChkWorkingCb = Working;
  EXPECT_EQ(JkTopTabChk(t.get()), 0);
  EXPECT_EQ(JkTopTabChk(nullptr), 0);
  EXPECT_TRUE(gProgress.empty());
  EXPECT_EQ(JgChkErrCb, nullptr);
}

TEST_F(TableChk, AShapeWithoutFacesRunsEveryStepInOrder) {
  Builder b(t.get());
  JgChkWorkingCb = Working;
  EXPECT_EQ(JkTopTabChk(t.get()), 0);
  EXPECT_EQ(gProgress, (std::vector<int>{1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(JgChkErrCb, nullptr);
}

TEST_F(TableChk, AnEscapeDuringAStepEndsTheCheckWithZero) {
  Builder b(t.get());
  JgChkWorkingCb = [](int p) {
    gProgress.push_back(p);
    // The flag goes up while step 30 is being announced: 40 is never announced, and a single -100
    // closes the run. The check also lowers the flag itself. Since the status is 0 as in a full
    // run, only the -100 tells the two apart.
    if (p == 30) JgEscapeFlag = 1;
    return 0;
  };
  EXPECT_EQ(JkTopTabChk(t.get()), 0);
  EXPECT_EQ(gProgress, (std::vector<int>{1, 10, 20, 30, -100}));
  EXPECT_EQ(JgEscapeFlag, 0);
  EXPECT_EQ(JgChkErrCb, nullptr);
}

TEST_F(TableChk, ACallersCallbackReceivesTheRecordsAndStays) {
  MakeCube(t.get());
  At<JsVertex>(t->tbl_vrtx, 2)->mod = 9;
  JgChkErrCb = Record;
  EXPECT_EQ(JkTopTabChk(t.get()), 0);
  EXPECT_EQ(JgChkErrCb, Record);
  // Findings do not change the status, which stays 0. Code 22 belongs to the empty index list, as
  // EmptyListsAreWarnings shows, which leaves 118 for the state 9.
  EXPECT_EQ(Codes(), (std::vector<int>{118, 22, 22}));
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, 2)->mod, 9);  // the check changes nothing
}

TEST_F(TableChk, TheLevelPrinterPrintsNotesOnlyAndRestoresTheLevel) {
  MakeCube(t.get());
  std::ostringstream out;
  // The cube's warning (its empty index list) is below the notes' level.
  EXPECT_EQ(JkTopTabCkLevels(t.get(), &out, 8), 0);
  EXPECT_EQ(out.str(), std::string(79, '-') + "\nTopTab Checker: No error!\n");
  // The 8 passed in holds only for the call. Afterwards the global level reads 15 and no collected
  // records remain.
  EXPECT_EQ(JgCheckLevel, 15);
  EXPECT_EQ(PuErrors.list, nullptr);
}

TEST_F(TableChk, DatabaseIndexCountsAgainstTheirUsers) {
  const Lens l = MakeLens(t.get());
  // The stored count is 4, but only three users follow: an edge, a vertex and a geometry record.
  // The check must therefore report 3 counted against 4 stored.
  const int used = AppendDbIdx(t.get(), 4, 0);
  At<JsDbIdx>(t->list_idxs, used)->idx = 40;
  const int unused = AppendDbIdx(t.get(), 2, 0);
  At<JsDbIdx>(t->list_idxs, unused)->idx = 41;
  AppendDbIdx(t.get(), 0, -1);  // a spare entry {0, -1, -1}
  At<JsEdge>(t->tbl_edge, l.edge[0])->db_idx = used;
  At<JsVertex>(t->tbl_vrtx, l.vtx[1])->db_idx = used;
  const int geom = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine3({0, 0, 0}, {1, 0, 0}), 1, used);
  JgChkErrCb = Record;
  EXPECT_EQ(JkTopTabChkIdxList(t.get(), 0), 0);
  // Every user the count counts is named, the geometry record among them,
  // with 0 as the second index of the kinds of one level.
  EXPECT_EQ(Codes(), (std::vector<int>{25, 26, 26, 26, 24}));
  EXPECT_EQ(gRecs[0].ival[2], 3);
  EXPECT_EQ(gRecs[0].ival[3], 4);
  struct Note {
    int kind, first;
  };
  const Note notes[] = {{JK_TT_EDGE, l.edge[0]}, {JK_TT_VERTEX, l.vtx[1]}, {20, geom}};
  for (int k = 0; k < 3; ++k) {
    // Record 0 is the mismatch itself, so the user notes start at k + 1, ordered edge, vertex,
    // geometry.
    const PuErrRec& r = gRecs[static_cast<size_t>(k + 1)];
    EXPECT_EQ(r.ival[0], used) << k;
    EXPECT_EQ(r.ival[2], notes[k].kind) << k;
    EXPECT_EQ(r.ival[3], notes[k].first) << k;
    EXPECT_EQ(r.ival[4], 0) << k;
  }
  EXPECT_EQ(gRecs[1].edg[0], l.edge[0]);
  EXPECT_EQ(gRecs[2].vtx[0], l.vtx[1]);
  // With 0 as the last argument the check only reports, so the wrong 4 survives. With 1 it stores
  // the counted values, 3 and 0, and the next pass is silent.
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, used)->cnt, 4);
  gRecs.clear();
  EXPECT_EQ(JkTopTabChkIdxList(t.get(), 1), 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, used)->cnt, 3);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, unused)->cnt, 0);
  gRecs.clear();
  EXPECT_EQ(JkTopTabChkIdxList(t.get(), 0), 0);
  EXPECT_TRUE(gRecs.empty());
}

TEST_F(TableChk, GeometryCountsAgainstTheirUsers) {
  const Cube c = MakeCube(t.get());
  const int g = c.surf[kTop];
  // One face uses this surface, so 2 is one too many. The steps below build on each other's
  // changes to this record, so their order matters.
  At<JsLocGeomDat>(t->list_geom, g)->cnt = 2;
  JgChkErrCb = Record;
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 0), 0);
  EXPECT_EQ(Codes(), (std::vector<int>{7, 9}));
  EXPECT_EQ(gRecs[1].ival[2], JK_TT_FACE);
  EXPECT_EQ(gRecs[1].face[0], c.face[kTop]);
  EXPECT_EQ(gRecs[1].shell[0], c.shell);
  gRecs.clear();
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 1), 0);
  EXPECT_EQ(Codes(), std::vector<int>{7});
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->cnt, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->mod, JK_TT_MODIFIED);
  // A live record that only a DELETED face uses.
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[kTop])->mod = JK_TT_DELETED;
  gRecs.clear();
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 1), 0);
  EXPECT_EQ(Codes(), std::vector<int>{6});
  EXPECT_EQ(gRecs[0].ival[2], 1);
  // With its last live user gone, the record is itself marked DELETED and its count drops from 1
  // to 0.
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->cnt, 0);
  // A DELETED record still used by a live face.
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[kTop])->mod = JK_TT_UN_MODIFIED;
  gRecs.clear();
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 0), 0);
  EXPECT_EQ(Codes(), std::vector<int>{8});
  // Unlike the wrong counts above, which were corrected with status 0, this state makes the
  // correcting call return 1.
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 1), 1);
}

TEST_F(TableChk, EmptyListsAreWarnings) {
  JgChkErrCb = Record;
  EXPECT_EQ(JkTopTabChkIdxList(t.get(), 0), 0);
  EXPECT_EQ(JkTopTabChkGeomList(t.get(), 0), 0);
  EXPECT_EQ(Codes(), (std::vector<int>{22, 4}));
  EXPECT_EQ(gRecs[0].type, 1);
  // A null table is an error here, while JkTopTabChk answers 0 for one.
  EXPECT_EQ(JkTopTabChkIdxList(nullptr, 0), 1);
}

}  // namespace
