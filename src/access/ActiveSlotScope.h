#pragma once
// Works in another bin slot of the current document for the life of the
// scope: the active slot and bin are saved, the slot's bin becomes the active
// bin (JgOmActiveVBOFile := -1), and on destruction both are put back (again
// with JgOmActiveVBOFile := -1), so every way out of the caller restores
// them. Internal to the library.
#include <cstdint>

#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

class ActiveSlotScope {
 public:
  // slot 0..5. No current document or a slot outside 0..5: nothing changes
  // and status() is 1. A slot without a bin leaves no active bin, so the
  // manager refuses messages until the scope ends.
  explicit ActiveSlotScope(int slot);
  ~ActiveSlotScope();
  ActiveSlotScope(const ActiveSlotScope&) = delete;
  ActiveSlotScope& operator=(const ActiveSlotScope&) = delete;

  int status() const { return doc_ ? 0 : 1; }

 private:
  JsObjDoc* doc_ = nullptr;  // the document switched (null: nothing switched)
  JsObjBin* savedBin_ = nullptr;
  int32_t savedSlot_ = 0;
};

}  // namespace Halvern::Tarvo::Db
