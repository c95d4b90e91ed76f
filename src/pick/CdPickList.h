#pragma once
// The records of a document's pick list: each picked object under its
// absolute pick path, with the colour in which it is drawn highlighted.
#include <cstdint>
#include <vector>

#include "core/JsGeom.h"

// Key of a pick-list entry: the words of the absolute path, ordered as
// sequences of signed integers.
using JsPickListKey = std::vector<int32_t>;

struct JsPickListRec {
  int32_t cls;         // class of the picked object
  uint32_t colour;     // highlight colour (24 bits)
  int32_t generation;  // the block's generation when the entry was added
  int32_t depthFlag;   // highlight-depth flag
  JsMat3 mat;          // the identity when added
};
