// The picking of faces: message 25 through the display object of their
// isolines with the quick-pick filter and the face's edges, and the ray pick
// against the trimmed surface.
#include <cmath>
#include <memory>

#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdDispState.h"
#include "display/CdObjDisp.h"
#include "display/CdTargLimits.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdFaceDisp.h"
#include "part/CdFaceDispInt.h"
#include "part/CdFaceEdgeInt.h"
#include "part/CdFaceOps.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

using namespace Halvern::Tarvo::Db::FaceDisp;

namespace {

using R = JsCdFace;
constexpr int8_t kModeEref = -2;  // 254: a blanking that picking may pass
constexpr int kPickTable = 2;     // the pick record's table of pickable classes
constexpr int kFilterAny = 0;     // JgQuickPickIdx: every face
constexpr int kFilterHole = 4;    // faces of hole features without a feature index
constexpr int kFilterFtr = 5;     // faces with a feature index
constexpr int kRayAlways = 1;     // JgPickRay
constexpr int kRayShaded = 2;

// A blanked face is passed over: always while an Eref is drawn, else unless
// it is in mode 254 or blanked objects may be picked.
bool Blanked(const R& r) { return r.mode < 0 && (JgCdErefDisp || (r.mode != kModeEref && !JgPickBlanked)); }

bool TakesFaces(const JsPickRec* rec) {
  const uint8_t* t = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  return t && t[kCdFaceClass];
}

// The quick-pick filter on a picked face.
bool FilterAccepts(JsObjHandle* h, const R& r) {
  switch (JgQuickPickIdx) {
    case kFilterAny: return true;
    case kFilterHole: {
      if (r.ft_indx != 0) return false;
      int ftr = -1;
      return CdFaceInqHoleFtr(h->idx, &ftr) == 0 && ftr >= 1;
    }
    case kFilterFtr: return r.ft_indx != 0;
    default: return false;
  }
}

bool AreaPick(const YeDispPubVars* pv) { return pv && (pv->pickMode == 1 || pv->pickMode == 2); }
// The counters moved alike since c0, c1: something was taken.
bool CountersMoved(const YeDispPubVars* pv, int c0, int c1) {
  const int d0 = pv->pickCount[0] - c0, d1 = pv->pickCount[1] - c1;
  return d0 > 0 && d0 == d1;
}

// Message 25.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "face method 25");
  R r = *Face(h);
  if (Blanked(r)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const bool area = AreaPick(pv);
  if (!area) {
    JsCdFaceDispState st{};
    if (State(&st) != 0) return 0;
    const bool ray = (JgPickRay == kRayAlways && JgCdDispAllSubObj) || (JgPickRay == kRayShaded && st.shades);
    if (!st.forcePick && !ray) return 0;
  }
  if (CdFaceIsoBuild(h) != 0) return 0;
  if (OmUpdHandle(h) != 0) return 1;
  r = *Face(h);
  const int c0 = pv->pickCount[0], c1 = pv->pickCount[1];
  std::unique_ptr<JcPickPathEntry> entry;
  if (!JgCdErefDisp) {
    entry = std::make_unique<JcPickPathEntry>(rec, h->idx, c0, c1);
    if (!entry->ok()) return 1;
  }
  const bool faces = TakesFaces(rec);
  int answer = r.idx_disp >= 1 ? OmDocObjMsgIdx(JgOm, JgOm->activeBin, r.idx_disp, msg) : 0;
  int result = 0;
  if (answer == kCdFacePicked) {
    if (FilterAccepts(h, r)) CdPickObjOrFtr(h, msg, rec, &result, nullptr);
  } else if (area && faces && CountersMoved(pv, c0, c1)) {
    CdPickObjOrFtr(h, msg, rec, &result, nullptr);
  }
  if (JgCdDispAllSubObj && r.idx_first_loop >= 1) {
    const int e0 = pv->pickCount[0], e1 = pv->pickCount[1];
    answer = OmDocObjMsgIdx(JgOm, JgOm->activeBin, r.idx_first_loop, msg);
    const bool edgeHit = (answer == kCdFacePicked && faces) || (area && CountersMoved(pv, e0, e1));
    if (edgeHit && rec->test && OmUpdHandle(h) == 0) rec->test(h, msg);
  }
  return 0;
}

}  // namespace

int CdFaceRayPick(JsObjHandle* h, void* pickState) {
  auto* rec = static_cast<JsPickRec*>(pickState);
  if (!h || !rec) return DbErrLog(kDbErrNullArg, "CdFaceRayPick");
  try {
    const R* p = Face(h);
    if (!p) return DbErrLog(kDbErrBadArg, "CdFaceRayPick: not a face");
    if (Blanked(*p)) return 0;
    double dir[3];
    if (CdTargViewDir(dir) != 0) return 0;
    JsNurbSurf* srf = nullptr;
    if (CdFaceInqTrmNrb(h->idx, &srf) != 0 || !srf) return 0;
    float wld[3] = {0, 0, 0};
    int answer = 0;
    if (diDevToWld(static_cast<int>(rec->devPnt[0]), static_cast<int>(rec->devPnt[1]), wld) == 0) {
      const JsPoint from{wld[0], wld[1], wld[2]};
      const JsPoint along{dir[0], dir[1], dir[2]};
      JsPoint2 uv{};
      JsPoint hit{};
      if (JkPntOnSrf(srf, &from, &along, JgTolPoint, &uv, &hit) == 0 && rec->test) {
        rec->pnt[0] = hit.x;
        rec->pnt[1] = hit.y;
        rec->pnt[2] = hit.z;
        rec->par[0] = static_cast<float>(uv.u);
        rec->par[1] = static_cast<float>(uv.v);
        rec->pntSet = 1;
        JsObjMsg m;
        JsObjMsgInit(&m, kOmMethodPick);
        m.arg1 = reinterpret_cast<uintptr_t>(rec);
        answer = rec->test(h, &m);
      }
    }
    JkSrfFree(&srf);
    return answer;
  } catch (...) {
    return DbErrCaught("CdFaceRayPick");
  }
}

void CdFacePickSetup(int cls) {
  using Halvern::Tarvo::Db::FaceEdge::Guarded;
  OmMethodSet(cls, kOmMethodPick, Guarded<R, Pick>);
}
