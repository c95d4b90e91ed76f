// The ids of an object: the first word of its inherited id sub-object
// (class 73) of one kind.
#include "feature/CdId.h"

#include <cstdio>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

// Keeps one integer per kind on an object, held in an attached sub-object whose header revision is
// the kind and whose record is the value. CdIdCreate adds the sub-object and then attaches it to
// its owner; this reader finds it again by owner and kind. Both work in the active bin. The value
// is written only when the result is 0, so callers must check the status first.
int CdIdGet(int index, int kind, int* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "CdIdGet");
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  JsObjHandle owner{index, nullptr, 0};
  JsObjHandle sub{-1, nullptr, 0};
  if (OmBinObjGetInhSub(bin, &owner, kCdClsIdSub, kind, &sub) != 0) return 1;
  if (sub.idx < 1) return kCdIdNone;
  if (OmUpdHandleErr(&sub) != 0) return 1;
  if (!sub.obj->record || sub.obj->size < static_cast<int>(sizeof(int))) return 1;
  *value = *static_cast<const int*>(sub.obj->record);
  return 0;
}

namespace {

constexpr int kIdSize = static_cast<int>(sizeof(JsCdId));
constexpr int kMsgIdClass = 73;  // the dump's heading names the class by number

int IdSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdObjClass73Setup: method 0");
  *size = kIdSize;
  return 0;
}

bool Whole(JsObjHandle* h) { return h && h->obj && h->obj->record && h->obj->size >= kIdSize; }

int IdDump(JsObjHandle* h, JsObjMsg* msg) {
  if (!Whole(h)) return 1;
  FILE* f = OmDumpFile(msg);
  if (msg) OmIndent(msg);
  std::fprintf(f, "id %d: kind %d, value %d\n", kMsgIdClass, h->obj->revision,
               static_cast<const JsCdId*>(h->obj->record)->value);
  return 0;
}

// Maps the value only for the two kinds that hold an object index. Other values are plain numbers:
// a placed label's 10 must still be 10 afterwards.
int IdRemap(JsObjHandle* h, JsObjMsg*) {
  if (!Whole(h)) return 1;
  const int kind = h->obj->revision;
  if (kind != kCdIdKindRegion && kind != kCdIdKindModel) return 0;
  // The touch comes before the record is changed, and uses the object's own bin, which need not be
  // the active one.
  if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
  return OmIdxMap(&static_cast<JsCdId*>(h->obj->record)->value) != 0 ? 1 : 0;
}

}  // namespace

int CdIdCreate(int index, int kind, int value, int* out) {
  if (out) *out = -1;
  // The kind is stored in eight bits of the class word, so a larger one would be cut: 258 would
  // become 2.
  if (kind < 0 || kind > 255) return DbErrLog(kDbErrBadArg, "CdIdCreate");
  if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNoTarget, "CdIdCreate");
  JsObjHandle owner{index, nullptr, 0};
  if (index < 1 || OmUpdHandle(&owner) != 0) return DbErrLog(kDbErrBadArg, "CdIdCreate");
  JsCdId rec{value};
  JsOmAddHead head{};
  head.record = &rec;
  head.reqIdx = -1;
  head.size = kIdSize;
  head.classWord = OmClassWord(static_cast<uint16_t>(kCdClsIdSub), static_cast<uint8_t>(kind));
  int sub = -1;
  if (int st = OmDocObjAdd(JgOm, JgOm->activeBin, &head, &sub)) return st;
  JsObjHandle s{sub, nullptr, 0};
  if (int st = OmDocObjInherit(JgOm, JgOm->activeBin, &owner, &s)) {
    // Without its owner the new sub-object would stay behind in the bin, so it is deleted before
    // the attach status is returned.
    OmDocObjDelIdx(JgOm, JgOm->activeBin, sub);
    return st;
  }
  if (out) *out = sub;
  return 0;
}

void CdObjClass73Setup() {
  constexpr int c = kCdClsIdSub;
  // The revision carries the kind here, so the limit given is 255, the highest kind CdIdCreate
  // accepts.
  OmReviseSet(c, nullptr, 255, kIdSize);
  OmMethodSet(c, kOmMethodSize, IdSize);
  OmMethodSet(c, kOmMethodDump, IdDump);
  OmMethodSet(c, kOmMethodRemap, IdRemap);
}
