#pragma once
// Centre marks: the cross at a circle's centre and its extension lines,
// one per arm or broken into long and short dashes, written into a work
// record's centre lines with the grips at the arms' ends, and the number
// of lines they take.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Lines a count is limited to.
constexpr int kDmCtrMarkMaxLines = 100000;

// Builds the cross (lines 0 and 1 of the work record's centre lines, of
// length 2H along the angle and across it) and, for centre-mark types 2
// and 3, the extension lines of the arms -a, +a, -a', +a' from line 2 on,
// as far as the list's room goes; H is half the mark size, G the gap and
// X the extension length, each times the scale and the view scale (the
// text-information record's, when given with its view-scale flag). An arm
// is X long, or its individual length with the dimension's flag bit 0 and
// a record; it reaches past a feature radius of at least G + H. Type 2
// draws one dash per arm, type 3 long (6H) and short (2H) dashes; dashes
// are G apart. The last four critical points of the work record, when it
// holds four, mark the arms' far ends (codes 25, 25, 26, 26, flags 0, 1,
// 0, 1). The list's count becomes at least the lines written. 0; 1
// (logged) for a null argument or a centre-line list with room for fewer
// than two lines (nothing written).
TARVO_DB_API int dmCtrMarkLines(const JsDimAttr* attr, const JsDimTextPlace* tp, JsPoint2 centre, double r, double a,
                                JsDimWork* work);
// The lines to allocate for dmCtrMarkLines: 2 for type 1, 6 for type 2,
// for type 3 the cross and the dashes of the four arms (by the record's
// feature radius, and for type 66 with the dimension's flag bit 0 its
// individual lengths), at most 100000; 2 when the dash pattern has no
// length; 1 for any other type or a null attribute record. The record may
// be null (feature radius 0, view scale 1).
TARVO_DB_API int dmCtrMarkLineCount(const JsDimTextPlace* tp, const JsDimAttr* attr);

// The body of the centre mark (66): the member's first point the centre,
// |radius| and its start angle the mark's rotation; centre lines as many
// as dmCtrMarkLineCount gives, 4 critical points, no value text; the lines
// of dmCtrMarkLines, then the style's display attributes. 0; 1 for a
// member without a point or a failing step (the frame releases what was
// built).
TARVO_DB_API int dmEvalCtrMark(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);

// The centre mark of a radial or diameter dimension about c (radius r):
// with Show_Cen_Mark the lines of dmCtrMarkLines at angle 0 with the gap
// (Break_Len) half the mark size for the call (restored on every path),
// else centre line 0 the horizontal line Center_Mark_Size x Scale long
// through c. dmCtrMarkShownCount: the centre lines to allocate for it (at
// least 1, at least 2 when shown). 0; 1 (logged) for a null argument or as
// dmCtrMarkLines.
TARVO_DB_API int dmCtrMarkShown(JsDimAttr* attr, const JsDimTextPlace* tp, JsPoint2 c, double r, JsDimWork* work);
TARVO_DB_API int dmCtrMarkShownCount(const JsDimTextPlace* tp, const JsDimAttr* attr);
