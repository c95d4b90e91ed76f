#pragma once
// Integer sets. The set record is one pointer word, so a set can itself be
// an element of a list (8 bytes); JkIntSetInit makes it empty without
// allocating, JkIntSetPurge releases it.
#include <cstdint>

#include "core/CoreApi.h"
#include "core/JkList.h"

struct JsIntSet {
  JsListObj* values;  // int32 values, ascending; null while empty
};
static_assert(sizeof(JsIntSet) == sizeof(void*), "an integer set is one pointer word");

TARVO_CORE_API int JkIntSetInit(JsIntSet* set);
// Adds value; *added (optional) is 1 when it was not there before, else 0.
TARVO_CORE_API int JkIntSetAdd(JsIntSet* set, int value, int* added = nullptr);
// Non-zero when the set holds value (a null set holds nothing).
TARVO_CORE_API int JkIntSetContains(const JsIntSet* set, int value);
// Removes value (absent: 0, nothing done).
TARVO_CORE_API int JkIntSetDelVal(JsIntSet* set, int value);
// Removes every value; the storage is kept.
TARVO_CORE_API int JkIntSetEmpty(JsIntSet* set);
// A new array list (kind 2, int32) of the values in ascending order.
TARVO_CORE_API int JkIntSetKeyList(const JsIntSet* set, JsListObj** out);
// Releases the storage; the set is empty afterwards.
TARVO_CORE_API int JkIntSetPurge(JsIntSet* set);
// Trims the storage to the values held (a set about to be only read).
TARVO_CORE_API int JkIntSetOptimize(JsIntSet* set);
