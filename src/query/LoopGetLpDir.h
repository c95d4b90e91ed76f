#pragma once
// The turning direction of a loop, found by classifying test points just
// outside its box: the direction check of the table check's loop step, also
// asked by the loop edits, face splits and repairs that must know whether a
// loop is an outer boundary or a hole. Nothing in the table is changed.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The fraction that places the direction check's test points off the middle
// of the loop's box.
TARVO_DB_API extern double JgLpDirTestFrac;

// Checks every live loop in index order: application data (304), its box
// (307, 308, 309 degenerate; 310 apart from its pre-edges' tight box), then,
// unless the store already holds a record of codes 304 to 347 for the loop,
// each pre-edge along next from the first live one (702, 712, 710 and the
// curve validity codes), the closure of the chain (706, 316), the turning
// direction against the nesting level (311), self-intersection (317) and,
// once the direction agrees, the side of lp_nxt and lp_in (318, 319). A walk
// that has not come back to its first pre-edge after as many steps as the
// loop has pre-edges leaves the loop's curve data unusable: its closure and
// direction are not checked. Fatal 303 (an unreadable loop, pre-edge or
// edge, a DELETED edge, a tolerance record that cannot be made, a failing
// end point or point test) ends the check with 0. Returns 0, the status of a
// failing store lookup, or 1 (logged) for a null table or when anything
// throws inside (the direction check does by design).
TARVO_DB_API int JkTopTabChkLps(JsApplTopTable* tt);

// *dir the turning direction of the loop: 1 counter-clockwise (it encloses
// its inside), -1 clockwise (a hole), 0 undecided (also for a DELETED loop
// or one without live pre-edges), found by classifying test points just
// outside the loop's box (tolerance tol, from feature version 2110 again at
// tol / 2, / 4, / 6, / 8 while undecided). 1 when the loop cannot be read or
// dir is null. A failing classification or tolerance query throws
// JK::JkException with the file "src/table/check/LoopGetLpDir" (line 43 the
// first pass, 64 a later one, 126 the tolerance of the test points, 216 that
// of the older test point).
TARVO_DB_API int LoopGetLpDirDEPRECATED2300(double tol, JsApplTopTable* tt, int loop, int* dir);

// The test points of the direction check from feature version 2110: one
// beyond each side of the loop's box, at the fraction JgLpDirTestFrac off
// its middle (pts holds 4; *n their count). Throws as the direction check
// (line 126).
TARVO_DB_API int JkLoopDirTestPts(double tol, JsApplTopTable* tt, int loop, JsPoint2* pts, int* n);
// The older test point (and from feature version 1800 its copy clamped into
// the surface's domain; pts holds 2). Throws as the direction check (line
// 216).
TARVO_DB_API int JkLoopDirTestPtsOld(double tol, JsApplTopTable* tt, int loop, JsPoint2* pts, int* n);
