// Undo recording off for the life of a scope, the switch restored on every
// way out.
#include "access/UndoOffScope.h"

#include "om/OmGlobals.h"

namespace Halvern::Tarvo::Db {

// The switch goes back on the document it was taken from, even when the
// operation made another document current meanwhile.
UndoOffScope::UndoOffScope() : doc_(JgOm) {
  if (!doc_) return;
  saved_ = doc_->undoOn;
  doc_->undoOn = 0;
}

UndoOffScope::~UndoOffScope() {
  if (doc_) doc_->undoOn = saved_;
}

}  // namespace Halvern::Tarvo::Db
