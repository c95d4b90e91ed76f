// The face-attribute override stack and the display face attribute of a
// surface attribute.
#include "display/CdDispAttrSet.h"

#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdDispNest.h"
#include "display/CdDispRndr.h"
#include "display/CdDispRndrInt.h"
#include "settings/DbPartDispSettings.h"

using namespace Halvern::Tarvo::Db;

int JgCdDrawInActEnt = 0;
JsSurfAt JgCdTransShellSurfAt = {};
int JgCdTransShellSurfAtSet = 0;

namespace {

constexpr int kRenderTransShell = 9;

// The overrides pushed, the last in force; one entry per open level, with
// whether that level pushed (a level opened under the lock did not).
struct Level {
  JsSurfAt at;
  bool pushed;
};
std::vector<Level> gLevels;

// Levels the display no longer counts (its record was reset) are gone.
void Sync(const YeDispPubVars* v) {
  const size_t open = v->attrNest > 0 ? static_cast<size_t>(v->attrNest) : 0;
  if (gLevels.size() > open) gLevels.resize(open);
}

const JsSurfAt* InForce() {
  for (auto it = gLevels.rbegin(); it != gLevels.rend(); ++it) {
    if (it->pushed) return &it->at;
  }
  return nullptr;
}

// The 22 bytes of a surface attribute by position (49-byte record: bytes
// 32 to 39 the property bytes, 40 to 42 front, 43 to 45 back, 46 to 48 the
// third colour).
DiFaceAttr Fill(const JsSurfAt& s, bool overridden, uint8_t trans) {
  DiFaceAttr a{};
  uint8_t* b = a.bytes;
  b[2] = 1;
  b[4] = (JgCdActOpenShellFlag || JgCdTransShell) ? 1 : 0;
  b[5] = s.prop[2];
  b[6] = trans;
  b[7] = s.prop[4];
  std::memcpy(b + 8, s.prop + 5, 3);
  std::memcpy(b + 11, s.prop, 2);
  std::memcpy(b + 13, s.front, 3);
  if (overridden) {
    std::memcpy(b + 16, s.back, 3);
  } else if (JgVUseFrontColor) {
    std::memcpy(b + 16, s.front, 3);
  } else {
    b[16] = JgVBackColor.r;
    b[17] = JgVBackColor.g;
    b[18] = JgVBackColor.b;
  }
  std::memcpy(b + 19, s.third, 3);
  return a;
}

}  // namespace

int CdDispAtFromObj(const JsSurfAt* at, int* transparent) {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    Sync(v);
    const JsSurfAt* over = v->attrNest > 0 ? InForce() : nullptr;
    const JsSurfAt* src = over ? over : at;
    if (!src) {
      if (transparent) *transparent = 0;
      return 0;
    }
    const uint8_t trans = CdDispRndrIs(kRenderTransShell) ? JgCdTransShellSurfAt.prop[3] : src->prop[3];
    DiFaceAttr rec = Fill(*src, over != nullptr, trans);
    const bool hilite = CdDispDrawsHighlighted();
    if (hilite) diHiliteColorFace(&rec);
    if (JgCdDrawInActEnt) {
      const DiFaceAttr frozen = Fill(JgCdFreezeSurfAt, false, JgCdFreezeSurfAt.prop[3]);
      std::memcpy(rec.bytes + 5, frozen.bytes + 5, 8);
      if (v->inactiveFace) std::memcpy(rec.bytes + 13, frozen.bytes + 13, 9);
      if (v->fastEcho) diFastEchoSetFaceAt(&rec);
    }
    if (rec.bytes[6] != 0) JgCdTransShell = 1;
    if (v->fn.faceAt) v->fn.faceAt(&rec);
    if (transparent) *transparent = rec.bytes[6] != 0;
    return hilite ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdDispAtFromObj");
    return 0;
  }
}

int CdDispAttrSet(const JsSurfAt* at) {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    Sync(v);
    if (!at) {
      if (v->attrNest < 1) return 0;
      --v->attrNest;
      if (!gLevels.empty()) gLevels.pop_back();
      return 0;
    }
    int trans = 0;
    CdDispAtFromObj(at, &trans);
    if (v->attrNest > 0 && v->attrLock) {
      gLevels.push_back(Level{*at, false});
      ++v->attrNest;
      return 0;
    }
    const JsSurfAt& cur = (JgCdDrawInActEnt && v->inactiveFace) ? JgCdFreezeSurfAt : *at;
    gLevels.push_back(Level{cur, true});
    v->curTrans = cur.prop[3];
    v->curColor = DiColor{cur.front[0], cur.front[1], cur.front[2]};
    ++v->attrNest;
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispAttrSet");
  }
}

int CdDispStateFlagGet() { return YeDispPubVars::get(nullptr)->attrNest; }
