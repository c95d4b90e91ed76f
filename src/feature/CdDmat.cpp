// Named dimension attributes (class 109): creation from the library's
// current attributes, the record's reader and writer and the class handlers.
#include "feature/CdDmat.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmHandle.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

constexpr int kDmatSize = static_cast<int>(sizeof(JsCdDmat));

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

JsCdDmat* Dmat(JsObjHandle* h) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdDmatClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kDmatSize) return nullptr;
  return static_cast<JsCdDmat*>(h->obj->record);
}

int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdDmat method 0");
  *size = kDmatSize;
  return 0;
}

// A new name (argument 1) is stored after the mark; without one the name
// object of argument 2 takes the record's.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  JsCdDmat* r = msg ? Dmat(h) : nullptr;
  if (!r) return 1;
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) == 0) JkStrCpy(r->name, text, kCdDmatNameMax);
    return 0;
  }
  if (auto* name = reinterpret_cast<JsOmName*>(msg->arg2)) OmNameSet(name, r->name);
  return 0;
}

}  // namespace

int CdDmatCreate(const char* name, const char* name2, const JsDimAttr* at, int* index) {
  if (!at || !index) return DbErrLog(kDbErrNullArg, "CdDmatCreate");
  *index = -1;
  try {
    // The record is 1.3 kB: built on the heap, not the stack.
    auto r = std::make_unique<JsCdDmat>();
    JkStrCpy(r->name, name ? name : "", kCdDmatNameMax);
    JkStrCpy(r->name2, name2 ? name2 : "", kCdDmatNameMax);
    r->at = *at;
    JsOmAddHead head{};
    head.record = r.get();
    head.reqIdx = -1;
    head.size = kDmatSize;
    head.classWord = OmClassWord(kCdDmatClass, 0);
    return OmDocObjAdd(JgOm, ActiveBin(), &head, index) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDmatCreate");
  }
}

int CdDmatCreateGlobal(int kind, const char* name, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdDmatCreateGlobal");
  *index = -1;
  static constexpr const char* kSuffix[] = {"@DMAT", "@PMIDMAT", "@TOOLSDMAT"};
  const JsDimAttr* const source[] = {&JgCdDimAttr, &JgCdPMIDimAttr, &JgCdToolsDimAttr};
  if (kind < kCdDmatPlain || kind > kCdDmatTools) return DbErrLog(kDbErrBadArg, "CdDmatCreateGlobal: kind");
  const size_t suffix = std::strlen(kSuffix[kind]);
  char full[kCdDmatNameMax] = "";
  const size_t n = name ? std::min(std::strlen(name), kCdDmatNameMax - 1 - suffix) : 0;
  if (n) std::memcpy(full, name, n);
  std::memcpy(full + n, kSuffix[kind], suffix + 1);
  return CdDmatCreate(full, "", source[kind], index);
}

int CdDmatGet(JsObjHandle* h, JsDimAttr* at) {
  if (!h || !at) return DbErrLog(kDbErrNullArg, "CdDmatGet");
  const JsCdDmat* r = Dmat(h);
  if (!r) return 1;
  *at = r->at;
  return 0;
}

int CdDmatSet(JsObjHandle* h, const JsDimAttr* at) {
  if (!h || !at) return DbErrLog(kDbErrNullArg, "CdDmatSet");
  try {
    // Taken before the mark, which may replace the record the caller's
    // attributes lie in.
    const auto v = std::make_unique<JsDimAttr>(*at);
    if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdDmatClass) != 0) return 1;
    JsCdDmat* r = Dmat(h);
    if (!r) return 1;
    r->at = *v;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDmatSet");
  }
}

void CdDmatClassSetup() {
  constexpr int c = kCdDmatClass;
  OmReviseSet(c, nullptr, 0, kDmatSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodName, Name);
}
