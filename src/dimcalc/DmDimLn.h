#pragma once
// The dimension line of a linear dimension between its two extension-line
// feet: its pieces around the text, its terminators inside or outside, the
// text's centre, origin and angle, and the leader to a moved text.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The dimension line from foot1 to foot2 through the location (the text
// point), at text angle `angle`: feet within 1e-6 go to dmDimLnTextPlace;
// else the leader (dmDimLeaderMk, leader types 2 to 4), then with the
// text above the line (txtOffset, leader type 0) the terminators inside
// unless the line is shorter than both terminator lengths plus the line's
// extension or DimLin_Flip is set, the text kept at the location
// (txtPosFlag) or at the middle, beyond the nearer foot when the
// terminators go outside and lnrAux is 0, lifted off the line; else the
// line cut by the text box. Lines go into slots 0 to 2 (flag 1 unless a
// terminator is suppressed), the terminators into terminator records 0 and
// 1 (flag 0 when suppressed), the text origin and angle into text block 1,
// the cut points into critical points 3 and 7 (codes 15, 22). `landEnd`
// (or null) is where a bent leader's landing put the text: it holds the
// text when line slot 3 has a landing. `openEnd` (symmetric dimensions)
// makes the line never too short. Also reached as dmLinDimLnMk. 0; 1
// (logged) for a null argument, lists without their slots or a callee's
// failure (what was written stays for the frame to release).
TARVO_DB_API int dmDimLnGeomMk(const JsDimAttr* attr, const JsPoint2* foot1, const JsPoint2* foot2, const JsPoint2* loc,
                               const JsPoint2* landEnd, double angle, int openEnd, JsDimWork* work);
// The leader from the dimension line foot1 -> foot2 to a text moved off it,
// into leader record 0: leader type 2 straight from the line's middle to
// the text, 3 and 4 with a segment sloped 30 degrees from the line (a
// construction of length 10) then along the text angle to the text (4
// from the nearer foot instead of the middle; straight when that knee
// would lie past the text); other types build nothing.
// 0; 1 (logged) for a null argument, a leader list without its record or
// a point list that cannot be allocated.
TARVO_DB_API int dmDimLeaderMk(const JsDimAttr* attr, const JsPoint2* foot1, const JsPoint2* foot2, double angle,
                               int choice, const JsPoint2* text, JsDimWork* work);
