#pragma once
// Runs a change with the current document's undo-recording switch off: the
// switch is saved and cleared on construction and put back on destruction,
// so every way out of the caller restores it (failures and exceptions
// included). Internal to the library.
#include <cstdint>

#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

class UndoOffScope {
 public:
  UndoOffScope();
  ~UndoOffScope();
  UndoOffScope(const UndoOffScope&) = delete;
  UndoOffScope& operator=(const UndoOffScope&) = delete;

 private:
  JsObjDoc* doc_;  // the document whose switch was saved (null: none)
  int32_t saved_ = 0;
};

}  // namespace Halvern::Tarvo::Db
