#pragma once
// The routines of dimensions whose dimension line is an arc about a
// centre (angular and arc-length dimensions): a segment against the
// dimension circle, the dimension arc against the text's turned box (where
// the arc is cut for its text), the radial extension lines and the
// placement of an angular dimension's arc and text. Points are 2D (u the
// x, v the y), angles radians.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmExtLn.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The slots of the radial extension lines in a work record of an arc
// dimension: line 1 from line 2 (a + 1 pieces), line 2 from a + 3 (b + 1
// pieces); the ends of their pieces in the critical points from 0 and from
// a + 2.
enum : int {
  kDmArcSlotExtLn1 = 2,  // the first piece of extension line 1
  kDmArcCritExtLn1 = 0,  // the first critical point of extension line 1
};

// The segment s -> e against the circle about c of radius r: with a
// discriminant within 1e-6 of 0 the tangent parameter, else the smaller
// root when it lies in 0 to 1, else the larger; *u := that parameter and
// *p := s + u (e - s). A segment whose squared length is below 1e-6, or a
// line that misses the circle, writes *u := -1 and leaves *p. 0; 1 (logged)
// for a null argument.
TARVO_DB_API int dmSegCircIsect(const JsPoint2* s, const JsPoint2* e, const JsPoint2* c, double r, double* u,
                                JsPoint2* p);
// The four sides of the box of width w and height h centred on m and
// turned by t against the circle about c of radius r: every root in 0 to 1
// of every side whose point lies in the arc from start to end
// (dmAngInArc). *count 0 to 2, the points and their directions as
// fractions of a turn, ascending by fraction. 0; 1 (logged) for a null
// argument.
TARVO_DB_API int dmArcTxtBoxIsect(const JsPoint2* m, double w, double h, double t, const JsPoint2* c, double r,
                                  double start, double end, int* count, JsPoint2 pts[2], double params[2]);
// The extent on the circle about c of radius r of the text box of width w
// and height h centred on m and turned by t: the directions of its corners
// seen from c, about the direction of m, as fractions of a turn; *start
// lies in the turn from s (radians) on, *end one turn more when it would
// be below *start. A box that does not reach the circle (its centre and
// corners all nearer or all farther) has none: *start 1 and *end 0. 0; 1
// (logged) for a null argument, r below 1e-6 or m within 1e-6 of c.
TARVO_DB_API int dmArcTextPlace(const JsPoint2* m, double w, double h, double t, const JsPoint2* c, double r, double s,
                                double* start, double* end);
// The outside pieces (arcs 1 and 2) of an angle from s (radians) through
// a, whose terminators sit outside, fitted to a text on the arc beyond
// them: p the text's direction and [ts, te] its extent (radians, from
// dmArcTextPlace), all from s. A text beyond end 2 (a < p <= a/2 + pi)
// ends arc 2 at its near side ts, a text beyond end 1 starts arc 1 at its
// far side te; a text reaching back over the piece's inner end leaves the
// piece empty. A text within the angle leaves them. 0; 1 (logged) for a
// null list.
TARVO_DB_API int dmArcTextGap(JsDmArc arcs[3], double s, double a, double p, double ts, double te);
// Radial extension line 1 or 2 of an arc dimension from the feature point
// towards the circle about c of radius r: starting Break_Len x Scale from
// the feature point, cut by the line's break pairs whose parameter lies
// strictly between 0 and 1 (a break pair reaching the circle ends the line
// there), the last piece running to the circle and Overrun x Scale on.
// Suppressed (Supp_Ln_1, Supp_Ln_2) or with a negative break count the
// line's slots stay empty. *foot := the line's point on the circle (the
// feature point when it lies on the centre, which draws nothing). 0; 1
// (logged) for a null argument, a line number other than 1 or 2 or a line
// list too short for the line's pieces.
TARVO_DB_API int dmAngExtLnMk(const JsDimAttr* attr, int line, const JsPoint2* fp, const JsPoint2* c, double r,
                              const JsDmBreaks* breaks, JsDimWork* work, JsPoint2* foot);
// The dimension arc of an angular dimension about c between the feature
// points p1 and p2, through the location (its radius snapped upwards to
// whole BaseLn_Spcing x Scale when Def_Space_Flag is set and the location
// not kept; a spacing below 1e-6 leaves it): the arc record 0 (flag 1,
// from the direction of p1 to that of p2), both extension lines
// (dmAngExtLnMk) and the text point: with the text above the arc (cleared
// for the call when the leader type is not 0) moved outward by
// |Above_DimLin| x Scale plus half the text height less its lift (inward
// for a negative offset; reversed for a text angle in (pi, 2 pi)), else
// moved by the leader alignment across the text angle
// (dmTxtOffsetAlign). *radius := the arc's radius, *textAng := the
// location's direction as a fraction of a turn. `mode` is kept for the
// callers. 0; 1 (logged) for a null argument, an arc list without slot 0
// or a failing extension line.
TARVO_DB_API int dmAngDimArcMk(int mode, JsDimAttr* attr, const JsPoint2* c, const JsPoint2* p1, const JsPoint2* p2,
                               const JsPoint2* loc, const JsDmBreaks* breaks, double textAngle, JsDimWork* work,
                               double* radius, double* textAng, JsPoint2* textPt);
// *ang := the angle a length subtends on a circle of radius r,
// 2 asin(len / 2r), a ratio beyond 1 (or -1) taken as a half-turn (or its
// negative). 0; 1 for a radius of at most 1e-6 or a null argument (*ang
// untouched).
TARVO_DB_API int dmArcChordAng(double len, double r, double* ang);
// The leader of an angular or arc-length dimension: with a leader type
// other than 0, leader record 0 runs straight from the point of the
// dimension arc about c (radius r) at the middle of start to end (the end
// nearer the text when `outside` is set) to the text point. 0 (nothing for
// leader type 0); 1 (logged) for a null argument, a leader list without
// its record or a point list that cannot be allocated.
TARVO_DB_API int dmArcDimLeaderMk(const JsDimAttr* attr, const JsPoint2* c, double start, double end, double r,
                                  int outside, const JsPoint2* text, JsDimWork* work);

// The start the arc-length and arc-angle bodies share: the text
// information read (dmEvalBodyInfo), the break counts checked (*nb their
// sum), the member's points (3 + 2 nb with a leader or breaks, else 2) in
// *pts, and the lists sized (lines nb + 4, leaders 2 with a leader, arcs 3,
// terminators 2, critical points nb + 10; dmEvalBodyLists). 0; 1 on any
// failure, the record's own lists released.
struct JsDimInfo;
struct JsDimTextPlace;
struct JsDimWork;
TARVO_DB_API int dmArcBodyBegin(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work, JsDimTextPlace* tp, int* before,
                                int* nb, const JsPoint2** pts);
