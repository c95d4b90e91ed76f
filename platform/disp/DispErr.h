#pragma once
// Error reporting of the display layer: its numbers in Disp.ALERT (shared
// with the OpenGL-state layer, which loads the file) and the helper that
// logs them.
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
  kDispErrNoMemory = 16,      // out of memory in an operation
  kDispErrInternal = 17,      // an exception the layer did not expect
  kDispErrImage = 18,         // an image file that cannot be read
  kDispErrWrite = 19,         // a file that cannot be written
  kDispErrSlotKind = 20,      // a callback slot given a function of another kind
  kDispErrFacetList = 40,     // a facet index list that is not well formed (DispFacet.h)
};

// Logs alert n of Disp.ALERT with the arguments its text expects; returns 1,
// so that callers can write `return DiErrLog(...)`.
template <class... A>
inline int DiErrLog(int n, A... args) {
  JkErrLogFmt(GlDispErrID(), n, "", 0, args...);
  return 1;
}

// Inside a catch (...) of an exported operation: logs the exception in
// flight under op (out of memory for std::bad_alloc, else internal); 1.
inline int DiErrCaught(const char* op) {
  return DiErrLog(JkErrCaughtNoMemory() ? kDispErrNoMemory : kDispErrInternal, op);
}
