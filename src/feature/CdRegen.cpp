// The regeneration state: its four flags and the count of flag 2.
#include "feature/CdRegen.h"

#include "input/InpEval.h"

namespace {

struct RegenState {
  uint8_t flags[4];  // the flags of 1, 2, 4 and 8
  int count;         // the count of flag 2
};
RegenState gState{};

// The slot of which 1, 2, 4 or 8; -1 for another value.
int Slot(int which) {
  switch (which) {
    case 1: return 0;
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    default: return -1;
  }
}

}  // namespace

int CdRegenStateInq(int which) {
  const int k = Slot(which);
  if (k < 0) return 0;
  if (which == 2) return gState.flags[k] ? gState.count : 0;
  return gState.flags[k];
}

int CdRegenStateXform(int which) {
  const int k = Slot(which);
  if (k < 0 || !JgCdFtrDataRegen) return 0;
  gState.flags[k] = 1;
  if (which == 2) ++gState.count;
  return 0;
}

int CdFtrFlagSet(int which, uint8_t value) {
  const int k = Slot(which);
  if (k < 0) return 0;
  gState.flags[k] = value;
  if (which == 2 && value == 0) gState.count = 0;
  return 0;
}
