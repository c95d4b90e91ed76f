#pragma once
// Centre lines (79, 86): the evaluator body, run member by member in the
// member-loop wrapper, the circular centre line through the holes of a
// pitch circle with the marks at its holes, and the straight or arc-shaped
// centre line between two points or two lines, broken into long and short
// dashes.
#include <vector>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Point codes of a centre line's critical points: a line's end, an arc's.
constexpr uint8_t kDmCtrLnCodeLine = 27;
constexpr uint8_t kDmCtrLnCodeArc = 28;

// A hole of a pitch circle: its centre, its angle about the circle's centre
// (relative to the first hole while sorting, then absolute), and whether
// it lies off the circle.
struct JsDmCtrLnHole {
  JsPoint2 c;   // the hole's centre
  double ang;   // angle about the pitch circle's centre
  int32_t off;  // 1: more than 1e-6 off the circle
  int32_t pad;  // 0
};
// The order of two holes by their relative angle: -1 when b's is greater,
// 0 when they are within 1e-8 of each other, else 1.
TARVO_DB_API int dmCtrLnAngCmp(const JsDmCtrLnHole* a, const JsDmCtrLnHole* b);

// What a centre line builds before it is copied into the work lists.
struct JsDmCtrLnGeom {
  std::vector<JsDmLine> lines;
  std::vector<JsDmArc> arcs;
  JsDmCritPnt crits[4];  // the ends (86, 79's extension arcs) or the arm ends of a hole's mark
};

// The pitch circle of a type-79 set from the first member's points (moved
// into the view's displayed coordinates): with a given centre (the first
// parameter not 0) point 0, else from the holes (points 1 on): their
// midpoint for two, the crossing of the perpendicular bisectors of holes
// 1-2 and 2-3 for three or more; r the distance of hole 1. 0; 1 for fewer
// than two holes without a centre, bisectors that do not cross or a
// radius below 1e-6.
TARVO_DB_API int dmCtrLnPitchCircle(const JsDimInfo* info, const JsPerDmAttr* first, JsPoint2* q, double* r);
// The geometry of type 79 for the information record's current member
// (the last of its list): the first member the pitch circle's arcs by the
// centre-mark type (2 the arcs between the holes' marks, 3 the broken
// circle), later members the mark at their hole. 0; 1 as
// dmCtrLnPitchCircle or for a member without points.
TARVO_DB_API int dmBoltCircleCtrLn(const JsDimInfo* info, const JsDimAttr* attr, const JsDimTextPlace* tp,
                                   JsDmCtrLnGeom* geom);
// The geometry of type 86: a first parameter -1 the line through points 0
// and 1 (the information record's end flags dropping an end's extension),
// fewer than four points an arc about point 0 (0 and 1 together) or a line
// across them, four the middle line of two lines or their bisector; broken
// into a short dash on the middle and long and short dashes outwards. 0;
// 1 for fewer than two points, a failed solution or lines that overlap.
TARVO_DB_API int dmCtrLnGeom(const JsDimInfo* info, const JsDimAttr* attr, const JsDimTextPlace* tp,
                             JsDmCtrLnGeom* geom);
// The body of 79 and 86: the geometry, its lines and arcs and 4 critical
// points into the work lists, cut at the view's breaks; no text. 0; 1 for a
// failing step (the frame releases what was built).
TARVO_DB_API int dmEvalCtrLine(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
