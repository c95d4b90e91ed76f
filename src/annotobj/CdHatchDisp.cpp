// The hatch drawn, picked and plotted: its display object rebuilt from the
// hatch lines while it is a placeholder, under the plane object's matrix.
#include "access/CdMatrix.h"
#include "access/CdObjMat.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdHatch.h"
#include "annotobj/CdHatchInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "disp/DispPubVars.h"
#include "display/CdDispVisible.h"
#include "display/CdObjDisp.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"

namespace Halvern::Tarvo::Db::HatchInt {

namespace {

using R = JsCdHatch;
using PointMsg::ActiveBin;
using PointMsg::Rec;
constexpr int kPickHitCode = 99999;  // a display object's answer to a pick that reaches it
constexpr int kDrawKindSkip = 16;    // the display's drawing kind in which hatches are not drawn

// A display object still a placeholder, or discarded (emptied) since it
// was made, gets the hatch lines; a failure is logged and leaves an empty
// picture, so that the hatch does not rebuild at every drawing.
void Rebuild(JsObjHandle* h) {
  const int disp = Rec<R>(h)->disp;
  JsObjHandle d{disp, nullptr, 0};
  if (disp < 1 || OmUpdHandle(&d) != 0 || !d.obj) return;
  if (d.obj->classId != kOmClassNull && d.obj->size > 0) return;
  int n = 0;
  float* floats = nullptr;
  if (CdHatchLinesMake(h, &n, &floats) != 0) {
    DbErrLog(kDbErrInternal, "hatch display (class 111)");
    JkMemFree(&floats);
    n = 0;
  }
  CdCop2CreateDuringDisplay(disp, 1, &n, &floats);
  JkMemFree(&floats);
  OmUpdHandle(h);
}

// The plane object's matrix pushed for the life of the scope.
class PlaneMat {
 public:
  explicit PlaneMat(int plane) {
    JsMat3 m{};
    pushed_ = plane >= 1 && CdObjGetMat(plane, &m) == 0 && CdPushMat(&m) == 0;
  }
  ~PlaneMat() {
    if (pushed_) CdPopMat();
  }
  PlaneMat(const PlaneMat&) = delete;
  PlaneMat& operator=(const PlaneMat&) = delete;

 private:
  bool pushed_ = false;
};

int DrawDisp(JsObjHandle* h, void*, YeDispPubVars* pv) {
  Rebuild(h);
  const R r = *Rec<R>(h);
  PlaneMat mat(r.plane);
  const uint8_t saved = pv->hatchPass;
  pv->hatchPass = 1;
  JsObjHandle d{r.disp, nullptr, 0};
  const int st = r.disp >= 1 ? CdObjDisp(&d, 0) : 0;
  pv->hatchPass = saved;
  return st;
}

int PickDisp(JsObjHandle* h, void* ctx, YeDispPubVars*) {
  const R r = *Rec<R>(h);
  PlaneMat mat(r.plane);
  return r.disp >= 1 && OmDocObjMsgIdx(JgOm, ActiveBin(), r.disp, static_cast<JsObjMsg*>(ctx)) == kPickHitCode;
}

}  // namespace

int HatchDraw(JsObjHandle* h, JsObjMsg* msg) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->drawKind == kDrawKindSkip) return 0;
  const R r = *Rec<R>(h);
  return AnnotMsg::AnnotDraw(h, msg, {r.at.last, r.at, r.layer, DrawDisp, nullptr});
}

int HatchPick(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  return AnnotMsg::AnnotPick(h, msg, {kCdClsHatch, r.at.last, r.layer, 0, nullptr, PickDisp, msg});
}

int HatchPlot(JsObjHandle* h, JsObjMsg* msg) {
  if (diDispSkip(h, static_cast<int8_t>(Rec<R>(h)->at.last))) return 0;
  Rebuild(h);
  AnnotMsg::AnnotFwdInherited(h, msg);
  const R r = *Rec<R>(h);
  CdSetWireAt(&r.at, r.layer);
  if (r.disp >= 1) OmDocObjMsgIdx(JgOm, ActiveBin(), r.disp, msg);
  return 0;
}

}  // namespace Halvern::Tarvo::Db::HatchInt
