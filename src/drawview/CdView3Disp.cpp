// The drawing view's display pass (messages 6, 114, 115, 117): the view on
// the view-curve path, its sketches, its geometry and the geometry of its
// projection source while highlighting; and the display limits a view adds
// (its frame grown by 6.0).
#include <cmath>
#include <cstdint>

#include "access/CdErr.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkTime.h"
#include "display/CdDispVisible.h"
#include "display/CdDraw.h"
#include "display/CdSetWireAt.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdView3Disp.h"
#include "drawview/CdView3Draw.h"
#include "drawview/CdView3Msg.h"
#include "drawview/DrawViewHooks.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdLayer.h"
#include "pick/CdPickState.h"
#include "view/CdViewState.h"
#include "drawview/CdV3BBox.h"

namespace {

using R = JsView3;
constexpr int kReportEvery = 30;  // seconds between two reports of a failing sketch group
constexpr int kErrGroup = 21;     // a group that could not be drawn
constexpr double kGrow = 6.0;     // the margin of a view's display limits
constexpr double kDegenerate = 1e-12;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// Starting 30 seconds below zero lets the first failure be reported even when JkTime still returns
// 0.
int gLastProfReport = -kReportEvery;

int Disp(JsObjHandle* h, JsObjMsg* msg) {
  CdViewCurvPush path(h->idx);
  // Works on a copy, so the tests after the sketch pass use the values from entry even if a
  // message handler changes or moves the record.
  const R r = *static_cast<const R*>(h->obj->record);
  if (r.profGrp >= 1) {
    int in = 1;
    // The flag starts at 1, so the sketches are left out only when a sketch is the target and this
    // lookup clears it.
    if (CdTargIsProf() && JgTargObj) OmObjInGrpIdx(JgTargObj->handle.idx, r.profGrp, &in);
    if (in)
      if (const int st = CdView3DispProf(r.profGrp, msg); st != 0) return st;
  }
  const int st = CdView3Draw(h, msg);
  // An interrupted view returns here, so its projection source is not started.
  if (st != 0 || !JgCdActHighLightFlag || r.projSrc < 1) return st;
  JsObjHandle src{r.projSrc, nullptr, 0};
  const R* s = CdView3Rec(&src, 0);
  // A source with another owner is skipped, and st is 0 by now.
  if (!s || s->owner != r.owner) return st;
  return CdView3Draw(&src, msg);
}

// A layer whose state cannot be read counts as not shown.
bool LayerShown(int layer) {
  int frozen = 0, visible = 0;
  return CdLayerFrozenVisible(layer, kCdLyrFvRead, &frozen, &visible) == 0 && !frozen && visible;
}

}  // namespace

int CdView3DispProf(int group, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdView3DispProf");
  if (group < 1) return 0;
  const int st = OmDocGrpMsgIdx(JgOm, Bin(), group, msg);
  // Only the interruption reaches Disp, which then stops before the view itself; after any other
  // failure the view is still drawn.
  if (st == 0 || st == kCdV3DispInterrupted) return st;
  const int now = JkTime();
  // One timer serves all groups: after a report at 100, a failure at 115 is silent even for
  // another group, and one at 130 is reported.
  if (now - gLastProfReport >= kReportEvery) {
    gLastProfReport = now;
    JsObjHandle g{group, nullptr, 0};
    CdErrClassAndIdx(kErrGroup, &g);
  }
  return 0;
}

int CdView3DispMsg(JsObjHandle* h, JsObjMsg* msg) { return CdView3Guarded(h, msg, Disp); }

int CdView3DispLimAdd(JsObjHandle* view, int message) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdView3DispLimAdd");
  if (message != kOmMethodDisp && message != kOmMethodDispEdges) return 0;
  try {
    const R* p = CdView3Rec(view, 0);
    if (!p || CdV3IsDefn(view)) return 0;
    const R r = *p;
    if (!diDispIsVisible(static_cast<int8_t>(r.dispState)) || !LayerShown(r.layer)) return 0;
    double box[4] = {r.lim[0], r.lim[1], r.lim[2], r.lim[3]};
    auto unset = [](const double* b) { return b[0] > b[1] || b[2] > b[3]; };
    auto degenerate = [](const double* b) {
      return std::fabs(b[1] - b[0]) < kDegenerate && std::fabs(b[3] - b[2]) < kDegenerate;
    };
    // Degenerate needs both extents near zero, so a flat box such as 0 to 50 by 7 to 7 is kept.
    if (unset(box) || degenerate(box)) {
      // The box starts inverted, so if the calculation leaves it untouched it still tests as unset
      // and the origin is used.
      double b6[6] = {1, -1, 1, -1, 1, -1};
      CdV3CalcVuBBox(view, b6);
      if (!unset(b6)) {
        box[0] = b6[0], box[1] = b6[1], box[2] = b6[2], box[3] = b6[3];
      } else {
        box[0] = box[1] = r.origin[0];
        box[2] = box[3] = r.origin[1];
      }
    }
    // The margin also gives the origin fallback a size: origin (10, 20) becomes 4 to 16 by 14 to
    // 26.
    box[0] -= kGrow, box[1] += kGrow, box[2] -= kGrow, box[3] += kGrow;
    JsWireAt w = r.lines[kCdV3CatVisible];
    w.color = 2;
    w.lineType = 2;
    w.width = 1;
    const int layer = r.layers[kCdV3CatVisible];
    if (CdSetWireAt) CdSetWireAt(&w, layer == kCdView3LayerFollow ? r.layer : layer);
    CdDispLim2(box, nullptr);  // the pen set above; whether the display drew is no failure
    return 0;
  } catch (...) {
    return DbErrCaught("CdView3DispLimAdd");
  }
}
