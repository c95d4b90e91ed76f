// The degradation level of manipulated frames and its checks.
#include "display/CdDispDegrade.h"

#include <algorithm>
#include <cmath>

#include "base/ApBase.h"
#include "core/JkTime.h"
#include "disp/DispGlobals.h"
#include "disp/DispSetup.h"

int JgCdDispDegradeLevel = 0;
double JgCdDispDegradeStartTime = 0.0;

namespace {
constexpr int kHostManipulating = 192;  // non-zero while the view is being manipulated
constexpr int kLevelMax = 5;
constexpr int kCapTo4 = 2;  // JgDispDegradeEnable: degrade up to level 4
constexpr int kCapTo5 = 3;  // up to level 5
constexpr int kNever = 1;   // never degrade

bool Manipulating() {
  ApBaseFunc f = ApBaseGetFunction(ApBase(kHostManipulating));
  return f && ApBaseCast<int()>(f)() != 0;
}
}  // namespace

int CdDispDegradeStart() {
  if (Manipulating()) {
    JgCdDispDegradeStartTime = JkTimingGetWall();
  } else {
    JgCdDispDegradeLevel = 0;
  }
  return 0;
}

int CdDispDegradeCheck(int minimum) {
  const int setting = JgDispDegradeEnable;
  if (setting == kNever) return 0;
  if (setting == kCapTo4 && JgCdDispDegradeLevel == 4) return 0;
  if (setting == kCapTo5 && JgCdDispDegradeLevel == kLevelMax) return 0;
  if (!Manipulating()) return 0;
  diFinish();
  const double elapsed = JkTimingGetWall() - JgCdDispDegradeStartTime;
  const double limit = JgDispDegradeTime;
  if (!(elapsed > limit)) return 0;
  // A time setting that is not positive cannot scale the step: one level.
  int step = 1;
  if (limit > 0.0) step += static_cast<int>(std::trunc(std::log2(elapsed / limit)));
  int level = std::max(JgCdDispDegradeLevel + step, minimum);
  level = std::min(level, setting == kCapTo4 ? 4 : kLevelMax);
  JgCdDispDegradeLevel = std::max(level, 0);
  return 1;
}
