// The drawing sheets' fills of the hooks lower folders call.
#include "sheet/SheetHooksFill.h"

#include "access/AccessHooks.h"
#include "assembly/AssemblyHooks.h"
#include "block/BlockHooks.h"
#include "common/DbClasses.h"
#include "common/DbHookFill.h"
#include "curve/CurveHooks.h"
#include "display/CdVportCalls.h"
#include "om/OmMethods.h"
#include "om/OmTypes.h"
#include "curve/CdVarSubst.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingFormat.h"
#include "sheet/CdDrawingList.h"
#include "sheet/CdDwgDoc.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetTrav.h"
#include "sheet/CdSkipToFtr.h"
#include "sheet/CdSmrtRgn.h"
#include "sheet/CdSymbol.h"
#include "part/CdPartMsgSlots.h"
#include "sketch/CdProfMsg.h"
#include "sketch/SketchHooks.h"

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
// The image symbol an exploded picture becomes: the path shown in box
// {x, y, width, height}.
int ImageSymbol(const char* path, const double box[4], int* index) {
  JsCdSym d{};
  d.kind = kCdSymImage;
  d.u.image.path = const_cast<char*>(path);
  d.u.image.width = static_cast<float>(box[2]);
  d.u.image.height = static_cast<float>(box[3]);
  d.u.image.corner1[0] = box[0];
  d.u.image.corner1[1] = box[1];
  d.u.image.corner2[0] = box[0] + box[2];
  d.u.image.corner2[1] = box[1] + box[3];
  JsObjHandle sym{-1, nullptr, 0};
  const int st = CdSymbolCreate(&d, &sym);
  *index = sym.idx;
  return st;
}

// The removed feature by index, as the object remover names it.
int HistFtrRemovedRename(int index) {
  JsObjHandle h{index, nullptr, 0};
  return CdHistFtrRemovedRename(&h);
}

void SkipToFtrTblClear(int part) { CdSkipToFtrTblClear(part); }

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
  DbHookFill(JgCdCop2Calls.imageSymbolCreate, ImageSymbol);
  DbHookFill(JgCdVarSubstCalls.drawingFormatVarState, CdDrawingFormatVarState);
  DbHookFill(JkDbSmrtRgnSrch, CdSmrtRgnSrch);
  DbHookFill(JgDbObjCalls.histFtrRemovedRename, HistFtrRemovedRename);
  DbHookFill(JgCdPartMsgCalls.skipToFtrTblClear, SkipToFtrTblClear);
  DbHookFill(JgDbObjCalls.dwgObjName, CdDwgObjName);
}
