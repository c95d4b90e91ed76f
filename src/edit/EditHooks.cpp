// Installs, when the library is loaded, the editing operations that the
// table core and the handles call back into (common/DbCallbacks.h): the
// profile loop of a table loop and the deletion of a face.
#include "common/DbCallbacks.h"
#include "edit/EntDel.h"
#include "edit/LoopProf.h"

namespace {

int LpToPrfLp(JsApplTopTable* tt, int loop, void* prf) { return JkTTLpToPrfLp(tt, loop, static_cast<JsPrfLoop*>(prf)); }

const bool kInstalled = [] {
  JgTtUpCalls.lpToPrfLp = LpToPrfLp;
  JgTtUpCalls.faceDel = JkFaceDel;
  return true;
}();

}  // namespace
