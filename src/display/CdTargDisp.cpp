// The display of the active target.
#include "display/CdTargDisp.h"

#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "access/UndoOffScope.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "disp/DispVbo.h"
#include "display/CdDraw.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kVarLights = 190;

// Net message 101 with undo recording off to the target (drawing: to a
// sheet target's active drawing) when it is ready; then the active bin's
// vertex buffers go and the display is redrawn.
void ZeroNet(bool drawing) {
  {
    // Lives only in this inner block, so its scope has ended before the buffers are cleared and
    // the display redrawn.
    UndoOffScope off;
    if (CdTargAct() == 0) {
      JsObjHandle to = JgTargObj->handle;
      // A drawing send needs a sheet target, an installed lookup and a returned index of at least
      // 1. When one of these fails only the message is skipped; the clearing and redraw below
      // still run.
      bool send = !drawing;
      if (drawing && JgTargObj->cls == kCdClsSheet && JgDbTargCalls.drawingActiveGet) {
        // The lookup reads the sheet and writes its answer into to, so a copy keeps input and
        // output apart.
        JsObjHandle sheet = to;
        send = JgDbTargCalls.drawingActiveGet(&sheet, &to) == 0 && to.idx >= 1;
      }
      if (send) {
        JsObjMsg m;
        ObjMsgMake(&m, kOmMethodZeroDisp, nullptr, nullptr);
        OmDocNetMsg(JgOm, ObjActiveBin(), &to, &m);
      }
    }
  }
  JsObjBin* bin = ObjActiveBin();
  if (bin) diVBOClearFile(bin->name);
  CdDispRedraw();
}
}  // namespace

int CdTargDelTemp() {
  try {
    if (CdTargActivate2() != 0) return 0;
    JsObjHandle target = JgTargObj->handle;
    // A failed message returns before the redraw.
    if (ObjMsgSendOp(&target, kOmMethodDelTemp, nullptr, nullptr, "CdTargDelTemp") != 0) return 1;
    CdDispRedraw();
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargDelTemp");
  }
}

void CdTargZeroDisp() {
  try {
    ZeroNet(false);
  } catch (...) {
    DbErrCaught("CdTargZeroDisp");
  }
}

void CdShtActRegen() {
  try {
    ZeroNet(true);
  } catch (...) {
    DbErrCaught("CdShtActRegen");
  }
}

int CdTargDelLites() {
  try {
    // Unlike in CdTargDelTemp, a target that cannot be made ready is an error here.
    if (CdTargBin() != 0) return 1;
    JsObjHandle target = JgTargObj->handle;
    int32_t group = -1;
    const int st = CdObjVarGet(&target, kVarLights, &group);
    if (st != 0) return st;
    // The group leaves the display before its objects are deleted; the deletion then takes the
    // index by address and may change it.
    CdEraseGrpIdx(group);
    const int del = OmDocNetDelIdx(JgOm, ObjActiveBin(), &group, 0);
    // Runs even when the deletion failed; the caller still gets the deletion's status.
    CdObjVarSet(&target, kVarLights, &group);
    return del;
  } catch (...) {
    return DbErrCaught("CdTargDelLites");
  }
}
