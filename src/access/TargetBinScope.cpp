// Keeping the object manager's target for the life of a scope.
#include "access/TargetBinScope.h"

#include <cstring>

#include "om/OmGlobals.h"

namespace Halvern::Tarvo::Db {

TargetBinScope::TargetBinScope() {
  doc_ = JgOm;
  if (!doc_) return;
  slot1_ = doc_->bins[1];
  activeBin_ = doc_->activeBin;
  activeSlot_ = doc_->activeSlot;
  std::memcpy(targName_, doc_->targName, sizeof(targName_));
}

TargetBinScope::~TargetBinScope() {
  if (!doc_) return;
  doc_->bins[1] = slot1_;
  doc_->activeBin = activeBin_;
  doc_->activeSlot = activeSlot_;
  std::memcpy(doc_->targName, targName_, sizeof(targName_));
  JgOmActiveVBOFile = -1;
}

}  // namespace Halvern::Tarvo::Db
