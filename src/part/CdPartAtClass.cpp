// The message handlers of the part attribute class (301) and its
// registration: class name, name, owner, remap, dump, set owner, stored
// size, pass to dependents and the rename of the objects that the
// reference items name.
#include <cstring>
#include <initializer_list>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "part/CdPartAt.h"
#include "part/CdPartAtInt.h"
#include "part/CdPartSlots.h"
#include "settings/CdPrt.h"
#include "part/CdPartStateInt.h"
#include "assembly/CdAtItem.h"

using namespace Halvern::Tarvo::Db;

namespace {

using R = JsCdPartAt;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 1220;
constexpr int kMsgOwner = 193;
constexpr int kMsgGroup = 659;
constexpr int kMsgStdItems = 53;
constexpr int kMsgUserItems = 1458;
constexpr int kReferenceItems[] = {21, 22};  // items naming another object

using Halvern::Tarvo::Db::PartState::ActiveBin;
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdPartAt method 0");
  *size = kSize;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClassName));
  return 0;
}

// Method 32: a new name (word 1) is stored after the mark; without one the
// name record of word 2 takes the record's name.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
    std::memset(Rec(h)->name, 0, sizeof(Rec(h)->name));
    std::memcpy(Rec(h)->name, text, strnlen(text, sizeof(Rec(h)->name)));
    return 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  char text[sizeof(R::name) + 1] = {};
  std::memcpy(text, Rec(h)->name, sizeof(R::name));
  return OmNameSet(out, static_cast<const char*>(text));
}

// Method 33: the owner as a handle in word 2.
int Owner(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartAt method 33");
  *out = JsObjHandle{Rec(h)->owner, nullptr, 0};
  return 0;
}

// Method 36: the object of word 1 becomes the owner when it differs.
int SetOwner(JsObjHandle* h, JsObjMsg* msg) {
  auto* owner = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!owner) return DbErrLog(kDbErrNullArg, "CdPartAt method 36");
  if (Rec(h)->owner == owner->idx) return 0;
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
  Rec(h)->owner = owner->idx;
  return 0;
}

// The five object indices of the record, in order.
int32_t* Indices(R* r) { return &r->owner; }
constexpr int kIndices = 5;

// Method 2: the five indices through the copy's map, then the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
  for (int k = 0; k < kIndices; ++k)
    if (OmIdxMap(Indices(Rec(h)) + k) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 5: the network message to the two groups, the calculated
// attribute and the further object, up to the first non-zero answer.
int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  for (int idx : {r.stdItems, r.userItems, r.calcAttr, r.further}) {
    if (idx < 1) continue;
    if (int st = OmNetMsgIdx(idx, msg)) return st;
  }
  return 0;
}

// Method 1: the object's heading, the owner and the two groups, then what
// the parent class and the attached objects show.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtIdxVal(msg, h);
  CdPrtIdx(msg, Label(kMsgOwner), r.owner);
  CdPrtIdx2(msg, Label(kMsgGroup), Label(kMsgStdItems), r.stdItems);
  CdPrtIdx2(msg, Label(kMsgGroup), Label(kMsgUserItems), r.userItems);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 16: the message goes to the objects the reference items name.
int Rename(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  for (int number : kReferenceItems) {
    int found = -1;
    if (PartAtFindStandard(r.stdItems, number, &found) != 0) return 1;
    if (found < 1) continue;
    JsObjHandle item{found, nullptr, 0};
    JsCdAtItem value{};
    if (CdAtItemGet(&item, -1, &value) != 0) return 1;
    if (value.idx364 < 1) continue;
    if (int st = OmDocObjMsgIdx(JgOm, ActiveBin(), value.idx364, msg)) return st;
  }
  return 0;
}

// A handler runs only on a whole record; nothing thrown leaves it.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdPartAt handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdPartAt handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdPartAt handler");
  }
}

}  // namespace

void CdPartAtClassSetup() {
  constexpr int c = kCdClsPartAt;
  OmReviseSet(c, nullptr, kCdPartAtRevision, kSize);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodParent, Guarded<Owner>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetOwner>);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetPass>);
  OmMethodSet(c, kOmMethodUpdName, Guarded<Rename>);
}
