#pragma once
// A small feature-like class for the tests of UIDs, object reuse and the
// object helpers: its objects carry a UID (message 15), a name (32), the
// variables a part and a feature answer (27) and a data object that message
// 38 deletes; and test hooks standing in for the part and feature
// subsystems (history group, sub-features, assembly features, label
// version).
#include <cstdint>

#include "AccessFixture.h"
#include "om/OmTypes.h"

namespace access_test {

constexpr int kFtrCls = 490;

struct FtrRec {
  JsUid uid{};
  int32_t stamp = 0;        // variable 231
  int32_t group = -1;       // variable 100: a second feature group (parts)
  int32_t hist = -1;        // the history group the hook answers (parts)
  int32_t sub = -1;         // the sub-feature group the hook walks
  int32_t ftrVersion = 0;   // variable 84, when has84
  int32_t dataFail = 0;     // non-zero: deleting the data object answers it
  int32_t dataDeletes = 0;  // data deletions received
  int32_t uidAsks = 0;      // message 15 asking for the UID
  int32_t uidPlain = 0;     // message 15 without arguments
  int32_t pent = -1;        // the profile entity method 39 answers
  uint16_t dimKind = 0;     // variable 110
  uint8_t ftrKind = 0;      // variable 209
  uint8_t has84 = 0;
  uint8_t lbl = 0;  // variable 88, when has88
  uint8_t has88 = 0;
  uint8_t isAsm = 0;       // the assembly-feature answer
  uint8_t scribble = 0;    // setting the UID also overwrites the caller's
  uint8_t block = 0;       // variable 180
  uint8_t backupKind = 0;  // the profile-entity backup kind the hook answers
  char name[32] = {};
};

// Installs the class's handlers for cls and the hooks of JgDbObjCalls;
// Remove takes both away. Both make the default feature-label version
// current.
void FtrClassSetup(int cls = kFtrCls);
void FtrClassRemove(int cls = kFtrCls);
// Adds an object of class cls to the active bin; its index.
int AddFtr(const FtrRec& r, int cls = kFtrCls);
FtrRec* FtrOf(int index);
// Appends index to the group held in *field (a field below 1 starts it).
void GrpAdd(int* field, int index);
// The current feature-label version (the setup and the removal put the
// default, kFtrLblDefault, back).
constexpr int kFtrLblDefault = 11;
int LblNow();

}  // namespace access_test
