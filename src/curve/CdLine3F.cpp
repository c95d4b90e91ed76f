// The single-precision 3D line (class 57): its create routine and the
// handlers of its messages (it keeps no id, net or feature; its remap is the
// label's alone).
#include <cstring>

#include "curve/CdLine3.h"
#include "curve/CdLineMsg.h"
#include "curve/CdObjTtAddGeom.h"
#include "common/DbMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::LineMsg;

namespace {

using R = JsCdLine3F;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 72;
constexpr int kLblStart = 5, kLblEnd = 6, kLblDep = 81;
constexpr int kVarMode = 75;

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtPnt3f(msg, r.p0, DumpLabel(kLblStart));
  CdPrtPnt3f(msg, r.p1, DumpLabel(kLblEnd));
  CdPrtWireAt(msg, &r.at);
  CdPrtInt(msg, DumpLabel(kLblDep), r.dep);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int ClassName57(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Variable 75 only (read): display mode 253.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "class 57 method 27");
  if (*code != -kVarMode) {
    *code = 0;
    return 0;
  }
  auto* value = reinterpret_cast<uint8_t*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "class 57 method 27");
  *value = ModeIsConstruction<R>(h);
  return 0;
}

int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  if (OmBinObjClass(ActiveBin(), h) == kCdLine3FClass) diVBOLine_Delete(h->idx);
  return 0;
}

}  // namespace

int CdObjClass57Create(const float points[6], const JsWireAt* at, int* index) {
  if (!points || !index) return DbErrLog(kDbErrNullArg, "CdObjClass57Create");
  R r{};
  std::memcpy(r.p0, points, sizeof(r.p0));
  std::memcpy(r.p1, points + 3, sizeof(r.p1));
  if (at) r.at = *at;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  return AddRecord(kCdLine3FClass, kCdLine3FRevision, &r, kSize, index);
}

void CdObjClass57Setup() {
  constexpr int c = kCdLine3FClass;
  OmReviseSet(c, nullptr, kCdLine3FRevision, kSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, CdLblMap);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw<R, PenOrder::kPenFirst>>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw<R, PenOrder::kPenFirst>>);
  OmMethodSet(c, kOmMethodClassName, ClassName57);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Nurbs<R>>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick<R, kCdLine3FClass, PickHit::kCallback>>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, Snap<R, false>>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, Snap<R, false>>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<R, Snap<R, false>>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, Snap<R, false>>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt<R, false, false>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes<R, false>>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDep, Guarded<R, Dep<R>>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum<R, kCdLine3FClass>>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box<R>>);
  OmMethodSet(c, kOmMethodIsLine, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
