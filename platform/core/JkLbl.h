#pragma once
// Copies of topological labels: words ending at the first 0 word.
#include "core/CoreApi.h"

// A new JkMemAlloc block holding the label's words and its terminating 0;
// *out is null first. A null label or out, a label longer than
// JK_LBL_MAX_WORDS (a missing terminator) or a failed allocation answers 1
// (logged) and leaves *out null.
constexpr int JK_LBL_MAX_WORDS = 1 << 24;
TARVO_CORE_API int JkLblDup(const int* label, int** out);
