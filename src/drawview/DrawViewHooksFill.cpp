// The drawing views' fills of the hooks lower folders call.
#include "drawview/DrawViewHooksFill.h"

#include "common/DbHookFill.h"
#include "display/DisplayHooks.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdView3Disp.h"
#include "om/OmMethods.h"

namespace {

// A highlighted object inside a view is drawn by the plain display pass.
int DispLimAdd(JsObjHandle* view) { return CdView3DispLimAdd(view, kOmMethodDisp); }

int IsDefn(int view) {
  JsObjHandle h{view, nullptr, 0};
  return CdV3IsDefn(&h);
}

}  // namespace

void DrawViewHooksFill() {
  DbHookFill(JgCdPickDispCalls.view3DispLimAdd, DispLimAdd);
  DbHookFill(JgCdPickListCalls.v3IsDefn, IsDefn);
}
