#pragma once
// The feature control frames (types 67, 68, 69): the frame text with a main
// leader from the toleranced feature, further leaders branching off it, an
// extension leader on the frame's other side, terminators and an
// all-around circle. Their evaluator body and the free leader style.
#include "DbApi.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"

// Point codes of a frame's critical points: the landing's start, an inner
// leader vertex, an extension point.
constexpr uint8_t kDmFcsCodeLanding = 22;
constexpr uint8_t kDmFcsCodeVertex = 29;
constexpr uint8_t kDmFcsCodeExt = 30;

// The free leader (bent leader 0 or 1) of a frame whose text is formatted
// into the first bundle. The record's n points: the m main-leader vertices
// (feature first, frame point last), the further leaders' vertices, the k2
// (second angle-and-radius field, whole) extension points, then k1 (the
// first field) entries (x the start vertex, y the count). Builds polyline
// 0 (the main leader), lines 0 and 1 (the landings), circle 0 (all
// around), polylines and terminators 1 to k1, polyline and terminator
// k1 + 1 (the extension leader), the text's origin and the critical
// points. The lists must hold k1 + k2 + 4 lines, k1 + 2 polylines,
// circles and terminators. The bent leader and landing length are put
// back on every exit. 0; 1 for counts that do not fit (k1, k2, a count or
// the sum below 0, m outside 1..n - k2 - k1, a start index off the main
// leader, lists too short) or a failing step.
TARVO_DB_API int dmFcsLeaderMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work);
// The spine styles: bent leader 2 (dmFcsLeaderVertMk: vertical leaders
// to a horizontal spine at the frame's height) and 3 (dmFcsLeaderHorzMk:
// horizontal leaders to a vertical spine beside the frame), for a record
// with at least two leader points. Line 0 joins the frame to the spine
// (critical point 0 at its spine end), polyline 0 is the spine, line
// 2 + i the straight leader of feature point i (the main leader's first
// vertex, each further leader's last) with terminator i there pointing
// away from the spine (none within 1e-6 of it), line 1 and polyline
// k1 + 1 the extension leader with terminator k1 + 1 (end 2); all around
// a circle at the spine's bends. Lists and failures as dmFcsLeaderMk.
TARVO_DB_API int dmFcsLeaderVertMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work);
TARVO_DB_API int dmFcsLeaderHorzMk(JsDimTextPlace* tp, JsDimAttr* attr, JsDimWork* work);
// The body of 67, 68, 69: lists of k1 + k2 + 4 lines, k1 + 2 polylines,
// circles and terminators and n - k1 + 2 critical points (each with room
// for one more), the value text, the leader style's builder, the last
// steps of the frame. 0; 1 at the first step that fails.
TARVO_DB_API int dmEvalFcs(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work);
