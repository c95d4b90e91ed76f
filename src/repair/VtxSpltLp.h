#pragma once
// The split of a loop that passes twice through a vertex: the two regions
// meeting there are judged by their areas, and a part that encloses nearly
// nothing is dropped, a loop of two slivers removed, or two faces made.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Result codes written by JkVtxSpltLp.
enum : int {
  JK_VSPLT_NONE = 0,      // nothing changed
  JK_VSPLT_ONE_DROP = 1,  // one part dropped, the loop closed over it
  JK_VSPLT_BOTH = 2,      // both parts slivers: the loop removed from its face
  JK_VSPLT_FACES = 4,     // the face split into two faces
};

// Splits the loop at the vertex it passes twice in loop order. tol: the 3D
// tolerance t is tol->tol, the parameter tolerances du, dv are tol->du0,
// tol->dv0. delFace deletes the split face after a split into two faces;
// ratio turns on the area-ratio test (documents from 800 below 1810) and off
// the 3D area rescue (from 1100); keep splits also a part that leaves and
// re-enters the vertex along one edge (and from 1810 writes the loop that
// survives a one-part drop to the other part's loop output). *loop1, *loop2
// := -1 and *result := 0 first; after a split into faces they are the new
// loops and 4. A part is small below 4 du dv of uv area, with two pre-edges
// on one edge, (ratio, 800 to 1809) below 0.05 of the other's area, or
// (from 1010) with a uv box narrower than du or lower than dv; a small part
// is dropped (its pre-edges deleted, the loop closed over it, from 2000 its
// edges, in increasing order, sewn in the shell by JkShlSewEdges), both small
// remove the loop from its face (JkFaceRmLp). Two faces are made only for an
// outer loop; the loop's holes move under the new loop that holds the first
// of them (else the other), keeping their own trees. The host's label hook
// JkDbLblFaceSplit reports the split.
// Stops with 0 and nothing changed: a single passage, an empty part, a
// re-entry along one edge without keep, a one-pre-edge part whose uv curve
// does not close within min(du, dv), a loop that is not an outer loop.
// Fails with 1 and Topo alert 913, nothing changed, when the label hook (for
// a split into faces) is not installed; from 2000 a drop sews the part's
// edges in the shell (JkShlSewEdges). 1 (logged) for a null argument. A failing step answers its
// status; from 530 a failure during the split into faces deletes the faces
// made and leaves the loop outputs -1 and the result 0.
TARVO_DB_API int JkVtxSpltLp(JsApplTopTable* tt, int loop, int vertex, const JsTol2* tol, int delFace, int ratio,
                             int keep, int* loop1, int* loop2, int* result);
