#pragma once
// The leader label: a value text at the end of a polyline leader from the
// labelled point, with a landing, further leaders branching off it and
// terminators at their starts; and the label set (type 91), whose first
// member is an origin mark of two arrows and whose others are leader labels.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimOut.h"

struct JsDimInfo;

// Point codes of a label's critical points: the landing's start and an
// inner leader vertex.
constexpr uint8_t kDmLblCodeLanding = 22;
constexpr uint8_t kDmLblCodeVertex = 29;
// The origin mark's arrow length, in drawing units whatever the scale.
constexpr double kDmLblOriginLen = 10.0;

// The leader label of the record's points into the work record: k1 (the
// first angle-and-radius field, whole) further leaders, the record's n
// points being the m main-leader vertices (labelled point first, text
// point last), each further leader's vertices, then k1 entries (x the
// main-leader vertex the leader starts from, y its vertex count). Builds
// polyline 0 (the main leader), line 0 (the landing), polylines and
// terminators 1 to k1 (the further leaders), terminator 0, the value text
// (formatted here) placed at the leader's end, and the critical points
// from slot 0 (the landing's start) on. The work record's lists must hold
// at least 1 line, k1 + 1 polylines and terminators. The bent leader, its
// landing length and both terminator suppressions are put back on every
// exit. 0; 1 for counts that do not fit (k1, a count or the sum below 0,
// m outside 1..n - k1, a start index outside the main leader, lists too
// short) or a failing step, the main leader's points then released and
// polyline 0 cleared.
TARVO_DB_API int dmLabelLeaderMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work);
// The origin mark of a label set's first member at its first point P:
// lines 0 and 1 from P along x and y by kDmLblOriginLen, terminator 0
// (end 1) at their x end along 0 and terminator 1 (end 2) at their y end
// along pi/2, all shown; a member with text gets it formatted with its
// origin at P (laid out in modes 3 and 4). The work record's lists must
// hold 2 lines and 2 terminators. 0; 1 for no point, short lists or a
// failing text.
TARVO_DB_API int dmLabelOriginMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work);
// The body of type 91: lists of 2 lines, k1 + 2 polylines, k1 + 2
// terminators and n + 2 critical points (each with room for one more),
// the origin mark for the set's first member, else the leader label with
// its text laid out in modes 3 and 4; then the style's attributes. 0; 1 at
// the first step that fails (the record's own lists released).
TARVO_DB_API int dmEvalLabelSet(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
