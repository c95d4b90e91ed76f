#pragma once
// Putting a surface into a table as a face, and giving such a face the loop
// of the surface's untrimmed boundary or of its own trim boundary.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Appends a new (ADDED) face on a copy of srf to the shell's face list and
// writes its position into *face at once: face_dir 1 when the surface's
// orientation word is set (else -1), lp_indx the given loop (-1 for none),
// tol JgTolPoint, box the surface's box. With boxFromLoops and a loop the
// box becomes the face's limits (the surface box stays when they cannot be
// computed); with growShellBox the shell's box takes the face box in. A
// surface whose application data is an owned block (JK_APPDATA_OWNED) gives
// the face a copy of that block, which the face owns (JkFaceDel frees it);
// any other application data is not carried over (the face has none). 1
// (logged) for a null table, surface or output; 1 when the shell cannot be
// read or the geometry cannot be added (nothing appended); 1 when the block
// cannot be copied, the face already appended staying without it.
TARVO_DB_API int JkSrfToFace(JsApplTopTable* tt, int shell, const JsNurbSurf* srf, int loop, int boxFromLoops,
                             int growShellBox, int* face);
// The loop of the surface's untrimmed boundary for the face {shell, face}:
// an ADDED loop of four pre-edges on the sides of the parameter rectangle
// (counter-clockwise), four edges on their images and a vertex at each
// corner (new, in the shape); corners that coincide within tol share one
// vertex, and a side whose image collapses to a point is a degenerate edge.
// With a valid face reference the face must exist and be live, and the loop
// becomes its lp_indx. *loop := -1 first, the loop's index once it is made.
// 1 at the first failing step, what was made staying.
TARVO_DB_API int JkDefPrfToLoop(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, const JsNurbSurf* srf,
                                int* loop);
// The loop of the untrimmed boundary for the unique-parameter face maker:
// four new corner vertices (none merged), then per side i an exact edge on
// its image between given corners (side 0 from corner 1 to 0, 1 from 1 to
// 2, 2 from 2 to 3, 3 from 0 to 3: the images of sides 0 and 3 turned round)
// and a pre-edge on it (edge_dir -1 on sides 0 and 3, +1 on 1 and 2,
// loop_dir +1, next the following side), a collapsed side's edge
// degenerate. With a valid face reference the face must be readable (DELETED
// is not refused) and the loop becomes its lp_indx. *loop := -1 first, the
// loop's index once it is made. 1 at the first failing step, what was made
// staying (the face then names the loop).
TARVO_DB_API int JkDefPrfToLoopPrm(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face,
                                   const JsNurbSurf* srf, int* loop);
// The loops of the subtree of the trim boundary bnd (srf->ntrim nodes) at
// node, for the face reference face: the node's next subtree is made first
// (its loop the node loop's lp_nxt), then its first inner node's (lp_in),
// then the node's own loop (JkLoopFromPrf on srf in the shape, face_indx
// face); node links count when positive. From feature version 1200 the edges
// are made for the face's shell (the shell edge maker JkEdgMkShl); before,
// with the plain edge maker. A null bnd is no boundary: 0 with *loop -1. A link out of
// range or to a node already reached (a cycle) fails with 1 (logged). On any
// failure every loop made is deleted (with the edges it made) and the
// status is the failing step's. *loop := -1 first.
TARVO_DB_API int JkTrmBndToLp(JsApplTopTable* tt, const JsTrmBndNode* bnd, const JsNurbSurf* srf, int shape, int node,
                              const JsXRef2* face, int* loop);
// The natural boundary of the face {shell, face}: the four sides of its
// surface's parameter rectangle (from its knots) as one loop, counter-
// clockwise from (umin, vmin): side k a line pre-edge (next k + 1 mod 4,
// edge_dir 1) on an edge of its image on the surface (tolerance
// JgTolPoint), whose end vertices are taken from the shell's vertices of
// the shell's shape within JgTolPoint or made (and then offered to the later
// corners). An edge whose ends are one vertex is degenerate when every
// control point lies within JgTolPoint of the first, else standard. From
// feature version 1900 a surface closed in u shares side 1's edge with side
// 3 (edge_dir -1, a seam edge), one closed in v only side 0's with side 2.
// A face without a loop first gets an empty ADDED loop as its lp_indx; a loop
// that has pre-edges already is left as it is (0). Afterwards the loop's
// face_indx is the face, the face box takes the surface box in and the shell
// box the face box, the loop and the shell are touched and the face marked
// modified. A pre-edge names its edge only once the edge is made. The status
// of the first failing step (JK_SHL_NOT_IN_TREE for a shell in no shape),
// what was made before it staying.
TARVO_DB_API int JkUnTrmSrfToLp(JsApplTopTable* tt, int shell, int face);
// The loop tree of the subtree of the trim boundary bnd (srf->ntrim nodes) at
// node, at the given depth: the node's next node becomes its loop's lp_nxt
// at the same depth, its first inner node its lp_in one level deeper, each
// loop made by JkPrfToLoop, so that the levels alternate counter-clockwise
// and clockwise and a depth-0 root becomes the face's lp_indx. A link out of
// range or to a node already reached (a cycle) fails. *loop := -1 first.
// 0, or 1 with every loop made here deleted and the face's first loop given
// back. Like JkTrmBndToLp it walks the tree on a stack of its own.
TARVO_DB_API int JkSrfBndToLoop(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, const JsNurbSurf* srf,
                                const JsTrmBndNode* bnd, int node, int depth, int* loop);
