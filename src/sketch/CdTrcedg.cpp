// The trace edge (class 135): create it, read and store its data, answer its
// messages (most of them through its curve object), and rebuild it when its
// vertices or source curve change.
#include "sketch/CdTrcedg.h"

#include <initializer_list>

#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdTrcMsg.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdTrcedg;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 472;  // "Trace edge"
constexpr int kLblSource = 473;
constexpr int kLblCurve = 34;
constexpr int kLblVertex = 1361;
constexpr int kLblValid = 475;
constexpr int kMemberHit = 99999;  // a pick answer: something was hit

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  OmIdxMap(&r->srcCrv);
  OmIdxMap(&r->crvObj);
  OmIdxMap(&r->vtx1);
  OmIdxMap(&r->vtx2);
  OmUidMap(&r->uid);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) { return OmNetMsgIdx(Rec<R>(h)->crvObj, msg); }

// The messages the curve object answers for the edge: its status.
int ToCurve(JsObjHandle* h, JsObjMsg* msg) { return OmDocObjMsgIdx(JgOm, ActiveBin(), Rec<R>(h)->crvObj, msg); }

// Methods 6 and 117: the attached object, then the curve object draw; their
// statuses are not the edge's.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  ObjMsgFwdLinked(h, msg);
  if (OmUpdHandle(h) != 0) return 1;
  OmDocObjMsgIdx(JgOm, ActiveBin(), Rec<R>(h)->crvObj, msg);
  return 0;
}

// Method 25: the edge goes on the pick path while its curve object is
// picked; a hit of the curve, or counters that both moved by the same
// amount in a counting window pick, is the edge's.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "trace edge method 25");
  const int curve = Rec<R>(h)->crvObj;
  if (curve < 1) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int c0 = pv ? pv->pickCount[0] : 0, c1 = pv ? pv->pickCount[1] : 0;
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  int st = OmDocObjMsgIdx(JgOm, ActiveBin(), curve, msg);
  bool hit = st == kMemberHit;
  if (!hit) hit = CounterHit(rec, pv, c0, c1);
  if (hit) st = rec->test ? rec->test(h, msg) : 0;
  return st;
}

int ClassName2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  DumpHead<R>(h, msg, kMsgClassName);
  CdPrtIdx(msg, DumpLabel(kLblSource), r.srcCrv);
  CdPrtIdx(msg, DumpLabel(kLblCurve), r.crvObj);
  CdPrtIdx3(msg, DumpLabel(kLblVertex), 1, r.vtx1);
  CdPrtIdx3(msg, DumpLabel(kLblVertex), 2, r.vtx2);
  CdPrtInt(msg, DumpLabel(kLblValid), r.valid);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

}  // namespace

int CdTrcedgCreate(const JsCdTrcedgData* data, JsObjHandle* out) {
  if (!data || !out) return DbErrLog(kDbErrNullArg, "CdTrcedgCreate");
  if (data->srcCrv < 1 || data->vtx1 < 1 || data->vtx2 < 1) {
    return DbErrLog(kDbErrBadArg, "CdTrcedgCreate: source curve or vertex");
  }
  R r{};
  r.srcCrv = data->srcCrv;
  r.crvObj = data->crvObj;
  r.vtx1 = data->vtx1;
  r.vtx2 = data->vtx2;
  r.valid = 1;
  return AddRecord(kCdTrcedgClass, kCdTrcedgRevision, &r, kSize, out);
}

int CdTrcedgDataGet(JsObjHandle* h, JsCdTrcedgData* out) {
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdTrcedgDataGet");
  if (OmBinObjClassErr(ActiveBin(), h, kCdTrcedgClass) != 0) return 1;
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdTrcedgDataGet: short record");
  const R* r = Rec<R>(h);
  *out = JsCdTrcedgData{r->srcCrv, r->crvObj, r->vtx1, r->vtx2, r->valid};
  return 0;
}

int CdTrcedgDataSet(JsObjHandle* h, const JsCdTrcedgData* data) {
  if (!h || !data) return DbErrLog(kDbErrNullArg, "CdTrcedgDataSet");
  try {
    if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdTrcedgClass) != 0) return 1;
    if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdTrcedgDataSet: short record");
    R* r = Rec<R>(h);
    r->srcCrv = data->srcCrv;
    r->vtx1 = data->vtx1;
    r->vtx2 = data->vtx2;
    r->valid = static_cast<int8_t>(data->valid & 0xFF);
    if (data->crvObj != r->crvObj) {
      int32_t old = r->crvObj;
      if (OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) return 1;
      // Deleting the old curve may have moved the record.
      if (OmUpdHandle(h) != 0) return 1;
      Rec<R>(h)->crvObj = data->crvObj;
    }
    const int curve = Rec<R>(h)->crvObj;
    if (curve < 1) return 0;
    JsObjGenAt look{};
    look.dir = kJsObjGenAtWrite;
    look.wire = data->valid & 0xFF ? JgCdTraceAt : JgCdTraceInvAt;
    look.validWire = 1;
    JsObjHandle c{curve, nullptr, 0};
    return CdObjGenAt(&c, 0, &look) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdTrcedgDataSet");
  }
}

int CdRegenTrcedg(JsObjHandle* h, JsObjMsg* msg) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdRegenTrcedg");
  try {
    if (OmBinObjClass(ActiveBin(), h) != kCdTrcedgClass) return 0;
    JsCdTrcRegen* req = TrcMsg::Request(msg, "CdRegenTrcedg: request");
    if (!req) return 1;
    JsCdTrcedgData d{};
    if (CdTrcedgDataGet(h, &d) != 0) return 1;
    if (d.srcCrv < 1 || d.vtx1 < 1 || d.vtx2 < 1) {
      return DbErrLog(kDbErrBadArg, "CdRegenTrcedg: source curve or vertex");
    }
    const JsOmObj* v1 = TrcMsg::Reach(d.vtx1);
    const JsOmObj* v2 = TrcMsg::Reach(d.vtx2);
    const JsOmObj* src = TrcMsg::Reach(d.srcCrv);
    if (TrcMsg::Gone(v1) || TrcMsg::Gone(v2) || TrcMsg::Gone(src)) return TrcMsg::MarkBroken<R>(h, req);
    const int go = TrcMsg::ModeGoesOn(req->mode, TrcMsg::Changed(v1) || TrcMsg::Changed(v2));
    if (go != 0) return go == TrcMsg::kSkip ? 0 : go;
    auto* make = TrcMsg::Service(JgDbDrawTableCalls.trcEdgCrvMk, "CdRegenTrcedg: trace geometry");
    if (!make) return 1;
    JsCdTrcedgData now{};
    if (make(&d, JgTolPoint, &now) != 0) return 1;
    if (CdTrcedgDataSet(h, &now) == 0) return 0;
    // A new curve object the edge did not take is not left behind.
    if (now.crvObj != d.crvObj && OmUpdHandle(h) == 0 && Rec<R>(h)->crvObj != now.crvObj) {
      OmDocNetDelIdx(JgOm, ActiveBin(), &now.crvObj, 0);
    }
    return 1;
  } catch (...) {
    return DbErrCaught("CdRegenTrcedg");
  }
}

void CdTrcedgClassSetup() {
  constexpr int c = kCdTrcedgClass;
  SetRecordMethods<R, Dump, Remap, NetMsg, Draw>(c, nullptr, kCdTrcedgRevision, ClassName2);
  // The geometry the curve object lends through method 21 goes back to it
  // through method 29.
  for (int m : {kOmMethodGeom, kOmMethodRelease, kOmMethodSnap, kOmMethodCritPnt, kOmMethodNum, kOmMethodDim,
                kOmMethodWire, kOmMethodIsLine, kOmMethodSnapEnd, kOmMethodSnapEnd2, kOmMethodSnapMid}) {
    OmMethodSet(c, m, Guarded<R, ToCurve>);
  }
  OmMethodSet(c, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
}
