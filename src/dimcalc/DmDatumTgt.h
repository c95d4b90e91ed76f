#pragma once
// The datum target symbols (types 72, 73, 84, 85): a target mark on the
// part (a cross, a line between two crosses, a hatched circle or
// rectangle), a leader to the symbol (a circle divided by its horizontal
// diameter, the target size above and the datum reference below, further
// references in further circles) and the older layout of documents before
// feature version 1700.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Point codes of a datum target's critical points.
constexpr uint8_t kDmTgtCodeTarget = 1;    // the target point and its mark
constexpr uint8_t kDmTgtCodeLanding = 22;  // the landing's far end
// The character that separates the parts of a target's second text.
constexpr char kDmTgtPartSep = 21;
// The feature version from which the current layout is drawn.
constexpr int kDmTgtLayoutVersion = 1700;

// The symbol texts: the member's second text (the bytes after the value
// text's zero, within the character count) split at kDmTgtPartSep into at
// most three parts; part 1 the size text (the part itself when the text is
// overridden, else for 73 the diameter sign and 2r, for 84 w "X" h, each in
// the display unit; an empty part 1 of 73 and 84 is generated), parts 2
// and 3 further datum references. Outside the interactive modes each part
// becomes a text line of the value text's bundle, measured in the style's
// font at the character height times the scale: the size in the upper
// half of the circle of radius R about *centre, the value text in the
// lower half, the references in the circles beside it (2R apart, to the
// right; for a symbol left of its target the block is moved 2R k to the
// left afterwards, so the size line is set that much to the right). *k :=
// the further references; *centre := the block's centre (S when something
// was processed, else R/2 below it). 0; 1 (logged) for a null argument or
// a failed allocation, conversion or measurement.
TARVO_DB_API int dmDatumTargetTextMk(JsDimAttr* attr, JsDimTextPlace* tp, double R, JsPoint2* centre, JsDimWork* work,
                                     int* k);
// The current layout: the landing (line 9, bent leader), the target mark
// (lines 0, 1 a cross of half-size the second symbol size about T0; 85 also
// 4, 5 about T1 and 6 between them; 73 circle 0 of radius r, 84 polyline 0
// the w by h rectangle, each hatched by dmDatumAreaHatch with lines from
// slot 10 on), the leader (line 2) from where the mark ends to the symbol,
// the symbol (circle 1, line 3), terminator 0 at the leader's start, the
// texts (circles 2, 3 and lines 7, 8 for further references) and critical
// points 0 to 3. The hatch segments are released on every path. 0; 1
// (logged) for too few points (2; 85: 3), short lists or a failing step.
TARVO_DB_API int dmDatumTargetMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work);
// The older layout: a cross of half-size h (the character height times the
// scale) when the target size is not positive, the leader from d + h (d
// the break length times the scale), else from d + size, to R = 1.75 h
// short of S; circle 1 and line 3; the text centred 0.875 h below S. No
// terminator. 0; 1 (logged) for a null argument or short lists.
TARVO_DB_API int dmDatumTargetOldMk(JsDimAttr* attr, const JsPoint2* t0, const JsPoint2* s, double size,
                                    JsDimWork* work);
// The body: lists of 10 lines, 4 circles, 1 terminator, 1 polyline, 11
// critical points (each with room for one more), the value text, the
// layout of the document's feature version, the last steps. 0; 1 at the
// first step that fails.
TARVO_DB_API int dmEvalDatumTarget(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
