// The component render mode and display attribute override read along a
// pick path, with the render switches they apply kept for their reset.
#include "display/CdPickPathDisp.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "access/CdAsmCtx.h"
#include "access/CdObjAttr.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "access/JsObjGenAt.h"
#include "common/JsAttr.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttrSet.h"
#include "display/DisplayHooks.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/JsPickPath.h"
#include "settings/DbPartDispSettings.h"

namespace {

constexpr int kSavedNone = -1;
constexpr int kSurfMaskOverrides = 0x7;  // the three override bits of a surface mask

int gSavedCompRender = kSavedNone;  // JgCdCompRender before the mode was applied
int gSavedStyle = kSavedNone;       // the display's render style before it

// The bins of levels 1 and 2 (by name) and the active level, put back on
// every way out.
class LevelsKeep {
 public:
  LevelsKeep() {
    if (!JgOm) return;
    doc_ = JgOm;
    if (doc_->bins[1]) bin1_ = doc_->bins[1]->name;
    if (doc_->bins[2]) bin2_ = doc_->bins[2]->name;
    slot_ = doc_->activeSlot;
  }
  ~LevelsKeep() {
    if (!doc_ || JgOm != doc_) return;
    if (!bin1_.empty()) OmBinSetTarget(bin1_.c_str(), 1, 0);
    if (!bin2_.empty()) OmBinSetTarget(bin2_.c_str(), 2, 0);
    OmBinSetActive(slot_);
    JgOmActiveVBOFile = -1;
  }
  LevelsKeep(const LevelsKeep&) = delete;
  LevelsKeep& operator=(const LevelsKeep&) = delete;

 private:
  JsObjDoc* doc_ = nullptr;  // the document then (null: nothing to put back)
  std::string bin1_;         // name of the bin of level 1, "" none
  std::string bin2_;         // name of the bin of level 2, "" none
  int slot_ = 0;             // the active level then
};

bool Usable(int count, const int* words) {
  return count >= 2 && words && count <= kJsPickPathMax && words[0] != kCdPathGlobalMat;
}

// Each component of the path in turn (the words before it activated),
// until visit answers true. True when it did.
template <class Visit>
bool EachComp(int count, const int* words, Visit visit) {
  for (int k = 1; k < count; ++k) {
    if (CdPickPathAct(k, words) != 0 || !JgOm || !JgOm->activeBin) return false;
    if (OmBinObjClassIdx(JgOm->activeBin, words[k]) != kCdClsComp) continue;
    JsObjHandle h{words[k], nullptr, 0};
    if (visit(&h)) return true;
  }
  return false;
}

// The target's own path, then the given one.
template <class Visit>
bool AlongPath(int count, const int* words, Visit visit) {
  if (JgTargObj && JgTargObj->pathCount >= 2 && JgTargObj->pathCount <= kJsPickPathMax &&
      EachComp(JgTargObj->pathCount, JgTargObj->path, visit))
    return true;
  return EachComp(count, words, visit);
}

int StyleFor(int mode) {
  switch (mode) {
    case 1: return 4;
    case 3: return 5;
    case 4: return 6;
    default: return 1;
  }
}

}  // namespace

int CdPickPathDispModeSet(int apply, int count, const int* words) {
  try {
    if (JgCdCompRender != 0 || !Usable(count, words)) return 0;
    int mode = 0;
    {
      LevelsKeep keep;
      if (JgCdPickPathCalls.compGetRender) {
        AlongPath(count, words, [&](JsObjHandle* h) {
          int m = 0;
          if (JgCdPickPathCalls.compGetRender(h, &m) != 0 || m == 0) return false;
          mode = m;
          return true;
        });
      }
    }
    if (apply && mode != 0) {
      YeDispPubVars* pv = YeDispPubVars::get(nullptr);
      gSavedCompRender = JgCdCompRender;
      JgCdCompRender = mode;
      if (pv) {
        gSavedStyle = pv->renderStyle;
        pv->renderStyle = StyleFor(mode);
      }
    }
    return mode;
  } catch (...) {
    DbErrCaught("CdPickPathDispModeSet");
    return 0;
  }
}

int CdPickPathDispModeReset() {
  if (gSavedCompRender != kSavedNone) JgCdCompRender = gSavedCompRender;
  gSavedCompRender = kSavedNone;
  if (gSavedStyle != kSavedNone) {
    if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) pv->renderStyle = gSavedStyle;
  }
  gSavedStyle = kSavedNone;
  return 0;
}

int CdPickPathEnter(int count, const int* words) {
  try {
    if (!Usable(count, words)) return 0;
    JsSurfAt found{};
    bool over = false;
    {
      LevelsKeep keep;
      JK::AssyCtx::JkAssemCtxFork fork;
      over = AlongPath(count, words, [&](JsObjHandle* h) {
        JsObjGenAt at{};
        at.dir = kJsObjGenAtRead;
        if (CdObjGenAt(h, 0, &at) != 0 || !at.validSurf || (at.surfMask & kSurfMaskOverrides) == 0) return false;
        static_assert(sizeof at.surf + sizeof at.surfByte == sizeof found, "the surface block is a surface attribute");
        auto* out = reinterpret_cast<uint8_t*>(&found);
        std::memcpy(out, at.surf, sizeof at.surf);
        out[sizeof at.surf] = at.surfByte;
        return true;
      });
    }
    if (!over) return 0;
    CdDispAttrSet(&found);
    return 1;
  } catch (...) {
    DbErrCaught("CdPickPathEnter");
    return 0;
  }
}
