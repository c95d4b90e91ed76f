#pragma once
// Internal: the slots of one type code of a style manager, reached by code
// rather than by record type (ids, names, state flags, reference counts,
// whole records as bytes), and the typed array of a code.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "style/CdStyMgr.h"

// Whether a record carries a reference count (all but point and line
// styles).
template <class R>
constexpr bool kStyHasRefNum = requires(R r) {
  r.Ref_Num;
};

// The array of type code type in m when its record structure is R; null
// for any other code.
template <class R>
R* CdStyArray(YsStdStyMgr& m, int type) {
  auto pick = [type]<class A>(int code, A* array) -> R* {
    if constexpr (std::is_same_v<A, R>)
      return code == type ? array : nullptr;
    else
      return nullptr;
  };
  R* found = nullptr;
  auto take = [&found](R* a) {
    if (a) found = a;
  };
  take(pick(kStyLabel, m.label));
  take(pick(kStyBln, m.bln));
  take(pick(kStyDtmF, m.dtmF));
  take(pick(kStyDtmT, m.dtmT));
  take(pick(kStyFCS, m.fcs));
  take(pick(kStyCLCM, m.clcm));
  take(pick(kStyLnr, m.lnr));
  take(pick(kStyAng, m.ang));
  take(pick(kStyDiaRad, m.diaRad));
  take(pick(kStyArcL, m.arcL));
  take(pick(kStyChmf, m.chmf));
  take(pick(kStyHLCall, m.hlCall));
  take(pick(kStyOrd, m.ord));
  take(pick(kStyTblUsr, m.tblUsr));
  take(pick(kStyTblBom, m.tblBom));
  take(pick(kStyTblHole, m.tblHole));
  take(pick(kStyTblEdm, m.tblEdm));
  take(pick(kStyTblWdSeg, m.tblWdSeg));
  take(pick(kStyTblWeld, m.tblWeld));
  take(pick(kStyBasVu, m.basVu));
  take(pick(kStyPrjVu, m.prjVu));
  take(pick(kStyAuxVu, m.auxVu));
  take(pick(kStySecVu, m.secVu));
  take(pick(kStyDetVu, m.detVu));
  take(pick(kStyBrkVu, m.brkVu));
  take(pick(kStyWeld, m.weld));
  take(pick(kStyCatpl, m.catpl));
  take(pick(kStyEndTt, m.endTt));
  take(pick(kStySurF, m.surF));
  take(pick(kStyIntSec, m.intSec));
  take(pick(kStyText, m.text));
  take(pick(kStyHat, m.hat));
  take(pick(kStyPoint, m.point));
  take(pick(kStyLine, m.line));
  return found;
}

// The slots of one type code (1 standards, 2 to 35 styles) of a manager.
class CdStySlots {
 public:
  CdStySlots(YsStdStyMgr& m, int type);
  // False for a code outside 1 to 35: every other member is then unusable.
  bool valid() const { return base_ != nullptr; }
  int count() const { return count_; }   // 64 standards, 128 styles
  size_t size() const { return size_; }  // bytes of one record
  char* rec(int slot) const { return base_ + static_cast<size_t>(slot) * size_; }
  int32_t& id(int slot) const { return *reinterpret_cast<int32_t*>(rec(slot)); }
  char* name(int slot) const { return rec(slot) + name_; }
  uint8_t& state(int slot) const { return *reinterpret_cast<uint8_t*>(rec(slot) + state_); }
  // The reference count of a slot, null for point and line styles.
  int32_t* refNum(int slot) const {
    return refNum_ == kNone ? nullptr : reinterpret_cast<int32_t*>(rec(slot) + refNum_);
  }
  // The slot of id when id lies in 1 to count() and that slot is used;
  // -1 otherwise.
  int usedSlot(int id) const { return id >= 1 && id <= count_ && this->id(id - 1) > 0 ? id - 1 : -1; }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  char* base_ = nullptr;
  int count_ = 0;
  size_t size_ = 0;
  size_t name_ = 0;
  size_t state_ = 0;
  size_t refNum_ = kNone;
};

// Whether a name field (256 bytes, terminated or not) holds exactly name.
inline bool CdStyNameIs(const char* field, const char* name) {
  const size_t n = strnlen(field, 256);
  return std::strlen(name) == n && std::memcmp(field, name, n) == 0;
}
