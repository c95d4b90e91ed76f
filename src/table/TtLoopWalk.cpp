// The walk of a loop's pre-edges in loop order (the chain of next fields from
// the first live pre-edge), in the forms the callers ask for, and the loop's
// edges gathered into a caller's list.
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "table/LoopProf.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProfile.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// The positions of the loop's pre-edges in loop order. A deleted pre-edge on
// the chain gives 1; a loop whose pre-edges are all deleted gives none.
int Chain(JsLoop* lp, std::vector<int>* order, const char* op) {
  order->clear();
  // An empty list, like one with every pre-edge deleted, leaves start at -1, so the answer is 0
  // with an empty order.
  const int n = JkTtCount(lp->list_uvcv);
  int start = -1;
  for (int i = 0; i < n && start < 0; ++i) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (pe->mod != JK_TT_DELETED) start = i;
  }
  if (start < 0) return 0;
  std::vector<char> seen(static_cast<size_t>(n), 0);
  // The chain ends without error when next is negative, past the list's end, or names a position
  // already taken, so a damaged ring can't loop forever. With position 0 deleted and next running
  // 1 to 3, 3 to 2 and 2 to 1, order becomes 1, 3, 2.
  for (int i = start; i >= 0 && i < n && !seen[static_cast<size_t>(i)];) {
    JsPreEdge* pe = nullptr;
    if (int st = JkTtGetPtr(lp->list_uvcv, i, &pe)) return st;
    if (pe->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    seen[static_cast<size_t>(i)] = 1;
    order->push_back(i);
    i = pe->next;
  }
  return 0;
}

// A new block of n elements of T (null for n 0).
template <class T>
int NewArray(int n, T** out) {
  *out = nullptr;
  if (n == 0) return 0;
  if (JkMemAlloc(sizeof(T) * static_cast<size_t>(n), out) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkLoopGetPEdgs");
  std::memset(static_cast<void*>(*out), 0, sizeof(T) * static_cast<size_t>(n));
  return 0;
}

int ProfileLoop(JsApplTopTable* tt, int loop, void** out) {
  JsPrfLoop* prf = nullptr;
  if (int st = NewArray(1, &prf)) return st;
  int st = 1;
  // JkLoopGetPEdgs calls this outside its own try block, so a throw has to be turned into a status
  // here, where prf can still be released.
  try {
    st = JkTTLpToPrfLp(tt, loop, prf);
  } catch (...) {
    st = TopoErrCaught("JkLoopGetPEdgs");
  }
  if (st != 0) {
    JkMemFree(&prf);
    return st;
  }
  *out = prf;
  return 0;
}

// Mode 2: the 2D curve copies; on a failure every copy made is released.
int CurveArray(JsApplTopTable* tt, JsLoop* lp, int loop, const std::vector<int>& order, void** out) {
  JsNurbCurv** crvs = nullptr;
  if (int st = NewArray(static_cast<int>(order.size()), &crvs)) return st;
  for (size_t k = 0; k < order.size(); ++k) {
    // Passed by address, so it is set again for each curve and no call sees what an earlier one
    // left in it.
    void* parent = lp;
    const JsXRef2 ref{loop, order[k]};
    if (int st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, &parent, reinterpret_cast<void**>(&crvs[k]))) {
      // Only the slots below k hold finished copies: a failure at k = 2 releases curves 0 and 1,
      // then the array.
      for (size_t j = 0; j < k; ++j) JkCrvFree(&crvs[j]);
      JkMemFree(&crvs);
      return st;
    }
  }
  *out = crvs;
  return 0;
}

int LoopPEdgs(int mode, JsApplTopTable* tt, int loop, int* count, void** out);

}  // namespace

int JkLoopGetPEdgs(int mode, JsApplTopTable* tt, int loop, int* count, void** out) {
  const char* op = "JkLoopGetPEdgs";
  // Cleared before the argument check, so a refused call also leaves a zero count and a null
  // result.
  if (count) *count = 0;
  if (out) *out = nullptr;
  if (!tt || !count || (!out && mode != JK_LPPE_COUNT)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // The profile is a single block, not an array, and count stays 0 in this mode.
  if (mode == JK_LPPE_PROFILE) return ProfileLoop(tt, loop, out);
  try {
    return LoopPEdgs(mode, tt, loop, count, out);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

namespace {

int LoopPEdgs(int mode, JsApplTopTable* tt, int loop, int* count, void** out) {
  const char* op = "JkLoopGetPEdgs";
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  std::vector<int> order;
  if (int st = Chain(lp, &order, op)) return st;
  const int n = static_cast<int>(order.size());
  switch (mode) {
    case JK_LPPE_COUNT: break;
    case JK_LPPE_XREFS: {
      JsXRef2* refs = nullptr;
      if (int st = NewArray(n, &refs)) return st;
      for (int k = 0; k < n; ++k) refs[k] = {loop, order[static_cast<size_t>(k)]};
      *out = refs;
      break;
    }
    case JK_LPPE_CURVES:
      if (int st = CurveArray(tt, lp, loop, order, out)) return st;
      break;
    case JK_LPPE_COPIES:
    case JK_LPPE_RECORDS: {
      JsPreEdge* copies = nullptr;
      JsPreEdge** ptrs = nullptr;
      // Just one of the two arrays is made, and the loop below tells the modes apart by which
      // pointer is set. For n 0 both stay null, the loop does not run and *out is null.
      if (int st = mode == JK_LPPE_COPIES ? NewArray(n, &copies) : NewArray(n, &ptrs)) return st;
      for (int k = 0; k < n; ++k) {
        JsPreEdge* pe = nullptr;
        JkTtGetPtr(lp->list_uvcv, order[static_cast<size_t>(k)], &pe);  // read by the walk already
        if (copies) {
          copies[k] = *pe;
          // The array itself now gives the order, so next is reused for the copy's own position in
          // the loop's list. For the order 1, 3, 2, copies[1].next is 3, not 2.
          copies[k].next = order[static_cast<size_t>(k)];
        } else {
          // These point into the loop's own list; only the pointer array is new.
          ptrs[k] = pe;
        }
      }
      *out = copies ? static_cast<void*>(copies) : static_cast<void*>(ptrs);
      break;
    }
    // An unknown mode answers 0 with count 0 and *out null.
    default: return 0;
  }
  *count = n;
  return 0;
}

}  // namespace

int JkLoopGetEdges(JsApplTopTable* tt, int loop, JsListObj* list) {
  const char* op = "JkLoopGetEdges";
  if (!tt || !list) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (list->elemSize != static_cast<int>(sizeof(JsXRef2))) return JkListSizeError();
  int n = 0;
  JsPreEdge** pes = nullptr;
  int st = JkLoopGetPEdgs(JK_LPPE_RECORDS, tt, loop, &n, reinterpret_cast<void**>(&pes));
  for (int k = 0; st == 0 && k < n; ++k) {
    const JsXRef2 ref{-1, pes[k]->edg_indx};
    // A kind 0 list is addressed by edge index, so an edge the loop uses twice lands on the same
    // element; other kinds are written at the end and keep both. Edges 7, 4, 7 go to positions 7,
    // 4 and 7 again, or to three successive places. A failed store stops the loop but leaves the
    // earlier entries in the list.
    st = JkListSet(list, list->kind != 0 ? list->count : ref.b, &ref);
  }
  JkMemFree(&pes);
  return st;
}
