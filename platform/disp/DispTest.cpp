// The display state and what tests set and read of it.
#include "disp/DispTest.h"

#include "disp/DispGlobals.h"
#include "disp/DispColorBufInt.h"
#include "disp/DispInt.h"
#include "disp/DispPass.h"
#include "gl/YeGL.h"

// Holds the one DiState that the display code shares and, when test hooks are built in, lets tests
// preset its answers and read back its pick ids and matrix depth. Fields set to -1 here ask for a
// computed answer; the rest start at 0.
DiAnswers DiDefaultAnswers() {
  DiAnswers a{};
  a.skipSmall = -1;
  a.skipOffScreen = -1;
  a.boxCheck = -1;
  a.closestPoint = -1;
  a.pickSegment = -1;
  a.testPoint = -1;
  a.testRect2 = -1;
  a.pntInVu = -1;
  a.copSize = -1;
  return a;
}

DiState& DiSt() {
  static DiState s;
  return s;
}

#ifdef TARVO_TEST_HOOKS
void DiTestReset() {
  // Assigns in place, so a pointer from DiTestAnswers stays valid across a reset.
  DiSt() = DiState{};
  DiGlobalsReset();
  DiPubVarsResetAll();
  DiPassVarsReset();
  DiEnvResetAll();
  DiVboResetAll();
  DiShaderResetAll();
  DiColorBufResetAll();
  DiViewResetAll();
  DiTextResetAll();
  DiNoteResetAll();
  DiGlyphResetAll();
  GlRecStateReset();
  GlStateReset();
  GlRecClear();
  DiSyncMatrix();
}

DiAnswers* DiTestAnswers() { return &DiSt().answers; }

void DiTestSetPickedIds(const int* ids, int n) {
  DiState& s = DiSt();
  // An empty list differs from no list: n = 0 makes the preset answer "nothing picked", while a
  // negative n withdraws the preset.
  if (n < 0 || (!ids && n > 0)) {
    s.pickedSet = false;
    s.picked.clear();
    return;
  }
  s.pickedSet = true;
  s.picked.assign(ids, ids + n);
}

void DiTestAddImage(const char* path, int w, int h) {
  if (path) DiSt().images[path] = {w, h};
}

int DiTestMatDepth() { return static_cast<int>(DiSt().stack.size()) - 1; }

int DiTestPickIdCount() { return static_cast<int>(DiSt().pickIds.size()); }

int DiTestPickId(int i) {
  const auto& v = DiSt().pickIds;
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (i < 0 || static_cast<size_t>(i) >= v.size()) return kDiNoPickId;
  return v[static_cast<size_t>(i)];
}
#endif  // TARVO_TEST_HOOKS
