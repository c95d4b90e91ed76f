// Index lists (class 4): numbered entries of object indices, rewritten
// whole through a touch so undo restores them.
#include "om/OmIdxList.h"

#include <cstring>

#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "om/OmStore.h"
#include "om/OmStreamInt.h"

namespace {
struct ListView {
  JsOmObj* o = nullptr;
  int32_t kind = 0;
  int32_t count = 0;
  int32_t* entries = nullptr;
  int32_t entry0 = -1;  // the word after the entries, when the record holds one
};

int View(JsObjBin* bin, int idx, ListView* v) {
  JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, bin), idx);
  if (!o) return OmStoreErr(kOmErrNoObject, "index list");
  if (o->classId != kOmClassIdxList) return OmStoreErr(kOmErrWrongClass, "not an index list");
  int32_t count = 0;
  const int32_t* entries = OmIdxListEntries(o, &count);
  if (!entries) return OmStoreErr(kOmErrBadArg, "malformed index list");
  v->o = o;
  v->kind = static_cast<int32_t*>(o->record)[0];
  v->count = count;
  v->entries = const_cast<int32_t*>(entries);
  v->entry0 = o->size >= 12 + 4 * count ? entries[count] : -1;
  return 0;
}

// Replaces the list's entries by e (touching first); nothing changes on failure.
// Entry 0 is kept as one word after the entries, written only while it is
// not -1, so a list that never used it keeps its stored size.
int Store(JsObjBin* bin, int idx, const ListView& v, const JkVector<int32_t>& e) {
  size_t bytes = 8 + 4 * e.size() + (v.entry0 != -1 ? 4 : 0);
  int32_t* rec = nullptr;
  if (JkMemAlloc(bytes, &rec) != 0) return 1;
  rec[0] = v.kind;
  rec[1] = static_cast<int32_t>(e.size());
  if (!e.empty()) std::memcpy(rec + 2, e.data(), 4 * e.size());
  if (v.entry0 != -1) rec[2 + e.size()] = v.entry0;
  JsObjHandle h{idx, v.o, 0};
  return OmStoreRecordSet(nullptr, OmStoreBin(nullptr, bin), &h, rec, static_cast<int32_t>(bytes));
}

JkVector<int32_t> Entries(const ListView& v) { return JkVector<int32_t>(v.entries, v.entries + v.count); }

int RmObj(JsObjHandle* list, int entry, int obj, bool del) {
  if (!list) return OmStoreErr(kOmErrBadArg, "OmIdxListRmObj");
  ListView v;
  if (View(nullptr, list->idx, &v) != 0) return 1;
  if (entry < 0 || entry > v.count) return OmStoreErr(kOmErrBadArg, "index-list entry");
  // An empty entry 0 holds no group to take obj out of.
  if (entry == 0 && v.entry0 < 1) return OmStoreErr(kOmErrBadArg, "index-list entry 0 is empty");
  int field = entry == 0 ? v.entry0 : v.entries[entry - 1];
  JsObjHandle m{obj, nullptr, 0};
  int st = del ? OmGrpDelFrom(nullptr, &m, &field) : OmGrpRmFrom(nullptr, &m, &field);
  if (st != 0) return st;
  if (View(nullptr, list->idx, &v) != 0) return 1;
  if (entry == 0) {
    if (v.entry0 == field) return 0;
    v.entry0 = field;
    return Store(nullptr, list->idx, v, Entries(v));
  }
  if (v.entries[entry - 1] != field) {
    JkVector<int32_t> e = Entries(v);
    e[static_cast<size_t>(entry) - 1] = field;
    return Store(nullptr, list->idx, v, e);
  }
  return 0;
}
}  // namespace

const int32_t* OmIdxListEntries(const JsOmObj* o, int32_t* count) {
  *count = 0;
  if (!o || o->classId != kOmClassIdxList || o->size < 8 || !o->record || o->size % 4 != 0) return nullptr;
  const auto* w = static_cast<const int32_t*>(o->record);
  if (w[1] < 0 || w[1] > (o->size - 8) / 4) return nullptr;
  *count = w[1];
  return w + 2;
}

int OmIdxListCreate(int kind, int entries, int* index) {
  if (!index) return OmStoreErr(kOmErrBadArg, "OmIdxListCreate");
  *index = -1;
  if (entries < 0 || entries > (1 << 26)) return OmStoreErr(kOmErrBadArg, "OmIdxListCreate: entries");
  try {
    JkVector<int32_t> rec(2 + static_cast<size_t>(entries), -1);
    rec[0] = kind;
    rec[1] = entries;
    JsOmAddHead h{};
    h.record = rec.data();
    h.reqIdx = -1;
    h.size = static_cast<int32_t>(4 * rec.size());
    h.classWord = OmClassWord(kOmClassIdxList, static_cast<uint8_t>(kind >= 0 && kind <= 255 ? kind : 0));
    return OmDocObjAdd(nullptr, nullptr, &h, index);
  } catch (...) {
    return OmCatch("OmIdxListCreate");
  }
}

int OmIdxListSet(JsObjHandle* list, int idx, int entry, int mode) {
  if (!list || entry < 0 || entry > (1 << 26)) return OmStoreErr(kOmErrBadArg, "OmIdxListSet");
  try {
    ListView v;
    if (View(nullptr, list->idx, &v) != 0) return 1;
    JkVector<int32_t> e = Entries(v);
    if (entry == 0) {
      v.entry0 = mode == 1 ? -1 : idx;
      return Store(nullptr, list->idx, v, e);
    }
    if (static_cast<size_t>(entry) > e.size()) e.resize(static_cast<size_t>(entry), -1);
    e[static_cast<size_t>(entry) - 1] = mode == 1 ? -1 : idx;
    return Store(nullptr, list->idx, v, e);
  } catch (...) {
    return OmCatch("OmIdxListSet");
  }
}

int OmBinIdxListGet(JsObjBin* bin, JsObjHandle* list, int entry, int* out) {
  if (!list || !out) return OmStoreErr(kOmErrBadArg, "OmBinIdxListGet");
  *out = -1;
  ListView v;
  if (View(bin, list->idx, &v) != 0) return 1;
  if (entry < 0 || entry > v.count) return OmStoreErr(kOmErrBadArg, "index-list entry");
  *out = entry == 0 ? v.entry0 : v.entries[entry - 1];
  return 0;
}

int OmIdxListGetInd(int list, int pos, int* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmIdxListGetInd");
  *out = -1;
  if (pos < 0) return OmStoreErr(kOmErrBadArg, "index-list position");
  JsObjHandle h{list, nullptr, 0};
  return OmBinIdxListGet(nullptr, &h, pos + 1, out);
}

int OmBinIdxListCount(JsObjBin* bin, JsObjHandle* list, int* count) {
  if (!list || !count) return OmStoreErr(kOmErrBadArg, "OmBinIdxListCount");
  *count = 0;
  ListView v;
  if (View(bin, list->idx, &v) != 0) return 1;
  *count = v.count;
  return 0;
}

int OmIdxListIns(JsObjHandle* list, int idx, int pos) {
  if (!list) return OmStoreErr(kOmErrBadArg, "OmIdxListIns");
  try {
    ListView v;
    if (View(nullptr, list->idx, &v) != 0) return 1;
    JkVector<int32_t> e = Entries(v);
    size_t at = (pos < 1 || static_cast<size_t>(pos) > e.size()) ? e.size() : static_cast<size_t>(pos) - 1;
    e.insert(e.begin() + static_cast<std::ptrdiff_t>(at), idx);
    return Store(nullptr, list->idx, v, e);
  } catch (...) {
    return OmCatch("OmIdxListIns");
  }
}

int OmIdxListIns(int list, int idx, int pos) {
  JsObjHandle h{list, nullptr, 0};
  return OmIdxListIns(&h, idx, pos);
}

int OmIdxListAdd(JsObjHandle* list, int idx, int) { return OmIdxListIns(list, idx, -1); }
int OmIdxListAdd(int list, int idx, int flag) {
  JsObjHandle h{list, nullptr, 0};
  return OmIdxListAdd(&h, idx, flag);
}

int OmIdxListRem(JsObjHandle* list, int idx) {
  if (!list) return OmStoreErr(kOmErrBadArg, "OmIdxListRem");
  try {
    ListView v;
    if (View(nullptr, list->idx, &v) != 0) return 1;
    JkVector<int32_t> e = Entries(v), kept;
    for (int32_t x : e)
      if (x != idx) kept.push_back(x);
    if (kept.size() == e.size()) return OmStoreErr(kOmErrNoObject, "index not in the list");
    return Store(nullptr, list->idx, v, kept);
  } catch (...) {
    return OmCatch("OmIdxListRem");
  }
}

int OmIdxListRem(int list, int idx) {
  JsObjHandle h{list, nullptr, 0};
  return OmIdxListRem(&h, idx);
}

int OmIdxListRemAll(JsObjHandle* list) {
  if (!list) return OmStoreErr(kOmErrBadArg, "OmIdxListRemAll");
  try {
    ListView v;
    if (View(nullptr, list->idx, &v) != 0) return 1;
    return Store(nullptr, list->idx, v, {});
  } catch (...) {
    return OmCatch("OmIdxListRemAll");
  }
}

int OmIdxListRemAll(int list) {
  JsObjHandle h{list, nullptr, 0};
  return OmIdxListRemAll(&h);
}

int OmIdxListRmObj(JsObjHandle* list, int entry, int obj) {
  try {
    return RmObj(list, entry, obj, false);
  } catch (...) {
    return OmCatch("OmIdxListRmObj");
  }
}

int OmIdxListDelObj(JsObjHandle* list, int entry, int obj) {
  try {
    return RmObj(list, entry, obj, true);
  } catch (...) {
    return OmCatch("OmIdxListDelObj");
  }
}

int OmIdxListGetAll(int list, int* count, int** indices) {
  if (!count || !indices) return OmStoreErr(kOmErrBadArg, "OmIdxListGetAll");
  *count = 0;
  *indices = nullptr;
  ListView v;
  if (View(nullptr, list, &v) != 0) return 1;
  int n = 0;
  for (int i = 0; i < v.count; ++i)
    if (v.entries[i] >= 1) ++n;
  if (n == 0) return 0;
  int* a = nullptr;
  if (JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &a) != 0) return 1;
  int k = 0;
  for (int i = 0; i < v.count; ++i)
    if (v.entries[i] >= 1) a[k++] = v.entries[i];
  *indices = a;
  *count = n;
  return 0;
}

int OmIdxListGetAll(JsObjHandle* list, int* count, int** indices) {
  if (!list) return OmStoreErr(kOmErrBadArg, "OmIdxListGetAll");
  return OmIdxListGetAll(list->idx, count, indices);
}

int OmIdxListGetAll2(int, int list, int* count, int** indices) { return OmIdxListGetAll(list, count, indices); }
