// The part graphics attribute record (class 124): the template, the record's
// making from it for a part, its copy in and out, and its naming.
#include "part/CdCgat.h"

#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMsg.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

JsCdCgAt JgCdCgAt;

namespace {

constexpr int kMsgClassName = 371;
constexpr int kRevision = 0;
constexpr size_t kNameBytes = sizeof(JsCdCgAt::name);
constexpr size_t kSuffixLen = sizeof(kCdCgatSuffix) - 1;
// Characters of a part's name kept whole: above it the last five go.
constexpr size_t kNameKeep = 26;
constexpr size_t kByte650 = 650;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
JsCdCgAt* Rec(JsObjHandle* h) { return static_cast<JsCdCgAt*>(h->obj->record); }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

int Add(const void* record, JsObjHandle* out) {
  JsOmAddHead head{};
  head.record = const_cast<void*>(record);
  head.reqIdx = -1;
  head.size = kCdCgatBytes;
  head.classWord = OmClassWord(kCdCgatClass, kRevision);
  *out = JsObjHandle{-1, nullptr, 0};
  return OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0 ? 1 : 0;
}

int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdCgat method 0");
  *size = kCdCgatBytes;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClassName));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 32: a read gives the record's name (empty for a bare "@CGAT"); a
// write marks the object changed and copies 32 characters.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
    JsCdCgAt* r = Rec(h);
    std::memset(r->name, 0, kNameBytes);
    std::memcpy(r->name, text, strnlen(text, kNameBytes - 1));
    return 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  if (OmNameSet(out, "") != 0) return 1;
  char text[kNameBytes + 1] = {};
  std::memcpy(text, Rec(h)->name, kNameBytes);
  if (std::strcmp(text, kCdCgatSuffix) == 0) return 0;
  return OmNameSet(out, static_cast<const char*>(text));
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdCgat handler");
  if (h->obj->size < kCdCgatBytes) return DbErrLog(kDbErrBadArg, "CdCgat handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdCgat handler");
  }
}

}  // namespace

int CdCgatCreate(const void* record, JsObjHandle* out) {
  if (!record || !out) return DbErrLog(kDbErrNullArg, "CdCgatCreate");
  try {
    return Add(record, out);
  } catch (...) {
    return DbErrCaught("CdCgatCreate");
  }
}

int CdCgatGet(JsObjHandle* h, void* record) {
  if (!h || !record) return DbErrLog(kDbErrNullArg, "CdCgatGet");
  if (OmBinObjClassErr(ActiveBin(), h, kCdCgatClass) != 0) return 1;
  if (h->obj->size < kCdCgatBytes) return DbErrLog(kDbErrBadArg, "CdCgatGet: short record");
  std::memcpy(record, h->obj->record, kCdCgatBytes);
  return 0;
}

int CdCgatSet(JsObjHandle* h, const void* record) {
  if (!h || !record) return DbErrLog(kDbErrNullArg, "CdCgatSet");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdCgatClass) != 0) return 1;
  if (h->obj->size < kCdCgatBytes) return DbErrLog(kDbErrBadArg, "CdCgatSet: short record");
  std::memcpy(h->obj->record, record, kCdCgatBytes);
  return 0;
}

int CdCgatCreateForPart(const char* partName, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdCgatCreateForPart");
  *index = -1;
  try {
    // The name keeps room for "@CGAT" and its terminating 0: a part name
    // of 32 characters or more is cut like one of 31.
    char name[kNameBytes] = {};
    size_t n = partName ? strnlen(partName, kNameBytes - 1) : 0;
    if (n > kNameKeep) n -= kSuffixLen;
    if (n > 0) std::memcpy(name, partName, n);
    std::memcpy(name + n, kCdCgatSuffix, kSuffixLen);
    // The template with the name, no text and byte 650 clear.
    JsCdCgAt r = JgCdCgAt;
    std::memcpy(r.name, name, kNameBytes);
    std::memset(r.text, 0, sizeof(r.text));
    reinterpret_cast<uint8_t*>(&r)[kByte650] = 0;
    JsObjHandle out{};
    if (Add(&r, &out) != 0) return 1;
    *index = out.idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCgatCreateForPart");
  }
}

void CdCgatClassSetup() {
  constexpr int c = kCdCgatClass;
  OmReviseSet(c, nullptr, kRevision, kCdCgatBytes);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
}
