// Index-list iterators over the lists of a topology table, with the filter
// tests of each kind.
#include "query/IdxListItr.h"

#include <cstdint>

#include "table/TopoErr.h"

namespace {

// Steps through a table's records with a filter, keeping the position in the caller's iterator
// between calls. The exported functions pick the list and go through one of three wrappers:
// ListItr for whole tables, ChildItr for the children of one parent, AddrItr for address pairs.
// The wrappers catch exceptions and clear the outputs on a non-zero answer, while the step
// functions beneath them fetch and test. The Test overloads let the same templates serve each
// record type.
template <class T>
int Test(JsTtfFilter* f, T* rec, int* rej);
template <>
int Test(JsTtfFilter* f, JsShape* r, int* rej) {
  return JkTtfTestShp(f, r, rej);
}
template <>
int Test(JsTtfFilter* f, JsShell* r, int* rej) {
  return JkTtfTestShl(f, r, rej);
}
template <>
int Test(JsTtfFilter* f, JsFace* r, int* rej) {
  return JkTtfTestFc(f, r, rej);
}
template <>
int Test(JsTtfFilter* f, JsLoop* r, int* rej) {
  return JkTtfTestLp(f, r, rej);
}
template <>
int Test(JsTtfFilter* f, JsEdge* r, int* rej) {
  return JkTtfTestEdg(f, r, rej);
}
template <>
int Test(JsTtfFilter* f, JsPreEdge* r, int* rej) {
  return JkTtfTestPe(f, r, rej);
}
template <>
int Test(JsTtfFilter* f, JsVertex* r, int* rej) {
  return JkTtfTestVrt(f, r, rej);
}

// The next position of list: counted by the iterator itself without an index
// list, else the next element of the index list inside 0..count-1.
int NextPos(JsListObj* list, JsListItr* itr, int* pos) {
  const int count = JkTtCount(list);
  if (!itr->list) {
    if (!itr->started) {
      // Any non-null value marks the walk as begun, so the first call hands out the start position
      // itself. From start 2 in a list of 4 the answers are 2, 3, then -1.
      itr->started = itr;
    } else {
      ++itr->pos;
    }
    // A negative start position ends the walk at once.
    if (itr->pos < 0 || itr->pos >= count) return -1;
    *pos = itr->pos;
    return 0;
  }
  // JkListItr writes an element into p below, so the element size must match.
  if (itr->list->elemSize != static_cast<int32_t>(sizeof(int32_t))) return JkListSizeError();
  for (;;) {
    int32_t p = -1;
    if (int st = JkListItr(itr, &p)) return st;
    // Positions outside the list are skipped, not reported: with 4 records, an index list of 7, 2,
    // -1, 3 yields 2 and 3.
    if (p >= 0 && p < count) {
      *pos = p;
      return 0;
    }
  }
}

// One step over list: the next position whose record passes the filter.
template <class T>
int StepList(JsListObj* list, JsListItr* itr, JsTtfFilter* filter, int* pos, T** rec) {
  for (;;) {
    int p = -1;
    if (int st = NextPos(list, itr, &p)) return st;
    T* r = nullptr;
    // A failed fetch ends the walk with 1, whatever its own status was.
    if (JkTtGetPtr(list, p, &r) != 0) return 1;
    int rej = 1;
    // The return value tells that the test failed, rej that the record was turned down; only the
    // latter moves on to the next record.
    if (Test(filter, r, &rej) != 0) return 1;
    if (rej) continue;
    *pos = p;
    *rec = r;
    return 0;
  }
}

// Works on locals and writes the outputs at the end, so a null output is accepted and a failed
// step never exposes a partial result.
template <class T>
int ListItr(const char* op, JsListObj* list, JsListItr* itr, JsTtfFilter* filter, int* index, T** rec) {
  int p = -1;
  T* r = nullptr;
  int st = 1;
  try {
    st = itr ? StepList(list, itr, filter, &p, &r) : 1;
  } catch (...) {
    st = TopoErrCaught(op);
  }
  if (st != 0) {
    p = -1;
    r = nullptr;
  }
  if (index) *index = p;
  if (rec) *rec = r;
  return st;
}

// Child list of a shell or loop record.
JsListObj* Children(JsShell* s) { return s->list_face; }
JsListObj* Children(JsLoop* l) { return l->list_uvcv; }

// The position lives in itr and not in the parent, so each parent needs a freshly set iterator;
// going on with a used one would resume at the old position.
template <class P, class C>
int ChildItr(const char* op, JsListObj* parents, int parent, JsListItr* itr, JsTtfFilter* filter, int* index,
             P** parentOut, C** childOut) {
  int p = -1;
  P* par = nullptr;
  C* child = nullptr;
  int st = 1;
  try {
    // A bad parent index or failed fetch leaves st at its initial 1.
    if (itr && parent >= 0 && parent < JkTtCount(parents) && JkTtGetPtr(parents, parent, &par) == 0) {
      st = Children(par) ? StepList(Children(par), itr, filter, &p, &child) : -1;
    }
  } catch (...) {
    st = TopoErrCaught(op);
  }
  // The parent is cleared too, even when its children have simply run out.
  if (st != 0) {
    p = -1;
    par = nullptr;
    child = nullptr;
  }
  if (index) *index = p;
  if (parentOut) *parentOut = par;
  if (childOut) *childOut = child;
  return st;
}

template <class P, class C>
int AddrStep(JsListObj* parents, JsListItr* itr, JsTtfFilter* filter, JsXRef2* addr, P** parentOut, C** childOut) {
  // An index list is required here: a null one answers 1, where StepList would count positions
  // itself.
  if (!itr || !itr->list || itr->list->elemSize != static_cast<int32_t>(sizeof(JsXRef2))) {
    return itr && itr->list ? JkListSizeError() : 1;
  }
  for (;;) {
    JsXRef2 ref{-1, -1};
    if (int st = JkListItr(itr, &ref)) return st;
    if (ref.a < 0 || ref.a >= JkTtCount(parents)) continue;
    P* par = nullptr;
    if (JkTtGetPtr(parents, ref.a, &par) != 0) return 1;
    int rej = 1;
    // The parent is tested before its child, so rejecting a shell or loop drops every address
    // under it.
    if (Test(filter, par, &rej) != 0) return 1;
    if (rej) continue;
    C* child = nullptr;
    JsListObj* kids = Children(par);
    // For address {2, 9} with 4 children in parent 2, the child test is skipped and the answer is
    // 0 with a null child.
    if (kids && ref.b >= 0 && ref.b < JkTtCount(kids)) {
      if (JkTtGetPtr(kids, ref.b, &child) != 0) return 1;
      if (Test(filter, child, &rej) != 0) return 1;
      if (rej) continue;
    }
    *addr = ref;
    *parentOut = par;
    *childOut = child;
    return 0;
  }
}

// Clears both words of the address together with the records when the step fails or the list ends.
template <class P, class C>
int AddrItr(const char* op, JsListObj* parents, JsListItr* itr, JsTtfFilter* filter, JsXRef2* address, P** parentOut,
            C** childOut) {
  JsXRef2 a{-1, -1};
  P* par = nullptr;
  C* child = nullptr;
  int st = 1;
  try {
    st = AddrStep(parents, itr, filter, &a, &par, &child);
  } catch (...) {
    st = TopoErrCaught(op);
  }
  if (st != 0) {
    a = {-1, -1};
    par = nullptr;
    child = nullptr;
  }
  if (address) *address = a;
  if (parentOut) *parentOut = par;
  if (childOut) *childOut = child;
  return st;
}

}  // namespace

// __func__ gives the wrapper the name to report if an exception is caught.
int JkShpIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* f, int* index, JsShape** rec) {
  return ListItr(__func__, tt ? tt->tbl_shape : nullptr, itr, f, index, rec);
}
int JkShlIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* f, int* index, JsShell** rec) {
  return ListItr(__func__, tt ? tt->tbl_shell : nullptr, itr, f, index, rec);
}
int JkLpIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* f, int* index, JsLoop** rec) {
  return ListItr(__func__, tt ? tt->tbl_loop : nullptr, itr, f, index, rec);
}
int JkEdgIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* f, int* index, JsEdge** rec) {
  return ListItr(__func__, tt ? tt->tbl_edge : nullptr, itr, f, index, rec);
}
int JkVtxIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* f, int* index, JsVertex** rec) {
  return ListItr(__func__, tt ? tt->tbl_vrtx : nullptr, itr, f, index, rec);
}
int JkFcIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* f, JsXRef2* address, JsShell** shell,
                   JsFace** face) {
  return AddrItr(__func__, tt ? tt->tbl_shell : nullptr, itr, f, address, shell, face);
}
int JkPeIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* f, JsXRef2* address, JsLoop** loop,
                   JsPreEdge** preEdge) {
  return AddrItr(__func__, tt ? tt->tbl_loop : nullptr, itr, f, address, loop, preEdge);
}
// Unlike JkFcIdxListItr, the shell is given by index and itr walks face positions, so its list, if
// any, holds plain integers.
int JkFcIdxListItr2(JsApplTopTable* tt, int shell, JsListItr* itr, JsTtfFilter* f, int* index, JsShell** shellRec,
                    JsFace** face) {
  return ChildItr(__func__, tt ? tt->tbl_shell : nullptr, shell, itr, f, index, shellRec, face);
}
int JkPeIdxListItr2(JsApplTopTable* tt, int loop, JsListItr* itr, JsTtfFilter* f, int* index, JsLoop** loopRec,
                    JsPreEdge** preEdge) {
  return ChildItr(__func__, tt ? tt->tbl_loop : nullptr, loop, itr, f, index, loopRec, preEdge);
}
