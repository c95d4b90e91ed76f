// Named point attributes (class 149): creation under a derived name, the
// value's reader and writer, the input-item forms and the class handlers.
#include "sketch/CdPat.h"

#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/UndoOffScope.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "display/CdGblAttr.h"
#include "input/JkInp.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

constexpr int kPatSize = static_cast<int>(sizeof(JsCdPat));
constexpr int kMsgPat = 1056;  // "Point attribute"
constexpr int kInputSlot = 0;
constexpr char kSuffix[] = "@PAT";
constexpr size_t kSuffixLen = sizeof(kSuffix) - 1;

JsCdPat* Pat(JsObjHandle* h) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdPatClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kPatSize) return nullptr;
  return Rec<JsCdPat>(h);
}

int PatDump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtIdxVal(msg, h);
  return DumpInherited(h, msg);
}

int PatClassName(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgPat); }

// A new name (argument 1) is stored after the mark; without one the name
// object of argument 2 takes the record's.
int PatName(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) == 0) JkStrCpy(Rec<JsCdPat>(h)->name, text, kCdPatNameMax);
    return 0;
  }
  if (auto* name = reinterpret_cast<JsOmName*>(msg->arg2)) OmNameSet(name, Rec<JsCdPat>(h)->name);
  return 0;
}

}  // namespace

int CdPatCreate(const char* name, const JsWireAt* value, JsObjHandle* out) {
  if (!value || !out) return DbErrLog(kDbErrNullArg, "CdPatCreate");
  JsCdPat r{};
  JkStrCpy(r.name, name ? name : "", sizeof(r.name));
  r.value = *value;
  *out = JsObjHandle{-1, nullptr, 0};
  return AddRecord(kCdPatClass, 0, &r, kPatSize, out) != 0 ? 1 : 0;
}

int CdPatCreateGlobal(int source, const char* name, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdPatCreateGlobal");
  *index = -1;
  // The stored name holds 31 characters: a name of 28 to 31 loses its last
  // four before the suffix, and a longer one is cut so the suffix still fits.
  char full[kCdPatNameMax] = "";
  size_t n = name ? std::strlen(name) : 0;
  if (n >= kCdPatNameMax - kSuffixLen) n = n < kCdPatNameMax ? n - kSuffixLen : kCdPatNameMax - 1 - kSuffixLen;
  if (n) std::memcpy(full, name, n);
  std::memcpy(full + n, kSuffix, kSuffixLen + 1);
  JsWireAt value{};
  if (JkCdGblPntAt(source, &value) != 0) return 1;
  JsObjHandle h{-1, nullptr, 0};
  if (CdPatCreate(full, &value, &h) != 0) return 1;
  *index = h.idx;
  return 0;
}

int CdPatGet(JsObjHandle* h, JsWireAt* value) {
  if (!h || !value) return DbErrLog(kDbErrNullArg, "CdPatGet");
  const JsCdPat* r = Pat(h);
  if (!r) return 1;
  *value = r->value;
  return 0;
}

int CdPatSet(JsObjHandle* h, const JsWireAt* value) {
  if (!h || !value) return DbErrLog(kDbErrNullArg, "CdPatSet");
  const JsWireAt v = *value;
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdPatClass) != 0) return 1;
  Rec<JsCdPat>(h)->value = v;
  return 0;
}

int CdPatInp(int data, int item, char* name, JsWireAt* value) {
  if (!name || !value) return DbErrLog(kDbErrNullArg, "CdPatInp");
  name[0] = '\0';
  *value = JsWireAt{};
  try {
    ActiveSlotScope slot(kInputSlot);
    if (slot.status() != 0) return 1;
    JsObjHandle h{-1, nullptr, 0};
    int next = -1;
    if (int st = InGetItem(data, item, -1, &h, &next)) return st;
    const JsCdPat* r = Pat(&h);
    if (!r) return 1;
    JkStrCpy(name, r->name, kCdPatNameMax);
    *value = r->value;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPatInp");
  }
}

int CdPatInpReplace(int data, int item, const char* name, const JsWireAt* value) {
  if (!value) return DbErrLog(kDbErrNullArg, "CdPatInpReplace");
  try {
    ActiveSlotScope slot(kInputSlot);
    if (slot.status() != 0) return 1;
    UndoOffScope undo;
    int old = -1;
    if (int st = InGetIdx(data, item, &old)) return st;
    // The new attribute is made and stored before the old one goes, so a
    // failure leaves the item as it was. InSetIdx selects slot 0, which the
    // scope puts back; a failed store deletes the new object.
    JsObjHandle made{-1, nullptr, 0};
    if (CdPatCreate(name, value, &made) != 0) return 1;
    JsObjHandle list{data, nullptr, 0};
    if (int st = InSetIdx(&list, item, made.idx)) return st;
    return old >= 1 && old != made.idx ? OmDocNetDelIdx(JgOm, ActiveBin(), old) : 0;
  } catch (...) {
    return DbErrCaught("CdPatInpReplace");
  }
}

void CdPatClassSetup() {
  constexpr int c = kCdPatClass;
  OmReviseSet(c, nullptr, 0, kPatSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kPatSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<JsCdPat, PatDump>);
  OmMethodSet(c, kOmMethodClassName, PatClassName);
  OmMethodSet(c, kOmMethodName, Guarded<JsCdPat, PatName>);
}
