#pragma once
// Internal to the folder: the guards the sheet and drawing operations run
// their bodies under: nothing thrown leaves them, and the root-bin form
// puts the previous bin slot back on every path; the matrix scope of the
// display passes.
#include "access/ActiveSlotScope.h"
#include "access/CdMatrix.h"
#include "common/DbMsg.h"
#include "display/CdMatPush.h"

namespace Halvern::Tarvo::Db::Sheet {

constexpr int kRootSlot = 4;  // the drawing root bin's slot

// Runs f, an operation's body; what it throws is logged under op (1).
template <class F>
int Guard(const char* op, F f) {
  try {
    return f();
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Runs f in the root bin and puts the previous slot back; 1 when there is
// no document to switch.
template <class F>
int InRoot(const char* op, F f) {
  return Guard(op, [&] {
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0) return 1;
    return f();
  });
}

// An object's matrix object on the display's stack for the scope (none
// for an index below 1).
struct MatScope {
  bool pushed;
  explicit MatScope(int mat) : pushed(mat >= 1 && CdMatPushMat(mat) == 0) {}
  ~MatScope() {
    if (pushed) CdPopMat();
  }
  MatScope(const MatScope&) = delete;
  MatScope& operator=(const MatScope&) = delete;
};

}  // namespace Halvern::Tarvo::Db::Sheet
