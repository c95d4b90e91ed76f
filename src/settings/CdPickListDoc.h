#pragma once
// The document's pick list (the private variable block's list of picked
// paths) as the highlight test of a drawing asks it.
#include <cstdint>

#include "DbApi.h"

// 1 when the current document's pick list holds an entry, else 0.
TARVO_DB_API int CdPickListDocActive();
// 1 when the current document's pick list holds the path of count words
// (count below 1: 0). Null words for a count of 1 or more are a bad
// argument that reads as no: 0 (logged), as callers test it as a condition.
TARVO_DB_API int CdPickListDocHas(int count, const int32_t* words);
