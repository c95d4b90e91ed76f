// Names (ids into a bin's name table, or proxies over a caller's buffer),
// the name lists and the root objects of a bin.
#include "om/OmName.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "om/OmStore.h"

namespace {
constexpr int32_t kProxyKind = -0x70726F78;  // a name borrowing a caller's buffer
// One filter for the whole process, set by OmNameListFilt. The functions that count or list roots
// ask it through Admit; finding a root by name (OmBinRootGet, OmRootGetIdx) does not.
JfOmNameFilt gFilt = nullptr;

// A proxy lays out its reserved words as follows: the buffer address from word 0, the size in word
// 2, the seal from word 3. The address is copied bytewise because the words are 32-bit integers
// and need not be aligned for a pointer.
char* ProxyBuf(const JsOmName* n) {
  char* p = nullptr;
  std::memcpy(&p, n->reserved, sizeof(p));
  return p;
}

// A proxy's seal: its buffer's address and size mixed with a key only this
// process knows (the address of a static), kept in the last two reserved
// words. A name record read from a damaged file may carry the proxy's kind;
// without the seal it is no proxy, and its bytes are never taken for an
// address.
uint64_t Seal(const char* buf, int32_t size) {
  static const char anchor = 0;
  // The address of anchor can differ from one run to the next, so a proxy record written out and
  // read back by another process fails the check in IsProxy. A plain copy of the record within
  // this process stays a valid proxy of the same buffer.
  uint64_t x = reinterpret_cast<uintptr_t>(buf) ^ (reinterpret_cast<uintptr_t>(&anchor) * 0x9E3779B97F4A7C15ull);
  // The size is part of the seal, so a changed size word also stops the record from counting as a
  // proxy.
  x += static_cast<uint32_t>(size);
  x ^= x >> 31;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 29;
  return x;
}

// False for null, which lets callers such as Text and OmNameCap test a record before looking at
// it. The stored address is merely compared here; it may be dereferenced once the seal has
// matched.
bool IsProxy(const JsOmName* n) {
  if (!n || n->kind != kProxyKind) return false;
  uint64_t seal = 0;
  std::memcpy(&seal, &n->reserved[3], sizeof(seal));
  return seal == Seal(ProxyBuf(n), n->reserved[2]);
}

int ProxySize(const JsOmName* n) { return n->reserved[2]; }

// For a table name the pointer leads into the bin's name table, which interning may move. Callers
// that go on to SetText must copy the text first, as OmNameCpy and OmNameUpdate do.
const char* Text(const JsOmName* n) {
  if (!n) return "";
  if (IsProxy(n)) {
    char* b = ProxyBuf(n);
    return b ? b : "";
  }
  return OmStoreNameOf(n);
}

// Order of choice: the bin the caller passes, then the bin the record already refers to, then the
// default one. An id means something only together with its bin, so SetText writes both from the
// bin chosen here.
JsObjBin* NameBin(JsOmName* n, JsObjBin* prefer) {
  if (prefer) return prefer;
  if (JsObjBin* b = OmStoreBinById(n->binId)) return b;
  return OmStoreBin(nullptr, nullptr);
}

int SetText(JsObjBin* bin, JsOmName* n, const char* text) {
  if (!n) return OmStoreErr(kOmErrBadArg, "name record");
  if (!text) text = "";
  if (IsProxy(n)) {
    char* b = ProxyBuf(n);
    int cap = ProxySize(n);
    if (!b || cap < 1) return OmStoreErr(kOmErrBadArg, "proxy name without a buffer");
    // A text that does not fit is cut to cap - 1 characters and still terminated, and the call
    // then reports an error. With cap 8, seven characters fit; eight leave the first seven in the
    // buffer and a non-zero status.
    std::snprintf(b, static_cast<size_t>(cap), "%s", text);
    return std::strlen(text) >= static_cast<size_t>(cap) ? OmStoreErr(kOmErrBadArg, "name too long") : 0;
  }
  // The empty name is id 0 and needs no table entry, so this works without a bin. binId stays as
  // it was.
  if (!*text) {
    n->id = 0;
    return 0;
  }
  JsObjBin* b = NameBin(n, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "name without a bin");
  int32_t id = 0;
  // The record is written after interning has succeeded, so a failure leaves the old name in
  // place.
  if (OmStoreNameIntern(b, text, &id) != 0) return 1;
  n->id = id;
  n->binId = b->id;
  return 0;
}

// Without a filter every root passes.
bool Admit(JsObjBin* b, int idx) { return !gFilt || gFilt(b, idx) != 0; }

// Hands out one block of fixed slots: name i starts at i * kOmNameCap, and a longer text is cut to
// fit its slot. The block comes from JkMemAlloc and belongs to the caller. No names is a success
// with count 0 and a null pointer.
int NamesOut(const JkVector<JkString>& v, int* count, char** names) {
  *count = 0;
  *names = nullptr;
  if (v.empty()) return 0;
  char* a = nullptr;
  if (JkMemAlloc(static_cast<size_t>(kOmNameCap) * v.size(), &a) != 0) return 1;
  // Clears the bytes behind each terminator too, so no slot carries uninitialised memory out to
  // the caller.
  std::memset(a, 0, static_cast<size_t>(kOmNameCap) * v.size());
  for (size_t i = 0; i < v.size(); ++i) std::snprintf(a + i * kOmNameCap, kOmNameCap, "%s", v[i].c_str());
  *names = a;
  *count = static_cast<int>(v.size());
  return 0;
}

// Name-list object view: entries of {name id, value}.
struct NlView {
  JsOmObj* o;
  // Entry i has its name id at w[2 * i] and its value at w[2 * i + 1]. The pointer is borrowed
  // from the object and is stale once OmStoreRecordSet has replaced the record.
  int32_t* w;
  int n;
};
int NlGet(JsObjBin* b, int idx, NlView* v) {
  JsOmObj* o = OmStoreFind(b, idx);
  if (!o) return OmStoreErr(kOmErrNoObject, "name-list object");
  // A record must consist of whole 8-byte entries: 24 bytes are three entries, 20 are refused.
  // Size 0 with a null record is a valid empty list, the state OmDocNameListDel leaves after
  // removing the last entry.
  if (o->classId != kOmClassNameList || o->size % 8 != 0 || (o->size > 0 && !o->record))
    return OmStoreErr(kOmErrWrongClass, "not a name-list object");
  *v = NlView{o, static_cast<int32_t*>(o->record), o->size / 8};
  return 0;
}
}  // namespace

int OmNameCreate(JsObjDoc* doc, JsObjBin* bin, JsOmName* name, const char* text) {
  if (!name) return OmStoreErr(kOmErrBadArg, "OmNameCreate");
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmNameCreate");
  *name = JsOmName{};
  // Set before SetText, which leaves binId alone for an empty text; a new empty name is thus still
  // tied to its bin.
  name->binId = b->id;
  return SetText(b, name, text);
}

int OmNameCreate(JsOmName* name) { return OmNameCreate(nullptr, nullptr, name, ""); }

// The text is borrowed, from the caller's buffer for a proxy and from the store otherwise. Copy it
// if it must outlive a change to the name or its table.
const char* OmNameGet(const JsOmName* name) { return Text(name); }

const char* OmNameGet(JsObjBin* bin) {
  JsObjBin* b = OmStoreBin(nullptr, bin);
  return b ? b->name : "";
}

const char* OmNameGet(JsObjBin* bin, int index) { return OmDocObjNameIdx(nullptr, bin, index); }

// With no bin given, the name stays in the bin its record refers to, if that bin can still be
// found.
int OmNameSet(JsOmName* name, const char* text) { return SetText(nullptr, name, text); }

int OmNameFmtErr() { return OmStoreErr(kOmErrBadArg, "formatted name does not fit or bad format"); }

// Unlike OmNameSet, this moves the name into the given bin: the text is interned there and binId
// follows. A proxy ignores the bin and writes to its buffer.
int OmNameModify(JsObjDoc* doc, JsObjBin* bin, JsOmName* name, const char* text) {
  if (!name) return OmStoreErr(kOmErrBadArg, "OmNameModify");
  return SetText(OmStoreBin(OmStoreDoc(doc), bin), name, text);
}

int OmNameCpy(JsOmName* to, const JsOmName* from) {
  if (!to || !from) return OmStoreErr(kOmErrBadArg, "OmNameCpy");
  // Two table names can share one id, so no text is touched. The bin must be copied along with the
  // id, since the same number in another bin's table is another name.
  if (!IsProxy(from) && !IsProxy(to)) {
    to->id = from->id;
    to->binId = from->binId;
    return 0;
  }
  try {
    // A copy, because the source text may sit in the table that interning is about to move, or in
    // the very buffer being written. A table name as target gets the text interned in its own bin,
    // not in the source's.
    JkString t = Text(from);
    return SetText(nullptr, to, t.c_str());
  } catch (...) {
    return OmCatch("OmNameCpy");
  }
}

// Empties the name without removing its text from the bin's table, where other records may share
// the id. A proxy stays bound to its buffer.
int OmNameDel(JsOmName* name) {
  if (!name) return OmStoreErr(kOmErrBadArg, "OmNameDel");
  if (IsProxy(name)) {
    char* b = ProxyBuf(name);
    if (b) b[0] = 0;
    return 0;
  }
  name->id = 0;
  return 0;
}

int OmNameEmpty(const JsOmName* name) { return *Text(name) ? 0 : 1; }

// The size counts the terminator, so the longest text is one character shorter.
int OmNameCap(const JsOmName* name) {
  if (IsProxy(name)) return ProxySize(name);
  return kOmNameCap;
}

char* OmNamePtr(JsOmName* name, int) {
  if (!name) return nullptr;
  if (IsProxy(name)) return ProxyBuf(name);
  // Writing through the pointer changes the name only for a proxy. A table name yields a copy in a
  // buffer shared by all such calls on the thread, so the next call overwrites it.
  static thread_local char scratch[kOmNameCap];
  std::snprintf(scratch, sizeof(scratch), "%s", Text(name));
  return scratch;
}

// The buffer is borrowed and must outlive the record. Its present content becomes the name's text
// at once, so it must already be terminated when the name is first read.
int OmNameProxy(JsOmName* name, char* buf, int size) {
  if (!name || !buf || size < 1) return OmStoreErr(kOmErrBadArg, "OmNameProxy");
  *name = JsOmName{};
  name->kind = kProxyKind;
  std::memcpy(name->reserved, &buf, sizeof(buf));
  name->reserved[2] = size < kOmNameCap ? size : kOmNameCap;
  // Sealed with the size after the cap, because IsProxy recomputes the seal from the stored word;
  // the caller's larger size would not match.
  const uint64_t seal = Seal(buf, name->reserved[2]);
  std::memcpy(&name->reserved[3], &seal, sizeof(seal));
  return 0;
}

int OmNameUpdate(JsObjBin* bin, JsOmName* name) {
  if (!name) return OmStoreErr(kOmErrBadArg, "OmNameUpdate");
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmNameUpdate");
  // A proxy carries its text in its buffer and refers to no table, so there is nothing to move.
  if (IsProxy(name)) return 0;
  try {
    // A copy: interning may move the table the text lives in.
    JkString t = Text(name);
    // Must follow the read of the text, which is looked up through the old binId. Setting it here
    // also moves an empty name, for which SetText would not touch it.
    name->binId = b->id;
    return SetText(b, name, t.c_str());
  } catch (...) {
    return OmCatch("OmNameUpdate");
  }
}

int OmNameUpdate(JsObjDoc* doc, JsOmName* name) { return OmNameUpdate(OmStoreBin(OmStoreDoc(doc), nullptr), name); }

// Compares texts, not ids, so equal names from different bins match. Null counts as the empty
// name.
int OmNameCmp(const JsOmName* a, const JsOmName* b) { return std::strcmp(Text(a), Text(b)); }

// A root entry wins over a name-list entry, and both win over the name stored in the object. The
// result is borrowed from the entry or table and goes stale when that is renamed or removed.
const char* OmDocObjNameIdx(JsObjDoc* doc, JsObjBin* bin, int index) {
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  if (!b || !b->store || index < 1) return "";
  for (const OmRootEntry& e : b->store->roots)
    if (e.idx == index) return e.name.c_str();
  for (const OmNameListEntry& e : b->store->nameLists)
    if (e.idx == index) return e.name.c_str();
  JsOmObj* o = OmStoreFind(b, index);
  return o ? OmStoreNameText(b, o->nameId) : "";
}

const char* OmDocObjNameIdx(JsObjDoc* doc, JsObjBin* bin, int index, int) { return OmDocObjNameIdx(doc, bin, index); }

int OmBinNameListGet(JsObjBin* bin, const char* name, int kind, int* entry) {
  if (!name || !entry) return OmStoreErr(kOmErrBadArg, "OmBinNameListGet");
  *entry = -1;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmBinNameListGet");
  for (const OmNameListEntry& e : b->store->nameLists)
    if (e.kind == kind && e.name == name) {
      *entry = e.idx;
      return 0;
    }
  // Not found is an ordinary answer here and is not reported, whereas OmDocNameListSet and
  // OmDocNameListDel report a missing name as an error.
  return 1;
}

// Changes an existing entry and does not create one; OmDocNameListIns does that.
int OmDocNameListSet(JsObjDoc* doc, JsObjBin* bin, int, const char* name, int index, int kind) {
  if (!name || !*name) return OmStoreErr(kOmErrBadArg, "OmDocNameListSet");
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmDocNameListSet");
  for (OmNameListEntry& e : b->store->nameLists)
    if (e.kind == kind && e.name == name) {
      e.idx = index;
      b->modified = 1;
      return 0;
    }
  return OmStoreErr(kOmErrNoObject, name);
}

int OmDocNameListIns(JsObjDoc* doc, JsObjBin* bin, int, const char* name, int index, int kind) {
  if (!name || !*name) return OmStoreErr(kOmErrBadArg, "OmDocNameListIns");
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmDocNameListIns");
  // An entry is identified by kind and name together, so the same name may exist once under each
  // kind.
  for (const OmNameListEntry& e : b->store->nameLists)
    if (e.kind == kind && e.name == name) return OmStoreErr(kOmErrIdxTaken, name);
  try {
    b->store->nameLists.push_back(OmNameListEntry{kind, name, index});
  } catch (...) {
    return OmCatch("OmDocNameListIns");
  }
  b->modified = 1;
  return 0;
}

int OmDocNameListDel(JsObjDoc* doc, JsObjBin* bin, const char* name, int kind) {
  if (!name) return OmStoreErr(kOmErrBadArg, "OmDocNameListDel");
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmDocNameListDel");
  auto& v = b->store->nameLists;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->kind == kind && it->name == name) {
      v.erase(it);
      b->modified = 1;
      return 0;
    }
  return OmStoreErr(kOmErrNoObject, name);
}

// The entry size must be 8, the {name id, value} pair that NlView reads.
int OmDocNameListCreate(JsObjDoc* doc, JsObjBin* bin, int owner, int, int entrySize, int* out) {
  if (!out || entrySize != 8) return OmStoreErr(kOmErrBadArg, "OmDocNameListCreate");
  *out = -1;
  JsOmAddHead h{};
  h.reqIdx = -1;
  h.classWord = OmClassWord(kOmClassNameList, 0);
  if (OmDocObjAdd(doc, bin, &h, out) != 0) return 1;
  if (owner >= 1) OmStoreFind(OmStoreBin(OmStoreDoc(doc), bin), *out)->owner = owner;
  return 0;
}

// Despite its name, position receives the value stored with the first matching entry: a match at
// entry 0 holding 12 gives 12. The two coincide only where the value was numbered on insertion.
int OmBinNameListGet(JsObjBin* bin, JsObjHandle* list, const char* text, int* position) {
  if (!list || !text || !position) return OmStoreErr(kOmErrBadArg, "OmBinNameListGet");
  *position = -1;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  NlView v{};
  if (NlGet(b, list->idx, &v) != 0) return 1;
  list->obj = v.o;
  for (int i = 0; i < v.n; ++i)
    if (std::strcmp(OmStoreNameText(b, v.w[2 * i]), text) == 0) {
      *position = v.w[2 * i + 1];
      return 0;
    }
  return 1;
}

int OmDocNameListIns(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* list, const char* text, int value, int entrySize) {
  if (!list || !text || !*text || entrySize != 8) return OmStoreErr(kOmErrBadArg, "OmDocNameListIns");
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  NlView v{};
  if (NlGet(b, list->idx, &v) != 0) return 1;
  int32_t id = 0;
  if (OmStoreNameIntern(b, text, &id) != 0) return 1;
  int32_t* rec = nullptr;
  size_t bytes = 8 * (static_cast<size_t>(v.n) + 1);
  if (JkMemAlloc(bytes, &rec) != 0) return 1;
  // An empty list may have a null record, which must not be passed to memcpy.
  if (v.n) std::memcpy(rec, v.w, 8 * static_cast<size_t>(v.n));
  rec[2 * v.n] = id;
  // A negative value asks for numbering by position: added to a list of two entries, the new one
  // gets 2.
  rec[2 * v.n + 1] = value < 0 ? v.n : value;
  JsObjHandle h{list->idx, v.o, 0};
  return OmStoreRecordSet(doc, b, &h, rec, static_cast<int32_t>(bytes));
}

int OmBinNameListCnt(JsObjBin* bin, JsObjHandle* list, int* count) {
  if (!list || !count) return OmStoreErr(kOmErrBadArg, "OmBinNameListCnt");
  *count = 0;
  NlView v{};
  if (NlGet(OmStoreBin(nullptr, bin), list->idx, &v) != 0) return 1;
  list->obj = v.o;
  *count = v.n;
  return 0;
}

int OmBinNameListGetAll2(JsObjBin* bin, JsObjHandle* list, int* count, char** names) {
  if (!list || !count || !names) return OmStoreErr(kOmErrBadArg, "OmBinNameListGetAll2");
  *count = 0;
  *names = nullptr;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  NlView v{};
  if (NlGet(b, list->idx, &v) != 0) return 1;
  list->obj = v.o;
  try {
    JkVector<JkString> t;
    for (int i = 0; i < v.n; ++i) t.push_back(OmStoreNameText(b, v.w[2 * i]));
    return NamesOut(t, count, names);
  } catch (...) {
    return OmCatch("OmBinNameListGetAll2");
  }
}

int OmDocNameListDel(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* list, const char* text) {
  if (!list || !text) return OmStoreErr(kOmErrBadArg, "OmDocNameListDel");
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  NlView v{};
  if (NlGet(b, list->idx, &v) != 0) return 1;
  int at = -1;
  for (int i = 0; i < v.n && at < 0; ++i)
    if (std::strcmp(OmStoreNameText(b, v.w[2 * i]), text) == 0) at = i;
  if (at < 0) return 1;
  int32_t* rec = nullptr;
  // An entry was found, so v.n is at least 1 and the subtraction cannot wrap.
  const size_t bytes = 8 * (static_cast<size_t>(v.n) - 1);
  // Removing the sole entry leaves rec null with 0 bytes, which NlGet accepts as an empty list.
  if (bytes > 0) {
    if (JkMemAlloc(bytes, &rec) != 0) return 1;
    std::memcpy(rec, v.w, 8 * static_cast<size_t>(at));
    // Closes the gap. Removing entry 1 of 4 copies entry 0 (8 bytes) above and entries 2 and 3 (16
    // bytes) here into slots 1 and 2. Their values are kept, so numbers given by position are not
    // renewed.
    std::memcpy(rec + 2 * at, v.w + 2 * (at + 1), 8 * static_cast<size_t>(v.n - at - 1));
  }
  JsObjHandle h{list->idx, v.o, 0};
  return OmStoreRecordSet(doc, b, &h, rec, static_cast<int32_t>(bytes));
}

// Null removes the filter.
int OmNameListFilt(JfOmNameFilt fn) {
  gFilt = fn;
  return 0;
}

// Counts the root entries the filter admits, not the entries of nameLists, and does not check that
// their objects still exist.
int OmBinNameListCnt(JsObjBin* bin, int* count) {
  if (!count) return OmStoreErr(kOmErrBadArg, "OmBinNameListCnt");
  *count = 0;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmBinNameListCnt");
  for (const OmRootEntry& e : b->store->roots)
    if (Admit(b, e.idx)) ++*count;
  return 0;
}

// n counts from 1 over the admitted roots: with roots A, B, C and B refused, n = 2 gives C. An n
// below 1 or past the end gives kOmNoIdx.
int OmBinNameListNth(JsObjBin* bin, int n) {
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) {
    OmStoreErr(kOmErrNoBin, "OmBinNameListNth");
    return kOmNoIdx;
  }
  int k = 0;
  for (const OmRootEntry& e : b->store->roots)
    if (Admit(b, e.idx) && ++k == n) return e.idx;
  return kOmNoIdx;
}

int OmBinRootGet(JsObjBin* bin, const char* name, JsObjHandle* out) {
  if (!name || !out) return OmStoreErr(kOmErrBadArg, "OmBinRootGet");
  *out = JsObjHandle{-1, nullptr, 0};
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmBinRootGet");
  for (const OmRootEntry& e : b->store->roots)
    if (e.name == name) {
      *out = JsObjHandle{e.idx, OmStoreFind(b, e.idx), 0};
      // A root whose object is gone fails, but out still carries its index beside the null object.
      return out->obj ? 0 : 1;
    }
  return 1;
}

int OmRootAdd(const char* name, int index) {
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmRootAdd");
  // A root must name an existing object of the active bin at the time it is added.
  if (!name || !*name || !OmStoreFind(b, index)) return OmStoreErr(kOmErrBadArg, "OmRootAdd");
  for (const OmRootEntry& e : b->store->roots)
    if (e.name == name) return OmStoreErr(kOmErrIdxTaken, name);
  try {
    b->store->roots.push_back(OmRootEntry{name, index});
  } catch (...) {
    return OmCatch("OmRootAdd");
  }
  b->modified = 1;
  return 0;
}

// Removes the root entry alone; the object it named stays in the bin.
int OmRootDel(const char* name) {
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  if (!b || !name) return OmStoreErr(kOmErrBadArg, "OmRootDel");
  auto& v = b->store->roots;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->name == name) {
      v.erase(it);
      b->modified = 1;
      return 0;
    }
  return OmStoreErr(kOmErrNoObject, name);
}

// Returns the stored index without checking that the object exists, unlike OmBinRootGet. An
// unknown name is not reported.
int OmRootGetIdx(const char* name) {
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  if (!b || !name) {
    OmStoreErr(b ? kOmErrBadArg : kOmErrNoBin, "OmRootGetIdx");
    return kOmNoIdx;
  }
  for (const OmRootEntry& e : b->store->roots)
    if (e.name == name) return e.idx;
  return kOmNoIdx;
}

int OmRootMod2(const char* oldName, const char* newName, int index) {
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  if (!b || !oldName || !newName || !*newName) return OmStoreErr(kOmErrBadArg, "OmRootMod");
  // Root names stay unique (OmRootAdd refuses a taken one): a second root of
  // the same name could no longer be found by it.
  if (std::strcmp(oldName, newName) != 0)
    for (const OmRootEntry& e : b->store->roots)
      if (e.name == newName) return OmStoreErr(kOmErrIdxTaken, newName);
  // With an index of 1 or more, both name and index must match; below 1 the name decides alone,
  // which is how OmRootMod calls it.
  for (OmRootEntry& e : b->store->roots)
    if (e.name == oldName && (index < 1 || e.idx == index)) {
      try {
        e.name = newName;
      } catch (...) {
        return OmCatch("OmRootMod2");
      }
      b->modified = 1;
      return 0;
    }
  return OmStoreErr(kOmErrNoObject, oldName);
}

int OmRootMod(const char* oldName, const char* newName) { return OmRootMod2(oldName, newName, -1); }

int OmRootCnt() {
  int n = 0;
  // On failure n stays 0, so a missing bin looks like a bin without roots.
  OmBinNameListCnt(nullptr, &n);
  return n;
}

int OmRootCntClass2(int cls) {
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  if (!b) {
    OmStoreErr(kOmErrNoBin, "OmRootCntClass2");
    return 0;
  }
  int n = 0;
  for (const OmRootEntry& e : b->store->roots) {
    JsOmObj* o = OmStoreFind(b, e.idx);
    // Roots whose object is gone are skipped here but counted by OmRootCnt, so counts over all
    // classes can add up to less than that total.
    if (o && o->classId == cls && Admit(b, e.idx)) ++n;
  }
  return n;
}

int OmRootListCnt(int* count) { return OmBinNameListCnt(nullptr, count); }

int OmRootListFirst() { return OmBinNameListNth(nullptr, 1); }

int OmBinRootListGetAll(JsObjBin* bin, int* count, char** names) {
  if (!count || !names) return OmStoreErr(kOmErrBadArg, "OmBinRootListGetAll");
  *count = 0;
  *names = nullptr;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmBinRootListGetAll");
  try {
    JkVector<JkString> v;
    for (const OmRootEntry& e : b->store->roots)
      if (Admit(b, e.idx)) v.push_back(e.name);
    return NamesOut(v, count, names);
  } catch (...) {
    return OmCatch("OmBinRootListGetAll");
  }
}

int OmBinRootListGetAll2(JsObjBin* bin, int* count, char** names) { return OmBinRootListGetAll(bin, count, names); }

// Indices come in root order under the same filter as the names of OmBinRootListGetAll, so the two
// arrays pair up by position while neither roots nor filter change.
int OmBinRootListGetAllWithIndex(JsObjBin* bin, int, int* count, int, int** indices) {
  if (!count || !indices) return OmStoreErr(kOmErrBadArg, "OmBinRootListGetAllWithIndex");
  *count = 0;
  *indices = nullptr;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmBinRootListGetAllWithIndex");
  JkVector<int> v;
  try {
    for (const OmRootEntry& e : b->store->roots)
      if (Admit(b, e.idx)) v.push_back(e.idx);
  } catch (...) {
    return OmCatch("OmBinRootListGetAllWithIndex");
  }
  if (v.empty()) return 0;
  int* a = nullptr;
  // The vector ends with this call, so the indices go into a block of their own, which the caller
  // must release. The outputs are set after the allocation succeeds and stay null and 0 otherwise.
  if (JkMemAlloc(sizeof(int) * v.size(), &a) != 0) return 1;
  std::memcpy(a, v.data(), sizeof(int) * v.size());
  *indices = a;
  *count = static_cast<int>(v.size());
  return 0;
}
