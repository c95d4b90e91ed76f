// The chain object (class 68): creation and look-up through the curve's
// inheritance chain, the label computed from the curve, its handlers.
#include "curve/CdChain.h"

#include <cstring>

#include "access/CdNrb.h"
#include "access/CdObjState.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "disp/DispGlobals.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomEval.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdChain;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 218;   // "Chain"
constexpr int kMsgLabelWord = 220;   // the word before the number in the label
constexpr int kErrNegative = 71;     // "A chain cannot have a negative number"
constexpr double kNearStart = 0.05;  // the label's place along the range with the end switch set
constexpr double kNearEnd = 0.95;    // and with it clear

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->curve) != 0 || OmIdxMap(&r->pent) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  return DumpInherited(h, msg);
}

int NameOf(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// The label text at its position, while labels are shown; then the message
// goes on to the next object of the chain the label hangs in.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (r.text[0] == '\0' || !JgVisualEnv.showLabels) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->fn.text) {
    char text[sizeof(r.text)];
    std::memcpy(text, r.text, sizeof(text));
    text[sizeof(text) - 1] = '\0';
    const float pos[3] = {static_cast<float>(r.pos[0]), static_cast<float>(r.pos[1]), static_cast<float>(r.pos[2])};
    pv->fn.text(pos, 0, text);
  }
  return ObjMsgFwdLinked(h, msg);
}

// Method 39: the label near the curve's start or end and its text. A curve
// that cannot be had or evaluated leaves the record as it was.
int Regen(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  JsObjHandle c{r.curve, nullptr, 0};
  JsGeomEnt g{};
  if (CdNrbGet(&c, 1, 1, 0, &g) != 0) return 1;
  int st = 1;
  if (g.crv) {
    const double t0 = g.crv->kv.t0, t1 = g.crv->kv.t1;
    const double t = t0 + (r.atStart ? kNearStart : kNearEnd) * (t1 - t0);
    JsEvalCurv ev{};
    st = JkCrvEvalGeom(g.crv, t, 0, 0, &ev);
    if (st == 0) st = Touch(h);
    if (st == 0 && OmUpdHandle(h) == 0) {
      R* w = Rec<R>(h);
      w->pos[0] = ev.pnt.x;
      w->pos[1] = ev.pnt.y;
      w->pos[2] = ev.pnt.z;
      JkSprintf(w->text, static_cast<int>(sizeof(w->text)), "%s %d", JkMsg(JkDbMsgID(), kMsgLabelWord), w->number);
    }
  } else {
    DbErrLog(kDbErrBadArg, "CdChain method 39: the object carries no curve");
  }
  CdNrbFree(&c, &g);
  return st;
}

// Method 57: the pent index out (argument 2), or a new one in (argument 1).
int Pent(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) {
    *out = Rec<R>(h)->pent;
    return 0;
  }
  if (auto* in = reinterpret_cast<const int32_t*>(msg->arg1)) {
    if (Touch(h) == 0) Rec<R>(h)->pent = *in;
  }
  return 0;
}

// Method 77: passed on like a drawing, then the label position moved.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdChain method 77");
  if (Touch(h) != 0) return 1;
  ObjMsgFwdLinked(h, msg);
  if (OmUpdHandle(h) != 0) return 1;
  CdXformPnt(mat, Rec<R>(h)->pos);
  return 0;
}

}  // namespace

int CdChainCreate(const JsCdChainIn* in, int* index) {
  if (!in || !index) return DbErrLog(kDbErrNullArg, "CdChainCreate");
  *index = -1;
  if (in->number < 0) {
    JkErrLogNum(JkDbErrID(), kErrNegative, "", 0);
    return 1;
  }
  R r{};
  r.pent = in->pent;
  r.curve = in->curve;
  r.number = in->number;
  r.atStart = in->atStart;
  int idx = -1;
  if (AddRecord(kCdChainClass, kCdChainRevision, &r, kSize, &idx) != 0) return 1;
  JsObjHandle self{idx, nullptr, 0};
  JsObjHandle curve{in->curve, nullptr, 0};
  if (CdObjRegen(&self) != 0 || OmDocObjAddInh(JgOm, ActiveBin(), &curve, &idx) != 0) {
    OmDocObjDelIdx(JgOm, ActiveBin(), idx);
    return 1;
  }
  *index = idx;
  return 0;
}

int CdChainGet(int index, int* number, int* atStart) {
  JsObjHandle owner{index, nullptr, 0};
  JsObjHandle sub{-1, nullptr, 0};
  if (OmBinObjGetInhSub(ActiveBin(), &owner, kCdChainClass, 0, &sub) != 0) return 1;
  if (sub.idx < 1) return kCdChainNone;
  if (OmUpdHandleErr(&sub) != 0) return 1;
  if (sub.obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdChainGet: short record");
  const R* r = Rec<R>(&sub);
  if (number) *number = r->number;
  if (atStart) *atStart = r->atStart;
  return 0;
}

void CdClass68Setup() {
  constexpr int c = kCdChainClass;
  OmReviseSet(c, nullptr, kCdChainRevision, kSize);
  OmMethodSet(c, kOmMethodClassName, NameOf);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodPent, Guarded<R, Pent>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRegen, Guarded<R, Regen>);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
}
