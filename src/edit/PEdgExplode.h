#pragma once
// Giving one pre-edge an edge of its own: the shared edge is copied (curve,
// interval, type, vertices) and the pre-edge's reference moved onto the copy.
#include "DbApi.h"
#include "table/TopTable.h"

// *edge := the pre-edge's edge when that edge has fewer than two pre-edge
// references. Otherwise a new ADDED edge with the old edge's interval, type,
// exact flag and vertices on a copy of its curve (a degenerate edge without
// curve gets none) takes the pre-edge: its reference leaves the old edge's
// list for the new edge's, its edg_indx becomes the new edge, which is
// entered at its vertices (once for a closed edge); pre-edge, old edge and
// the vertices become MODIFIED when UN_MODIFIED. *edge := -1 first. A bad
// argument or unreadable record gives 1 (logged) and changes nothing; a
// later failure leaves the pre-edge on its old edge and a new edge appended
// before it DELETED (its records stay).
TARVO_DB_API int JkPEdgExplode(JsApplTopTable* tt, const JsXRef2* pe, int* edge);
