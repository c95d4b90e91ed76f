#pragma once
// Index-list iterators: each step hands the next record of a table that passes
// a traversal filter, from a whole list in position order or from the
// positions (addresses) a caller's list names. The caller owns the core list
// iterator (JkListItrInit2 with the index list or null and the start
// position) and steps while the answer is 0.
//
// Answers: 0 a record was found; -1 the list is exhausted; 1 a record cannot
// be fetched, a filter test fails or an exception arises; with an index list,
// the core iterator's own non-zero answer when it ends or fails. On every
// non-zero answer index outputs are -1 (both words of an address) and record
// outputs null. Every output may be null.
#include "DbApi.h"
#include "core/JkList.h"
#include "query/TtFilter.h"
#include "table/TopTable.h"

TARVO_DB_API int JkShpIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* filter, int* index, JsShape** rec);
TARVO_DB_API int JkShlIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* filter, int* index, JsShell** rec);
TARVO_DB_API int JkLpIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* filter, int* index, JsLoop** rec);
TARVO_DB_API int JkEdgIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* filter, int* index, JsEdge** rec);
TARVO_DB_API int JkVtxIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* filter, int* index, JsVertex** rec);

// Over the faces (pre-edges) named by a list of JsXRef2 {shell, face}
// ({loop, pre-edge}); addresses whose parent is out of range or rejected are
// passed over. A parent without a child list or a child index out of its range
// answers 0 with the parent record and a null child.
TARVO_DB_API int JkFcIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* filter, JsXRef2* address,
                                JsShell** shell, JsFace** face);
TARVO_DB_API int JkPeIdxListItr(JsApplTopTable* tt, JsListItr* itr, JsTtfFilter* filter, JsXRef2* address,
                                JsLoop** loop, JsPreEdge** preEdge);

// Over the face list of one shell (pre-edge list of one loop). A parent index
// out of range or a failed fetch answers 1, a parent without a child list
// -1. The parent is not filtered; its record comes with every child.
TARVO_DB_API int JkFcIdxListItr2(JsApplTopTable* tt, int shell, JsListItr* itr, JsTtfFilter* filter, int* index,
                                 JsShell** shellRec, JsFace** face);
TARVO_DB_API int JkPeIdxListItr2(JsApplTopTable* tt, int loop, JsListItr* itr, JsTtfFilter* filter, int* index,
                                 JsLoop** loopRec, JsPreEdge** preEdge);
