#pragma once
// The intersection symbol (type 89): where two lines, a line and an arc or
// two arcs meet or would meet, each entity extended to the meeting point
// and a little beyond. No value text.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Point codes of the symbol's critical points.
constexpr uint8_t kDmIntSecCodeX = 20;      // the meeting point
constexpr uint8_t kDmIntSecCodeLine0 = 34;  // the ends of line 0
constexpr uint8_t kDmIntSecCodeLine1 = 35;  // the ends of line 1
constexpr uint8_t kDmIntSecCodeArc0 = 36;   // the ends of arc 0
constexpr uint8_t kDmIntSecCodeArc1 = 37;   // the ends of arc 1
// The intersection kinds (the member's first size value, as an integer).
constexpr int kDmIntSecLines = 0;    // line and line
constexpr int kDmIntSecLineArc = 1;  // line and arc (also -1)
constexpr int kDmIntSecArcs = 2;     // arc and arc
// The tolerance of the point-on-segment and point-on-arc tests (the
// single-precision 1e-6).
constexpr double kDmIntSecOnTol = 9.999999974752427e-7;

// The extension of the segment s -> e to x as a shown line (o the overrun,
// g the break length, each at least 0, as stored): x on the segment gives
// the line from x + o u to x - o u (u the unit vector from e to s); else,
// from E the end nearer x (e when x's parameter is at least 0.5), the line
// from E + min(|x - E|, g) towards x to o beyond x. 0; 1 (logged) for a
// null argument or a segment shorter than 1e-6.
TARVO_DB_API int dmIntSecLineExtMk(const JsDimAttr* attr, const JsPoint2* s, const JsPoint2* e, const JsPoint2* x,
                                   JsDmLine* line);
// The extension of the arc about c of radius r from start to end to x as a
// shown arc: x on the arc gives o / r either side of x's direction; else
// from o / r beyond x to g short of the arc's end nearer x (by angle); both
// angles in [0, 2 pi). 0; 1 (logged) for a null argument, a radius below
// 1e-6 or x within 1e-6 of the centre.
TARVO_DB_API int dmIntSecArcExtMk(const JsDimAttr* attr, double r, double start, double end, const JsPoint2* c,
                                  const JsPoint2* x, JsDmArc* arc);
// The three kinds: the meeting point X, the extensions and the critical
// points (0 at X; the ends of each extension, flag 1 on the end at X and on
// both when X lies on the entity). Two lines that do not cross in one
// point fail; a line missing its arc's circle, identical arcs and circles
// that do not cross (or coincide) draw nothing (0). 0; 1 (logged) for
// too few points (4, 7, 6), a segment or radius below 1e-6 or short lists.
TARVO_DB_API int dmIntSecLinesMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
TARVO_DB_API int dmIntSecLineArcMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
TARVO_DB_API int dmIntSecArcsMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
// The body: lists of 2 lines, 2 arcs and 5 critical points (each with room
// for one more), the builder of the kind (the member's first size value:
// 0, 1 or -1, 2, its whole part), the style's display attributes. 0; 1 for another kind or
// at the first step that fails.
TARVO_DB_API int dmEvalIntSec(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
