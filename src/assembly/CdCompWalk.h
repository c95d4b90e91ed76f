#pragma once
// The record of the component tree walk (message 86): the object a
// component message starts at hands it down through its components to the
// parts they reference, calling the walker's visit function at each object.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

// Sent as word 1 of message 86, cleared by the caller but for its options,
// its visit function and its own data.
struct JsCompWalk;
using JfCompWalkVisit = int (*)(JsCompWalk* walk);
struct JsCompWalk {
  JsPickPath path;        // the walk's path down to the current object (filled by the walk)
  JsObjHandle cur;        // the object being visited
  int32_t kind;           // 1 when the object is entered (before its children), 0 when it is left
  int32_t allLevels;      // non-zero: every level below; 0: the first level only
  int32_t state;          // part-state filter, -1 none
  JfCompWalkVisit visit;  // 0 goes on; anything else stops the walk and becomes its answer
  void* user;             // the caller's data
};
