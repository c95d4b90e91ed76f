#pragma once
// Internal: the counted escape poll of the long walks of this folder.
#include "core/JkEsc.h"

// One unit of work: counts it, asks the core's check when the count runs
// past its interval, and answers true when the walk is to stop.
inline bool JkQryEscaped() {
  if (++JgEscNumChk > JgEscMaxChk && JkEscCheck() != 0) return true;
  return JgEscapeDisable == 0 && JgEscapeFlag != 0;
}
