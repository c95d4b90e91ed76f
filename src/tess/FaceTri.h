#pragma once
// The face triangulator: one face of a topology table triangulated in its
// parameter plane end to end (boundary nodes, isolines, crossings, grid
// nodes, the cell cores), with the facet representation handed back; the
// release of what triangulation leaves on a face and its edges.
#include "DbApi.h"
#include "table/TopTable.h"
#include "tess/CellTri.h"
#include "tess/FaceRep.h"

// Statuses of JkTriFace besides 0, 1 and a worker's.
enum : int {
  kTriFaceDivision = 101,  // the face division at isolines failed
  kTriFaceCrossing = 103,  // the loops' crossing nodes could not be made
  kTriFaceCores = 105,     // the triangulation cores failed
};

// Triangulates the face at tol: *count node-index triangles into *tris (a
// core block, the caller's, possibly made even on failure) over the nodes of
// *rep (the caller's: FaceRepFree). Below feature version 1910 the older
// triangulator JkTriFacePre1910 answers instead. 0; 1 for a missing face or a caught
// exception; kTriFace*; a worker's status. A loop that runs against its
// depth (an outer boundary clockwise in (u, v), a hole counter-clockwise) is
// triangulated turned round; the status of its area query when that fails.
// On every path the face is left without a FaceRep on its application data
// and without pre-edge events, and its loops as they were.
// The steps that touch the edges' and pre-edges' shared data run inside the
// triangulators' critical section, so faces may be triangulated from
// several threads at once.
TARVO_DB_API int JkTriFace(double tol, const JsXRef2* face, JsApplTopTable* tt, int* count, JsTriIdx** tris,
                           FaceRep** rep);
// After a run over turned loops: the face's node blocks on the edges of those
// loops, written along the turned loops, put in the order of the loops as
// stored. The status of listing the face's edges.
class FaceLoopTurn;
int FaceTurnedBlocksReverse(JsApplTopTable* tt, const JsXRef2* face, const FaceLoopTurn& turn);
// Drops what an earlier triangulation of the face left on its edges: each
// per-face block tagged with the face's database index is freed, its count
// zeroed. 0, or the status of listing the face's edges.
int FaceEdgRepsClear(JsApplTopTable* tt, const JsXRef2* face);
// Frees the edge facet representation of every edge of the face. The status
// of deleting the temporary edge list (a failed listing: its status).
TARVO_DB_API int DeleteEdgeReps(JsApplTopTable* tt, const JsXRef2* face);
// Frees the face's FaceRep, sets its application kind to -1 and frees its
// pre-edge events (noInner as FreePreEdgEvn's). A missing face throws
// JK::JkException ("topo/inc/JkTopoHndl", 102).
void FaceFacetDataFree(JsApplTopTable* tt, const JsXRef2* face, int noInner);
