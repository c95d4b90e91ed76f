// The display dimension (class 459): its creation, its polyline and its
// message handlers.
#include "dispdata/CdDispDim.h"

#include "common/DbClasses.h"
#include "dispdata/DispDataInt.h"
#include "display/CdDispAttr.h"
#include "display/CdSetWireAt.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::DispData;

namespace {

using R = JsCdDispDim;
constexpr int kCls = kCdClsDispDim;
constexpr int kMsgClass = 2857, kMsgPline = 2858;  // the display-data texts (DispDataInt.h)

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtIdx(msg, Label(kMsgPline), r.pline);
  CdPrtWireAt(msg, &r.wire);
  return DumpTail(h, msg);
}

// Touch comes before the index is rewritten, and the record is fetched only after it, so the
// mapping works on the pointer valid at that moment.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (!Touch(h)) return 1;
  return OmIdxMap1(&Rec<R>(h)->pline) != 0 ? 1 : 0;
}

// The message goes on unchanged to the polyline, whose status is the answer; an index below 1 ends
// it with 0.
int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  const int pl = Rec<R>(h)->pline;
  return pl >= 1 ? OmNetMsgIdx(pl, msg) : 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) { return CdFixIdx(h, kCdClsPntStream3, &Rec<R>(h)->pline); }

// Messages 6 and 114 to 117: the polyline of a shown dimension in its pen.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  // Works on a copy of the record, so the pen and the polyline index do not depend on a record
  // pointer staying valid across the calls below.
  const R r = *Rec<R>(h);
  if (r.pline < 1 || r.wire.last >= kVisBlanked) return 0;
  // The pen has to be set before the polyline gets the message, since the polyline is what draws.
  // The hook is optional; without it the current pen stays.
  if (CdSetWireAt) CdSetWireAt(&r.wire, r.layer);
  return OmDocObjMsgIdx(JgOm, Bin(), r.pline, msg);
}

// Messages 25 and 40: the polyline picks; the callback sees the dimension
// locked.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDispDim method 25");
  const R r = *Rec<R>(h);
  auto inner = [&]() { return r.pline >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), r.pline, msg) : 0; };
  // A missing callback, a failed handle update or a failed lock all count as 0. Once locked, the
  // callback's status is held until the unlock is done, so the lock never outlasts the call.
  auto call = [&]() {
    if (!rec->test || OmUpdHandle(h) != 0) return 0;
    int saved = 0;
    if (OmBinObjLock(Bin(), h, &saved) != 0) return 0;
    const int st = rec->test(h, msg);
    OmBinObjUnLock(Bin(), h, &saved);
    return st;
  };
  return PickLevel(h, rec, kCls, r.wire.last, inner, call);
}

// Message 31: a polyline (class 75) replaces the one held; the old one
// leaves the network. The one already held changes nothing.
int Attach(JsObjHandle* h, JsObjMsg* msg) {
  auto* pl = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!pl) return DbErrLog(kDbErrNullArg, "CdDispDim method 31");
  if (OmUpdHandle_NoSwap(pl) != 0) return 1;
  // An object of another class is ignored with 0, not refused as an error.
  if (OmBinObjClass(Bin(), pl) != kCdClsPntStream3) return 0;
  const int old = Rec<R>(h)->pline;
  // Without this return the deletion below would remove the very polyline whose index is then
  // stored.
  if (old == pl->idx) return 0;
  if (!Touch(h)) return 1;
  // With 40 held and 52 given, 40 is deleted first and 52 stored last; if the deletion fails the
  // record still names 40. A first attach finds -1 and skips the deletion.
  if (old >= 1 && OmDocNetDelIdx(JgOm, Bin(), old, 0) != 0) return 1;
  // The deletion runs through the object manager, so the handle is updated and the record fetched
  // anew before the write.
  if (OmUpdHandle(h) != 0) return 1;
  Rec<R>(h)->pline = pl->idx;
  return 0;
}

// Hands over the addresses of the record's own fields, so whatever GenAtWire writes lands in the
// record itself.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Rec<R>(h);
  return GenAtWire(h, msg, &r->wire, &r->layer, &r->attr);
}

// Without a polyline there is nothing to measure and the answer is 0; any non-zero status of the
// polyline is reduced to 1.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  const int pl = Rec<R>(h)->pline;
  if (pl < 1) return 0;
  return OmDocObjMsgIdx(JgOm, Bin(), pl, msg) != 0 ? 1 : 0;
}

int Nothing(JsObjHandle*, JsObjMsg*) { return 0; }

}  // namespace

int CdDispDimCreate(const JsMat3* placement, int64_t value, const JsWireAt* wire, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdDispDimCreate");
  try {
    *index = -1;
    // Value-initialised, so the pad bytes, layer and attribute byte are stored as zero.
    R r{};
    r.pline = -1;
    r.placement = placement ? *placement : JgIdentMat3;
    r.value = value;
    r.wire = wire ? *wire : JgCdActWireAt;
    return AddRecord(&r, sizeof(r), kCls, index);
  } catch (...) {
    return DbErrCaught("CdDispDimCreate");
  }
}

// Status 1 stands for both a failure and kCdDispDimNoCop3. Only out tells them apart: with no
// polyline it is written with the index below 1, on a failure it keeps what the caller had in it.
int CdDispDimGetCop3(JsObjHandle* dim, JsObjHandle* out) {
  if (!dim || !out) return DbErrLog(kDbErrNullArg, "CdDispDimGetCop3");
  if (!Bin() || OmBinObjClassErr(Bin(), dim, kCls) != 0) return 1;
  const R* r = Of<R>(dim, kCls);
  if (!r) return 1;
  *out = JsObjHandle{r->pline, nullptr, 0};
  return r->pline < 1 ? kCdDispDimNoCop3 : 0;
}

void CdDispDimClassSetup() {
  // Ties the revision to the 144-byte record, so a change to JsCdDispDim's layout also concerns
  // this registration.
  OmReviseSet(kCls, NoRevise, kCdDispDimRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(kCls, kOmMethodSize, Size<R>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, NetPass>);
  for (int m : kDrawMethods) OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodClassName, Guarded<R, ClassName<kMsgClass>>);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodFindName, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Nothing>);
  OmMethodSet(kCls, kOmMethodAddTo, Guarded<R, Attach>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
}
