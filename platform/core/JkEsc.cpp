// Escape scopes, the test-driven escape check and progress reports.
#include "core/JkEsc.h"

#include "core/JkAllocator.h"
#include "core/JkCoreAlert.h"

int JgEscNumChk = 0;
int JgEscMaxChk = 20;
int JgEscapeDisable = 0;
int JgEscapeFlag = 0;
int JgInLowLevelEscape = 0;

namespace {

constexpr int kDefaultInterval = 20;

JkVector<int> gSavedMax;  // poll interval of each enclosing scope (on the hook's allocator)
int gTriggerIn = 0;       // checks left until the simulated escape, 0 none
long gChecks = 0;
int gProgress = -1;
#ifdef TARVO_TEST_HOOKS
int gTrail[kJkProgressTestTrailMax];  // values reported since the last clear
int gTrailCount = 0;                  // how many of them (past the array: not kept)
#endif                                // TARVO_TEST_HOOKS

}  // namespace

int JkEscStart(int n) {
  try {
    if (gSavedMax.empty()) {
      JgEscNumChk = 0;
      JgEscapeFlag = 0;
    }
    gSavedMax.push_back(JgEscMaxChk);
    JgEscMaxChk = n >= 1 ? n : kDefaultInterval;
    return 0;
  } catch (...) {
    return JkCoreCaught("JkEscStart");
  }
}

int JkEscEnd() {
  if (gSavedMax.empty()) return JkCoreAlert(kJkCoreNoScope, "JkEscEnd");
  JgEscMaxChk = gSavedMax.back();
  gSavedMax.pop_back();
  if (gSavedMax.empty()) {
    JgEscapeFlag = 0;
    JgEscNumChk = 0;
  }
  return 0;
}

int JkEscCheck() {
  JgEscNumChk = 0;
  if (JgEscapeDisable) return 0;
  JgInLowLevelEscape = 1;
  ++gChecks;
  if (gTriggerIn > 0 && --gTriggerIn == 0) JgEscapeFlag = 1;
  JgInLowLevelEscape = 0;
  return JgEscapeFlag ? 1 : 0;
}

#ifdef TARVO_TEST_HOOKS
void JkEscTestTrigger(int n) {
  gTriggerIn = n > 0 ? n : 0;
  if (n <= 0) JgEscapeFlag = 0;
}

long JkEscTestChecks() { return gChecks; }

int JkEscTestDepth() { return static_cast<int>(gSavedMax.size()); }
#endif  // TARVO_TEST_HOOKS

int JkProgress(int value) {
  if (value < -1000 || value > 100 || (value < 0 && value != -1 && value != -1000))
    return JkCoreAlert(kJkCoreBadArgument, "JkProgress");
  gProgress = value;
#ifdef TARVO_TEST_HOOKS
  if (gTrailCount < kJkProgressTestTrailMax) gTrail[gTrailCount] = value;
  ++gTrailCount;
#endif  // TARVO_TEST_HOOKS
  return 0;
}

#ifdef TARVO_TEST_HOOKS
int JkProgressTestLast() { return gProgress; }

int JkProgressTestTrail(int* out, int max) {
  const int kept = gTrailCount < kJkProgressTestTrailMax ? gTrailCount : kJkProgressTestTrailMax;
  for (int k = 0; out && k < kept && k < max; ++k) out[k] = gTrail[k];
  return gTrailCount;
}

void JkProgressTestClear() { gTrailCount = 0; }
#endif  // TARVO_TEST_HOOKS
