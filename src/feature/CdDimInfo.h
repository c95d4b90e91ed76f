#pragma once
// The information objects of a dimension: the numbered values of its label
// (JsDmNumVal, 328 bytes each), one object per value in the dimension's
// information group, kept as 328-byte arrays so that they need no class of
// their own.
#include "DbApi.h"
#include "dimeval/JsDimInfo.h"

// Adds one information object holding *rec to group (the group head of
// dimension dim, which the object does not otherwise name). 1 for a null
// record, a group below 1 or a refused add (nothing left).
TARVO_DB_API int CdDimInfoCreate(int dim, int group, const JsDmNumVal* rec);
// The records of the group's information objects, in group order, into a
// new array (*recs, JkMemAlloc; null with *count 0 for an empty group). 1
// when the group cannot be listed or a member is not an information
// object (nothing handed back).
TARVO_DB_API int CdDimInfoGet(int group, int* count, JsDmNumVal** recs);
// Replaces the objects of *group by one per information record of info
// (info->infoObjs): a new group is filled first and takes the old one's
// place only when every object was made, so a failure (1) leaves *group
// and its objects as they were. An info without records empties nothing: 1.
TARVO_DB_API int CdDimInfoUpd(int* group, const JsDimInfo* info);
