#pragma once
// The simple label counter: the source of the label numbers given to merged
// faces. It lives as long as the library and only goes down between two
// starts, so no two faces of one run get the same number.
#include "DbApi.h"

// The counter's start value.
constexpr int JK_SIMPLE_LBL_START = -10000;

// Sets the counter to its start value.
TARVO_DB_API void JkSimpleLblInit();
// Lowers the counter by count (a copy that hands out count labels of its own).
TARVO_DB_API void JkSimpleLblIncr(int count);
// The counter's value, which the next label takes.
TARVO_DB_API int JkSimpleLblGet();
