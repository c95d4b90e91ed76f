#pragma once
// The older face triangulator, which documents below feature version 1910
// take: the face's surface copied with trimming loops made from its
// pre-edges' uv curves, then the older isoline, boundary, crossing, grid and
// cell stages into the same outputs as JkTriFace.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "tess/CellTri.h"
#include "tess/FaceRep.h"

// Statuses of JkTriFacePre1910 besides 0, 1 and a stage's.
enum : int {
  kTriOldDivision = 101,  // the isoline stage failed
  kTriOldCores = 105,     // the cell stage failed
  kTriOldTrimSrf = 108,   // the trimmed surface could not be made
};
// Kinds of EntGeomGet.
enum : int {
  kEntGeomEdgeCrv = 0,   // an edge's curve over the edge's range
  kEntGeomPEdgeCrv = 1,  // a pre-edge's uv curve over its interval
  kEntGeomFaceSrf = 2,   // a face's surface
  kEntGeomFaceTrm = 3,   // a face's surface with its trimming loops
};
// Intervals shorter than this give a straight trimming curve between the
// uv curve's points at its two ends.
constexpr double kTrimShortInterval = 1e-12;

// The loops of a face in the order their trimming loop entries were made
// (entry k is loop loops[k]).
using TrimLoopList = std::vector<int32_t>;

// Triangulates the face at tol as JkTriFace does (the same outputs: *count
// node-index triangles into *tris over the nodes of *rep, both the
// caller's). 0; 108 when the trimmed surface cannot be made; 101 when the
// isoline stage fails; 105 when the cell stage fails; another stage's status
// as it is (3 for a DELETED or empty loop in the face's loop tree); 1 for a
// null argument or a caught exception. A non-zero status of the releases at
// the end replaces a success (a failed stage's status stands). *count and *tris are cleared first; on every
// path the trimmed surface, the loop list and the pre-edges' boundary lists
// are released, the FaceRep is handed to the caller, and the face's, loops'
// and pre-edges' application words are cleared.
TARVO_DB_API int JkTriFacePre1910(double tol, const JsXRef2* face, JsApplTopTable* tt, int* triCount, JsTriIdx** tris,
                                  FaceRep** rep);
// The geometry of a table entity (rec: JsEdge*, JsPreEdge*, JsFace*) by kind
// into *geom (the caller's: JkCrvFree / JkSrfFree). Kind 3 also fills
// *loops (may be null for other kinds) and box with the loops' parameter
// box, narrows the surface's stored range to it within the knot range
// (d .. K - d - 1; a face without live loops keeps the knot range) and sets
// the direction word from face_dir (1 for +1, 0 for -1). Kind 3 sets each
// loop's application kind to its entry index and each pre-edge's to
// +-(its curve's position + 1), the sign its direction against the curve.
// 0; 1 for another kind, a degenerate edge without geometry or a failed
// fetch; kind 3: the status of TrimLoopsMk, nothing handed out.
TARVO_DB_API int EntGeomGet(JsApplTopTable* tt, int kind, void* rec, void** geom, TrimLoopList* loops, double box[4]);
// The trimming loops of the face's loop tree from first into srf (ntrim,
// trim): one entry per live loop with a pre-edge list, depth first (a loop,
// its inner chain, then its sibling), a parent's inner or next index set
// once the child made its entry (else -1); a DELETED loop adds nothing and
// ends its chain. box takes the union of the loops' boxes (empty box when
// none). 0; 1 for a loop tree that cannot be fetched or cycles, a failed
// fetch, extraction or allocation; on failure srf keeps no loops.
TARVO_DB_API int TrimLoopsMk(JsApplTopTable* tt, int first, JsNurbSurf* srf, double box[4], TrimLoopList* loops);
// The (u, v) point of a trimming curve at t. A curve whose control points
// are one point (the straight curve of a pre-edge whose ends coincide)
// answers that point without evaluation, which refuses such curves. 0, or
// the evaluation's status.
TARVO_DB_API int TrimCrvPnt(const JsNurbCurv* crv, double t, JsPoint2* uv);
// Releases count entries with their curves, and the array.
TARVO_DB_API void TrimLoopsFree(int count, JsTrimLoop** loops);
// Frees the boundary lists of the live pre-edges of the loop chain from
// loop (inner loops too unless noInner) and clears their application words
// and their loops' kind. 0, or the status of a loop record that cannot be
// fetched (1; a tree that cycles too); lists met before stay freed.
TARVO_DB_API int OldFreePreEdgEvn(int noInner, int loop, const JsNurbSurf* srf, JsApplTopTable* tt);
