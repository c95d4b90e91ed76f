// The drawing and picking of a display shape: its own vertex-buffer sets of
// faces and edges, built on the first draw that finds none, or its members
// drawn one by one; the pick of its face and edge groups.
#include <cstdint>

#include "access/IntScope.h"
#include "common/DbClasses.h"
#include "core/JkEsc.h"
#include "disp/DispGlobals.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "dispdata/CdDispEdge.h"
#include "dispdata/CdDispFace.h"
#include "dispdata/CdDispShape.h"
#include "display/CdShdEchoSkip.h"
#include "dispdata/DispDataInt.h"
#include "display/CdDispState.h"
#include "display/CdDispVisible.h"
#include "display/CdShdEchoFade.h"
#include "display/CdDrawPasses.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "pick/CdPickState.h"
#include "settings/DbPartDispSettings.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdDispShape;
constexpr int kCls = kCdClsDispShape;
constexpr int kDrawKindWire = 5;                               // the forced-wireframe pass
constexpr int kContextShaded = 1;                              // the shaded faces
constexpr int kContextFade = 7;                                // fade shells
constexpr int kContextGeomShdr1 = 13, kContextGeomShdr2 = 14;  // need the geometry shader
constexpr int kOutputNoVbo = 5;
constexpr int kAnalysisNoVbo = 9;
constexpr int kPhaseFaces = 1, kPhaseEdges = 2;
constexpr int kSmallSphere = 1;   // the small-object measure of a sphere radius
constexpr int kStyleNoFaces = 4;  // render style that, in component render mode 0, draws no faces

// Step 1: whether the shape is drawn at all.
bool Shown(JsObjHandle* h, const R& r, const YeDispPubVars* pv) {
  if (!diDispIsVisible(static_cast<int8_t>(r.wire.last))) return false;
  if (CdShdEchoSkipDisp(h->idx)) return false;
  if (JgCdActHighLightFlag) return true;
  const float box[6] = {static_cast<float>(r.box[0]), static_cast<float>(r.box[2]), static_cast<float>(r.box[4]),
                        static_cast<float>(r.box[1]), static_cast<float>(r.box[3]), static_cast<float>(r.box[5])};
  if (!JgAutoRefacet && !JgCdRefineAll && diDispSkipOffScreen(r.sphere, box)) return false;
  if (diDispSkipSmall(r.sphere[3], kSmallSphere)) return false;
  if (pv->drawKind == kDrawKindWire) return false;
  // Fade shells are drawn only while the shaded echo shows this one.
  if (pv->drawContext == kContextFade) return CdShdEchoFadeShellCheck(h->idx) != 0;
  return true;
}

// Step 2: whether the shape draws from vertex buffers.
bool UsesVbo(const YeDispPubVars* pv) {
  if (!JgVBODisp || !JgVBOPartDisp || JgPrintActive) return false;
  if (pv->outputMode == kOutputNoVbo || pv->analysisKind == kAnalysisNoVbo) return false;
  return JgGeomShdrEnable || (pv->drawContext != kContextGeomShdr1 && pv->drawContext != kContextGeomShdr2);
}

// Without buffers: the faces in the shaded face phase, the edges in the edge
// phase.
int Members(JsObjHandle* h, JsObjMsg* msg, const YeDispPubVars* pv) {
  if (pv->drawPhase == kPhaseFaces && pv->drawContext == kContextShaded) return CdDispShapeTravFaces(h, msg);
  if (pv->drawPhase == kPhaseEdges) return CdDispShapeTravEdges(h, msg);
  return 0;
}

// The visit (message 11) that hands each member to add, naming the shape.
JsObjMsg Visit(int shape, int (*add)(JsObjHandle*, JsObjMsg*)) {
  JsObjMsg v;
  JsObjMsgInit(&v, kOmMethodTrav);
  v.arg1 = static_cast<uintptr_t>(shape);
  v.arg2 = reinterpret_cast<uintptr_t>(add);
  return v;
}

// Step 4: the face set drawn, built first when there is none.
int Faces(JsObjHandle* h, const char* name) {
  if (CdDispRndrNoFaces()) return 0;
  if (diVBOBrepFace_Draw(name) != 0) return 0;
  IntScope noEscape(JgEscapeDisable, 1);
  JsObjMsg visit = Visit(h->idx, CdDispFaceVBOAddFace);
  if (int st = CdDispShapeTravFaces(h, &visit)) {
    diVBOBrepFace_Delete(name);
    return st;
  }
  diVBOBrepFace_Create(name, h->idx);
  return 0;
}

// Step 5: the edge set drawn, built first when there is none.
int Edges(JsObjHandle* h, const char* name) {
  if (diVBOBrepEdge_Draw(name) != 0) return 0;
  IntScope noEscape(JgEscapeDisable, 1);
  diVBOBrepEdge_Create(name);
  JsObjMsg visit = Visit(h->idx, CdDispEdgeVBOAddEdge);
  const int st = CdDispShapeTravEdges(h, &visit);
  diVBOBrepEdge_LoadData(name, 0, nullptr);
  diVBOBrepEdge_Draw(name);
  return st;
}

// Messages 6 and 114 to 117.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const R r = *Rec<R>(h);
  if (!Shown(h, r, pv)) return 0;
  if (!UsesVbo(pv)) return Members(h, msg, pv);
  const char* name = OmNameGet(&r.name);
  if (msg->method == kOmMethodDispFaces) return Faces(h, name);
  if (msg->method == kOmMethodDispEdges) return Edges(h, name);
  return 0;
}

// Messages 25 and 40: the face group, then the edge group, each when the
// traversal takes its class; an unhandled answer is the shape's own hit.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDispShape method 25");
  if (!TableHas(rec, kTravTable, kCls)) return 0;
  const R r = *Rec<R>(h);
  auto groups = [&]() {
    const struct {
      int cls;
      int group;
    } order[] = {{kCdClsDispFace, r.faceGrp}, {kCdClsDispEdge, r.edgeGrp}};
    for (const auto& g : order) {
      if (!TableHas(rec, kTravTable, g.cls)) continue;
      int st = OmDocGrpMsgIdx(JgOm, Bin(), g.group, msg);
      if (st == kNotHandled) st = PickCall(h, msg, rec);
      if (st) return st;
    }
    return 0;
  };
  if (!TableHas(rec, kPickTable, kCls)) return PickSkips(r.wire.last) ? 0 : groups();
  return PickLevel(h, rec, kCls, r.wire.last, groups, [&]() { return PickCall(h, msg, rec); });
}

}  // namespace

int CdDispRndrNoFaces() {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !pv->compRender) return 0;
  return (JgCdCompRender == 0 && pv->renderStyle == kStyleNoFaces) || JgCdCompRender == 1 ? 1 : 0;
}

void CdDispShapeDrawSetup() {
  for (int m : kDrawMethods) OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodFindName, Guarded<R, Pick>);
}
