// The scope guards of the assembly-owned attribute operations: freeing a
// counted word array, and putting back the active bin and target.
#include "assembly/CdAssyOwnAtScope.h"

#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"

namespace {
// The slot the attribute operations set their targets into (as
// JsAssemOwnCompAt::SetTarget does).
constexpr int kTargetSlot = 1;
}  // namespace

CdMemArrScopeFree::~CdMemArrScopeFree() {
  if (!array_ || !*array_) return;
  if (free_ && count_)
    for (int k = 0; k < *count_; ++k) free_(*array_ + k);
  JkMemFree(array_);
}

CdOmBinScopeRestore::CdOmBinScopeRestore() : doc_(JgOm) {
  if (!doc_) return;
  slot_ = doc_->activeSlot;
  try {
    name_ = doc_->targName;
  } catch (...) {
    name_.clear();  // out of memory: only the slot comes back
  }
}

CdOmBinScopeRestore::~CdOmBinScopeRestore() {
  if (!doc_ || doc_ != JgOm) return;
  if (!name_.empty()) OmBinSetTarget_NoErr(name_.c_str(), kTargetSlot, 1);
  if (doc_->bins[slot_]) {
    doc_->activeSlot = slot_;
    doc_->activeBin = doc_->bins[slot_];
  }
  JgOmActiveVBOFile = -1;
}
