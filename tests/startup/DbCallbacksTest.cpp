// The database callbacks start-up installs: the attribute and model hooks
// of the geometry layer, the label switch, the shell callbacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "DbHostFree.h"
#include "DbLogged.h"
#include "assembly/CdAsmTree.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompLink.h"
#include "assembly/CdRayPickTree.h"
#include "feature/CdFtr.h"
#include "feature/CdHole.h"
#include "sketch/CdBinAttachData.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "part/CdTtToBrep.h"
#include "part/CdPent.h"
#include "part/CdShellOps.h"
#include "OmTestAdd.h"
#include "access/CdFtrLbl.h"
#include "access/CdObjBackup.h"
#include "access/CdObjClass.h"
#include "access/CdObjHelp.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "access/CdTargPred.h"
#include "access/JsObjGenAt.h"
#include "base/ApBase.h"
#include "curve/CdGeom.h"
#include "curve/CdLine2.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "curve/CurveHooks.h"
#include "entity/EntityHooks.h"
#include "input/InputHooks.h"
#include "pick/PickHooks.h"
#include "pickget/PickGetHooks.h"
#include "query/QueryHooks.h"
#include "split/SplitHooks.h"
#include "dispdata/DispDataHooks.h"
#include "table/TableHooks.h"
#include "tess/TessHooks.h"
#include "settings/CdPickListDoc.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdTrcGeom.h"
#include "feature/CdLblOps.h"
#include "feature/CdObjCommon.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "part/CdEdge.h"
#include "part/CdEdgeQuery.h"
#include "part/CdLoop.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartName.h"
#include "part/CdPartSlots.h"
#include "part/CdPedge.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmObj.h"
#include "startup/DbCallbacks.h"
#include "startup/DbGlobalInit.h"
#include "curve/CdWire.h"
#include "drawtable/CdDispTol.h"
#include "part/CdPartState.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdPartTrav.h"
#include "part/TtChkReport.h"
#include "startup/DbSettings.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"
#include "table/TtBuild.h"
#include "display/DisplayHooks.h"
#include "access/CdDispIdx.h"
#include "tess/CdTriVtx2.h"

namespace {

// Runs start-up's installation of the database hooks on a new object document, then calls the
// hooks and checks their answers, the logged errors and what stays behind in the document. The
// fixture registers small methods for one shell class, so a hook that follows a table's index
// record to a shell object ends in those methods, which mostly answer from the bytes of the
// object's record. Many hooks work on globals, such as the current document, the target and the
// attributes, so TearDown or the test itself puts back what was changed.
constexpr int kShellCls = 42;
int gVar380 = 0;
int gFlushArg = 0;

// A shell object: answers its geometry index (method 50: 7), its
// attributes (method 35: display state from the record's first byte) and
// variables 166 and 380.
int ShellGeomIdx(JsObjHandle*, JsObjMsg* m) {
  *reinterpret_cast<int*>(m->arg2) = 7;
  return 0;
}
int ShellGenAt(JsObjHandle* h, JsObjMsg* m) {
  auto* g = reinterpret_cast<JsObjGenAt*>(m->arg1);
  g->wire.last = *static_cast<uint8_t*>(h->obj->record);
  return 0;
}
int ShellVar(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  // The sign of the code gives the direction: 380 arrives positive with a value to store, -166
  // asks for a value and arg2 is where the answer goes. Another code is set to 0, and the method
  // still returns 0.
  if (*code == 380) {
    gVar380 = *reinterpret_cast<const int*>(m->arg2);
  } else if (*code == -166) {
    *reinterpret_cast<int32_t*>(m->arg2) = static_cast<uint8_t*>(h->obj->record)[1];
  } else {
    *code = 0;
  }
  return 0;
}
// Plays the application's flush function: it keeps its argument and returns 5, a value the hook
// does not give without a function, so the test sees both pass through.
int Flush(int arg) {
  gFlushArg = arg;
  return 5;
}

class DbCb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    DbInitCb();
    OmMethodSet(kShellCls, 50, ShellGeomIdx);
    OmMethodSet(kShellCls, 35, ShellGenAt);
    OmMethodSet(kShellCls, 27, ShellVar);
    // Copied after DbInitCb, so TearDown brings back the attributes as they stood once start-up
    // had run, not as they were before it.
    savedWire = JgCdWireAt;
    savedPnt = JgCdPntAt;
    // Cleared last, because tests that expect an exact number of logged errors must not count
    // those of the set-up.
    JkErrTestClear();
  }
  void TearDown() override {
    OmMethodSet(kShellCls, 50, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kShellCls, 35, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kShellCls, 27, static_cast<JfOmMethodFn>(nullptr));
    JgCdWireAt = savedWire;
    JgCdPntAt = savedPnt;
    JgTargObj = nullptr;
    // The bin "part" is not the document's own: closed here.
    JsObjBin* part = OmBinPtr("part");
    // Every slot that holds the bin is emptied before the bin is closed, or OmDocFree would meet a
    // pointer to a closed bin. If no such bin exists, part is null and only matches slots that are
    // empty already.
    for (int s = 0; s < 6; ++s) {
      if (doc->bins[s] == part) doc->bins[s] = nullptr;
    }
    // The active bin is a further pointer to the same bin and has to leave it too before the
    // close.
    if (doc->activeBin == part) doc->activeBin = doc->bins[0];
    if (part) OmBinClose(&part);
    JgOm = nullptr;
    OmDocFree(&doc);
    // Only a test that called Table has something to release here; the flag keeps the untouched,
    // zeroed table away from JkTopTabDel.
    if (table) {
      JkTopTabDel(&tt);
      table = false;
    }
  }
  // Counts by trying the indices 1 to 63 and taking those that resolve to an object, so objects
  // above 63 are not seen. Tests compare a count from before a call with one from after it to show
  // that nothing stayed behind.
  int Objects(JsObjBin* b) {
    int n = 0;
    for (int i = 1; i < 64; ++i) {
      JsObjHandle h{i, nullptr, 0};
      if (OmUpdHandle_Bin(b, &h) == 0) ++n;
    }
    return n;
  }
  // Writes the state as byte 0 of the record, where ShellGenAt reads it, and the tag as byte 1,
  // where ShellVar finds the answer to -166. A failed add is reported by EXPECT, since ASSERT
  // cannot be used in a function that returns a value.
  int AddShell(JsObjBin* b, uint8_t state, uint8_t tag) {
    uint8_t rec[4] = {state, tag, 0, 0};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(kShellCls, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, b, &head, &idx), 0);
    return idx;
  }
  // A table with one shell whose database index record names object db of
  // entry entry.
  void Table(int entry, int db) {
    ASSERT_EQ(JkTopTabResiz(1, 1, 0, 1, 1, 1, 1, 1, &tt), 0);
    // Set as soon as the table exists, so TearDown frees it even when one of the following ASSERTs
    // leaves this function early.
    table = true;
    int shape = -1, shell = -1;
    ASSERT_EQ(JkShapeMk(&tt, &shape), 0);
    ASSERT_EQ(JkShlMk(&tt, 1, 1, shape, &shell), 0);
    // The tests pass shell 0 as a literal, so the new shell has to get that index.
    ASSERT_EQ(shell, 0);
    const JsDbIdx rec{1, entry, db};
    ASSERT_EQ(JkListSet(tt.list_idxs, 0, &rec), 0);
    JsShell* s = nullptr;
    ASSERT_EQ(JkListGetPtr(tt.tbl_shell, 0, reinterpret_cast<void**>(&s)), 0);
    // Ties the shell to record 0 of list_idxs. A test can then rewrite that one record to make the
    // same shell name another object.
    s->db_idx = 0;
  }
  // An active target in the bin "part" (slot 4 once activated).
  void Target() {
    ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
    targ = JsTargObj{};
    std::strcpy(targ.fileName, "part");
    // This adds an object to the bin, so a test must take its count of objects after calling
    // Target, not before.
    targ.handle = JsObjHandle{AddShell(doc->bins[4], 0, 0), nullptr, 0};
    targ.cls = kShellCls;
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
  }

  JsObjDoc* doc = nullptr;
  JsApplTopTable tt{};
  bool table = false;
  // JgTargObj points at this member once Target has run, which is why TearDown clears that pointer
  // before the fixture goes away.
  JsTargObj targ{};
  JsWireAt savedWire{}, savedPnt{};
};

// The stored byte is also clamped: -3 becomes 0 and 300 becomes 255, where a plain cut to eight
// bits would give 44. The getter returns the stored byte as a double, so 1.4 reads back as 1.
TEST_F(DbCb, LineWidthIsRoundedToTheNearestByte) {
  const struct {
    double in;
    uint8_t stored;
  } cases[] = {{1.4, 1}, {1.5, 2}, {0.0, 0}, {2.49, 2}, {-3.0, 0}, {300.0, 255}};
  for (const auto& c : cases) {
    ASSERT_EQ(JkDbSetLineWdth(c.in), 0);
    EXPECT_EQ(JgCdWireAt.width, c.stored) << c.in;
    EXPECT_EQ(JkDbGetLineWdth(), static_cast<double>(c.stored));
  }
}

// The four values differ, so a hook that wrote to the wrong attribute or the wrong field would
// show.
TEST_F(DbCb, ColourAndTypeHooksReachTheWireAndPointAttributes) {
  ASSERT_EQ(JkDbSetLineCol(5), 0);
  ASSERT_EQ(JkDbSetLineType(3), 0);
  ASSERT_EQ(JkDbSetPntCol(7), 0);
  ASSERT_EQ(JkDbSetPntType(9), 0);
  EXPECT_EQ(JgCdWireAt.color, 5);
  EXPECT_EQ(JgCdWireAt.lineType, 3);
  EXPECT_EQ(JgCdPntAt.color, 7);
  EXPECT_EQ(JgCdPntAt.lineType, 9);
  EXPECT_EQ(JkDbGetLineCol(), 5);
  EXPECT_EQ(JkDbGetLineType(), 3);
  EXPECT_EQ(JkDbGetPntCol(), 7);
  EXPECT_EQ(JkDbGetPntType(), 9);
}

TEST_F(DbCb, AFreerTheHostInstalledStays) {
  int (*saved)(void*, JsGeomEnt*) = JkDbFreeGeom;
  JkDbFreeGeom = HostFree;
  DbInitCb();
  EXPECT_EQ(JkDbFreeGeom, &HostFree);
  // TearDown does not cover this pointer, and DbInitCb leaves a freer that is already installed,
  // so HostFree would stay for the following tests.
  JkDbFreeGeom = saved;
}

TEST_F(DbCb, TheHooksGoToTheirOperations) {
  EXPECT_EQ(OmObjBelongsToBrep, &CdObjBelongsToBrep);
  EXPECT_EQ(OmObjAutoBackup, &CdObjAutoBackup);
  EXPECT_EQ(OmBinClosingFn, &CdBinAttachDataDestroyCb);
  EXPECT_EQ(JkDbPntAdd, &DbMdlAddPnt);
  EXPECT_EQ(JkDbCrvDisp, &DbDisplayCurve);
  EXPECT_EQ(JkDbSrfDisp, &DbDisplaySurf);
  EXPECT_EQ(JgDbLblCalls.isValid, &IsValidLbl);
  EXPECT_EQ(JgDbDrawTableCalls.grpHasGeom, &CdGrpHasGeom);
  EXPECT_EQ(JgDbDrawTableCalls.trcGetVldEdgs, &CdTrcGetVldEdgs);
  EXPECT_EQ(JgDbDrawTableCalls.trcEdgCrvMk, &CdTrcEdgCrvMk);
  EXPECT_EQ(JgDbDrawTableCalls.trcVtxIsectPnt, &CdTrcVtxIsectPnt);
  EXPECT_EQ(JgDbDrawTableCalls.dispSizeExceeds, &CdDispSizeExceeds);
  EXPECT_EQ(JgCdPickDataCalls.rayPickInit, &CdRayPickInit);
  // The answer starts at 9 so that a hook returning 0 without writing it would be noticed; the
  // entry and the name below are preset for the same kind of check.
  int answer = 9;
  EXPECT_EQ(JkDbInqSrfFllt(0, &answer), 0);
  EXPECT_EQ(answer, 0);
  int entry = 4;
  EXPECT_EQ(JkDbSetFlltFlg(&entry, 1), 0);
  EXPECT_EQ(entry, 4);
  char name[80] = "left over";
  EXPECT_EQ(JkDbMdlInqName(12, name), 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(JkDbMdlPrompt(0, "WARNING: bad loop on surface: "), 0);
}

// Each is logged as an operation not installed; nothing is printed.
TEST_F(DbCb, ModelAddsOfCurvesAndSurfacesSayTheyAreNotAvailable) {
  const int before = DbLoggedCount(kDbErrNoService);
  testing::internal::CaptureStdout();
  int idx = 0;
  const int crv = JkDbCrvAdd(nullptr, &idx);
  // Both refusals are logged under the same code, so each text is copied before the next call can
  // add its own.
  const std::string crvText = DbLoggedText(kDbErrNoService);
  const int srf = JkDbSrfAdd(nullptr, &idx);
  const std::string srfText = DbLoggedText(kDbErrNoService);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(crv, 1);
  EXPECT_EQ(srf, 1);
  EXPECT_NE(crvText.find("DbMdlAddCrv for the active document"), std::string::npos) << crvText;
  EXPECT_NE(srfText.find("DbMdlAddSrf"), std::string::npos) << srfText;
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), before + 2);
}

TEST_F(DbCb, FlushCallsTheApplicationsFunctionWhenItHasOne) {
  // Slot 229 belongs to an instance shared across the process, so it is emptied first to get the
  // case without a function, and emptied again at the end so that Flush is not called by later
  // tests.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(229, static_cast<ApBaseFunc>(nullptr));
  EXPECT_EQ(JkDbFlushDisp(), 0);
  Halvern::Tarvo::Ap::Base::instance()->setFunction<int(int)>(229, Flush);
  EXPECT_EQ(JkDbFlushDisp(), 5);
  EXPECT_EQ(gFlushArg, 1);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(229, static_cast<ApBaseFunc>(nullptr));
}

TEST_F(DbCb, LabelsOffStubsNineHooksAndKeepsTheCompound) {
  DbLblOff();
  JkErrTestClear();
  EXPECT_EQ(JkDbLblFaceNew(nullptr, 0, 0, nullptr, nullptr), 0);
  // The pointer starts as its own address, which is not null, so the null found afterwards must
  // have been written by the stub.
  int* label = reinterpret_cast<int*>(&label);
  EXPECT_EQ(JkDbLblGet(3, &label), 0);
  EXPECT_EQ(label, nullptr);
  EXPECT_EQ(JkDbLblOkay(-1, -1), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  // The compound still reaches the label code, which refuses a call
  // without its arguments.
  EXPECT_EQ(JkDbLblCompound(nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  DbLblOn();
  JkErrTestClear();
  // The call that the stub answered with 0 now reaches the label code again, which refuses it and
  // logs one bad argument.
  EXPECT_EQ(JkDbLblFaceNew(nullptr, 0, 0, nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(DbCb, LabelsAreOkayOnlyUnderAFeatureAndAtTheVersionsAsked) {
  const int savedFtr = JgFtrIndex;
  const int savedVersion = JgFtrVersion;
  // Fixes the version the cases compare with: 1900 is not above 2000 and passes, 2100 is above it
  // and fails.
  JgFtrVersion = 2000;
  // The label version is asked for rather than written down, so the cases lbl (accepted) and lbl +
  // 1 (refused) stay on either side of the limit when it changes.
  const int lbl = CdFtrLblVersion(kCdFtrLblAsk, nullptr);
  const struct {
    int ftrIndex, ftrVersion, lblVersion, answer;
  } cases[] = {
      {0, -1, -1, 0},   {0, 100, 0, 0},      {-1, -1, -1, 0},  // no current feature
      {4, -1, -1, 1},                                          // no versions asked
      {4, 1900, -1, 1}, {4, 2100, -1, 0},                      // the document is older than 2100
      {4, -1, lbl, 1},  {4, -1, lbl + 1, 0},
  };
  for (const auto& c : cases) {
    JgFtrIndex = c.ftrIndex;
    EXPECT_EQ(JkDbLblOkay(c.ftrVersion, c.lblVersion), c.answer)
        << c.ftrIndex << " " << c.ftrVersion << " " << c.lblVersion;
  }
  JgFtrIndex = savedFtr;
  JgFtrVersion = savedVersion;
}

TEST_F(DbCb, LineDisplayRestoresThePointToleranceAlsoWhenNoLineIsMade) {
  const double line[6] = {0, 0, 0, 1, 0, 0};
  const double tol = JgTolPoint;
  // No target: nothing happens.
  EXPECT_EQ(JkDbLineDisp(line), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  Target();
  // Read after Target and before the call, to show that a refused line leaves the mode alone, just
  // like the point tolerance and the undo state.
  const int mode = JgModelMode;
  EXPECT_EQ(JkDbLineDisp(line), 1);
  EXPECT_EQ(JgTolPoint, tol);
  EXPECT_EQ(JgModelMode, mode);
  EXPECT_EQ(doc->undoOn, 0);
}

TEST_F(DbCb, LineDisplayMakesALineOfTheCurrentAttributeAndLeavesNoneBehind) {
  Target();
  JsObjBin* part = doc->bins[4];
  const int before = Objects(part);
  const double tol = JgTolPoint;
  // A line of 1e-6: a line under the display's own tolerance of 1e-12, which
  // the target does not take, so the line made for it is gone again.
  const double line[6] = {0, 0, 0, 1e-6, 0, 0};
  JkErrTestClear();
  EXPECT_EQ(JkDbLineDisp(line), 1);
  EXPECT_EQ(Objects(part), before);
  EXPECT_EQ(JgTolPoint, tol);
  // Points that meet even at that tolerance make no line.
  const double none[6] = {1, 1, 1, 1, 1, 1};
  // The coincidence code comes back here instead of the 1 above, which shows that the 1e-6 line
  // got past the check for equal end points and was refused later.
  EXPECT_EQ(JkDbLineDisp(none), kCdLine3Coincide);
  EXPECT_EQ(Objects(part), before);
  EXPECT_EQ(JgTolPoint, tol);
}

TEST_F(DbCb, CurveDisplayMakesACurveObjectAndLeavesNothingBehind) {
  CdNcurvClassSetup();
  Target();
  JsObjBin* part = doc->bins[4];
  const int before = Objects(part);
  // A straight segment from (0, 0, 0) to (1, 1, 1): two control points of three coordinates and,
  // for degree 1, 2 + 1 + 1 = 4 knots.
  double knots[4] = {0, 0, 1, 1};
  double cps[6] = {0, 0, 0, 1, 1, 1};
  JsNurbCurv c{};
  c.kind = 1;
  // The knots and control points are arrays on the stack, so the curve is marked as borrowing
  // them; nothing may free them through it.
  c.flags = JK_NRB_BORROWED;
  c.kv = JsKnotVec{0, 1, 4, 0.0, 1.0, knots};
  c.stride = 3;
  c.ncp = 2;
  c.cps = cps;
  // The curve object (with its data and display objects) cannot join the
  // target yet: refused, and all that was made for it is gone again.
  JkErrTestClear();
  EXPECT_EQ(JkDbCrvDisp(&c), 1);
  EXPECT_EQ(Objects(part), before);
}

TEST_F(DbCb, StartUpInstallsTheLineAndPickListHooks) {
  EXPECT_NE(JkDbNcurvCreate, nullptr);
  EXPECT_EQ(JgDbPickListCalls.active, &CdPickListDocActive);
  EXPECT_EQ(JgDbPickListCalls.has, &CdPickListDocHas);
}

TEST_F(DbCb, PointDisplayNeedsTwoCoordinatesAndLeavesNoObjectBehind) {
  Target();
  JsObjBin* part = doc->bins[4];
  const int before = Objects(part);
  const double p[3] = {1, 2, 3};
  // Fewer than two coordinates are not an error: the hook answers 0 and makes no object.
  EXPECT_EQ(JkDbPntDisp(p, 1), 0);
  EXPECT_EQ(JkDbPntDisp(p, 0), 0);
  EXPECT_EQ(Objects(part), before);
  // The point cannot join the target yet: refused, and the point made for
  // it is gone again.
  JkErrTestClear();
  EXPECT_EQ(JkDbPntDisp(p, 3), 1);
  EXPECT_EQ(Objects(part), before);
  // Starts at 5 to show that a refused add writes -1 and does not leave the caller's old index in
  // place.
  int idx = 5;
  EXPECT_EQ(JkDbPntAdd(p, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Objects(part), before);
}

TEST_F(DbCb, ADebuggingToolThatShowsThePointTakesItsPlace) {
  // Static, because a lambda that converts to a plain function pointer cannot capture a local
  // variable.
  static double seen[3];
  static JfDbgSlot slots[kDbgSlots] = {};
  slots[0] = [](const void*, int) { return 1; };
  slots[1] = [](const void* g, int) {
    // Copies three doubles although the caller's point has only two, so the hook must pass a
    // filled-up copy and not the caller's array.
    std::memcpy(seen, g, sizeof(seen));
    return 0;
  };
  JgRemoteDebugger = slots;
  const double p[2] = {4, 5};
  EXPECT_EQ(JkDbPntDisp(p, 2), 0);  // no target needed
  EXPECT_EQ(seen[0], 4.0);
  EXPECT_EQ(seen[2], 0.0);  // a third coordinate of 0
  // Left set, the pointer would send the point displays of later tests to these slots instead of
  // to the target.
  JgRemoteDebugger = nullptr;
}

TEST_F(DbCb, ShellIndexNamesTheShellObjectOrNothing) {
  ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
  const int shell = AddShell(doc->bins[4], 0, 0);
  // Another slot is made active first, so that the switch to slot 4 made by the lookup can be
  // seen.
  ASSERT_EQ(OmBinSetActive(0), 0);
  Table(-1, shell);
  EXPECT_EQ(DbInqShellIdx(&tt, 0), shell);
  EXPECT_EQ(doc->activeSlot, 4);  // left switched
  // Setting the base restores the target.
  ASSERT_EQ(OmBinSetActive(0), 0);
  gVar380 = 0;
  // The value travels through the shell class's method 27: ShellVar receives code 380 and keeps 12
  // in gVar380.
  DbSetShellBase(&tt, 0, 12);
  EXPECT_EQ(gVar380, 12);
  EXPECT_EQ(doc->activeSlot, 0);
  // A record that names no object: 0 and the target unchanged.
  JsDbIdx none{1, -1, 0};
  ASSERT_EQ(JkListSet(tt.list_idxs, 0, &none), 0);
  EXPECT_EQ(DbInqShellIdx(&tt, 0), 0);
  EXPECT_EQ(doc->activeSlot, 0);
}

TEST_F(DbCb, ShellVisibilityFollowsTheDisplayStateAndTheSectionTag) {
  ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
  const int shown = AddShell(doc->bins[4], 0, 0);
  // State 0x80 is the blanked display state, which hides the shell whatever the section check
  // says; the tag of the next shell hides it only while JgCheckSectionTag is set.
  const int blanked = AddShell(doc->bins[4], 0x80, 0);
  const int tagged = AddShell(doc->bins[4], 0, 1);
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjBin* const active = doc->activeBin;
  Table(-1, shown);
  const struct {
    int obj, checkTag, visible;
  } cases[] = {{shown, 0, 1}, {blanked, 0, 0}, {tagged, 0, 1}, {tagged, 1, 0}};
  for (const auto& c : cases) {
    JsDbIdx rec{1, -1, c.obj};
    ASSERT_EQ(JkListSet(tt.list_idxs, 0, &rec), 0);
    JgCheckSectionTag = c.checkTag;
    int visible = -5;
    EXPECT_EQ(JkDbInqShellVis(&tt, 0, &visible), 0);
    EXPECT_EQ(visible, c.visible) << c.obj;
    // Unlike the index lookup, the visibility query has to give back the bin that was active
    // before.
    EXPECT_EQ(doc->activeBin, active);
  }
  // A global that TearDown does not reset; left at 1 it would hide tagged shells in later tests.
  JgCheckSectionTag = 0;
}

TEST_F(DbCb, GeometryIndexAsksTheObjectInItsBin) {
  ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
  const int shell = AddShell(doc->bins[4], 0, 0);
  // With entry -1 there is no table entry to name a bin, so the shell's own bin is made the active
  // one before asking.
  ASSERT_EQ(OmBinSetActive(4), 0);
  int geom = 0, entry = 0;
  ASSERT_EQ(JkDbGetGeomIdx(-1, shell, &geom, &entry), 0);
  EXPECT_EQ(geom, 7);
  EXPECT_EQ(entry, -1);
  // An entry that JgTtDb does not hold: its status, the index -1.
  geom = 0;
  EXPECT_NE(JkDbGetGeomIdx(3, shell, &geom, &entry), 0);
  EXPECT_EQ(geom, -1);
  EXPECT_EQ(entry, 3);
}

}  // namespace

namespace {

TEST_F(DbCb, DebugSurfacesUseTheSharedTableWhichTheResetReleases) {
  JsNurbSurf srf{};
  // The test needs to start without a shared table, otherwise it could not show that the first
  // call makes it.
  ASSERT_EQ(JgTt, nullptr);
  JkErrTestClear();
  // The face maker is missing: refused, but the shared table exists with
  // its first shape and no shell.
  EXPECT_EQ(JkDbSrfDisp(&srf), 1);
  ASSERT_NE(JgTt, nullptr);
  int shape = -1;
  EXPECT_EQ(JkFirstShp(JgTt, &shape), 0);
  EXPECT_EQ(JgTt->tbl_shell ? JgTt->tbl_shell->count : 0, 0);
  JsApplTopTable* const first = JgTt;
  // The second call is refused as well, but it finds the table left by the first one and must not
  // build another.
  EXPECT_EQ(JkDbSrfDisp(&srf), 1);
  EXPECT_EQ(JgTt, first);  // made once
  ASSERT_EQ(JkDbGlobalInit(1, 0), 0);
  EXPECT_EQ(JgTt, nullptr);
}

}  // namespace

namespace {

TEST_F(DbCb, GeometryIndexOfAnEntryBindsItsBinAndPutsTheTargetBack) {
  ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
  const int shell = AddShell(doc->bins[4], 0, 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsObjBin* const active = doc->activeBin;
  // Kept because looking up an entry binds that entry's bin for the time of the call; slot 1 and
  // the active bin must both be back afterwards.
  JsObjBin* const slot1 = doc->bins[1];
  JsListObj* const saved = JgTtDb;
  // The global list is set aside and replaced by one made here, so that entry 0 is the record
  // written below, naming the bin "part".
  JgTtDb = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtDbEnt)), 2, 2, 0, &JgTtDb), 0);
  JsTtDbEnt e{};
  std::strcpy(e.binName, "part");
  e.mat = JgIdentMat3;
  ASSERT_EQ(JkListSet(JgTtDb, 0, &e), 0);
  int geom = 0, entry = -5;
  EXPECT_EQ(JkDbGetGeomIdx(0, shell, &geom, &entry), 0);
  EXPECT_EQ(geom, 7);
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(doc->activeBin, active);
  EXPECT_EQ(doc->bins[1], slot1);
  // The shell's own entry works the same for visibility.
  Table(0, shell);
  int visible = -1;
  EXPECT_EQ(JkDbInqShellVis(&tt, 0, &visible), 0);
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(doc->activeBin, active);
  // Asked last, since this lookup may leave the target switched, which would upset the comparisons
  // with the active bin above.
  EXPECT_EQ(DbInqShellIdx(&tt, 0), shell);
  JkListDel(&JgTtDb);
  JgTtDb = saved;
}

}  // namespace

// A display index of kind 4 rebuilt on load becomes an empty per-vertex
// record once start-up has filled the triangulation's hook.
TEST_F(DbCb, ADisplayIndexRebuildMakesAnEmptyPerVertexRecord) {
  // The rebuild below makes its record through this hook, so an empty hook is reported here first.
  ASSERT_NE(JkDbTriVtx2Create, nullptr);
  int idx = kCdDispIdxNone;
  ASSERT_EQ(CdDispIdxRevise(nullptr, 4, &idx), 0);
  ASSERT_GE(idx, 1);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kCdTriVtx2Class);
  EXPECT_EQ(h.obj->revision, kCdTriVtx2Revision);
  int n = 5;
  // A made-up address that is never read; together with the count of 5 it shows that the query
  // writes both answers, a null pointer and 0, for an empty record.
  const float* pts = reinterpret_cast<const float*>(1);
  ASSERT_EQ(CdTriVtx2Inq(&h, nullptr, &n, &pts, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pts, nullptr);
}
