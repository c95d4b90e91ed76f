// Attached objects: the chain through linkIdx from an owner, kept to one
// object per class and sub-kind.
#include "om/OmInh.h"

#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "om/OmStore.h"

namespace {

JsOmObj* Need(JsObjBin* b, int idx) {
  JsOmObj* o = OmStoreFind(b, idx);
  if (!o) OmStoreErr(kOmErrNoObject, "attached objects");
  return o;
}

// Attached object of the chain matching cls/kind (kind < 0: any) in *found,
// -1 when none.
int Find(JsObjBin* b, JsOmObj* owner, int cls, int kind, int* found) {
  *found = -1;
  long steps = 0;
  for (int i = OmStoreChainNext(b, owner); i >= 1 && i != owner->index;) {
    JsOmObj* a = OmStoreFind(b, i);
    if (++steps > OmStoreStepMax(b)) return OmStoreErr(kOmErrEndlessGroup, "attached chain");
    if (a->classId == cls && (kind < 0 || a->revision == kind)) {
      *found = i;
      return 0;
    }
    i = OmStoreChainNext(b, a);
  }
  return 0;
}

// The object of owner's chain whose linked index is o's index (the owner
// itself for the first), in *prev; null when o is not in the chain.
int ChainPrev(JsObjBin* b, const JsOmObj* o, JsOmObj** prev) {
  *prev = nullptr;
  JsOmObj* p = OmStoreFind(b, o->owner);
  long steps = 0;
  while (p && p->linkIdx != o->index) {
    if (p->linkIdx < 1 || p->linkIdx == p->index) return 0;
    if (++steps > OmStoreStepMax(b)) return OmStoreErr(kOmErrEndlessGroup, "attached chain");
    p = OmStoreFind(b, p->linkIdx);
  }
  *prev = p;
  return 0;
}

int Attach(JsObjDoc* d, JsObjBin* b, JsOmObj* owner, JsOmObj* a) {
  if (a == owner) return OmStoreErr(kOmErrBadArg, "an object cannot be attached to itself");
  if (OmInhUnlinkObj(d, b, a) != 0) return 1;
  JsOmObj* last = owner;
  long steps = 0;
  for (int i = OmStoreChainNext(b, last); i >= 1; i = OmStoreChainNext(b, last)) {
    if (++steps > OmStoreStepMax(b)) return OmStoreErr(kOmErrEndlessGroup, "attached chain");
    last = OmStoreFind(b, i);
  }
  if (OmStoreTouch(d, last) || OmStoreTouch(d, a)) return 1;
  last->linkIdx = a->index;
  a->linkIdx = -1;
  a->owner = owner->index;
  return 0;
}
}  // namespace

int OmInhIsAttached(JsObjBin* bin, const JsOmObj* o, bool* attached) {
  *attached = false;
  if (!o || o->owner < 1 || o->owner == o->index) return 0;
  JsOmObj* prev = nullptr;
  if (ChainPrev(OmStoreBin(nullptr, bin), o, &prev) != 0) return 1;
  *attached = prev != nullptr;
  return 0;
}

int OmInhUnlinkObj(JsObjDoc* doc, JsObjBin* bin, JsOmObj* o) {
  if (!o || o->owner < 1) return 0;
  JsObjDoc* d = OmStoreDoc(doc);
  JsObjBin* b = OmStoreBin(d, bin);
  JsOmObj* prev = nullptr;
  if (ChainPrev(b, o, &prev) != 0) return 1;
  if (!prev) return 0;  // not in a chain (the owner word names a group owner)
  if (OmStoreTouch(d, prev) || OmStoreTouch(d, o)) return 1;
  prev->linkIdx = o->linkIdx;
  o->linkIdx = -1;
  o->owner = -1;
  return 0;
}

int OmDocObjAddInh(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, int* index) {
  if (!owner || !index) return OmStoreErr(kOmErrBadArg, "OmDocObjAddInh");
  try {
    JsObjDoc* d = OmStoreDoc(doc);
    JsObjBin* b = OmStoreBin(d, bin);
    JsOmObj* o = Need(b, owner->idx);
    JsOmObj* a = o ? Need(b, *index) : nullptr;
    if (!a) return 1;
    owner->obj = o;
    return Attach(d, b, o, a);
  } catch (...) {
    return OmCatch("OmDocObjAddInh");
  }
}

int OmDocObjAddInh(JsObjHandle* owner, int* index) { return OmDocObjAddInh(nullptr, nullptr, owner, index); }

int OmDocObjInherit(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, JsObjHandle* obj) {
  if (!owner || !obj) return OmStoreErr(kOmErrBadArg, "OmDocObjInherit");
  try {
    JsObjDoc* d = OmStoreDoc(doc);
    JsObjBin* b = OmStoreBin(d, bin);
    JsOmObj* o = Need(b, owner->idx);
    JsOmObj* a = o ? Need(b, obj->idx) : nullptr;
    if (!a) return 1;
    int old = -1;
    if (Find(b, o, a->classId, a->revision, &old) != 0) return 1;
    if (old >= 1 && old != a->index) {
      JsObjHandle oh{old, nullptr, 0};
      if (OmDocNetDel(d, b, &oh) != 0) return 1;
    }
    owner->obj = o;
    obj->obj = a;
    return Attach(d, b, o, a);
  } catch (...) {
    return OmCatch("OmDocObjInherit");
  }
}

int OmDocObjInherit(JsObjDoc* doc, JsObjBin* bin, int* owner, int* obj) {
  if (!owner || !obj) return OmStoreErr(kOmErrBadArg, "OmDocObjInherit");
  JsObjHandle oh{*owner, nullptr, 0}, ah{*obj, nullptr, 0};
  return OmDocObjInherit(doc, bin, &oh, &ah);
}

int OmBinObjGetInhSub(JsObjBin* bin, JsObjHandle* owner, int cls, int kind, JsObjHandle* out) {
  if (!owner || !out) return OmStoreErr(kOmErrBadArg, "OmBinObjGetInh");
  *out = JsObjHandle{-1, nullptr, 0};
  JsObjBin* b = OmStoreBin(nullptr, bin);
  JsOmObj* o = Need(b, owner->idx);
  if (!o) return 1;
  owner->obj = o;
  int i = -1;
  if (Find(b, o, cls, kind, &i) != 0) return 1;
  if (i >= 1) *out = JsObjHandle{i, OmStoreFind(b, i), 0};
  return 0;
}

int OmBinObjGetInh(JsObjBin* bin, JsObjHandle* owner, int cls, JsObjHandle* out) {
  return OmBinObjGetInhSub(bin, owner, cls, -1, out);
}

int OmDocObjDelInh(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* owner, int cls, int kind) {
  JsObjHandle a{-1, nullptr, 0};
  JsObjBin* b = OmStoreBin(OmStoreDoc(doc), bin);
  if (OmBinObjGetInhSub(b, owner, cls, kind == 0 ? -1 : kind, &a) != 0) return 1;
  if (a.idx < 1) return 0;
  return OmDocNetDel(doc, b, &a);
}

int OmObjReplaceInh(JsObjHandle* owner, JsObjHandle* newInh) {
  if (!owner || !newInh) return OmStoreErr(kOmErrBadArg, "OmObjReplaceInh");
  return OmDocObjInherit(nullptr, nullptr, owner, newInh);
}
