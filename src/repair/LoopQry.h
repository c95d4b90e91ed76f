#pragma once
// Loop queries of the healing: whether a loop is its face's first loop,
// whether a loop's next sibling and first inner loop lie on its own side, the
// older loop self-intersection test, the vertex of a loop at a point, and
// the pre-edges of a loop between two of them in the order of the face.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// *isParent 1 when the loop is the first loop (lp_indx) of its face, else 0
// (cleared first); *shell, *face (each optional) its face reference. The
// status of the loop read; 1 when the table has no shell list or the shell
// or face cannot be read (the references written stay).
TARVO_DB_API int LoopIsParent(JsApplTopTable* tt, int loop, int* isParent, int* shell, int* face);

// *result 1 when the loop's lp_nxt does not lie inside the region the loop
// bounds taken with its own orientation (JkLpInLpChk, mode 0), else 2 when
// its lp_in does not, else 0. The status of the loop read or of a failing
// classification.
TARVO_DB_API int LoopChkInNxt(JsApplTopTable* tt, int loop, double tol, int* result);

// The self-intersection test of documents below feature version 810.
// *result 0 none; 1 a pre-edge curve crosses itself (*peA its position in
// loop order); 10 a crossing of two pre-edge curves away from both ends of
// the first (*peA, *peB list indices, *xpt its 3D point); 9 a crossing whose
// comparison or evaluation failed. Intersections take half the smaller of
// the record's default uv tolerances. 0, or the status of a failing table
// or geometry call.
TARVO_DB_API int LoopSelfX(JsApplTopTable* tt, int loop, const JsTol2* tol, int* result, int* peA, int* peB,
                           JsPoint* xpt);

// *vtx (-1 first) the first vertex of the loop at *pt: over the live
// pre-edges in list order, the start vertex of each in loop order (both
// vertices of its edge when edge_dir x loop_dir is 0), compared in 3D within
// tol (tol < 0: the larger of |tol| and the vertex's own tolerance, from
// feature version 2200; tol as given before). 0 also when nothing matches; 1
// for a null argument or a loop, pre-edge, edge or vertex that cannot be
// read.
TARVO_DB_API int JkLpGetVtxByPt(JsApplTopTable* tt, int loop, const JsPoint* pt, double tol, int* vtx);

// *out := a new list (the caller owns it) of the JsXRef2 {loop, pre-edge}
// met following next from pre-edge `from` to pre-edge `to` (list indices,
// -1 not given), each end included when its flag says so:
// - from = to: that one pre-edge when a flag is set, else the empty list;
// - only from given: once round the loop from it (with both flags set, from
//   at the head and not again at the tail);
// - only to given: once round the loop to it (inclTo: to at the tail only,
//   else at the head only);
// - neither: once round from the loop's first live pre-edge.
// With asStored 0 on a face whose face_dir is negative the list runs from
// `from` to `to` against the next links instead. 1 (and *out null) for a
// null table or out, a loop, face or pre-edge that cannot be read, a DELETED
// pre-edge on the way, or a chain that does not arrive within as many steps
// as the loop has pre-edges; a failed allocation answers its status.
TARVO_DB_API int JkLoopGetPEdgs2(JsApplTopTable* tt, int loop, int asStored, int from, int inclFrom, int to, int inclTo,
                                 JsListObj** out);
