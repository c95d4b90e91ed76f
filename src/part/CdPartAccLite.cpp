// The activation of a part's lights: the display's light slots switched
// off, the lights of the part (and of its components) counted into the
// display settings, then the eye light, the display lights and the default
// light set again.
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "display/CdDispState.h"
#include "display/CdLite.h"
#include "om/OmBin.h"
#include "om/OmMethods.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartTrav.h"
#include "assembly/CdAnim.h"

using namespace Halvern::Tarvo::Db::PartState;

namespace {

// Without a part: the active target when its lights are out of date; 0 in
// *part's index when there is nothing to do.
int FromTarget(JsObjHandle* part) {
  *part = JsObjHandle{-1, nullptr, 0};
  OmBinSetActive(kCdTargSlot);  // the target's bin stays current
  if (CdTargIdx() < 1) return 0;
  JsObjHandle t{CdTargIdx(), nullptr, 0};
  if (CdTargIsAnim()) {
    return CdAnimLiteAct(&t) != 0 ? 1 : 0;
  }
  const JsCdPart* r = CdTargIsPart() ? RecQuiet(ActiveBin(), &t) : nullptr;
  if (!r || r->setting179 == 0 || r->timeModified <= r->rsv1124) return 0;
  *part = t;
  return 0;
}

}  // namespace

int CdPartLiteAct(JsObjHandle* given) {
  try {
    JsObjHandle part = given ? *given : JsObjHandle{-1, nullptr, 0};
    if (!given) {
      if (int st = FromTarget(&part)) return st;
      if (part.idx < 1) return 0;
    }
    Loaded l;
    if (!RecErr(ActiveBin(), &part) || Load(&part, &l, true) != 0) return 1;
    CdLiteSlotsOff();
    JgLiteAmbIdx = -1;
    JgLiteEyeIdx = -1;
    int count = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&count);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdLiteLog);
    if (CdPartLiteGrpMsg(&part, &m) != 0) return 1;
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    if (pv) pv->nLights = count;
    if (l.p->setting179) {
      if (CdPartTravComp(&part, &m) != 0) return 1;
      if (pv) pv->nLights = count;
      // The stamp is kept even when the change mark fails.
      CdDocPartTouch(JgOm, ActiveBin(), 1, &part);
      if (JsCdPart* r = RecQuiet(ActiveBin(), &part)) r->rsv1124 = JkTime();
    }
    // The display library's eye light and reset answer nothing to act on.
    diUpdEyeLite();
    diResetLites();
    return CdLiteDefault() != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPartLiteAct");
  }
}
