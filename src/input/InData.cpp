// The input data record (class 24): creation, inquiry, its upgrade.
#include "input/InData.h"

#include <cstdio>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/DbRevise.h"
#include "access/UndoOffScope.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kSizeOld = 20;
constexpr int kSize = static_cast<int>(sizeof(JsInData));
constexpr int kMsgClassName = 2432;  // "Input data"
constexpr int kMsgName = 2431;       // "Name"
constexpr int kMsgVersion = 2433;    // "Version"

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

// Where the class-24 record of a handle stands.
enum class Found { Yes, None, Unreachable };

// The class-24 object h names, or the one attached to it, in *o.
Found Find(JsObjHandle* h, JsObjHandle* o) {
  *o = JsObjHandle{h->idx, nullptr, 0};
  const int cls = OmBinObjClass(ActiveBin(), o);
  if (cls == kOmNoClass) return Found::None;
  if (cls != kInDataClass) {
    JsObjHandle inh{-1, nullptr, 0};
    if (OmBinObjGetInh(ActiveBin(), o, kInDataClass, &inh) != 0 || inh.idx < 1) return Found::None;
    *o = inh;
  }
  if (OmUpdHandle(o) != 0 || !o->obj->record || o->obj->size < kSize) return Found::Unreachable;
  return Found::Yes;
}

JsInData* Rec(JsObjHandle* o) { return static_cast<JsInData*>(o->obj->record); }

// The record to change, marked changed: 1 with *st := 1 when there is none,
// 1 with *st := 0 when it cannot be marked (setters then change nothing and
// answer 0), 0 when it may be changed.
int Touched(JsObjHandle* h, JsObjHandle* o, int* st) {
  if (Find(h, o) == Found::None) {
    *st = 1;
    return 1;
  }
  *st = 0;
  return OmDocObjChkAndTouch(JgOm, ActiveBin(), o, kInDataClass) != 0 || OmUpdHandle(o) != 0 ? 1 : 0;
}

// The dump: the class and index, the name and the version, each line
// indented to the dump's depth, then the inherited dump.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return DbErrLog(kDbErrNullArg, "InData method 1");
  if (!h->obj->record || h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "InData method 1: short record");
  FILE* f = OmDumpFile(msg);
  const JsInData r = *static_cast<const JsInData*>(h->obj->record);
  const int base = JkDbMsgID();
  OmIndent(msg);
  std::fprintf(f, "%s (%d)\n", JkMsg(base, kMsgClassName), h->idx);
  OmIndent(msg);
  std::fprintf(f, "%s = %s\n", JkMsg(base, kMsgName), DbFieldText(r.name).c_str());
  OmIndent(msg);
  std::fprintf(f, "%s = %d\n", JkMsg(base, kMsgVersion), static_cast<int>(r.version));
  std::fputs("\n", f);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "InData method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClassName));
  return 0;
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
  JsObjHandle o;
  if (Find(h, &o) != Found::Yes) return 1;
  const JsInData* r = Rec(&o);
  if (name) {
    if (JkMemCpy(name, sizeof(r->name), r->name, sizeof(r->name)) != 0) return 1;
    name[15] = '\0';
  }
  if (version) *version = r->version;
  if (visible) *visible = r->visible;
  return 0;
}

int InDataInq(JsObjHandle* h, char* name, int* version) { return InDataInq2(h, name, version, nullptr); }

int InDataInq4(JsObjHandle* h, char* name) { return InDataInq2(h, name, nullptr, nullptr); }

int InDataInq3(JsObjHandle* h, char* name, uint8_t* first, uint8_t* second, uint8_t* third) {
  if (InDataInq2(h, name, nullptr, nullptr) != 0) return 1;
  JsObjHandle o;
  if (Find(h, &o) != Found::Yes) return 1;
  const JsInData* r = Rec(&o);
  if (first) *first = r->autoRec1;
  if (second) *second = static_cast<uint8_t>(r->autoRec2);
  if (third) *third = r->autoRec3;
  return 0;
}

int InDataSetVersion(JsObjHandle* h, int version) {
  if (!h) return DbErrLog(kDbErrNullArg, "InDataSetVersion");
  JsObjHandle o;
  if (Find(h, &o) != Found::Yes) return 1;
  Rec(&o)->version = version;
  return 0;
}

int InDataSetName(JsObjHandle* h, const char* name) {
  if (!h || !name) return DbErrLog(kDbErrNullArg, "InDataSetName");
  JsObjHandle o;
  int st = 0;
  if (Touched(h, &o, &st) != 0) return st;
  JkStrCpy(Rec(&o)->name, name, sizeof(JsInData::name));
  return 0;
}

int InDataSetVis(JsObjHandle* h, uint8_t visible) {
  if (!h) return DbErrLog(kDbErrNullArg, "InDataSetVis");
  JsObjHandle o;
  int st = 0;
  if (Touched(h, &o, &st) != 0) return st;
  Rec(&o)->visible = visible;
  return 0;
}

int InDataGetVis(JsObjHandle* h, uint8_t* visible) {
  if (!h || !visible) return DbErrLog(kDbErrNullArg, "InDataGetVis");
  JsObjHandle o;
  if (Find(h, &o) != Found::Yes) return 1;
  *visible = Rec(&o)->visible;
  return 0;
}

int InDataAutoRecordField(int set, JsObjHandle* h, uint8_t* first, uint8_t* second, uint8_t* third) {
  if (!h) return DbErrLog(kDbErrNullArg, "InDataAutoRecordField");
  JsObjHandle o;
  const Found f = Find(h, &o);
  if (f == Found::None) return 1;
  if (f == Found::Unreachable) return set == 0 ? 1 : 0;
  JsInData* r = Rec(&o);
  if (set == 0) {
    if (first) *first = r->autoRec1;
    if (second) *second = static_cast<uint8_t>(r->autoRec2);
    if (third) *third = r->autoRec3;
    return 0;
  }
  // Each byte that changes is stored after its own mark; a failed mark
  // skips that byte.
  const auto store = [&]<class F>(const uint8_t* v, F JsInData::*field) {
    if (!v || static_cast<uint8_t>(r->*field) == *v) return;
    if (OmDocObjChkAndTouch(JgOm, ActiveBin(), &o, kInDataClass) != 0 || OmUpdHandle(&o) != 0) return;
    r = Rec(&o);
    r->*field = static_cast<F>(*v);
  };
  store(first, &JsInData::autoRec1);
  store(second, &JsInData::autoRec2);
  store(third, &JsInData::autoRec3);
  return 0;
}

const char* JkDataName(int index) {
  static char name[16];
  name[0] = '\0';
  ActiveSlotScope slot(0);
  JsObjHandle h{index, nullptr, 0};
  if (slot.status() != 0 || InDataInq2(&h, name, nullptr, nullptr) != 0) name[0] = '\0';
  return name;
}

int JkDataSetName(JsObjHandle* h, const char* name) {
  if (!h || !name) return DbErrLog(kDbErrNullArg, "JkDataSetName");
  try {
    UndoOffScope undo;
    ActiveSlotScope slot(0);
    if (slot.status() != 0) return 1;
    return InDataSetName(h, name);
  } catch (...) {
    return DbErrCaught("JkDataSetName");
  }
}

int JkDataSetNameIdx(int index, const char* name) {
  JsObjHandle h{index, nullptr, 0};
  return JkDataSetName(&h, name);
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
  OmMethodSet(kInDataClass, kOmMethodSize, StoredSize);
  OmMethodSet(kInDataClass, kOmMethodDump, Dump);
  OmMethodSet(kInDataClass, kOmMethodClassName, ClassName);
}
