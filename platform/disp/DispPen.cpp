// The line pen in force: read whole, set whole, or its colour number and
// width one at a time.
#include "disp/DispPen.h"

#include <algorithm>
#include <cmath>

#include "disp/DispGlobals.h"
#include "disp/DispInt.h"

int diGetLineAttr(DiWireAttr* out) {
  if (!out) return DiErrLog(kDispErrNullArg, "diGetLineAttr");
  const GlRecState* s = GlRecStateGet();
  *out = {s->flag, {s->rgb[0], s->rgb[1], s->rgb[2]}, s->lineStyle, s->lineWidth};
  return 0;
}

int diSetLineAttr(const DiWireAttr* at) {
  if (!at) {
    DiErrLog(kDispErrNullArg, "diSetLineAttr");
    return Rec("diSetLineAttr").done(1);
  }
  DiApplyWireAt(*at);
  return Rec("diSetLineAttr").i(at->flag).i(at->rgb[0]).i(at->rgb[1]).i(at->rgb[2]).i(at->style).i(at->width).done(0);
}

int diSetLineColor(int colour) {
  if (colour < 0 || colour > 255) {
    DiErrLog(kDispErrRange, "diSetLineColor", colour, 255);
    return Rec("diSetLineColor").i(colour).done(1);
  }
  DiWireAttr at{};
  diGetLineAttr(&at);
  const DiColor& c = JgColorEnv.color[colour];
  at.rgb[0] = c.r;
  at.rgb[1] = c.g;
  at.rgb[2] = c.b;
  DiApplyWireAt(at);
  // Entries of the palette may share a colour: the number asked for is the
  // one in force.
  GlRecStateGet()->colorIndex = colour;
  return Rec("diSetLineColor").i(colour).done(0);
}

int diSetLineWidth(double width) {
  if (!std::isfinite(width)) {
    DiErrLog(kDispErrNotFinite, "diSetLineWidth");
    return Rec("diSetLineWidth").r(width).done(1);
  }
  if (width < 0.0) {
    DiErrLog(kDispErrRange, "diSetLineWidth", static_cast<int>(std::floor(std::max(width, -1e9))), 255);
    return Rec("diSetLineWidth").r(width).done(1);
  }
  DiWireAttr at{};
  diGetLineAttr(&at);
  const double r = std::floor(width + 0.5);
  at.width = r >= 255.0 ? 255 : static_cast<uint8_t>(r);
  DiApplyWireAt(at);
  return Rec("diSetLineWidth").r(width).done(0);
}
