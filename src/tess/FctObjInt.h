#pragma once
// Internal to the folder: what the facet, strip, per-vertex and texture
// object classes share: the active bin, the guard of a handler, the class
// name and dump labels of the library's message file, whole-number reads of
// counts stored as floats, and display-time objects with their kind byte.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::FctObj {

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
inline int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, ActiveBin(), h); }

// h refreshed and of class cls: 0; else 1 (not logged: a wrong class is the
// caller's answer).
inline int Check(JsObjHandle* h, int cls) {
  if (!h) return 1;
  return OmBinObjCheck(nullptr, h, cls) != 0 ? 1 : 0;
}

// Label n of the library's message file.
inline const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// A handler run under the library's failure convention.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !msg) return DbErrLog(kDbErrNullArg, "facet object handler");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("facet object handler");
  }
}

// Method 9: argument 2 becomes label n.
inline int ClassNameAnswer(JsObjMsg* msg, int n) {
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(n));
  return 0;
}

// A stored count or index: a finite whole number from 0 to max, else -1.
inline int Whole(double v, long long max) {
  if (!std::isfinite(v) || v < 0.0 || v > static_cast<double>(max) || v != std::floor(v)) return -1;
  return static_cast<int>(v);
}

// The floats of a float-array record.
inline float* Floats(JsObjHandle* h) { return static_cast<float*>(h->obj->record); }
inline int FloatCount(JsObjHandle* h) { return h->obj->record ? h->obj->size / static_cast<int>(sizeof(float)) : 0; }

// Display-time data: OmObjCreateDuringDisplay into *field, then the header's
// kind byte (its sub-kind) set to kind; the manager's status.
inline int CreateDuringDisplay(int* field, int cls, uint8_t kind, int bytes, const void* values) {
  if (const int st = OmObjCreateDuringDisplay(field, cls, 1, bytes, values); st != 0) return st;
  JsObjHandle h{*field, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return 1;
  h.obj->revision = kind;
  return 0;
}

// Adds a copy of bytes as a new object of class cls with the sub-kind or
// revision byte; *index the new object. The manager's status.
inline int AddRecord(int cls, uint8_t kind, const void* rec, int bytes, int* index) {
  JsOmAddHead head{};
  head.record = const_cast<void*>(rec);
  head.reqIdx = -1;
  head.size = bytes;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), kind);
  return OmDocObjAdd(JgOm, ActiveBin(), &head, index);
}

}  // namespace Halvern::Tarvo::Db::FctObj
