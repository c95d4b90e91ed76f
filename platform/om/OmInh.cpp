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

// Attached object of the chain matching cls/kind (kind < 0: any).
int Find(JsObjBin* b, JsOmObj* owner, int cls, int kind) {
  long steps = 0;
  for (int i = owner->linkIdx; i >= 1 && i != owner->index;) {
    JsOmObj* a = OmStoreFind(b, i);
    if (!a || ++steps > OmStoreStepMax(b)) break;
    if (a->classId == cls && (kind < 0 || a->revision == kind)) return i;
    if (a->linkIdx == i) break;
    i = a->linkIdx;
  }
  return -1;
}

int Attach(JsObjDoc* d, JsObjBin* b, JsOmObj* owner, JsOmObj* a) {
  if (a == owner) return OmStoreErr(kOmErrBadArg, "an object cannot be attached to itself");
  if (OmInhUnlinkObj(d, b, a) != 0) return 1;
  JsOmObj* last = owner;
  long steps = 0;
  while (last->linkIdx >= 1 && last->linkIdx != last->index) {
    JsOmObj* n = OmStoreFind(b, last->linkIdx);
    if (!n) break;
    if (++steps > OmStoreStepMax(b)) return OmStoreErr(kOmErrEndlessGroup, "attached chain");
    last = n;
  }
  if (OmStoreTouch(d, last) || OmStoreTouch(d, a)) return 1;
  last->linkIdx = a->index;
  a->linkIdx = -1;
  a->owner = owner->index;
  return 0;
}
}  // namespace

bool OmInhIsAttached(JsObjBin* bin, const JsOmObj* o) {
  if (!o || o->owner < 1 || o->owner == o->index) return false;
  JsObjBin* b = OmStoreBin(nullptr, bin);
  const JsOmObj* prev = OmStoreFind(b, o->owner);
  long steps = 0;
  while (prev && prev->linkIdx != o->index) {
    if (prev->linkIdx < 1 || prev->linkIdx == prev->index || ++steps > OmStoreStepMax(b)) return false;
    prev = OmStoreFind(b, prev->linkIdx);
  }
  return prev != nullptr;
}

int OmInhUnlinkObj(JsObjDoc* doc, JsObjBin* bin, JsOmObj* o) {
  if (!o || o->owner < 1) return 0;
  JsObjDoc* d = OmStoreDoc(doc);
  JsObjBin* b = OmStoreBin(d, bin);
  JsOmObj* prev = OmStoreFind(b, o->owner);
  long steps = 0;
  while (prev && prev->linkIdx != o->index) {
    if (prev->linkIdx < 1 || prev->linkIdx == prev->index || ++steps > OmStoreStepMax(b)) {
      prev = nullptr;
      break;
    }
    prev = OmStoreFind(b, prev->linkIdx);
  }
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
    int old = Find(b, o, a->classId, a->revision);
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
  int i = Find(b, o, cls, kind);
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
