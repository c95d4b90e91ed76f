#pragma once
// Internal to the folder: the handlers the 2D and 3D sketches share over
// their records (parent, owning feature, times, limits' neighbours, the
// attributes message, edit lock, suppression, the frozen bit, the default
// name), the guard they run under, the placement scope of their drawing and
// picking, and the part update of their configuration key items. Each
// template takes the record type and the class's touch.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "access/CdAccessState.h"
#include "feature/CdCfgKeyItem.h"
#include "access/CdMatrix.h"
#include "access/CdObjNameSet.h"
#include "access/CdObjState.h"
#include "access/CdTargName.h"
#include "base/ApBase.h"
#include "access/JsObjGenAt.h"
#include "access/CdObjMat.h"
#include "access/CdXform.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkTime.h"
#include "display/CdMatPush.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/DbObjNames.h"

namespace Halvern::Tarvo::Db::SketchMsg {

using Touch = int (*)(JsObjHandle*);
constexpr uint8_t kFrozen = 0x01;  // state bit 0
constexpr uint8_t kPerCfg = 0x02;  // state bit 1: suppression held per configuration

template <class T>
T* Arg(uintptr_t w) {
  return reinterpret_cast<T*>(w);
}
template <class R>
R* SkRecOf(JsObjHandle* h) {
  return static_cast<R*>(h->obj->record);
}

// Host function n of the application base as its real type F, null when the
// host gives none.
template <class F>
F* HostFn(int n) {
  ApBaseFunc f = ApBaseGetFunction(ApBase(n));
  return f ? ApBaseCast<F>(f) : nullptr;
}
// Host function n called with the arguments when present; its answer, 0
// when absent.
template <class... A>
int CallHost(int n, A... args) {
  auto* f = HostFn<int(A...)>(n);
  return f ? f(args...) : 0;
}

// A handler runs only on a live sketch with a whole record (a null argument
// or a short record gives 1, logged); nothing thrown leaves it. Tag names
// the record (R) and the sketch for the log (kWhat).
template <class Tag, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, Tag::kWhat);
  if (h->obj->size < static_cast<int>(sizeof(typename Tag::R))) return DbErrLog(kDbErrBadArg, Tag::kWhat);
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught(Tag::kWhat);
  }
}

// The placement pushed for the scope (nothing for none), popped at its end.
struct PlacementScope {
  bool pushed = false;
  explicit PlacementScope(int mat) { pushed = mat >= 1 && CdMatPushMat(mat) == 0; }
  ~PlacementScope() {
    if (pushed) CdPopMat();
  }
  PlacementScope(const PlacementScope&) = delete;
  PlacementScope& operator=(const PlacementScope&) = delete;
};

// 32: the default name: with a text the name is changed (touching first),
// else copied out once the name table answers.
template <class R, Touch T>
int DefaultName(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) {
    if (T(h) != 0) return 1;
    return OmNameModify(Arg<JsObjDoc>(msg->arg3), Arg<JsObjBin>(msg->arg4), &SkRecOf<R>(h)->name,
                        Arg<const char>(msg->arg1)) != 0
               ? 1
               : 0;
  }
  auto* out = Arg<JsOmName>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "sketch method 32");
  if (OmNameUpdate(Arg<JsObjBin>(msg->arg4), &SkRecOf<R>(h)->name) != 0) return 1;
  return OmNameCpy(out, &SkRecOf<R>(h)->name) != 0 ? 1 : 0;
}

// 33: {parent, 0, 0}.
template <class R>
int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "sketch method 33");
  out[0] = SkRecOf<R>(h)->parent;
  out[1] = out[2] = 0;
  return 0;
}

// 35: the wire attribute, the display state (the first further attribute
// byte, field Disp), the layer and the attribute byte (second layer byte).
template <class R, auto Disp, Touch T>
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = Arg<JsObjGenAt>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "sketch method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R* r = SkRecOf<R>(h);
    g->wire = r->at;
    g->attr[0] = static_cast<uint8_t>(r->*Disp);
    g->layer = r->layer;
    g->layer2 = r->attrByte;
    g->validWire = g->validAttr[0] = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  if (!g->validWire && !g->validAttr[0] && !g->validLayer && !g->validLayer2) return 0;
  if (T(h) != 0) return 1;
  R* r = SkRecOf<R>(h);
  if (g->validWire) r->at = g->wire;
  if (g->validAttr[0]) r->*Disp = static_cast<int8_t>(g->attr[0]);
  if (g->validLayer) r->layer = g->layer;
  if (g->validLayer2) r->attrByte = g->layer2;
  return 0;
}

// 36: a new parent index.
template <class R, Touch T>
int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = Arg<const int32_t>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "sketch method 36");
  if (*p == SkRecOf<R>(h)->parent) return 0;
  if (T(h) != 0) return 1;
  SkRecOf<R>(h)->parent = *p;
  return 0;
}

// 51: modified since the last regeneration (word 1 non-zero) or the start.
template <class R>
int IsModified(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "sketch method 51");
  const R* r = SkRecOf<R>(h);
  *out = r->tMod >= (msg->arg1 ? r->tRegen : r->tStart) ? 1 : 0;
  return 0;
}

// 52: the last modification.
template <class R, Touch T>
int LastMod(JsObjHandle* h, JsObjMsg* msg) {
  if (!msg->arg1) {
    if (T(h) != 0) return 1;
    R* r = SkRecOf<R>(h);
    r->tMod = JkTime();
    if (!JgCdRollbackIsActive) ++r->modCnt;
    if (r->parent >= 1) CdObjLastMod(r->parent);
    return 0;
  }
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "sketch method 52");
  const int32_t t = SkRecOf<R>(h)->tMod;
  if (!msg->flag || *out < t) *out = t;
  return 0;
}

// 55 (Start false): the last regeneration; 58 (Start true): the start of a
// modification. Word 1 non-zero reads the time into argument 2; 0 stamps
// now (touching first) and moves the later times not earlier than now to
// now - 1.
template <class R, bool Start, Touch T>
int Stamp(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) {
    auto* out = Arg<int32_t>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "sketch time");
    *out = Start ? SkRecOf<R>(h)->tStart : SkRecOf<R>(h)->tRegen;
    return 0;
  }
  if (T(h) != 0) return 1;
  R* r = SkRecOf<R>(h);
  const int32_t now = JkTime();
  (Start ? r->tStart : r->tRegen) = now;
  if (r->tMod >= now) r->tMod = now - 1;
  if (Start && r->tRegen >= now) r->tRegen = now - 1;
  return 0;
}

// 63: the owning feature.
template <class R>
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "sketch method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  *out = SkRecOf<R>(h)->ftr;
  return 0;
}

// 80: unsuppress, counted in argument 1.
template <class R, Touch T>
int Unsuppress(JsObjHandle* h, JsObjMsg* msg) {
  if (SkRecOf<R>(h)->suppressed == 0) return 0;
  if (T(h) != 0) return 1;
  SkRecOf<R>(h)->suppressed = 0;
  if (auto* counter = Arg<int32_t>(msg->arg1)) ++*counter;
  return 0;
}

// 56: the suppressed byte from the int argument 1 points to (0 shown, else
// suppressed), touching only when it changes.
template <class R, Touch T>
int Suppress(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = Arg<const int>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "sketch method 56");
  const uint8_t flag = *p ? 1 : 0;
  if (SkRecOf<R>(h)->suppressed == flag) return 0;
  if (T(h) != 0) return 1;
  SkRecOf<R>(h)->suppressed = flag;
  return 0;
}

// 88: the edit lock.
template <class R, Touch T>
int EditLock(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* in = Arg<const int32_t>(msg->arg1)) {
    if (static_cast<uint8_t>(*in) != SkRecOf<R>(h)->editLock) {
      if (T(h) != 0) return 1;
      SkRecOf<R>(h)->editLock = static_cast<uint8_t>(*in);
    }
  }
  if (auto* out = Arg<int32_t>(msg->arg2)) *out = SkRecOf<R>(h)->editLock;
  return 0;
}

// 121: the frozen bit (state bit 0). With argument 1 the new value, touching
// first when it changes (T also checks the class where the class asks for
// it); else argument 2 receives the bit.
template <class R, Touch T>
int Frozen(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* in = Arg<const int32_t>(msg->arg1)) {
    const uint8_t want = *in ? kFrozen : 0;
    if ((SkRecOf<R>(h)->state & kFrozen) == want) return 0;
    if (T(h) != 0) return 1;
    R* r = SkRecOf<R>(h);
    r->state = static_cast<uint8_t>((r->state & ~kFrozen) | want);
    return 0;
  }
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "sketch method 121");
  *out = SkRecOf<R>(h)->state & kFrozen;
  return 0;
}

// The part-update callback of a sketch's configuration key-item chain:
// nothing while it is below 0; without per-configuration suppression the
// sketch is touched and the chain's net deleted (the field -1); otherwise a
// chain above 0 goes to CdPartKeyItemsUpd. Rec is the record after the class
// check (null on a wrong class).
template <class R, R* (*Rec)(JsObjHandle*), Touch T>
int PartUpdCb(JsObjHandle* sketch) {
  R* r = Rec(sketch);
  if (!r) return 1;
  if (r->keyItem < 0) return 0;
  if ((r->state & kPerCfg) == 0) {
    if (T(sketch) != 0 || !(r = Rec(sketch))) return 1;
    int32_t chain = r->keyItem;
    if (OmDocNetDelIdx(JgOm, JgOm->activeBin, &chain, 0) != 0) return 1;
    if (OmUpdHandle(sketch) != 0 || !(r = Rec(sketch))) return 1;
    r->keyItem = -1;
    return 0;
  }
  if (r->keyItem == 0) return 0;
  int32_t chain = r->keyItem;
  const int st = CdPartKeyItemsUpd(sketch, &chain);
  if (st == 0 && chain != r->keyItem) {
    if (T(sketch) != 0 || !(r = Rec(sketch))) return 1;
    r->keyItem = chain;
  }
  return st;
}

// A sketch's local 3D box carried by the sketch's matrix (CdObjGetMat2)
// and merged into box; 1 when the matrix cannot be had.
inline int MergePlaced(JsObjHandle* h, double local[6], double* box) {
  JsMat3 mat{};
  if (CdObjGetMat2(h, &mat) != 0) return 1;
  CdXformBox(&mat, local);
  JkBndBoxMrg2(3, box, local);
  return 0;
}

// The search keys "idx_notes" (one word, the notes index) and "is_root" (1
// when the parent index is below 1, out untouched otherwise) of a stored
// record; -1 for another key.
template <class R>
int SearchIdx(const R* r, const char* key, void* out) {
  if (std::strcmp(key, "idx_notes") == 0) {
    std::memcpy(out, &r->notes, sizeof r->notes);
    return 1;
  }
  if (std::strcmp(key, "is_root") == 0) {
    if (r->parent < 1) *static_cast<int32_t*>(out) = 1;
    return 1;
  }
  return -1;
}

// The name (32 characters with the terminator) of a new object of kind in a
// sketch: the pending feature name when there is one (handed out once, the
// sketch untouched); else, after the touch, the kind's prefix and the
// counter field Cnt, which is raised; the counter starts again from 0 while
// the reference group has no member and no regeneration runs. A kind
// outside 0..119 (negative ones too) is error 81 and 1.
constexpr int kErrKind = 81;
constexpr int kObjKindMax = 119;
constexpr int kNameCap = 32;
template <class R, R* (*Rec)(JsObjHandle*), auto Cnt, Touch T>
int ObjName(JsObjHandle* sketch, int kind, char* name, const char* op) {
  if (!name) return DbErrLog(kDbErrNullArg, op);
  if (!Rec(sketch)) return 1;
  if (kind < 0 || kind > kObjKindMax) return DbErrLog(kErrKind, op);
  if (JgFtrName[0] != '\0') {
    std::strncpy(name, JgFtrName, kNameCap - 1);
    name[kNameCap - 1] = '\0';
    JgFtrName[0] = '\0';
    return 0;
  }
  if (T(sketch) != 0) return 1;
  R* r = Rec(sketch);
  if (!r) return 1;
  if (r->*Cnt >= 1 && JgFtrRegen == 0 && OmBinGrpHasObj(JgOm->activeBin, r->refGrp) == 0) r->*Cnt = 0;
  std::snprintf(name, kNameCap, "%s%d", JgCdObjName[kind], r->*Cnt);
  ++(r->*Cnt);
  return 0;
}

// The name of a new dimension of a sketch: the sketch's name, the tag "d"
// and the dimension counter, which is raised (the sketch touched). The
// counter starts again from 0 once NoDims says no dimension is left.
template <class R, R* (*Rec)(JsObjHandle*), Touch T, bool (*NoDims)(const R&)>
int NameDim(JsObjHandle* sketch, JsObjHandle* dim, const char* op) {
  if (!dim) return DbErrLog(kDbErrNullArg, op);
  R* r = Rec(sketch);
  if (!r) return 1;
  if (r->dimNameCnt > 0 && NoDims(*r)) {
    if (T(sketch) != 0 || !(r = Rec(sketch))) return 1;
    r->dimNameCnt = 0;
  }
  char base[kNameCap + 1] = {};
  std::strncpy(base, OmNameGet(&r->name), kNameCap);
  const int n = r->dimNameCnt;
  int st = CdObjSetGenName(dim, base, "d", n);
  if (st != 0) return st;
  if ((st = T(sketch)) != 0) return st;
  if (!(r = Rec(sketch))) return 1;
  r->dimNameCnt = n + 1;
  return 0;
}

// True when the label of h holds the positive word index before its
// terminating 0 (negative words are markers).
inline bool LabelHolds(JsObjHandle* h, int index) {
  const int* w = OmLblPtr(h);
  for (; w && *w != 0; ++w)
    if (*w > 0 && *w == index) return true;
  return false;
}

// The settings bit a yes/no configuration key sets: set when the key (or,
// when absent, its default) says no.
inline uint8_t OffWhenNo(const char* key, int byDefault, uint8_t bit) {
  int yes = byDefault;
  JkConfigYesOrNo(key, &yes);
  return yes ? 0 : bit;
}

// What a sketch's creation made before a later step failed, taken away again
// (in the reverse order) unless kept.
struct Made {
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  JsOmName* name = nullptr;
  int objs[5] = {-1, -1, -1, -1, -1};  // the attribute objects, the empty objects, the sketch
  int n = 0;
  bool kept = false;

  void Add(int index) {
    if (index >= 1 && n < 5) objs[n++] = index;
  }
  ~Made() {
    if (kept) return;
    for (int k = n - 1; k >= 0; --k) {
      JsObjHandle h{objs[k], nullptr, 0};
      OmDocObjDel(doc, bin, &h);
    }
    if (name) OmNameDel(name);
  }
};

}  // namespace Halvern::Tarvo::Db::SketchMsg
