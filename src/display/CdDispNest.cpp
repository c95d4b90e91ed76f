// The highlight nesting count and the value kept from its outermost level.
#include "display/CdDispNest.h"

namespace {
// Process-wide, as the drawing that opens the levels; balanced by callers.
int gCount = 0;
int gValue = 0;
}  // namespace

int CdDispNestSet(int enter, int value) {
  if (enter != 0) {
    if (gCount == 0) gValue = value;
    ++gCount;
  } else if (gCount > 0) {
    --gCount;
  }
  return 0;
}

int CdDispNestGet(int* count, int* value) {
  if (count) *count = gCount;
  if (value) *value = gValue;
  return 0;
}
