#pragma once
// Traversal callbacks (method 11, word 1 the record) that collect the
// indices of the objects an object filter passes.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/CdFilt.h"

// An index array the caller frees (JkMemFree), grown by step when full.
struct JsObjAddList {
  int32_t step;
  int32_t capacity;
  int32_t count;
  int32_t* array;
  int32_t w[2];  // stay 0
  JsObjFilt filt;
};

// Appends the index of an object the filter passes; 0, or 1 when the array
// cannot grow (also for a step below 1) or the record is damaged (count
// outside 0..capacity), logged.
TARVO_DB_API int CdObjAddToList(JsObjHandle* h, JsObjMsg* msg);

// An object-manager list of the indices the filter passes.
struct JsObjIdxByFilt {
  JsObjFilt filt;
  JsOmList list;
};
// Appends the index of an object the filter passes to the list; 1 when the
// add fails.
TARVO_DB_API int CdNObjIdxByFilt(JsObjHandle* h, JsObjMsg* msg);
