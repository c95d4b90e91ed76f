#pragma once
// The walk along a shell chain (shl_nxt links), bounded by the shell count: a
// chain that runs longer than the shell list is cyclic, and every walk must
// end with a status instead of looping on a damaged table.
#include "table/TopTable.h"
#include "table/TopoErr.h"

// Calls visit(index, record) for shell first and each shell after it along
// shl_nxt until visit answers true or the chain ends. 0, the status of a
// record that cannot be read, or 1 (logged under op) on a cyclic chain.
template <class Visit>
int ShlChainWalk(JsListObj* shells, int first, const char* op, Visit&& visit) {
  const int limit = JkTtCount(shells);
  int steps = 0;
  for (int cur = first; cur >= 0; ++steps) {
    if (steps > limit) return TopoErrLog(TOPO_ERR_SHELL_CHAIN, op);
    JsShell* rec = nullptr;
    const int st = JkTtGetPtr(shells, cur, &rec);
    if (st != 0) return st;
    if (visit(cur, rec)) return 0;
    cur = rec->shl_nxt;
  }
  return 0;
}

// The last shell of the chain from first (null when first is negative).
inline int ShlChainLast(JsListObj* shells, int first, const char* op, JsShell** last) {
  *last = nullptr;
  return ShlChainWalk(shells, first, op, [&](int, JsShell* rec) {
    *last = rec;
    return false;
  });
}
