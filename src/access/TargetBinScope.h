#pragma once
// Keeps the object manager's target for the life of a scope: the bin bound
// in slot 1 with its name, and the active slot and bin, all put back when
// the scope ends, so that a caller that binds another bin to look at it
// leaves the document as it found it on every way out. Internal to the
// library.
#include <cstdint>

#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

class TargetBinScope {
 public:
  TargetBinScope();
  ~TargetBinScope();
  TargetBinScope(const TargetBinScope&) = delete;
  TargetBinScope& operator=(const TargetBinScope&) = delete;

 private:
  JsObjDoc* doc_ = nullptr;  // null: no current document, nothing to restore
  JsObjBin* slot1_ = nullptr;
  JsObjBin* activeBin_ = nullptr;
  int32_t activeSlot_ = 0;
  char targName_[256] = {};
};

}  // namespace Halvern::Tarvo::Db
