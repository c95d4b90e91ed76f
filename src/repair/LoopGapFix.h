#pragma once
// The loop gap fix: every corner of a loop whose pre-edges end at different
// vertices, or at one vertex with uv ends apart, handed to the corner
// healers or closed by moving uv-curve ends onto the vertex.
#include "DbApi.h"
#include "table/TopTable.h"

// Closes the gaps at the corners of the loop, in loop order (last, first),
// (first, second), ...: from feature version 1810 uv curves on the wrong
// side of a surface seam are moved over first (the loop then turned to its
// level and relinked by JkHealLpLst); from 1900 each corner goes to the
// crossing healer, a shared vertex with a uv gap to the pole healer; a
// vertex gap goes to YeHealVertexGap; the uv ends at a shared vertex are
// locked onto its uv point unless the locked curve deviates four times as
// far from the edge. *gapLeft 1 when a vertex gap stays open (from 1900; a
// loop of one pre-edge in every version), *changed 1 when anything changed
// (then the loop's uv box and its shell's box are recomputed); both cleared
// first. 0 (also for a DELETED loop); 1 (logged for null arguments) for a
// loop without pre-edges or whose listing fails, a corner whose uv curves
// cannot be read, a vertex that cannot be projected onto the surface, or a
// loop the relinking removed (*gapLeft 1); else the first failing step's
// status, what was changed before staying.
TARVO_DB_API int HealLpGapFix(JsApplTopTable* tt, double tol, int loop, int* gapLeft, int* changed);
