// The feature-label version.
#include "access/CdFtrLbl.h"

namespace {
constexpr int kVersionMax = 127;
constexpr int kLevelFrom = 10;
constexpr int kFirstDefault = 11;

JsFtrLblState gState{kFirstDefault, 3, kFirstDefault};

void SetVersion(int v, JsFtrLblState* saved) {
  if (saved) *saved = gState;
  gState.version = v;
  gState.level = v >= kLevelFrom ? 3 : 2;
}
}  // namespace

int CdFtrLblVersion(int value, JsFtrLblState* saved) {
  if (value >= 0 && value <= kVersionMax) {
    SetVersion(value, saved);
  } else if (value == kCdFtrLblDefault) {
    SetVersion(gState.defVersion, saved);
  } else if (value == kCdFtrLblRestore) {
    // The whole record comes back, defVersion too, so a default changed by 252 or 247 after the
    // save is undone as well.
    if (saved) gState = *saved;
  } else if (value == kCdFtrLblDefault11) {
    // Changes only what a later 255 selects: the current version and level stay, and saved is not
    // written.
    gState.defVersion = 11;
  } else if (value == kCdFtrLblDefault9) {
    gState.defVersion = 9;
  }
  return gState.version;
}

int CdFtrLblLevel() { return gState.level; }
