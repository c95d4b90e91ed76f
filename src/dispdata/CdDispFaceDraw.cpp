// The drawing and picking of a display face, used when its shape passes the
// message on, and its hand-over to the shape's vertex-buffer set.
#include <vector>

#include "access/IntScope.h"
#include "common/DbClasses.h"
#include "disp/DispGlobals.h"
#include "disp/DispSetup.h"
#include "disp/DispShader.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "dispdata/CdDispFace.h"
#include "display/CdShdEchoSkip.h"
#include "dispdata/DispDataInt.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispMode.h"
#include "display/CdDispRndr.h"
#include "display/CdDispVisible.h"
#include "display/CdObjDisp.h"
#include "display/CdSetWireAt.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdDispFace;
constexpr int kCls = kCdClsDispFace;
constexpr int kRenderWire = 1, kRenderHidden = 3;  // render modes that draw no display faces
constexpr int kContextShaded = 1;
constexpr int kContextNoAnalysis1 = 3, kContextNoAnalysis2 = 4;
constexpr int kStyleAnalysis = 6;
constexpr int kPhaseFaces = 1, kPhaseEdges = 2;
constexpr int kCompRenderTrans = 9;  // the component render mode of the transparent shell
constexpr int kTranspByte = 3;       // the transparency among the surface attribute's property bytes
constexpr int kDrawKindNoBox = 8;    // the pick pass whose objects skip the box test
constexpr int kEdgeMode1 = 1, kEdgeMode3 = 3;
constexpr int kModeFacetEdges = 8;  // the display mode the shaded edges are drawn in
constexpr char kTexName[] = "DispTexture";

int File() { return Bin() ? Bin()->id : 0; }

// What a face drawn highlighted from the pick list changes for the length of
// its draw; put back on every exit.
class HiliteScope {
 public:
  explicit HiliteScope(bool on) : on_(on), lvl_(JgCdActHighLightLvl), all_(JgCdDispAllSubObj) {
    if (!on_) return;
    ++JgCdActHighLightLvl;
    JgCdDispAllSubObj = 1;
  }
  ~HiliteScope() {
    if (!on_) return;
    JgCdActHighLightLvl = lvl_;
    JgCdDispAllSubObj = all_;
  }
  HiliteScope(const HiliteScope&) = delete;
  HiliteScope& operator=(const HiliteScope&) = delete;

 private:
  bool on_;
  int lvl_, all_;
};

// The analysis shader for the length of a draw.
class AnalysisScope {
 public:
  explicit AnalysisScope(bool on) : on_(on) {
    if (on_) diShdrAnalysisOn();
  }
  ~AnalysisScope() {
    if (on_) diShaderOff();
  }
  AnalysisScope(const AnalysisScope&) = delete;
  AnalysisScope& operator=(const AnalysisScope&) = delete;

 private:
  bool on_;
};

void SetWire(const JsWireAt& at, int layer) {
  if (CdSetWireAt) CdSetWireAt(&at, layer);
}

int Strips(YeDispPubVars* pv, int idx, const DiTripRec& trip) {
  return pv->fn.trip ? pv->fn.trip(File(), idx, &trip) : 0;
}

bool ShadedEdges(const YeDispPubVars* pv) {
  const bool section =
      DynSection::isEnabled() && (pv->dynSection.edgeMode == kEdgeMode1 || pv->dynSection.edgeMode == kEdgeMode3);
  return JgCdDispAllSubObj || JgShadeEdgeDisp || section || pv->edgeSwitch;
}

// Messages 6 and 114 to 117.
int Draw(JsObjHandle* h, JsObjMsg*) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec<R>(h);
  if (CdDispRndrIs(kRenderWire) || CdDispRndrIs(kRenderHidden)) return 0;
  if (diDispSkip(h->idx, static_cast<int8_t>(r.wire.last))) return 0;
  HiliteScope hilite(pv->skipFilter && CdPickListRecordObj(h->idx) != 0);
  if (pv->drawContext == kContextShaded && !DynSection::isEnabled()) diDrawSetupCullNone();
  AnalysisScope analysis(pv->renderStyle == kStyleAnalysis && pv->drawContext != kContextNoAnalysis1 &&
                         pv->drawContext != kContextNoAnalysis2);
  SetWire(r.wire, r.layer);
  std::vector<int32_t> strips;
  DiTripRec trip{};
  if (pv->drawPhase == kPhaseFaces && pv->drawContext == kContextShaded) {
    if (diVBOFaceDB_Draw(File(), h->idx) != 0) return 0;
    if (TripBuild(h, &trip, &strips) != 0) return 0;
    JsSurfAt at = r.surf;
    if (pv->compRender && JgCdCompRender == kCompRenderTrans)
      at.prop[kTranspByte] = JgCdTransShellSurfAt.prop[kTranspByte];
    CdDispAtFromObj(&at, nullptr);
    Strips(pv, h->idx, trip);
    return 0;
  }
  if (pv->drawPhase == kPhaseEdges && ShadedEdges(pv)) {
    JsWireAt at = r.wire;
    CdShadeEdgeAt(&at);
    SetWire(at, r.layer);
    if (TripBuild(h, &trip, &strips) != 0) return 0;
    if (diDispIsHilite()) trip.head |= 1;
    const int mode = CdDispModeGet();
    CdDispModeSet(kModeFacetEdges, 1, 2);
    Strips(pv, h->idx, trip);
    CdDispModeSet(mode, 1, 2);
  }
  return 0;
}

// Messages 25 and 40: the box against the pick region, then the strips
// drawn in the pick pass; a hit (the vertex number) takes the point on the
// edge it ends when the pick asks for a point.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDispFace method 25");
  if (!TableHas(rec, kTravTable, kCls)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec<R>(h);
  if (pv->drawKind != kDrawKindNoBox) {
    const float lo[3] = {static_cast<float>(r.box[0]), static_cast<float>(r.box[2]), static_cast<float>(r.box[4])};
    const float hi[3] = {static_cast<float>(r.box[1]), static_cast<float>(r.box[3]), static_cast<float>(r.box[5])};
    if (diBoxCheck(lo, hi) == 1) return 0;
  }
  std::vector<int32_t> strips;
  DiTripRec trip{};
  if (TripBuild(h, &trip, &strips) != 0) return 0;
  auto inner = [&]() {
    const int hit = Strips(pv, h->idx, trip);
    if (hit == 0) return 0;
    const int prev = pv->pickPrevVtx;
    if (rec->wantPnt && hit >= 1 && hit <= trip.nVtx && prev >= 1 && prev <= trip.nVtx) {
      const float* a = trip.vtx + 3 * (prev - 1);
      const float* b = trip.vtx + 3 * (hit - 1);
      const double p0[3] = {a[0], a[1], a[2]}, p1[3] = {b[0], b[1], b[2]};
      CdPickPntOnLine(p0, p1, rec);
    }
    return kNotHandled;
  };
  return PickLevel(h, rec, kCls, r.wire.last, inner, [&]() { return PickCall(h, msg, rec); });
}

}  // namespace

int CdDispFaceVBOAddFace(JsObjHandle* face, JsObjMsg* visit) {
  if (!face || !visit) return DbErrLog(kDbErrNullArg, "CdDispFaceVBOAddFace");
  try {
    if (OmUpdHandle(face) != 0) return 0;
    const R* p = Of<R>(face, kCls);
    if (!p) return 0;
    const R r = *p;
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (!diDispIsVisible(static_cast<int8_t>(r.wire.last))) return 0;
    if (pv && pv->edgeSwitch && !pv->faceSwitch) return 0;
    if (CdShdEchoSkipDisp(face->idx)) return 0;
    std::vector<int32_t> strips;
    DiTripRec trip{};
    if (TripBuild(face, &trip, &strips) != 0) return 1;
    const int tex = r.texture > 0 ? r.texture : -1;
    char name[128] = {};
    std::memcpy(name, kTexName, sizeof(kTexName));
    diVBOBrepFace_Add(static_cast<int>(visit->arg1), tex, tex, -1, name, &trip);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispFaceVBOAddFace");
  }
}

void CdDispFaceDrawSetup() {
  for (int m : kDrawMethods) OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodFindName, Guarded<R, Pick>);
}
