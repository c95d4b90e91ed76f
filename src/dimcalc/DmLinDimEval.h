#pragma once
// The evaluator bodies of linear dimensions, run inside the evaluator
// wrappers (dmEvalWrapRun): the member's points and breaks taken from its
// text information, the lists sized by its breaks, the value measured
// unless it is fixed, the value text, then the geometry of its type.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// The break points follow a type's fixed points: a pairs for extension
// line 1, then b pairs for line 2. Every body allocates a + b + 6 lines, 2 terminators and a + b + 12
// critical points for the break counts a and b of its member, and 2 leader
// polylines when the leader type is above 1 (always for the set members).
// Each returns 0, or 1 when its member has too few points for its type
// and breaks, a negative break count, a value that cannot be measured, the
// text or a builder fails (the frame releases what was built).

// Type 1: |x1 - x0|; P0, P1, the location P2, breaks from point 4.
TARVO_DB_API int dmEvalHorzLinDim(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// Type 9: the distance of P0, P1, aligned with them (dmAlnDimGeom).
TARVO_DB_API int dmEvalAlnLinDim(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// Types 3, 7, 11, 15, 19 (members of chain sets): the member's direction
// in degrees (its first angle field); the text lines shifted by the leader
// alignment (dmTxtLinesShift); dmChainDimGeom. Types 15 and 19 both
// measure along the member's direction.
TARVO_DB_API int dmEvalChainMember(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// Types 2, 6, 10, 14, 18 (members of baseline sets): as the chain members,
// with dmBaseDimGeom; an aligned set's later members come as type 14 at the
// first one's direction, and type 18 measures along the member's direction.
// A member of another type draws nothing and succeeds. Modes 3 and 4 keep
// the value in the member and clear its second value.
TARVO_DB_API int dmBaseLinMember(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// Type 5: |y1 - y0|; dmVertDimGeomMk.
TARVO_DB_API int dmVertDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// Type 13: along the member's angle in degrees; fewer than 3 points fail.
TARVO_DB_API int dmAngLnrDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// Type 17: along the reference line P2 P3; the location P4, breaks from 6.
TARVO_DB_API int dmRefLnLnrDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// Types 21 (lines P0 P1, P2 P3; location P4; breaks from 6) and 25 (line
// P0 P1, point P2; location P3; breaks from 5). Lines that are not
// parallel (when the value is measured) draw nothing and succeed: the
// lists are set up, their elements empty, no text.
TARVO_DB_API int dmLnLnDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// Type 90: P0 mirrored across the axis P1 P2 (P1 on P2 fails); twice the
// distance of P0 from the axis; extension line 2 and terminator 2
// suppressed for the evaluation (the attribute record as on entry after
// it); location P3, breaks from 5.
TARVO_DB_API int dmSymLnrDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
