// The manager's own state: the class registry, the objects of each bin, the
// open bins and the transaction logs, with the one error helper.
#include "om/OmStore.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmGlobals.h"

// Holds the state the object manager works on: a fixed class table, a per-bin index table of
// objects with a free list, interned names, open bins and per-document undo logs. An object is
// built as a header with a record, handed to a bin by OmStorePut, and taken out again by
// OmStoreTake, after which the caller owns it. OmStoreTouch copies an object into the log before
// it changes. Headers and records may be pieces of a shared slab, so they are freed through
// OmStoreBlockFree, which finds the slab by address.
OmClassEntry* OmClassAt(int cls) {
  static OmClassEntry table[kOmClassMax];
  if (cls < 0 || cls >= kOmClassMax) return nullptr;
  return &table[cls];
}

OmGlobalState& OmGlobal() {
  static OmGlobalState g;
  return g;
}

// ---- objects ------------------------------------------------------------------

JsOmObj* OmStoreFind(const JsObjBin* bin, int32_t idx) {
  if (!bin || !bin->store || idx < 1) return nullptr;
  const auto& v = bin->store->objs;
  if (static_cast<size_t>(idx) >= v.size()) return nullptr;
  return v[static_cast<size_t>(idx)];
}

void OmStoreObjInit(JsOmObj* o) {
  // Cleared in two halves: each is a few vector stores, where one clear of
  // the whole header becomes a string instruction whose start-up costs more
  // than the stores (a load clears one header per object it places).
  constexpr size_t kHalf = (sizeof(JsOmObj) / 2) & ~size_t{7};
  std::memset(static_cast<void*>(o), 0, kHalf);
  std::memset(reinterpret_cast<uint8_t*>(o) + kHalf, 0, sizeof(JsOmObj) - kHalf);
  o->index = -1;
  o->linkIdx = -1;
  o->grpNext = -1;
  o->grpPrev = -1;
  o->owner = -1;
  o->grpHead = -1;
}

int OmStoreObjNew(JsOmObj** out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmStoreObjNew");
  JsOmObj* o = nullptr;
  if (JkMemAlloc(sizeof(JsOmObj), &o) != 0) return 1;
  OmStoreObjInit(o);
  *out = o;
  return 0;
}

// With a null rec and size 24 the record is 24 zero bytes; with size 0 no block is made and the
// record stays null.
int OmStoreObjAlloc(uint16_t cls, uint8_t revision, const void* rec, int32_t size, JsOmObj** out) {
  if (!out || size < 0) return OmStoreErr(kOmErrBadArg, "OmStoreObjAlloc");
  JsOmObj* o = nullptr;
  if (OmStoreObjNew(&o) != 0) return 1;
  if (size > 0) {
    void* r = nullptr;
    if (JkMemAlloc(static_cast<size_t>(size), &r) != 0) {
      JkMemFree(&o);
      return 1;
    }
    if (rec)
      std::memcpy(r, rec, static_cast<size_t>(size));
    else
      std::memset(r, 0, static_cast<size_t>(size));
    o->record = r;
  }
  o->size = size;
  o->classId = cls;
  o->revision = revision;
  *out = o;
  return 0;
}

int OmStoreObjClone(const JsOmObj* src, JsOmObj** out) {
  if (!src || !out) return OmStoreErr(kOmErrBadArg, "OmStoreObjClone");
  JsOmObj* o = nullptr;
  if (OmStoreObjAlloc(src->classId, src->revision, src->record, src->record ? src->size : 0, &o) != 0) return 1;
  void* rec = o->record;
  *o = *src;
  // The header copy has just overwritten the new record pointer with the source's, so the saved
  // one goes back. The label is nulled for the same reason: OmStoreLblSet frees the label it
  // replaces, which would otherwise be the source's.
  o->record = rec;
  if (!src->record) o->size = src->size;
  o->lbl = nullptr;
  o->lblLen = 0;
  if (src->lbl && OmStoreLblSet(o, src->lbl, src->lblLen) != 0) {
    OmStoreObjFree(&o);
    return 1;
  }
  *out = o;
  return 0;
}

// The link is forgotten while the header still exists. Record and header may be slab pieces and go
// through OmStoreBlockFree; a label is a block of its own from OmStoreLblSet. The header goes last
// because the other two pointers are read from it.
void OmStoreObjFree(JsOmObj** o) {
  if (!o || !*o) return;
  OmStoreLinkForget(*o);
  OmStoreBlockFree(&(*o)->record);
  JkMemFree(&(*o)->lbl);
  OmStoreBlockFree(o);
}

// ---- grouped blocks ---------------------------------------------------------------

namespace {

// Every slab with pieces out, in address order; a free looks its block up
// here.
JkVector<OmSlab*>& Slabs() {
  static JkVector<OmSlab*> s;
  return s;
}

// The slab whose bytes hold p, or null.
OmSlab* SlabOf(const void* p) {
  const JkVector<OmSlab*>& v = Slabs();
  if (v.empty() || !p) return nullptr;
  const uint8_t* q = static_cast<const uint8_t*>(p);
  // Finds the first slab that begins after q, so the one before it is the sole candidate. With
  // slabs at 1000 to 1100 and 2000 to 2200, address 1500 selects the first, and the end check then
  // rejects it because 1500 lies in the gap.
  auto it = std::upper_bound(v.begin(), v.end(), q, [](const uint8_t* a, const OmSlab* s) { return a < s->begin; });
  if (it == v.begin()) return nullptr;
  OmSlab* s = *(it - 1);
  return q < s->end ? s : nullptr;
}

void SlabRelease(OmSlab* s) {
  // The maker's hold counts like a piece. A slab with three pieces has held 4: OmSlabDone brings
  // it to 3, and the third block freed after that brings it to 0 and releases the memory.
  if (--s->held > 0) return;
  JkVector<OmSlab*>& v = Slabs();
  v.erase(std::find(v.begin(), v.end(), s));  // never allocates
  JkMemFree(&s->begin);
  JkMemFree(&s);
}

}  // namespace

int OmSlabNew(size_t bytes, OmSlab** out) {
  OmSlab* s = nullptr;
  if (JkMemAlloc(sizeof(OmSlab), &s) != 0) return 1;
  s->begin = nullptr;
  if (JkMemAlloc(bytes ? bytes : 1, &s->begin) != 0) {
    JkMemFree(&s);
    return 1;
  }
  s->end = s->begin + bytes;
  s->next = s->begin;
  s->held = 1;
#ifdef MADV_HUGEPAGE
  // A large slab is filled front to back right away: large pages cost one
  // fault per 2 MiB instead of one per 4 KiB, and fewer misses to walk it.
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  // The start is rounded up and the end down to 2 MiB, so that just whole large pages inside the
  // slab are advised. A slab from 3 MiB to 9 MiB gives 4 to 8 MiB; one too small to hold a whole
  // page gives to <= from and is skipped. The result is ignored because this is a hint.
  const uintptr_t from = (reinterpret_cast<uintptr_t>(s->begin) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(s->end) & ~(kHuge - 1);
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
  try {
    JkVector<OmSlab*>& v = Slabs();
    // A slab must be listed before any piece is handed out: OmStoreBlockFree would pass a piece of
    // an unlisted slab to JkMemFree as if it were a block. If the insertion throws, the slab is
    // therefore given up.
    v.insert(
        std::upper_bound(v.begin(), v.end(), s, [](const OmSlab* a, const OmSlab* b) { return a->begin < b->begin; }),
        s);
  } catch (...) {
    JkMemFree(&s->begin);
    JkMemFree(&s);
    return OmCatch("grouped blocks");
  }
  *out = s;
  return 0;
}

void OmSlabDone(OmSlab** s) {
  if (!s || !*s) return;
  SlabRelease(*s);
  *s = nullptr;
}

void OmStoreBlockFree(void** p) {
  if (!p || !*p) return;
  // The caller's pointer is cleared before the release, since p may be a field inside the slab
  // itself, whose memory SlabRelease can free.
  if (OmSlab* s = SlabOf(*p)) {
    *p = nullptr;
    SlabRelease(s);
    return;
  }
  JkMemFree(p);
}

long OmSlabRecordSize(const void* p) {
  if (!SlabOf(p)) return -1;
  uint64_t size = 0;
  // Holds for pieces made by OmSlabRecord, which puts the size in the 8 bytes before p; a piece
  // from OmSlabHeader alone has no such word. The size is the requested one, not the rounded one:
  // a 13-byte record takes 24 bytes of the slab and reports 13.
  std::memcpy(&size, static_cast<const uint8_t*>(p) - 8, 8);
  return static_cast<long>(size);
}

int OmStoreLblSet(JsOmObj* o, const int32_t* words, int32_t len) {
  if (!o || len < 0 || (len > 0 && !words)) return OmStoreErr(kOmErrBadLabel, "OmStoreLblSet");
  int32_t* copy = nullptr;
  if (len > 0) {
    // The copy is complete before the old label is freed, so a failed allocation leaves the old
    // label in place, and words may point into that same label. A label of 3 words takes 4, the
    // last being the 0 terminator.
    if (JkMemAlloc(sizeof(int32_t) * (static_cast<size_t>(len) + 1), &copy) != 0) return 1;
    std::memcpy(copy, words, sizeof(int32_t) * static_cast<size_t>(len));
    copy[len] = 0;
  }
  JkMemFree(&o->lbl);
  o->lbl = copy;
  o->lblLen = len;
  return 0;
}

int OmStorePut(JsObjBin* bin, int32_t idx, JsOmObj* o, int32_t* outIdx) {
  if (!bin || !bin->store || !o) return OmStoreErr(kOmErrBadArg, "OmStorePut");
  OmBinStore& s = *bin->store;
  try {
    if (idx < 1) {
      // Reuse a freed index when one is still free, else append.
      while (!s.freeList.empty()) {
        int32_t f = s.freeList.back();
        if (static_cast<size_t>(f) < s.objs.size() && !s.objs[static_cast<size_t>(f)]) {
          idx = f;
          break;
        }
        s.freeList.pop_back();
      }
      if (idx < 1) idx = static_cast<int32_t>(s.objs.size());
    }
    if (idx >= (1 << 30)) return OmStoreErr(kOmErrBadArg, "OmStorePut: index out of range");
    if (static_cast<size_t>(idx) >= s.objs.size()) {
      const size_t size = s.objs.size();
      // Holes of the grown range (1..idx) once o sits at idx, less those
      // the free list names.
      const size_t holes = static_cast<size_t>(idx) - 1 - static_cast<size_t>(s.liveCount);
      size_t listed = 0;
      for (int32_t f : s.freeList) listed += (f >= 1 && f < idx) ? 1 : 0;
      if (holes > listed && holes - listed > kOmMaxUnlistedHoles)
        return OmStoreErr(kOmErrBadArg, "OmStorePut: index too far beyond the objects of the bin");
      s.objs.resize(static_cast<size_t>(idx) + 1, nullptr);
      try {
        s.freeList.reserve(s.objs.capacity());  // grows as seldom as objs does
      } catch (...) {
        // Without matching room in the free list, OmStoreTake could not note every freed index, so
        // the table goes back to its old size before the error is passed on.
        s.objs.resize(size);
        throw;
      }
    }
    if (s.objs[static_cast<size_t>(idx)]) return OmStoreErr(kOmErrIdxTaken, "OmStorePut");
    auto it = std::find(s.freeList.begin(), s.freeList.end(), idx);
    if (it != s.freeList.end()) s.freeList.erase(it);
  } catch (...) {
    return OmCatch("OmStorePut: index table");
  }
  // Nothing from here on can fail, so on any error return above the caller still owns o.
  s.objs[static_cast<size_t>(idx)] = o;
  o->index = idx;
  o->bin = bin;
  ++s.liveCount;
  if (outIdx) *outIdx = idx;
  return 0;
}

// The object keeps its index and bin fields, and the caller now owns it. If 5 is taken from a
// table of size 6 while 4 is free and 3 is live, the size drops to 4 (given a floor no higher); 4
// and 5 stay in the free list until OmStorePut drops or reuses them.
JsOmObj* OmStoreTake(JsObjBin* bin, int32_t idx) {
  JsOmObj* o = OmStoreFind(bin, idx);
  if (!o) return nullptr;
  OmBinStore& s = *bin->store;
  s.objs[static_cast<size_t>(idx)] = nullptr;
  --s.liveCount;
  // Within the capacity OmStorePut keeps (a free index is a distinct slot of
  // objs), so this never allocates.
  if (s.freeList.size() < s.freeList.capacity()) s.freeList.push_back(idx);
  // Trailing free slots are dropped so the index range shrinks again, but
  // never below the range the bin was loaded with.
  const size_t floor = s.rangeFloor > 1 ? static_cast<size_t>(s.rangeFloor) : 1;
  while (s.objs.size() > floor && !s.objs.back()) s.objs.pop_back();
  return o;
}

int32_t OmStoreNextIdx(const JsObjBin* bin) {
  if (!bin || !bin->store) return -1;
  const OmBinStore& s = *bin->store;
  // Scans from the back as OmStorePut does, but skips stale entries instead of dropping them,
  // since the bin is const.
  for (auto it = s.freeList.rbegin(); it != s.freeList.rend(); ++it)
    if (static_cast<size_t>(*it) < s.objs.size() && !s.objs[static_cast<size_t>(*it)]) return *it;
  return static_cast<int32_t>(s.objs.size());
}

int32_t OmStoreIdxEnd(const JsObjBin* bin) {
  if (!bin || !bin->store) return 1;
  return static_cast<int32_t>(bin->store->objs.size());
}

// ---- names ----------------------------------------------------------------------

int OmStoreNameIntern(JsObjBin* bin, const char* text, int32_t* id) {
  if (!id) return OmStoreErr(kOmErrBadArg, "OmStoreNameIntern");
  if (!text || !*text) {
    *id = 0;
    return 0;
  }
  if (!bin || !bin->store) return OmStoreErr(kOmErrNoBin, "name table");
  OmBinStore& s = *bin->store;
  const size_t before = s.names.size();
  try {
    auto it = s.nameIds.find(text);
    if (it != s.nameIds.end()) {
      *id = it->second;
      return 0;
    }
    // The id is the position the text is about to take. Position 0 holds the empty name from the
    // start, so the first new text gets id 1.
    int32_t n = static_cast<int32_t>(before);
    s.names.emplace_back(text);
    s.nameIds.emplace(text, n);
    *id = n;
  } catch (...) {
    if (s.names.size() > before) s.names.pop_back();  // a text without its id would never be found
    return OmCatch("name table");
  }
  return 0;
}

const char* OmStoreNameText(const JsObjBin* bin, int32_t id) {
  if (!bin || !bin->store || id < 1 || static_cast<size_t>(id) >= bin->store->names.size()) return "";
  return bin->store->names[static_cast<size_t>(id)].c_str();
}

const char* OmStoreNameOf(const JsOmName* name) {
  if (!name || name->id < 1) return "";
  return OmStoreNameText(OmStoreBinById(name->binId), name->id);
}

// ---- bins and documents ----------------------------------------------------------

int OmStoreBinNew(const char* name, JsObjBin** out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmStoreBinNew");
  JsObjBin* b = nullptr;
  if (JkMemAlloc(sizeof(JsObjBin), &b) != 0) return 1;
  std::memset(static_cast<void*>(b), 0, sizeof(JsObjBin));
  OmBinStore* s = nullptr;
  try {
    s = new OmBinStore;
    OmGlobal().bins.push_back(b);
  } catch (...) {
    delete s;
    JkMemFree(&b);
    return OmCatch("new bin");
  }
  if (name) {
    // A longer name is cut to fit, and the cleared struct supplies the terminator.
    // OmStoreBinByName compares with the stored, possibly cut, name.
    std::strncpy(b->name, name, sizeof(b->name) - 1);
  }
  b->store = s;
  b->id = OmGlobal().nextBinId++;
  OM.binCount = static_cast<int32_t>(OmGlobal().bins.size());
  // Growing the list can move its storage, so the pointer published in OM is taken afresh after
  // each change of the list.
  OM.bins = OmGlobal().bins.data();
  b->editable = 1;
  *out = b;
  return 0;
}

void OmStoreBinFree(JsObjBin** pbin) {
  if (!pbin || !*pbin) return;
  JsObjBin* bin = *pbin;
  // Must come first: it matches log entries by the bin's address and noted images by its id, so
  // the bin has to be still there.
  OmStoreXnForgetBin(bin);
  OmGlobalState& g = OmGlobal();
  g.bins.erase(std::remove(g.bins.begin(), g.bins.end(), bin), g.bins.end());
  OM.binCount = static_cast<int32_t>(g.bins.size());
  OM.bins = g.bins.empty() ? nullptr : g.bins.data();
  for (JsObjDoc* d : g.docs) {
    for (auto& slot : d->bins)
      if (slot == bin) slot = nullptr;
    if (d->activeBin == bin) d->activeBin = nullptr;
  }
  if (bin->store) {
    for (JsOmObj*& o : bin->store->objs) OmStoreObjFree(&o);
    delete bin->store;
    bin->store = nullptr;
  }
  JkMemFree(pbin);
}

JsObjBin* OmStoreBinById(int32_t id) {
  if (id < 1) return nullptr;
  for (JsObjBin* b : OmGlobal().bins)
    if (b->id == id) return b;
  return nullptr;
}

JsObjBin* OmStoreBinByName(const char* name) {
  if (!name || !*name) return nullptr;
  for (JsObjBin* b : OmGlobal().bins)
    if (std::strcmp(b->name, name) == 0) return b;
  return nullptr;
}

JsObjDoc* OmStoreDoc(JsObjDoc* doc) { return doc ? doc : JgOm; }

JsObjBin* OmStoreBin(JsObjDoc* doc, JsObjBin* bin) {
  if (bin) return bin;
  JsObjDoc* d = OmStoreDoc(doc);
  return d ? d->activeBin : nullptr;
}

// ---- transactions ------------------------------------------------------------------

int OmStoreXnLog(JsObjDoc* doc, OmXnKind kind, JsObjBin* bin, int32_t idx, int32_t code, JsOmObj* image) {
  if (!doc || !doc->store) {
    OmStoreObjFree(&image);
    return OmStoreErr(kOmErrNoDoc, "undo log");
  }
  try {
    doc->store->log.push_back(OmXnEntry{kind, bin, idx, code, image});
  } catch (...) {
    OmStoreObjFree(&image);
    return OmCatch("undo log");
  }
  return 0;
}

bool OmStoreUndoOn(JsObjDoc* doc) {
  // The guard turns recording on even when the document's own undo is off, while a running
  // roll-back suppresses both, so that restoring objects adds no entries to the log being unwound.
  return doc && doc->store && (doc->undoOn || doc->store->guarded) && !doc->store->undoing;
}

int OmStoreTouch(JsObjDoc* doc, JsOmObj* o) {
  if (!o) return OmStoreErr(kOmErrNoObject, "OmStoreTouch");
  if (!OmStoreUndoOn(doc) || !o->bin) return 0;
  OmDocStore& s = *doc->store;
  std::pair<int32_t, int32_t> key{o->bin->id, o->index};
  auto it = s.imaged.find(key);
  // An image noted at position 3 serves while markPos is 3 or less. Once markPos is 5, the same
  // object gets a second image at the current end of the log, so a roll-back to 5 finds its state
  // as of then.
  if (it != s.imaged.end() && it->second >= s.markPos) return 0;
  JsOmObj* img = nullptr;
  if (OmStoreObjClone(o, &img) != 0) return 1;
  // Read before the append, so it is the position the new entry will have.
  int32_t pos = static_cast<int32_t>(s.log.size());
  if (OmStoreXnLog(doc, OmXnKind::Image, o->bin, o->index, 0, img) != 0) return 1;
  try {
    s.imaged[key] = pos;
  } catch (...) {
    // No touch without its note: take the image back out of the log.
    OmStoreObjFree(&s.log.back().image);
    s.log.pop_back();
    return OmCatch("undo log");
  }
  return 0;
}

void OmStoreXnClear(JsObjDoc* doc) {
  if (!doc || !doc->store) return;
  for (OmXnEntry& e : doc->store->log) OmStoreObjFree(&e.image);
  doc->store->log.clear();
  doc->store->starts.clear();
  doc->store->imaged.clear();
}

void OmStoreXnForgetBin(JsObjBin* bin) {
  for (JsObjDoc* d : OmGlobal().docs) {
    if (!d->store) continue;
    // The entries stay in place as inert ones (no bin, no image): removing
    // them would shift the positions OmXnOpCnt handed out and the positions
    // of the images noted in `imaged`, so a later roll-back would stop short.
    for (OmXnEntry& e : d->store->log)
      if (e.bin == bin) {
        OmStoreObjFree(&e.image);
        e = OmXnEntry{OmXnKind::Image, nullptr, e.idx, 0, nullptr};
      }
    auto& im = d->store->imaged;
    // Notes for this bin must go along with its images; the other notes keep their positions,
    // which are still right because no entry moved.
    for (auto it = im.begin(); it != im.end();) {
      if (it->first.first == bin->id)
        it = im.erase(it);
      else
        ++it;
    }
  }
}

long OmStoreStepMax(const JsObjBin* bin) {
  long live = (bin && bin->store) ? bin->store->liveCount : 0;
  return live < 100000000L ? live + 1 : 100000000L;
}

// ---- errors ------------------------------------------------------------------------

int OmStoreErr(int n, const char* detail) {
  OmInit();
  JkErrLogNum(JkOmErrID(), n, detail ? detail : "", 0);
  return 1;
}

bool OmCaughtLogged() {
  try {
    // A bare throw with no exception being handled ends the program through std::terminate, so
    // this must run inside a catch block, as must OmCatch.
    throw;
  } catch (const JkMemRefused&) {
    return true;
  } catch (...) {
    return false;
  }
}

int OmCatch(const char* op, int memErr) {
  // Rethrown only to tell the kinds apart; the detail is built without
  // allocating, since the exception may be the heap running out.
  char detail[256];
  const char* name = op ? op : "";
  try {
    throw;
  } catch (const JkMemRefused&) {
    return 1;  // the core logged the refusal
  } catch (const std::bad_alloc&) {
    // Handlers are tried in order, so this one has to precede std::exception, the base of
    // std::bad_alloc; otherwise memErr would never be used.
    return OmStoreErr(memErr, name);
  } catch (const std::exception& e) {
    std::snprintf(detail, sizeof(detail), "%s: %s", name, e.what());
  } catch (...) {
    std::snprintf(detail, sizeof(detail), "%s", name);
  }
  return OmStoreErr(kOmErrInternal, detail);
}

int OmStoreChainNext(const JsObjBin* b, const JsOmObj* o) {
  if (!o || o->linkIdx < 1 || o->linkIdx == o->index) return 0;
  return OmStoreFind(b, o->linkIdx) ? o->linkIdx : 0;
}

// Stops at a dead or missing member, or on coming back to first. Where the links run 1, 2, 3, 2
// among three live objects, first never returns; the limit is 4 steps, so the fifth reports the
// error. The members gathered up to then stay in out, repeats included. Growing out may throw,
// which is left to the caller to catch.
int OmStoreRingMembers(JsObjBin* b, int first, JkVector<int>* out) {
  long steps = 0;
  for (int i = first; i >= 1;) {
    JsOmObj* o = OmStoreFind(b, i);
    if (!o) break;
    out->push_back(i);
    if (++steps > OmStoreStepMax(b)) return OmStoreErr(kOmErrEndlessGroup, "group walk");
    i = o->grpNext;
    if (i == first) break;
  }
  return 0;
}
