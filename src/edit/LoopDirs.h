#pragma once
// Loop directions: the loop_dir of every pre-edge of a face's loops from
// their 2D curves, gaps between consecutive pre-edges closed by merging
// their vertices, each loop oriented as its depth in the loop tree asks;
// the reversal of a face with its loops and the marking of its edges.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// JkLpSetLpDrsTol with the tolerance JgTolPoint.
TARVO_DB_API int JkLoopSetLpDirs(JsApplTopTable* tt, int loop, int depth);
// Sets the loop_dir of the loop's pre-edges so that the chain runs end to
// start; a gap wider than the parameter tolerance is closed by merging the
// later pre-edge's vertex into the earlier one's (the curve ends at the kept
// vertex then snapped onto it). A loop at even depth is left bounding its
// interior, one at odd depth as a hole; the loops after it on its level
// (same depth) and those inside it (depth + 1) follow. 1 for a loop without
// pre-edges, a chain that closes neither in the parameters nor at one
// vertex (no loop_dir written) or a loop tree that leads back to itself;
// 10, 11, 12, 15, 16 from the snap; else the first failing status. What was
// done before a failure stays.
TARVO_DB_API int JkLpSetLpDrsTol(JsApplTopTable* tt, int loop, int depth, double tol);
// Negates the face's face_dir, marks it and its geometry changed and
// reverses each of its live loops; the first failing status (a loop tree
// that leads back to itself, a loop that cannot be read). Every loop's
// reversal is worked out before anything is written, so a failure leaves the
// table as it was.
TARVO_DB_API int JkFaceRvrsLpDir(JsApplTopTable* tt, int shell, int face);
// Touches every edge of the face. A failure to gather the edges leaves the
// table as it was; an edge that cannot be read ends the walk with its status,
// the edges before it touched.
TARVO_DB_API int JkFaceMarkEdgsMod(JsApplTopTable* tt, int shell, int face);
// The pre-edge's 2D curve box (four doubles, may be null) and its end points
// at parameter ends 0 and 1 (two points).
TARVO_DB_API int JkPEdgGetUvEnds(JsApplTopTable* tt, JsPreEdge* pe, double* box, JsPoint2* pts);
// Failures of the snaps of curve ends at a vertex, beside 1 and a called
// step's status. Those found here are logged (Topo alert TOPO_ERR_SNAP);
// a store's failure is logged by the store.
enum : int {
  JK_VTXSNAP_NO_PAIR = 10,         // a face without two pre-edges at the vertex, or a failed projection
  JK_VTXSNAP_NOT_AT_END = 11,      // a pre-edge whose edge does not end at the vertex
  JK_VTXSNAP_PEDG_STORE = 12,      // a 2D curve that cannot be stored
  JK_VTXSNAP_EDG_STORE = 15,       // an edge curve that cannot be stored
  JK_VTXSNAP_EDG_NOT_AT_END = 16,  // an edge that does not end at the vertex
};

// Moves the curve ends at the vertex onto it: on each face at the vertex the
// ends of the two pre-edge curves there that lie within 10 tol of the
// vertex's projection (JkVtxSnapPEdgEnds), then the ends of the edge curves
// used over their whole knot domain. 0, or a JK_VTXSNAP_ status above
// (what was snapped before the failure stays snapped).
TARVO_DB_API int JkVtxSnapCrvEnds(JsApplTopTable* tt, int vtx, double tol);
TARVO_DB_API int JkVtxSnapPEdgEnds(JsApplTopTable* tt, int vtx, double tol);
