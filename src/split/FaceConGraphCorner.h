#pragma once
// Internal: the face connectivity graph's choice of the corner a split edge
// enters at a vertex where the face has more than one. The circle method
// compares, on a small circle about the split edge's uv end, the directions
// to where the split edge and each corner's two pre-edges cross it; the
// classifier method asks the geometry layer's vertex classifiers, in 3D and
// then in the parameter plane. Both answer the corner as its arriving
// pre-edge, the departing one that follows it and the arriving one's index
// among the candidates, or an open chain end (departing {-1, -1}).
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "split/FaceConGraph.h"
#include "table/TopTable.h"

// Where the circle method raises ("src\face\split\FaceConGraph").
enum : int {
  JK_FCG_LINE_CC_LIST = 1712,       // a candidate, end-flag or corner list cannot be read or written
  JK_FCG_LINE_CC_SAME_EDGE = 1730,  // a corner's two pre-edges lie on one edge
  JK_FCG_LINE_CC_NONE = 1747,       // neither a corner nor an open end
  JK_FCG_LINE_CC_REFINE = 1761,     // a pre-edge cannot be refined
  JK_FCG_LINE_CC_EVAL = 1774,       // a curve, the surface or the uv tolerance cannot be evaluated
  JK_FCG_LINE_CC_CIRCLE = 1788,     // the circle cannot be made or intersected
  JK_FCG_LINE_CC_RADIUS = 1803,     // no radius crosses every curve
};

// One corner at the vertex: an arriving pre-edge and the one that follows
// it in its loop, as the circle method measures them.
struct CornerRec {
  JsXRef2 arriving;    // {loop, pre-edge} arriving at the vertex
  JsXRef2 departing;   // the arriving one's next in the same loop
  int32_t index;       // the arriving pre-edge's index in the candidate list
  JsGeomEnt geom[2];   // refined uv curve of the arriving [0] and departing [1] pre-edge (JkPEdgMkRefine)
  int32_t forward[2];  // 1 when that pre-edge's loop_dir is +1
  double tv[2];        // vertex-end parameter: where the arriving walk ends, where the departing one starts
  JsPoint2 x[2];       // where the circle crosses the arriving [0] and departing [1] curve
  int32_t side;        // 0 unclassified, +1 the split direction lies in the corner, -1 not
  double score;        // the nearer bounding direction's alignment with the split direction (-2.0 unscored)
};
// Releases a corner record's refined geometry by its kind (1 or 10 a curve,
// 2 a surface, 3 a curve and a surface, 15 a memory block, -1000 nothing) and
// then its refinement; the entries are left {-1000, null...}.
JK_FCG_API void CornerRecFree(CornerRec* rec);

// Common inputs: table tt, face {shell, face}, tolerance tol, the split
// edge's end (0 or 1) and edge index, the candidates (JsXRef2) and their end
// flags (int32) from VtxCollectCornerPEdgs, the split edge's first uv curve
// uvCrv1 (its end at the vertex is its start for end 0, its end for end 1)
// and its first own pre-edge own. Outputs (each -1 / {-1, -1} at the start):
// the chosen candidate index, the arriving and the departing reference.
//
// The circle method (exactCurve: work on the exact curves, no refinement,
// as at a pole). 0 when a corner or an open end was chosen, 1 when none was;
// throws JK::JkException (the lines above, or the handles') when it cannot
// decide, so that the caller falls back on the classifier. Switches the
// geometry layer's JgGeomCCiCoinOn off around each intersection and puts it
// back on every path.
JK_FCG_API int CornerChooseByCircle(JsApplTopTable* tt, JsXRef2 face, double tol, int end, int exactCurve, int edge,
                                    JsListObj* cands, JsListObj* endFlags, const JsNurbCurv* uvCrv1, JsXRef2 own,
                                    int* chosen, JsXRef2* arriving, JsXRef2* departing);
// The classifier method (atPole: the vertex lies at a pole). uvCrv2 is the
// split edge's second uv curve (a fresh seam edge), companion the driver's
// eight-byte entry for the split edge (read as the other face's surface,
// JsNurbSurf*, which with a split edge that is not exact describes it as an
// intersection curve; null: none), twoCurve the insertion's two-curve flag.
// 0 when a corner or open end was chosen, 1 or the failing call's status
// otherwise; it never throws.
JK_FCG_API int CornerChooseByClassify(JsApplTopTable* tt, JsXRef2 face, double tol, int end, int atPole, int edge,
                                      JsListObj* cands, JsListObj* endFlags, const JsNurbCurv* uvCrv1,
                                      const JsNurbCurv* uvCrv2, const void* companion, int twoCurve, JsXRef2 own,
                                      int* chosen, JsXRef2* arriving, JsXRef2* departing);
