#pragma once
// Evaluation of topological labels: the entity a label names.
#include "DbApi.h"
#include "om/OmTypes.h"

// Set when the last evaluation took an inexact match of a feature.
extern TARVO_DB_API int JgInexactLastFtr;

// The code -777 only clears JgInexactLastFtr and returns 0. Any other call
// would evaluate label in the part the path names; the evaluation comes
// with the labels (see this folder's README), so it fails: 1, logged.
TARVO_DB_API int CdLblEval(int path, const int* label, JsObjHandle* out);
