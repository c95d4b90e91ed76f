// Installs, when the library is loaded, the shell copies that the table core
// calls back into (common/DbCallbacks.h): the shape copy, the shell copy and
// the clearing of their marks.
#include "common/DbCallbacks.h"
#include "sew/ShlCopy.h"

namespace {

const bool kInstalled = [] {
  JgTtUpCalls.shpCpy = JkShpCpy;
  JgTtUpCalls.shlCpy = ShlCpy;
  JgTtUpCalls.cleanAppData = CleanAppData;
  return true;
}();

}  // namespace
