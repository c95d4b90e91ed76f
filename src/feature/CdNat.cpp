// Name attributes (class 127): making and reading them, the record's reader
// and writer and the class handlers.
#include "feature/CdNat.h"

#include <cstring>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdEqInt.h"
#include "om/OmClass.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace {

using R = JsCdNat;
// Besides sizing new records, this is the least size CdBinNatGet accepts before it reads one.
constexpr int kSize = static_cast<int>(sizeof(R));

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<R*>(h->obj->record);
  CdPrtClass(msg, "Name attribute", h->idx);
  CdPrtText(msg, "name", r.name);
  CdPrtInt(msg, "value", r.value);
  return 0;
}

// Nothing the record holds names another object.
int Remap(JsObjHandle*, JsObjMsg*) { return 0; }

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdNat handler", F);
}

// The name is stored before the value. Only the name is tested, for a terminator within its 32
// bytes; any value is accepted.
int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdNatIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoString(e, r->name, kCdNatNameMax);
        OmIoInt(e, &r->value);
      },
      [](const R& r) { return std::memchr(r.name, 0, kCdNatNameMax) != nullptr; });
}

}  // namespace

// The attribute is first added as an object of its own, then attached to the owner. *out receives
// the index only after both steps succeed, so a caller never sees a half-made attribute.
int CdNatCreate(int value, int owner, const char* name, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdNatCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  if (!name) return DbErrLog(kDbErrNullArg, "CdNatCreate");
  try {
    JsObjHandle o{owner, nullptr, 0};
    // The owner is resolved before anything is added, so a bad index leaves the bin unchanged. The
    // bin is tested ahead of the look-up that needs it.
    if (owner < 1 || !ActiveBin() || OmUpdHandle(&o) != 0 || !o.obj)
      return DbErrLog(kDbErrBadArg, "CdNatCreate: no such owner");
    R r{};
    JkStrCpy(r.name, name, kCdNatNameMax);
    r.value = value;
    int idx = -1;
    if (AddRecord(&r, kSize, kCdNatClass, &idx) != 0) return 1;
    JsObjHandle a{idx, nullptr, 0};
    if (OmDocObjInherit(JgOm, ActiveBin(), &o, &a) != 0) {
      // The attribute is already in the bin at this point, so it is deleted again; otherwise it
      // would remain there without an owner.
      OmDocNetDelIdx(JgOm, ActiveBin(), idx, 0);
      return 1;
    }
    *out = JsObjHandle{idx, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdNatCreate");
  }
}

// With no active bin the null is passed on and answered with 1.
int CdNatGet(int owner, JsOmName* name) { return CdBinNatGet(ActiveBin(), owner, name); }

// Callers depend on the difference between -1 and 1: the tag list walk passes over an object that
// answers -1 but stops with a failure on 1.
int CdBinNatGet(JsObjBin* bin, int owner, JsOmName* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdNatGet");
  try {
    JsObjHandle o{owner, nullptr, 0};
    JsObjHandle a{-1, nullptr, 0};
    if (owner < 1 || !bin || OmBinObjGetInh(bin, &o, kCdNatClass, &a) != 0) return 1;
    // The look-up succeeded but left no index, which means there is no attribute rather than an
    // error.
    if (a.idx < 1) return -1;
    // Class, record and size are all checked before the cast below, which would otherwise read
    // foreign or short data as a name.
    if (OmUpdHandle_Bin(bin, &a) != 0 || !a.obj || a.obj->classId != kCdNatClass || !a.obj->record ||
        a.obj->size < kSize)
      return 1;
    // Any failure status becomes 1, so it cannot be mistaken for the -1 of a missing attribute.
    return OmNameSet(name, static_cast<const R*>(a.obj->record)->name) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdNatGet");
  }
}

void CdNatClassSetup() {
  constexpr int c = kCdNatClass;
  OmReviseSet(c, ReviseNone, kCdNatRevision, kSize);
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodName, Guarded<RecordName<R, kCdNatClass, kCdNatNameMax>>);
}
