// The lines and zone labels of a drawing sheet's border.
#include "sheet/CdDrawingBorder.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "access/CdObjLink.h"
#include "common/DbCallbacks.h"
#include "sheet/CdText.h"
#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "curve/CdLine2.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "sheet/CdSheetState.h"
#include "style/JsStyAttr.h"

namespace {

constexpr const char* kOp = "CdDrawingBorderLines";
constexpr double kMarkReach = 5.0;    // centre marks reach this far past the inner frame
constexpr double kTrimLength = 10.0;  // each stroke of a trim mark
constexpr double kVerticalStep = 1e-5;

struct Pt {
  double x, y;
};

// A member the list does not take is deleted again: nothing else holds it.
int AddMember(int index, JsObjHandle* list) {
  JsObjHandle member{index, nullptr, 0};
  const int st = CdObjAddTo(&member, list);
  if (st != 0) OmDocNetDelIdx(JgOm, JgOm ? JgOm->activeBin : nullptr, index);
  return st;
}

int Line(Pt a, Pt b, uint8_t width, JsObjHandle* list) {
  const double pts[4] = {a.x, a.y, b.x, b.y};
  const JsWireAt at{16, 0, width, 0};
  int index = -1;
  if (int st = CdLine2Create(pts, &at, 0, &index); st != 0) return st;
  return AddMember(index, list);
}

JsCdTextAt LabelAttr() {
  JsCdTextAt at = JgCdTextAt;
  at.hAlign = 2;
  at.vAlign = 3;
  at.charAspect = 0.7f;
  at.charSpace = 0.1f;
  at.charHeight = 3.5f;
  at.txtAngle = 0.0f;
  at.color = 16;
  at.lineType = 0;
  at.size = 1;
  at.blank = 0;
  return at;
}

int Label(const std::string& text, float x, float y, const JsCdTextAt& at, JsObjHandle* list) {
  JsCdTextLoc loc{};
  loc.reserved[1] = 1.0f;
  loc.ins[0] = x;
  loc.ins[1] = y;
  JsObjHandle made{-1, nullptr, 0};
  if (int st = CdTextCreate(kCdTextAtPoint, text.c_str(), &loc, &at, JgCdTextLayer, nullptr, &made); st != 0) return st;
  return AddMember(made.idx, list);
}

// "A" to "Z", then "AA" to "ZZ", then "AAA" ...
std::string ZoneLetters(int i) { return std::string(static_cast<size_t>(i / 26 + 1), static_cast<char>('A' + i % 26)); }

// One strip of zones along a sheet edge: the division lines between the n
// zones of the segment s-e moved by the step d, then one label at the centre
// of each zone, letters down a vertical strip and numbers along a
// horizontal one.
int ZoneStrip(Pt s, Pt e, Pt d, int n, const JsCdTextAt& at, JsObjHandle* list) {
  for (int i = 1; i < n; ++i) {
    if (int st = Line({s.x + i * d.x, s.y + i * d.y}, {e.x + i * d.x, e.y + i * d.y}, 1, list); st != 0) return st;
  }
  const bool vertical = std::fabs(d.x) < kVerticalStep;
  float x = static_cast<float>((s.x + e.x) / 2);
  float y = static_cast<float>((s.y + e.y) / 2);
  if (vertical)
    y -= static_cast<float>(d.y / 2);
  else
    x -= static_cast<float>(d.x / 2);
  for (int i = 0; i < n; ++i) {
    // The position starts half a zone before the strip: advance first.
    if (vertical)
      y += static_cast<float>(d.y);
    else
      x += static_cast<float>(d.x);
    const std::string text = vertical ? ZoneLetters(i) : std::to_string(i + 1);
    if (int st = Label(text, x, y, at, list); st != 0) return st;
  }
  return 0;
}

int FrameAndMarks(const double* sh, const JsDrawingBorderAt& b, JsObjHandle* list) {
  const double x0 = sh[0], x1 = sh[1], y0 = sh[2], y1 = sh[3];
  const double L = x0 + b.margin[3], R = x1 - b.margin[1], B = y0 + b.margin[2], T = y1 - b.margin[0];
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  struct Seg {
    Pt a, b;
  };
  const Seg outer[] = {{{x0, y0}, {x1, y0}}, {{x1, y1}, {x1, y0}}, {{x1, y1}, {x0, y1}}, {{x0, y0}, {x0, y1}}};
  for (const Seg& s : outer)
    if (int st = Line(s.a, s.b, 1, list); st != 0) return st;
  const Seg inner[] = {{{L, B}, {R, B}}, {{R, T}, {R, B}}, {{R, T}, {L, T}}, {{L, B}, {L, T}}};
  for (const Seg& s : inner)
    if (int st = Line(s.a, s.b, 2, list); st != 0) return st;
  if (b.centreMarks) {
    const double m = kMarkReach;
    const Seg marks[] = {
        {{cx, y0}, {cx, B + m}}, {{x1, cy}, {R - m, cy}}, {{cx, y1}, {cx, T - m}}, {{x0, cy}, {L + m, cy}}};
    for (const Seg& s : marks)
      if (int st = Line(s.a, s.b, 2, list); st != 0) return st;
  }
  if (b.trimMarks) {
    const double t = kTrimLength;
    const Seg trims[] = {{{x0, y0 + t}, {x0, y0}}, {{x0 + t, y0}, {x0, y0}}, {{x1 - t, y0}, {x1, y0}},
                         {{x1, y0 + t}, {x1, y0}}, {{x1, y1 - t}, {x1, y1}}, {{x1 - t, y1}, {x1, y1}},
                         {{x0 + t, y1}, {x0, y1}}, {{x0, y1 - t}, {x0, y1}}};
    for (const Seg& s : trims)
      if (int st = Line(s.a, s.b, 3, list); st != 0) return st;
  }
  return 0;
}

}  // namespace

int CdDrawingBorderLines(const double* sheet, const JsDrawingBorderAt* border, JsObjHandle* list) {
  try {
    if (!sheet || !border || !list) return DbErrLog(kDbErrBadArg, kOp);
    int first = FrameAndMarks(sheet, *border, list);
    if (!border->zones) return first;
    const double x0 = sheet[0], x1 = sheet[1], y0 = sheet[2], y1 = sheet[3];
    const double L = x0 + border->margin[3], R = x1 - border->margin[1];
    const double B = y0 + border->margin[2], T = y1 - border->margin[0];
    const int H = border->zonesH, V = border->zonesV;
    const JsCdTextAt at = LabelAttr();
    struct Strip {
      Pt s, e, d;
      int n;
    };
    const Pt dh{H > 0 ? (x1 - x0) / H : 0.0, 0.0};
    const Pt dv{0.0, V > 0 ? (y0 - y1) / V : 0.0};
    const Strip strips[] = {
        {{x0, y0}, {x0, B}, dh, H}, {{x0, y1}, {x0, T}, dh, H}, {{x0, y1}, {L, y1}, dv, V}, {{R, y1}, {x1, y1}, dv, V}};
    for (const Strip& s : strips) {
      if (s.n <= 0) continue;
      int st = ZoneStrip(s.s, s.e, s.d, s.n, at, list);
      if (first == 0) first = st;
    }
    return first;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}
