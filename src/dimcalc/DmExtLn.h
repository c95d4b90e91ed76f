#pragma once
// The extension lines of a linear dimension: where its dimension line lies
// (snapped to the baseline spacing, allowing for a text set above it or
// aligned to the leader), each extension line with its gap at the feature,
// its overrun past the dimension line, its oblique angle and its breaks,
// and the landing (bent leader) beside a text moved off a short line.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

// The breaks of a dimension's extension lines: count a of line 1 and b of
// line 2, then the points, a pairs for line 1 followed by b pairs for line
// 2 (each pair: where the line stops, where it starts again). All zero
// when the dimension has none.
struct JsDmBreaks {
  int32_t a;            // break pairs of extension line 1
  int32_t b;            // break pairs of extension line 2
  const JsPoint2* pts;  // 2 (a + b) points, null when a + b is 0
};

// The line slots of a linear dimension's work record (a list of a + b + 6
// lines): the dimension line between the feet, its piece at each end, the
// landing, then extension line 1 (a + 1 pieces) and extension line 2 (b + 1
// pieces, from a + 5).
enum : int {
  kDmSlotDimLn = 0,    // the dimension line between the feet
  kDmSlotDimLn1 = 1,   // its piece at end 1
  kDmSlotDimLn2 = 2,   // its piece at end 2
  kDmSlotLanding = 3,  // the landing of a bent leader
  kDmSlotExtLn1 = 4,   // the first piece of extension line 1
};
// The critical points (a list of a + b + 12): the cut points of the text
// box in 3 and 7, then the ends of the pieces of extension line 1 from 8
// and those of extension line 2 from a + 10.
enum : int {
  kDmCritCut1 = 3,    // where the dimension line enters the text box
  kDmCritCut2 = 7,    // where it leaves it
  kDmCritExtLn1 = 8,  // the first point of extension line 1
};
// The point codes of those critical points.
constexpr uint8_t kDmCritCodeCut1 = 15;
constexpr uint8_t kDmCritCodeCut2 = 22;

// The two extension lines of a linear dimension measured along `dir`
// (radians). The location point and feature point 2 are turned about
// feature point 1 by `rot` (the angle that brings the dimension line onto
// the x axis); unless the location is kept (txtPosFlag) the location's y
// snaps, with "Def_Space_Flag" set and a spacing BaseLn_Spcing x Scale
// above 0, to whole spacings from the lower feature point; a text above
// the line (txtOffset) puts the line |Above_DimLin| x Scale plus half the
// text height less its lift below it (above for a negative offset), else
// a leader alignment of 1 or 3 (no bent leader, no baseline, chain or
// ordinate evaluation running) moves it by half the text height less the
// first or last line's offset. Turned back, that point gives line 1 from
// feature point 1 and line 2 from feature point 2 (dmExtLnMk); the feet are
// the dimension line's ends. Also reached as dmLinExtLnsMk. 0; 1 (logged)
// for a null argument or when a line cannot be built (the feet untouched;
// the lines already written stay for the frame to release).
TARVO_DB_API int dmExtLnPairMk(const JsDimAttr* attr, const JsPoint2* p1, const JsPoint2* p2, const JsPoint2* loc,
                               const JsDmBreaks* breaks, double dir, double rot, JsDimWork* work, JsPoint2* foot1,
                               JsPoint2* foot2);
// Extension line 1 or 2 of a dimension measured along `dir`: from the
// feature point across the measuring direction to the foot (the point of
// that line nearest the location point), starting Break_Len x Scale from
// the feature point and ending Overrun x Scale past the foot, cut by the
// line's break pairs whose parameter along it lies strictly between 0 and
// 1; an Ext_Ln_Angle (degrees) turns it oblique. The pieces go into the
// line's slots (flag 1, 0 for Supp_Ln_1 / Supp_Ln_2), their ends into its
// critical points when the list holds them. 0; 1 (logged) for a null
// argument, a line number other than 1 or 2 or a line list too short for
// its pieces.
TARVO_DB_API int dmExtLnMk(const JsDimAttr* attr, int line, const JsPoint2* fp, const JsPoint2* loc,
                           const JsDmBreaks* breaks, double dir, JsDimWork* work, JsPoint2* foot);
// The landing of a bent leader. Line slot 3 is emptied first; then, with
// Bent_Leader set, when the text point lies off the dimension line foot1
// -> foot2 (its parameter outside 0 to 1) and the line is too short for
// its text (the chord the text box cuts from it plus both terminator
// sizes; an open-ended line, sym set, never is), a horizontal landing
// Bent_Length x Scale long goes into slot 3 (flag 1), starting half the
// text width from the text point on the side away from the line's middle
// (the feature points' middle for a rotation of 3 pi / 2) and running
// outward, below the text by the offset of dmExtLnPairMk when `side` (the
// text-above value on entry, negated by the builder between two lines) is
// not 0, else moved by the leader alignment; *landEnd := the text's new
// centre, its near side at the landing's end. Otherwise *landEnd := the
// location. `dir` is the measuring direction (the landing is horizontal
// whatever it is). 0; 1 (logged) for a null argument, a line list without
// slot 3 (with Bent_Leader set) or feet too close to give a parameter.
TARVO_DB_API int dmBentLeaderMk(int side, const JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1,
                                const JsPoint2* loc, double dir, double rot, const JsPoint2* foot1,
                                const JsPoint2* foot2, int sym, JsPoint2* landEnd, JsDimWork* work);
