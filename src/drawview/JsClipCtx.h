#pragma once
// The record a view's clipping hands to the objects it clips: the region,
// its mode, slot and flag, and the objects the clipping has created so far.
#include <cstdint>

struct JsClipCtx {
  void* region;  // the clipping region, read by the point and curve clips only
  int32_t mode;
  int32_t slot;
  int32_t flag;
  int32_t count;   // objects created (taken as 0 while array is null)
  int32_t* array;  // their indices, grown one entry at a time (JkMemResize)
};
