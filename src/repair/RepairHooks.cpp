// Installs, when the library is loaded, the repairs that the table core calls
// back into (common/DbCallbacks.h): the curve of a degenerate edge, edge
// healing and the shared vertices of two faces.
#include "common/DbCallbacks.h"
#include "repair/EdgDegen.h"
#include "core/JkMem.h"
#include "repair/EdgHeal.h"
#include "repair/FacsShdVtxs.h"

namespace {

int EdgHealHook(double limit, JsApplTopTable* tt, int edge, int nSamples, int* healed, int* nChanged, void** changed) {
  JsXRef2* refs = nullptr;
  const int st = JkEdgHeal(limit, tt, edge, nSamples, healed, nChanged, &refs);
  if (changed) {
    *changed = refs;
  } else {
    JkMemFree(&refs);
  }
  return st;
}

const bool kInstalled = [] {
  JgTtUpCalls.edgMkDegenCv = JkEdgMkDegenCv;
  JgTtUpCalls.edgHeal = EdgHealHook;
  JgTtUpCalls.facsGtShdVtxs = JkFacsGtShdVtxs;
  return true;
}();

}  // namespace
