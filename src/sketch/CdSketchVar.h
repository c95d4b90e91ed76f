#pragma once
// Internal to the folder: the table-driven numbered variables (method 27)
// the 2D and 3D sketches share: a variable's field in the record, its size
// and how a write touches the sketch.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "access/CdObjVar.h"
#include "access/CdVersion.h"
#include "feature/CdFtr.h"
#include "sketch/CdProfMsg.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"

#include "om/OmArray.h"
#include "om/OmHandle.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::SketchVar {

// How a table variable is written.
enum class Write : uint8_t {
  None,          // read only
  Touch,         // touched first (the class's touch)
  Changed,       // an equal value changes nothing; touched first
  NoTouch,       // stored without a class check or a touch
  Plain,         // a plain touch first
  PlainChanged,  // an equal value changes nothing; a plain touch first
};
enum class Kind : uint8_t { Byte, Word };

struct Var {
  int number;     // the variable number
  Kind kind;      // what it holds
  size_t offset;  // where in the record
  Write write;    // how it is written
};

inline uint8_t* Byte(JsObjHandle* h, size_t off) { return static_cast<uint8_t*>(h->obj->record) + off; }
inline int32_t* Word(JsObjHandle* h, size_t off) { return reinterpret_cast<int32_t*>(Byte(h, off)); }

inline int Read(JsObjHandle* h, const Var& v, void* out) {
  if (v.kind == Kind::Byte)
    *static_cast<uint8_t*>(out) = *Byte(h, v.offset);
  else
    *static_cast<int32_t*>(out) = *Word(h, v.offset);
  return 0;
}

// The write of a table variable: T is the class's touch, P the plain one.
template <int (*T)(JsObjHandle*), int (*P)(JsObjHandle*)>
int Store(JsObjHandle* h, const Var& v, const void* in) {
  const bool same = v.kind == Kind::Byte ? *Byte(h, v.offset) == *static_cast<const uint8_t*>(in)
                                         : *Word(h, v.offset) == *static_cast<const int32_t*>(in);
  switch (v.write) {
    case Write::None: return 0;
    case Write::Changed:
      if (same) return 0;
      [[fallthrough]];
    case Write::Touch:
      if (T(h) != 0) return 1;
      break;
    case Write::PlainChanged:
      if (same) return 0;
      [[fallthrough]];
    case Write::Plain:
      if (P(h) != 0) return 1;
      if (OmUpdHandle(h) != 0) return 1;
      break;
    case Write::NoTouch: break;
  }
  if (v.kind == Kind::Byte)
    *Byte(h, v.offset) = *static_cast<const uint8_t*>(in);
  else
    *Word(h, v.offset) = *static_cast<const int32_t*>(in);
  return 0;
}

// Variable 75 of a sketch record R: 1 when its byte var104 is set; else 0
// when the owning feature is not a live feature (class 48) of a template
// the sketches drive (JgSkFtr); else, when the feature's variable 84
// (unread: the class's default) is 1510 or more and the document version is 1510 or
// later, nothing is written (the caller's preset stands); otherwise 1.
template <class R>
int Derived(const R& r, JsObjBin* bin, int32_t unread, int32_t* out) {
  constexpr int kClsFeature = 48;
  constexpr uint8_t kHeadDeleted = 0x10;
  constexpr int kVersionDerived = 1510;
  constexpr int kFtrVarVersion = 84;
  if (r.var104) {
    *out = 1;
    return 0;
  }
  JsObjHandle f{r.ftr, nullptr, 0};
  char tpl[33] = {};
  const bool live = r.ftr >= 1 && OmBinObjCheck(bin, &f, kClsFeature) == 0 && f.obj && !(f.obj->flags & kHeadDeleted);
  bool sketchFtr = false;
  if (live && CdFtrInqTpl(&f, tpl) == 0)
    for (int k = 0; k < JgSkFtrCnt; ++k) sketchFtr = sketchFtr || std::strcmp(tpl, JgSkFtr[k]) == 0;
  if (!sketchFtr) {
    *out = 0;
    return 0;
  }
  int32_t ftrVersion = unread;
  CdObjVarGet(&f, kFtrVarVersion, &ftrVersion);
  if (ftrVersion >= kVersionDerived && !CdVersionLessThan(kVersionDerived)) return 0;
  *out = 1;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::SketchVar
