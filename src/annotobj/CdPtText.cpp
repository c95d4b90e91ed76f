// The point text marker (class 100) and the host's class 146: creation,
// the stored record, and the handlers the object manager calls.
#include "annotobj/CdPtText.h"

#include <cstring>

#include "annotobj/AnnotObjMsg.h"
#include "disp/DispPubVars.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdPtText;
// The size given to AddRecord, the size method and the revision entry, so all three agree with the
// struct.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsPtText;
constexpr int kMsgClassName = 935;  // the class's display name in the message file
constexpr int kMsgClass146 = 934;

int ClassName100(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }
int ClassName146(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClass146); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // The own line comes first and the inherited part follows, whose status is the answer.
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  return DumpInherited(h, msg);
}

int PointText(JsObjHandle* h, void*, YeDispPubVars* pv) {
  if (!pv->fn.text) return 0;  // the display offers no text entry
  // The record is copied to the stack, so the point handed to the text entry is not an address
  // inside the stored record.
  const R r = *Rec<R>(h);
  // One byte longer than the field and zero-filled: a record whose 40 bytes hold no zero still
  // gives a terminated string.
  char text[kCdPtTextMax + 1] = {};
  std::memcpy(text, r.text, kCdPtTextMax);
  pv->fn.text(r.p, 0, text);
  return 0;
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec<R>(h);
  return AnnotMsg::AnnotDraw(h, msg, {r->at.last, r->at, r->layer, PointText, nullptr});
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Rec<R>(h);
  // Addresses go out instead of values, so the shared handler works on the record's own fields.
  return AnnotMsg::AnnotGenAt(h, msg, {&r->at, &r->layer, &r->layer2});
}

}  // namespace

int CdClass100Create(const double point[3], const char* text, const JsWireAt* at, int* index) {
  if (!point || !index) return DbErrLog(kDbErrNullArg, "CdClass100Create");
  // Starts all zero, so layer2, the padding, the text's tail and, with a null at, the wire
  // attribute are stored as zero.
  R r{};
  // The record keeps single precision: 1234567.89 is stored as 1234567.875.
  for (int k = 0; k < 3; ++k) r.p[k] = static_cast<float>(point[k]);
  if (at) r.at = *at;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  if (text) {
    // Reads at most 39 bytes of the caller's text, so byte 40 of the field stays zero. A text of
    // 50 bytes gives n = 39, an empty one 0.
    const size_t n = strnlen(text, kCdPtTextMax - 1);
    std::memcpy(r.text, text, n);
  }
  return AddRecord(kCls, kCdPtTextRevision, &r, kSize, index);
}

void CdClass100Setup() {
  OmReviseSet(kCls, nullptr, kCdPtTextRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodClassName, ClassName100);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
}

void CdClass146Setup() {
  // Neither handler below looks into a record, so the class needs no struct and no Guarded
  // wrapper.
  OmReviseSet(kCdCls146, nullptr, 0, kCdCls146Size);
  OmMethodSet(kCdCls146, kOmMethodSize, FixedSize<kCdCls146Size>);
  OmMethodSet(kCdCls146, kOmMethodClassName, ClassName146);
}
