// The input data record (class 24): creation, inquiry, its upgrade.
#include "input/InData.h"

#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kSizeOld = 20;
constexpr int kSize = static_cast<int>(sizeof(JsInData));

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

int AddRecord(const char* name, int version, int* index) {
  JsInData r{};
  JkStrCpy(r.name, name ? name : "", sizeof(r.name));
  r.version = version;
  JsOmAddHead head{};
  head.record = &r;
  head.reqIdx = -1;
  head.size = kSize;
  head.classWord = OmClassWord(kInDataClass, kInDataRevision);
  return OmDocObjAdd(JgOm, ActiveBin(), &head, index);
}

// The class-24 record h names, or the one attached to it.
const JsInData* Find(JsObjHandle* h) {
  JsObjHandle o{h->idx, nullptr, 0};
  const int cls = OmBinObjClass(ActiveBin(), &o);
  if (cls == kOmNoClass) return nullptr;
  if (cls != kInDataClass) {
    JsObjHandle inh{-1, nullptr, 0};
    if (OmBinObjGetInh(ActiveBin(), &o, kInDataClass, &inh) != 0 || OmUpdHandle(&inh) != 0) return nullptr;
    o = inh;
  }
  if (!o.obj || !o.obj->record || o.obj->size < kSize) return nullptr;
  return static_cast<const JsInData*>(o.obj->record);
}

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "InData method 0");
  *size = h->obj->revision == 0 ? kSizeOld : kSize;
  return 0;
}

}  // namespace

int InDataCreate2(const char* name, int version, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "InDataCreate2");
  *index = -1;
  return AddRecord(name, version, index);
}

int InDataCreate(const char* name, int version, int entries, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "InDataCreate");
  *index = -1;
  try {
    int list = -1;
    if (OmIdxListCreate(0, entries, &list) != 0) return 1;
    int rec = -1;
    if (AddRecord(name, version, &rec) != 0) {
      OmDocObjDelIdx(JgOm, ActiveBin(), list);
      return 1;
    }
    if (OmDocObjInherit(JgOm, ActiveBin(), &list, &rec) != 0) {
      OmDocObjDelIdx(JgOm, ActiveBin(), rec);
      OmDocObjDelIdx(JgOm, ActiveBin(), list);
      return 1;
    }
    *index = list;
    return 0;
  } catch (...) {
    return DbErrCaught("InDataCreate");
  }
}

int InDataInq2(JsObjHandle* h, char* name, int* version, uint8_t* visible) {
  if (!h) return DbErrLog(kDbErrNullArg, "InDataInq2");
  const JsInData* r = Find(h);
  if (!r) return 1;
  if (name) {
    std::memcpy(name, r->name, sizeof(r->name));
    name[15] = '\0';
  }
  if (version) *version = r->version;
  if (visible) *visible = r->visible;
  return 0;
}

int InDataInq(JsObjHandle* h, char* name, int* version) { return InDataInq2(h, name, version, nullptr); }

const char* JkDataName(int index) {
  static char name[16];
  name[0] = '\0';
  ActiveSlotScope slot(0);
  JsObjHandle h{index, nullptr, 0};
  if (slot.status() != 0 || InDataInq2(&h, name, nullptr, nullptr) != 0) name[0] = '\0';
  return name;
}

int InDataRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "InDataRevise");
  if (head->revision >= kInDataRevision) return 0;
  void* fresh = nullptr;
  if (DbReviseBegin(head, kSizeOld, kSize, &fresh) != 0) return 1;
  return DbReviseEnd(head, kSizeOld, fresh, kSize, kInDataRevision);
}

void CdInDataClassSetup() {
  OmReviseSet(kInDataClass, InDataRevise, kInDataRevision, kSize);
  OmMethodSet(kInDataClass, 0, StoredSize);
}
