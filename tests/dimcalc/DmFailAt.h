#pragma once
// One run of an allocation-failure walk of the text path: the operation run
// with its fail-th allocation failing, and whether the run got that far (a
// run that never reached the failing allocation got through, so the walk
// ends there whatever the run answered).
#include "core/JkMem.h"

template <class Op>
int DmFailAt(int fail, bool* reached, Op op) {
  const long calls = JkMemTestAllocCount();
  JkMemTestFailAt(fail);
  const int st = op();
  JkMemTestFailAt(0);
  *reached = JkMemTestAllocCount() - calls >= fail;
  return st;
}
