#pragma once
// The hooks of the dimension's information objects (the numbered values of
// a label, 328-byte records kept in the group of word 64), whose class is
// not built yet (src/README.md, Hooks). While one is null, creating, reading
// or writing back a dimension that has such records fails with 1 and
// kDbErrNoService; dimensions without them do not call it.
#include "DbApi.h"
#include "dimeval/JsDimInfo.h"

struct JsCdDimInfoCalls {
  // One information object of dimension dim from the record, in group.
  int (*create)(int dim, int group, const JsDmNumVal* rec);
  // The records of group into a new array (JkMemAlloc) and its count.
  int (*get)(int group, int* count, JsDmNumVal** recs);
  // The group's objects updated from the information records of info.
  int (*upd)(int* group, const JsDimInfo* info);
};
TARVO_DB_API extern JsCdDimInfoCalls JgCdDimInfoCalls;
