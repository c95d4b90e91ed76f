// The drawing's display passes (messages 6, 114, 115, 117): its groups in
// a fixed order (a sketch target draws only the format, the views, the
// profiles and, under a view or drawing, the geometry), a failing group
// reported at most once in 30 seconds; then the paper and limits outlines,
// the grid and the origin mark. The pass the viewport asks of a sheet.
#include <cmath>
#include <cstring>

#include "access/CdErr.h"
#include "access/CdMatrix.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "common/DbMsg.h"
#include "core/JkTime.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAxes.h"
#include "display/CdDispGrid.h"
#include "display/CdDraw.h"
#include "display/CdGroupVbo.h"
#include "display/CdTargLimits.h"
#include "feature/CdVar.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickState.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingMsg.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetState.h"
#include "view/CdViewState.h"

namespace {

using R = JsDrawing;
constexpr int kReportEvery = 30;  // seconds between two reports of a failing group
constexpr int kErrGroup = kDbErrObjClassReport;
constexpr int kDspBufLimit = 28;   // JgDspPtrs: the group-buffer size limit (double)
constexpr int kDspBufSwitch = 30;  // JgDspPtrs: the group-buffer switch (int)
// Slack over the limit before a buffer is dropped: with a limit of 100, a group's buffer goes only
// above 110.
constexpr double kBufSlack = 1.1;
constexpr double kGridSpcUnread = 5.0;
constexpr int kLimitsOnly = 1;  // the display's limit-frame mode that only gathers limits
constexpr int kDrawKindWire = 5;
constexpr int kPlotOutline = 4;  // JgPlotParam: outline the paper while printing
constexpr int kViewClass = 87;
constexpr JsWireAt kPaperAt{15, 0, 1, 0};
constexpr JsWireAt kLimitsAt{15, 1, 1, 0};

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// Starts 30 seconds in the past so that a failure at time 0 is still reported: 0 - (-30) is 30,
// which is not below kReportEvery.
int gLastGroupReport = -kReportEvery;  // JkTime of the last report of a group pass
int gLastTextReport = -kReportEvery;   // and of the text pass

// The time in *last moves only when a report is made, so failures inside the window do not
// lengthen it. The window belongs to the pass and not to one group: a second group that fails 10
// seconds after the first goes unreported.
void Report(int group, int* last) {
  const int now = JkTime();
  if (now - *last < kReportEvery) return;
  *last = now;
  JsObjHandle g{group, nullptr, 0};
  CdErrClassAndIdx(kErrGroup, &g);
}

// On every way out: the feature flag raised and the highlight level put back.
struct PassEnd {
  // The level is taken when the object is made, so it has to be constructed before anything in the
  // pass can change it.
  int level = JgCdActHighLightLvl;
  ~PassEnd() {
    CdFtrGlobalFlagSet(1);
    JgCdActHighLightLvl = level;
  }
};

// Raises the hatch flag for one scope. The destructor lowers it to 0 on an early return as well,
// so the groups drawn after the hatches never see it raised.
struct HatchPass {
  YeDispPubVars* dv;
  explicit HatchPass(YeDispPubVars* v) : dv(v) { dv->hatchPass = 1; }
  ~HatchPass() { dv->hatchPass = 0; }
};

// Sends the message to the groups in drawing order. A sketch target takes the short branch and
// returns from it, so the buffer check, the hatch and text passes and the extra object belong to
// the full drawing only.
int Groups(const R& r, JsObjMsg* msg) {
  if (CdTargIsProf()) {
    for (int g : {r.blockGrp, r.borderGrp, r.viewGrp})
      if (const int st = CdDrawingGrpDisp(g, msg); st != 0) return st;
    const int parent = CdTargParentKlass();
    if (parent == kViewClass || parent == kCdDrawingClass)
      if (const int st = CdDrawingGrpDisp(r.geomGrp, msg); st != 0) return st;
    return CdDrawingGrpDisp(r.profGrp, msg);
  }
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  // The views are sent directly and their answer is dropped, so a failing view neither stops the
  // pass nor is reported here.
  if (r.viewGrp >= 1) OmDocGrpMsgIdx(JgOm, Bin(), r.viewGrp, msg);
  // Has to come before the geometry group is drawn, since it can delete the buffer of that same
  // group.
  CdDrawingBufCheck(r.geomGrp);
  if (const int st = CdDrawingGrpDisp(r.geomGrp, msg); st != 0) return st;
  {
    HatchPass hatch(dv);
    if (const int st = CdDrawingGrpDisp(r.hatchGrp, msg); st != 0) return st;
  }
  // The text group gets the message here like its neighbours and once more below with the textPass
  // flag raised.
  for (int g : {r.symGrp, r.dimGrp, r.grp2d, r.tblGrp, r.textGrp})
    if (const int st = CdDrawingGrpDisp(g, msg); st != 0) return st;
  if (const int st = CdDrawingTextGrpDisp(r.textGrp, msg); st != 0) return st;
  // Only -1 from the extra object ends the pass; its other answers are ignored.
  if (r.extra >= 1 && OmDocObjMsgIdx(JgOm, Bin(), r.extra, msg) == -1) return -1;
  // The borders, blocks and profiles are drawn with the feature flag lowered. It is not raised
  // again in this function: the caller's PassEnd does that on every way out.
  CdFtrGlobalFlagSet(0);
  for (int g : {r.borderGrp, r.blockGrp, r.profGrp})
    if (const int st = CdDrawingGrpDisp(g, msg); st != 0) return st;
  return 0;
}

// Draws the sheet's grid over the drawing's paper. A drawing without a readable parent sheet, a
// limitFrameMode other than 0, style 0 or a sketch target gives no grid, and none of these counts
// as an error.
void Grid(JsObjHandle* h, const R& r) {
  int sheet = -1;
  if (CdDrawingGetShtPar(h->idx, &sheet) != 0 || YeDispPubVars::get(nullptr)->limitFrameMode != 0) return;
  JsObjHandle s{sheet, nullptr, 0};
  int style = 0;
  if (CdSheetShowGrid(&s, &style) != 0) return;
  double spacing = kGridSpcUnread;
  // The default is set again after a failed read, so the spacing is 5.0 whatever the read left in
  // the variable.
  if (CdObjVarGetIdx(sheet, kCdSheetVarGridSpc, &spacing) != 0) spacing = kGridSpcUnread;
  if (style == 0 || CdTargIsProf()) return;
  CdDrawingGridDraw(r.paper, style, spacing);
}

}  // namespace

void CdDrawingBufCheck(int geom) {
  const auto* on = static_cast<const int*>(JgDspPtrs[kDspBufSwitch]);
  const auto* limit = static_cast<const double*>(JgDspPtrs[kDspBufLimit]);
  // The table entries may be null, so both pointers are tested. A switch of 0 or a group index
  // below 1 also leaves the buffer alone.
  if (!on || !*on || !limit || geom < 1) return;
  if (CdDispBufGetValue(geom) > kBufSlack * *limit) CdGroupVboDelete(geom);
}

void CdDrawingOutlines(const double paper[4], const double lim[4], int showLim, const JsWireAt* limAt) {
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  // Printing has its own rule: the paper outline depends on the plot parameter alone, and the
  // limits are not drawn even when showLim is set.
  if (JgPrintActive) {
    if (JgPlotParam[kPlotOutline] != 0) CdDispLim2(paper, &kPaperAt);
    return;
  }
  if (JgCdDrawBorder && dv->limitFrameMode != kLimitsOnly && dv->drawKind != kDrawKindWire) {
    // paperFrame is raised around this single call, so the limits outline below is drawn without
    // it.
    dv->paperFrame = 1;
    CdDispLim2(paper, &kPaperAt);
    dv->paperFrame = 0;
  }
  if (showLim) CdDispLim2(lim, limAt ? limAt : &kLimitsAt);
}

void CdDrawingGridDraw(const double paper[4], int style, double spacing) {
  if (JgCdDrawBorder) {
    // The two middle values change places for the grid call: a paper of {0, 420, 0, 297} is passed
    // as {0, 0, 420, 297}.
    const double box[4] = {paper[0], paper[2], paper[1], paper[3]};
    CdDispGridDraw2(box, style, spacing);
  } else {
    CdDispGridDraw(style, spacing);
  }
}

void CdDrawingOriginMark(const double origin[2], int (*mark)()) {
  // An origin within the point tolerance on both axes needs no matrix, and the mark is drawn
  // directly.
  if (std::fabs(origin[0]) > JgTolPoint || std::fabs(origin[1]) > JgTolPoint) {
    JsMat3 m = JgIdentMat3;
    m.m[0][3] = origin[0];
    m.m[1][3] = origin[1];
    // The matrix began as a copy of the identity, so its ident flag has to be cleared once the
    // shift is in the last column.
    m.ident = 0;
    // When the push fails the mark is left out, and there is nothing to pop.
    if (CdPushMat(&m) != 0) return;
    mark();
    CdPopMat();
    return;
  }
  mark();
}

int CdDrawingGrpDisp(int group, JsObjMsg* msg) {
  // A failure is reported but answered with 0, so one bad group does not keep the following ones
  // from being drawn.
  if (CdDispObjMsg(group, msg) != 0) Report(group, &gLastGroupReport);
  return 0;
}

int CdDrawingTextGrpDisp(int group, JsObjMsg* msg) {
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  // Puts back the value textPass had on entry rather than 0, so a pass that runs inside another
  // leaves the outer one's flag as it was.
  struct TextPass {
    YeDispPubVars* dv;
    uint8_t saved;
    ~TextPass() { dv->textPass = saved; }
  } pass{dv, dv->textPass};
  dv->textPass = 1;
  const int st = group >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), group, msg) : 0;
  // -1 goes up to the caller and ends the whole pass; other non-zero answers are reported at most
  // once per window and swallowed.
  if (st == -1) return -1;
  if (st != 0) Report(group, &gLastTextReport);
  return 0;
}

int CdDrawingDispMsg(JsObjHandle* h, JsObjMsg* msg) {
  CdViewCurvPush path(h->idx);
  // Built before the highlight test, so the feature flag is raised even when nothing is drawn.
  PassEnd end;
  if (JgCdActHighLightFlag || JgCdActHighLightLvl) return 0;
  const int linked = h->obj->linkIdx;
  // The linked object is drawn first. The comparison with the drawing's own index keeps a drawing
  // linked to itself from sending the message to itself without end.
  if (linked >= 1 && linked != h->idx) OmDocObjMsgIdx(JgOm, Bin(), linked, msg);
  // Works on a copy of the record, so the values used after the group messages do not depend on a
  // pointer held across them.
  const R r = *CdDrawingRec(h, 0);
  if (const int st = Groups(r, msg); st != 0) return st;
  CdDrawingOutlines(r.paper, r.lim, JgCdLnUseLim, nullptr);
  Grid(h, r);
  CdDrawingOriginMark(r.origin, CdDispSysLabelDrawDefault);
  return 0;
}

int CdDrawingViewsDisp(JsObjHandle* sheet, int) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdDrawingViewsDisp");
  try {
    if (!CdSheetRec(sheet, 1)) return 1;
    int32_t active = -1;
    // A sheet without an active drawing is not an error: nothing is drawn and the answer is 0.
    if (CdObjVarGet(sheet, kCdSheetVarActDwg, &active) != 0 || active < 1) return 0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDisp);
    return OmDocObjMsgIdx(JgOm, Bin(), active, &m);
  } catch (...) {
    return DbErrCaught("CdDrawingViewsDisp");
  }
}
