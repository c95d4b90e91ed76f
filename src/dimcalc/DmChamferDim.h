#pragma once
// Chamfer dimensions and notes (26 to 30, 75, 80, 83): the evaluator body,
// run member by member in the member-loop wrapper, and the geometry: the
// chamfer lengths as linear dimensions, and the notes, a leader from the
// chamfer to the value text with its landing, dot and terminator.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmExtLn.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// The slots of a chamfer note: lines 0 the leader, 3 the landing, 4 the
// chamfer edge (75); circle 0 the dot; terminator 0 at the leader's start;
// critical point 7 the landing's far end (code 22).
enum : int {
  kDmChamLnLeader = 0,
  kDmChamLnEdge = 4,
  kDmChamCritLanding = 7,
};

// The readable angle of a text along a line at angle a: 0 along 0 or pi;
// for a vertical line pi/2 (text orientation 2), 3 pi/2 (3), else 0; any
// other angle turned into the readable half-plane, in [0, 2 pi).
TARVO_DB_API double dmChamferTextAng(const JsDimAttr* attr, double a);
// The body of the chamfer types: points P0, P1 the chamfer edge, P2 the
// leader's start on it, P3 the text point (27 to 29: the dimension line's
// point), then the member's break points; lists lines breaks + 6, circles
// 1, terminators 2, critical points breaks + 12; the value measured unless
// fixed (dmEvalLinDimVal; 75 the member's angle), the value text, then
// dmChamferDimMk. 0; 1 for fewer points or a failing step (the frame
// releases what was built).
TARVO_DB_API int dmEvalChamferDim(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// The geometry of a chamfer member of `type`: 27 horizontal, 28 vertical,
// 29 aligned linear dimensions of pts[0], pts[1] through p3 (with the
// breaks, may be null); 80 the note along the chamfer, 83 the note at the
// foot point, 26, 30 and 75 the leader note from p2 to the text at p3 (75
// with the edge as line 4). Text orientation 1 clears the text-above flag
// (and its placement bit) for the rest of the evaluation. After a note,
// critical point 7 at a visible landing's far end. 0; 1 (logged) for a
// null argument, lists too short, an edge shorter than 1e-6 (83) or a
// failing shared routine.
TARVO_DB_API int dmChamferDimMk(JsDimAttr* attr, int type, const JsPoint2* p2, const JsPoint2* pts, const JsPoint2* p3,
                                const JsDmBreaks* breaks, JsDimWork* work);
