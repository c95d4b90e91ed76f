#pragma once
// The use-count checks of a table's database index list and geometry list:
// the counts stored in their records against the references the live
// records hold. The table check runs them without repair, the fatal-error
// check with its heal flag.
#include "DbApi.h"
#include "table/TopTable.h"

// Warning 22 for an empty list. For each entry with counted uses n and
// stored count k: nothing when n equals k, nor for a spare entry (n 0, no
// document object: db below 0); n 0: fatal 24 (repair: count 0); else fatal
// 25 (repair: count n) and a note 26 for each live entity that uses it. The
// records carry the entry's db where their texts say "idx", and 24 its idx
// where its text says "db". A list read that fails
// gives fatal 23 or 21 and ends the check. Returns 0.
TARVO_DB_API int JkTopTabChkIdxList(JsApplTopTable* tt, int repair);
// Warning 4 for an empty list. For each entry with n live and d DELETED
// users and stored count k: n not k (n above 0, entry live): fatal 7
// (repair: count n, entry touched; without repair a note 9 for each live
// user); n above 0 on a DELETED entry: fatal 8 (with repair the answer is
// 1); n 0 on a live entry: fatal 6 with d (repair: count 0, entry DELETED).
// An entry that cannot be read gives fatal 3, a record list that cannot be
// read while the uses are counted fatal 5, both ending the check (with
// repair the answer is 1).
// 0, or the status of a failing mark.
TARVO_DB_API int JkTopTabChkGeomList(JsApplTopTable* tt, int repair);
