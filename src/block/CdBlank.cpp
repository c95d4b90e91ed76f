// The blanking log, the blanking of an object on a hidden layer and the
// unblanking of one object on a utility request.
#include "block/CdBlank.h"

#include <cstdint>

#include "access/CdObjAttr.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "display/CdDraw.h"
#include "pick/CdLayer.h"

// Holds the switches that blank requests share and the two single-object operations on an object's
// display mode. The layer check blanks only when the object carries a layer and the lookup
// succeeds and reports it hidden, so a failed lookup leaves the object shown. The utility request
// goes the other way and draws the object once its mode is set.
int JgCdBlankLog = 1;
int JgCdPlayAuto = 0;
int JgPointThinKeep = 0;
int JgTravFaceIsoOnly = 0;
int JgNoUnblank = 0;
int JgAsmVisChanged = 0;

namespace {

constexpr int kLayerRead = 0;  // CdLayerFrozenVisible: read the table entry
constexpr int kHiddenBelow = -2;

}  // namespace

int CdBlankLog(int state, int* previous) {
  if (previous) *previous = JgCdBlankLog;
  JgCdBlankLog = state;
  return 0;
}

int CdBlankIfLayerOff(JsObjHandle* obj, int* blanked) {
  if (!obj || !blanked) return DbErrLog(kDbErrNullArg, "CdBlankIfLayerOff");
  try {
    *blanked = 0;
    JsObjGenAt at{};
    at.dir = kJsObjGenAtRead;
    if (CdObjGenAt(obj, 0, &at) != 0) return 1;
    if (!at.validLayer) return 0;
    int visible = 1;
    if (CdLayerFrozenVisible(at.layer, kLayerRead, nullptr, &visible) != 0 || visible != 0) return 0;
    if (CdObjSetMode(obj, static_cast<uint8_t>(kCdBlankModeBlanked)) != 0) return 1;
    *blanked = 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlankIfLayerOff");
  }
}

int CdBlankUtil(JsObjHandle* obj, int force, int* changed) {
  if (!obj || !changed) return DbErrLog(kDbErrNullArg, "CdBlankUtil");
  try {
    if (!force) {
      // The switch selects the test: while it is set only variable 75 holds an object back, and a
      // failed read counts as not kept.
      if (JgNoUnblank) {
        int32_t keep = 0;
        if (CdObjVarGet(obj, kCdBlankVarKeep, &keep) == 0 && keep != 0) return 0;
      } else {
        uint8_t mode = 0;
        if (CdObjGetMode(obj, &mode) != 0) return 1;
        // The byte needs its sign back: 253 reads as -3 and stays hidden, 254 as -2 and is shown.
        if (static_cast<int8_t>(mode) < kHiddenBelow) return 0;
      }
    }
    if (CdObjSetMode(obj, static_cast<uint8_t>(kCdBlankModeShown)) != 0) return 1;
    *changed = 1;
    CdDraw(obj);
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlankUtil");
  }
}
