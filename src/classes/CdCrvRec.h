#pragma once
// The entry of an array of gathered curves: a sketch and the objects it owns
// append one per curve they hand to a feature, the curve owned by the array.
#include <cstdint>

#include "geom/GeomRecords.h"

// One gathered curve. Only the curve and its source are written by the
// gatherers; the other words are left as the array's producer set them.
struct JsCdCrvRec {
  JsNurbCurv* crv;        // the curve (the array's owner frees it)
  int32_t word1to4[4];    // producer's words (a path or encoded ids), left as they are
  int32_t srcIdx;         // index of the object the curve came from
  int32_t word6to9[4];    // producer's words, left as they are
};
