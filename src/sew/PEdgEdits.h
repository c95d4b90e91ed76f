#pragma once
// Small edits of a topology table that sewing and healing need: the edges
// meeting at every valence-two vertex joined, two tables' contents
// exchanged, a pre-edge taken out of its loop, and consecutive pre-edges on
// one degenerate pole edge merged into one.
#include "DbApi.h"
#include "table/TopTable.h"

// Joins the two edges of every live vertex with exactly two edges
// (JkEdgConcat with option and tol); with changedOnly and from feature
// version 750 a vertex that is UN_MODIFIED, or whose two edges both are, is
// passed over. 0, or 1 at the first failing read or join (joins before it
// stay).
TARVO_DB_API int JkTtEdgConcat(JsApplTopTable* tt, int changedOnly, int option, double tol);
// Exchanges the whole contents of two tables (every list slot); nothing is
// copied or released. Null arguments do nothing.
TARVO_DB_API void JkTopTabSwap(JsApplTopTable* a, JsApplTopTable* b);
// Links the pre-edge before pe in loop past it (an UN_MODIFIED predecessor
// becomes MODIFIED); with del the pre-edge is deleted too (JkPEdgDel) and,
// when the loop held fewer than two pre-edges, the loop (JkLoopDel, whose
// status is returned). Without del the pre-edge record stays as it was. 1
// for a null table, a negative index, or a loop, pre-edge or predecessor
// that cannot be read or is DELETED: the loop is as it was. Else the status
// of the failing call.
TARVO_DB_API int JkRmPEdgFromLp(JsApplTopTable* tt, int pe, int loop, int del);
// Merges every run of consecutive pre-edges of loop on one EDG_DEGEN edge
// whose uv curves continue each other (parallel tangents at the joint) into
// the first: its curve the two joined, taken along the loop and
// reparametrised to the edge's bounds, the second deleted. A pre-edge whose
// next is itself is left alone. 0 (also for a DELETED loop); 1 when any step
// throws (the merges before stay).
TARVO_DB_API int JkMergePEdgAtPole(JsApplTopTable* tt, int loop);
