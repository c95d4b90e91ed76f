#pragma once
// Label points: the representative point of each entity that receives a
// label in one hand-out, and the two orders in which they are handed out,
// so that labels do not depend on the order in which entities were made.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"

struct JsLblPnt {
  double pnt[3];    // the representative point x, y, z
  int64_t user[3];  // the caller's words, moved with the element
  double size;      // a size measure, read only by JkSortLblPntSize
};
static_assert(sizeof(JsLblPnt) == 56 && offsetof(JsLblPnt, user) == 24 && offsetof(JsLblPnt, size) == 48,
              "a label point is three doubles, three caller words and a size");

// The fixed oblique projection of a point that orders label points:
// 3.1398342338923 y - 1.84732773736363 x + 2.0683763636 z.
TARVO_DB_API double JkLblPntKey(const JsLblPnt* p);

// Sorts the n elements in place by ascending key. Elements of equal key keep
// a fixed order by x, then y, then z, and a key that is not a number sorts
// last, so one set of points always comes out in one order. 0 (n below 2:
// the array is left as it is), or 1 (logged) for a null array with n above 1.
TARVO_DB_API int JkSortLblPnt(int n, JsLblPnt* array);
// Sorts the n elements in place by descending size / (key + 1e-12)^2; equal
// ratios by ascending key and then as JkSortLblPnt; a ratio that is not a
// number sorts last. 0, or 1 as JkSortLblPnt.
TARVO_DB_API int JkSortLblPntSize(int n, JsLblPnt* array);
