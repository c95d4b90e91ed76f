// The coordinate axes and their labels: the corner triad, the view-scale
// label and a sketch frame's origin label.
#include "display/CdDispAxes.h"

#include <cstdio>
#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispGlyph.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "display/CdDispCorner.h"
#include "display/CdDispState.h"
#include "display/CdGlyphInt.h"
#include "settings/CdUnit.h"
#include "settings/YeDbVars.h"

using namespace Halvern::Tarvo::Db::Glyph;

namespace {

// Draws labelled coordinate axes, with the display's draw phase deciding the form: arrows in one
// phase, text labels in the others. The triad, the general axes call and the default sketch label
// pick an origin, frame kind and scale and share one routine. The sketch label can use that
// routine too, or draw segments that can be hit by a pick, while the scale label places only text.
// The entry points turn exceptions into an error answer.
constexpr int kPhaseEdges = 2;
constexpr int kPhaseArrows = 3;
constexpr int kDrawKindLabels = 1;
constexpr int kCtxSketch = 7, kCtxSketch2 = 17;
constexpr int kLabelInset = 4;  // pixels from the viewport's lower-left corner
const char* const kAxisName[3] = {"X", "Y", "Z"};

bool Shown(const YeDispPubVars* v) { return v->drawKind != kDrawKindNone && !JgPrintActive; }

bool TriadShown(const YeDispPubVars* v) { return JgVisualEnv.showTriad && Shown(v) && !v->edgeSwitch; }

int Axes(YeDispPubVars* v, int frameKind, int withZ, float scale, const double origin[3]) {
  // A local frame is in use from index 1 upwards; index 0 or less means the identity frame.
  const bool local = JgLocalCoordIdx >= 1;
  JsMat3 frame{};
  frame.ident = 1;
  for (int k = 0; k < 3; ++k) frame.m[k][k] = 1;
  // Only kind 0 follows the local matrix. Kind 1 keeps the identity directions and shows the local
  // frame through its colours alone.
  if (local && frameKind == 0) frame = JgLocalCoordMat;
  const double len = diTriadSize() * scale;
  // Labels are offset by a share of the view size, so they keep their place on screen while
  // zooming. With a frame scale of 0.1 and a view size of 200 the offset is 0.11 * 200 = 22.
  const double gap = (JgCdFrameScale + kCdAxisLabelGap) * ViewSize(v);
  int st = 0;
  for (int k = 0; k < (withZ ? 3 : 2); ++k) {
    double dir[3];
    // Axis k is column k of the matrix, hence m[r][k]; in the identity case k = 1 gives (0, 1, 0).
    for (int r = 0; r < 3; ++r) dir[r] = frame.ident ? (r == k ? 1.0 : 0.0) : frame.m[r][k];
    DiColor c{};
    if (frameKind == 1 && local) {
      c = {kCdAxisColors[k][0], kCdAxisColors[k][1], kCdAxisColors[k][2]};
    } else {
      diDirColor(dir, nullptr, &c);
    }
    const uint8_t rgb[3] = {c.r, c.g, c.b};
    if (v->drawPhase == kPhaseArrows) {
      DiArrowRec a{};
      a.flags = PickFlag(v);
      std::memcpy(a.rgb, rgb, 3);
      a.one = 1;
      a.size = static_cast<float>(len * 0.2);
      double tip[3];
      for (int r = 0; r < 3; ++r) tip[r] = origin[r] + len * dir[r];
      ToFloat(origin, a.tail);
      ToFloat(tip, a.tip);
      // Answers are or-ed, so a failing axis does not stop the others and still shows in the
      // result. Without an arrow entry nothing is drawn and st stays as it was.
      if (v->fn.arrow) st |= v->fn.arrow(JgVBOID_Arrow_Standard, &a);
    } else {
      Pen(v, rgb, 0, 1);
      float at[3];
      for (int r = 0; r < 3; ++r) at[r] = static_cast<float>(origin[r] + gap * dir[r]);
      st |= diDrawSysText(at, kAxisName[k]);
    }
  }
  return st;
}

}  // namespace

int CdDispAxesDraw(int frameKind, int withZ, float scale, const double origin[3]) {
  try {
    if (!origin) return DbErrLog(kDbErrNullArg, "CdDispAxesDraw");
    return Axes(YeDispPubVars::get(nullptr), frameKind, withZ, scale, origin);
  } catch (...) {
    return DbErrCaught("CdDispAxesDraw");
  }
}

int CdDispTriadDraw(int withZ) {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!TriadShown(v)) return 0;
    double corner[3] = {};
    if (CdDispCornerPnt(corner) != 0) return 1;
    return Axes(v, 0, withZ, 1.0f, corner);
  } catch (...) {
    return DbErrCaught("CdDispTriadDraw");
  }
}

int CdDispScaleLabelDraw(int viewport) {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    // The fixed 12 also bounds the indexing of vports and views below, whatever JgCdVuMax holds.
    if (viewport < 0 || viewport >= JgCdVuMax || viewport >= 12) return 0;
    if (!CdTargIsGeom() || !TriadShown(v)) return 0;
    const DiViewRec& view = v->vports[viewport].view;
    const char* caption = YeDbPriVars::get(nullptr).views[viewport].caption;
    // A caption that fills its field may have no terminating zero, so its length is bounded here
    // and passed on as the precision of the format.
    const size_t n = strnlen(caption, sizeof YeDbPriVars::get(nullptr).views[viewport].caption);
    char text[320];
    if (n > 0) {
      std::snprintf(text, sizeof text, "%.*s", static_cast<int>(n), caption);
    } else {
      // A zero or negative factor falls back to 1, which keeps the division valid. A view size of
      // 50.8 with a factor of 25.4 prints 2 and the unit's name.
      const double factor = JgCfLin.factor > 0 ? JgCfLin.factor : 1.0;
      const int unit = static_cast<int>(strnlen(JgCfLin.name, sizeof JgCfLin.name));
      std::snprintf(text, sizeof text, "%g %.*s", view.size / factor, unit, JgCfLin.name);
    }
    const double dev[2] = {static_cast<double>(view.devRect[0] + kLabelInset),
                           static_cast<double>(view.devRect[1] + kLabelInset)};
    double obj[3] = {};
    if (diDevToObjDP(dev, obj) != 0) return 1;
    const DiColor& c = JgColorEnv.color[kDiEnvLabel];
    const uint8_t rgb[3] = {c.r, c.g, c.b};
    Pen(v, rgb, 0, 1);
    float at[3];
    ToFloat(obj, at);
    return diDrawSysText(at, text);
  } catch (...) {
    return DbErrCaught("CdDispScaleLabelDraw");
  }
}

int CdDispSysLabelDraw(const unsigned char* at, int withThird, JsPickRec* pick) {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    if (!JgVisualEnv.showLabels || !Shown(v)) return 0;
    if ((v->drawContext == kCtxSketch || v->drawContext == kCtxSketch2) && !JgVisualEnv.sketchLabels && withThird)
      return 0;
    const double origin[3] = {0, 0, 0};
    // Byte 1 of the attribute doubles as the frame kind. This path answers 0 whatever the axes
    // return, so it never reports a hit.
    if (at && (at[1] == 1 || at[1] == 2)) {
      Axes(v, at[1], 1, 1.0f, origin);
      return 0;
    }
    if (v->drawKind != kDrawKindLabels && v->drawPhase != kPhaseEdges) return 0;
    const double size = ViewSize(v);
    const double len = JgCdFrameScale * size;
    int hit = 0;
    for (int k = 0; k < (withThird ? 3 : 2); ++k) {
      const DiColor& c = JgColorEnv.color[kDiEnvAxisX + k];
      const uint8_t rgb[3] = {c.r, c.g, c.b};
      Pen(v, rgb, 0, 1);
      double end[3] = {0, 0, 0};
      end[k] = len;
      hit |= Segment(v, origin, end) != 0 ? 1 : 0;
      if (hit) LineHit(origin, end, pick, k > 0);
      float pos[3] = {0, 0, 0};
      // The text sits beyond the segment's end, so it does not cover the line: with a view size of
      // 200 and a frame scale of 0.1 the segment ends at 20 and the label stands at 22.
      pos[k] = static_cast<float>(len + kCdAxisLabelGap * size);
      diDrawSysText(pos, kAxisName[k]);
    }
    return hit;
  } catch (...) {
    return DbErrCaught("CdDispSysLabelDraw");
  }
}

int CdDispSysLabelDrawDefault() {
  try {
    YeDispPubVars* v = YeDispPubVars::get(nullptr);
    // The phase test means the shared routine draws arrows here, never its text labels.
    if (v->drawPhase != kPhaseArrows || !JgVisualEnv.showLabels || !Shown(v)) return 0;
    const double origin[3] = {0, 0, 0};
    return Axes(v, 0, 0, 1.0f, origin);
  } catch (...) {
    return DbErrCaught("CdDispSysLabelDrawDefault");
  }
}
