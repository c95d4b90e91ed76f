#pragma once
// Lets one message reach an inactive object: when the manager reports the
// object inactive, the inactive bit 0x10 of its header flags is cleared for
// the life of the scope and set again on destruction, on every way out.
// Internal to the library.
#include <cstdint>

#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

class InactiveReadScope {
 public:
  // bin null: the active bin of the current document.
  InactiveReadScope(JsObjBin* bin, JsObjHandle* h);
  ~InactiveReadScope();
  InactiveReadScope(const InactiveReadScope&) = delete;
  InactiveReadScope& operator=(const InactiveReadScope&) = delete;

 private:
  JsObjBin* bin_ = nullptr;  // where the object lives (null: bit not cleared)
  int32_t idx_ = -1;
};

}  // namespace Halvern::Tarvo::Db
