// The database callbacks start-up installs: the attribute and model hooks
// of the geometry layer, the label switch, the shell callbacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "DbLogged.h"
#include "assembly/CdAsmTree.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompLink.h"
#include "assembly/CdRayPickTree.h"
#include "feature/CdFtr.h"
#include "feature/CdHole.h"
#include "feature/FtUnlink.h"
#include "sketch/CdBinAttachData.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "part/CdTtToBrep.h"
#include "part/CdPent.h"
#include "part/CdShellOps.h"
#include "part/CdPartAsmAtSlots.h"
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
#include "view/ViewHooks.h"
#include "access/AccessHooks.h"
#include "curve/CurveHooks.h"
#include "edit/EditHooks.h"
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
#include "table/TtGeomFree.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "common/DbClasses.h"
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
#include "part/CdPartHistSlots.h"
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
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "startup/DbCallbacks.h"
#include "startup/DbGlobalInit.h"
#include "curve/CdWire.h"
#include "drawtable/CdDispTol.h"
#include "startup/DbInit.h"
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
  if (*code == 380) {
    gVar380 = *reinterpret_cast<const int*>(m->arg2);
  } else if (*code == -166) {
    *reinterpret_cast<int32_t*>(m->arg2) = static_cast<uint8_t*>(h->obj->record)[1];
  } else {
    *code = 0;
  }
  return 0;
}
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
    savedWire = JgCdWireAt;
    savedPnt = JgCdPntAt;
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
    for (int s = 0; s < 6; ++s) {
      if (doc->bins[s] == part) doc->bins[s] = nullptr;
    }
    if (doc->activeBin == part) doc->activeBin = doc->bins[0];
    if (part) OmBinClose(&part);
    JgOm = nullptr;
    OmDocFree(&doc);
    if (table) {
      JkTopTabDel(&tt);
      table = false;
    }
  }
  int Objects(JsObjBin* b) {
    int n = 0;
    for (int i = 1; i < 64; ++i) {
      JsObjHandle h{i, nullptr, 0};
      if (OmUpdHandle_Bin(b, &h) == 0) ++n;
    }
    return n;
  }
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
    table = true;
    int shape = -1, shell = -1;
    ASSERT_EQ(JkShapeMk(&tt, &shape), 0);
    ASSERT_EQ(JkShlMk(&tt, 1, 1, shape, &shell), 0);
    ASSERT_EQ(shell, 0);
    const JsDbIdx rec{1, entry, db};
    ASSERT_EQ(JkListSet(tt.list_idxs, 0, &rec), 0);
    JsShell* s = nullptr;
    ASSERT_EQ(JkListGetPtr(tt.tbl_shell, 0, reinterpret_cast<void**>(&s)), 0);
    s->db_idx = 0;
  }
  // An active target in the bin "part" (slot 4 once activated).
  void Target() {
    ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
    targ = JsTargObj{};
    std::strcpy(targ.fileName, "part");
    targ.handle = JsObjHandle{AddShell(doc->bins[4], 0, 0), nullptr, 0};
    targ.cls = kShellCls;
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
  }

  JsObjDoc* doc = nullptr;
  JsApplTopTable tt{};
  bool table = false;
  JsTargObj targ{};
  JsWireAt savedWire{}, savedPnt{};
};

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

int HostFree(void*, JsGeomEnt*) { return 0; }

TEST_F(DbCb, AFreerTheHostInstalledStays) {
  int (*saved)(void*, JsGeomEnt*) = JkDbFreeGeom;
  JkDbFreeGeom = HostFree;
  DbInitCb();
  EXPECT_EQ(JkDbFreeGeom, &HostFree);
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

TEST_F(DbCb, ModelAddsOfCurvesAndSurfacesSayTheyAreNotAvailable) {
  testing::internal::CaptureStdout();
  int idx = 0;
  EXPECT_EQ(JkDbCrvAdd(nullptr, &idx), 1);
  EXPECT_EQ(JkDbSrfAdd(nullptr, &idx), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "DbMdlAddCrv() not implemented for active DB.\nDbMdlAddSrf() not implemented.\n");
}

TEST_F(DbCb, FlushCallsTheApplicationsFunctionWhenItHasOne) {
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
  EXPECT_EQ(JkDbLblFaceNew(nullptr, 0, 0, nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(DbCb, LabelsAreOkayOnlyUnderAFeatureAndAtTheVersionsAsked) {
  const int savedFtr = JgFtrIndex;
  const int savedVersion = JgFtrVersion;
  JgFtrVersion = 2000;
  const int lbl = CdFtrLblVersion(kCdFtrLblAsk, nullptr);
  const struct {
    int ftrIndex, ftrVersion, lblVersion, answer;
  } cases[] = {
      {0, -1, -1, 0}, {0, 100, 0, 0}, {-1, -1, -1, 0},  // no current feature
      {4, -1, -1, 1},                                    // no versions asked
      {4, 1900, -1, 1}, {4, 2100, -1, 0},                // the document is older than 2100
      {4, -1, lbl, 1}, {4, -1, lbl + 1, 0},
  };
  for (const auto& c : cases) {
    JgFtrIndex = c.ftrIndex;
    EXPECT_EQ(JkDbLblOkay(c.ftrVersion, c.lblVersion), c.answer) << c.ftrIndex << " " << c.ftrVersion << " "
                                                                  << c.lblVersion;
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
  EXPECT_EQ(JkDbLineDisp(none), kCdLine3Coincide);
  EXPECT_EQ(Objects(part), before);
  EXPECT_EQ(JgTolPoint, tol);
}

TEST_F(DbCb, CurveDisplayMakesACurveObjectAndLeavesNothingBehind) {
  CdNcurvClassSetup();
  Target();
  JsObjBin* part = doc->bins[4];
  const int before = Objects(part);
  double knots[4] = {0, 0, 1, 1};
  double cps[6] = {0, 0, 0, 1, 1, 1};
  JsNurbCurv c{};
  c.kind = 1;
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
  EXPECT_EQ(JgDbClipCalls.geomAddWire, &CdGeomAddWire);
  EXPECT_NE(JkDbNcurvCreate, nullptr);
  EXPECT_EQ(JgDbPickListCalls.active, &CdPickListDocActive);
  EXPECT_EQ(JgDbPickListCalls.has, &CdPickListDocHas);
}

TEST_F(DbCb, PointDisplayNeedsTwoCoordinatesAndLeavesNoObjectBehind) {
  Target();
  JsObjBin* part = doc->bins[4];
  const int before = Objects(part);
  const double p[3] = {1, 2, 3};
  EXPECT_EQ(JkDbPntDisp(p, 1), 0);
  EXPECT_EQ(JkDbPntDisp(p, 0), 0);
  EXPECT_EQ(Objects(part), before);
  // The point cannot join the target yet: refused, and the point made for
  // it is gone again.
  JkErrTestClear();
  EXPECT_EQ(JkDbPntDisp(p, 3), 1);
  EXPECT_EQ(Objects(part), before);
  int idx = 5;
  EXPECT_EQ(JkDbPntAdd(p, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Objects(part), before);
}

TEST_F(DbCb, ADebuggingToolThatShowsThePointTakesItsPlace) {
  static double seen[3];
  static JfDbgSlot slots[kDbgSlots] = {};
  slots[0] = [](const void*, int) { return 1; };
  slots[1] = [](const void* g, int) {
    std::memcpy(seen, g, sizeof(seen));
    return 0;
  };
  JgRemoteDebugger = slots;
  const double p[2] = {4, 5};
  EXPECT_EQ(JkDbPntDisp(p, 2), 0);  // no target needed
  EXPECT_EQ(seen[0], 4.0);
  EXPECT_EQ(seen[2], 0.0);  // a third coordinate of 0
  JgRemoteDebugger = nullptr;
}

TEST_F(DbCb, ShellIndexNamesTheShellObjectOrNothing) {
  ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
  const int shell = AddShell(doc->bins[4], 0, 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  Table(-1, shell);
  EXPECT_EQ(DbInqShellIdx(&tt, 0), shell);
  EXPECT_EQ(doc->activeSlot, 4);  // left switched
  // Setting the base restores the target.
  ASSERT_EQ(OmBinSetActive(0), 0);
  gVar380 = 0;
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
    EXPECT_EQ(doc->activeBin, active);
  }
  JgCheckSectionTag = 0;
}

TEST_F(DbCb, GeometryIndexAsksTheObjectInItsBin) {
  ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
  const int shell = AddShell(doc->bins[4], 0, 0);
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
  JsObjBin* const slot1 = doc->bins[1];
  JsListObj* const saved = JgTtDb;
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
  EXPECT_EQ(DbInqShellIdx(&tt, 0), shell);
  JkListDel(&JgTtDb);
  JgTtDb = saved;
}

}  // namespace

namespace {

TEST(DbCbStart, StartUpFillsTheHooks) {
  JkDbSetLineWdth = nullptr;
  JkDbLblFaceNew = nullptr;
  JkDbFreeGeom = nullptr;
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_NE(JkDbSetLineWdth, nullptr);
  EXPECT_EQ(JkDbLblFaceNew, &CdLblFaceNew);
  // The library's own freer, for the other libraries that call the hook.
  EXPECT_EQ(JkDbFreeGeom, &JkTtGeomFreeByType);
  EXPECT_EQ(JkDbPntAdd, &DbMdlAddPnt);
  // The built operations the object and topology layers reach upward.
  EXPECT_NE(JgDbHoleCalls.faceHoleFtrGet, nullptr);
  EXPECT_EQ(JgDbHoleCalls.objIsHole2, &CdObjIsHole2);
  EXPECT_EQ(JkDbFtrInqTpl, &CdFtrInqTpl);
  EXPECT_EQ(JgDbObjCalls.ftrIsMarker, &CdFtrIsMarker);
  EXPECT_EQ(JgDbObjCalls.ftrTravSub, &CdFtrTravSub);
  EXPECT_EQ(JgDbObjCalls.ftrTravAuxFtr, &CdFtrTravAuxFtr);
  EXPECT_EQ(JgDbObjCalls.ftrIsAsmFtr, &CdFtrIsAsmFtr);
  EXPECT_EQ(JgDbObjCalls.ftrAuxFtrIdx, &CdFtrAuxFtrIdx);
  EXPECT_EQ(JgDbInpCalls.ftUnlinkEnable, &FtUnlinkEnable);
  EXPECT_NE(JgDbObjCalls.inpPathOnly, nullptr);
  EXPECT_NE(JgDbFaceEchoCalls.loopInqCrvs, nullptr);
  EXPECT_EQ(JgCdLoopOrderCalls.getPedges, &CdLoopGetPedges);
  EXPECT_EQ(JgCdLoopOrderCalls.pedgeInqStart, &CdPedgeInqStart);
  EXPECT_EQ(JgCdLoopOrderCalls.cmpEntPnt2, &CdLoopCmpEntPnt2);
  // The part's traversals and configuration for the target, the shell scan
  // and the configuration items; the migration of a part's assembly-owned
  // attributes for the part.
  const JfDbTargTrav* part = JgDbTargCalls.trav[kDbTargPart];
  EXPECT_EQ(part[kDbTravGeom], &CdPartTravGeom);
  EXPECT_EQ(part[kDbTravHist], &CdPartTravHist);
  EXPECT_EQ(part[kDbTravViews], &CdPartTravViews);
  EXPECT_EQ(part[kDbTravComp], &CdPartTravComp);
  EXPECT_EQ(part[kDbTravDtm], &CdPartTravDtm);
  EXPECT_EQ(part[kDbTravDim], &CdPartTravDim);
  EXPECT_EQ(part[kDbTravFaces], &CdPartTravFaces);
  EXPECT_EQ(part[kDbTravShells], &CdPartTravShells);
  EXPECT_EQ(part[kDbTravProf], &CdPartTravProf);
  EXPECT_EQ(part[kDbTravLyr], &CdPartTravLyr);
  EXPECT_EQ(part[kDbTravEq], &CdPartTravEq);
  EXPECT_EQ(part[kDbTravHistObj], &CdPartTravHistObj);
  EXPECT_EQ(part[kDbTravAssy], &CdPartTravAssy);
  EXPECT_EQ(JgDbShellScanCalls.partTravShells, &CdPartTravShells);
  EXPECT_EQ(JgDbShellScanCalls.partTravComp, &CdPartTravComp);
  // The shell and part-entity operations the lower folders reach.
  EXPECT_EQ(JgDbShellScanCalls.shellInqOpen, &CdShellInqOpen);
  EXPECT_EQ(JgDbDispPartCalls.shellSetGlob, &CdShellSetGlob);
  EXPECT_EQ(JgDbObjCalls.pentIsBackupIdx, &CdPentIsBackupIdx);
  EXPECT_EQ(JgDbObjCalls.pentTravFtr, &CdPentTravFtr);
  EXPECT_EQ(JgDbObjCalls.pentInvisibleData, &CdPentInvisibleData);
  EXPECT_EQ(JgCdCnsDrawCalls.pentIsRefDtm, &CdPentIsRefDtm);
  EXPECT_EQ(JgCdCns2PentCalls.isExtPent, &CdIsPrfExtPent);
  // The reporters of the check between a table and its vertex objects.
  EXPECT_EQ(JgTtChkCalls.reportIdx, &TtChkReportIdx);
  EXPECT_EQ(JgTtChkCalls.reportRef, &TtChkReportRef);
  EXPECT_EQ(JgTtChkCalls.countErr, &CdObjCountErrPrint);
  // The part's state words and routing the assembly context reads.
  EXPECT_EQ(JgDbAsmPartCalls.partStates, &CdPartStatesInqBin);
  EXPECT_EQ(JgDbAsmPartCalls.partRoute, &CdPartRoute);
  EXPECT_EQ(JgDbAsmPartCalls.partStateIdInqBin, &CdPartStateIdInqBin);
  EXPECT_NE(JgDbShellScanCalls.compInqShell, nullptr);
  EXPECT_NE(JgDbShellScanCalls.compInqPart2, nullptr);
  EXPECT_NE(JgDbObjCalls.compPathSet, nullptr);
  EXPECT_EQ(JgCdPartAsmAtCalls.compInqLinkBinObj, &CdCompInqLinkBinObj);
  EXPECT_EQ(JgDbCfgCalls.partActiveCfgGet, &CdPartActiveCfgGet);
  ASSERT_NE(JgCdPartSvcCalls.assemOwnAtMigrate, nullptr);
  // The part's naming, layer, counter and light entries of the target, the
  // removal of an animation's assembly-owned data and the suppression test
  // of the part's components.
  EXPECT_EQ(JgDbObjCalls.partObjName, &CdPartObjName);
  EXPECT_EQ(JgDbTargCalls.actLyr[kDbTargPart], &CdPartActLyr);
  EXPECT_EQ(JgDbTargCalls.refCnt[kDbTargPart], &CdPartRefCnt);
  EXPECT_EQ(JgDbTargCalls.liteAct[kDbTargPart], &CdPartLiteAct);
  EXPECT_EQ(JgCdPartHistCalls.compIsSuppressed, &CdCompIsSuppressed);
  EXPECT_NE(JgCdLoopOrderCalls.edgeOnePedge, nullptr);
  EXPECT_NE(JgCdLoopOrderCalls.edgeChkFace, nullptr);
  EXPECT_EQ(JgDbInpPartCalls.edgeGetFace, &CdEdgeGetFace);
  JkDbExit();
}

// Shut-down undoes what start-up installed: every hook it filled holds what
// it held before (null, or the freer the host installed first), the handlers
// of every class are gone, and a second start fills them again.
TEST(DbCbStart, ShutDownPutsBackWhatStartUpInstalled) {
  int (*savedFree)(void*, JsGeomEnt*) = JkDbFreeGeom;
  JkDbFreeGeom = HostFree;
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JfOmMethodFn fn = nullptr;
  ASSERT_EQ(OmMethodGet(kCdClsPart, kOmMethodFiltFwd, &fn), 0);
  EXPECT_EQ(fn, &CdObjFiltFwdMsg);
  ASSERT_EQ(JkDbExit(), 0);

  EXPECT_EQ(JkDbFreeGeom, &HostFree);
  EXPECT_EQ(JkDbSetLineWdth, nullptr);
  EXPECT_EQ(JkDbPntAdd, nullptr);
  EXPECT_EQ(JkDbLblFaceNew, nullptr);
  EXPECT_EQ(JkDbLblPrint, nullptr);
  EXPECT_EQ(JkDbWireEndPnt, nullptr);
  EXPECT_EQ(JgDbObjCalls.partObjName, nullptr);
  EXPECT_EQ(JgDbTargCalls.trav[kDbTargPart][kDbTravGeom], nullptr);
  EXPECT_EQ(JgDbTargCalls.trav[kDbTargAnim][kDbTravWire], nullptr);
  EXPECT_EQ(JgDbDrawTableCalls.tolCrvDsp, nullptr);
  EXPECT_EQ(JgCdLoopOrderCalls.getPedges, nullptr);
  EXPECT_EQ(JgDbCfgCalls.itemCreate, nullptr);
  EXPECT_EQ(OmMethodGet(kCdClsPart, kOmMethodFiltFwd, &fn), 0);
  EXPECT_EQ(fn, nullptr);

  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(JgDbTargCalls.trav[kDbTargPart][kDbTravGeom], &CdPartTravGeom);
  EXPECT_EQ(JgCdLoopOrderCalls.getPedges, &CdLoopGetPedges);
  ASSERT_EQ(OmMethodGet(kCdClsPart, kOmMethodFiltFwd, &fn), 0);
  EXPECT_EQ(fn, &CdObjFiltFwdMsg);
  ASSERT_EQ(JkDbExit(), 0);
  JkDbFreeGeom = savedFree;
}

// What the freer start-up installs releases, kind by kind, called through
// the hook as another library calls it: every block the geometry held is
// gone, the second geometry and refinement pointers are cleared and not
// released, and kinds without a freed geometry (a point, kind 4, none) leave
// the record's pointer as it was.
TEST(DbCbStart, TheInstalledFreerReleasesByKind) {
  JkDbFreeGeom = nullptr;
  ASSERT_EQ(JkDbInit(0, 0), 0);
  ASSERT_NE(JkDbFreeGeom, nullptr);
  const double p0[3] = {0.0, 0.0, 0.0};
  const double p1[3] = {1.0, 2.0, 3.0};
  JsPoint point{1.0, 2.0, 3.0};
  JsRefineGeom refine{};
  struct Case {
    int kind;
    bool frees;  // the first pointer is released and cleared
  };
  const Case cases[] = {{JK_ENT_CURVE, true},     {JK_ENT_CURVE10, true},   {JK_ENT_UVCURVE, true},
                        {JK_ENT_SURF, true},      {JK_ENT_SQ00TO10, true},  {JK_ENT_SQ01TO00, true},
                        {JK_ENT_BLOCK, true},     {JK_ENT_POINT, false},    {4, false},
                        {JK_ENT_NONE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const long live = JkMemTestLiveBlocks();
    JsNurbSurf* srf = nullptr;
    JsGeomEnt g{};
    g.kind = c.kind;
    if (c.kind == JK_ENT_SURF) {
      const JsPlaneDef d{4.0, 2.0, JgIdentMat3};
      ASSERT_EQ(JkNrbMkSrf(0, &d, &srf), 0);
      g.blk = srf;
    } else if (c.kind == JK_ENT_CURVE || c.kind == JK_ENT_CURVE10 || c.kind == JK_ENT_UVCURVE) {
      ASSERT_EQ(MakeLine(p0, p1, 3, &g.crv), 0);
    } else if (c.frees) {
      ASSERT_EQ(JkMemAlloc(24, &g.blk), 0);
    } else {
      g.pnt = &point;
    }
    JsNurbSurf* second = nullptr;
    const JsPlaneDef d{1.0, 1.0, JgIdentMat3};
    ASSERT_EQ(JkNrbMkSrf(0, &d, &second), 0);
    const long withSecond = JkMemTestLiveBlocks();
    g.srf = second;
    g.ref = &refine;
    EXPECT_EQ(JkDbFreeGeom(nullptr, &g), 0);
    EXPECT_EQ(g.srf, nullptr);
    EXPECT_EQ(g.ref, nullptr);
    if (c.frees) {
      EXPECT_EQ(g.blk, nullptr);
    } else {
      EXPECT_EQ(g.pnt, &point);
      EXPECT_EQ(JkMemTestLiveBlocks(), withSecond);
    }
    JkSrfFree(&second);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  JkDbExit();
}

TEST(DbCbStart, TheWireEndRoutineIsInstalled) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(JkDbWireEndPnt, &CdWireEndPnt);
  JkDbExit();
}

TEST(DbCbStart, TheEdgeTestsOfTheLoopOrderAndTheInputsAskTheEdge) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* savedOm = JgOm;
  JgOm = doc;
  auto add = [&](int cls, void* rec, int size) {
    JsOmAddHead h = TestAddHead(rec, static_cast<size_t>(size), OmClassWord(static_cast<uint16_t>(cls), cls == kCdClsEdge ? 7 : 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  };
  // Face 5's loop with one coedge of an open edge.
  JsCdLoop loopRec{};
  loopRec.face = 5;
  loopRec.nextOuter = loopRec.firstInner = loopRec.pedgeGrp = -1;
  const int loop = add(kCdClsLoop, &loopRec, sizeof(loopRec));
  JsObjHandle pe{-1, nullptr, 0};
  ASSERT_EQ(CdPedgeCreate(&pe), 0);
  static_cast<JsCdPedge*>(pe.obj->record)->loop = loop;
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(kCdClsIdxList, 0, &list), 0);
  JsObjHandle l{list, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&l, pe.idx, 1, 2), 0);
  JsCdEdge e{};
  e.pedgeList = list;
  e.pedgeCount = 1;
  const int edge = add(kCdClsEdge, &e, sizeof(e));
  int group = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &group), 0);
  EXPECT_EQ(JgCdLoopOrderCalls.edgeOnePedge(edge), 1);
  EXPECT_EQ(JgCdLoopOrderCalls.edgeChkFace(edge, 5), 1);
  EXPECT_EQ(JgCdLoopOrderCalls.edgeChkFace(edge, 6), 0);
  // An edge of one coedge has the same face on both sides.
  struct Case {
    int obj;
    int status;
    int face0, face1;
  };
  for (const Case c : {Case{edge, 0, 5, 5}, Case{group, 0, -1, -1}, Case{loop, 1, -1, -1}}) {
    JsObjHandle h{c.obj, nullptr, 0};
    int face[2] = {99, 99};
    EXPECT_EQ(JgDbInpPartCalls.edgeGetFace(&h, face), c.status) << c.obj;
    EXPECT_EQ(face[0], c.face0) << c.obj;
    EXPECT_EQ(face[1], c.face1) << c.obj;
  }
  JgOm = savedOm;
  OmDocFree(&doc);
  JkDbExit();
}

TEST(DbCbStart, TheFaceEchoReadsALoopsCurvesIntoItsNode) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* savedOm = JgOm;
  JgOm = doc;
  // A loop of two line coedges, the second running back along the first.
  const double p[4] = {0, 0, 3, 0};
  int line = -1;
  ASSERT_EQ(CdLine2Create(p, nullptr, 0, &line), 0);
  JsObjHandle a{-1, nullptr, 0}, b{-1, nullptr, 0};
  ASSERT_EQ(CdPedgeCreate(&a), 0);
  ASSERT_EQ(CdPedgeCreate(&b), 0);
  int head = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &head), 0);
  for (JsObjHandle* h : {&a, &b}) {
    ASSERT_EQ(OmGrpAdd(head, h->idx), 0);
    ASSERT_EQ(OmUpdHandle(h), 0);
    auto* r = static_cast<JsCdPedge*>(h->obj->record);
    r->geom = line;
    r->domain[1] = 1.0;
    r->edgeDir = static_cast<int8_t>(h == &a ? 1 : -1);
    r->next = h == &a ? b.idx : a.idx;
  }
  JsCdLoop rec{};
  rec.face = rec.nextOuter = rec.firstInner = -1;
  rec.pedgeGrp = head;
  JsOmAddHead add{};
  add.record = &rec;
  add.reqIdx = -1;
  add.size = sizeof(rec);
  add.classWord = OmClassWord(kCdClsLoop, 0);
  int loop = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &add, &loop), 0);
  JsTrmBndNode node{0, 7, 8, nullptr};
  ASSERT_EQ(JgDbFaceEchoCalls.loopInqCrvs(loop, &node), 0);
  EXPECT_EQ(node.ncrv, 2);
  EXPECT_EQ(node.next, 7);
  EXPECT_EQ(node.inner, 8);
  ASSERT_NE(node.crvs, nullptr);
  EXPECT_DOUBLE_EQ(node.crvs[1].cps[0], 3.0);
  for (int j = 0; j < node.ncrv; ++j) JkCrvPurge(&node.crvs[j]);
  JkMemFree(reinterpret_cast<void**>(&node.crvs));
  EXPECT_EQ(JgDbFaceEchoCalls.loopInqCrvs(loop, nullptr), 1);
  JsTrmBndNode none{0, -1, -1, nullptr};
  EXPECT_EQ(JgDbFaceEchoCalls.loopInqCrvs(line, &none), 1);
  EXPECT_EQ(none.ncrv, 0);
  EXPECT_EQ(none.crvs, nullptr);
  JgOm = savedOm;
  OmDocFree(&doc);
  JkDbExit();
}

// A face names its hole through its hole attribute (a hole feature, or a
// hole object and so its feature) and else through the feature that made
// it.
TEST(DbCbStart, AFaceNamesTheHoleFeatureItsHoleAttributeLinks) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* savedOm = JgOm;
  JgOm = doc;
  auto ftr = [](const char* tpl) {
    const JsCdFtrDef d{"F", tpl, 5, kCdFtrKindPlain, 0, 0, 0, kCdFtrRoleNone};
    int idx = -1;
    EXPECT_EQ(CdFtrCreate(&d, &idx), 0);
    return idx;
  };
  const int holeFtr = ftr("FtHoleMain"), plainFtr = ftr("FtExtrude");
  JsObjHandle hole{-1, nullptr, 0};
  ASSERT_EQ(CdHoleCreate(kCdHoleKindPlain, holeFtr, 2, 1, &hole), 0);
  {
    tttest::Table t;
    const tttest::Cube c = tttest::MakeCube(t.get());
    // The hole attribute is a "sat" attribute of owner 7 whose fifth item
    // holds the linked object.
    auto sat = [](int64_t object) {
      const int64_t items[5] = {0, 0, 0, 0, object};
      return JkTtAttrSat(1, items, 7, 1);
    };
    struct Case {
      JsTtAttr* attr;
      int madeBy;  // the face's feature, -1 none
      int want;
    } cases[] = {
        {sat(holeFtr), -1, holeFtr},     // a hole feature
        {sat(hole.idx), -1, holeFtr},    // a hole object: its feature
        {sat(plainFtr), -1, -1},         // a feature that makes no hole
        {sat(999), -1, -1},              // an object that is none
        {nullptr, holeFtr, holeFtr},     // no hole attribute: the feature that made the face
        {nullptr, plainFtr, 0},          // made by a feature that makes no hole
    };
    for (int i = 0; i < 6; ++i) {
      JsFace* fc = tttest::At<JsFace>(tttest::At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[i]);
      if (cases[i].attr) {
        ASSERT_EQ(TtBaseAddAttr(fc, cases[i].attr), 0);
      }
      fc->idx_ftr = cases[i].madeBy;
      EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, c.face[i], 0), cases[i].want) << i;
    }
  }
  JgOm = savedOm;
  OmDocFree(&doc);
  JkDbExit();
}

constexpr int kEntCls = 490;  // an entity that takes the update-path message
int TakesPath(JsObjHandle*, JsObjMsg*) { return 0; }

TEST(DbCbStart, TheSketchPathOfAnInputReadsTheInputsStoredPath) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* savedOm = JgOm;
  JgOm = doc;
  OmMethodSet(kEntCls, kOmMethodUpdPath, TakesPath);
  auto add = [&](int cls, std::vector<int32_t> words) {
    JsOmAddHead head = TestAddHead(words.data(), 4 * words.size(), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->bins[0], &head, &idx), 0);
    return idx;
  };
  const int entity = add(kEntCls, {0, 0});
  const int input = add(kCdClsPpath, {-2, entity, 0});
  int noPath = -1;
  ASSERT_EQ(OmStringCreate("no path", 0, &noPath), 0);
  struct Case {
    int input, status, sketch;
  } cases[] = {{input, 0, entity}, {noPath, 1, -1}};
  for (const Case& k : cases) {
    int sketch = 0;
    EXPECT_EQ(JkInpPrfIdx(k.input, &sketch), k.status) << k.input;
    EXPECT_EQ(sketch, k.sketch) << k.input;
  }
  OmMethodSet(kEntCls, kOmMethodUpdPath, static_cast<JfOmMethodFn>(nullptr));
  JgOm = savedOm;
  OmDocFree(&doc);
  JkDbExit();
}

}  // namespace

// A display index of kind 4 rebuilt on load becomes an empty per-vertex
// record once start-up has filled the triangulation's hook.
TEST_F(DbCb, ADisplayIndexRebuildMakesAnEmptyPerVertexRecord) {
  ASSERT_NE(JkDbTriVtx2Create, nullptr);
  int idx = kCdDispIdxNone;
  ASSERT_EQ(CdDispIdxRevise(nullptr, 4, &idx), 0);
  ASSERT_GE(idx, 1);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->classId, kCdTriVtx2Class);
  EXPECT_EQ(h.obj->revision, kCdTriVtx2Revision);
  int n = 5;
  const float* pts = reinterpret_cast<const float*>(1);
  ASSERT_EQ(CdTriVtx2Inq(&h, nullptr, &n, &pts, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pts, nullptr);
}
