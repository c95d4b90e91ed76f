#pragma once
// Internal: what the system glyphs, frame labels and grids share: the
// current view, its size, the pen handed to the display's wire entry and
// the pick test of a segment that was hit.
#include <cstdint>

#include "disp/DispPubVars.h"
#include "pick/CdPickRec.h"

namespace Halvern::Tarvo::Db::Glyph {

constexpr int kDrawKindNone = 5;  // the display's draw kind in which no system glyph is drawn

// The current viewport's view (the first viewport's while none is current).
const DiViewRec* CurView(const YeDispPubVars* v);
// The world height the current view shows.
double ViewSize(const YeDispPubVars* v);
// Puts a pen of colour rgb, line style and width in force (the wire entry).
void Pen(YeDispPubVars* v, const uint8_t rgb[3], int style, int width);
// The pick data want the picked point stored.
bool PickActive(const JsPickRec* pick);
// The point of the segment p0-p1 nearest the pick point goes into the pick
// data, when they are active and, with needFree, hold no point yet.
void LineHit(const double p0[3], const double p1[3], JsPickRec* pick, bool needFree);
// The segment p0-p1 through the display's segment entry: its answer.
int Segment(YeDispPubVars* v, const double p0[3], const double p1[3]);
// The drawing flag of a record: 1 while the display picks.
uint8_t PickFlag(const YeDispPubVars* v);
void ToFloat(const double in[3], float out[3]);

}  // namespace Halvern::Tarvo::Db::Glyph
