// The sheet's display passes (messages 6, 114, 115, 117): the sheet on the
// view-curve path, its wire attribute in force; a sheet without drawings
// draws its views, its groups in a fixed order (a failing group reported
// at most once in 30 seconds), its echo, frame mark, paper and limits boxes
// and grid; a sheet with drawings hands the pass to its active drawing.
#include <initializer_list>

#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAxes.h"
#include "display/CdDraw.h"
#include "display/CdSetWireAt.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "pick/CdPickState.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingMsg.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetMsg.h"
#include "view/CdViewState.h"

namespace {

using R = JsSheet;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

int Obj(int idx, JsObjMsg* msg) { return idx >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), idx, msg) : 0; }

int FrameMark() { return CdDispSysLabelDraw(reinterpret_cast<const unsigned char*>(&JgCdFrameAt), 0, nullptr); }

int Own(const R& r, JsObjMsg* msg) {
  if (r.viewGrp >= 1)
    if (const int st = OmDocGrpMsgIdx(JgOm, Bin(), r.viewGrp, msg); st != 0) return st;
  CdDrawingBufCheck(r.geomGrp);
  for (int g : {r.geomGrp, r.net, r.hatchGrp, r.symGrp, r.dimGrp, r.grpGrp}) CdSheetDispGrp(g, msg);
  if (Obj(r.echo, msg) == 0)
    for (int g : {r.tblGrp, r.textGrp}) CdSheetDispGrp(g, msg);
  CdDrawingOriginMark(r.gridOrg, FrameMark);
  CdDrawingOutlines(r.ext, r.lim, r.useLim, &JgCdLimAt);
  if (r.gridStyle != 0 && !CdTargIsProf() && YeDispPubVars::get(nullptr)->limitFrameMode == 0)
    CdDrawingGridDraw(r.ext, r.gridStyle, r.gridSpc);
  return 0;
}

}  // namespace

int CdSheetDispGrp(int group, JsObjMsg* msg) { return CdDrawingGrpDisp(group, msg); }

int CdSheetDispMsg(JsObjHandle* h, JsObjMsg* msg) {
  CdViewCurvPush path(h->idx);
  if (JgCdActHighLightFlag || JgCdActHighLightLvl) return 0;
  const R r = *CdSheetRec(h, 0);
  JsWireAt at{r.wire[0], r.wire[1], r.wire[2], r.wireKept};
  if (CdSetWireAt) CdSetWireAt(&at, r.layerNum);
  const int linked = h->obj->linkIdx;
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
  if (r.activeDwg < 1) return Own(r, msg);
  if (const int st = Obj(r.activeDwg, msg); st != 0) return st;
  CdSheetDispGrp(r.net, msg);
  return Obj(r.echo, msg);
}
