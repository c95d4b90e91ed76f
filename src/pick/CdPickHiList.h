#pragma once
// The highlight list of a pick record: the pick paths picked into it, kept
// until the next pick starts.
#include "DbApi.h"
#include "pick/CdPickRec.h"

// Appends the record's current path (with the flag it is to be shown with)
// to its highlight list, made on first use. 0, or 1 (logged) for a null
// record or a list that cannot grow.
TARVO_DB_API int CdPickHiListAdd(JsPickRec* rec, int flag);
// Deletes the record's highlight list. 0 (also without one).
TARVO_DB_API int CdPickHiListDel(JsPickRec* rec);
// The number of paths in the record's highlight list (0 without one).
TARVO_DB_API int CdPickHiListCnt(const JsPickRec* rec);

// One entry of the highlight list.
struct JsPickHiEnt {
  JsPickPath path;
  int32_t flag;
};
