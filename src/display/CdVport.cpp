// Activating the viewport under a device point and redrawing the viewports
// of the layout the display settings hold.
#include "display/CdVport.h"

#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdVportCalls.h"

JsCdVportCalls JgCdVportCalls = {};

namespace {

constexpr int kVportMax = 12;      // viewport entries of the layout
constexpr int kWatchList = 11;     // entries of the order the watched viewport is looked up in
constexpr int kStateNormal = 1;    // a viewport's state: drawn as usual
constexpr int kStateHilite = 3;    // a viewport's state: highlighted
constexpr int kHostRefresh = 230;  // the host's refresh of its window frame
constexpr int kHostRefreshArg = 2;

// Tells the host to refresh when it can; answers 1 (the change it reports).
int Refresh() {
  if (ApBaseFunc fn = ApBaseGetFunction(ApBase(kHostRefresh))) ApBaseCast<int(int)>(fn)(kHostRefreshArg);
  return 1;
}

void PointCurrentAt(YeDispPubVars* pv, int vport) {
  pv->curVport = vport;
  pv->curView = &pv->vports[vport].view;
}

}  // namespace

int CdVportActivate(int x, int y) {
  try {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv || pv->nVports < 2) return 0;
    const float dev[2] = {static_cast<float>(x), static_cast<float>(y)};
    const int watched = pv->sectionVport;
    bool listed = false;
    if (watched >= 1 && watched < kVportMax) {
      for (int i = 0; i < kWatchList && !listed; ++i) listed = pv->drawOrder[i] == watched;
    }
    if (listed && diPntInVu2(watched, dev)) {
      DiViewport& w = pv->vports[watched];
      if (w.state == kStateHilite) return 0;
      w.state = kStateHilite;
      return Refresh();
    }
    if (diPntInVu(dev)) {
      if (listed && pv->vports[watched].state == kStateHilite) {
        pv->vports[watched].state = kStateNormal;
        return Refresh();
      }
      return 0;
    }
    const int count = pv->nVports < kVportMax ? pv->nVports : kVportMax;
    for (int n = 1; n < count; ++n) {
      if (n == pv->activeVport || !diPntInVu2(n, dev)) continue;
      const int st = diVportBorderSet(n);
      if (st != 0) return st;
      pv->activeVport = n;
      PointCurrentAt(pv, n);
      return Refresh();
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdVportActivate");
    return 0;
  }
}

int CdVportRedraw(int all) {
  try {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!pv) return 0;
    const int active = pv->activeVport >= 0 && pv->activeVport < kVportMax ? pv->activeVport : 0;
    if (JgPrintActive) {
      CdVportRedrawBody(active);
      return 0;
    }
    const float w = pv->winW > 0 ? static_cast<float>(pv->winW) : 1.0f;
    const float h = pv->winH > 0 ? static_cast<float>(pv->winH) : 1.0f;
    for (int i = 0; i < kVportMax; ++i) {
      const int n = pv->drawOrder[i];
      // Numbers past the layout's viewports are unused entries of the order.
      if (n < 0 || n >= kVportMax || n >= pv->nVports || (!all && n != active)) continue;
      DiViewport& vp = pv->vports[n];
      const int32_t* r = vp.view.devRect;
      const uint8_t own = vp.ownView;
      vp.ownView = 0;
      const int st = diSetVuPort(n, static_cast<float>(r[0]) / w, static_cast<float>(r[1]) / h,
                                 static_cast<float>(r[2]) / w, static_cast<float>(r[3]) / h);
      vp.ownView = own;
      if (st != 0) continue;
      CdVportRedrawBody(n);
      diDrawVuBorder(n, 1);
    }
    PointCurrentAt(pv, active);
    return 0;
  } catch (...) {
    DbErrCaught("CdVportRedraw");
    return 0;
  }
}
