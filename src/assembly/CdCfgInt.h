#pragma once
// Internal to the folder: what the configuration, entry and key files share
// (the checked records in the active bin, the change mark that refreshes the
// record, the group lists and the saved switches).
#include <cstdint>

#include "assembly/CdCfg.h"
#include "assembly/CdCfgEntry.h"
#include "assembly/CdCfgKey.h"
#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::Cfg {

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a live object of class cls and at least size bytes at h in
// the active bin (h refreshed); null otherwise, nothing logged.
inline void* RecOf(JsObjHandle* h, int cls, int size) {
  if (!h || !JgOm || OmUpdHandle(h) != 0 || !h->obj || h->obj->classId != cls) return nullptr;
  if (!h->obj->record || h->obj->size < size) return nullptr;
  return h->obj->record;
}
inline JsCdCfgRec* CfgRec(JsObjHandle* h) { return static_cast<JsCdCfgRec*>(RecOf(h, kCdCfgClass, kCdCfgSize)); }
inline JsCdCfgEntryRec* EntryRec(JsObjHandle* h) {
  return static_cast<JsCdCfgEntryRec*>(RecOf(h, kCdCfgEntryClass, kCdCfgEntrySize));
}
inline JsCdCfgKeyRec* KeyRec(JsObjHandle* h) {
  return static_cast<JsCdCfgKeyRec*>(RecOf(h, kCdCfgKeyClass, kCdCfgKeySize));
}

// Marks the object changed and refreshes the handle; the record, null when
// the mark is refused (nothing written).
inline void* TouchRec(JsObjHandle* h) {
  if (OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return h->obj->record;
}
inline JsCdCfgRec* CfgTouch(JsObjHandle* h) { return static_cast<JsCdCfgRec*>(TouchRec(h)); }
inline JsCdCfgEntryRec* EntryTouch(JsObjHandle* h) { return static_cast<JsCdCfgEntryRec*>(TouchRec(h)); }
inline JsCdCfgKeyRec* KeyTouch(JsObjHandle* h) { return static_cast<JsCdCfgKeyRec*>(TouchRec(h)); }

// The class of the object at index in the active bin; -1 when there is none.
inline int ClassOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (index < 1 || !JgOm || OmUpdHandle(&h) != 0 || !h.obj) return -1;
  return h.obj->classId;
}

// The members of a group in ring order, freed at scope exit; st non-zero
// when they cannot be listed. A group below 1 has none.
struct Members {
  explicit Members(int group) {
    if (group >= 1) st = OmDocGrpList(JgOm, ActiveBin(), group, &count, &list);
  }
  ~Members() {
    if (list) JkMemFree(&list);
  }
  Members(const Members&) = delete;
  Members& operator=(const Members&) = delete;
  int st = 0;
  int count = 0;
  int* list = nullptr;
};

// Writes a value back at scope exit.
template <class T>
struct Restore {
  Restore(T* at, T value) : at_(at), saved_(*at) { *at = value; }
  ~Restore() { *at_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T* at_;
  T saved_;
};

// A network message to the net of every member of a group (a group begun
// by OmDocGrpAddTo is named by its first member, whose own net does not
// hold the others); 1 at the first failure.
inline int GroupNetMsg(int group, JsObjMsg* msg) {
  if (group < 1) return 0;
  Members m(group);
  if (m.st != 0) return 1;
  for (int k = 0; k < m.count; ++k)
    if (OmNetMsgIdx(m.list[k], msg) != 0) return 1;
  return 0;
}

// The configuration groups of entries, in the order the operations visit
// them: suppression, dimension, variable, thread, alignment value.
inline int32_t* EntryGroups(JsCdCfgRec* r, int k) {
  int32_t* groups[] = {&r->grpSupp, &r->grpDim, &r->grpVar, &r->grpThread, &r->grpAlignVal};
  return groups[k];
}
constexpr int kEntryGroups = 5;
// The group field of the configuration that holds entries of type, null for
// a type no group holds.
int32_t* GroupOfType(JsCdCfgRec* r, int type);

// Message 22 of configurations: the objects the record owns (entry groups,
// frozen-bar copy, failure list, attribute object, what is left of the
// derived group), then the configuration itself.
int DeleteNet(JsObjHandle* h, JsObjMsg* msg);

// The indented uid line of the entry and key dumps: "<object> <uid> =
// a.b.c".
void UidLine(JsObjMsg* msg, const JsUid& uid);

// Writes the outdated level (object variable 47) by its rule.
int OutdatedWrite(JsObjHandle* cfg, int level);

}  // namespace Halvern::Tarvo::Db::Cfg
