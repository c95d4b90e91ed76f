// The part's display decisions: which render modes the current pass draws,
// whether a part is skipped as unseen, and the filters of the part's
// display walks.
#include <algorithm>
#include <initializer_list>

#include "access/CdObjLimits.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "disp/DispPass.h"
#include "disp/DispVisible.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "part/CdPartDisp.h"
#include "settings/YeDbVars.h"

namespace {

// The x minimum of a limits box that was never made.
constexpr double kNoBoxMin = 1e19;
constexpr int kBoxDim = 6;

bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The target is a 2D or 3D sketch whose component path (two entries or
// more) holds the part.
bool OnEditedSketchPath(int part) {
  const JsTargObj* t = JgTargObj;
  if (!t || (t->cls != kCdClsSketch && t->cls != kCdClsSketch3)) return false;
  if (t->pathCount < 2 || t->pathCount > kJsPickPathMax) return false;
  for (int i = 0; i < t->pathCount; ++i)
    if (t->path[i] == part) return true;
  return false;
}

int Skip(JsObjHandle* part, JsObjHandle* limObj) {
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  if (!bin || OmBinObjCheck(bin, part, kCdClsPart) != 0) return 0;
  if (JgDispPassVars.skipMode == kDiSkipModeNone) return 0;
  double box[kBoxDim];
  JsObjHandle lim = limObj ? *limObj : *part;
  if (CdObjInqLim(&lim, kCdLimModeDisplay, box) != 0) return 0;
  if (box[0] >= kNoBoxMin) return kCdPartDispNoBox;
  const float mn[3] = {static_cast<float>(box[0]), static_cast<float>(box[2]), static_cast<float>(box[4])};
  const float mx[3] = {static_cast<float>(box[1]), static_cast<float>(box[3]), static_cast<float>(box[5])};
  int answer = diBoxCheck(mn, mx);
  if (answer == 0 && JgDispPassVars.offScreenSkip && !JgDispPassVars.skipHold) {
    double sphere[4];
    if (diDispGetSphere(box, sphere) == 0) {
      const float s[4] = {static_cast<float>(sphere[0]), static_cast<float>(sphere[1]), static_cast<float>(sphere[2]),
                          static_cast<float>(sphere[3])};
      const float b[kBoxDim] = {mn[0], mn[1], mn[2], mx[0], mx[1], mx[2]};  // the display's order: the two corners
      answer = diDispSkipOffScreen(s, b);
    }
  }
  if (answer != 0 && OnEditedSketchPath(part->idx)) return 0;
  return answer;
}

}  // namespace

int CdPartDispPass() {
  DiPassVars& v = JgDispPassVars;
  if (!v.passSwitch) return 0;
  int pass = v.pass;
  if (pass == 0) {
    try {
      pass = YeDbPubVars::get(nullptr).dispMode;
    } catch (...) {
      DbErrCaught("CdPartDispPass");  // no document mode: nothing is drawn
      return 0;
    }
  }
  const int mode = v.renderMode;
  switch (pass) {
    case 1: return OneOf(mode, {1, 2, 3, 4, 12, 13, 14, 16}) ? 1 : 0;
    case 2:
    case 4: return OneOf(mode, {12, 13}) ? 1 : 0;
    case 9: v.analysisMark = 1; return OneOf(mode, {1, 12, 13, 14}) ? 1 : 0;
    case 3: v.shadedMark = 1; return OneOf(mode, {1, 2, 3, 4}) ? 1 : 0;
    default: return 0;
  }
}

int CdPartDispSkip(JsObjHandle* part, JsObjHandle* limObj) {
  if (!part) return 0;
  try {
    return Skip(part, limObj);
  } catch (...) {
    DbErrCaught("CdPartDispSkip");
    return 0;
  }
}

int CdPartDispFilt(int index) {
  const int cls = JgOm ? OmBinObjClassIdx(JgOm->activeBin, index) : kOmNoClass;
  return OneOf(cls, {kCdClsShell, kCdClsBlock, kCdClsFace, kCdClsTriStrip}) ? 0 : 1;
}

int CdPartDispFiltNoBlk(int index) {
  const int cls = JgOm ? OmBinObjClassIdx(JgOm->activeBin, index) : kOmNoClass;
  return cls == kCdClsBlock ? 0 : 1;
}
