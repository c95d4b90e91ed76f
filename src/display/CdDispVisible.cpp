// The skip, visibility and highlight rules of drawing and the wire
// highlight colour.
#include "display/CdDispVisible.h"

#include <algorithm>

#include "common/DbMsg.h"
#include "core/JsObjHandle.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdDispNest.h"
#include "display/CdDispState.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickState.h"

namespace {
constexpr int kHiFlagSelect = -1;  // highlight kinds that always show highlighted
constexpr int kHiFlagAdd = 10;
constexpr int kHiFlagPre = 50;  // pre-highlight
constexpr int kHiLevelMax = 2;  // the highlight table's last level

// Brings the stored byte and its signed value to the same number: 254 and -2 both give -2, and 255
// gives -1.
int Blank(int blank) { return static_cast<int8_t>(blank & 0xFF); }
}  // namespace

int diDispIsVisible(int blank) {
  const int b = Blank(blank);
  if (b >= 0) return 1;
  return b == kCdBlankEref && JgCdErefDisp != 0 ? 1 : 0;
}

int diDispSkip(int index, int blank) {
  if (!diDispIsVisible(blank)) return 1;
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  // The filter is tested first, so the pick list is searched only while the filter is on.
  if (v && v->skipFilter && CdPickListHasObj(index) != 0) return 1;
  return 0;
}

int diDispSkip(const JsObjHandle* object, int blank) {
  if (!object) {
    DbErrLog(kDbErrNullArg, "diDispSkip");
    return 0;
  }
  return diDispSkip(object->idx, blank);
}

int diDispIsHilite() {
  // These flags win over the nesting: with flag 10 the answer is 1 even inside a level whose kept
  // value is 0.
  if (JgCdActHighLightFlag == kHiFlagSelect || JgCdActHighLightFlag == kHiFlagAdd ||
      JgCdActHighLightFlag == kHiFlagPre) {
    return 1;
  }
  int count = 0, value = 0;
  CdDispNestGet(&count, &value);
  // Inside a nesting the active level is not looked at: kept value 0 with level 2 gives 0.
  if (count > 0) return value > 0 ? 1 : 0;
  return JgCdActHighLightLvl > 0 ? 1 : 0;
}

int diHiliteColorWire(DiColor* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "diHiliteColorWire");
  if (JgCdActHighLightFlag == kHiFlagPre) {
    *out = JgColorEnv.color[JgPreHiColor];
    return 0;
  }
  // Holding the level to the table keeps the index in range: level 5 takes entry 2 and level -1
  // takes entry 0.
  const DiWireAttr& a = JgCdHiAt[std::clamp(JgCdActHighLightLvl, 0, kHiLevelMax)];
  *out = DiColor{a.rgb[0], a.rgb[1], a.rgb[2]};
  return 0;
}
