// The highlight nesting count and the value kept from its outermost level.
#include "display/CdDispNest.h"

#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispRndrInt.h"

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

bool Halvern::Tarvo::Db::CdDispDrawsHighlighted() {
  if (YeDispPubVars::get(nullptr)->colorPick) return false;
  if (gCount > 0) return gValue > 0;
  return diDispIsHilite() != 0;
}
