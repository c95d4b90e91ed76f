#pragma once
// Making topology private to one shell: an edge or a vertex used by several
// shells becomes one per shell, and a curve shared by edges of several
// shells is copied for each.
#include "DbApi.h"
#include "table/TopTable.h"

// Answer of JkEdgUnshare and JkVtxSplitShl: the entity is used by several
// shells and was left as it is (no split was asked for).
constexpr int JK_SPLIT_SHARED = -1;

// One edge per shell of the edge's live pre-images: the first pre-image's
// shell keeps the edge, each further shell gets a new edge (degenerate, or
// on a copy of the curve over the same interval between the same vertices)
// and its pre-images move to it; then both vertices are split by shell.
// 0 when the edge is DELETED, has no live pre-image, is used by one shell or
// was split; JK_SPLIT_SHARED without doSplit; else the failing status.
TARVO_DB_API int JkEdgUnshare(JsApplTopTable* tt, int edge, int doSplit);
// One vertex per shell of the vertex's edges (the shell of an edge's first
// live use; edges without one are passed over): each further shell gets a new
// vertex at the point, in the shape that holds the shell, and its edges move
// to it; the old vertex's tolerance is cleared. Same answers as JkEdgUnshare.
TARVO_DB_API int JkVtxSplitShl(JsApplTopTable* tt, int vtx, int doSplit);
// Gives each other live, non-degenerate edge of another shell (of the same
// shell below feature version 750) that uses the edge's curve a copy of its
// own, until one user of the curve is left. 0 at once for a DELETED or
// degenerate edge or a curve with one user.
TARVO_DB_API int JkEdgSplitShl(JsApplTopTable* tt, int edge);
// Gives the face {shell, face} a surface record of its own when its record
// has more than one use: a copy of the surface as a new record (no database
// index), one use less on the old one, the face's surf on the copy and the
// face marked modified. *geomIdx (may be null) the new record, -1 when
// nothing was done (a live face on a record of its own, a DELETED face or
// shell). The status of a failing lookup, fetch or add.
TARVO_DB_API int JkFaceUnshareSrf(JsApplTopTable* tt, const JsXRef2* face, int* geomIdx);
// The same operation under the name the shell editing uses.
inline int FaceUnshareSrf(JsApplTopTable* tt, const JsXRef2* face, int* geomIdx) {
  return JkFaceUnshareSrf(tt, face, geomIdx);
}
// Points every vertex used by the live faces of the shape's shell tree at the
// shape (shape_indx; below feature version 2000 an UN_MODIFIED vertex becomes
// MODIFIED). visited holds one int per vertex of the table and is cleared
// first; it marks the vertices already set. 0 for a shape without shells; 1
// for a DELETED shell, loop or edge in the tree, a record that cannot be read
// or a damaged tree.
TARVO_DB_API int JkShpSetVtxRef(JsApplTopTable* tt, int shape, int* visited);
// Two edges on one curve (the same geometry record), meeting at vtx, get
// each a curve of its own: the piece of the shared curve over the edge's
// interval. With snapEnds the two ends that meet (edgeA's end and edgeB's
// start when edgeA ends at vtx, else the other two) are put onto the vertex
// point. A free-form piece cut from a curve of another kind clears both
// edges' exactness. The shared record loses both uses (DELETED at none).
// 1 when the edges do not share a curve (nothing changed), else the failing
// step's status.
TARVO_DB_API int JkEdgesUnshare(JsApplTopTable* tt, int edgeA, int edgeB, int vtx, int snapEnds);
// The same for two pre-edges on one uv curve: each gets the piece over its
// interval as a plain curve record; the pieces must meet end to end within
// 1e-9 in their parameters (A's start at B's end, or A's end at B's start),
// and with snapEnds both meeting ends are put onto uv. 1 (nothing changed)
// when they do not share the curve or do not meet.
TARVO_DB_API int JkPEUnshare(JsApplTopTable* tt, const JsXRef2* peA, const JsXRef2* peB, const JsPoint2* uv,
                             int snapEnds);
