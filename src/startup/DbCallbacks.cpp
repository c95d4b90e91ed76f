// Start-up's fills of the library's hooks, in their order: start-up's own
// (the debug displays, the adapters, the label switch), then each
// subsystem's fill function, from its own folder. The hooks whose operations
// do not exist yet stay null (src/README.md, Hooks).
#include "startup/DbCallbacks.h"

#include "access/AccessHooksFill.h"
#include "annot/AnnotHooksFill.h"
#include "annotobj/AnnotObjHooksFill.h"
#include "common/DbHookFill.h"
#include "assembly/AssemblyHooksFill.h"
#include "block/BlockHooksFill.h"
#include "curve/CurveHooksFill.h"
#include "curvelist/CurveListHooksFill.h"
#include "dispdata/DispDataHooksFill.h"
#include "display/DisplayHooksFill.h"
#include "drawtable/DrawTableHooksFill.h"
#include "drawview/DrawViewHooksFill.h"
#include "entity/EntityHooksFill.h"
#include "feature/FeatureHooksFill.h"
#include "input/InputHooksFill.h"
#include "part/PartHooksFill.h"
#include "settings/SettingsHooksFill.h"
#include "sheet/SheetHooksFill.h"
#include "sketch/SketchHooksFill.h"
#include "startup/DbPickTravCalls.h"
#include "table/TableHooksFill.h"
#include "tess/TessHooksFill.h"

void DbInitCb() {
  DbDebugDispFill();
  TableHooksFill();
  DbOwnFill();
  DbLblOn();
  DbPickTravCallsInit();
  AccessHooksFill();
  AnnotHooksFill();
  AnnotObjHooksFill();
  CurveHooksFill();
  DisplayHooksFill();
  DrawTableHooksFill();
  DrawViewHooksFill();
  EntityHooksFill();
  FeatureHooksFill();
  InputHooksFill();
  PartHooksFill();
  CurveListHooksFill();
  SettingsHooksFill();
  SketchHooksFill();
  AssemblyHooksFill();
  TessHooksFill();
  DispDataHooksFill();
  BlockHooksFill();
  SheetHooksFill();
  // The drawing tables build a dimension datum's display through the datum
  // (the two drafting folders do not call each other).
}
