#pragma once
// Internal: what the topology folders share to hold lists and reach records:
// int32 array lists made in one call, a list owned by a scope, the list
// deleter of a smart pointer, and a table's records by index.
#include <cstdint>
#include <memory>

#include "core/JkList.h"
#include "core/JkListOwner.h"
#include "table/TopTable.h"
#include "table/TopoErr.h"

namespace ttutil {

// An empty array list (kind 2) of int32 elements with room for capacity
// and the growth step growBy (extra word 0); *out is set only on success.
inline int IntListMk(int capacity, int growBy, JsListObj** out) {
  return JkListMk(2, static_cast<int>(sizeof(int32_t)), capacity, growBy, 0, out);
}

// A list the scope owns, deleted on every way out (the core's
// JkListOwnerFree over its slot): list starts null or as given, and a
// caller that hands the list on clears it.
class ListGuard {
 public:
  ListGuard() = default;
  explicit ListGuard(JsListObj* l) : list(l) {}
  ListGuard(const ListGuard&) = delete;
  ListGuard& operator=(const ListGuard&) = delete;

  JsListObj* list = nullptr;

 private:
  JkListOwnerFree own_{&list};
};

// The deleter of a list held by a smart pointer.
struct ListDel {
  void operator()(JsListObj* l) const { JkListDel(&l); }
};
using ListPtr = std::unique_ptr<JsListObj, ListDel>;

// The records of a table by index: null for a null table or a negative
// index (no entity; logged as a bad argument of op when op is given for a
// null table), and null for an index past the end of its list, which the
// core logs.
template <class T>
T* RecAt(JsApplTopTable* tt, JsListObj* JsApplTopTable::*list, int i, const char* op) {
  if (!tt) {
    if (op) TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return nullptr;
  }
  T* rec = nullptr;
  if (i < 0 || JkTtGetPtr(tt->*list, i, &rec) != 0) return nullptr;
  return rec;
}
inline JsEdge* EdgeAt(JsApplTopTable* tt, int e, const char* op = nullptr) {
  return RecAt<JsEdge>(tt, &JsApplTopTable::tbl_edge, e, op);
}
inline JsVertex* VtxAt(JsApplTopTable* tt, int v, const char* op = nullptr) {
  return RecAt<JsVertex>(tt, &JsApplTopTable::tbl_vrtx, v, op);
}
inline JsLoop* LoopAt(JsApplTopTable* tt, int l, const char* op = nullptr) {
  return RecAt<JsLoop>(tt, &JsApplTopTable::tbl_loop, l, op);
}
inline JsShell* ShellAt(JsApplTopTable* tt, int s, const char* op = nullptr) {
  return RecAt<JsShell>(tt, &JsApplTopTable::tbl_shell, s, op);
}
// Pre-edge pe of a loop, face f of a shell: the same answers.
inline JsPreEdge* PEdgAt(JsLoop* lp, int pe) {
  JsPreEdge* rec = nullptr;
  if (!lp || pe < 0 || JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return nullptr;
  return rec;
}
inline JsPreEdge* PEdgAt(JsApplTopTable* tt, int loop, int pe, const char* op = nullptr) {
  return PEdgAt(LoopAt(tt, loop, op), pe);
}
inline JsPreEdge* PEdgAt(JsApplTopTable* tt, const JsXRef2& ref, const char* op = nullptr) {
  return PEdgAt(tt, ref.a, ref.b, op);
}
inline JsFace* FaceAt(JsShell* shl, int f) {
  JsFace* rec = nullptr;
  if (!shl || f < 0 || JkTtGetPtr(shl->list_face, f, &rec) != 0) return nullptr;
  return rec;
}
inline JsFace* FaceAt(JsApplTopTable* tt, const JsXRef2& face, const char* op = nullptr) {
  return FaceAt(ShellAt(tt, face.a, op), face.b);
}

}  // namespace ttutil
