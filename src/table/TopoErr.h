#pragma once
// Numbers of the topology module's alert file ("Topo.ALERT") and the helper
// that logs them.
enum : int {
  TOPO_ERR_CHECK_ERRORS = 1,    // error count of a table check
  TOPO_ERR_CHECK_WARNINGS = 2,  // warning count of a table check
  TOPO_ERR_SHELL_TREE = 3,      // a damaged (too deep or cyclic) shell tree
  TOPO_ERR_BAD_ARG = 901,       // a null table, output or a bad index
  TOPO_ERR_SHELL_CHAIN = 902,   // a cyclic or overlong shell chain of a shape
  TOPO_ERR_USE_COUNT = 903,     // a use count that would go below zero
  TOPO_ERR_LOOP_TREE = 904,     // a cyclic loop tree of a face
  TOPO_ERR_SHELL_OWNED = 905,   // a shell that sits in another shape's chain
};

// Logs a topology alert with a detail text (the operation's name) and returns
// 1, so that callers can write `return TopoErrLog(...)`.
int TopoErrLog(int number, const char* detail);
