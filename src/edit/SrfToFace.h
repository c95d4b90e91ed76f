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
// computed); with growShellBox the shell's box takes the face box in. The
// surface's application data is not carried over (its block size is not
// known here): the face has none (tag 0). 1 (logged) for a null table, surface or
// output; 1 when the shell cannot be read or the geometry cannot be added
// (nothing appended); a face already appended stays.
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
// The loop tree of the subtree of the trim boundary bnd (srf->ntrim nodes) at
// node, at the given depth: the node's next node becomes its loop's lp_nxt
// at the same depth, its first inner node its lp_in one level deeper, each
// loop made by JkPrfToLoop, so that the levels alternate counter-clockwise
// and clockwise and a depth-0 root becomes the face's lp_indx. A link out of
// range or to a node already reached (a cycle) fails. *loop := -1 first.
// 0, or 1 with every loop made here deleted and the face's first loop given
// back.
TARVO_DB_API int JkSrfBndToLoop(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face,
                                const JsNurbSurf* srf, const JsTrmBndNode* bnd, int node, int depth, int* loop);
