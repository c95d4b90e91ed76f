#pragma once
// The datum feature symbols (types 70, 71, 77, 78, 81, 82): the datum letter
// joined by a leader to the feature, with a terminator whose shape the
// datum symbol chooses. The body and the straight leader of 70 and 71.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Point code of a datum feature's leader ends.
constexpr uint8_t kDmDatFCodeLeader = 20;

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
// The body: lists of 3 lines, 1 terminator, 1 circle for a datum symbol
// above 4, 6 critical points (each with room for one more), the value
// text, the terminator shape of the datum symbol for this evaluation (put
// back on every exit), the type's geometry, the last steps. 0; 1 at the
// first step that fails; types 77, 78, 81 and 82, whose leaders are not
// built yet, fail logged kDimenErrNoService.
TARVO_DB_API int dmEvalDatumFeature(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
