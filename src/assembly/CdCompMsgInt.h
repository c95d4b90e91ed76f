#pragma once
// The pieces the component's descending handlers share: the re-entry guard
// of record byte 205, the placement of the message's configuration held in
// field 168 for a call, and the descent with the component's matrices.
// Internal to the folder.
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::CompMsg {

// Raises the component's re-entry counter for the scope; ok() while the
// raised counter is below limit. The counter falls back at scope end.
class ReentryGuard {
 public:
  ReentryGuard(JsObjHandle* h, int limit);
  ~ReentryGuard();
  ReentryGuard(const ReentryGuard&) = delete;
  ReentryGuard& operator=(const ReentryGuard&) = delete;
  bool ok() const { return ok_; }

 private:
  JsObjHandle* h_;        // the component
  JsObjBin* bin_;         // its bin
  bool entered_ = false;  // the counter was raised
  bool ok_ = false;       // below the limit
};

// The placement that applies for the configuration (CdCompConfigObjMatGet)
// in field 168 for the scope, the stored one put back at its end.
class PlaceScope {
 public:
  PlaceScope(JsObjHandle* h, int cfg);
  ~PlaceScope();
  PlaceScope(const PlaceScope&) = delete;
  PlaceScope& operator=(const PlaceScope&) = delete;

 private:
  JsObjHandle* h_;    // the component
  JsObjBin* bin_;     // its bin
  int saved_ = -1;    // the stored placement
  bool set_ = false;  // field 168 was replaced
};

// The configuration's placement, the guard below limit, the assembly
// context entered for the component and its matrices pushed: CdMsgLink in
// the form given. 0 when the guard refuses; 1 for another class.
int Descend(int net, JsObjHandle* h, JsObjMsg* msg, int limit);

}  // namespace Halvern::Tarvo::Db::CompMsg
