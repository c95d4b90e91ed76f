// The wire attribute in force: colour codes turned into the display's
// colour with the override, layer, highlight, contrast and inactive-entity
// rules; the wire override stack; shaded-edge and behind-the-eye lines.
#include "display/CdSetWireAt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdColorAdjust.h"
#include "display/CdDispAttr.h"
#include "display/CdDispAttrSet.h"
#include "display/CdDispNest.h"
#include "display/CdDispRndr.h"
#include "display/CdDispRndrInt.h"
#include "display/CdDispVisible.h"
#include "pick/CdLayer.h"
#include "pick/CdPickState.h"
#include "settings/CdClr.h"

using namespace Halvern::Tarvo::Db;

int (*CdSetWireAt)(const JsWireAt* at, int layer) = CdSetWireAt_Xor;

namespace {
constexpr int kDrawKindWireframe = 5;
constexpr int kHiliteWidthBelow = 3;
constexpr int kPlainCodes = 21;  // codes below index the palette directly
constexpr double kBehind = 1e-12;

// An override: the attribute's four bytes and what of them applies.
struct Override {
  JsWireAt at;
  int kind;  // 0 all, 1 the colour, 2 and 3 the width
};
std::vector<Override> gOverrides;

// The colour of a code: below 21 its palette entry; from 21 up the status
// colour while constraint-status colours are shown (JgC2ColorCode) and the
// code's status is, else the base colour.
DiColor Decoded(uint8_t code, uint8_t status, uint8_t base) {
  const bool statusShown = status != 0 && JgC2ColorCode != 0 && CdClrStatusLookup(code) != 0;
  return JgColorEnv.color[statusShown ? status : base];
}

// Decoded by the display's colour table (the wire attribute of a code).
DiColor CodeColor(uint8_t code) {
  if (code < kPlainCodes) return JgColorEnv.color[code];
  uint8_t status = 0;
  uint8_t base = code;
  diDecodeClr2in1(code, &status, &base);
  return Decoded(code, status, base);
}

// Decoded by the status-colour rule of the colour tables (an override's
// code over an RGB attribute).
DiColor StatusCodeColor(uint8_t code) {
  if (code < kPlainCodes) return JgColorEnv.color[code];
  uint8_t colour = 0, base = 0;
  CdClrDecode(&colour, &base, code);
  return Decoded(code, colour, base);
}

uint32_t Rgb(const DiColor& c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16; }

void Adjust(const DiColor& ref, DiColor* c) { CdColorAdjust(Rgb(ref), &c->r, &c->g, &c->b); }

// The highlight colour of the level or kind in force.
DiColor HiliteColor() {
  DiColor c{};
  diHiliteColorWire(&c);
  return c;
}

int Hand(const YeDispPubVars* v, DiColor c, uint8_t style, uint8_t width) {
  if (JgCdDrawInActEnt) c = DiColor{JgCdFreezeColor[0], JgCdFreezeColor[1], JgCdFreezeColor[2]};
  JgActiveWireAt.flag = 0;
  JgActiveWireAt.rgb[0] = c.r;
  JgActiveWireAt.rgb[1] = c.g;
  JgActiveWireAt.rgb[2] = c.b;
  JgActiveWireAt.style = style;
  JgActiveWireAt.width = width;
  return v->fn.wireAt ? v->fn.wireAt(&JgActiveWireAt) : 0;
}
}  // namespace

int CdSetWireAt_Xor(const JsWireAt* in, int layer) {
  try {
    if (!in) return DbErrLog(kDbErrNullArg, "CdSetWireAt_Xor");
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!v || v->drawKind == kDrawKindWireframe) return 0;
    if (in->color == 0 && gOverrides.empty()) return 0;
    JsWireAt at = CdDispLockCountNow() > 0 ? JgCdConAt : *in;
    JgActiveWireAt.flag = 0;
    if (!gOverrides.empty()) {
      const Override& top = gOverrides.back();
      if (top.kind == 0) {
        at = top.at;
      } else if (top.kind == 1) {
        at.color = top.at.color;
      } else if (top.kind == 2 || top.kind == 3) {
        at.width = top.at.width;
      }
    }
    const bool hilite = CdDispDrawsHighlighted();
    CdLayerWireAtGet(nullptr, layer, &at.color, &at.lineType, &at.width);
    const DiColor own = CodeColor(at.color);
    const DiColor back = v->sheetRedraw ? JgColorEnv.sheetBack : JgColorEnv.modelBack[0];
    DiColor c = own;
    uint8_t width = at.width;
    if (hilite) {
      if (v->thickHilite == 1 && !v->keepWidth) width = 1;
      c = HiliteColor();
      Adjust(own, &c);
      Adjust(back, &c);
      if (width < kHiliteWidthBelow) ++width;
    } else if (v->echoOnly) {
      Adjust(back, &c);
    }
    return Hand(v, c, at.lineType, width);
  } catch (...) {
    return DbErrCaught("CdSetWireAt_Xor");
  }
}

int CdSetWireAt_RGB(const unsigned char rgbAt[5]) {
  try {
    if (!rgbAt) {
      DbErrLog(kDbErrNullArg, "CdSetWireAt_RGB");
      return 0;
    }
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    // A copy: the caller's five bytes are never written.
    unsigned char at[5];
    std::memcpy(at, rgbAt, sizeof at);
    const Override* top = gOverrides.empty() ? nullptr : &gOverrides.back();
    if (top) {
      at[3] = top->at.lineType;
      at[4] = top->at.width;
    }
    const bool hilite = CdDispDrawsHighlighted();
    DiColor c{at[0], at[1], at[2]};
    uint8_t style = at[3], width = at[4];
    if (hilite) {
      c = HiliteColor();
      style = rgbAt[3];
      width = std::max<uint8_t>(rgbAt[4], kHiliteWidthBelow);
    } else if (top && top->at.color != 0) {
      c = StatusCodeColor(top->at.color);
    }
    Hand(v, c, style, width);
    return hilite ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdSetWireAt_RGB");
    return 0;
  }
}

int CdWireAtOverride(const JsWireAt* at, int kind) {
  try {
    if (at) {
      if (gOverrides.empty()) JgCdHiAt[0].flag = 1;
      gOverrides.push_back(Override{*at, kind});
      const DiColor c = JgColorEnv.color[at->color];
      const DiWireAttr rec{0, {c.r, c.g, c.b}, at->lineType, at->width};
      diOrWireAt(&rec, kind);
      return 0;
    }
    diOrWireAt(nullptr, kind);
    if (!gOverrides.empty()) gOverrides.pop_back();
    if (gOverrides.empty()) JgCdHiAt[0].flag = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("CdWireAtOverride");
  }
}

int CdWireAtOverrideCount() { return static_cast<int>(gOverrides.size()); }

int CdShadeEdgeAt(JsWireAt* at) {
  if (!at) {
    DbErrLog(kDbErrNullArg, "CdShadeEdgeAt");
    return 0;
  }
  const YeDispPubVars* v = YeDispPubVars::get(nullptr);
  const int edgeMode = v->dynSection.edgeMode;
  const bool applies = JgShadeEdgeDisp || (DynSection::isEnabled() && (edgeMode == 1 || edgeMode == 3)) ||
                       CdDispRndrIs(3) || v->edgeSwitch;
  if (!applies) return 0;
  const uint8_t code = static_cast<uint8_t>(JgShEdgColor & 0xFF);
  if (code != 0) at->color = code;
  at->width = JgEdgeThickness;
  return 1;
}

int CdDispPntsBehindNotify(int count, const double pts[6]) {
  try {
    if (!pts || count < 1 || count > 2) {
      DbErrLog(kDbErrBadArg, "CdDispPntsBehindNotify");
      return 0;
    }
    const double origin[3] = {0, 0, 0};
    double o[3] = {};
    if (diObjToDev3(origin, o) != 0) return 0;
    for (int i = 0; i < count; ++i) {
      double d[3] = {};
      if (diObjToDev3(pts + 3 * i, d) != 0) return 0;
      if (!(o[2] - d[2] > kBehind)) return 0;
    }
    if (JgActiveWireAt.style == 1) return 0;
    DiWireAttr a = JgActiveWireAt;
    a.style = 1;
    const YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (v->fn.wireAt) v->fn.wireAt(&a);
    return 1;
  } catch (...) {
    DbErrCaught("CdDispPntsBehindNotify");
    return 0;
  }
}
