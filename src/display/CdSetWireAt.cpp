// The wire attribute in force: colour codes turned into the display's
// colour, with the highlight rule.
#include "display/CdSetWireAt.h"

#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"

int (*CdSetWireAt)(const JsWireAt* at, int layer) = CdSetWireAt_Xor;

namespace {

constexpr int kDrawKindWireframe = 5;
constexpr int kHiliteWidthBelow = 3;

DiColor CodeColor(uint8_t code) {
  uint8_t status = 0;
  uint8_t base = code;
  diDecodeClr2in1(code, &status, &base);
  return JgColorEnv.color[status != 0 ? status : base];
}

}  // namespace

int CdSetWireAt_Xor(const JsWireAt* at, int) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdSetWireAt_Xor");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || pv->drawKind == kDrawKindWireframe || at->color == 0) return 0;
  DiColor c = CodeColor(at->color);
  uint8_t width = at->width;
  if (!pv->colorPick && diDispIsHilite()) {
    diHiliteColorWire(&c);
    if (width < kHiliteWidthBelow) ++width;
  }
  JgActiveWireAt.flag = 0;
  JgActiveWireAt.rgb[0] = c.r;
  JgActiveWireAt.rgb[1] = c.g;
  JgActiveWireAt.rgb[2] = c.b;
  JgActiveWireAt.style = at->lineType;
  JgActiveWireAt.width = width;
  return pv->fn.wireAt ? pv->fn.wireAt(&JgActiveWireAt) : 0;
}
