#pragma once
// What the face and edge classes share: the active bin, the change mark, the
// dump labels, the class-name answer, the handler guard, the check of a
// stored index against a set of display classes and the geometry of an
// object. Internal to the folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "access/CdNrb.h"
#include "access/CdObjMsg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "feature/CdFixIdx.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::FaceEdge {

constexpr int kNullClass = kCdClsNullDisp;  // a null display object passes every display check

inline JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
inline int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }
inline const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
inline FILE* DumpFile(const JsObjMsg* msg) { return OmDumpFile(msg); }

template <class R>
R* Rec(JsObjHandle* h) {
  return static_cast<R*>(h->obj->record);
}

// The step of method 22 that takes the objects a face's or an edge's fields
// name: each with its net, once, as the net message reaches it, so that
// deleting a copy frees what copying the net made; the object itself (self)
// and indices below 1 are passed over, and one already gone is no failure.
// The first failing status is the answer.
inline int CdDelFieldNets(int self, const int* fields, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    const int idx = fields[k];
    bool seen = idx < 1 || idx == self;
    for (size_t j = 0; j < k && !seen; ++j) seen = fields[j] == idx;
    if (seen) continue;
    if (int st = OmDocNetDelIdx(JgOm, Bin(), idx)) return st;
  }
  return 0;
}

// Method 9: argument 2 becomes message n of the library's message file.
inline int ClassName(JsObjMsg* msg, int n) {
  if (!msg) return DbErrLog(kDbErrNullArg, "method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(n));
  return 0;
}

// The class of the live object index names in the active bin, 0 when none.
inline int ClassOfIdx(int index) {
  if (index < 1) return 0;
  JsObjHandle o{index, nullptr, 0};
  return OmUpdHandle(&o) == 0 && o.obj ? o.obj->classId : 0;
}

// Method 14 for an index that may name a null display object or one of the
// classes given: any other (and nothing live) is counted, logged and,
// outside the corruption-only check, replaced by -1 with the owner marked
// changed. Indices below 1 and the display sentinels pass. 1 when the mark
// fails.
inline int FixDispIdx(JsObjHandle* h, int* index, std::initializer_list<int> classes) {
  const int v = *index;
  if (v < 1) return 0;
  const int cls = ClassOfIdx(v);
  if (cls == kNullClass) return 0;
  for (int c : classes)
    if (cls == c) return 0;
  ++JgDbObjErrCount;
  char detail[64];
  std::snprintf(detail, sizeof(detail), "index %d of class %d at %d", v, h->obj->classId, h->idx);
  DbErrLog(kDbErrBadStoredIdx, detail);
  if (JgDbCorruptionCheck) return 0;
  const long at = reinterpret_cast<char*>(index) - static_cast<char*>(h->obj->record);
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  *reinterpret_cast<int*>(static_cast<char*>(h->obj->record) + at) = -1;
  return 0;
}

// An owned copy of the curve or surface of a geometry object (none when the
// index names nothing or the object gives none), freed at scope end.
struct ObjGeom {
  JsObjHandle h{-1, nullptr, 0};
  JsGeomEnt e{};
  explicit ObjGeom(int index) {
    h.idx = index;
    if (index < 1 || OmUpdHandle(&h) != 0 || CdNrbGet(&h, 0, 0, 0, &e) != 0) e = JsGeomEnt{};
  }
  ~ObjGeom() {
    if (e.crv || e.srf) CdNrbFree(nullptr, &e);
  }
  ObjGeom(const ObjGeom&) = delete;
  ObjGeom& operator=(const ObjGeom&) = delete;
  JsNurbCurv* crv() const { return e.kind == JK_ENT_SURF ? nullptr : e.crv; }
  JsNurbSurf* srf() const { return e.srf; }
};

// One stored index of a record and what it must name (CdFixIdx).
struct IdxRule {
  size_t at;     // offset of the index in the record
  int expected;  // a class, or kCdFixAnyClass
};

// Method 14 for the model indices of a record, each through CdFixIdx in the
// order given (the record is looked up again after each, a mark may move
// it). 1 when a check fails.
template <size_t N>
int FixModelIdx(JsObjHandle* h, const IdxRule (&rules)[N]) {
  for (const IdxRule& c : rules) {
    if (OmUpdHandle(h) != 0) return 1;
    int v = *reinterpret_cast<int32_t*>(static_cast<char*>(h->obj->record) + c.at);
    if (CdFixIdx(h, c.expected, &v) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    *reinterpret_cast<int32_t*>(static_cast<char*>(h->obj->record) + c.at) = v;
  }
  return 0;
}

// A handler runs only on a live object with a whole record of R; nothing
// thrown leaves it.
template <class R, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "face or edge handler");
  if (h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "face or edge handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("face or edge handler");
  }
}

}  // namespace Halvern::Tarvo::Db::FaceEdge
