// Configuration keys (class 304): making them, their information and range,
// the designation name, and the class set-up.
#include "assembly/CdCfgKey.h"

#include <cstdio>
#include <cstring>

#include "assembly/CdAssyHnd.h"
#include "assembly/CdCfgInt.h"
#include "access/CdObjHelp.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Cfg;
using namespace Halvern::Tarvo::Db::Assy;

namespace {

using K = JsCdCfgKeyRec;
constexpr int kMsgClassName = 2521;  // "Configuration key"; also the plain key's type text
constexpr int kMsgKeyType = 2237;
constexpr int kMsgRangeKey = 2523;
constexpr int kMsgNumber = 1234;
constexpr int kMsgDimIdx = 177;
constexpr int kMsgObjIdx = 2105;

// No class, null or size check is made here, so the handle must already refer to a live key. Dump
// and Remap rely on the Guarded wrapper they are registered through.
K* Rec(JsObjHandle* h) { return static_cast<K*>(h->obj->record); }

// The checked range key at h; null (logged) otherwise.
K* RangeKey(JsObjHandle* h, const char* op) {
  K* r = KeyRec(h);
  if (!r) {
    DbErrLog(kDbErrBadArg, op);
    return nullptr;
  }
  // A plain key is refused because its limits stay at the zeros written on creation and carry no
  // meaning.
  if (r->keyType != kCdCfgKeyRange) {
    DbErrLog(kDbErrBadArg, op);
    return nullptr;
  }
  return r;
}

int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdCfgKey method 0");
  *size = kCdCfgKeySize;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // The record is copied by value, so the print calls below do not depend on a pointer into the
  // object store.
  const K k = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtText(msg, Label(kMsgKeyType), Label(k.keyType == kCdCfgKeyRange ? kMsgRangeKey : kMsgClassName));
  // The kind decides which fields identify the owner: uid and number, uid and dimension index, or
  // the object index alone. A kind outside the list prints both index and uid, so nothing that
  // could identify the owner is lost from the dump.
  switch (k.kind) {
    case kCfgEntryFtrDim:
    case kCfgEntryAlignVal:
      UidLine(msg, k.uid);
      CdPrtInt(msg, Label(kMsgNumber), k.number);
      break;
    case kCfgEntryProfDim:
      UidLine(msg, k.uid);
      CdPrtIdx(msg, Label(kMsgDimIdx), k.object);
      break;
    case kCfgEntryVar:
    case kCdCfgKeyKindOther: CdPrtIdx(msg, Label(kMsgObjIdx), k.object); break;
    default:
      CdPrtIdx(msg, Label(kMsgObjIdx), k.object);
      UidLine(msg, k.uid);
      break;
  }
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (!KeyTouch(h)) return 1;
  K* k = Rec(h);
  int st = OmIdxMap1(&k->object);
  if (st == 0) st = CdLblMap(h, msg);
  // The record is fetched again because k was taken before the label mapping. A uid whose seq is
  // 0, as left by creation without a uid, is not mapped, and neither is any uid while
  // JgFtrUidMapDisable is set, as CdCfgCopy does.
  if (st == 0 && JgFtrUidMapDisable == 0 && Rec(h)->uid.seq > 0) st = OmUidMap(&Rec(h)->uid);
  return st != 0 ? 1 : 0;
}

int Nothing(JsObjHandle*, JsObjMsg*) { return 0; }
// Revision 0 is the current one, so there is no older layout to convert.
int ReviseNone(intptr_t, JsOmObj*) { return 0; }

// The handler is a template argument, so each instantiation is an ordinary function whose address
// the method table can hold.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return GuardedRun(h, msg, kCdCfgKeySize, "CdCfgKey handler", F);
}

}  // namespace

int CdCfgKeyCreate(int keyType, int kind, int object, const JsUid* uid, int number, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCfgKeyCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  if (!JgOm || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdCfgKeyCreate: no document");
  // Zero filling gives the name and the unused bytes a defined content in the stored record. It
  // also leaves a zero uid when the caller passes none.
  K k{};
  k.keyType = static_cast<uint8_t>(keyType);
  k.kind = static_cast<uint8_t>(kind);
  k.object = object;
  if (uid) k.uid = *uid;
  k.number = number;
  if (keyType == kCdCfgKeyRange) {
    k.lower = kCdCfgKeyLowerNew;
    k.upper = kCdCfgKeyUpperNew;
  }
  JsOmAddHead head{};
  head.record = &k;
  head.reqIdx = -1;
  head.size = kCdCfgKeySize;
  head.classWord = OmClassWord(kCdCfgKeyClass, kCdCfgKeyRevision);
  // The handle is cleared again on failure in case the call had already filled part of it.
  if (OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0) {
    *out = JsObjHandle{-1, nullptr, 0};
    return 1;
  }
  return 0;
}

// On failure uid and name are left as the caller had them, since just the four integer outputs get
// defaults.
int CdCfgKeyGetInf(JsObjHandle* key, int* keyType, int* kind, int* object, JsUid* uid, int* number, char* name) {
  if (keyType) *keyType = kCdCfgKeyTypeNone;
  if (kind) *kind = 0;
  if (object) *object = -1;
  if (number) *number = -1;
  // Working on a copy leaves the caller's handle unchanged. A null key becomes index -1 and is
  // left to the class check.
  JsObjHandle h = key ? *key : JsObjHandle{-1, nullptr, 0};
  const K* r = KeyRec(&h);
  if (!r) return DbErrLog(kDbErrBadArg, "CdCfgKeyGetInf: not a configuration key");
  if (keyType) *keyType = r->keyType;
  if (kind) *kind = r->kind;
  if (object) *object = r->object;
  if (uid) *uid = r->uid;
  if (number) *number = r->number;
  if (name) {
    std::memcpy(name, r->name, kCdCfgNameField);
    name[kCdCfgNameField - 1] = 0;
  }
  return 0;
}

int CdCfgKeyGetRangInf(JsObjHandle* key, double* lower, double* upper, double* third) {
  JsObjHandle h = key ? *key : JsObjHandle{-1, nullptr, 0};
  const K* r = RangeKey(&h, "CdCfgKeyGetRangInf: not a range key");
  if (!r) return 1;
  if (lower) *lower = r->lower;
  if (upper) *upper = r->upper;
  if (third) *third = r->third;
  return 0;
}

int CdCfgKeySetRangInf(JsObjHandle* key, double lower, double upper, double third) {
  JsObjHandle h = key ? *key : JsObjHandle{-1, nullptr, 0};
  // The type is checked before the touch, so a refused call does not mark the key changed. The
  // values are then written through the pointer the touch returns.
  if (!RangeKey(&h, "CdCfgKeySetRangInf: not a range key")) return 1;
  K* w = KeyTouch(&h);
  if (!w) return 1;
  w->lower = lower;
  w->upper = upper;
  w->third = third;
  return 0;
}

int CdCfgKeySetDesName(JsObjHandle* key, const char* name) {
  JsObjHandle h = key ? *key : JsObjHandle{-1, nullptr, 0};
  if (!KeyRec(&h)) return DbErrLog(kDbErrBadArg, "CdCfgKeySetDesName: not a configuration key");
  K* w = KeyTouch(&h);
  if (!w) return 1;
  // Clearing the whole field removes the tail of a longer old name: "Length" copied over
  // "Diameter" would otherwise read "Lengther".
  std::memset(w->name, 0, kCdCfgNameField);
  // At most 31 of the 32 bytes are filled, so the last one keeps its zero: a name of 40 characters
  // is cut to 31.
  if (name) std::memcpy(w->name, name, strnlen(name, kCdCfgNameField - 1));
  return 0;
}

void CdCfgKeyClassSetup() {
  constexpr int c = kCdCfgKeyClass;
  OmReviseSet(c, ReviseNone, kCdCfgKeyRevision, kCdCfgKeySize);
  // This handler takes an int pointer instead of a message, so it is registered directly and not
  // through Guarded.
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Nothing>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassNameMsg<kMsgClassName>>);
}
