// The shared bin scope: putting back the active bin and target after a
// temporary switch.
#include "access/CdScope.h"

#include "om/OmBin.h"
#include "om/OmGlobals.h"

namespace {
// The slot a temporary switch re-targets the recorded bin into.
constexpr int kTargetSlot = 1;
// The slots of a document's bin table.
constexpr int kSlots = static_cast<int>(sizeof(JsObjDoc::bins) / sizeof(JsObjDoc::bins[0]));
}  // namespace

CdOmBinScopeSave::CdOmBinScopeSave() : doc_(JgOm) {
  if (!doc_) return;
  slot_ = doc_->activeSlot;
  try {
    name_ = doc_->targName;
  } catch (...) {
    name_.clear();  // out of memory: only the slot comes back
  }
}

CdOmBinScopeRestore::~CdOmBinScopeRestore() {
  JsObjDoc* doc = saved_.doc_;
  if (!doc || doc != JgOm) return;
  if (!saved_.name_.empty()) OmBinSetTarget_NoErr(saved_.name_.c_str(), kTargetSlot, 1);
  if (saved_.slot_ >= 0 && saved_.slot_ < kSlots && doc->bins[saved_.slot_]) {
    doc->activeSlot = saved_.slot_;
    doc->activeBin = doc->bins[saved_.slot_];
  }
  JgOmActiveVBOFile = -1;
}
