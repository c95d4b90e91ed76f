#pragma once
// Internal: the numbers of the tessellation module's alert file
// ("Tess.ALERT") and the helpers that log them.
enum : int {
  TESS_ERR_NODES = 1,         // the node array of a face cannot grow (the count asked)
  TESS_ERR_BND_PNTS = 2,      // the boundary point array cannot grow (the count asked)
  TESS_ERR_DELETED_LOOP = 3,  // a DELETED or empty loop met in a face's loop tree
  TESS_ERR_TOL = 4,           // a tolerance that is not a positive number
  TESS_ERR_DOMAIN = 5,        // an interval that does not overlap the curve's domain
  TESS_ERR_NO_MEMORY = 6,     // out of memory
  TESS_ERR_BAD_ARG = 7,       // a null argument or an index out of range
  TESS_ERR_INTERNAL = 8,      // an exception caught at an exported boundary
  TESS_ERR_NO_HOOK = 9,       // a display call that is not installed
};

// Logs a tessellation alert with a detail text (the operation's name) and
// returns 1, so that callers can write `return TessErrLog(...)`.
int TessErrLog(int number, const char* detail);
// The catch (...) of an exported tessellation operation: logs the exception
// in flight (TESS_ERR_NO_MEMORY or TESS_ERR_INTERNAL, with where a
// JK::JkException was raised) naming op; returns 1.
int TessErrCaught(const char* op);
