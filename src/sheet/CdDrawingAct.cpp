// The drawing's activation (message 34): arg1 an int, non-zero to
// deactivate; arg5 non-zero keeps the active flag on deactivation.
// Activation loads the page's units, scale, limits switch and next view
// label into the library's state; deactivation keeps the display's view in
// the record. The bin's change counter and the current bin are put back, so
// that switching pages counts as no change.
#include <cstring>

#include "access/ActiveBinKeepScope.h"
#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbDisplaySwitch.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "dimeval/DimUnit.h"
#include "disp/DispPubVars.h"
#include "display/CdTargLimits.h"
#include "display/CdVuPnt.h"
#include "drawtable/CdBomEval.h"
#include "drawview/CdV3VuLim.h"
#include "drawview/JsView3.h"
#include "feature/CdVar.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdWiInput.h"
#include "settings/CdUnit.h"
#include "settings/YeDbVars.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingMsg.h"
#include "sheet/CdDrawingTrav.h"
#include "sheet/CdDrawingViewLbl.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetState.h"

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using Halvern::Tarvo::Db::ActiveSlotScope;
using Halvern::Tarvo::Db::UndoOffScope;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

using R = JsDrawing;
constexpr int kRootSlot = 4;
constexpr int kAppAfterActivate = 159;  // int(): told after a page became active
constexpr int kAppViewsModified = 58;   // int(int): whether the page's views are modified
constexpr int kAppRefresh = 178;        // int(): the host's refresh after a page switch

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return CdDrawingRec(h, 0); }

// The owning sheet's linear unit made current (its variable 6).
int SheetUnit(JsObjHandle* h) {
  int sheet = -1;
  if (CdDrawingGetShtPar(h->idx, &sheet) != 0) return 1;
  uint8_t unit = 0;
  if (CdObjVarGetIdx(sheet, kCdSheetVarUnit, &unit) != 0) return 1;
  return CdCfSetLin(unit);
}

// The owning sheet's active drawing set to this one, in the root bin with
// undo recording off.
void TellSheet(JsObjHandle* h) {
  int sheet = -1;
  if (CdDrawingGetShtPar(h->idx, &sheet) != 0) return;
  ActiveSlotScope root(kRootSlot);
  UndoOffScope undoOff;
  const int32_t self = h->idx;
  CdObjVarSetIdx(sheet, kCdSheetVarActDwg, &self);
}

int Deactivate(JsObjHandle* h, JsObjMsg* msg) {
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  JsMat3 mat = JgIdentMat3;
  double zoom = 1.0;
  if (dv && dv->curView) {
    mat = dv->curView->frame;
    zoom = static_cast<double>(static_cast<float>(dv->curView->size));
  }
  R* r = Rec(h);
  if (msg->arg5 == 0) r->active = 0;
  r->useLim = static_cast<uint8_t>(JgCdLnUseLim);
  // The view is kept only when the drawing could be marked.
  if (OmDocObjTouch(JgOm, Bin(), h) == 0 && (r = Rec(h)) != nullptr) {
    r->viewMat = mat;
    r->zoom = zoom;
  }
  SheetUnit(h);
  CdWiPntActPickSet(nullptr);
  return 0;
}

int Activate(JsObjHandle* h) {
  if (JgOm && JgTargObj) YeDbPriVars::get(JgOm).dwgTargWord = JgTargObj->pathCount;
  R* r = Rec(h);
  r->active = 1;
  JgCdLnUseLim = r->useLim;
  const double scale = r->scale;
  if (SheetUnit(h) == 0) {
    dmUnitSet(JgCfLin.id, JgCfLin.factor, JgCfLin.name, scale);
    JgCfLin.factor *= scale;
  }
  CdV3VuLimReset();
  if (auto* told = Ap::Base::instance()->functionAs<int()>(kAppAfterActivate)) told();
  if (!JgDisplayIsActive) {
    r = Rec(h);
    const double p[3] = {r->origin[0], r->origin[1], 0.0};
    CdWiPntActPickSet(p);
    CdVuPntSet(nullptr);
    if (auto* mod = Ap::Base::instance()->functionAs<int(int)>(kAppViewsModified)) {
      mod(CdDrawingV3IsMod(h));
    }
    if (!JgCdUndoIsActive && !CdFtrGlobalGet() && !CdBomEvalBusyGet())
      if (auto* refresh = Ap::Base::instance()->functionAs<int()>(kAppRefresh)) refresh();
    CdDrawingStateReset(h);
  }
  TellSheet(h);
  // The next view label, advanced.
  r = Rec(h);
  if (!r) return 1;
  JkStrCpy(JgDwgV3SectionLabel, r->label[0], kCdDwgLabelBytes);
  CdView3NextLabel(h, kCdV3TypeSection, JgDwgV3SectionLabel);
  // A rescale kept while the page was not active.
  r = Rec(h);
  if (r && r->rescale) {
    if (CdDrawingScaleApply(h, r->scale) != 0) return 1;
    if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
    if ((r = Rec(h)) != nullptr) r->rescale = 0;
  }
  return 0;
}

}  // namespace

int CdDrawingActivateMsg(JsObjHandle* h, JsObjMsg* msg) {
  JsObjBin* bin = Bin();
  if (!bin) return DbErrLog(kDbErrBadArg, "drawing method 34: no active bin");
  const auto* word = reinterpret_cast<const int32_t*>(msg->arg1);
  const bool off = word && *word != 0;
  const int32_t modified = bin->modified;
  struct Keep {
    JsObjBin* bin;
    int32_t modified;
    ~Keep() { bin->modified = modified; }
  } keepCount{bin, modified};
  ActiveBinKeepScope keepBin;
  if (!JgDisplayIsActive && OmDocObjTouch(JgOm, bin, h) != 0) return 1;
  if (!Rec(h)) return 1;
  return off ? Deactivate(h, msg) : Activate(h);
}
