#pragma once
// Numbers of the topology module's alert file ("Topo.ALERT") and the helper
// that logs them.
enum : int {
  TOPO_ERR_CHECK_ERRORS = 1,    // error count of a table check
  TOPO_ERR_CHECK_WARNINGS = 2,  // warning count of a table check
  TOPO_ERR_SHELL_TREE = 3,      // a damaged (too deep or cyclic) shell tree
  TOPO_ERR_PNT_ON_FACE = 4,     // a line-face test failed (the face's database identifier, x, y, z)
  TOPO_ERR_PNT_ON_SHELL = 5,    // the same where the face cannot be fetched (the shell's identifier)
  TOPO_ERR_NO_FACE_PNT = 6,     // no point inside a face was found (the operation and why)
  TOPO_ERR_BAD_ARG = 901,       // a null table, output or a bad index
  TOPO_ERR_SHELL_CHAIN = 902,   // a cyclic or overlong shell chain of a shape
  TOPO_ERR_USE_COUNT = 903,     // a use count that would go below zero
  TOPO_ERR_LOOP_TREE = 904,     // a cyclic loop tree of a face
  TOPO_ERR_SHELL_OWNED = 905,   // a shell that sits in another shape's chain
  TOPO_ERR_INTERNAL = 910,      // an exception caught at an exported boundary
  TOPO_ERR_NO_MEMORY = 911,     // out of memory
  TOPO_ERR_GEOM = 912,          // a geometry record missing or of another type
  TOPO_ERR_NO_HOOK = 913,       // an operation of a higher folder not installed
  TOPO_ERR_RADIAL_SORT = 914,   // pre-images that cannot be sorted radially
  TOPO_ERR_APP_DATA = 915,      // an application-data block of another layout
  TOPO_ERR_NOT_BUILT = 920,     // an operation reached a step this build lacks
  TOPO_ERR_REF_INDEX = 921,     // cross references a fatal check could not mend
  TOPO_ERR_EDGE_KEPT = 922,     // an edge an operation had to remove was left
  TOPO_ERR_NO_MANIFOLD = 933,   // the faces round a vertex do not close into fans
  TOPO_ERR_SNAP = 934,          // curve ends that cannot be snapped onto their vertex
};

// Logs a topology alert with a detail text (the operation's name) and returns
// 1, so that callers can write `return TopoErrLog(...)`.
int TopoErrLog(int number, const char* detail);
// The catch (...) of an exported topology operation: logs the exception in
// flight (TOPO_ERR_NO_MEMORY or TOPO_ERR_INTERNAL) naming op; returns 1.
int TopoErrCaught(const char* op);
