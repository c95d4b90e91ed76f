#pragma once
// Internal to the folder: what the reference object's files share (its
// checked record and the scope that makes the bin of its objects the target
// for one visit and puts the caller's target back at its end).
#include <cstdint>
#include <vector>

#include "om/OmTypes.h"
#include "part/CdEref.h"

namespace Halvern::Tarvo::Db::Eref {

// The record of a live reference in the active bin (refreshed); null for
// another class or a short record.
JsCdEref* Rec(JsObjHandle* h);

// The listed objects of a reference: its label's words up to the first 0
// or negative word.
std::vector<int> List(JsObjHandle* h);

// Makes the bin of a reference's objects the target for the life of the
// scope. Every visit keeps its own save area (the target's name, the active
// slot and bin and the target slot's bin), so that a reference reached
// while another is visited puts back exactly what it found. ok() is false
// when the bin could not be made the target (nothing is changed then).
class TargetVisit {
 public:
  explicit TargetVisit(const JsCdEref& r, JsObjHandle* h);
  ~TargetVisit();
  TargetVisit(const TargetVisit&) = delete;
  TargetVisit& operator=(const TargetVisit&) = delete;
  bool ok() const { return ok_; }

 private:
  JsObjDoc* doc_ = nullptr;        // null: nothing to put back
  JsObjBin* activeBin_ = nullptr;  // the active bin before the visit
  int32_t activeSlot_ = 0;         // the active slot before the visit
  JsObjBin* targBin_ = nullptr;    // the bin of the target slot before the visit
  char targName_[256] = {};        // the target's name before the visit
  bool ok_ = false;
};

}  // namespace Halvern::Tarvo::Db::Eref
