// Installs, when the library is loaded, the table-check operations that the
// lower topology folders call back into (common/DbCallbacks.h): the older
// loop direction probing that loop directions of older documents follow.
#include "common/DbCallbacks.h"
#include "ttcheck/TtChkLoops.h"

namespace {

const bool kInstalled = [] {
  JgTtUpCalls.loopDirOld = LoopGetLpDirDEPRECATED2300;
  return true;
}();

}  // namespace
