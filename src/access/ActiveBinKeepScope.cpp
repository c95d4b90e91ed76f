// Keeping the active slot and bin of the current document for a scope.
#include "access/ActiveBinKeepScope.h"

#include "om/OmGlobals.h"

namespace Halvern::Tarvo::Db {

ActiveBinKeepScope::ActiveBinKeepScope() : doc_(JgOm) {
  if (doc_) {
    slot_ = doc_->activeSlot;
    bin_ = doc_->activeBin;
  }
}

ActiveBinKeepScope::~ActiveBinKeepScope() {
  if (!doc_ || (doc_->activeSlot == slot_ && doc_->activeBin == bin_)) return;
  doc_->activeSlot = slot_;
  doc_->activeBin = bin_;
  JgOmActiveVBOFile = -1;
}

}  // namespace Halvern::Tarvo::Db
