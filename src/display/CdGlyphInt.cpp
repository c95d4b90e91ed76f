// What the system glyphs, frame labels and grids share: the view, the pen
// and the pick test of a segment that was hit.
#include "display/CdGlyphInt.h"

#include <cstring>

#include "pick/CdPickPnt.h"

namespace Halvern::Tarvo::Db::Glyph {

const DiViewRec* CurView(const YeDispPubVars* v) { return v->curView ? v->curView : &v->vports[0].view; }

double ViewSize(const YeDispPubVars* v) { return CurView(v)->size; }

void Pen(YeDispPubVars* v, const uint8_t rgb[3], int style, int width) {
  DiWireAttr at{};
  std::memcpy(at.rgb, rgb, 3);
  at.style = static_cast<uint8_t>(style);
  at.width = static_cast<uint8_t>(width);
  if (v->fn.wireAt) v->fn.wireAt(&at);
}

bool PickActive(const JsPickRec* pick) { return pick && pick->wantPnt; }

void LineHit(const double p0[3], const double p1[3], JsPickRec* pick, bool needFree) {
  if (!PickActive(pick) || (needFree && pick->pntSet)) return;
  CdPickPntOnLine(p0, p1, pick);
}

void ToFloat(const double in[3], float out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = static_cast<float>(in[k]);
}

uint8_t PickFlag(const YeDispPubVars* v) { return v->pickMode != 0 ? 1 : 0; }

int Segment(YeDispPubVars* v, const double p0[3], const double p1[3]) {
  DiLineRec l{};
  l.flag = 1;
  ToFloat(p0, l.p0);
  ToFloat(p1, l.p1);
  return v->fn.line ? v->fn.line(0, &l) : 0;
}

}  // namespace Halvern::Tarvo::Db::Glyph
