// Labels: the 0-terminated words an object carries, changed through a touch
// so undo restores them.
#include "om/OmLbl.h"

#include <cstring>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"

namespace {
constexpr int kLblMax = 1 << 24;  // a longer label is a missing terminator

JsOmObj* Need(JsObjHandle* h) {
  if (!h) {
    OmStoreErr(kOmErrBadArg, "label of a null handle");
    return nullptr;
  }
  JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, nullptr), h->idx);
  if (!o && h->obj && h->obj->bin && OmStoreFind(h->obj->bin, h->idx) == h->obj) o = h->obj;
  h->obj = o;
  if (!o) OmStoreErr(kOmErrNoObject, "label");
  return o;
}

int Words(const int* l) {
  if (!l) return 0;
  int n = 0;
  while (l[n] != 0) {
    if (++n >= kLblMax) return -1;
  }
  return n;
}
}  // namespace

int OmLblGet(JsObjHandle* h, int** words, int* len) {
  if (!words || !len) return OmStoreErr(kOmErrBadArg, "OmLblGet");
  *words = nullptr;
  *len = 0;
  JsOmObj* o = Need(h);
  if (!o) return 1;
  if (!o->lbl) return 0;
  int* c = nullptr;
  if (JkMemDup(sizeof(int) * (static_cast<size_t>(o->lblLen) + 1), o->lbl, &c) != 0) return 1;
  *words = c;
  *len = o->lblLen + 1;
  return 0;
}

int OmLblSet(JsObjHandle* h, const int* label) {
  JsOmObj* o = Need(h);
  if (!o) return 1;
  int n = Words(label);
  if (n < 0) return OmStoreErr(kOmErrBadLabel, "label without a terminating 0");
  if (OmStoreTouch(OmStoreDoc(nullptr), o) != 0) return 1;
  return OmStoreLblSet(o, label, n);
  return 0;
}

int OmLblAppend(JsObjHandle* h, int count, const int* words) {
  JsOmObj* o = Need(h);
  if (!o) return 1;
  if (count < 0 || (count > 0 && !words)) return OmStoreErr(kOmErrBadArg, "OmLblAppend");
  int add = 0;
  while (add < count && words[add] != 0) ++add;
  if (add == 0) return 0;
  if (o->lblLen > kLblMax - add) return OmStoreErr(kOmErrBadLabel, "label too long");
  int* nw = nullptr;
  int total = o->lblLen + add;
  if (JkMemAlloc(sizeof(int) * (static_cast<size_t>(total) + 1), &nw) != 0) return 1;
  if (o->lblLen) std::memcpy(nw, o->lbl, sizeof(int) * static_cast<size_t>(o->lblLen));
  std::memcpy(nw + o->lblLen, words, sizeof(int) * static_cast<size_t>(add));
  nw[total] = 0;
  if (OmStoreTouch(OmStoreDoc(nullptr), o) != 0) {
    JkMemFree(&nw);
    return 1;
  }
  JkMemFree(&o->lbl);
  o->lbl = nw;
  o->lblLen = total;
  return 0;
}

int OmLblDel(JsObjHandle* h) {
  JsOmObj* o = Need(h);
  if (!o) return 1;
  if (!o->lbl) return 0;
  if (OmStoreTouch(OmStoreDoc(nullptr), o) != 0) return 1;
  return OmStoreLblSet(o, nullptr, 0);
}

int OmLblExists(JsObjHandle* h) {
  if (!h) {
    OmStoreErr(kOmErrBadArg, "OmLblExists");
    return 0;
  }
  JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, nullptr), h->idx);
  return (o && o->lbl && o->lblLen > 0 && o->lbl[0] != -1) ? 1 : 0;
}

int* OmLblPtr(JsObjHandle* h) {
  if (!h) {
    OmStoreErr(kOmErrBadArg, "OmLblPtr");
    return nullptr;
  }
  JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, nullptr), h->idx);
  h->obj = o;
  return o ? o->lbl : nullptr;
}

const int* OmLblPtr(const int* label) { return label; }

int* OmLblPtrIdx(int index) {
  JsOmObj* o = OmStoreFind(OmStoreBin(nullptr, nullptr), index);
  return o ? o->lbl : nullptr;
}

int OmLblLen(const int* label) {
  int n = Words(label);
  if (n < 0) return 0;
  return label ? n + 1 : 0;
}

int OmLblCat(int* dst, int capacity, const int* src) {
  if (!dst || !src || capacity < 1) return OmStoreErr(kOmErrBadArg, "OmLblCat");
  int have = 0;
  while (have < capacity && dst[have] != 0) ++have;
  if (have == capacity) return OmStoreErr(kOmErrBadLabel, "OmLblCat");
  int add = 0;
  while (src[add] != 0) {
    if (have + add + 1 >= capacity) return OmStoreErr(kOmErrBadLabel, "OmLblCat");
    ++add;
  }
  for (int i = 0; i < add; ++i) dst[have + i] = src[i];
  dst[have + add] = 0;
  return 0;
}

int OmLblSame(const int* a, const int* b) { return OmLblCmp(a, b) == 0 ? 1 : 0; }

int OmLblCmp(const int* a, const int* b) {
  static const int kEmpty[1] = {0};
  if (!a) a = kEmpty;
  if (!b) b = kEmpty;
  for (int i = 0; i < kLblMax; ++i) {
    if (a[i] != b[i]) return a[i] == 0 ? -1 : b[i] == 0 ? 1 : (a[i] < b[i] ? -1 : 1);
    if (a[i] == 0) return 0;
  }
  return 0;
}

int OmLblCheck(const int* label, int pos) {
  if (!label || pos < 0) return kOmLblCheckOutside;
  for (int i = 0; i < pos; ++i)
    if (label[i] == 0) return kOmLblCheckOutside;
  if (label[pos] == 0) return kOmLblCheckOutside;
  return label[pos] < 0 ? kOmLblCheckMarker : 0;
}
