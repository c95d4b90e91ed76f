#pragma once
// The lost-input log of a record: an integer array (class 10, tag 152)
// attached to the record, holding pairs (field, object) of the inputs that
// failed to evaluate, so that they can be taken out later.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdDataLostTag = 152;

// Logs the lost inputs of record (active bin): pairs[2k] a field, pairs[2k+1]
// a position in it (0 the field's own object unless it carries header flag
// 0x40, else that member of its group). The pairs that name an object are
// written as (field, object) over the start of pairs and, when there are
// any, attached as the log (replacing an older one). n 0: 0. 1 when record
// is not an index list or the log cannot be made.
TARVO_DB_API int CdDataLogInpLostId(int record, int n, int* pairs);
// Takes every logged object out of its field's group (deleting it) and
// deletes the log. No log: 0. 1 when record is not an index list, or for a
// log of an odd number of words or a removal that fails (the log is deleted
// in both cases).
TARVO_DB_API int CdDataUnlinkInpLost(JsObjHandle* record);
// Deletes the log. 1 when record is not an index list.
TARVO_DB_API int CdDataRemInpLostId(int record);
