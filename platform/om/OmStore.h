#pragma once
// Internal state of the object manager: the class registry, the objects of
// each bin, the transactions of each document and the list of open bins.
// Not installed for callers; only the manager's own sources include it.
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

#include "core/JkAllocator.h"
#include "om/OmGlobals.h"
#include "om/OmTypes.h"

// ---- handler types -------------------------------------------------------
// Method handler: 0 handled, non-zero failure; the sender gets the status.
using JfOmMethod = int (*)(JsObjHandle* h, JsObjMsg* msg);
// Method 0 handler: stores the byte size of the record at the stored revision.
using JfOmMethod0 = int (*)(JsObjHandle* h, int* size);
// Revise handler: upgrades a record stored at an older revision (word ignored).
using JfOmRevise = int (*)(intptr_t ignored, JsOmObj* head);
// Record reader/writer: one function for both directions; ctx is the stream.
using JfOmIo = int (*)(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
// Search handler: answers a key about a stored object; non-zero for a known key.
using JfOmSearch = int (*)(JsOmObj* head, const char* key, void* out);

// ---- class registry --------------------------------------------------------
constexpr int kOmClassMax = 512;    // class ids 0..511
constexpr int kOmMethodMax = 128;   // method numbers 0..127 (the vocabulary tops out at 126)
constexpr int kOmNoRevision = 255;  // a class registered at 255 is never upgraded

struct OmClassEntry {
  JfOmRevise revise = nullptr;
  int revision = 0;        // current revision (or 255)
  int size = 0;            // current record size in bytes
  bool reviseSet = false;  // OmReviseSet was called
  JfOmIo io = nullptr;     // null: the record is stored raw
  JfOmSearch search = nullptr;
  int parent = -1;                        // class whose handlers OmDocObjMsgInh falls back to; -1 none
  JfOmMethod0 method0 = nullptr;          // method 0 in its own form
  JfOmMethod methods[kOmMethodMax] = {};  // methods[0] is a message-form method 0
  JkString name;                          // display name ("" unless set)
};

// The manager's containers allocate through the core's JkAllocator, so the
// memory hook's failure walks reach them; a refusal is thrown as JkMemRefused
// (logged already, see OmCatch).

// Entry of a class id, null when out of range.
OmClassEntry* OmClassAt(int cls);

// The bytes a record of class e at revision rev must hold to be read as it
// stands: the registered size, since the class's handlers read that much;
// 0 when the class registered none, or when its revise handler upgrades
// records of that revision (the handler, with method 0 where the class has
// one, answers for their size). The load refuses a record shorter than
// this, the save does not write one.
inline int OmRecordNeed(const OmClassEntry* e, int rev) {
  if (!e || !e->reviseSet || e->size <= 0) return 0;
  if (e->revise && e->revision != kOmNoRevision && rev < e->revision) return 0;
  return e->size;
}

// ---- objects of a bin ------------------------------------------------------
// An object belongs to its bin through OmStorePut/OmStoreTake; headers,
// records and labels are JkMemAlloc blocks (OmStoreObjAlloc/OmStoreObjFree).
// Records hold no pointers the manager must follow: the payload bytes are the
// class's business, and names inside records are JsOmName ids into the name
// table of the bin that JsOmName::binId names. OmDocObjAdd (OmObj.h) records
// an addition for undo; the object file puts what it loads with OmStorePut
// (nothing to roll back).
struct OmNameListEntry {
  int32_t kind;  // 10 environment object, 8 object lists, ...
  JkString name;
  int32_t idx;  // object index the entry names
};

struct OmRootEntry {
  JkString name;
  int32_t idx;
};

struct OmBinStore {
  // objs[i] is the object of index i (null when free); objs[0] is never used.
  JkVector<JsOmObj*> objs{nullptr};
  // Indices freed by deletion, reused last-in first-out. Its capacity is kept
  // at the size of objs, so a deletion never has to grow it.
  JkVector<int32_t> freeList;
  // Name table: names[id] is the text of name id (id 0 is the empty name).
  // Entries are never changed or dropped while the bin is open, so a record
  // image restored by undo, or a record copied by memcpy, still names its text.
  JkVector<JkString> names{JkString()};
  JkSortedMap<JkString, int32_t, std::less<>> nameIds;  // text -> id, for interning
  JkVector<OmNameListEntry> nameLists;
  JkVector<OmRootEntry> roots;
  int32_t liveCount = 0;
  // The range objs never shrinks below (the range of the file the bin was
  // loaded from; 1 for a new bin), so undoing a deletion gives the range
  // back as it was.
  int32_t rangeFloor = 1;
  int32_t lockCount = 0;  // OmBinObjLock nesting
  int32_t swapOutCount = 0;
  JsObjDoc* ownerDoc = nullptr;  // document whose slot-0 bin this is; null for named bins
  // Document the manager opened this named bin for (bound into one of its
  // slots, or loaded by name while it was current); the bin closes with it
  // unless another document still holds it. Null for slot-0 bins and for
  // bins the caller opened itself (OmBinLoad, OmBinLoadMem).
  JsObjDoc* openedFor = nullptr;
};

// The live object of index idx in bin, or null (no bin, out of range, free).
JsOmObj* OmStoreFind(const JsObjBin* bin, int32_t idx);
// A zeroed header (through JkMemAlloc) with index -1, linkIdx/grp links -1.
int OmStoreObjNew(JsOmObj** out);
// The same in place, for a header whose memory the caller has.
void OmStoreObjInit(JsOmObj* o);
// A header holding a JkMemAlloc copy of size bytes of rec (rec may be null:
// a zeroed record). Nothing is allocated on failure.
int OmStoreObjAlloc(uint16_t cls, uint8_t revision, const void* rec, int32_t size, JsOmObj** out);
// A deep copy of o (header, record, label); its bin/index fields as in o.
int OmStoreObjClone(const JsOmObj* o, JsOmObj** out);
// Frees the record, the label and the header (and forgets its link); clears
// *o. Null allowed.
void OmStoreObjFree(JsOmObj** o);

// Grouped blocks: the object file places the headers and records of a
// loaded bin in one large JkMem block (a slab) instead of one allocation
// each. A piece of a slab is freed like any block through OmStoreBlockFree
// (the slab goes with its last piece), so a header or record may outlive
// its bin, move into the undo log or be replaced one at a time. A record
// piece keeps its size in the word before it (OmMemResize moves it).
struct OmSlab {
  uint8_t* begin;  // the JkMem block
  uint8_t* end;
  uint8_t* next;  // the first byte not handed out
  size_t held;    // pieces handed out and not freed, plus one while the maker holds it
};
// A slab of bytes (nothing handed out yet); its maker holds it until
// OmSlabDone. Non-zero (logged) when the memory cannot be had.
int OmSlabNew(size_t bytes, OmSlab** out);
// Bytes of the slab not handed out yet.
inline size_t OmSlabFree(const OmSlab* s) { return s ? static_cast<size_t>(s->end - s->next) : 0; }
// A piece of bytes from the slab (8-aligned), null when it does not fit.
inline void* OmSlabHeader(OmSlab* s, size_t bytes) {
  const size_t n = (bytes + 7) & ~size_t{7};
  if (OmSlabFree(s) < n) return nullptr;
  void* p = s->next;
  s->next += n;
  ++s->held;
  return p;
}
// Bytes a record piece of bytes takes in a slab.
constexpr size_t OmSlabRecordBytes(size_t bytes) { return 8 + ((bytes + 7) & ~size_t{7}); }
// A record piece of bytes, zeroed when zero is set; null when it does not
// fit.
inline void* OmSlabRecord(OmSlab* s, size_t bytes, bool zero) {
  uint8_t* p = static_cast<uint8_t*>(OmSlabHeader(s, OmSlabRecordBytes(bytes)));
  if (!p) return nullptr;
  const uint64_t size = bytes;
  std::memcpy(p, &size, 8);
  if (zero) std::memset(p + 8, 0, bytes);
  return p + 8;
}
// The maker lets go of the slab (freed now when no piece was handed out).
void OmSlabDone(OmSlab** s);
// Frees a block: a piece of a slab is given back to it, anything else goes
// to JkMemFree. Clears *p; null allowed.
void OmStoreBlockFree(void** p);
template <class T>
inline void OmStoreBlockFree(T** p) {
  OmStoreBlockFree(reinterpret_cast<void**>(p));
}
// The size of the record piece at p, or -1 when p is not in a slab.
long OmSlabRecordSize(const void* p);
// Forgets the external link of a header (OmLink.cpp).
void OmStoreLinkForget(const JsOmObj* o);
// Most holes of a bin's index range that are not free indices (the gaps a
// requested index leaves): the object file refuses a range its bytes do not
// account for beyond this, and OmStorePut refuses an index that would leave
// more, so no bin gets a range it could not load again.
constexpr size_t kOmMaxUnlistedHoles = size_t(1) << 16;
// Places o at index idx of bin (idx < 1: the next free index) and takes it
// over; sets o->index and o->bin. Non-zero (nothing taken) when idx is taken,
// or lies so far beyond the range that it would leave more than
// kOmMaxUnlistedHoles holes outside the free list.
int OmStorePut(JsObjBin* bin, int32_t idx, JsOmObj* o, int32_t* outIdx = nullptr);
// Removes the object of idx from bin and hands it to the caller (null: none).
JsOmObj* OmStoreTake(JsObjBin* bin, int32_t idx);
// The index OmStorePut(bin, -1, ...) would give.
int32_t OmStoreNextIdx(const JsObjBin* bin);
// The size of the index range: the highest index in use + 1, or the range
// of the file the bin was loaded from when that is more.
int32_t OmStoreIdxEnd(const JsObjBin* bin);
// Replaces the label of o by len words (copied, 0-terminated); len 0 clears.
int OmStoreLblSet(JsOmObj* o, const int32_t* words, int32_t len);
// Touches the object of h (OmDocObjTouch: before-image, modified marks) and
// gives it rec, a JkMemAlloc block of size bytes (null: no record), freeing
// the old record. On failure rec is freed and the object is as it was.
// (With the touch, in OmObj.cpp.)
int OmStoreRecordSet(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, void* rec, int32_t size);

// ---- names ------------------------------------------------------------------
// Id of text in bin's name table (added when new); "" or null is id 0.
int OmStoreNameIntern(JsObjBin* bin, const char* text, int32_t* id);
// Text of name id in bin; "" when unknown.
const char* OmStoreNameText(const JsObjBin* bin, int32_t id);
// Text of a name record (looked up in the bin the record names); never null.
const char* OmStoreNameOf(const JsOmName* name);

// ---- bins and documents ------------------------------------------------------
struct OmGlobalState {
  JkVector<JsObjBin*> bins;  // every open bin, in opening order
  JkVector<JsObjDoc*> docs;  // every document of the manager
  int32_t nextBinId = 1;
  char curDir[256] = {};
};
OmGlobalState& OmGlobal();

// A new, empty bin named name (may be ""), entered in the open-bins list.
int OmStoreBinNew(const char* name, JsObjBin** out);
// Frees every object of the bin, removes it from the open-bins list and from
// every document slot, and frees it. Null allowed.
void OmStoreBinFree(JsObjBin** bin);
JsObjBin* OmStoreBinById(int32_t id);
JsObjBin* OmStoreBinByName(const char* name);

// doc, or JgOm when doc is null.
JsObjDoc* OmStoreDoc(JsObjDoc* doc);
// bin, or the active bin of OmStoreDoc(doc) when bin is null.
JsObjBin* OmStoreBin(JsObjDoc* doc, JsObjBin* bin);

// ---- transactions --------------------------------------------------------------
enum class OmXnKind : int32_t {
  Image = 1,    // before-image of a touched object (image holds header+record+label)
  Added = 2,    // object added (rolled back by removing it)
  Deleted = 3,  // object deleted (image holds the object as it was)
  Op = 4,       // an OmDocXnAddOp code (nothing to restore)
};

struct OmXnEntry {
  OmXnKind kind;
  JsObjBin* bin;
  int32_t idx;
  int32_t code;    // op code of OmDocXnAddOp
  JsOmObj* image;  // owned copy (Image, Deleted); null otherwise
};

struct OmDocStore {
  JkVector<OmXnEntry> log;   // entries in the order they happened
  JkVector<int32_t> starts;  // positions where OmXnStart opened a transaction
  // objects with a before-image in the open transaction: (bin id, index) ->
  // log position of that image (or of the object's addition: a roll-back to
  // a mark at or before it takes the object away, so it needs no image)
  struct KeyHash {
    size_t operator()(const std::pair<int32_t, int32_t>& k) const {
      return std::hash<uint64_t>()((uint64_t(uint32_t(k.first)) << 32) | uint32_t(k.second));
    }
  };
  JkHashMap<std::pair<int32_t, int32_t>, int32_t, KeyHash> imaged;
  // latest position handed out by OmXnOpCnt: an object imaged before it gets
  // a fresh image, so rolling back to that position restores it
  int32_t markPos = -1;
  int32_t undoing = 0;  // set while OmXnUndoTo runs (records nothing)
  // Set while an operation that must leave nothing changed when it fails
  // (net deletion) records its own changes although the document records no
  // undo (OmStoreXnGuard).
  int32_t guarded = 0;
};

// Appends a log entry (takes image over even on failure).
int OmStoreXnLog(JsObjDoc* doc, OmXnKind kind, JsObjBin* bin, int32_t idx, int32_t code, JsOmObj* image);
// Records a before-image of o (once per transaction and mark) when the
// document records undo; non-zero (nothing recorded) when that fails.
int OmStoreTouch(JsObjDoc* doc, JsOmObj* o);
// True when doc records undo now.
bool OmStoreUndoOn(JsObjDoc* doc);
// Frees every log entry of the document.
void OmStoreXnClear(JsObjDoc* doc);
// Makes every log entry naming bin inert (the bin is closing); positions in
// the log do not move.
void OmStoreXnForgetBin(JsObjBin* bin);
// For an operation that changes several objects and may fail halfway: when
// doc records undo, a position to roll back to (objects touched from now on
// get a fresh image, as after OmXnOpCnt); -1 otherwise. *prevMark keeps the
// mark of OmXnOpCnt for OmStoreXnMarkEnd.
int32_t OmStoreXnMark(JsObjDoc* doc, int32_t* prevMark);
// Ends such an operation: on failure rolls doc's log back to mark (-1: does
// nothing); either way OmXnOpCnt's mark is put back.
void OmStoreXnMarkEnd(JsObjDoc* doc, int32_t mark, int32_t prevMark, bool failed);

// An operation that changes several objects and must leave everything as it
// was when it fails, whether or not the document records undo. Begin records
// the operation's changes from now on (when doc records no undo, into log
// entries the operation drops again when it succeeds); End rolls them back on
// failure, or drops what only the guard recorded on success.
struct OmXnGuard {
  JsObjDoc* doc = nullptr;
  int32_t mark = -1;
  int32_t prevMark = -1;
  bool own = false;  // the guard switched recording on
};
void OmStoreXnGuardBegin(JsObjDoc* doc, OmXnGuard* g);
void OmStoreXnGuardEnd(OmXnGuard* g, bool failed);

// Most steps a walk of a ring or chain in bin can take: no ring holds more
// members than the bin holds objects, and never more than 1e8 (error 108).
long OmStoreStepMax(const JsObjBin* bin);
// Appends the members of the group ring starting at first, in ring order;
// error 108 when the walk takes more steps than the ring can hold.
int OmStoreRingMembers(JsObjBin* b, int first, JkVector<int>* out);
// The next object of the attached chain after o: its linked index when that
// names another live object, else 0 (the chain ends). A chain that names an
// object already on it loops; walks count their steps against
// OmStoreStepMax and report 108 past it.
int OmStoreChainNext(const JsObjBin* b, const JsOmObj* o);

// ---- errors ------------------------------------------------------------------
// Every failure the calls of this header return is logged already, by them or
// by the core's memory calls (JkMem* log their own failures); a caller passes
// the status up without a second entry. The same holds for OmBuf* and the
// other stream internals (OmStreamInt.h).
//
// Logs OM alert number n (with optional detail text) and returns 1.
int OmStoreErr(int n, const char* detail = nullptr);
// The end of an exported operation's catch (...): logs the exception being
// handled under the operation's name op (memErr, out of memory by default,
// for std::bad_alloc; the internal-error alert, with the exception's text,
// for anything else) and returns 1. A JkMemRefused (a container allocation
// the core refused) is logged already and gets no second entry. Call it
// only inside a catch block.
int OmCatch(const char* op, int memErr = kOmErrNoMemory);
// Inside a catch block: whether the exception being handled is a refusal the
// core has logged already (JkMemRefused).
bool OmCaughtLogged();

// ---- loading -------------------------------------------------------------------
// Set by the object file: loads the bin of that name (from the project
// folder or the current directory) into a new open bin; null until then.
// 0 loaded; kOmBinLoadNoFile when there is no such file (nothing logged: the
// caller starts an empty bin); kOmBinLoadRefused when a file is there but
// could not be loaded (logged), so nothing may take its place.
extern int (*gOmBinLoader)(const char* name, JsObjBin** out);
constexpr int kOmBinLoadNoFile = 1;
constexpr int kOmBinLoadRefused = 2;
