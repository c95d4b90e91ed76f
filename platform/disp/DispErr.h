#pragma once
// Alert numbers of the display layer in Disp.ALERT (shared with the
// OpenGL-state layer, which loads the file).
#include "gl/GlErr.h"

enum DispErr : int {
  kDispErrStackEmpty = 1,     // pop of an empty matrix stack
  kDispErrStackFull = 2,      // push beyond the stack depth
  kDispErrNullArg = 3,        // a required argument is null
  kDispErrNullPoints = 4,     // null point array with a non-zero count
  kDispErrBadCount = 5,       // negative count
  kDispErrNoBuffer = 6,       // add or load into a buffer that does not exist
  kDispErrDeletedBuffer = 7,  // add or load into a deleted buffer
  kDispErrNoSet = 8,          // unknown buffer set
  kDispErrRange = 9,          // index outside its range
  kDispErrNotFinite = 10,     // non-finite number
  kDispErrNoSave = 11,        // restore without a saved matrix state
  kDispErrNoMaterial = 12,    // material not registered
  kDispErrPickState = 13,     // colour-pick call outside a colour pick
  kDispErrSingular = 14,      // matrix cannot be inverted
  kDispErrNoEnv = 15,         // no display environment of that name
  kDispErrNoMemory = 16,
};

template <class... A>
inline int DiErrLog(int n, A... args) {
  return JkErrLogFmt(GlDispErrID(), n, "", 0, args...);
}
