#pragma once
// Database index records of a topology table: making one and changing the
// use count of one. A record is {cnt, idx, db}: its use count, the entry of
// the table's document list it came from (-1: the current document's own
// bin) and the document object.
#include "DbApi.h"
#include "table/TopTable.h"

// Appends {cnt 1, entry, object} to list_idxs (made when missing) and writes
// its position into *out once the append has succeeded; on a failure *out
// keeps what it held, so a record's db_idx never names a record that does
// not exist. The handles pass entry -1. JkListSizeError when the list holds
// records of another size.
TARVO_DB_API int JkDbIdxMk(JsApplTopTable* tt, int entry, int object, int* out);
// Adds delta to the use count of database index record index. 0 without a
// change when index is negative or delta is 0; the fetch status when the
// record cannot be read.
TARVO_DB_API int JkDbIdxCntAdd(int delta, int index, JsApplTopTable* tt);
