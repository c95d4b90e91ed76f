// The 3D line object (class 56): create and stretch it, upgrade older
// records, and answer its messages.
#include "curve/CdLine3.h"

#include <cstring>

#include "access/CdTarg.h"
#include "curve/CdLineMsg.h"
#include "curve/CdObjTtAddGeom.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCurveState.h"
#include "access/CdXform.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::LineMsg;

namespace {

using R = JsCdLine3;
constexpr int kSizeRev0 = 56;
constexpr int kSizeRev1 = 64;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 71;  // "3D line"
constexpr int kLblFtr = 31, kLblStart = 5, kLblEnd = 6, kLblDep = 81;
constexpr int kVarCnstr = 9;
constexpr int kVarMode = 75;
constexpr int kStrchMove = 0, kStrchStart = -10, kStrchEnd = -11, kStrchEnd2 = -12;

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdLine3 method 0");
  const int rev = h->obj->revision;
  *size = rev == 0 ? kSizeRev0 : rev == 1 ? kSizeRev1 : kSize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtIdx(msg, DumpLabel(kLblFtr), r.ftr);
  CdPrtLayer(msg, r.layer);
  CdPrtPnt3Unit(msg, r.p0, DumpLabel(kLblStart));
  CdPrtPnt3Unit(msg, r.p1, DumpLabel(kLblEnd));
  CdPrtWireAt(msg, &r.at);
  CdPrtInt(msg, DumpLabel(kLblDep), r.dep);
  if (const int* lbl = OmLblPtr(h)) CdPrtLbl(lbl, msg);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  if (OmIdxMap(&Rec<R>(h)->ftr) != 0) return 1;
  if (OmUidMap(&Rec<R>(h)->uid) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int ClassName3(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Variables 9 (the construction flag) and 75 (read only: display mode 253).
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdLine3 method 27");
  const int c = *code;
  if (c != kVarCnstr && c != -kVarCnstr && c != -kVarMode) {
    *code = 0;
    return 0;
  }
  auto* value = reinterpret_cast<uint8_t*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "CdLine3 method 27");
  if (c == -kVarMode) {
    *value = ModeIsConstruction<R>(h);
    return 0;
  }
  if (c == -kVarCnstr) {
    *value = Rec<R>(h)->cnstr;
    return 0;
  }
  return WriteByte(h, &Rec<R>(h)->cnstr, value);
}

int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  return name ? OmNameSet(name, "L%d", h->idx) : 0;
}

int Limits(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) return 0;
  auto* box = reinterpret_cast<double*>(msg->arg2);
  if (!box) return DbErrLog(kDbErrNullArg, "CdLine3 method 62");
  const R& r = *Rec<R>(h);
  for (int k = 0; k < 3; ++k) {
    box[2 * k] = r.p0[k] < r.p1[k] ? r.p0[k] : r.p1[k];
    box[2 * k + 1] = r.p0[k] < r.p1[k] ? r.p1[k] : r.p0[k];
  }
  return 0;
}

int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdLine3 method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  if (Rec<R>(h)->ftr >= 1) {
    *out = Rec<R>(h)->ftr;
    return 0;
  }
  return CdObjLblHasFtrIdx(h, msg);
}

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* ftr = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, "CdLine3 method 68");
  const int32_t f = *ftr;
  if (f == Rec<R>(h)->ftr) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->ftr = f;
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdLine3 method 77");
  if (Touch(h) != 0) return 1;
  diVBOLineDB_Delete(VboName(h));
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  CdXformPnt(mat, Rec<R>(h)->p0);
  CdXformPnt(mat, Rec<R>(h)->p1);
  return 0;
}

int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  if (OmBinObjClass(ActiveBin(), h) != kCdLine3Class) return 0;
  diVBOLine_Delete(h->idx);
  diVBOLineDB_Delete(VboName(h));
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  return 0;
}

}  // namespace

int CdLine3Create(const double points[6], const JsWireAt* at, int* index) {
  if (!points || !index) return DbErrLog(kDbErrNullArg, "CdLine3Create");
  try {
    double d2 = 0.0;
    for (int k = 0; k < 3; ++k) d2 += (points[3 + k] - points[k]) * (points[3 + k] - points[k]);
    if (d2 < JgTolPoint * JgTolPoint) return kCdLine3Coincide;
    R r{};
    std::memcpy(r.p0, points, sizeof(r.p0));
    std::memcpy(r.p1, points + 3, sizeof(r.p1));
    if (at) r.at = *at;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.ftr = -1;
    r.cnstr = (CdTargIsProf() || CdTargIsSheet() || CdTargIsProf3()) && JgCdConstruct ? 1 : 0;
    return AddRecord(kCdLine3Class, kCdLine3Revision, &r, kSize, index);
  } catch (...) {
    return DbErrCaught("CdLine3Create");
  }
}

int CdLine3Strch(JsObjHandle* h, JsObjMsg* msg) {
  const auto* req = msg ? reinterpret_cast<const JsCdLineStrch*>(msg->arg1) : nullptr;
  if (!h || !req) return DbErrLog(kDbErrNullArg, "CdLine3Strch");
  try {
    if (OmBinObjClassErr(ActiveBin(), h, kCdLine3Class) != 0) return 1;
    const JsCdLineStrch q = *req;
    if (q.code == kStrchMove && !q.flags) return DbErrLog(kDbErrNullArg, "CdLine3Strch: flags");
    diVBOLineDB_Delete(VboName(h));
    if (OmDispUpdFn) OmDispUpdFn(h->idx);
    const bool moveStart = q.code == kStrchMove && q.flags[0] != 0;
    const bool moveEnd = q.code == kStrchMove && q.flags[1] != 0;
    const bool toStart = q.code == kStrchStart;
    const bool toEnd = q.code == kStrchEnd || q.code == kStrchEnd2;
    if (!moveStart && !moveEnd && !toStart && !toEnd) return 0;
    if (Touch(h) != 0) return 1;
    R* r = Rec<R>(h);
    for (int k = 0; k < 3; ++k) {
      if (moveStart) r->p0[k] += q.d[k];
      if (moveEnd) r->p1[k] += q.d[k];
      if (toStart) r->p0[k] = q.d[k];
      if (toEnd) r->p1[k] = q.d[k];
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdLine3Strch");
  }
}

int CdEdgeFillDblList(JsObjHandle* h, JsCdPntArr* list) {
  return FillList<R, kCdLine3Class>(h, list, "CdEdgeFillDblList");
}

int CdLine3Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdLine3Revise");
  const int rev = head->revision;
  if (rev >= kCdLine3Revision) return 0;
  return Revise<R>(head, rev == 0 ? kSizeRev0 : kSizeRev1, kCdLine3Revision, [rev](R& r) {
    if (rev == 0) r.ftr = -1;
    OmUid(&r.uid);
  });
}

void CdLine3ClassSetup() {
  constexpr int c = kCdLine3Class;
  OmReviseSet(c, CdLine3Revise, kCdLine3Revision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw<R, PenOrder::kForwardFirst>>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw<R, PenOrder::kForwardFirst>>);
  OmMethodSet(c, kOmMethodClassName, ClassName3);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Nurbs<R>>);
  OmMethodSet(c, kOmMethodTtAdd, CdObjTtAddGeom);
  OmMethodSet(c, kOmMethodDelete, CdObjDelete);
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick<R, kCdLine3Class, PickHit::kOnLineObjOrFtr>>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, Snap<R, true>>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<R, Snap<R, true>>);
  OmMethodSet(c, kOmMethodSnapEnd, Guarded<R, Snap<R, false>>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, Snap<R, false>>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt<R, true, true>>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes<R, true>>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodNum, Guarded<R, Length<R>>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDep, Guarded<R, Dep<R>>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Limits>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum<R, kCdLine3Class>>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box<R>>);
  OmMethodSet(c, kOmMethodIsLine, CdObjAnswerYes);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
