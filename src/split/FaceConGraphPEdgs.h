#pragma once
// Internal: the face connectivity graph's pre-edges at a vertex. Before a
// split edge is threaded in at one of its ends, these say which pre-edges of
// the face meet it there (with the end of their edge at the vertex), which
// are the split edge's own, whether the vertex lies on a pole side or a seam
// of the face's parameter rectangle, and a tolerance that spans the gaps at
// the vertex. They throw JK::JkException ("src\face\split\FaceConGraph" and
// one of the lines below, the handles' "topo/inc/JkTopoHndl" for a record
// that cannot be read, or the uv images' "src\vtx\JkVtxGetUvs"); the face
// split catches at its boundary. None of them changes the table, except the
// pre-edge directions the pole collection works out (JkPEdgSetEdgDir).
#include <vector>

#include "core/JkList.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "split/FaceConGraph.h"
#include "table/TopTable.h"

// Where these operations raise.
enum : int {
  JK_FCG_LINE_PE_LIST = 1640,   // a candidate or end-flag list cannot be read or written
  JK_FCG_LINE_PE_EVAL = 1652,   // a pre-edge's curve or the surface cannot be evaluated
  JK_FCG_LINE_PE_NO_UV = 1661,  // the vertex has no uv image in the face
  JK_FCG_LINE_PE_POLES = 1674,  // the surface's pole sides cannot be found
  JK_FCG_LINE_PE_ENDS = 1688,   // an edge's end points cannot be evaluated
  JK_FCG_LINE_PE_VTX = 1695,    // the split edge's vertex at the end cannot be read
};

// Pole sides of the parameter rectangle [Ua, Ub] x [Va, Vb] (its clamped
// knot range): which side of it collapses to the vertex.
enum : int {
  JK_POLE_NONE = -1,
  JK_POLE_V_START = 0,  // v = Va
  JK_POLE_U_END = 1,    // u = Ub
  JK_POLE_V_END = 2,    // v = Vb
  JK_POLE_U_START = 3,  // u = Ua
};

// End flags of a candidate: where the vertex lies on the candidate's edge.
enum : int {
  JK_VTX_AT_START = 0,  // the edge's first vertex
  JK_VTX_AT_END = 1,    // its second
  JK_VTX_AT_BOTH = 2,   // both (a closed edge; the older collection only)
};

// What one collection hands back besides its two lists.
struct JsCornerPEdgs {
  JsXRef2 own[4];    // the split edge's own pre-edges in the face (its pre-images from the count before the split on),
                     // {-1, -1} past nOwn
  int32_t nOwn;      // own pre-edges found (at most 4)
  int32_t isolated;  // 1 when no candidate was found: the vertex meets nothing of the face
};

// The candidate pre-edges of face {shell, face} at vertex vtx = the split
// edge's vertices[end] into cands (JsXRef2 {loop, pre-edge}) with a parallel
// end flag each into endFlags (int32, JK_VTX_AT_*); both lists are the
// caller's and are appended to. p is the split edge's uv point at that end,
// du, dv the uv tolerances there (as VtxFindPoleSide left them), poleSide and
// seam what VtxFindPoleSide found, degenerate 1 for an EDG_DEGEN split edge,
// twoCurve and widen the two-curve and tolerance-widening flags of the
// insertion, countBefore the number of pre-images the split edge had before
// this split. From feature version 1900 with split mode 0 the collection
// works with the vertex's uv images (or along the pole side); otherwise the
// older one tests uv end points against du, dv. *out is filled from {-1, -1}
// / 0 / 1. Returns 0, or the status of a failing list access of the older
// collection; the newer collection throws.
JK_FCG_API int VtxCollectCornerPEdgs(JsApplTopTable* tt, int splitMode, JsXRef2 face, JsPoint2 p, double du, double dv,
                                     int poleSide, int degenerate, int seam, int twoCurve, int widen, int edge, int end,
                                     int countBefore, JsListObj* cands, JsListObj* endFlags, JsCornerPEdgs* out);

// The newer collection away from a pole: the pre-edges of the face at the
// vertex's uv image nearest p (every one when the vertex has one image).
// The split edge's own pre-images are taken only from countBefore on, and
// only at end 1 of a closed split edge, for its end 0.
JK_FCG_API void VtxCollectPEdgsAtImage(JsApplTopTable* tt, JsXRef2 face, int edge, int end, JsPoint2 p, int countBefore,
                                       JsListObj* cands, JsListObj* endFlags);
// The newer collection at a pole (poleSide JK_POLE_V_START ... U_START):
// the pre-edges whose ends lie along the pole side within 1.1 times the
// nearest one's offset from p (at least 1e-9), each with its neighbour
// across the vertex, once each, in {loop, pre-edge} order.
JK_FCG_API void VtxCollectPEdgsAtPole(JsApplTopTable* tt, JsXRef2 face, int edge, int end, JsPoint2 p, int countBefore,
                                      int poleSide, JsListObj* cands, JsListObj* endFlags);
// With more than two candidates, drops each dangling pair: a candidate that
// arrives at the vertex and whose next pre-edge lies on the same (not
// degenerate) edge goes, and so does that next pre-edge when it is a
// candidate with the same end flag.
JK_FCG_API void VtxDropSpikePEdgs(JsApplTopTable* tt, JsListObj* cands, JsListObj* endFlags);
// The index of the point of pts nearest p (the first of equals); 0 for none.
JK_FCG_API int Pt2NearestIdx(const JsPoint2& p, const std::vector<JsPoint2>& pts);
// The pole side of vertex vtx on face {shell, face} with surface srf at the
// split edge's uv point p (JK_POLE_NONE when no degenerate edge of the vertex
// is used on the face), widening the tolerance along the pole (*dv for a u
// side, *du for a v side, to a thousandth of the surface's range) when p lies
// within the tolerance of the side; and *seam 1 when, away from a pole, p
// lies within 1e-9 of a bound of a closed direction of the surface.
JK_FCG_API void VtxFindPoleSide(JsApplTopTable* tt, int vtx, JsXRef2 face, const JsNurbSurf* srf, JsPoint2 p,
                                double* du, double* dv, int* poleSide, int* seam);
// A tolerance that spans the gaps at vertex vtx on face {shell, face}: for
// each end at vtx of its edges' first pre-images in the face, the distance
// of the edge's end from the vertex plus that of the surface point at the
// pre-edge's end; twice the largest gap when that exceeds tol, else tol.
JK_FCG_API double VtxFaceGapTol(JsApplTopTable* tt, int vtx, JsXRef2 face, const JsNurbSurf* srf, double tol);
