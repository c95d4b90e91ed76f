// The drawing sheets' fills of the hooks lower folders call.
#include "sheet/SheetHooksFill.h"

#include "access/AccessHooks.h"
#include "common/DbHookFill.h"
#include "display/CdVportCalls.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"

void SheetHooksFill() {
  DbHookFill(JgDbTargCalls.actLyr[kDbTargSheet], CdSheetActLyr);
  DbHookFill(JgDbTargCalls.drawingActiveGet, CdDrawingActiveGet);
  DbHookFill(JgCdVportCalls.drawingViewsDisp, CdDrawingViewsDisp);
}
