#pragma once
// Boundary matching along shared edges: the two faces of every manifold edge
// are made to carry the same space points along it (points transferred from
// each side to the other by arc length, near pairs snapped, local reversals
// untangled), and the ordering and merging of one pre-edge's boundary points
// that the isoline crossings use as well.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"
#include "tess/FaceRep.h"

// The source unit of the exceptions thrown here, and its raise sites.
extern TARVO_DB_API const char* const kJkFacetTopTabUnit;  // "src\triangulation\JkFacetTopTab"
enum : int {
  kFacetTopLineEdge = 959,     // an edge record cannot be fetched
  kFacetTopLineDbEntry = 976,  // the database entry of a non-manifold edge cannot be read
  kFacetTopLineEdgDir = 1008,  // a pre-edge's edge direction cannot be found
};

// Results of EdgeSidesMatch besides 0 and 1.
enum : int {
  kSidesBadLoop0 = 2,  // side 0's boundary names a point or node its face does not have
  kSidesBadLoop1 = 3,  // the same for side 1
};
// Modes of PreEdgBndPtsSort.
enum : int {
  kBndSortOnly = 0,      // order by parameter
  kBndSortSegments = 1,  // order, merge, and record the boundary segments
  kBndSortMerge = 2,     // order and merge
};

// One entry of a side's arc-length table.
struct JsArcLenEntry {
  int32_t pos;  // position in the side's boundary list
  double len;   // 3D length from the side's start (in the edge's direction)
  double t;     // the boundary point's pre-edge parameter
};

// The pass over every edge of the table: a live, non-degenerate edge with
// two pre-edges (more: only the first two, Tess alert 6; a seam is left
// alone, its sides come from one shared polyline of one face) whose faces
// carry a FaceRep and whose pre-edges carry boundary lists gets its sides
// matched within tol, then both lists ordered (mode 0) and, with untangle,
// untangled. With perFace set, only faces whose database index has an entry
// of perFaceList (a core list of 48-byte records keyed by their first int at
// that index) take part. An edge whose matching fails (growth: Tess alert 7)
// is left and the pass goes on; a side with a bad loop shows "WARNING: bad
// loop on surface: %s" through the model prompt. Returns 0 or the status of
// a failed ordering (the pass ends there). Throws (kJkFacetTopTabUnit; a face
// that does not resolve "topo/inc/JkTopoHndl" 102). smallA and smallB are
// kept for the table facetter's calls.
TARVO_DB_API int TopTabEdgBndMatch(JsApplTopTable* tt, int perFace, JsListObj* perFaceList, double tol, double smallA,
                                   double smallB, int untangle);
// Orders the list by parameter (stable), merges coincident nodes (modes 1,
// 2) and records the segments between consecutive live nodes (mode 1; a
// node the merge takes out is replaced in its segment by the survivor). 0 (a
// null list: nothing); 1 when the segment array cannot grow (logged, the
// list unchanged).
TARVO_DB_API int PreEdgBndPtsSort(int mode, JsBndPntList* list, FaceRep* rep);
// Matches the boundary points of two sides of an edge (signs: loop times
// edge direction). 0; 1 when an array cannot grow (what was added stays);
// kSidesBadLoop0/1.
TARVO_DB_API int EdgeSidesMatch(double tolSq, JsBndPntList* l0, JsBndPntList* l1, FaceRep* r0, FaceRep* r1, int s0,
                                int s1);
// Where length len falls in the table from position start: the interpolated
// parameter, the bracketing entries (one entry twice when len lies on it,
// within 1e-9) and the new start. A length past the last entry (rounding)
// gives the last entry. 0, or 1 when len lies before the first entry.
TARVO_DB_API int ArcLenLocate(double len, int n, const JsArcLenEntry* tab, int start, double* t, int* p1, int* p2,
                              int* newStart);
// For lists of four or more points: where the chords p0-p2 and p1-p3 are
// shorter together than p0-p1 and p2-p3, the space points of the live p1
// and p2 are exchanged and the window steps back.
TARVO_DB_API void PreEdgBndPtsUntangle(JsBndPntList* list, FaceRep* rep);
