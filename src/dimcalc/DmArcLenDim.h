#pragma once
// The arc length dimension (type 87): its evaluator body, run inside the
// evaluator wrappers, and its builders: the dimension arc concentric with
// the measured arc through the location, its radial extension lines, its
// text on the arc (or beyond an end), the terminators and the critical
// points of the arc's ends.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmExtLn.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// The slots of an arc length member's lists (breaks a and b): lines 2 on
// the extension lines (as DmArcGeom.h); arcs 0 and 1 the dimension arc's
// pieces, 2 its tail beyond the far end of a text outside; terminators 0
// at end 1 and 1 at end 2; critical points from 0 the ends of the
// extension lines' pieces, a + b + 5 the start of the dimension arc (code
// 18, element 1), a + b + 8 its end (code 19, element 2).
constexpr int kDmArcLenCritStart = 5;  // after a + b
constexpr int kDmArcLenCritEnd = 8;
constexpr uint8_t kDmArcLenCodeStart = 18;
constexpr uint8_t kDmArcLenCodeEnd = 19;

// The sweep of an arc from s to e: a full turn 2 pi for a non-zero whole
// number of turns (within 1e-6), else e - s brought into [0, 2 pi).
TARVO_DB_API double dmArcLenSweep(double s, double e);

// Type 87: P0 the centre, P1 the location, P2 the leader point (P1 with
// leader type 0), then the breaks; radius, start and end angle from the
// member's angle fields. Lists: lines a + b + 4, arcs 3, 2 terminators,
// a + b + 10 critical points, 2 leader polylines with a leader type other
// than 0. Unless fixed the value is r x sweep. 0; 1 for too few points, a
// negative break count or a failing step (the frame releases what was
// built).
TARVO_DB_API int dmArcLenDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
// The builder. Text orientation 1 clears the text above; with a leader the
// text above and the snap-off (txtPosFlag) are 0 and 1 for the call, set
// back on every exit. The extension lines (dmArcLenExtLnMk); lengths along
// the arc as the angles they subtend (dmArcChordAng); the text between the
// extension lines when its angle and both terminators' fit in the sweep
// and DimLin_Flip is 0, else beyond the end nearer the location with the
// terminators outside; with snap-off at the location's direction. The arc
// pieces in arc slots 0 and 1 cut around the text box (dmArcTxtBoxIsect;
// whole with DimLin_Force or a text above), the tail of an outside text in
// slot 2; the leader (dmArcDimLeaderMk) from the arc to the leader point;
// the terminators along the arc's tangent (flag 0 when suppressed); the
// text moved by the leader alignment unless snapped off or above; its
// anchor the text point less its half size turned by its angle; the
// critical points (dmArcLenCritPntSet) when the text lies between. 0; 1
// (logged) for a null argument, lists too short, a dimension arc radius of
// at most 1e-6 or a failing callee.
TARVO_DB_API int dmArcLenDimGeomMk(JsDimAttr* attr, const JsPoint2* c, double r, double s, double e,
                                   const JsPoint2* loc, const JsPoint2* leaderPt, const JsDmBreaks* breaks,
                                   JsDimWork* work);
// The radial extension lines from the arc's ends c + r (cos, sin) of s and
// e to the dimension arc of radius *r := R (the distance of the location,
// less the gap of a text above the line, negated when the location lies
// above the centre; else moved by the leader alignment, on the side the
// arc's middle, or with snap-off the location, gives). *d1, *d2 := the
// dimension arc's ends. 0; 1 (logged) for a null argument or a failing
// extension line.
TARVO_DB_API int dmArcLenExtLnMk(const JsDimAttr* attr, const JsPoint2* c, double* r, double s, double e,
                                 const JsPoint2* loc, const JsDmBreaks* breaks, JsPoint2* d1, JsPoint2* d2,
                                 JsDimWork* work);
// The critical points of the dimension arc's ends: slot a + b + 5 the
// start of the first piece (code 18, element 1), a + b + 8 the end of the
// last (code 19, element 2), each at c + R (cos, sin) of its angle; unless
// the text is above the line, a slot is switched off (flag 0) when the
// text's direction `textAng` lies beyond its end (before s, or past e) and
// that end is not forced. 0; 1 (logged) for a null argument or a
// critical-point list too short.
TARVO_DB_API int dmArcLenCritPntSet(JsDimWork* work, int a, int b, const JsDimAttr* attr, double s, double e,
                                    double textAng, int force1, int force2, const JsDmArc* first, const JsDmArc* last);
