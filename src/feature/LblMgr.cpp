// The label manager: the labels that the feature code collects while it
// evaluates, and the index of the current one.
#include "feature/LblMgr.h"

#include <cstdint>
#include <vector>

namespace {
struct LblMgrState {
  std::vector<std::vector<int32_t>> labels;
  int current = 0;
};
LblMgrState& State() {
  static LblMgrState s;
  return s;
}
void Reset() {
  LblMgrState& s = State();
  std::vector<std::vector<int32_t>>().swap(s.labels);
  s.current = -1;
}
}  // namespace

void LblMgrInit() { Reset(); }
void LblMgrExit() { Reset(); }

#ifdef TARVO_TEST_HOOKS
int LblMgrTestCurrent() { return State().current; }
int LblMgrTestCount() { return static_cast<int>(State().labels.size()); }
#endif  // TARVO_TEST_HOOKS
