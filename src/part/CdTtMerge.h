#pragma once
// The merge of a brep's topology tables: the counter every merge raises, so
// that the feature links made during one merge are told from those of an
// earlier one.
#include "DbApi.h"
#include "om/OmTypes.h"

// The merge counter: 0 at load, raised by one by each CdTtMerge of a brep.
// A feature link carries the counter of its merge as its generation.
extern TARVO_DB_API int JgCdTtMergeCount;

// Merges the topology tables held by brep (class 40) into its objects: the
// merge counter is raised (once per call, whatever passes says); with final
// set the shared table (JgTt) is released when it holds this brep of the
// active bin (CdTtClear), so that its next user reads the merged body again.
// The merge passes (passes, message 78 and the part's merge give 1) and the
// four words after it (0) are kept for the callers; a brep's body is one
// table of all its shapes, so no pass has more to join. 1 for a null handle
// or an object that is no brep (class error), nothing raised; the status
// of CdTtClear when the held table cannot be freed (the counter raised,
// the table and its key kept).
TARVO_DB_API int CdTtMerge(JsObjHandle* brep, int passes, int w3, int w4, int w5, int w6, int final);
