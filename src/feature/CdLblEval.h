#pragma once
// Evaluation of topological labels: the entity a label names.
#include "DbApi.h"
#include "om/OmTypes.h"

// Set when the last evaluation took an inexact match of a feature.
extern TARVO_DB_API int JgInexactLastFtr;

// Flags of CdLblEvalUtil.
constexpr int kLblEvalLoose = 1;  // take the best partial match when none is exact

// The code -777 only clears JgInexactLastFtr and returns 0. Otherwise the
// object of the active bin that the label names exactly (CdLblFind) goes
// into *out: 0; 1 (Db 9011 logged) when no object has it, or for a null
// label or output. path is kept for the calling form (the caller makes the
// part's bin active).
TARVO_DB_API int CdLblEval(int path, const int* label, JsObjHandle* out);
// CdLblEval with flags: kLblEvalLoose takes the best partial match when no
// object has the label exactly (setting JgInexactLastFtr). part as path.
TARVO_DB_API int CdLblEvalUtil(int part, const int* label, int flags, JsObjHandle* out);
