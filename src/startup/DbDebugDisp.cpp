// The debug displays and model adds of points, lines, curves and surfaces
// that start-up installs in the geometry layer, and the current wire and
// point attributes it reads and sets through them.
#include "startup/DbCallbacks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjBackup.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "access/CdVersion.h"
#include "access/JsObjGenAt.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "assembly/CdAlign.h"
#include "assembly/CdComp.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "part/CdTtToBrep.h"
#include "entity/CdAttribute.h"
#include "curve/CdGeom.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "curve/CdPnt3.h"
#include "curvelist/CdPlist.h"
#include "pickget/CdFaceEcho.h"
#include "curve/CdPntList.h"
#include "curve/CdPoint2.h"
#include "entity/CdPoint3.h"
#include "annot/CdDim.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfName.h"
#include "sketch/CdProfTrav.h"
#include "sketch/CdProf3Name.h"
#include "sketch/CdProf3Trav.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "curve/CurveHooks.h"
#include "edit/EditHooks.h"
#include "entity/EntityHooks.h"
#include "input/InputHooks.h"
#include "pick/PickHooks.h"
#include "pickget/PickGetHooks.h"
#include "query/QueryHooks.h"
#include "settings/SettingsHooks.h"
#include "split/SplitHooks.h"
#include "dispdata/DispDataHooks.h"
#include "dispdata/PuInt.h"
#include "table/TableHooks.h"
#include "tess/TessHooks.h"
#include "common/DbLocks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "display/CdVuDispObj.h"
#include "drawtable/CdTrcGeom.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblOps.h"
#include "feature/CdLblPrint.h"
#include "geom/GeomTol.h"
#include "input/JkInpEnt.h"
#include "om/OmBin.h"
#include "part/CdBrepOps.h"
#include "part/CdFaceOps.h"
#include "part/CdEdgeQuery.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "assembly/CdAsmTreeBuild.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdPartAcc.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartHist.h"
#include "part/CdPartName.h"
#include "part/CdPartShell.h"
#include "part/CdPartSlots.h"
#include "part/CdPartState.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdPartUpdSlots.h"
#include "part/CdPartTrav.h"
#include "part/CdPent.h"
#include "part/CdShellOps.h"
#include "part/TtChkReport.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kAppFnFlush = 229;
constexpr int kModelModeDebug = 3;
constexpr double kLineTol = 1e-12;
constexpr int kDbgActive = 0, kDbgPoint = 1, kDbgLine = 4, kDbgCurve = 10, kDbgSurf = 13;

// The debugging tool's slot, when the tool is installed and active.
JfDbgSlot DebugSlot(int slot) {
  if (!JgRemoteDebugger || !JgRemoteDebugger[kDbgActive] || JgRemoteDebugger[kDbgActive](nullptr, 0) == 0) {
    return nullptr;
  }
  return JgRemoteDebugger[slot];
}

// The application's function 229 with 1, when the host gives it; 0 otherwise.
int AppFlush() {
  ApBaseFunc fn = ApBaseGetFunction(ApBase(kAppFnFlush));
  return fn ? ApBaseCast<int(int)>(fn)(1) : 0;
}

// The switches a debug display or model add changes for its call: the model
// mode, undo recording and (curves and points) the display update switch.
class DebugSwitches {
 public:
  explicit DebugSwitches(bool dispUpd) : mode_(JgModelMode), dispUpd_(JgDispUpdOff), setDisp_(dispUpd) {
    JgModelMode = kModelModeDebug;
    if (setDisp_) JgDispUpdOff = 0;
  }
  ~DebugSwitches() {
    JgModelMode = mode_;
    if (setDisp_) JgDispUpdOff = dispUpd_;
  }
  DebugSwitches(const DebugSwitches&) = delete;
  DebugSwitches& operator=(const DebugSwitches&) = delete;

 private:
  int mode_;
  int dispUpd_;
  bool setDisp_;
  UndoOffScope undo_;
};

// A point object of the current point attribute: a 2D point in a
// two-dimensional target, else a point; then added and drawn.
int AddPoint(const double* p) {
  int idx = -1;
  if (CdTargDim() == 2) {
    if (int st = CdPoint2Create(p, &JgCdPntAt, &idx); st != 0) return st;
  } else {
    JsObjHandle h{-1, nullptr, 0};
    if (int st = CdPoint3Create(p, &JgCdPntAt, &h); st != 0) return st;
    idx = h.idx;
  }
  return PuAddToTargetAndDraw(idx);
}

int PntDisp(const double* pnt, int ncoord) {
  if (!pnt || ncoord <= 1) return 0;
  const double p[3] = {pnt[0], pnt[1], ncoord >= 3 ? pnt[2] : 0.0};
  if (JfDbgSlot dbg = DebugSlot(kDbgPoint); dbg && dbg(p, ncoord) == 0) return 0;
  if (CdTargActivate() != 0) return 1;
  int st = 0;
  {
    DebugSwitches sw(true);
    st = AddPoint(p);
    AppFlush();
  }
  return st;
}

int LineDisp(const double* line) {
  if (!line) return DbErrLog(kDbErrNullArg, "JkDbLineDisp");
  if (JfDbgSlot dbg = DebugSlot(kDbgLine); dbg && dbg(line, 0) == 0) return 0;
  if (CdTargActivate() != 0) return 1;
  const double tol = JgTolPoint;
  JgTolPoint = kLineTol;
  int st = 0;
  {
    DebugSwitches sw(false);
    int idx = -1;
    st = CdLine3Create(line, &JgCdWireAt, &idx);
    if (st == 0) st = PuAddToTargetAndDraw(idx);
  }
  JgTolPoint = tol;
  return st;
}

// No model add of curves or surfaces for the active document: 1, logged.
int CrvAdd(const JsNurbCurv*, int*) { return DbErrLog(kDbErrNoService, "DbMdlAddCrv for the active document"); }
int SrfAdd(const JsNurbSurf*, int*) { return DbErrLog(kDbErrNoService, "DbMdlAddSrf"); }

int SetLineCol(unsigned char c) {
  JgCdWireAt.color = c;
  return 0;
}
int SetLineType(unsigned char t) {
  JgCdWireAt.lineType = t;
  return 0;
}
// The width is rounded to the nearest whole value a byte holds; a width
// outside 0 to 255 (or not a number) is held at the nearer end.
int SetLineWdth(double w) {
  const double r = w + 0.5;
  JgCdWireAt.width = r >= 255.0 ? 255 : (r >= 0.0 ? static_cast<uint8_t>(r) : 0);
  return 0;
}
int GetLineCol() { return JgCdWireAt.color; }
int GetLineType() { return JgCdWireAt.lineType; }
double GetLineWdth() { return JgCdWireAt.width; }
int SetPntCol(unsigned char c) {
  JgCdPntAt.color = c;
  return 0;
}
int SetPntType(unsigned char t) {
  JgCdPntAt.lineType = t;
  return 0;
}
int GetPntCol() { return JgCdPntAt.color; }
int GetPntType() { return JgCdPntAt.lineType; }

}  // namespace

int DbMdlAddPnt(const double* point, int* index) {
  if (!point || !index) return DbErrLog(kDbErrNullArg, "DbMdlAddPnt");
  *index = -1;
  try {
    if (CdTargActivate() != 0) return 1;
    DebugSwitches sw(false);
    JsObjHandle h{-1, nullptr, 0};
    if (int st = CdPoint3Create(point, &JgCdPntAt, &h); st != 0) return st;
    return PuAddToTargetAndDraw(h.idx);
  } catch (...) {
    return DbErrCaught("DbMdlAddPnt");
  }
}

int DbDisplayCurve(const JsNurbCurv* crv) {
  if (!crv) return DbErrLog(kDbErrNullArg, "DbDisplayCurve");
  if (JfDbgSlot dbg = DebugSlot(kDbgCurve); dbg && dbg(crv, 0) == 0) return 0;
  if (CdTargActivate() != 0) return 1;
  DebugSwitches sw(true);
  int idx = -1;
  int st = CdNcurvCreate(crv, &JgCdWireAt, &idx);
  if (st == 0) st = PuAddToTargetAndDraw(idx);
  AppFlush();
  return st;
}

int DbDisplaySurf(const JsNurbSurf* srf) {
  if (!srf) return DbErrLog(kDbErrNullArg, "DbDisplaySurf");
  if (JfDbgSlot dbg = DebugSlot(kDbgSurf); dbg && dbg(srf, 0) == 0) return 0;
  try {
    if (!JgTt) {
      JsApplTopTable* tt = nullptr;
      if (JkMemAlloc(sizeof(JsApplTopTable), &tt) != 0) return 1;
      *tt = JsApplTopTable{};
      if (int st = JkTopTabResiz(1, 10, 0, 100, 100, 100, 100, 100, tt); st != 0) {
        JkMemFree(&tt);
        return st;
      }
      JgTt = tt;
    }
    int shape = -1;
    if (int st = JkFirstShp(JgTt, &shape); st != 0) return st;
    // A trimmed face from a whole surface comes with the face makers; no
    // shell is made for a face that cannot be.
    return DbErrLog(kDbErrNoService, "DbDisplaySurf: face");
  } catch (...) {
    return DbErrCaught("DbDisplaySurf");
  }
}

void DbDebugDispFill() {
  DbHookFill(JkDbCrvAdd, CrvAdd);
  DbHookFill(JkDbSrfAdd, SrfAdd);
  DbHookFill(JkDbPntAdd, DbMdlAddPnt);
  DbHookFill(JkDbPntDisp, PntDisp);
  DbHookFill(JkDbCrvDisp, DbDisplayCurve);
  DbHookFill(JkDbLineDisp, LineDisp);
  DbHookFill(JkDbSrfDisp, DbDisplaySurf);
  DbHookFill(JkDbSetLineCol, SetLineCol);
  DbHookFill(JkDbSetLineType, SetLineType);
  DbHookFill(JkDbSetLineWdth, SetLineWdth);
  DbHookFill(JkDbGetLineCol, GetLineCol);
  DbHookFill(JkDbGetLineType, GetLineType);
  DbHookFill(JkDbGetLineWdth, GetLineWdth);
  DbHookFill(JkDbSetPntCol, SetPntCol);
  DbHookFill(JkDbSetPntType, SetPntType);
  DbHookFill(JkDbGetPntCol, GetPntCol);
  DbHookFill(JkDbGetPntType, GetPntType);
  DbHookFill(JkDbFlushDisp, AppFlush);
}
