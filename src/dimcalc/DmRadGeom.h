#pragma once
// The routines radius, diameter and hole-callout dimensions share: the
// upright angle of a text that follows a radial line, the extension arc
// drawn when a radial dimension points beyond the end of its arc, the
// horizontal landings of radial and hole-callout texts, and the hatch
// lines of a datum target's area. Points are 2D (u the x, v the y),
// angles radians.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmExtLn.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The arc slot of the extension arc in a radial dimension's work record.
constexpr int kDmRadArcExt = 0;
// The line slot of a landing.
constexpr int kDmRadLanding = 3;
// The flag word of a landing below a text set above it.
constexpr int32_t kDmLandingAbove = 2;

// The angle of a text along a line at angle a (compared within 1e-8), by
// the text orientation: 5 a quarter turn against the line (a - pi/2 for a
// in (0, pi], else a + pi/2); otherwise 0 for a line at 0 or pi, pi/2 (2),
// 3 pi/2 (3) or 0 (others) for a vertical line, and any other angle turned
// into the readable half-plane (a + pi in (pi/2, pi), a - pi in
// [pi, 3 pi/2), else a). Normalised into [0, 2 pi). A null record reads as
// orientation 0. Also reached as dmDirTextAng.
TARVO_DB_API double dmTxtUprightAng(const JsDimAttr* attr, double a);
// The extension arc of a radial dimension whose point lies beyond the arc
// about c of radius r from start to end: none (arc slot 0 emptied) for a
// radius of at most 1e-6, a sweep within 1e-6 of 0 or a point whose
// direction lies in the sweep; else, with the gap Break_Len x Scale and the
// overrun Overrun x Scale turned into angles on the circle (2 asin(l / 2r),
// a ratio above 1 a half-turn), an arc record (flag 1) from the nearer end
// moved on by the gap angle to the point's direction and the overrun angle
// past it: past the end forwards, before the start both turned back. 0; 1
// (logged) for a null argument or an arc list without slot 0.
TARVO_DB_API int dmArcExtMk(const JsDimAttr* attr, const JsPoint2* c, double r, double start, double end,
                            const JsPoint2* p, JsDimWork* work);
// The landing of a hole-callout text at the leader's end, with Bent_Leader
// set and text orientation 1 (otherwise *textOut := *textIn and nothing is
// built): of length L = Bent_Length x Scale towards `sign` (>= 0 right,
// else left). With the text above the line (txtOffset) line slot 3 (flag
// 2) runs from the end L + w on (w the text width), the text centre w / 2
// back from its far end and lifted by |Above_DimLin| x Scale plus half the
// text height less its lift (down for a negative offset); else slot 3
// (flag 1) runs L on, the text centre w / 2 beyond it, raised by half its
// height less the first line's offset (Leader_Align 1) or lowered by half
// its height less the last's (3). 0; 1 (logged) for a null argument or a
// line list without slot 3 when a landing is due.
TARVO_DB_API int dmHoleBentLeaderMk(const JsDimAttr* attr, const JsPoint2* end, int sign, const JsPoint2* textIn,
                                    JsPoint2* textOut, JsDimWork* work);
// The landing of a radius text of a dimension of `type` about c (radius r,
// leader at angle a), text at *text: none (line slot 3 emptied, *landStart
// := *text) without Bent_Leader, for a text orientation other than 1, when
// the location is kept (txtPosFlag) and the text lies on the radial line
// between the centre and the arc point (parameter 0 to 1), or, when it is
// not kept and the type is not 76, when 2 r is at least (Trm_Size_1 +
// Trm_Size_2 + 2 DimLin_Len) x Scale with DimLin_Flip 0 and a type other
// than 35. Else the landing of dmHoleBentLeaderMk ends beside the text, on
// the side away from the centre: *landStart := its start (where the leader
// ends), *text := the text centre. 0; 1 when the parameter cannot be
// formed or as dmHoleBentLeaderMk. Also reached as dmRadLandingMk.
TARVO_DB_API int dmRadBentLeaderMk(const JsDimAttr* attr, int type, const JsPoint2* c, double r, double a,
                                   JsPoint2* text, JsPoint2* landStart, JsDimWork* work);
// The same for a diameter text.
TARVO_DB_API int dmDiaBentLeaderMk(const JsDimAttr* attr, int type, const JsPoint2* c, double r, double a,
                                   JsPoint2* text, JsPoint2* landStart, JsDimWork* work);

// Shape codes of a datum target's area.
constexpr int kDmDatumCircle = 0;  // any other code: a rectangle
// The hatch lines of a datum target's area about c: a circle of diameter
// size1 (shape 0) or a rectangle size1 wide and size2 high, each size taken
// as at least 0.1, hatched with lines at `angleDeg` degrees `spacing`
// apart through the centre and every whole spacing from it. *lines := a
// block of the core's memory holding *count line elements (flag 1; null
// for none), which the caller frees with JkMemFree. 0; 1 (logged) for a
// null argument, a spacing of at most 1e-6, more than 100000 lines on a
// side, a non-finite number or a failed allocation (nothing allocated,
// *count 0).
TARVO_DB_API int dmDatumAreaHatch(int shape, double size1, double size2, const JsPoint2* c, double spacing,
                                  double angleDeg, JsDmLine** lines, int* count);
