#pragma once
// Whether a bill-of-materials attribute value of a part is being
// evaluated: a module flag the evaluation raises for its length and the
// drawing activation reads (it leaves the host's refresh alone meanwhile).
#include "DbApi.h"

// 1 while the evaluation runs, else 0 (0 at load).
extern TARVO_DB_API int JgCdBomEvalBusy;
// The flag.
TARVO_DB_API int CdBomEvalBusyGet();
