// The message handlers of the interpolated curve object (class 119) and its
// registrar: what it answers itself (size, fields, points, transform, links)
// and what it passes to its generated NURBS curve (geometry, boxes, tests).
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "access/CdObjState.h"
#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "classes/CdIcurv.h"
#include "classes/CdIcurvData.h"
#include "classes/CdPointMsg.h"
#include "common/DbMsg.h"
#include "curve/CdXform.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
namespace Id = Halvern::Tarvo::Db::IcurvData;

namespace {

using R = JsCdIcurv;
constexpr int kMsgClassName = 305;
constexpr double kZeroTol = 1e-12;
constexpr uint8_t kModeConstruction = 253;
// Field codes of method 27.
constexpr int kVarCnstr = 9, kVarDriver = 38, kVarRef = 75, kVarCurve = 100, kVarNpts = 162, kVarDegree = 314,
              kVarAna = 323;

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdIcurv method 0");
  const int rev = h->obj->revision;
  *size = rev == 0 ? 32 : rev == 1 ? 48 : static_cast<int>(sizeof(R));
  return 0;
}

// Passes the message to the generated curve: its answer is this object's.
int ToCurve(JsObjHandle* h, JsObjMsg* msg) {
  const int c = Rec<R>(h)->curve;
  if (c < 1) return 1;
  return OmDocObjMsgIdx(JgOm, ActiveBin(), c, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->data, &r->curve, &r->ftr, &r->deriv2})
    if (OmIdxMap(f) != 0) return 1;
  if (OmUidMap(&r->uid) != 0) return 1;
  if (OmIdxMap(&r->driver) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  for (const int idx : {r.data, r.curve, r.deriv2}) {
    if (idx < 1) continue;
    if (const int st = OmNetMsgIdx(idx, msg); st != 0) return st;
  }
  if (r.ftr > 0 && OmBinObjClassIdx(ActiveBin(), r.ftr) == kCdClsIdxList) {
    if (const int st = OmNetMsgIdx(r.ftr, msg); st != 0) return st;
  }
  return r.driver > 0 ? OmNetMsgIdx(r.driver, msg) : 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  const size_t offs[5] = {offsetof(R, data), offsetof(R, deriv2), offsetof(R, curve), offsetof(R, ftr),
                          offsetof(R, driver)};
  const int kinds[5] = {kOmClassDouble, kOmClassDouble, kCdClsNurbCurve, kCdFixAnyClass, kCdFixAnyClass};
  for (int i = 0; i < 5; ++i) {
    if (OmUpdHandle(h) != 0) return 1;
    int32_t v;
    std::memcpy(&v, static_cast<uint8_t*>(h->obj->record) + offs[i], sizeof v);
    const int32_t was = v;
    if (CdFixIdx(h, kinds[i], &v) != 0) return 1;
    if (v == was) continue;
    if (OmUpdHandle(h) != 0) return 1;
    std::memcpy(static_cast<uint8_t*>(h->obj->record) + offs[i], &v, sizeof v);
  }
  return 0;
}

int ClassName119(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdIcurv method 27");
  const int c = *code;
  const bool read = c < 0;
  const int a = read ? -c : c;
  const bool readable = a == kVarCnstr || a == kVarDriver || a == kVarRef || a == kVarCurve || a == kVarNpts ||
                        a == kVarDegree || a == kVarAna;
  const bool writable = a == kVarCnstr || a == kVarDriver || a == kVarCurve || a == kVarAna;
  if (read ? !readable : !writable) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdIcurv method 27");
  auto* b = static_cast<uint8_t*>(value);
  auto* w = static_cast<int32_t*>(value);
  const R r = *Rec<R>(h);
  if (read) {
    switch (a) {
      case kVarCnstr: *b = r.cnstr; break;
      case kVarDriver: *w = r.driver; break;
      case kVarRef: *w = r.at.last == kModeConstruction ? 1 : 0; break;
      case kVarCurve: *w = r.curve; break;
      case kVarNpts: *w = r.npts; break;
      case kVarDegree: *w = r.degree < 0 ? -r.degree : r.degree; break;
      default: *b = r.anaFlags; break;
    }
    return 0;
  }
  switch (a) {
    case kVarCnstr:
      if (r.cnstr == *b) return 0;
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->cnstr = *b;
      return 0;
    case kVarDriver:
      if (r.driver == *w) return 0;
      if (Touch(h) != 0) return 1;
      if (r.driver > 0) OmDocNetDelIdx(JgOm, ActiveBin(), r.driver);
      if (OmUpdHandle(h) != 0) return 1;
      Rec<R>(h)->driver = *w;
      return 0;
    case kVarCurve:
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->curve = *w;
      return 0;
    default:
      if (Touch(h) != 0) return 1;
      Rec<R>(h)->anaFlags = *b;
      if (r.curve < 1) return 0;
      return OmDocObjMsgIdx(JgOm, ActiveBin(), r.curve, msg) != 0 ? 1 : 0;
  }
}

int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* sel = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!sel || !point) return DbErrLog(kDbErrNullArg, "CdIcurv method 30");
  const R r = *Rec<R>(h);
  JsObjHandle data{};
  const double* pts = nullptr;
  if (Id::Points(r, &data, &pts) != 0) return 1;
  const int i = Id::LastOr(*sel, r.npts);
  if (i < 0 || i >= r.npts) {
    *sel = -1;
    return 0;
  }
  for (int k = 0; k < 3; ++k) point[k] = k < r.dim ? pts[static_cast<size_t>(i) * 2 * r.dim + k] : 0.0;
  return 0;
}

int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  return name ? OmNameSet(name, "Cv%d", h->idx) : 0;
}

int DimAnswer(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdIcurv method 54");
  *out = Rec<R>(h)->dim;
  return 0;
}

int Planar(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdIcurv method 76");
  *out = Rec<R>(h)->dim == 2 ? 1 : 0;
  return 0;
}

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  auto* in = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "CdIcurv method 68");
  if (Rec<R>(h)->ftr == *in) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->ftr = *in;
  return 0;
}

int Wire(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "CdIcurv method 64");
  if (const int st = ToCurve(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  const R& r = *Rec<R>(h);
  w->at = r.at;
  w->layer = r.layer;
  w->layer2 = r.layer2;
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdIcurv method 77");
  const R r0 = *Rec<R>(h);
  JsObjHandle data{};
  const double* pts = nullptr;
  if (Id::Points(r0, &data, &pts) != 0) return 0;
  if (OmDocObjTouch(JgOm, ActiveBin(), &data) != 0) return 0;
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0 || OmUpdHandle(&data) != 0) return 1;
  const R r = *Rec<R>(h);
  auto* block = static_cast<double*>(data.obj->record);
  const auto d = static_cast<size_t>(r.dim);
  for (int i = 0; i < r.npts; ++i) {
    double* p = block + static_cast<size_t>(i) * 2 * d;
    double* t = p + d;
    bool present = false;
    for (size_t k = 0; k < d; ++k) present = present || std::fabs(t[k]) > kZeroTol;
    if (r.dim == 3) {
      CdXformPnt(mat, p);
      if (present) CdXformDir(mat, t);
    } else {
      CdXformPnt2(mat, p);
      if (present) CdXformDir2(mat, t);
    }
  }
  return CdObjRegen(h) != 0 ? 1 : 0;
}

// Methods 21, 62, 73, 75 after the class check: the generated curve answers.
int Forward(JsObjHandle* h, JsObjMsg* msg) { return ToCurve(h, msg); }

int Box(JsObjHandle* h, JsObjMsg* msg) {
  const R& r = *Rec<R>(h);
  constexpr int kBoxAll = 4;
  if (static_cast<int8_t>(r.at.last) < 0 && msg->arg2 != kBoxAll) return 0;
  return ToCurve(h, msg);
}

}  // namespace

int CdIcurvUpdate(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "CdIcurvUpdate");
  if (OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != kCdIcurvClass || !h->obj->record ||
      h->obj->size < static_cast<int>(sizeof(R)))
    return 0;
  const int c = Rec<R>(h)->curve;
  return c < 1 ? 0 : OmDocObjMsgIdx(JgOm, ActiveBin(), c, msg);
}

void CdIcurvClassSetup() {
  constexpr int c = kCdIcurvClass;
  OmReviseSet(c, CdIcurvRevise, kCdIcurvRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodClassName, ClassName119);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodGeom, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodLimits, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodIsLine, Guarded<R, Forward>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(c, kOmMethodDim, Guarded<R, DimAnswer>);
  OmMethodSet(c, kOmMethodWire, Guarded<R, Wire>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(c, kOmMethodIsPlane, Guarded<R, Planar>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
}
