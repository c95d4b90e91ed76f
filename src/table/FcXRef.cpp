// The face cross-reference table's life cycle: making its five outer lists
// and freeing everything they hold.
#include "table/FcXRef.h"

#include "core/JkMem.h"
#include "table/TopoErr.h"

namespace {

constexpr int kOuterSize = 5;
constexpr int kOuterGrow = 5;

// Frees the owned arrays of one inner list's records.
template <class Rec, JsXRef2* Rec::*Arr>
int FreeArrays(JsListObj* inner) {
  if (!inner) return 0;
  if (inner->elemSize != static_cast<int>(sizeof(Rec))) return JkListSizeError();
  Rec* recs = nullptr;
  if (JkListGetArray(inner, &recs) != 0) return 1;
  for (int i = 0; recs && i < inner->count; ++i) JkMemFree(&(recs[i].*Arr));
  return 0;
}

// Deletes every inner list of an outer list (after its records' arrays) and
// the outer list.
int FreeOuter(JsListObj** outer, int (*freeRecs)(JsListObj*)) {
  if (!*outer) return 0;
  int st = 0;
  JsListObj* o = *outer;
  if (o->elemSize != static_cast<int>(sizeof(JsListObj*))) {
    JkListSizeError();
    st = 1;
  } else {
    JsListObj** inner = nullptr;
    if (JkListGetArray(o, &inner) != 0) st = 1;
    for (int i = 0; inner && i < o->count; ++i) {
      if (freeRecs && freeRecs(inner[i]) != 0) st = 1;
      if (JkListDel(&inner[i]) != 0) st = 1;
    }
  }
  if (JkListDel(outer) != 0) st = 1;
  *outer = nullptr;
  return st;
}

}  // namespace

int JkFcXRefInit(JsFcXRefTable* tbl) {
  if (!tbl) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcXRefInit");
    return JK_FCXREF_INIT_FAILED;
  }
  JsListObj** order[] = {&tbl->split_fwd, &tbl->split_back, &tbl->merge_fwd, &tbl->merge_back, &tbl->end_caps};
  for (size_t i = 0; i < sizeof(order) / sizeof(order[0]); ++i) {
    if (JkListMk(0, static_cast<int>(sizeof(JsListObj*)), kOuterSize, kOuterGrow, 0, order[i]) != 0) {
      for (size_t j = 0; j < i; ++j) JkListDel(order[j]);
      return JK_FCXREF_INIT_FAILED;
    }
  }
  return 0;
}

int JkFcXRefFree(JsFcXRefTable* tbl) {
  if (!tbl) return 0;
  int st = 0;
  if (FreeOuter(&tbl->split_fwd, FreeArrays<JsFcXRefSplit, &JsFcXRefSplit::pieces>) != 0) st = 1;
  if (FreeOuter(&tbl->split_back, nullptr) != 0) st = 1;
  if (FreeOuter(&tbl->merge_fwd, FreeArrays<JsFcXRefMerge, &JsFcXRefMerge::sources>) != 0) st = 1;
  if (FreeOuter(&tbl->merge_back, nullptr) != 0) st = 1;
  if (FreeOuter(&tbl->end_caps, nullptr) != 0) st = 1;
  return st;
}
