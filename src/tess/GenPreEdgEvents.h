#pragma once
// Pre-edge events: the loops of a face turned into the nodes and boundary
// points of its facet representation (one node for every distinct polyline
// point, shared at the loop vertices; one boundary point for every point
// kept), the neighbour search along a pre-edge's boundary points, the
// recording of each edge's boundary nodes after a run, and the release of
// the per-pre-edge boundary lists.
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"
#include "tess/FaceRep.h"
#include "tess/PreEdgRepFrEdg.h"

// The source units of the exceptions thrown here, and their raise sites.
extern TARVO_DB_API const char* const kGenPreEdgEventsUnit;  // "src\triangulation\GenPreEdgEvents"
extern TARVO_DB_API const char* const kFreePreEdgEvnUnit;    // "src\triangulation\FreePreEdgEvn"
enum : int {
  kGenEvLineNoRep = 61,     // the face carries no facet representation
  kGenEvLineNodes = 75,     // the node array cannot be allocated (Tess alert 1 logged)
  kGenEvLineBndPnts = 82,   // the boundary point array cannot be allocated (Tess alert 2 logged)
  kGenEvLineChain = 110,    // a loop of the chain cannot be fetched (or the tree cycles)
  kGenEvLineDeleted = 131,  // a DELETED or empty loop (Tess alert 3 logged)
  kGenEvLineNoEntry = 160,  // a live pre-edge without a polyline
  kGenEvLineEdgDir = 172,   // JkPEdgGetEdgDir fails
  kGenEvLineEdge = 181,     // the pre-edge's edge or a vertex cannot be fetched
  kGenEvLineList = 190,     // a boundary list cannot be allocated
  kGenEvLineNoBnd = 260,    // the loop gave no boundary point
  kFreeEvLineChain = 40,    // FreePreEdgEvn: a loop cannot be fetched (or the tree cycles)
  kFreeEvLinePEdg = 52,     // FreePreEdgEvn: a pre-edge cannot be fetched
};

// The face's nodes and boundary points from its pre-edge polylines
// (PreEdgRepFrEdg at tol x JgFacetFaceTolFrac when exactTol is 0, else tol),
// into the FaceRep the face record's application data holds; tolA, tolB are
// the (u, v) tolerances below which two points are one. 0; failures throw
// (kGenPreEdgEventsUnit, a missing face "topo/inc/JkTopoHndl" 102); what was
// added to the FaceRep stays and is freed with it, boundary lists made stay
// on their pre-edges for FreePreEdgEvn.
TARVO_DB_API int GenPreEdgEvents(int exactTol, JsApplTopTable* tt, const JsXRef2* face, int noInner, double tol,
                                 double tolA, double tolB);
// The events of a loop and its siblings (nothing for -1), and of one loop
// with its inner chain; throw as GenPreEdgEvents.
TARVO_DB_API void LoopChainPreEdgEvents(JsApplTopTable* tt, int loop, int noInner, double tol, double tolA, double tolB,
                                        PreEdgPolyMap* map);
TARVO_DB_API void LoopPreEdgEvents(JsApplTopTable* tt, int loop, int noInner, double tol, double tolA, double tolB,
                                   PreEdgPolyMap* map);
// The events of one loop alone (not its inner loops), its node and boundary
// point arrays grown by grow entries when full (0: by half, at least 100);
// throws as GenPreEdgEvents.
TARVO_DB_API void LoopPreEdgEventsOne(JsApplTopTable* tt, int loop, double tolA, double tolB, PreEdgPolyMap* map,
                                      int grow);
// The exact vertex coordinates into the space point of the first and last
// polyline point of the pre-edge pe {loop, index}; throws as above.
TARVO_DB_API void PreEdgPolySnapEnds(JsApplTopTable* tt, const JsXRef2* pe, JsPreEdgPolyPnt* first,
                                     JsPreEdgPolyPnt* last);
// *size = 1 when the closed polyline is large (the sum over its chords,
// closing one included, of |(p_i - g) x (p_j - g)|^2 about its mean g is
// above 1000), else -1; 0.
TARVO_DB_API int PolyLoopSizeTest(const std::vector<JsPreEdgPolyPnt>& poly, int* size);
// Statuses of PreEdgEventNeighbour besides 0.
enum : int {
  kNeighbourNone = 1,  // node is not on the pre-edge's boundary points, or has no neighbour there (a probe)
};
// The node after (next != 0) or before node along the boundary points of
// the pre-edge pe, passing over nodes that are not live: 0 with *out;
// kNeighbourNone; kBndListNoRecord when the pre-edge cannot be fetched.
TARVO_DB_API int PreEdgEventNeighbour(int next, int node, const JsXRef2* pe, FaceRep* rep, JsApplTopTable* tt,
                                      int* out);
// After a run: each live pre-edge's vertex and polyline nodes into the first
// free per-face block of its edge's EdgRep, tagged with the face's database
// index (-1 when it has none); an edge whose two blocks are taken keeps
// them. 0; the status of the first fetch or allocation that fails (logged).
TARVO_DB_API int FaceEdgRepNodesSet(JsFace* faceRec, JsApplTopTable* tt, const JsXRef2* face);
TARVO_DB_API int LoopChainEdgRepNodesSet(JsFace* faceRec, int loop, JsApplTopTable* tt, int dbIdx);
// Frees the boundary lists of the face's live pre-edges and clears the
// application data of those pre-edges and of their loops (inner loops too
// unless noInner). Throws (kFreePreEdgEvnUnit) when a loop or pre-edge
// cannot be fetched; the face's first loop of a missing face: "topo/inc/JkTopoHndl" 102.
TARVO_DB_API void FreePreEdgEvn(JsApplTopTable* tt, const JsXRef2* face, int noInner);
TARVO_DB_API void LoopChainFreePreEdgEvn(JsApplTopTable* tt, int loop, int noInner);
TARVO_DB_API void LoopFreePreEdgEvn(JsApplTopTable* tt, int loop, int noInner);
