#pragma once
// One self-crossing of a loop healed: a vertex at the crossing of two of its
// pre-edges, the edges cut there, the dangling pieces the cut leaves removed
// and the loop split at the vertex into two loops.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Heals the crossing the loop self-intersection test reported: *kind (only
// 10, two pre-edges crossing at one point, is acted on; others answer 0),
// the pre-edges *preEdge1, *preEdge2 (list indices of the loop) and the 3D
// point. tol: the loop's tolerance record (its 3D tolerance t places and
// cuts; the record is handed to the loop split). uv is not used. The
// crossing vertex is an end of the first pre-edge's edge within t of the
// point (only the second edge cut), else one of the second's (only the first
// cut), else a new vertex (both cut). From feature version 1810 a piece left
// dangling at the vertex is taken out of the loop and, when that happened on
// each cut edge (on either piece of a single cut edge), nothing more is done
// (0). Otherwise the loop is split at the vertex (JkVtxSpltLp with mode as
// its face deletion, the area ratio on, keep off), which writes *loopA,
// *loopB and *status (0 on entry) and whose answer this is.
// 0 and nothing changed: another kind, or an edge the loop uses twice. 1 for
// a null table or pointer, a negative loop, a loop or pre-edge that cannot
// be read or is DELETED, or a cut that makes no piece (a vertex made for it
// deleted again, a first cut joined again); else the failing step's status
// (the cuts made before stay).
TARVO_DB_API int JkHealSelfXInLp(JsApplTopTable* tt, int loop, const JsTol2* tol, const int* kind, const int* preEdge1,
                                 const int* preEdge2, const JsPoint* point, const double* uv, int mode, int* loopA,
                                 int* loopB, int* status);
