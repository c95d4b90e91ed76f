#pragma once
// The dimension line of a linear dimension between its two extension-line
// feet: its pieces around the text, its terminators inside or outside, the
// text's centre, origin and angle, and the leader to a moved text.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The dimension line from foot1 to foot2 for the text at the location, at
// text angle `angle`. Feet within 1e-6 go to dmDimLnTextPlace (the text at
// landEnd or the location). Else the leader first (dmDimLeaderMk, leader
// types 2 to 4; a leader carries the text to its point); the terminators
// go outside when the line is shorter than both terminator sizes plus
// DimLin_Len x Scale (with the text in the line, plus the chord its box
// cuts at the middle) or DimLin_Flip is set. The text centre: the text
// point when kept (txtPosFlag, leader type 0), carried by a leader or on a
// landing (`landEnd`, when line slot 3 holds one); else the middle, beyond
// the foot on the text point's side (clear of its terminator and extension
// by half the text width) when the terminators go outside and lnrAux is 0;
// lifted by |Above_DimLin| x Scale plus half the height less the lift for
// a text above the line (txtOffset, leader type 0). Slot 0 holds the line
// between the terminators (shown when neither is suppressed and the text
// box does not stand on it; outside, also when DimLin_Force is set), slots
// 1 and 2 the pieces from each end towards the text's cut points (or the
// middle) inside, or outward past the terminators and on to a text beyond
// them outside (none with Supp_OD_Line), each hidden when its terminator
// is suppressed; terminator records 0 and 1 point outward inside and
// inward outside (flag 0 when suppressed); the leader alignment moves an
// in-line text (not in a baseline, chain or ordinate evaluation); text
// block 1 gets the origin and angle; critical points 3 and 7 the cut
// points (codes 15, 22; emptied when there is none). `openEnd` (symmetric
// dimensions) makes the line never too short. Also reached as
// dmLinDimLnMk. 0; 1 (logged) for a null argument, lists without their
// slots or a callee's failure (what was written stays for the frame to
// release).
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
