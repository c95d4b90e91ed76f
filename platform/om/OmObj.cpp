// Creating, touching, deleting and replacing objects: every change to an
// object goes through here so undo and the modified marks see it.
#include "om/OmObj.h"

#include <cstdio>
#include <utility>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmStore.h"
#include "om/OmUid.h"

namespace {

int AddImpl(JsObjDoc* doc, JsObjBin* bin, void* rec, int32_t size, int32_t req, uint16_t cls, uint8_t rev,
            uint8_t flags, int* outIdx) {
  JsObjDoc* d = OmStoreDoc(doc);
  JsObjBin* b = OmStoreBin(d, bin);
  if (!b) return OmStoreErr(kOmErrNoBin, "OmDocObjAdd");
  if (size < 0 || (size > 0 && !rec)) return OmStoreErr(kOmErrBadArg, "OmDocObjAdd: record");
  if (!OmClassAt(cls)) return OmStoreErr(kOmErrBadClass, "OmDocObjAdd");
  if (req >= 1 && OmStoreFind(b, req)) return OmStoreErr(kOmErrIdxTaken, "OmDocObjAdd");
  JsOmObj* o = nullptr;
  if (OmStoreObjAlloc(cls, rev, rec, size, &o) != 0) return 1;
  o->flags = flags;
  if (!JgUidDisable) OmUid(&o->uid);
  int32_t idx = -1;
  if (OmStorePut(b, req >= 1 ? req : -1, o, &idx) != 0) {
    OmStoreObjFree(&o);
    return 1;
  }
  if (OmStoreUndoOn(d)) {
    const int32_t pos = static_cast<int32_t>(d->store->log.size());
    if (OmStoreXnLog(d, OmXnKind::Added, b, idx, 0, nullptr) != 0) {
      JsOmObj* back = OmStoreTake(b, idx);
      OmStoreObjFree(&back);
      return 1;
    }
    // Touches before the next mark need no image: rolling back to a mark at
    // or before the addition takes the object away.
    try {
      d->store->imaged[{b->id, idx}] = pos;
    } catch (...) {
      d->store->log.pop_back();
      JsOmObj* back = OmStoreTake(b, idx);
      OmStoreObjFree(&back);
      return OmCatch("OmDocObjAdd");
    }
  }
  b->modified = 1;
  *outIdx = idx;
  return 0;
}

uint8_t Byte(uint32_t w, int shift) { return static_cast<uint8_t>((w >> shift) & 0xFFu); }

JsOmObj* Live(JsObjBin* bin, JsObjHandle* h, bool report) {
  if (!h) {
    if (report) OmStoreErr(kOmErrBadArg, "null handle");
    return nullptr;
  }
  JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, bin), h->idx);
  h->obj = o;
  if (!o && report) {
    char t[48];
    std::snprintf(t, sizeof(t), "index %d", h->idx);
    OmStoreErr(kOmErrNoObject, t);
  }
  return o;
}

int TouchImpl(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, bool image) {
  JsOmObj* o = Live(OmStoreBin(OmStoreDoc(doc), bin), h, true);
  if (!o) return 1;
  if (image && OmStoreTouch(OmStoreDoc(doc), o) != 0) return 1;
  ++o->modCount;
  if (o->bin) o->bin->modified = 1;
  return 0;
}

// Objects whose net deletion is running through their method 22 handler.
JkSortedSet<std::pair<const JsObjBin*, int>>& InDelete() {
  static JkSortedSet<std::pair<const JsObjBin*, int>> s;
  return s;
}

// Method 22 of the object's class, when it has one and is not already
// running for the object (a handler that deletes its own object again gets
// the plain deletion); null otherwise.
JfOmMethod Method22(JsObjBin* b, JsOmObj* o) {
  OmClassEntry* e = OmClassAt(o->classId);
  if (!e || !e->methods[kOmMethodDelete]) return nullptr;
  return InDelete().count({b, o->index}) ? nullptr : e->methods[kOmMethodDelete];
}

int RunMethod22(JsObjDoc* doc, JsObjBin* b, JsOmObj* o, JfOmMethod fn) {
  auto key = std::make_pair(static_cast<const JsObjBin*>(b), o->index);
  InDelete().insert(key);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDelete);
  m.arg3 = reinterpret_cast<uintptr_t>(doc);
  m.arg4 = reinterpret_cast<uintptr_t>(b);
  JsObjHandle h{o->index, o, 0};
  int st = 1;
  try {
    st = fn(&h, &m);
  } catch (...) {
    st = OmCatch("OmDocNetDel: method 22");
  }
  InDelete().erase(key);
  return st;
}

// The net deletion of idx, walked with a stack of its own: each object takes
// its attached chain first (unless it is attached itself: an attached
// object's linked index names its next sibling in the owner's chain), then
// the members of a group it heads, then itself; a member with a method 22
// handler is deleted by the handler instead. An object already on the stack
// ends the chain or ring that leads back to it, so a damaged net (a link
// back into itself) is deleted once, never walked for ever. With keepRoot
// only what hangs from the root goes; the root itself stays.
int NetDelete(JsObjDoc* doc, JsObjBin* b, int root, bool keepRoot) {
  JsOmObj* r = OmStoreFind(b, root);
  if (!r) return 0;
  if (JfOmMethod fn = keepRoot ? nullptr : Method22(b, r)) return RunMethod22(doc, b, r, fn);
  struct Frame {
    int idx;
    int phase;     // 0 attached chain, 1 group members, 2 the object itself
    int last = 0;  // the member deleted last, which must be gone now
  };
  JkVector<Frame> stack;
  JkSortedSet<int> onStack;
  const long stepMax = 8 * OmStoreStepMax(b);
  long steps = 0;
  bool attached = false;
  if (OmInhIsAttached(b, r, &attached) != 0) return 1;
  stack.push_back(Frame{root, attached ? 1 : 0});
  onStack.insert(root);
  while (!stack.empty()) {
    if (++steps > stepMax) return OmStoreErr(kOmErrEndlessGroup, "net deletion");
    Frame& f = stack.back();
    JsOmObj* o = OmStoreFind(b, f.idx);
    if (!o) {
      onStack.erase(f.idx);
      stack.pop_back();
      continue;
    }
    if (f.phase < 2) {
      const int next = f.phase == 0 ? o->linkIdx : (o->isGroup ? o->grpNext : -1);
      if (next >= 1 && next == f.last && OmStoreFind(b, next))
        return OmStoreErr(kOmErrRefused, f.phase == 0 ? "attached object kept" : "group member kept");
      JsOmObj* n = (next >= 1 && next != f.idx && !onStack.count(next)) ? OmStoreFind(b, next) : nullptr;
      if (!n) {
        ++f.phase;
        f.last = 0;
        continue;
      }
      f.last = next;
      if (JfOmMethod fn = Method22(b, n)) {
        int st = RunMethod22(doc, b, n, fn);
        if (st != 0) return st;
        continue;
      }
      if (OmInhIsAttached(b, n, &attached) != 0) return 1;
      onStack.insert(next);
      stack.push_back(Frame{next, attached ? 1 : 0});  // f is not used past this point
      continue;
    }
    if (!(keepRoot && f.idx == root)) {
      JsObjHandle h{f.idx, nullptr, 0};
      if (OmDocObjDel(doc, b, &h) != 0) return 1;
    }
    onStack.erase(f.idx);
    stack.pop_back();
  }
  return 0;
}

// A net deletion that fails halfway takes back what it deleted, so the bin
// is as it was (with or without undo recording).
int NetDeleteGuarded(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, bool keepRoot) {
  const char* op = keepRoot ? "OmNetDelSub" : "OmDocNetDel";
  JsObjDoc* d = OmStoreDoc(doc);
  JsObjBin* b = OmStoreBin(d, bin);
  if (!Live(b, h, true)) return 1;
  OmXnGuard guard;
  OmStoreXnGuardBegin(d, &guard);
  int st = 1;
  try {
    st = NetDelete(d, b, h->idx, keepRoot);
  } catch (...) {
    st = OmCatch(op);
  }
  OmStoreXnGuardEnd(&guard, st != 0);
  h->obj = OmStoreFind(b, h->idx);
  return st;
}

}  // namespace

int OmDocObjAdd(JsObjDoc* doc, JsObjBin* bin, const JsOmAddHead* head, int* index) {
  try {
    if (!head || !index) return OmStoreErr(kOmErrBadArg, "OmDocObjAdd");
    return AddImpl(doc, bin, head->record, head->size, head->reqIdx, static_cast<uint16_t>(head->classWord & 0xFFFFu),
                   Byte(head->classWord, 16), Byte(head->classWord, 24), index);
  } catch (...) {
    return OmCatch("OmDocObjAdd");
  }
}

int OmDocObjAdd(JsObjDoc* doc, JsObjBin* bin, const JsOmAddHead* head, JsObjHandle* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmDocObjAdd");
  *out = JsObjHandle{-1, nullptr, 0};
  int idx = -1;
  int st = OmDocObjAdd(doc, bin, head, &idx);
  if (st != 0) return st;
  *out = JsObjHandle{idx, OmStoreFind(OmStoreBin(OmStoreDoc(doc), bin), idx), 0};
  return 0;
}

int OmDocObjAdd(JsObjDoc* doc, JsObjBin* bin, const JsOmObj* head, int* index) {
  try {
    if (!head || !index) return OmStoreErr(kOmErrBadArg, "OmDocObjAdd");
    return AddImpl(doc, bin, head->record, head->size, head->index, head->classId, head->revision, head->flags, index);
  } catch (...) {
    return OmCatch("OmDocObjAdd");
  }
}

int OmDocObjAdd(JsObjDoc* doc, JsObjBin* bin, const JsOmObj* head, JsObjHandle* out) {
  if (!out) return OmStoreErr(kOmErrBadArg, "OmDocObjAdd");
  *out = JsObjHandle{-1, nullptr, 0};
  int idx = -1;
  int st = OmDocObjAdd(doc, bin, head, &idx);
  if (st != 0) return st;
  *out = JsObjHandle{idx, OmStoreFind(OmStoreBin(OmStoreDoc(doc), bin), idx), 0};
  return 0;
}

int OmDocObjTouch(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) {
  try {
    return TouchImpl(doc, bin, h, true);
  } catch (...) {
    return OmCatch("OmDocObjTouch");
  }
}

int OmDocObjChkAndTouch(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, int cls) {
  JsOmObj* o = Live(OmStoreBin(OmStoreDoc(doc), bin), h, true);
  if (!o) return 1;
  if (o->classId != cls) {
    char t[80];
    std::snprintf(t, sizeof(t), "index %d: class %d, expected %d", h->idx, o->classId, cls);
    return OmStoreErr(kOmErrWrongClass, t);
  }
  return OmDocObjTouch(doc, bin, h);
}

int OmDocObjTouchIdx(JsObjDoc* doc, JsObjBin* bin, int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmDocObjTouch(doc, bin, &h);
}

int OmDocObjTouchTest(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) { return OmDocObjTouch(doc, bin, h); }
int OmDocObjTouchCb(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) { return OmDocObjTouch(doc, bin, h); }
int OmObjTouchForce(JsObjHandle* h) { return OmDocObjTouch(nullptr, nullptr, h); }
int OmObjTouchNoAutoBackup(JsObjHandle* h) { return OmDocObjTouch(nullptr, nullptr, h); }

int OmObjTouchAndLock(JsObjHandle* h) {
  if (OmDocObjTouch(nullptr, nullptr, h) != 0) return 1;
  ++h->obj->lockCount;
  return 0;
}

int OmObjMod(JsObjHandle* h) {
  try {
    return TouchImpl(nullptr, nullptr, h, false);
  } catch (...) {
    return OmCatch("OmObjMod");
  }
}

int OmObjBackedUp(JsObjHandle* h) {
  JsOmObj* o = Live(nullptr, h, true);
  if (!o) return 1;
  o->backupFlags |= kOmBackupDone;
  return 0;
}

int OmDocObjDel(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) {
  try {
    JsObjDoc* d = OmStoreDoc(doc);
    JsObjBin* b = OmStoreBin(d, bin);
    JsOmObj* o = Live(b, h, true);
    if (!o) return 1;
    int idx = o->index;
    // Leave the group ring and the owner's attached chain; neighbours are
    // imaged first so a roll-back restores them too. A failure after the
    // ring changed (an image that cannot be had) takes the changes back.
    int32_t prevMark = -1;
    int32_t mark = OmStoreXnMark(d, &prevMark);
    int st = 1;
    try {
      st = (OmGrpUnlinkObj(d, b, o) != 0 || OmInhUnlinkObj(d, b, o) != 0) ? 1 : 0;
    } catch (...) {
      st = OmCatch("OmDocObjDel");
    }
    if (st != 0) {
      OmStoreXnMarkEnd(d, mark, prevMark, true);
      return 1;
    }
    OmStoreXnMarkEnd(d, mark, prevMark, false);
    if (OmStoreUndoOn(d)) {
      JsOmObj* taken = OmStoreTake(b, idx);
      if (OmStoreXnLog(d, OmXnKind::Deleted, b, idx, 0, nullptr) != 0) {
        OmStorePut(b, idx, taken);
        OmStoreXnMarkEnd(d, mark, prevMark, true);
        return 1;
      }
      d->store->log.back().image = taken;
    } else {
      JsOmObj* taken = OmStoreTake(b, idx);
      OmStoreObjFree(&taken);
    }
    b->modified = 1;
    h->obj = nullptr;
    return 0;
  } catch (...) {
    return OmCatch("OmDocObjDel");
  }
}

int OmDocObjDelIdx(JsObjDoc* doc, JsObjBin* bin, int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmDocObjDel(doc, bin, &h);
}

int OmDocObjDelIdx(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) { return OmDocObjDel(doc, bin, h); }

int OmDelObj(JsObjHandle* h) { return OmDocObjDel(nullptr, nullptr, h); }

int OmDocNetDel(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h) { return NetDeleteGuarded(doc, bin, h, false); }

int OmDocNetDelIdx(JsObjDoc* doc, JsObjBin* bin, int* field, int) {
  if (!field) return OmStoreErr(kOmErrBadArg, "OmDocNetDelIdx");
  if (*field < 1) {
    *field = -1;
    return 0;
  }
  JsObjHandle h{*field, nullptr, 0};
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  int st = OmStoreFind(b, h.idx) ? OmDocNetDel(doc, bin, &h) : 0;
  if (st == 0) *field = -1;
  return st;
}

int OmDocNetDelIdx(JsObjDoc* doc, JsObjBin* bin, int index, int flag) {
  int f = index;
  return OmDocNetDelIdx(doc, bin, &f, flag);
}

int OmDocNetDelIdx(JsObjDoc* doc, JsObjBin* bin, int index) { return OmDocNetDelIdx(doc, bin, index, 0); }

int OmNetDel_IfValid(JsObjHandle* h) {
  if (!h || !OmStoreFind(OmStoreBin(nullptr, nullptr), h->idx)) return 0;
  return OmDocNetDel(nullptr, nullptr, h);
}

int OmNetDel_IfValid(int* field) {
  if (!field) return 0;
  return OmDocNetDelIdx(nullptr, nullptr, field, 0);
}

int OmNetDelSub(JsObjHandle* h) { return NetDeleteGuarded(nullptr, nullptr, h, true); }

int OmNetSuperDel(JsObjHandle* h) { return OmDocNetDel(nullptr, nullptr, h); }

int OmNetHasProblem(int index) {
  JsObjBin* b = OmStoreBin(nullptr, nullptr);
  JsOmObj* o = OmStoreFind(b, index);
  if (!o) return 1;
  long steps = 0;
  for (int i = o->linkIdx; i >= 1 && i != index;) {
    JsOmObj* a = OmStoreFind(b, i);
    if (!a || ++steps > OmStoreStepMax(b)) return 1;
    if (a->linkIdx == i) break;
    i = a->linkIdx;
  }
  if (o->isGroup) {
    steps = 0;
    for (int i = o->grpNext; i >= 1 && i != index;) {
      JsOmObj* m = OmStoreFind(b, i);
      if (!m || ++steps > OmStoreStepMax(b)) return 1;
      i = m->grpNext;
    }
  }
  return 0;
}

int OmObjReplace(JsObjHandle* old, JsObjHandle* newObj, int, int, int) {
  try {
    JsObjDoc* d = OmStoreDoc(nullptr);
    JsObjBin* b = OmStoreBin(d, nullptr);
    JsOmObj* o = Live(b, old, true);
    JsOmObj* n = Live(b, newObj, true);
    if (!o || !n) return 1;
    if (o == n) return OmStoreErr(kOmErrBadArg, "OmObjReplace: same object");
    // Everything that can fail comes first (a copy of the new record, old's
    // before-image, the deletion of the new object), so a failure leaves
    // both as they were.
    void* rec = nullptr;
    if (n->size > 0 && JkMemDup(static_cast<size_t>(n->size), n->record, &rec) != 0) return 1;
    const int32_t size = n->size;
    const uint16_t cls = n->classId;
    const uint8_t rev = n->revision;
    if (OmStoreTouch(d, o) != 0 || OmDocObjDel(d, b, newObj) != 0) {
      JkMemFree(&rec);
      return 1;
    }
    OmStoreBlockFree(&o->record);
    o->record = rec;
    o->size = size;
    o->classId = cls;
    o->revision = rev;
    o->flags = static_cast<uint8_t>(o->flags | 0x03);
    o->cache0 = o->cache1 = 0;
    ++o->modCount;
    old->obj = o;
    return 0;
  } catch (...) {
    return OmCatch("OmObjReplace");
  }
}

int OmStoreRecordSet(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, void* rec, int32_t size) {
  if (OmDocObjTouch(doc, bin, h) != 0) {
    JkMemFree(&rec);
    return 1;
  }
  OmStoreBlockFree(&h->obj->record);
  h->obj->record = rec;
  h->obj->size = size;
  return 0;
}

int OmDocObjZero(JsObjDoc* doc, JsObjBin* bin, int index) {
  JsObjHandle h{index, nullptr, 0};
  return OmStoreRecordSet(doc, bin, &h, nullptr, 0);
}
