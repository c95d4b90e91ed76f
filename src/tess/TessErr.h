#pragma once
// Internal: the numbers of the tessellation module's alert file
// ("Tess.ALERT") and the helpers that log them.
enum : int {
  TESS_ERR_NODES = 1,         // the node array of a face cannot grow (the count asked)
  TESS_ERR_BND_PNTS = 2,      // the boundary point array cannot grow (the count asked)
  TESS_ERR_DELETED_LOOP = 3,  // a DELETED or empty loop met in a face's loop tree
  TESS_ERR_NON_MANIFOLD = 6,  // an edge with more than two pre-edges (its database record)
  TESS_ERR_EDGE_MATCH = 7,    // the boundary points along an edge cannot be matched (the edge)
  TESS_ERR_FACE_TRI = 4,      // the table facetter: a face that could not be triangulated (its database index)
  TESS_ERR_FACE_DIV = 5,      // the table facetter: a face that could not be divided at isolines (its index)
  TESS_ERR_LOST_VERTEX = 10,  // a triangulation vertex lost while a segment is forced in
  TESS_ERR_DUP_POINT = 11,    // a warning: a point given twice left out of a triangulation (the builder)
  // The module's own faults follow 20.
  TESS_ERR_TOL = 21,          // a tolerance that is not a positive number
  TESS_ERR_DOMAIN = 22,       // an interval that does not overlap the curve's domain
  TESS_ERR_NO_MEMORY = 23,    // out of memory
  TESS_ERR_BAD_ARG = 24,      // a null argument or an index out of range
  TESS_ERR_INTERNAL = 25,     // an exception caught at an exported boundary
  TESS_ERR_NO_HOOK = 26,      // a display call that is not installed
  TESS_ERR_STL_OPEN = 31,     // an STL file that cannot be opened (its path)
  TESS_ERR_STL_SHORT = 32,    // an STL file shorter than its header or its facet count names
  TESS_ERR_STL_SYNTAX = 33,   // an ASCII STL line without its three numbers
  TESS_ERR_STL_WRITE = 34,    // an STL stream that cannot be written or sought
  TESS_ERR_STL_REPAIR = 35,   // a step of the facet set repair failed (the step)
  TESS_ERR_FACE_EVENTS = 64,  // the table facetter: a face whose loops give no boundary nodes
};

// Logs a tessellation alert with a detail text (the operation's name) and
// returns 1, so that callers can write `return TessErrLog(...)`.
int TessErrLog(int number, const char* detail);
// The catch (...) of an exported tessellation operation: logs the exception
// in flight (TESS_ERR_NO_MEMORY or TESS_ERR_INTERNAL, with where a
// JK::JkException was raised) naming op; returns 1.
int TessErrCaught(const char* op);
