#pragma once
// Pre-images of a vertex on a face: the places of the face's parameter space
// at which one vertex occurs. Across a seam a vertex has two, along a pole
// line a whole segment of parameter space maps to it; edge concatenation,
// splitting and vertex merging ask whether two parameter points stand for
// the same occurrence.
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Where the evaluations of these queries throw JK::JkException.
#define JK_VTX_PREIMAGE_FILE "src/vtx/VtxUVsFormSingleVtxPreImage"
enum : int {
  JK_VTX_PREIMAGE_LINE_SRF = 67,   // the face's surface cannot be evaluated
  JK_VTX_PREIMAGE_LINE_CRV = 298,  // a pre-edge's 2D curve cannot be evaluated
};

// One place at which a vertex occurs on a face: the parameter point of a
// pre-edge end at the vertex, the pre-edge {loop, position} and the end of
// its edge (0 start, 1 end).
struct JsVtxPreImage {
  JsPoint2 uv;
  JsXRef2 pe;
  int32_t end;
};

// True when the two parameter points of the face {shell, face} are one point
// of its surface: at once when they differ by less than 1e-9 in u and in v,
// else when the geometry layer maps them to the same model-space point away
// from a pole. A face whose surface cannot be fetched throws the face
// handle's exception.
TARVO_DB_API bool UVsFormSingleVtxPreImage(const JsApplTopTable* tt, const JsXRef2& face, const JsPoint2& p1,
                                           const JsPoint2& p2);

// True when the two parameter points stand for one occurrence of vertex vtx
// on the face. Without a pole edge of the face at the vertex this is the
// plain point test above. At a pole the face touches the pole line in
// sectors (an interval of the pole coordinate between a pre-edge arriving at
// the vertex and the next pre-edge leaving it); the points are one pre-image
// when the sectors nearest to them are the same one (or there is none).
// Throws JK_VTX_PREIMAGE_LINE_SRF when the surface cannot be evaluated at
// p1, JK_VTX_PREIMAGE_LINE_CRV for a 2D curve; copies are released first.
TARVO_DB_API bool VtxUVsFormSingleVtxPreImage(const JsApplTopTable* tt, const JsXRef2& face, int vtx,
                                              const JsPoint2& p1, const JsPoint2& p2);

// The occurrences of vertex vtx on the face: for every edge of the vertex,
// every pre-edge of it in a loop of the face and every end of the edge at
// the vertex, the 2D curve's point there. With endOnly only the end at which
// the pre-edge arrives in loop order is kept. Throws
// JK_VTX_PREIMAGE_LINE_CRV when a 2D curve cannot be evaluated, and the
// handles' exceptions for records that cannot be read.
TARVO_DB_API std::vector<JsVtxPreImage> VtxGetPreImagesOnFace(const JsApplTopTable* tt, int vtx, const JsXRef2& face,
                                                              bool endOnly);
