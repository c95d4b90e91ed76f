// Named materials (class 116): creation, assignment and reading, the
// record's reader and writer and the class handlers.
#include "feature/CdMtat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "feature/CdEqInt.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;

// A call to CdMtatCreate without a material copies this name and density into the new record, so a
// later change here does not reach attributes already made. Static storage starts it zeroed.
JsMtAt JgActMtat;

namespace {

using R = JsCdMtat;
constexpr int kSize = static_cast<int>(sizeof(R));

// The search stops at the field's 32 bytes, so a name without a terminator is detected without
// reading into the next field.
bool Terminated(const char* s) { return std::memchr(s, 0, kCdMtatNameMax) != nullptr; }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *static_cast<R*>(h->obj->record);
  CdPrtClass(msg, "Material attribute", h->idx);
  CdPrtText(msg, "name", r.name);
  CdPrtText(msg, "material", r.material);
  CdPrtVal(msg, "density", r.density);
  return 0;
}

// Nothing the record holds names another object.
int Remap(JsObjHandle*, JsObjMsg*) { return 0; }

// Variables 26 (the material name, 32 characters) and 27 (the density):
// a negative number reads, a positive one writes; any other number is
// answered with the number set to 0.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdMtat method 27");
  const int n = *code < 0 ? -*code : *code;
  if (n != kCdMtatVarName && n != kCdMtatVarDensity) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdMtat method 27: no value");
  const bool name = n == kCdMtatVarName;
  // The sign picks the direction: -27 copies the density out to value, 27 takes it from value. The
  // number itself stays as the caller sent it.
  if (*code < 0) {
    const R* r = static_cast<R*>(h->obj->record);
    if (name) {
      // The caller's buffer must have room for 32 bytes.
      JkStrCpy(static_cast<char*>(value), r->material, kCdMtatNameMax);
    } else {
      *static_cast<double*>(value) = r->density;
    }
    return 0;
  }
  // Writing goes through CdMtatAssign with null for the other field, so that field is kept and an
  // equal value leaves the record unmarked.
  if (name) return CdMtatAssign(h->idx, static_cast<const char*>(value), nullptr);
  return CdMtatAssign(h->idx, nullptr, static_cast<const double*>(value));
}

// Taking the handler as a template argument makes each instance a plain function that OmMethodSet
// can install, with the record size and log text supplied in one place.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdMtat handler", F);
}

int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  // The fields are passed in the order name, material, density, and that order is part of the
  // stored form. The last lambda is the test of a sound record: a finite density and both names
  // terminated within their fields.
  return RecordIo<R>(
      "CdMtatIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoString(e, r->name, kCdMtatNameMax);
        OmIoString(e, r->material, kCdMtatNameMax);
        OmIoDouble(e, &r->density);
      },
      [](const R& r) { return std::isfinite(r.density) && Terminated(r.name) && Terminated(r.material); });
}

}  // namespace

int CdMtatCreate(const char* name, const JsMtAt* material, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdMtatCreate");
  *index = -1;
  try {
    const JsMtAt& m = material ? *material : JgActMtat;
    R r{};
    JkStrCpy(r.name, name ? name : "", kCdMtatNameMax);
    // Without a name text the zeroed record keeps an empty material name.
    if (const char* text = OmNameGet(&m.name)) JkStrCpy(r.material, text, kCdMtatNameMax);
    r.density = m.density;
    return AddRecord(&r, kSize, kCdMtatClass, index);
  } catch (...) {
    return DbErrCaught("CdMtatCreate");
  }
}

int CdMtatCreateNamed(const char* partName, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdMtatCreateNamed");
  static constexpr char kSuffix[] = "@MTAT";
  constexpr size_t suffix = sizeof(kSuffix) - 1;
  char full[kCdMtatNameMax] = "";
  // The suffix takes 5 bytes and the terminator 1, leaving 32 - 1 - 5 = 26 for the part's name: a
  // name of 40 characters gives 26 + 5 = 31 characters. A null name gives just the suffix.
  const size_t n = partName ? std::min(std::strlen(partName), kCdMtatNameMax - 1 - suffix) : 0;
  if (n) std::memcpy(full, partName, n);
  std::memcpy(full + n, kSuffix, suffix + 1);
  return CdMtatCreate(full, nullptr, index);
}

int CdMtatAssign(int mtat, const char* name, const double* density) {
  try {
    JsObjHandle h{mtat, nullptr, 0};
    const R* r = RecOf<R>(&h, kCdMtatClass, false);
    if (!r) return 1;
    // The name is cut to the stored length before the compare, so a long name whose first 31
    // characters match the record counts as unchanged.
    char text[kCdMtatNameMax] = "";
    if (name) JkStrCpy(text, name, kCdMtatNameMax);
    const bool newName = name && std::strcmp(text, r->material) != 0;
    const bool newDensity = density && *density != r->density;
    if (!newName && !newDensity) return 0;
    // Both new values are held in locals before TouchOf, so they stay good even if the caller's
    // pointers lead into this record.
    const double d = density ? *density : 0.0;
    // The write uses the pointer TouchOf returns, not r, which was fetched for reading only.
    R* w = TouchOf<R>(&h, kCdMtatClass);
    if (!w) return 1;
    if (newName) std::memcpy(w->material, text, kCdMtatNameMax);
    if (newDensity) w->density = d;
    return 0;
  } catch (...) {
    return DbErrCaught("CdMtatAssign");
  }
}

int CdMtatGet(JsObjHandle* h, JsMtAt* out) {
  if (!h || !out) return DbErrLog(kDbErrNullArg, "CdMtatGet");
  const R* r = RecOf<R>(h, kCdMtatClass, false);
  if (!r) return 1;
  const R copy = *r;
  // The name is set first, so a failure here leaves the caller's density as it was.
  if (OmNameSet(&out->name, copy.material) != 0) return 1;
  out->density = copy.density;
  return 0;
}

void CdMtatClassSetup() {
  constexpr int c = kCdMtatClass;
  OmReviseSet(c, ReviseNone, kCdMtatRevision, kSize);
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodName, Guarded<RecordName<R, kCdMtatClass, kCdMtatNameMax>>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
}
