// The 2D line object (class 58): create it, upgrade older records, and
// answer its messages.
#include "curve/CdLine2.h"

#include <cstring>

#include "access/CdTarg.h"
#include "curve/CdArcMsg.h"
#include "curve/CdLineMsg.h"
#include "curve/CdObjTtAddGeom.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "access/CdXform.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::LineMsg;

namespace {

using R = JsCdLine2;
constexpr int kSizeRev0 = 40;
constexpr int kSizeRev1 = 56;  // revisions 1 and 2
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 1;  // "Line"
constexpr int kLblStart = 5, kLblEnd = 6, kLblDep = 81;
// Revision 1's places of the moved fields.
constexpr int kRev1Layer = 39, kRev1Layer2 = 38, kRev1Uid = 40;

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdLine2 method 0");
  const int rev = h->obj->revision;
  *size = rev == 0 ? kSizeRev0 : rev <= 2 ? kSizeRev1 : kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  DumpHead<R>(h, msg, kMsgClassName);
  CdPrtLayer(msg, r.layer);
  CdPrtPnt2Unit(msg, r.p0, DumpLabel(kLblStart));
  CdPrtPnt2Unit(msg, r.p1, DumpLabel(kLblEnd));
  CdPrtNewLine(msg);
  CdPrtWireAt(msg, &r.at);
  CdPrtInt(msg, DumpLabel(kLblDep), r.dep);
  CdPrtNewLine(msg);
  return ObjMsgFwdLinked(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmUidMap(&Rec<R>(h)->uid) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->net) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int net = Rec<R>(h)->net;
  return net >= 1 ? OmNetMsgIdx(net, msg) : 0;
}

int ClassName2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdLine2 method 77");
  if (Touch(h) != 0) return 1;
  diVBOLineDB_Delete(VboName(h));
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  CdXformPnt2(mat, Rec<R>(h)->p0);
  CdXformPnt2(mat, Rec<R>(h)->p1);
  return 0;
}

int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  if (OmBinObjClass(ActiveBin(), h) == kCdLine2Class) diVBOLineDB_Delete(VboName(h));
  return 0;
}

}  // namespace

int CdLine2Create(const double points[4], const JsWireAt* at, int creator, int* index) {
  if (!points || !index) return DbErrLog(kDbErrNullArg, "CdLine2Create");
  try {
    R r{};
    r.p0[0] = points[0];
    r.p0[1] = points[1];
    r.p1[0] = points[2];
    r.p1[1] = points[3];
    if (at) r.at = *at;
    int layer = CdLayerActiveGet();
    if (CdTargIsSheet() && JgCdWireLayer >= 0 && CdLyrGetById(JgCdWireLayer, nullptr) == 0) layer = JgCdWireLayer;
    r.layer = static_cast<uint8_t>(layer);
    r.creator = static_cast<uint8_t>(creator);
    r.cnstr = (CdTargIsProf() || CdTargIsSheet() || CdTargIsProf3()) && JgCdConstruct ? 1 : 0;
    r.net = -1;
    return AddRecord(kCdLine2Class, kCdLine2Revision, &r, kSize, index);
  } catch (...) {
    return DbErrCaught("CdLine2Create");
  }
}

int CdEdgeFillPnt2List(JsObjHandle* h, JsCdPntArr* list) {
  return FillList<R, kCdLine2Class>(h, list, "CdEdgeFillPnt2List");
}

int CdLine2Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdLine2Revise");
  const int rev = head->revision;
  if (rev >= kCdLine2Revision) return 0;
  const int oldSize = rev == 0 ? kSizeRev0 : rev <= 2 ? kSizeRev1 : kSize;
  return Revise<R>(head, oldSize, kCdLine2Revision, [rev](R& r) {
    auto* b = reinterpret_cast<uint8_t*>(&r);
    if (rev == 1) {
      const uint8_t layer = b[kRev1Layer], layer2 = b[kRev1Layer2];
      JsUid uid;
      std::memcpy(&uid, b + kRev1Uid, sizeof(uid));
      r.layer = layer;
      r.layer2 = layer2;
      r.uid = uid;
    }
    if (rev == 0) OmUid(&r.uid);
    if (rev <= 1) {
      r.creator = 0;
      std::memset(r.pad0, 0, sizeof(r.pad0));
    }
    if (rev <= 2) {
      r.net = -1;
      r.cnstr = 0;
      std::memset(r.pad1, 0, sizeof(r.pad1));
    }
  });
}

void CdLine2ClassSetup() {
  constexpr int c = kCdLine2Class;
  OmReviseSet(c, CdLine2Revise, kCdLine2Revision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw<R, PenOrder::kPenFirst>>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw<R, PenOrder::kPenFirst>>);
  OmMethodSet(c, kOmMethodClassName, ClassName2);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Nurbs<R>>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick<R, kCdLine2Class, PickHit::kProjCallback>>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, ArcMsg::VarCnstrNet<R>>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, Snap<R, true>>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, Snap<R, true>>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<R, Snap<R, false>>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, Snap<R, false>>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt<R, true, false>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes<R, true>>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodNum, Guarded<R, Length<R>>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDep, Guarded<R, Dep<R>>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum<R, kCdLine2Class>>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box<R>>);
  OmMethodSet(c, kOmMethodIsLine, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodIsPlane, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
