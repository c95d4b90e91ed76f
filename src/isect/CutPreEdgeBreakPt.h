#pragma once
// The break points of a cut pre-edge (its ends and the points where it meets
// the face boundary or another pre-image), the mapping of a pre-edge
// parameter onto the cut edge, and whether two boundary intersections lie far
// apart along the face boundary.
#include <cstdint>

#include "DbApi.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// Break-point kinds, shared by cut pre-edge and cut edge break points.
enum : int32_t {
  JK_BP_START = 0,          // start of the curve
  JK_BP_END = 1,            // end of the curve
  JK_BP_BOUNDARY = 2,       // crossing with a boundary pre-edge
  JK_BP_BND_OVL_START = 3,  // start of an overlap with a boundary pre-edge
  JK_BP_BND_OVL_END = 4,    // end of that overlap
  JK_BP_PREIMG = 5,         // crossing with another pre-image, or with itself
  JK_BP_PRE_OVL_START = 6,  // start of an overlap with another pre-image
  JK_BP_PRE_OVL_END = 7,    // end of that overlap
};

// One break point of a cut pre-edge. Copied by value; owns nothing. Every
// failure throws JK::JkException with the file
// "src/isect_tab/cut_edge_split/CutPreEdgeBreakPt" and a line; records are
// read through the wrapper's accessors (their own exceptions). Nothing in
// the tables is changed.
class TARVO_DB_API CutPreEdgeBreakPt {
 public:
  // The start (atEnd 0) or end of pre-image preImg: lines 77 and 94 (an end
  // point), 87 "Bad CutPreImage geometry", 104 "Bad CutEdge geometry".
  CutPreEdgeBreakPt(JsApplTopTable* table, YeShapeIsectWrapper* wrapper, int preImg, int atEnd);
  // The point of intersection record isectRec on preImg, of the given kind;
  // a self-intersection record gives its t with first set, its s without.
  CutPreEdgeBreakPt(JsApplTopTable* table, YeShapeIsectWrapper* wrapper, int preImg, double tol, int isectRec, int kind,
                    bool first);

  // Whether the cut pre-edge crosses the boundary here (kind 2 only),
  // computed on first use and kept. Lines 238-240, 256, 261 and those of
  // SurfacePointsMeet.
  bool IsCrossing(double tol);
  // Whether the boundary pre-edge and the cut pre-edge meet (within 0.01
  // tol in model space) at the record's two parameters. Lines 331, 332,
  // 341, 346.
  bool SurfacePointsMeet(double tol) const;
  void Dump() const {}

  double t = 0.0;                          // parameter on the cut pre-edge
  double s = 0.0;                          // parameter on the owning cut edge
  JsPoint pnt{};                           // 3D point
  JsPoint2 uv{};                           // surface parameters on the pre-image's face
  int32_t isect = -1;                      // the intersection record, -1 for the pre-edge ends
  int32_t kind = 0;                        // break-point kind
  int32_t crossing = -1;                   // -1 not computed, 0 no crossing, 1 a transversal crossing
  JsApplTopTable* table = nullptr;         // not owned
  YeShapeIsectWrapper* wrapper = nullptr;  // not owned

 private:
  void ComputeCrossing(double tol);
};

// The cut-edge parameter of pre-edge parameter t of preImg, whose 3D point
// is pnt: the linear map of the pre-image's interval onto the cut edge's
// t_range (reversed against a pre-image running against its cut edge), then,
// unless the cut edge is a point or linearOnly is set, the projection of
// pnt onto the cut-edge curve from there (the nearest point of the curve
// when it fails or lands beyond 4 tol; line 402 when that fails too). An
// empty pre-image interval maps to the cut edge's start (u 0). Throws 376
// "CutPreEdge geometry is not a curve".
TARVO_DB_API double PntProjCutEdge(const YeShapeIsectWrapper& wrapper, double tol, const JsPoint& pnt, int preImg,
                                   double t, int linearOnly);

// Whether the boundary records recA and recB of one face, at the cut-edge
// parameters *sA and *sB, lie far apart along the boundary (a tiny interval
// between them is then kept). Lines 488-490, 500, 519, 579, 581.
TARVO_DB_API bool IsectsApartOnBoundary(JsApplTopTable* table, YeShapeIsectWrapper* wrapper, double tol, int recA,
                                        int recB, const double* sA, const double* sB);
// The length along the loop from record a forward to record b, ended early
// by the first partial sum past limit. Throws 616 for records of two loops,
// or when the loop's next chain does not reach b's pre-edge within the
// loop's pre-edge count; 625, 627, 640, 666 for failed conversions.
TARVO_DB_API double BoundaryLengthBetween(JsApplTopTable* table, const JsCutUvIsect& a, const JsCutUvIsect& b,
                                          const double& limit);
// |p - q| <= tol.
TARVO_DB_API bool PointsWithinTol(const JsPoint& p, const JsPoint& q, double tol);
