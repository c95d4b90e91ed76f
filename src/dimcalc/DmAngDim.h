#pragma once
// The angular dimensions: the angle between two lines (48), against the x
// (52) or the y axis (56), at a vertex of three points (74) and the angle
// an arc subtends at its centre (60). Their dimension line is an arc about
// the vertex between the two sides, the text on its bisector.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmExtLn.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Radians to the degrees the value is shown in.
constexpr double kDmRadToDeg = 57.29577951308232;

// The angle a length subtends on the dimension arc, 2 asin(l / 2r) in
// [0, 2 pi), a ratio beyond 1 taken as a half-turn; 0 for |r| < 1e-6.
TARVO_DB_API double dmAngChordAng(double len, double r);
// The text angle of an angular dimension from the reference direction b:
// orientation code 1 horizontal (0); 5 b, less pi for b in (pi/2, 3 pi/2];
// others tangent to the arc and readable (b + pi/2 for b in (pi, 2 pi),
// else b - pi/2). In [0, 2 pi).
TARVO_DB_API double dmAngTextAng(int code, double b);
// The arc, terminators and text of an angular dimension about v of radius
// r between the arc points p1 and p2 (angle `angle` counterclockwise from
// one to the other), the extension lines already built. `text` is the
// member's text point (written back when a leader places it), `loc` its
// arc location; `mid` the leader's base direction (a negative value: from
// the arc points). *exchanged := 1 when p1 was not the first side
// counterclockwise. 0; 1 (logged) for a null argument, lists too short, a
// failing terminator or leader.
TARVO_DB_API int dmAngArcGeom(JsDimAttr* attr, const JsPoint2* v, double r, const JsPoint2* p1, const JsPoint2* p2,
                              double angle, JsPoint2* text, const JsPoint2* loc, double mid, JsDimWork* work,
                              int* exchanged);
// The angular geometry of types 48, 52, 56 and 74: the extension lines
// from the sides to the arc (extra points in `breaks`), then dmAngArcGeom.
// 0; 1 (logged) for a failing step; the text flags are kept.
TARVO_DB_API int dmAngDimGeom(int type, JsDimAttr* attr, const JsDmLine* side1, const JsDmLine* side2,
                              const JsPoint2* vertex, const JsPoint2* arcPt1, const JsPoint2* arcPt2,
                              const JsPoint2* loc, JsPoint2* text, double angle, double radius,
                              const JsDmBreaks* breaks, JsDimWork* work);
// The text leader (leader type not 0; nothing for 0): polyline 0 from the
// arc at the base direction (the arc points' bisector, or `mid` when it is
// not negative) to the text about q, the text point placed automatically
// (and written back) when it lies on loc. 0; 1 (logged) for a null
// argument or a polyline that cannot be allocated.
TARVO_DB_API int dmAngDimLeader(const JsDimAttr* attr, const JsPoint2* v, const JsPoint2* p1, const JsPoint2* p2,
                                double r, double textAng, int fits, double mid, JsPoint2* q, const JsPoint2* loc,
                                JsDimWork* work);
// Type 60: the dimension radius *r (from the location, snapped to whole
// spacing steps with Def_Space_Flag; a step of at most 1e-6 keeps it) and
// moved for the text, the two radial extension lines from the measured
// arc's ends (radius *r in) and the dimension arc's end points. 0; 1
// (logged) for a null argument or a failing extension line.
TARVO_DB_API int dmArcAngExtLines(const JsDimAttr* attr, const JsPoint2* v, double* r, double s, double e,
                                  const JsPoint2* loc, const JsDmBreaks* breaks, JsPoint2* p1, JsPoint2* p2,
                                  JsDimWork* work);
// Type 60's geometry: the text flags set for a leader and restored on
// every exit, dmArcAngExtLines, then dmAngArcGeom with the leader's base
// the mid-angle. 0; 1 for a failing step.
TARVO_DB_API int dmArcAngDimGeom(JsDimAttr* attr, const JsPoint2* v, double r, double s, double e, const JsPoint2* loc,
                                 JsPoint2* text, const JsDmBreaks* breaks, JsDimWork* work);
// The evaluator bodies of types 48, 52, 56, 74 and of type 60. 1 for
// another type, a missing or short point list or a failing step.
TARVO_DB_API int dmAngDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
TARVO_DB_API int dmArcAngDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
