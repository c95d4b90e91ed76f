#pragma once
// The diameter dimension (44): its evaluator body, run inside the single
// wrapper, and its geometry builder: the dimension line through the
// centre, the terminators on the circle inside or outside it, the text's
// place and angle, the landing of a horizontal text.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// The slots of a diameter member's lists: lines 0 the dimension line
// across the circle, 1 its piece beyond (or up to the text from) the end
// towards the text E1, 2 the same at the other end E2, 3 the landing;
// terminators 0 at E1, 1 at E2; critical points 3 the end of line 1 (code
// 15), 5 the end of line 2 (code 16), 7 the end of the landing (code 22).
enum : int {
  kDmDiaLnAcross = 0,
  kDmDiaLnEnd1 = 1,
  kDmDiaLnEnd2 = 2,
  kDmDiaCritEnd1 = 3,
  kDmDiaCritEnd2 = 5,
};
// The point code of critical point 5.
constexpr uint8_t kDmDiaCodeEnd2 = 16;

// The body of type 44: P0 the centre, P1 the text point; r = |radius|,
// the value 2r unless fixed. Lists: lines 4, arcs 2, centre lines the
// centre-mark count (dmCtrMarkShownCount), terminators 2, critical points
// 16. After the builder the extension arc to E1 (dmArcExtMk over the
// member's start and end angle) and the centre mark (dmCtrMarkShown,
// without the placement record). 0; 1 for fewer than two points or a
// failing step (the frame releases what was built; Break_Len restored).
TARVO_DB_API int dmEvalDiaDim(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// The diameter builder about c of radius r, text point *p1: the direction
// a from the centre to the text; the text angle (0 for text orientation 1,
// which also clears the text above for the evaluation, with the landing of
// dmDiaBentLeaderMk, a then towards its start; else dmTxtUprightAng); the
// ends E1 = c + r (cos a, sin a) and E2 opposite; the terminators inside
// when 2r >= 2 DimLin_Len x Scale + both terminator sizes and DimLin_Flip
// is 0, else outside. The text point first: kept at *p1 with txtPosFlag;
// else a text set off the line is centred over c (terminators inside) or
// just past the tail beyond E1 (outside), moved across the text angle by
// |Above_DimLin| x Scale plus half its height less its lift; then moved
// by the leader alignment (dmTxtOffsetAlign). The lines are cut with the
// text's box there: inside, line 0 between the pull-backs, broken about
// the text when both crossings lie on it, line 1 or 2 from the circle to
// a text beyond it; outside, line 1 over the tail beyond E1, on to the
// text's nearer crossing (a text set off: to under its far end) when that
// lies further out, line 2 the same beyond E2 with DimLin_Flip, else no
// terminator at E2. DimLin_Force the whole diameter as line 0; the
// terminators (hidden by Supp_Trm_1, Supp_Trm_2); the text's anchor the
// text point less its half size turned by its angle; the critical points.
// *p1 := E1. 0; 1 (logged) for a null argument, lists too short or a
// failing shared routine.
TARVO_DB_API int dmDiaDimMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* p1, double r, JsDimWork* work);
