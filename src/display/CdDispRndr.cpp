// The render predicates over the document's base mode and the component and
// part render modes.
#include "display/CdDispRndr.h"

#include <cstdint>
#include <initializer_list>

#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "display/CdDispRndrInt.h"
#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "om/OmGlobals.h"
#include "settings/DbPartDispSettings.h"
#include "settings/YeDbVars.h"

// Decides which render mode applies to what is being drawn and compares it with the mode asked
// for. CdDispRndrIs settles on one mode out of the component, part and base modes, and
// CdDispRndrIsAct supplies the path test that lets the part mode count. The grouped predicates put
// their modes to CdDispRndrIs one by one and stop at the first match. The lock counter is separate
// state that none of the predicates reads.
int JgCdRndrOverride = 0;

namespace {
// Word 1 of the active document's public block: the base display mode (the
// global document's when the active one has no document behind it).
int BaseMode() { return YeDbPubVars::get(JgOm && JgOm->owner ? JgOm : nullptr).baseDispMode; }
}  // namespace

int CdDispRndrIs(int mode) {
  try {
    const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    const bool compRender = pv && pv->compRender;
    if (!compRender && !CdTargIsSheet()) return BaseMode() == mode ? 1 : 0;
    if (JgCdCompRender != 0) return JgCdCompRender == mode ? 1 : 0;
    // With no component mode set, part mode 3 and base mode 2, a matching path answers 1 for mode
    // 3 and 0 for mode 2.
    if (CdDispRndrIsAct()) return (JgCdPartRender != 0 ? JgCdPartRender : BaseMode()) == mode ? 1 : 0;
    return BaseMode() == mode ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdDispRndrIs");
    return 0;
  }
}

int CdDispRndrIsAct() {
  try {
    if (JgCdRndrOverride) return 1;
    const JsTargObj* targ = JgTargObj;
    const int n = JgCdCompRenderPpath.count;
    if (!targ || n < 1 || n > kJsPickPathMax || targ->pathCount < n) return 0;
    for (int i = n - 1; i >= 0; --i) {
      if (JgCdCompRenderPpath.ent[i] == targ->path[i]) continue;
      // A difference in the last entry ends the loop here, with the earlier entries not compared:
      // for {5, 9} against {5, 7} during an animation, the flag of 9 alone decides.
      if (i != n - 1 || JgActiveAnim == -1) return 0;
      uint8_t flag = 0;
      if (CdObjVarGetIdx(JgCdCompRenderPpath.ent[i], kCdObjVarCompRender, &flag) != 0) return 0;
      return flag;
    }
    return 1;
  } catch (...) {
    DbErrCaught("CdDispRndrIsAct");
    return 0;
  }
}

namespace {
constexpr int kAnalysisMode = 4;
int AnyOf(std::initializer_list<int> modes) {
  for (int m : modes)
    if (CdDispRndrIs(m)) return 1;
  return 0;
}
int gLockCount = 0;
}  // namespace

int CdDispRndrIsShade() { return AnyOf({2, 4, 3, 9}); }

int CdDispRndrIsAny() { return AnyOf({2, 4, 9}); }

int CdDispAnalzIs(int kind) {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || pv->analysisKind != kind) return 0;
  return !pv->compRender || CdDispRndrIs(kAnalysisMode) ? 1 : 0;
}

int Halvern::Tarvo::Db::CdDispLockCountNow() { return gLockCount; }

int CdDispLockCount(int n) {
  if (n < 0) {
    // A negative counter is frozen until the next flip: 2 becomes -2, raising or lowering leaves
    // -2, and another flip gives 2 again.
    gLockCount = -gLockCount;
  } else if (gLockCount >= 0) {
    if (n != 0) {
      ++gLockCount;
    } else if (gLockCount > 0) {
      --gLockCount;
    }
  }
  return gLockCount;
}
