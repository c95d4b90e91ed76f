// The highlight list of a pick record.
#include "pick/CdPickHiList.h"

#include "common/DbMsg.h"

// Appends by setting the entry at index count, one past the last, so with two entries held the
// next goes to index 2. A null list pointer stands for an empty list in all three functions.
int CdPickHiListAdd(JsPickRec* rec, int flag) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPickHiListAdd");
  try {
    if (!rec->hiList && JkListMk(2, static_cast<int>(sizeof(JsPickHiEnt)), 4, 4, 0, &rec->hiList) != 0) return 1;
    JsPickHiEnt e{rec->path, flag};
    return JkListSet(rec->hiList, rec->hiList->count, &e) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPickHiListAdd");
  }
}

int CdPickHiListDel(JsPickRec* rec) {
  if (!rec || !rec->hiList) return 0;
  return JkListDel(&rec->hiList) != 0 ? 1 : 0;
}

int CdPickHiListCnt(const JsPickRec* rec) { return rec && rec->hiList ? rec->hiList->count : 0; }
