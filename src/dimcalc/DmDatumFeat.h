#pragma once
// The datum feature symbols (types 70, 71, 77, 78, 81, 82): the datum letter
// joined by a leader to the feature, with a terminator whose shape the
// datum symbol chooses. The body and the leaders of each type.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Point codes of a datum feature's critical points.
constexpr uint8_t kDmDatFCodeLeader = 20;   // the leader's ends
constexpr uint8_t kDmDatFCodeLanding = 22;  // the landing's outer end (on an arc)

// The terminator shape a datum symbol draws at the leader's start: 1 -> 14,
// 2 -> 13, 3 -> 16, 4 -> 15, 5 to 7 -> 17; any other symbol keeps `shape`.
TARVO_DB_API int dmDatumFeatTermType(int symbol, int shape);
// The straight leader of 70 (horizontal) and 71 (vertical): the text point
// T (P1's x, P0's y for 70; P0's x, P1's y for 71), line 0 from P0 moved by
// the break length (times the scale) towards T to the nearer crossing with
// the text box at T, the letter beside T on P1's side, critical point 0 at
// the leader's start. No terminator. 0; 1 for fewer than 2 points, short
// lists or a failing box cut.
TARVO_DB_API int dmDatumFeatStraightMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
// The extended leader of 77 and 78 (P0 the feature, P1 the symbol): a
// symbol within terminator 1's size of the feature's y (77) or x (78) is
// level with it, its text turned by the orientation; otherwise line 0 runs
// from P0 (past the break length) to W/2 plus the overrun beyond P1. Line 1
// runs from the terminator's pull-in point towards the symbol, to the text
// box (symbols 1 to 4) or to the letter's circle of radius 0.6 max(W, H)
// (5 to 7); the terminator at its start; critical points 0 and 1 at line
// 0's ends. 0; 1 for fewer than 2 points, short lists or a failing step.
TARVO_DB_API int dmDatumFeatExtLdrMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
// The symbol on an arc of 81 with symbols 1 to 4 (first point the centre,
// second the symbol; the member's radius and range: a negative radius is
// made positive, the range a degree wider at each end): a symbol outside
// the range turns about the centre onto the nearer end; the landing (line
// 1) from the letter's edge towards the centre, the leader (line 0) from
// the arc; or, when the landing would end inside the circle, the leader
// along the radius over the terminator's tail and the landing outwards
// from it, the letter beyond; the terminator at the arc; critical point 3
// at the landing's outer end. 0; 1 for fewer than 2 points, short lists or
// a failing step.
TARVO_DB_API int dmDatumFeatArcMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
// The same with the letter in a circle (symbols 5 to 7): the attachment
// along the radius (5), at the lowest or highest point or at the symbol's
// height (6), at the leftmost or rightmost point or at the symbol's x (7);
// an attachment outside the range moves to the nearer end, the symbol with
// it (turned for 5, shifted for 6 and 7); the leader stops R short of the
// symbol. 0; 1 as above.
TARVO_DB_API int dmDatumFeatArcCircleMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
// The symbol on a reference line of 82 (P0 the feature, P1 the symbol, P2
// and P3 the reference line): the leader along the normal on P1's side from
// the projection F of P1 (symbols 1 to 4 and 5), vertically (6) or
// horizontally (7) from the line (from F when the line gives no such
// meeting); symbols 1 to 4 end with a landing and the letter beyond it,
// 5 to 7 at the letter's circle of radius 1.1 times the half diagonal,
// which sits at the pull-back when the symbol is nearer; line 2 the
// extension line from P0 to P2 when they differ. 0; 1 for fewer than 4
// points, a reference line of no length, short lists or a failing step.
TARVO_DB_API int dmDatumFeatRefLineMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
// The body: lists of 3 lines, 1 terminator, 1 circle for a datum symbol
// of 5 to 7, 6 critical points (each with room for one more), the value
// text, the terminator shape of the datum symbol for this evaluation (put
// back on every exit), the type's geometry, the last steps. 0; 1 at the
// first step that fails.
TARVO_DB_API int dmEvalDatumFeature(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
