#pragma once
// The chain of edges that continues a picked edge without a kink: a tangent
// run of boundary edges, of sharp edges or of smooth ones, walked from both
// ends of the picked edge.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// The chain through edge: *edges (a new int32 list, in chain order) with
// *flags (1 where an edge runs against the chain's direction; the picked
// edge 0) and *closed 1 when the chain comes back to its start. Mode picks
// the edges by their pre-image count: 1 exactly one (open edges, followed
// whatever their kinks), 2 and 4 exactly two, 3 two or more, any other
// value any count; degenerate edges never. smooth 0 keeps smooth edges
// (faces meeting tangentially within smoothTol) out; branch set stops at a
// vertex with more than two sharp edges; allowed (may be null) admits only
// the edges whose entry it holds. At each vertex the one continuation
// within tanTol is taken; an ambiguous or kinked vertex ends the walk. The
// outputs are null and *closed 0 when no chain is made (the edge is not of
// the mode's kind, not allowed, or smooth with smooth 0): 0. 1 (logged) for
// a null table or output, an edge that cannot be read or no memory; a walk
// that fails a read or evaluation keeps the chain built so far. The walks
// poll the escape check and end when the user escapes. Changes nothing.
TARVO_DB_API int JkEdgChain(JsApplTopTable* tt, int edge, double tanTol, int mode, int smooth, int branch,
                            double smoothTol, const JsListObj* allowed, JsListObj** edges, JsListObj** flags,
                            int* closed);
