#pragma once
// Radius dimensions and the hole callout: the evaluator bodies of the
// radius (31, 43), its second form (35), the jogged radius (39) and the
// hole callout (76), run inside the evaluator wrappers, and their
// geometry builders: the leader from the text to the arc point, its
// landing, the terminator, the text's place and angle, the jog.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// The slots of a radial member's lists: lines 0 to 2 the leader (0 from
// the arc point, or the centre with DimLin_Force; 1 the tail beyond the
// arc of a text that does not fit; 2 the leader's rest to the text with
// DimLin_Force), 3 the landing, 4 to 6 the jog of type 39; arcs 0 the
// extension arc, 1 the measured arc (type 43); terminator 0 at the arc
// point; critical points 3 the end of the tail (code 15), 7 the end of the
// landing (code 22).
enum : int {
  kDmRadLnLeader = 0,
  kDmRadLnTail = 1,
  kDmRadLnRest = 2,
  kDmRadLnJog = 4,
  kDmRadArcMeasured = 1,
  kDmRadCritTail = 3,
  kDmRadCritLanding = 7,
};
// The point codes of those critical points.
constexpr uint8_t kDmRadCodeTail = 15;
constexpr uint8_t kDmRadCodeLanding = 22;
// The jog shapes of type 39 (JsDimAttr::reserved70, which no style fills):
// 2, 3 and 5 a zigzag, any other value a right-angled step.
constexpr int kDmJogZigzag2 = 2;
constexpr int kDmJogZigzag3 = 3;
constexpr int kDmJogZigzag5 = 5;

// The evaluator bodies. Points: P0 the centre, P1 the location (39: P1 the
// jog point, P2 the location); the radius, start and end angle from the
// member's angle fields. A negative radius is a full circle: |r| and 0.25
// degrees on each side of the end angle (a hole callout whose host gives
// the hole, information word above 0: the whole turn, the radius prefix
// off, the linear scale 1, no prefix nor suffix). Unless fixed (or given
// by the host), the value is r. Lists: lines 4 (39: 7), arcs 2, centre
// lines the centre-mark count (at least 1; 35 and 39: 6), 1 terminator,
// 16 critical points (39: 22). After the builder: the extension arc
// (dmArcExtMk), type 43's measured arc in arc slot 1, and the centre mark
// of 31, 43 and 76 when it is shown (dmCtrMarkLines, Break_Len half the
// mark size for the call), else a horizontal line Scale x
// Center_Mark_Size long through the centre in centre-line slot 0. Each 0;
// 1 for too few points, a failing step or builder (the frame releases
// what was built).
TARVO_DB_API int dmRadDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
TARVO_DB_API int dmRadDimBEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
TARVO_DB_API int dmJogRadDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
TARVO_DB_API int dmHoleCallDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);

// The radius builder about centre c of radius r, the location *loc: the
// leader direction from the centre to the location; the text angle (0
// for text orientation 1, which also clears the text above, else
// dmTxtUprightAng); the landing (dmRadBentLeaderMk), the leader then
// ending at its start; a text above the line (without a landing) set off
// the leader by |Above_DimLin| x Scale plus half the text height less its
// lift, across the text angle (along y when the location lies on the
// centre); the arc point A = c + r (cos, sin) of the direction; the
// leader (slots above) to the text box's edge, the terminator at A
// pointing along it (flag 0 and leader flags 0 with Supp_Trm_1); the text
// at the location with the location kept, moved by the leader alignment
// (dmTxtOffsetAlign), its anchor the text point less its half size turned
// by its angle; the critical points. *loc := A. 0; 1 (logged) for a null
// argument or lists too short, or a failing shared routine.
TARVO_DB_API int dmRadDimGeomMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* loc, double r, JsDimWork* work);
// Type 35: the landing only for text orientation 1; a text never counts as
// fitting inside.
TARVO_DB_API int dmRadDimBGeomMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* loc, double r, JsDimWork* work);
// Type 76 on an arc: the radius builder with its landing.
TARVO_DB_API int dmHoleCallGeomMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* loc, double r, JsDimWork* work);
// Type 76 on a full circle (stored radius negative): the arc point at |r|
// towards `angle` + pi / 720, the location moved onto that radial line at
// its own parameter (dmGetTval), the landing of dmHoleBentLeaderMk at the
// location; else as the radius builder.
TARVO_DB_API int dmHoleCallCircGeomMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* loc, double r, double angle,
                                      JsDimWork* work);
// Type 39: the radius builder with the direction from the centre to the
// location, and the jog at the jog point in line slots 4 to 6, its size
// Scale x Bent_Length: for jog shapes 2, 3 and 5 a zigzag of legs at 15
// and 105 degrees to the leader, each the size over cos 15 degrees long,
// for the others a step at 90 degrees to the leader.
TARVO_DB_API int dmJogRadDimGeomMk(JsDimAttr* attr, const JsPoint2* c, const JsPoint2* jog, JsPoint2* loc, double r,
                                   JsDimWork* work);
