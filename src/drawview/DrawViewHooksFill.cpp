// The drawing views' fills of the hooks lower folders call.
#include "drawview/DrawViewHooksFill.h"

#include "common/DbHookFill.h"
#include "dimcalc/DmBrkView.h"
#include "display/DisplayHooks.h"
#include "drawview/CdV3Assoc.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdView3Disp.h"
#include "om/OmMethods.h"
#include "pick/PickHooks.h"

namespace {

// A highlighted object inside a view is drawn by the plain display pass.
int DispLimAdd(JsObjHandle* view) { return CdView3DispLimAdd(view, kOmMethodDisp); }

int IsDefn(int view) {
  JsObjHandle h{view, nullptr, 0};
  return CdV3IsDefn(&h);
}

// Whether the view of a dimension has breaks, of either form.
int HasBrk(int* view) {
  if (!view) return 0;
  JsObjHandle h{*view, nullptr, 0};
  return CdV3HasBrk(&h);
}
int OldBrk(int* view) {
  if (!view) return 0;
  JsObjHandle h{*view, nullptr, 0};
  return CdV3OldBrk(&h);
}

// The sheet filters: 77 refuses a view's labels and the geometry it did not
// associate; 78 and 79 pass only the view labels of kind 1, resp. 2.
int ViewFilt(int code, int obj, const JsPickPath* path) {
  switch (code) {
    case 77: return CdFiltViewObjOnSheet(obj, path) && CdV3ChkNotViewObj(obj, path) ? 1 : 0;
    case 78: return CdFiltObjPpathMode1(obj, path);
    case 79: return CdFiltObjPpathMode2(obj, path);
    default: return 1;
  }
}

}  // namespace

void DrawViewHooksFill() {
  DbHookFill(JgCdPickDispCalls.view3DispLimAdd, DispLimAdd);
  DbHookFill(JgCdPickListCalls.v3IsDefn, IsDefn);
  DbHookFill(JgDbFiltViewCalls.viewFilt, ViewFilt);
  DbHookFill(JgDmBrkViewCalls.hasBrk, HasBrk);
  DbHookFill(JgDmBrkViewCalls.oldBrk, OldBrk);
}
