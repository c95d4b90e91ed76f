#pragma once
// The add head the tests use for a plain object: a copy of the given record,
// at any free index.
#include <cstdint>

#include "om/OmTypes.h"

inline JsOmAddHead TestAddHead(void* record, std::size_t size, uint32_t classWord) {
  JsOmAddHead h{};
  h.record = record;
  h.reqIdx = -1;
  h.size = static_cast<int32_t>(size);
  h.classWord = classWord;
  return h;
}
