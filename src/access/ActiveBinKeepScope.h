#pragma once
// Keeps the active slot and bin of the current document for the life of the
// scope: whatever the caller switches to, both are put back on every way out
// (with JgOmActiveVBOFile := -1 when they changed). Internal to the library.
#include <cstdint>

#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

class ActiveBinKeepScope {
 public:
  ActiveBinKeepScope();
  ~ActiveBinKeepScope();
  ActiveBinKeepScope(const ActiveBinKeepScope&) = delete;
  ActiveBinKeepScope& operator=(const ActiveBinKeepScope&) = delete;

 private:
  JsObjDoc* doc_;            // the current document when the scope began (null: nothing kept)
  int32_t slot_ = 0;         // its active slot then
  JsObjBin* bin_ = nullptr;  // its active bin then
};

}  // namespace Halvern::Tarvo::Db
