#pragma once
// Records of the object manager that callers read and write directly.
// Stored layouts are the writer's business (see README.md); in memory the
// fields keep their order with pointer-sized words where they carry pointers.
#include <cstddef>
#include <cstdint>

#include "core/JsObjHandle.h"
#include "om/OmApi.h"

namespace Halvern::Tarvo::Ds {
class Document;
}

struct JsObjBin;
struct JsObjDoc;
struct OmBinStore;  // the manager's own state of a bin (OmStore.h)
struct OmDocStore;  // the manager's own state of a document (OmStore.h)

// Unique identifier: two id words and a sequence word, compared in order.
struct JsUid {
  int32_t id0;  // first word of the id
  int32_t id1;  // second word of the id
  int32_t seq;  // sequence number
};
static_assert(sizeof(JsUid) == 12, "a UID is three words");

// A name inside an object record: an id into the bin's name table (0 = empty
// name), never a pointer, so records holding names can be copied and stored.
struct JsOmName {
  int32_t id;           // id in the bin's name table, 0 the empty name
  int32_t kind;         // name kind
  int32_t binId;        // bin whose name table holds id (JsObjBin::id), 0 none
  int32_t reserved[5];  // zero; a proxy name (OmNameProxy) keeps its buffer here
};
static_assert(sizeof(JsOmName) == 32, "a name record is 32 bytes");

// The manager's entry per object.
struct JsOmObj {
  int32_t cache0;  // two leading words, cleared by revise handlers
  int32_t cache1;
  void* record;         // the record body, owned by the manager
  int32_t index;        // own index in the bin (-1 in an add head)
  int32_t size;         // record size in bytes
  int32_t tabEntry;     // scratch word of one traversal (table-entry number)
  int32_t linkIdx;      // first attached (linked) object, < 1 none
  uint16_t classId;     // object class
  uint8_t revision;     // stored revision, or the sub-kind of classes without revisions
  uint8_t flags;        // 1 on add; revise sets bits 0 and 1; 0x10 inactive
  uint8_t backupFlags;  // automatic-backup state, kOmBackup* below; 0x10 automatically attached
  uint8_t pad0[3];      // unused
  int32_t grpNext;      // next member of the object's group ring, < 1 at the end
  int32_t grpPrev;      // previous member, < 1 at the start
  int32_t owner;        // object this one is attached to, or the group it belongs to
  int32_t procIdx;      // process index
  int32_t nameId;       // object name in the bin's name table, 0 none
  int32_t lblLen;       // label words, not counting the terminating 0
  int32_t* lbl;         // label words, 0-terminated, null when none
  int32_t backupRec;    // index of the object's backup record while JgOmBackupMapIsActive, else 0
  int32_t carried[2];   // no meaning known to the manager: stored and copied with the object
  uint8_t viewFlags;    // view-entry flags; the manager stores them and reads none
  uint8_t pad1[3];      // unused
  JsObjBin* bin;        // the bin that holds the object
  int32_t grpHead;      // first member of the group ring the object is in, < 1 none
  uint8_t isGroup;      // 1: the object heads a group (OmGrpFlag, OmBinGrpCreate)
  uint8_t pad2[3];      // unused
  int32_t lockCount;    // OmBinObjLock nesting
  int32_t modCount;     // touches since the object was added or loaded
  JsUid uid;            // the object's own unique id (OmObjCpUid); zero none
  int32_t evalMark;     // evaluation counter the library raises and lowers; not stored in files
  uint32_t dispMarker;  // kOmDispTransient: the record's display index is not stored
};

// JsOmObj::dispMarker of a record whose display object is transient: its
// display index is written to file as "none to rebuild" instead.
constexpr uint32_t kOmDispTransient = 0xFF6FB36Au;

// Bits of JsOmObj::backupFlags that the manager reads or sets. A live object
// taking part in automatic backup carries kOmBackupTakesPart, and
// kOmBackupDone once its backup exists; a backup copy (and an object whose
// content was replaced by its backup) carries all three.
enum OmBackupFlag : uint8_t {
  kOmBackupTakesPart = 0x01,
  kOmBackupDone = 0x02,
  kOmBackupCopy = 0x04,
};

// The object handle JsObjHandle lives in core/JsObjHandle.h, so that the
// layers below the manager can read its index.

// The index an index answer gives when there is no object.
constexpr int32_t kOmNoIdx = -1;

// A message to an object's class handler. Every field not named is zero when
// sent; the record is built by JsObjMsgInit. What the argument words carry
// depends on the method; the methods in use:
//
//   0   record size    no arguments; the answer (the record's bytes at its stored
//                      revision) comes back in the method word
//   1   dump           arg1 FILE* (null: stdout); depth the nesting (OmIndent, OmPrtClass)
//   2   remap a copy   arg4 the running copy's map (OmNameMap); the handler rewrites
//                      its stored fields with OmIdxMap, OmUidMap and OmNameMap
//   5   net forward    the message carried along the net; the handler sends it on
//                      to the objects its record names
//   11  traversal      arg1 the callback's context; arg2 the JfOmTravCb; the manager
//                      answers this method itself
//   15  unique id      asking: arg2 JsUid* the id is written to; generating: arg1
//                      JsUid* an object without an id takes (OmObjCpUid)
//   22  delete         arg3 JsObjDoc*, arg4 JsObjBin* of the net deletion
//   25  pick answer    no arguments; 99999 leaves the hit to the pick traversal
//   27  variable       arg1 int32_t* the variable's number, negated to read (the
//                      handler zeroes a number it does not know); arg2 the buffer
//                      read into, or the value written
//   30  crit. point    arg1 int* the point counter; arg2 double[3] the point
//   33  parent         arg2 JsObjHandle* the parent's handle is written to
//   74  filtered fwd   arg1 JsObjFilt*, whose user word is the JsObjMsg* sent on
//                      to an object that passes the filter
//
// arg5 and arg6 carry nothing in any of them. A class may answer methods of
// its own beyond these; their words are the class's business.
struct JsObjMsg {
  uint32_t method;  // method number; method 0 answers in it
  uintptr_t arg1;   // argument words, by method (above)
  uintptr_t arg2;
  uintptr_t arg3;
  uintptr_t arg4;
  uintptr_t arg5;     // carries nothing in the methods in use
  uintptr_t arg6;     // carries nothing in the methods in use
  uint8_t reserved0;  // no meaning known; zero
  uint8_t depth;      // display level or dump nesting: 250 unless an operation says otherwise
  uint8_t flag;       // per-call switch of a method (0 unless the sender sets it)
  uint8_t reserved1;  // no meaning known; zero
  int32_t end;        // -1
};

inline void JsObjMsgInit(JsObjMsg* m, uint32_t method) {
  *m = JsObjMsg{};
  m->method = method;
  m->depth = 250;
  m->end = -1;
}

// Traversal callback of method 11: 0 goes on, negative stops.
using JfOmTravCb = int (*)(JsObjHandle* h, JsObjMsg* msg);

// Descriptor handed to OmDocObjAdd: the record to copy, the requested index
// (-1 any), its size, and the class word {class u16, revision/sub-kind u8, flag u8}.
struct JsOmAddHead {
  void* record;        // the record to copy
  int32_t reqIdx;      // the requested index, -1 any
  int32_t size;        // record size in bytes
  uint32_t classWord;  // class u16, revision or sub-kind u8, flag u8 (OmClassWord)
  int32_t rest[8];     // no meaning known; zero
};
inline uint32_t OmClassWord(uint16_t cls, uint8_t revision) {
  return uint32_t(cls) | (uint32_t(revision) << 16) | (1u << 24);
}

// A growable list of i32 the manager fills: {capacity, count, array}.
struct JsOmList {
  int32_t capacity;  // elements allocated
  int32_t count;     // elements in use
  int32_t* array;    // the elements
};

// A bin: a named collection of objects, usually one file.
struct JsObjBin {
  char name[256];       // bin name
  char path[1024];      // file it is saved to
  char tempPath[1024];  // where OmBinSave* write before the rename
  int32_t id;           // number of the bin while it is open
  int32_t editable;     // 1: the bin may be changed
  int32_t modified;     // 1: changed since the last save or load
  OmBinStore* store;    // objects, free list, name table, name lists, roots
  uint8_t inSession;    // in use: taken into use in this session (the library sets it)
  uint8_t pad[7];       // unused
  // What the library's save keeps of the bin's file: a second file removed
  // after a successful save, the path before the last save, the file name,
  // the file-name changes, the file's last-write time (seconds), a counter
  // that blocks the close check while above 0, a byte that forbids saving
  // over the bin's own file (1) with the byte after it, and a byte that marks
  // a part file named after its single root object.
  char secondPath[1024];  // second file, removed after a successful save
  char prevPath[1024];    // path before the last save
  char fileName[256];     // file name
  int32_t renameCount;    // file-name changes
  int32_t closeBlock;     // above 0: the close check is blocked
  int64_t writeTime;      // the file's last-write time, seconds
  uint8_t noSaveOver;     // 1: no save over the bin's own file
  uint8_t noSaveOver2;    // the byte kept after it
  uint8_t partFile;       // 1: a part file named after its single root object
  uint8_t pad2[5];        // unused
  // The library's data attached to the bin (the assembly-owned attribute
  // trees), null until the library stores some; the manager never reads it:
  // OmBinClosingFn frees it and empties the slot before the bin is freed.
  void* attached;
  // A display word of the bin the display may set while drawing it; the
  // library keeps it across a viewport redraw. 0 when made.
  int32_t dispWord;
};

// A document of the object manager: the bins of slots 0 to 5 and its state.
// Slot 0 holds input data and target data, 1 the bin bound by the last pick
// path activation (copy source), 2 a bin bound for inspection (copy target),
// 3 the bin with the environment object, 4 the target's bin, 5 unused.
struct JsObjDoc {
  Halvern::Tarvo::Ds::Document* owner;  // first: the document this belongs to
  JsObjBin* bins[6];                    // the bins of slots 0 to 5 (above), null when unbound
  JsObjBin* activeBin;                  // the current bin
  int32_t activeSlot;                   // slot of the current bin
  int32_t undoOn;                       // undo-recording switch
  int32_t srcBin;                       // source-bin word (slot)
  int32_t tgtBin;                       // target-bin word (slot)
  int32_t state;                        // state word cleared for one call
  char targName[256];                   // name of the target's bin
  uint8_t newDoc;                       // new-document flag
  uint8_t pad[3];                       // unused
  int32_t flags;                        // document flags
  int32_t docNumber;                    // the document's number: its place in the manager's list when made
  OmDocStore* store;                    // transactions and the manager's own state
};
