// Working in another bin slot of the current document for the life of a
// scope.
#include "access/ActiveSlotScope.h"

#include <iterator>

#include "om/OmGlobals.h"

namespace Halvern::Tarvo::Db {

// The active bin is saved as well as the slot: the two can differ (a bin
// made active without a slot), and restoring bins[savedSlot] would then
// change what the caller had.
ActiveSlotScope::ActiveSlotScope(int slot) {
  JsObjDoc* doc = JgOm;
  if (!doc || slot < 0 || slot >= static_cast<int>(std::size(doc->bins))) return;
  doc_ = doc;
  savedSlot_ = doc->activeSlot;
  savedBin_ = doc->activeBin;
  doc->activeSlot = slot;
  doc->activeBin = doc->bins[slot];
  JgOmActiveVBOFile = -1;
}

ActiveSlotScope::~ActiveSlotScope() {
  if (!doc_) return;
  doc_->activeSlot = savedSlot_;
  doc_->activeBin = savedBin_;
  JgOmActiveVBOFile = -1;
}

}  // namespace Halvern::Tarvo::Db
