#pragma once
// A pick path: a count and up to 200 entries. Entry 0 says where the path
// starts (-1 the target's file, -2 a file, -3 slot 4 relative to the target
// object, -4 the target's file, -5 slot 0's bin); the last entry is the
// picked object's index in the bin the path selects.
#include <cstdint>

constexpr int kJsPickPathMax = 200;

struct JsPickPath {
  int32_t count;
  int32_t ent[kJsPickPathMax];
};
static_assert(sizeof(JsPickPath) == 804, "a pick path is a count and 200 words");
