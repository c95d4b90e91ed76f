// The direction sub-object (class 104): creation under its owner, the
// owner's look-up of its origin and direction, and the class's handlers.
#include "display/CdDire.h"

#include <cstring>

#include "access/CdObjMsg.h"
#include "access/CdObjState.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "display/CdDispAttr.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

namespace {

using R = JsCdDire;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 233;  // "Direction"

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdDire handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdDire handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdDire handler");
  }
}

int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdDire method 0");
  *size = kSize;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClassName));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, JkMsg(JkDbMsgID(), kMsgClassName), h->idx);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// After a copy the owner's index follows; the object is marked changed.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0 || OmUpdHandle(h) != 0) return 1;
  return OmIdxMap(&Rec(h)->owner) != 0 ? 1 : 0;
}

// The next object of the chain draws first; then the arrow from the origin
// to its tip in the active wire colour.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);  // the record may move while the message travels
  Halvern::Tarvo::Db::ObjMsgFwdLinked(h, msg);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  DiArrowRec a{};
  a.flags = 1;
  std::memcpy(a.rgb, JgActiveWireAt.rgb, sizeof a.rgb);
  a.one = 1;
  a.size = static_cast<float>(diArrowSize());
  for (int k = 0; k < 3; ++k) {
    a.tail[k] = static_cast<float>(r.origin[k]);
    a.tip[k] = static_cast<float>(r.origin[k] + r.direction[k]);
  }
  if (pv->fn.arrow) pv->fn.arrow(JgVBOID_Arrow_Standard, &a);
  return 0;
}

// The new object's regeneration; a class without a regeneration handler
// has nothing to bring up to date (the manager would answer its absence as
// a failure).
int Regen(JsObjHandle* h) {
  JfOmMethodFn fn = nullptr;
  if (OmMethodGet(kCdDireClass, kOmMethodRegen, &fn) != 0 || !fn) return 0;
  return CdObjRegen(h);
}

}  // namespace

int CdDireCreate(int owner, uint8_t byte1, const void* value, uint8_t byte2, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdDireCreate");
  try {
    *index = -1;
    R r{};
    if (value) std::memcpy(r.value, value, sizeof r.value);
    r.owner = owner;
    r.byte1 = byte1;
    r.byte2 = byte2;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(kCdDireClass, kCdDireRevision);
    JsObjHandle made{-1, nullptr, 0};
    if (OmDocObjAdd(JgOm, Bin(), &head, &made) != 0) return 1;
    int added = made.idx;
    JsObjHandle owned{owner, nullptr, 0};
    if (Regen(&made) != 0 || OmDocObjAddInh(JgOm, Bin(), &owned, &added) != 0) {
      // Nothing half-made stays behind: the new object goes again.
      OmDocNetDelIdx(JgOm, Bin(), made.idx, 0);
      return 1;
    }
    *index = made.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDireCreate");
  }
}

int CdDireGet(JsObjHandle* owner, double origin[3], double direction[3]) {
  if (!owner || !origin || !direction) return DbErrLog(kDbErrNullArg, "CdDireGet");
  try {
    JsObjHandle sub{-1, nullptr, 0};
    if (OmBinObjGetInh(Bin(), owner, kCdDireClass, &sub) != 0) return 1;
    if (sub.idx < 1) return kCdDireNone;
    if (OmUpdHandleErr(&sub) != 0) return 1;
    if (!sub.obj || !sub.obj->record || sub.obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdDireGet: short record");
    const R* r = static_cast<const R*>(sub.obj->record);
    std::memcpy(origin, r->origin, sizeof r->origin);
    std::memcpy(direction, r->direction, sizeof r->direction);
    return 0;
  } catch (...) {
    return DbErrCaught("CdDireGet");
  }
}

void CdDireClassSetup() {
  constexpr int c = kCdDireClass;
  OmReviseSet(c, nullptr, kCdDireRevision, kSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodDisp, Guarded<Draw>);
  OmMethodSet(c, kOmMethodDispPass3, Guarded<Draw>);
}
