#pragma once
// Offering a group of an object's members to a pick pass: the pick message
// sent to the group when the pass admits the members' class, and a hit
// handed to the pass's callback with the owner.
#include "DbApi.h"
#include "om/OmTypes.h"

// Nothing while *status is non-zero, group is below 1 or the pick record's
// traversal table (table 1) does not admit cls. Otherwise the pick message
// msg goes to the group and its answer into *status; an answer of 99999 (a
// member was hit) becomes the pick record's callback called with h and msg,
// unless the record asks for counter checking while the display's pick mode
// is 1 or 2, where 99999 stays. 0, or 1 for a null argument (logged).
TARVO_DB_API int CdPickTravUtil(JsObjHandle* h, JsObjMsg* msg, int group, int cls, int* status);
