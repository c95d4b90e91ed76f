#pragma once
// The healing of a loop's spurs and pinches: two consecutive degenerate
// pre-edges that lead back to where they started are removed, and a loop
// that passes a vertex twice is split there.
#include "DbApi.h"
#include "table/TopTable.h"

// Walks the loop from its first live pre-edge, at most once round:
// - at a degenerate pre-edge, when it and its successor (else its
//   predecessor and it) are both degenerate and the pre-edge before the
//   pair ends where the one after the pair starts (in uv, within the face
//   surface's tolerance record), both are deleted and the one before links
//   to the one after; a pair that is the whole loop (the one before or after
//   is one of the two) is left;
// - at any other pre-edge its end vertex in loop order is noted; one met a
//   second time splits the loop there (JkVtxSpltLp, delFace 1), from
//   feature version 1810 only when one of its live edges is a seam spur
//   (JkEdgCkSeamSpur); above 1000 the loops a split makes are walked in
//   turn (on an explicit stack), and a split ends the walk of its loop.
// Above feature version 1899 the walk passes over seam and degenerate
// pre-edges (forgetting the vertices met), at or below it it stops there.
// *changed := 0 first, then 1 after any removal or split, even when a later
// step fails; a change marks an UN_MODIFIED loop MODIFIED. 0 also when
// nothing is to do (a DELETED loop, fewer than two pre-edges, no surface or
// tolerance), when stepping on, the seam-spur test or a split fails (what
// was done stays). The status of a failing record fetch or deletion; 1
// (logged) for a null table or flag. Removed pre-edges and split loops stay.
TARVO_DB_API int JkHealLpSpur(JsApplTopTable* table, int loop, int* changed);
