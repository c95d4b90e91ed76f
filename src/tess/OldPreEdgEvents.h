#pragma once
// Boundary nodes of the older face triangulator: each live pre-edge's
// trimming curve made a polyline whose space points come from its edge's
// shared facet representation, then each loop's polylines turned into the
// nodes and boundary points of the FaceRep as the newer pre-edge events do,
// with the older rules. Failures are statuses; nothing is thrown.
#include <cstdint>
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/EdgRep.h"
#include "table/TopTable.h"
#include "tess/FaceTriPre1910.h"
#include "tess/PreEdgRepFrEdg.h"

// The polyline of one live pre-edge along its trimming curve.
struct JsTrimPoly {
  int32_t loop;                       // loop index
  int32_t pe;                         // pre-edge index in the loop
  int32_t madeRep;                    // 1 when this walk made the edge's representation
  std::vector<JsPreEdgPolyPnt> pnts;  // the points in loop direction
};
// Modes of TrimPolysMk.
enum : int { kTrimPolyPlain = 0, kTrimPolyPull = 1, kTrimPolyPlain2 = 2 };
// Growth of the node and boundary point arrays of this stage.
constexpr int kOldGrowth = 100;
// Below this version pairs of straight two-point pre-edges running back over
// each other are passed over; from it the subdivision limit depends on the
// surface.
constexpr int kOldTwinVersion = 1810;

// The nodes and boundary points of the face's loops into its FaceRep
// (counts reset, arrays made for the grid and every polyline point).
// exactTol 0: polylines at tol x JgFacetFaceTolFrac, else tol (and mode 1).
// 0; the status of a step: 3 for a DELETED or empty loop, or one without
// boundary point; 1 (Tess alert 1 or 2 with the count) when the arrays
// cannot be made. What was made stays in the FaceRep.
TARVO_DB_API int OldGenPreEdgEvents(int exactTol, int noInner, double tol, double tolA, double tolB, JsFace* faceRec,
                                    JsNurbSurf* srf, const TrimLoopList* loops, JsApplTopTable* tt);
// The polylines of the loop tree from first (inner loops unless noInner).
TARVO_DB_API int TrimPolysMk(int mode, int noInner, double tol, double tolA, double tolB, JsApplTopTable* tt, int first,
                             JsNurbSurf* srf, std::vector<JsTrimPoly>* out);
// One loop's polylines appended to out.
TARVO_DB_API int TrimPolyLoop(int mode, double tol, JsApplTopTable* tt, int loop, JsNurbSurf* srf,
                              std::vector<JsTrimPoly>* out);
// The sum of the records' point counts.
TARVO_DB_API int TrimPolyPntCount(const std::vector<JsTrimPoly>& polys);
// Pulls p's space point onto the edge curve of pre-edge {loop, pe} near the
// pre-edge parameter t (mapped onto the edge's range). 0 when it did; 1
// (p kept) otherwise.
TARVO_DB_API int TrimPolyPullToEdge(JsApplTopTable* tt, double tol, int loop, int pe, double t, JsPreEdgPolyPnt* p);
// The edge's representation from its curve at tol (polylines cut at cusps,
// consecutive duplicates within JgTolPoint dropped, ends on the vertices),
// stride 7, into *out (the caller's, or the edge's once stored). 0 or 1.
TARVO_DB_API int OldEdgRepMk(double tol, int edge, JsApplTopTable* tt, EdgRep** out);
// The events of the loop tree from loop (a loop, its inner chain unless
// noInner or the loop makes no nodes, then its siblings; nothing for -1) on
// an explicit stack; depth is not read. The first non-zero status ends the
// walk; a tree that cycles or a loop that cannot be fetched: 1.
TARVO_DB_API int OldLoopChainEvents(int depth, int noInner, double tolA, double tolB, JsApplTopTable* tt, int loop,
                                    const std::vector<JsTrimPoly>& polys);
// The events of one loop, then (unless noInner) its inner chain.
TARVO_DB_API int OldLoopEvents(int depth, int noInner, double tolA, double tolB, JsApplTopTable* tt, int loop,
                               const std::vector<JsTrimPoly>& polys);
// 1 when the loop is two live pre-edges whose polylines have two points each.
TARVO_DB_API int TwoPolyLoopTest(const JsLoop* loop, int loopIdx, const std::vector<JsTrimPoly>& polys);
// The positions in polys of consecutive two-point polylines of the loop that
// run over one straight segment in opposite directions (their points agree
// within 1e-12 summed over the coordinates) into marks. 0.
TARVO_DB_API int TwinPolyMarks(const JsLoop* loop, int loopIdx, const std::vector<JsTrimPoly>& polys,
                               std::vector<char>* marks);
