#pragma once
// Loop healing: the pre-edges of one loop made a closed, consistently
// oriented cycle again, relinked by their nearest ends when the links are
// broken and reversed where they run backwards; a loop that cannot be
// healed is removed from its face.
#include "DbApi.h"
#include "table/TopTable.h"

// What JkHealLpLst did (its *result).
enum : int {
  kHealLpRemoved = -1,  // the loop was removed from its face
  kHealLpNothing = 0,   // nothing was changed
  kHealLpRelinked = 1,  // the links were rebuilt
  kHealLpReversed = 2,  // pre-edges were reversed (added to kHealLpRelinked: both)
};

// Heals the loop of the table. From feature version 1900 every pre-edge of
// the cycle first gets its loop direction from its neighbours' curves. A
// `next` chain that does not close is relinked: the ends of the live
// pre-edges (their uv curves' ends on the face's surface) paired by mutual
// nearest squared distance (tol, a squared distance: a pre-edge whose own
// ends lie that close shares its start's partner), and the cycle walked from
// the first live pre-edge, setting next and loop_dir; pre-edges the new
// cycle does not reach are deleted. A pre-edge that meets its predecessor at
// its own end vertex gets its edge_dir negated (never the cycle's last).
// Each changed pre-edge becomes MODIFIED and its edge's tolerance is
// cleared. A loop without live pre-edges, one whose ends cannot all be
// paired, or one that still does not close is removed (JkFaceRmLp; *result
// kHealLpRemoved, the removal's status). 0; 1 (logged) for a null table or
// result or a loop that cannot be read; the status of the loop
// classification, of a curve or surface that cannot be read or evaluated
// (nothing changed then, the loop kept), or of the removal. A DELETED loop
// is left alone (0).
TARVO_DB_API int JkHealLpLst(JsApplTopTable* tt, double tol, int loop, int* result);
