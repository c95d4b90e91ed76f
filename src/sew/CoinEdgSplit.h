#pragma once
// The coincident-edge split of the older sewing: open edges cut at the
// vertices of the other side of a seam that lie on them, so that both sides
// of the seam end at matching vertices before their edges are merged.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Splits every candidate edge of edges (int32; null: every edge the table
// has when the call starts) at the vertices of vol (a bounding volume whose
// leaves are vertex points keyed by vertex index in user[0], as
// VtxLstToBndVol makes) lying on its curve within tol, strictly inside the
// edge's range, at least tol from both end vertices, of the start vertex's
// shape and (from feature version 500) on none of the edge's faces. A
// candidate is live, has at most one pre-image and is neither a seam nor
// degenerate. Each split keeps [t0, t] on the edge and puts [t, t1] on a new
// edge (JkEdgSpltAtT), which is searched in its turn; the pieces of one edge
// run in parameter order. The failure of one edge's split is not an answer:
// the pass goes on with the next edge (splits made stay). 0 when the table
// has no edge list or nothing is to be visited; else the status of a failed
// read of a list entry, an edge record or its curve (splits before stay).
TARVO_DB_API int JkCoinEdgSplit(double tol, JsApplTopTable* tt, JsListObj* edges, JsHierBndVol* vol);
// Splits one candidate edge (its record rec, its full 3D curve crv as the
// table stores it, the caller's) and every piece split off it, as above.
// 0, 1 on an escape, else the first failing status (splits before stay).
TARVO_DB_API int CoinEdgSplitOne(double tol, JsApplTopTable* tt, int edge, JsEdge* rec, const JsNurbCurv* crv,
                                 JsHierBndVol* vol);
