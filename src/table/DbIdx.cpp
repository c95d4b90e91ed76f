// Making database index records and counting their users.
#include "table/DbIdx.h"

#include "table/TopoErr.h"

int JkDbIdxMk(JsApplTopTable* tt, int entry, int object, int* out) {
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkDbIdxMk");
  const int size = static_cast<int>(sizeof(JsDbIdx));
  if (!tt->list_idxs) {
    if (int st = JkListMk(2, size, 16, 16, 0, &tt->list_idxs)) return st;
  } else if (tt->list_idxs->elemSize != size) {
    return JkListSizeError();
  }
  // The new record goes at the end, so its position is the count before the append: with 3 records
  // it is 3.
  const int pos = tt->list_idxs->count;
  const JsDbIdx rec{1, entry, object};
  if (int st = JkTtSet(tt->list_idxs, pos, &rec)) return st;
  *out = pos;
  return 0;
}

int JkDbIdxCntAdd(int delta, int index, JsApplTopTable* tt) {
  // A negative index means no database record, so a db_idx of -1 can be passed unchecked.
  if (index < 0 || delta == 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkDbIdxCntAdd");
  JsDbIdx* rec = nullptr;
  if (int st = JkTtGetPtr(tt->list_idxs, index, &rec)) return st;
  // A count that reaches 0 does not remove the record, so the positions of the others hold.
  rec->cnt += delta;
  return 0;
}
