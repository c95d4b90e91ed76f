#pragma once
// Trimming intersection records to the faces and curve ranges their sides
// lie on: what survives of a line or curve meeting a face's surface once the
// face's loops and the curves' own ranges are applied.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Trims every record of items (JsGenIsect elements) on side 0 and then on
// side 1 with TopTabTrimChk; the list then holds, in order, what survives
// both sides, and the records that did not are released. *changed (may be
// null) is 0, or 1 when a check flagged a record. On a failing check the
// list keeps the survivors so far, the records of the item being trimmed as
// they stand (the failing record among them, not released) and the records
// not yet reached, and its status is answered; 1 (logged) for a null table
// or list or a list of another element size.
TARVO_DB_API int TopTabIsectTrim(JsApplTopTable* tt, double tol, int* changed, JsListObj* items);

// Trims one side of one record by the kind of that side's geometry and
// appends what is kept to out (the record itself, or the pieces it was cut
// into); a record not kept is released. Kind 0, a point at t on the side's
// curve: removed when more than 1e-9 outside the curve's range, flagged
// within 1e-9 of an end or outside. Kind 1, a range of the curve: each end
// moved onto the range when it lies beyond it, removed when less than 1e-9 is
// left. Kind 2, a (u, v) point on the side's face {id2 shell, id face}:
// classified with JkFaceInPtChk at tol, removed outside, flagged on a loop.
// Kind 3, a uv curve on the face: cut at the face's loops, the pieces inside
// or along them kept. A side without a curve (kinds 0, 1) or without a face
// (kinds 2, 3), or a face without loops, keeps the record whole. *flagged
// (may be null) is raised to 1, never cleared. The status of a failing call:
// the record then stays the caller's as it was and nothing is appended; 1
// for null arguments.
TARVO_DB_API int TopTabTrimChk(JsApplTopTable* tt, JsGenIsect* item, int side, double tol, int* flagged,
                               JsListObj* out);
