// The drawing sheets' fills of the hooks lower folders call.
#include "sheet/SheetHooksFill.h"

#include "access/AccessHooks.h"
#include "assembly/AssemblyHooks.h"
#include "block/BlockHooks.h"
#include "common/DbClasses.h"
#include "common/DbHookFill.h"
#include "display/CdVportCalls.h"
#include "drawview/DrawViewHooks.h"
#include "om/OmMethods.h"
#include "om/OmTypes.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingList.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/CdSymbol.h"
#include "sketch/CdProfMsg.h"

namespace {

// The assemblies' view walk: cb with each drawing view of the sheet's
// views (CdSheetTravView) until it answers non-zero.
struct ViewWalk {
  int (*cb)(JsObjHandle* view, void* user);
  void* user;
};

int ViewWalkCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<ViewWalk*>(msg->arg1);
  if (!h || !h->obj || h->obj->classId != kCdClsView) return 0;
  return w->cb(h, w->user);
}

int TravViews(JsObjHandle* sheet, int (*cb)(JsObjHandle* view, void* user), void* user) {
  if (!cb) return 0;
  ViewWalk w{cb, user};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&w);
  m.arg2 = reinterpret_cast<uintptr_t>(&ViewWalkCb);
  return CdSheetTravView(sheet, &m);
}

// A symbol whose anchor geometry is lost after a view's update.
int SymbolLost(JsObjHandle* sym) { return CdClass123FlagSet(sym, 1); }

}  // namespace

void SheetHooksFill() {
  DbHookFill(JgDbTargCalls.actLyr[kDbTargSheet], CdSheetActLyr);
  DbHookFill(JgDbTargCalls.drawingActiveGet, CdDrawingActiveGet);
  DbHookFill(JgCdVportCalls.drawingViewsDisp, CdDrawingViewsDisp);
  JfDbTargTrav* trav = JgDbTargCalls.trav[kDbTargSheet];
  DbHookFill(trav[kDbTravGeom], CdSheetTravGeom);
  DbHookFill(trav[kDbTravDim], CdSheetTravDim);
  DbHookFill(trav[kDbTravText], CdSheetTravText);
  DbHookFill(trav[kDbTravLyr], CdSheetTravLyr);
  DbHookFill(trav[kDbTravEq], CdSheetTravEq);
  DbHookFill(trav[kDbTravAllEq], CdSheetTravAllEq);
  DbHookFill(JgDbSheetCalls.travView, TravViews);
  DbHookFill(JgDbSheetCalls.chnPick, CdSheetChnPick);
  DbHookFill(JgCdBlankCalls.sheetTrav, CdSheetBlankTrav);
  DbHookFill(JgCdProfCalls.fmtGetSheet, CdDarwingFmtGetSheet);
  DbHookFill(JgCdV3DpndCalls.symFlagSet, SymbolLost);
}
