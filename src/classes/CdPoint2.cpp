// The 2D point object (class 65): create it, upgrade older records, and
// answer its messages.
#include "classes/CdPoint2.h"

#include "access/CdTarg.h"
#include "classes/CdPointMsg.h"
#include "common/DbMsg.h"
#include "curve/CdCurveState.h"
#include "core/JkMem.h"
#include "disp/DispVbo.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdPointDisp.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdPoint2;
constexpr int kSizeRev0 = 24;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 159;  // "2D point"
constexpr int kVarNet = 251;

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdPoint2 method 0");
  *size = h->obj->revision == 0 ? kSizeRev0 : kSize;
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  if (OmUidMap(&Rec<R>(h)->uid) != 0) return 1;
  return OmIdxMap(&Rec<R>(h)->net);
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const int net = Rec<R>(h)->net;
  return net >= 1 ? OmNetMsgIdx(net, msg) : 0;
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec<R>(h);
  return CdPointDraw(h, msg, r->p, 2, &r->at, r->layer);
}

int ClassName2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Variable 251, the dependency net: writing deletes the point's present net
// and stores the new one. Storing the net the point already has changes
// nothing: deleting "the present net" first would delete the very net being
// stored and leave the point naming a deleted object.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPoint2 method 27");
  if (*code != kVarNet && *code != -kVarNet) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdPoint2 method 27");
  if (*code == -kVarNet) {
    *value = Rec<R>(h)->net;
    return 0;
  }
  const int32_t net = *value;
  if (net == Rec<R>(h)->net) return 0;
  if (Touch(h) != 0) return 1;
  int32_t old = Rec<R>(h)->net;
  if (OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) return 1;
  // Deleting the net may have moved the record.
  if (OmUpdHandle(h) != 0) return 1;
  Rec<R>(h)->net = net;
  return 0;
}

int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdPoint2 method 35");
  if (g->dir == kJsObjGenAtRead) {
    AttributesRead<R>(h, g);
    if (g->colorOnly) {
      g->wire.lineType = 0;
      g->wire.width = 1;
    }
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (g->validWire && g->colorOnly) {
    // Only the colour changes, through the sketch colour rule.
    JsWireAt at = r->at;
    at.color = g->wire.color;
    CdClrEncodeForProf(&at, &r->at);
  }
  AttributesWrite(r, g);
  return 0;
}

// Adds the point to the vertex-buffer set argument 1 names, in the wire
// attribute it puts in force.
int VboAdd(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (diDispSkip(h, static_cast<int8_t>(r.at.last))) return 0;
  const int st = ObjMsgFwdLinked(h, msg);
  if (st != 0) return st;
  if (CdSetWireAt) CdSetWireAt(&r.at, r.layer);
  const double p[3] = {r.p[0], r.p[1], 0.0};
  DiMarkerRec m = CdPointMarker3(p, r.at);
  m.flag = JgActiveWireAt.flag;
  m.lineType = JgActiveWireAt.style;
  m.width = JgActiveWireAt.width;
  diVBOSet_AddPoint3(static_cast<int>(msg->arg1), &m);
  return 0;
}

}  // namespace

int CdPoint2Create(const double xy[2], const JsWireAt* at, int* index) {
  if (!xy || !index) return DbErrLog(kDbErrNullArg, "CdPoint2Create");
  R r{};
  r.p[0] = xy[0];
  r.p[1] = xy[1];
  r.at = at ? *at : JgCdPntAt;
  if (at && r.at.lineType > 7) r.at.lineType = kTypeFallback;
  // A sheet's own layer for points (JgCdPntLayer) applies only when the
  // target has a layer object of that number.
  int layer = CdLayerActiveGet();
  if (CdTargIsSheet() && JgCdPntLayer >= 0) {
    JsObjHandle found{-1, nullptr, 0};
    if (CdLyrGetById(JgCdPntLayer, &found) == 0 && found.idx >= 1) layer = JgCdPntLayer;
  }
  r.layer = static_cast<uint8_t>(layer);
  r.net = -1;
  return AddRecord(kCdPoint2Class, kCdPoint2Revision, &r, kSize, index);
}

int CdPntToPntArr2(JsObjHandle* h, JsCdPntArr* arr) {
  if (!h || !arr) return DbErrLog(kDbErrNullArg, "CdPntToPntArr2");
  if (arr->dim != 2 && arr->dim != 3) return DbErrLog(kDbErrBadArg, "CdPntToPntArr2: dimension");
  if (OmBinObjCheck(ActiveBin(), h, kCdPoint2Class) != 0) {
    return DbErrLog(kDbErrBadArg, "CdPntToPntArr2: not a 2D point");
  }
  double* pts = nullptr;
  if (JkMemAlloc(static_cast<size_t>(arr->dim) * sizeof(double), &pts) != 0) return 1;
  pts[0] = Rec<R>(h)->p[0];
  pts[1] = Rec<R>(h)->p[1];
  if (arr->dim == 3) pts[2] = 0.0;
  arr->pts = pts;
  arr->count = 1;
  return 0;
}

int CdPoint2Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdPoint2Revise");
  const int rev = head->revision;
  if (rev >= kCdPoint2Revision) return 0;
  return Revise<R>(head, rev == 0 ? kSizeRev0 : kSize, kCdPoint2Revision, [rev](R& r) {
    if (rev == 0) OmUid(&r.uid);
    r.net = -1;
  });
}

void CdPoint2ClassSetup() {
  constexpr int c = kCdPoint2Class;
  OmReviseSet(c, CdPoint2Revise, kCdPoint2Revision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassName2);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt<R, 2>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, Attributes>);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer2);
  OmMethodSet(c, kOmMethodWire, Guarded<R, WireSum<R, 2, kCdPoint2Class>>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform<R, 2>>);
  OmMethodSet(c, kOmMethodSetMode, Guarded<R, SetMode<R>>);
  OmMethodSet(c, kOmMethodVboAdd, Guarded<R, VboAdd>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodFeature, CdObjLblHasFtrIdx);
}
