#pragma once
// The document's pick list (the private variable block's list of picked
// paths) as the highlight test of a drawing asks it.
#include <cstdint>

#include "DbApi.h"

// 1 when the current document's pick list holds an entry, else 0.
TARVO_DB_API int CdPickListDocActive();
// 1 when the current document's pick list holds the path of count words
// (count below 1 or no words: 0).
TARVO_DB_API int CdPickListDocHas(int count, const int32_t* words);
